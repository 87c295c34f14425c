#include "engine/physics/CharacterJoint.h"

#include <glm/glm.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                         const btTransform& frameB) {
  // Cone-twist frames twist about x, which is already the joint axis.
  std::unique_ptr<btConeTwistConstraint> cone;
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();  // the world when b is null
  cone = std::make_unique<btConeTwistConstraint>(a, other, frameA, frameB);
  cone->setLimit(glm::radians(swing1Limit), glm::radians(swing2Limit), glm::radians(twistLimit));
  return cone;
}

}  // namespace engine
