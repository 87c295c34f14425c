#include "game/templates/BoardTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/art/EffectSounds.h"
#include "game/data/ChampionData.h"
#include "game/data/TemplateLibrary.h"
#include "game/merge/BoardHaptics.h"
#include "game/merge/MergeChamp.h"
#include "game/templates/BoardLayers.h"
#include "game/templates/SlotTemplate.h"
#include "game/templates/UnitTemplate.h"

glm::vec3 BoardTemplate::RootPosition(int team) {
  const float z = kFrontRowZ + kRowSpacing;  // middle row
  return {0, 0, team == 0 ? -z : z};
}

glm::vec3 BoardTemplate::SlotLocalPosition(int team, int index) {
  const int col = index % 5, row = index / 5;
  const float toward = team == 0 ? 1.f : -1.f;  // towards the field line
  return {(col - 2) * kColumnSpacing, 0, (row - 1) * kRowSpacing * toward};
}

MergeChamp* BoardTemplate::Build(engine::SceneObject& root, int team) {
  auto* board = root.AddComponent<MergeChamp>();
  board->team = team == 0 ? ChampionOrigin::Team::Player : ChampionOrigin::Team::Enemy;
  board->mergeSlotLayer = BoardLayers::kSlotMask;
  board->draggingOffset = {0, 0.6f, 0};
  board->flipFaceOnAdd = team != 0;
  board->showLevelLabel = true;  // both sides: the level of every unit reads at a glance
  board->hoveringHaptic = [] { BoardHaptics::Play(BoardHaptics::Kind::Selection); };

  auto* planeObj = engine::CreateObject("DragPlane", &root.GetTransform());
  planeObj->SetLayer(BoardLayers::kDragPlane);
  auto* plane = planeObj->AddComponent<engine::BoxCollider>();
  plane->size = {60, 0.02f, 60};
  plane->isTrigger = true;
  board->plane = plane;

  for (int i = 0; i < 15; ++i) {
    auto* o = engine::CreateObject("Slot" + std::to_string(i), &root.GetTransform());
    o->GetTransform().SetLocalPosition(SlotLocalPosition(team, i));
    board->slots.emplace_back(SlotTemplate::Build(*o, team));
  }
  return board;
}

engine::ObjectTemplate BoardTemplate::Make(int team) {
  return engine::ObjectTemplate{team == 0 ? "PlayerBoard" : "EnemyBoard",
                                [team](engine::SceneObject& root) { Build(root, team); }};
}

void RegisterBoardTemplates() {
  EffectSounds::Install();
  TemplateLibrary::Register(TemplateLibrary::kChampion, [](engine::SceneObject& root, const engine::DataAsset* source) {
    if (auto* data = dynamic_cast<const ChampionData*>(source)) UnitTemplate::Build(root, *data);
  });
  TemplateLibrary::Register("PlayerBoard", [](engine::SceneObject& root, const engine::DataAsset*) {
    BoardTemplate::Build(root, 0);
  });
  TemplateLibrary::Register("EnemyBoard", [](engine::SceneObject& root, const engine::DataAsset*) {
    BoardTemplate::Build(root, 1);
  });
}
