#pragma once
// An enemy standing on the intro road: slapped, it joins the runner's group and is carried
// along; touching the portal, it dies.
#include <glm/glm.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/render/ParticleSystem.h"

class PlayerRunner;

class EnemyRunner : public engine::Behaviour {
 public:
  static constexpr const char* kBeSlapped = "beSlapped";

  Required<engine::AnimationController> anim;
  Required<engine::SceneObject> model;
  float delayChaseAfterBeSlapped = 0.3f;     // real seconds from the slap to the chase
  float moveToChasePositionDuration = 0.5f;  // seconds to take its place beside the runner
  float deadDelayHideModel = 0.5f;           // game seconds from the portal to hiding
  glm::vec3 minChaseBound{-2, 0, -3}, maxChaseBound{2, 0, -1};  // local offsets from the runner
  Required<engine::ParticleSystem> deadVFX, hitVFX;
  Required<engine::SoundSource> hitSFX;

  void BeSlappedBy(PlayerRunner* runner);
  bool WasSlapped() const { return slapped_; }
  bool IsDead() const { return dead_; }
  // The offset the last chase took (valid once it has started).
  glm::vec3 ChaseOffset() const { return chaseOffset_; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool slapped_ = false;
  bool dead_ = false;
  glm::vec3 chaseOffset_{0};
  engine::Tween chase_;
};
