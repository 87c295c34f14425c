#pragma once
// Base of the joints: links the RigidBody on its own object to `connectedBody` (or to the world
// when that is empty). The connected anchor is taken from the bodies' poses when the joint is
// first built, so a joint holds the bodies as they were placed.
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsSystem;
class RigidBody;

class Joint : public Component {
 public:
  Joint();  // out of line: the Bullet members are incomplete here
  ~Joint() override;

  Ref<RigidBody> connectedBody;   // may be empty: jointed to the world
  glm::vec3 anchor{0};            // in this object's local space
  glm::vec3 axis{1, 0, 0};        // main axis in this object's local space (hinge, twist)
  bool enableCollision = false;   // whether the two linked bodies still collide
  float breakForce = std::numeric_limits<float>::infinity();  // newtons; infinity never breaks

  bool IsBroken() const { return broken_; }

 protected:
  // frameA: the joint frame in this body's space (x = axis); frameB: the same frame in the
  // connected body's space (or in world space when b is null).
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                   const btTransform& frameB) = 0;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  btRigidBody* builtA_ = nullptr;
  btRigidBody* builtB_ = nullptr;
  bool builtIsolated_ = false;
  Ref<RigidBody> ownBody_;  // the body on its own object, as of the last structural change
  bool broken_ = false;
};

}  // namespace engine
