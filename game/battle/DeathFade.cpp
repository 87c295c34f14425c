/*
 * Plays a death as one timed routine. Play starts Fall, which shoves kickBody, waits out fallTime,
 * has Settle switch the physics off, and only then moves and shrinks the body, so simulation and
 * tweens do not pull on it together. The playing_ flag spans the whole sequence and makes a second
 * Play during it do nothing.
 */
#include "game/battle/DeathFade.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"

void DeathFade::Play() {
  if (playing_ || !body.Need(*this, "body")) return;
  playing_ = true;
  StartRoutine(Fall());
}

engine::Routine DeathFade::Fall() {
  if (auto* f = floor.Get()) f->SetActive(true);
  if (auto* k = kickBody.Get()) {
    const glm::vec3 back = -GetTransform().Forward();
    // The height of the facing is dropped and a fixed 0.6 used instead: with kick at 2.5 the
    // upward push is 1.5 units per second, whatever the slope.
    k->AddForce(glm::vec3(back.x, 0.6f, back.z) * kick, engine::ForceMode::VelocityChange);
  }
  co_await engine::Seconds(fallTime);
  Settle();
  // Unseen, the body only keeps its timing: it hides when a seen one would.
  const bool seen = engine::Presenting();
  if (engine::SceneObject* b = body.Get(); b && seen) {
    engine::Transform& t = b->GetTransform();
    engine::Tween::MoveY(&t, t.Position().y - sinkDepth, fadeTime).SetEase(engine::Ease::InQuad);
    engine::Tween::Scale(&t, t.LocalScale() * 0.7f, fadeTime).SetEase(engine::Ease::InQuad);
  }
  if (engine::BlobShadow* s = shadow.Get(); s && seen) {
    // The tween's callback runs after this scope has ended, so it holds a Ref and tests it instead
    // of keeping the raw pointer.
    engine::Ref<engine::BlobShadow> ref(s);
    engine::Tween::Float(s->opacity, 0, fadeTime, [ref](float v) {
      if (ref) ref->opacity = v;
    }).SetLink(s);
  }
  co_await engine::Seconds(fadeTime);
  if (engine::SceneObject* b = body.Get()) b->SetActive(false);
  playing_ = false;
}

// The fall is over: the bodies leave the physics world where they lie.
void DeathFade::Settle() {
  if (engine::SceneObject* b = body.Get())
    for (auto* rb : b->GetComponentsInChildren<engine::RigidBody>(true)) rb->SetEnabled(false);
  if (auto* f = floor.Get()) f->SetActive(false);
}

void DeathFade::OnDisable() {
  // Settle may have run already; repeating it only sets the same states again.
  if (playing_) Settle();
  playing_ = false;
}
