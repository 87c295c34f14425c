#pragma once
// The game's particle effects, made by code: placing smoke, appear sparkles, the merge burst,
// hit sparks, shot trails and impacts, the puff of a fallen unit, the confetti of a win. Each adds
// its layers to an object and returns the main one.
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class ParticleSystem;
}  // namespace engine

class EffectLibrary {
 public:
  static engine::ParticleSystem* PlacedSmoke(engine::SceneObject& at);
  static engine::ParticleSystem* Appear(engine::SceneObject& at, glm::vec4 color);
  static engine::ParticleSystem* MergeBurst(engine::SceneObject& at);
  static engine::ParticleSystem* Trail(engine::SceneObject& at, glm::vec4 color);
  static engine::ParticleSystem* Impact(engine::SceneObject& at, glm::vec4 color);
  static engine::ParticleSystem* HitSparks(engine::SceneObject& at);
  static engine::ParticleSystem* DeathPuff(engine::SceneObject& at, glm::vec4 color);
  static engine::ParticleSystem* Confetti(engine::SceneObject& at);  // on `at` itself, in real time
};
