/*
 * Fades a colour glow on a mesh renderer from the given intensity to zero, with at most one stored
 * tween per renderer. The list overloads go through the single-renderer one, which kills the
 * renderer's previous tween and stores the new one in a table keyed by instance id. IsFlashing
 * reads the same table.
 */
#include "game/battle/BlinkOutEffect.h"

#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/EngineOwned.h"

namespace {
struct Ids {
  int intense = engine::MaterialPropertyBlock::PropertyToID("_ShnIntense");
  int color = engine::MaterialPropertyBlock::PropertyToID("_ShnColor");
};
// Looked up on the first flash, then shared by all later ones.
const Ids& PropIds() {
  static const Ids ids;
  return ids;
}
// The flash last started on each renderer (by instance id), for the engine's life.
std::unordered_map<uint64_t, engine::Tween>& TweenCaches() {
  return PerEngine<struct BlinkTweens, std::unordered_map<uint64_t, engine::Tween>>();
}
}  // namespace

void BlinkOutEffect::PlayBlinkOutFx(engine::MeshRenderer* rend, glm::vec4 color, float duration, float intensity) {
  // Checked before the table is touched, so a call on an inactive renderer leaves its stored tween
  // alone.
  if (!rend || !rend->GetSceneObject().ActiveInHierarchy()) return;
  auto& caches = TweenCaches();
  if (auto it = caches.find(rend->InstanceId()); it != caches.end()) {
    // The old tween has to stop first, or two would write the same intensity.
    it->second.Kill(false);
    caches.erase(it);
  }
  // Finished flashes are forgotten, so the table holds only what is playing.
  std::erase_if(caches, [](const auto& entry) { return !entry.second.IsActive(); });
  // The tween may outlive the renderer, so it holds a reference that it tests at each step.
  engine::Ref<engine::MeshRenderer> target(rend);
  // With the OutQuad ease the glow drops fast and then tails off: from intensity 2, half the
  // duration leaves 0.5.
  engine::Tween t = engine::Tween::Float(intensity, 0.f, duration, [target, color](float v) {
    engine::MeshRenderer* r = target.Get();
    if (!r) return;
    // Read-modify-write so other overrides on the renderer survive.
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetFloat(PropIds().intense, v);
    block.SetColor(PropIds().color, color);
    r->SetPropertyBlock(block);
  });
  t.SetEase(engine::Ease::OutQuad).SetLink(rend);
  caches[rend->InstanceId()] = t;
}

void BlinkOutEffect::PlayBlinkOutFx(const std::vector<engine::Ref<engine::MeshRenderer>>& rends, glm::vec4 color,
                                    float duration, float intensity) {
  for (auto& r : rends) PlayBlinkOutFx(r.Get(), color, duration, intensity);
}

void BlinkOutEffect::PlayBlinkOutFx(const std::vector<engine::MeshRenderer*>& rends, glm::vec4 color, float duration,
                                    float intensity) {
  for (auto* r : rends) PlayBlinkOutFx(r, color, duration, intensity);
}

bool BlinkOutEffect::IsFlashing(const engine::MeshRenderer* rend) {
  if (!rend) return false;
  auto it = TweenCaches().find(rend->InstanceId());
  // Finished entries stay until the next flash prunes them, so being in the table is not enough.
  return it != TweenCaches().end() && it->second.IsActive();
}
