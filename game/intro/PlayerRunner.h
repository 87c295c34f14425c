#pragma once
// The player's character on the intro road: runs, slaps the enemies its hands touch, transforms
// at the end and flies to the launch point.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/HitEffect.h"
#include "game/intro/CopyMovement.h"
#include "game/intro/MovementControl.h"

namespace engine {
class Collider;
}

class PlayerRunner : public engine::Behaviour {
 public:
  static constexpr const char* kIsRun = "IsRun";
  static constexpr const char* kSlapLeft = "Slap Left";
  static constexpr const char* kSlapRight = "Slap Right";
  static constexpr float kTransformDelay = 0.1f;  // game seconds from the flash to the new look
  static constexpr float kRocketArcHeight = 9;    // world units the flight climbs over its ends

  Required<MovementControl> moveControl;
  Required<CopyMovement> copyMovement;
  Required<engine::AnimationController> animBeforeTransform, animAfterTransform;
  Required<HitEffect> transformHitFX;
  Required<engine::Transform> model;
  Required<engine::ParticleSystem> transformVFX, rocketTrailFX;
  Required<engine::SoundSource> transformSFX;
  bool isTransformed = false;

  MovementControl* MoveControl() const { return moveControl.Get(); }
  CopyMovement* GetCopyMovement() const { return copyMovement.Get(); }
  // Where animation calls go: the transformed look once transformed.
  engine::AnimationController* Anim() const {
    return isTransformed ? animAfterTransform.Need(*this, "animAfterTransform")
                         : animBeforeTransform.Need(*this, "animBeforeTransform");
  }
  int32_t SlapCount() const { return slapCount_; }  // enemies slapped so far

  void SetAnimRun(bool status);
  void DoTransformation();
  engine::Tween LaunchRocket(const glm::vec3& destination, float duration);
  // Trigger contacts of the hands; null is a contact with nothing.
  void OnTriggerLHand(engine::Collider* other);
  void OnTriggerRHand(engine::Collider* other);

 protected:
  void OnUpdate() override;

 private:
  bool Slap(engine::Collider* other);
  void SetTrigger(const char* name);

  int32_t slapCount_ = 0;
};

// On a hand's trigger collider: hands its contacts to the runner.
class RunnerHand : public engine::Behaviour {
 public:
  Required<PlayerRunner> runner;
  bool left = true;

  void OnTriggerEnter(engine::Collider& other) override;
};
