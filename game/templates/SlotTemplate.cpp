/*
 * Assembles a board slot on a given root and hands the parts to its MergeChampSlot, which is
 * returned for the caller to use. The pick box and the highlight start switched off, while the
 * ground marker shows at once. Marker and highlight discs are cached per engine, and the team
 * affects only colours.
 */
#include "game/templates/SlotTemplate.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/EffectLibrary.h"
#include "game/art/ToonPalette.h"
#include "game/battle/UnitSound.h"
#include "game/merge/MergeChampSlot.h"
#include "game/templates/BoardLayers.h"
#include "game/framework/EngineOwned.h"

namespace {
std::shared_ptr<engine::Mesh> Disc(float radius, float height) {
  auto& discs = PerEngine<struct SlotDiscs, std::array<std::shared_ptr<engine::Mesh>, 2>>();
  // The radius alone picks the entry: 0.52 takes the first and 0.6 the second. Another size or
  // height needs an entry of its own.
  auto& m = discs[radius < 0.56f ? 0 : 1];
  if (!m) m = engine::Mesh::Cylinder(radius, height, 28);
  return m;
}
}  // namespace

MergeChampSlot* SlotTemplate::Build(engine::SceneObject& root, ChampionOrigin::Team team) {
  root.SetLayer(BoardLayers::kSlot);
  // The box wraps the figure standing on the slot (the slot resizes it to its unit): a taller
  // or wider box would catch presses meant for the unit seen behind it.
  auto* box = root.AddComponent<engine::BoxCollider>();
  auto* slot = root.AddComponent<MergeChampSlot>();
  slot->pickSize = {0.8f, 1.45f, 0.8f};
  box->size = slot->pickSize;
  // Half the height, 0.725, puts the bottom of the box at the slot's own level.
  box->center = {0, slot->pickSize.y * 0.5f, 0};
  box->isTrigger = true;
  box->collisionMask = 0;  // only the pointer's ray looks for slots
  box->SetEnabled(false);
  slot->SetCollider(box);

  auto* ground = engine::CreateObject("Ground", &root.GetTransform());
  ground->GetTransform().SetLocalPosition({0, 0.02f, 0});
  glm::vec4 tint = ToonPalette::TeamMain(team);
  // Mixed 55% towards white, so the marker stays paler than the team's full colour.
  tint = glm::vec4(glm::mix(glm::vec3(tint), glm::vec3(1), 0.55f), 0.55f);
  ground->AddComponent<engine::MeshRenderer>(Disc(0.52f, 0.04f), ToonPalette::Overlay(tint));
  slot->ground = ground;

  auto* highlight = engine::CreateObject("Highlight", &root.GetTransform());
  // Higher and wider than the marker, so it covers the marker when switched on.
  highlight->GetTransform().SetLocalPosition({0, 0.05f, 0});
  highlight->AddComponent<engine::MeshRenderer>(Disc(0.6f, 0.03f), ToonPalette::Overlay({1, 0.9f, 0.35f, 0.75f}));
  highlight->SetActive(false);
  slot->highlight = highlight;

  slot->placedSmokeVFX = EffectLibrary::PlacedSmoke(root);
  slot->appearVFX = EffectLibrary::Appear(root, ToonPalette::TeamMain(team));
  slot->mergeVFX = EffectLibrary::MergeBurst(root);
  // Adds a separate component per clip, so the slot's five sounds each keep their own. Holding
  // root by reference is fine because the lambda is used only within this call.
  auto sound = [&root](const char* clip) {
    auto* sfx = root.AddComponent<UnitSound>();
    sfx->clip = clip;
    return sfx;
  };
  slot->pickSFX = sound("pick");
  slot->placedSFX = sound("place");
  slot->mergeSFX = sound("merge");
  slot->swapSFX = sound("swap");
  slot->backSFX = sound("cancel");
  return slot;
}
