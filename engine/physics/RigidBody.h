#pragma once
// Puts its object under physics: the solid colliders of the same object become one body.
// A dynamic body is moved by the world and writes its pose back to the Transform after every
// fixed step; a kinematic body follows the Transform and pushes dynamic bodies out of its way.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsSystem;

// How AddForce interprets its argument.
enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Impulse,         // newton-seconds, applied at once
  Acceleration,    // world units / s^2 over the next step, mass ignored
  VelocityChange,  // world units / s at once, mass ignored
};

class RigidBody : public Component {
 public:
  RigidBody();  // out of line: the Bullet members are incomplete here
  ~RigidBody() override;

  float mass = 1;             // kilograms, > 0 (dynamic bodies)
  bool isKinematic = false;   // follows the Transform instead of the simulation
  bool useGravity = true;
  float drag = 0;             // linear damping, 0..1 per second
  float angularDrag = 0.05f;  // angular damping, 0..1 per second

  glm::vec3 Velocity() const;                 // world units per second
  void SetVelocity(const glm::vec3& v);
  glm::vec3 AngularVelocity() const;          // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& w);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  // The Bullet body while registered and built; null otherwise (for joints in this module).
  btRigidBody* Body() const { return body_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;  // set while registered
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> parts_;  // colliders in compound order
  // The registered colliders of its own object, in component order, as of the last structural
  // change (so a sync needs no component walk); parts_ are the solid ones among them.
  std::vector<Collider*> candidates_;
  bool builtIsolated_ = false;
  std::array<float, 5> builtParams_{};
  uint64_t syncedVersion_ = 0;
  bool dirty_ = true;
  // Set before the body exists, applied when it is built.
  glm::vec3 pendingVelocity_{0}, pendingAngular_{0}, pendingForce_{0}, pendingTorque_{0};
};

}  // namespace engine
