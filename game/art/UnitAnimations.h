#pragma once
// The unit animation graph: idle, run, three attacks, death, victory, drag and land, made as
// keyframed poses of the figure's named parts. Attack clips carry the hit frame ("DoAttack")
// for strikers or the release frame ("FireProjectile") for shooters, plus start and end events.
#include <memory>

namespace engine {
class AnimationGraph;
}  // namespace engine

class UnitAnimations {
 public:
  // State names, also the keys of the test scene.
  static constexpr const char* kStates[] = {"Idle", "Run", "Attack0", "Attack1", "Attack2",
                                            "Dead", "Victory", "Drag", "Land"};
  static constexpr float kAttackLength = 0.7f;  // seconds of every attack clip at speed 1
  // Float parameters multiplying the speed of the attack states and of the idle.
  static constexpr const char* kAttackSpeedParam = "attackSpeed";
  static constexpr const char* kIdleSpeedParam = "idleSpeed";
  // Shared by every unit of the kind (per engine).
  static std::shared_ptr<const engine::AnimationGraph> Graph(bool shooter);
  // The intro runners' graph: idle, run ("IsRun"), the two slaps ("Slap Left", "Slap Right")
  // and being slapped ("beSlapped").
  static std::shared_ptr<const engine::AnimationGraph> RunnerGraph();
};
