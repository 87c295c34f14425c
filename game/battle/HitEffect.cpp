/*
 * Turns a champion's damage and death events into flashes, particles and haptics. OnCreate
 * subscribes to both events and OnDestroy unsubscribes, so the champion is not left with callbacks
 * into a destroyed component. A blow goes through Play, which can also be called directly for the
 * flash alone.
 */
#include "game/battle/HitEffect.h"

#include "engine/core/Callable.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/BlinkOutEffect.h"
#include "game/battle/Champion.h"
#include "game/framework/BoardHaptics.h"

void HitEffect::OnCreate() {
  if (Champion* c = sufferDamageObjectEvent.Get()) {
    c->onSufferDamage.Add(engine::Callable<void(Champion*, int)>::Bind(this, &HitEffect::OnSufferDamage));
    c->onDead.Add(engine::Callable<void(Champion*)>::Bind(this, &HitEffect::OnDead));
  }
}

void HitEffect::OnDestroy() {
  if (Champion* c = sufferDamageObjectEvent.Get()) {
    // Must name the same object and method as the Add in OnCreate, so change the two together.
    c->onSufferDamage.Remove(engine::Callable<void(Champion*, int)>::Bind(this, &HitEffect::OnSufferDamage));
    c->onDead.Remove(engine::Callable<void(Champion*)>::Bind(this, &HitEffect::OnDead));
  }
}

void HitEffect::OnSufferDamage(Champion*, int) {
  Play();
  if (auto* p = sparks.Get()) p->Play();
  BoardHaptics::PlayAtMost(BoardHaptics::Kind::LightImpact, kHitHapticGap);
}

void HitEffect::OnDead(Champion*) {
  if (auto* p = deathPuff.Get()) p->Play();
  // Has its own kind and a shorter gap than a hit, 0.15 against 0.25 seconds.
  BoardHaptics::PlayAtMost(BoardHaptics::Kind::MediumImpact, kDeathHapticGap);
}

void HitEffect::Play() {
  // Only the flash is dropped when nothing is presented; the callers' particle and haptic requests
  // do not pass through here.
  if (!engine::Presenting()) return;
  for (auto& r : rends)
    if (engine::MeshRenderer* m = r.Need(*this, "rends"); m && m->GetSceneObject().ActiveInHierarchy())
      BlinkOutEffect::PlayBlinkOutFx(m, glm::vec4(1), duration, intensity);
}
