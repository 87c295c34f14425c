#include "game/templates/BoardTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/art/EffectSounds.h"
#include "game/data/BoardShape.h"
#include "game/data/ChampionData.h"
#include "game/data/TemplateLibrary.h"
#include "game/merge/BoardHaptics.h"
#include "game/merge/MergeChamp.h"
#include "game/templates/BoardLayers.h"
#include "game/templates/SlotTemplate.h"
#include "game/templates/UnitTemplate.h"

MergeChamp* BoardTemplate::Build(engine::SceneObject& root, int team) {
  auto* board = root.AddComponent<MergeChamp>();
  board->team = team == 0 ? ChampionOrigin::Team::Player : ChampionOrigin::Team::Enemy;
  board->mergeSlotLayer = BoardLayers::kSlotMask;
  board->draggingOffset = {0, 0.6f, 0};
  board->flipFaceOnAdd = team != 0;
  board->hoveringHaptic = [] { BoardHaptics::Play(BoardHaptics::Kind::Selection); };

  auto* planeObj = engine::CreateObject("DragPlane", &root.GetTransform());
  planeObj->SetLayer(BoardLayers::kDragPlane);
  auto* plane = planeObj->AddComponent<engine::BoxCollider>();
  plane->size = {60, 0.02f, 60};
  plane->isTrigger = true;
  board->plane = plane;

  for (int i = 0; i < BoardShape::kSlotCount; ++i) {
    auto* o = engine::CreateObject("Slot" + std::to_string(i), &root.GetTransform());
    o->GetTransform().SetLocalPosition(BoardShape::SlotLocalPosition(board->team, i));
    board->slots.emplace_back(SlotTemplate::Build(*o, team));
  }
  return board;
}

engine::ObjectTemplate BoardTemplate::Make(int team) {
  return engine::ObjectTemplate{team == 0 ? "PlayerBoard" : "EnemyBoard",
                                [team](engine::SceneObject& root) { Build(root, team); }};
}

void RegisterBoardTemplates() {
  EffectSounds::Install();  // unit, slot and result sounds reach the audio and haptics services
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
