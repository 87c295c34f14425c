/*
 * Assembles a champion board on a given root object and makes it available by name. Build puts a
 * MergeChamp on the root, then adds the hover haptic, the drag plane and the numbered slots. Make
 * and the two board entries in the template library all end in Build, so a change there reaches
 * each of them. RegisterBoardTemplates also installs the functions through which UnitSound and
 * BoardHaptics reach the engine.
 */
#include "game/templates/BoardTemplate.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "game/art/EffectSounds.h"
#include "game/battle/UnitSound.h"
#include "game/data/BoardShape.h"
#include "game/data/ChampionData.h"
#include "game/data/TemplateLibrary.h"
#include "game/framework/BoardHaptics.h"
#include "game/merge/HapticShortcut.h"
#include "game/merge/MergeChamp.h"
#include "game/templates/BoardLayers.h"
#include "game/templates/SlotTemplate.h"
#include "game/templates/UnitTemplate.h"

engine::Component* BoardTemplate::AddDragPlane(engine::SceneObject& root) {
  auto* planeObj = engine::CreateObject("DragPlane", &root.GetTransform());
  planeObj->SetLayer(BoardLayers::kDragPlane);
  auto* plane = planeObj->AddComponent<engine::BoxCollider>();
  // Reaches 30 units to each side of the root, and is so thin that a ray meets it almost at the
  // root's own height.
  plane->size = {60, 0.02f, 60};
  plane->isTrigger = true;
  plane->collisionMask = 0;  // only the pointer's ray looks for the plane
  return plane;
}

MergeChamp* BoardTemplate::Build(engine::SceneObject& root, ChampionOrigin::Team team) {
  auto* board = root.AddComponent<MergeChamp>();
  board->team = team;
  board->mergeSlotLayer = BoardLayers::kSlotMask;
  board->draggingOffset = {0, 0.6f, 0};
  board->flipFaceOnAdd = team == ChampionOrigin::Team::Enemy;
  board->showLevelLabel = true;  // both sides: the level of every unit reads at a glance
  auto* tick = root.AddComponent<HapticShortcut>();
  tick->hapticType = engine::HapticType::Selection;
  tick->hapticCooldown = 0.1f;
  // Holds a Ref rather than the bare pointer, so a hover after the component is gone does nothing.
  board->hoveringHaptic = [tick = engine::Ref<HapticShortcut>(tick)] {
    if (auto* t = tick.Get()) t->PlayHaptic();
  };

  board->plane = AddDragPlane(root);

  // The index ties things together: slots[i] is the object named "Slot" plus i, standing at
  // BoardShape's position i, so the slots must be added in this order.
  for (int i = 0; i < BoardShape::kSlotCount; ++i) {
    auto* o = engine::CreateObject("Slot" + std::to_string(i), &root.GetTransform());
    o->GetTransform().SetLocalPosition(BoardShape::SlotLocalPosition(board->team, i));
    board->slots.emplace_back(SlotTemplate::Build(*o, team));
  }
  return board;
}

namespace {
engine::HapticType ToEngine(BoardHaptics::Kind k) {
  switch (k) {
    case BoardHaptics::Kind::Selection: return engine::HapticType::Selection;
    case BoardHaptics::Kind::Success: return engine::HapticType::Success;
    case BoardHaptics::Kind::Warning: return engine::HapticType::Warning;
    case BoardHaptics::Kind::Failure: return engine::HapticType::Failure;
    case BoardHaptics::Kind::LightImpact: return engine::HapticType::LightImpact;
    case BoardHaptics::Kind::MediumImpact: return engine::HapticType::MediumImpact;
    case BoardHaptics::Kind::HeavyImpact: return engine::HapticType::HeavyImpact;
    case BoardHaptics::Kind::SoftImpact: return engine::HapticType::SoftImpact;
  }
  // A kind without a case above ends up as None.
  return engine::HapticType::None;
}

// Unit and slot sounds and board haptics reach the engine's audio and haptics services.
void RouteSoundsAndHaptics() {
  UnitSound::SetPlayer([](const std::string& clip, float volume, engine::Component& at) {
    auto c = EffectSounds::Get(clip);
    // When no sound is found for the name, nothing plays and no source is added.
    if (!c) return;
    auto* src = at.GetComponent<engine::SoundSource>();
    // Made at the object's first sound and found again for later ones, so repeated sounds don't
    // pile up sources.
    if (!src) src = at.GetSceneObject().AddComponent<engine::SoundSource>();
    src->PlayOneShot(c, volume);
  });
  BoardHaptics::SetPlayer([](BoardHaptics::Kind k) { engine::Haptics::PlayHaptic(ToEngine(k)); });
}
}  // namespace

engine::ObjectTemplate BoardTemplate::Make(ChampionOrigin::Team team) {
  // The team is captured by value, since the template can be built long after this call has
  // returned.
  return engine::ObjectTemplate{team == ChampionOrigin::Team::Player ? "PlayerBoard" : "EnemyBoard",
                                [team](engine::SceneObject& root) { Build(root, team); }};
}

void RegisterBoardTemplates() {
  RouteSoundsAndHaptics();
  TemplateLibrary::Register(TemplateLibrary::kChampion, [](engine::SceneObject& root, const engine::DataAsset* source) {
    // A null source, or one that is not ChampionData, fails the cast, and the root is left as it
    // came.
    if (auto* data = dynamic_cast<const ChampionData*>(source)) UnitTemplate::Build(root, *data);
  });
  TemplateLibrary::Register("PlayerBoard", [](engine::SceneObject& root, const engine::DataAsset*) {
    BoardTemplate::Build(root, ChampionOrigin::Team::Player);
  });
  TemplateLibrary::Register("EnemyBoard", [](engine::SceneObject& root, const engine::DataAsset*) {
    BoardTemplate::Build(root, ChampionOrigin::Team::Enemy);
  });
}
