#include "engine/physics/HingeJoint.h"

#include <glm/gtc/constants.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                     const btTransform& frameB) {
  // Bullet hinges turn about the frame's z; ours turn about x (the joint axis).
  btTransform toZ(btQuaternion(btVector3(0, 1, 0), glm::half_pi<float>()));
  std::unique_ptr<btHingeConstraint> hinge;
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();  // the world when b is null
  hinge = std::make_unique<btHingeConstraint>(a, other, frameA * toZ, frameB * toZ);
  if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
  return hinge;
}

}  // namespace engine
