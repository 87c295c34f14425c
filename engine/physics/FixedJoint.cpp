/*
 * Makes a Bullet fixed constraint from the two joint frames, which holds both the relative
 * position and the relative rotation of the pair.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                     const btTransform& frameB) {
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();  // the world when b is null
  return std::make_unique<btFixedConstraint>(a, other, frameA, frameB);
}

}  // namespace engine
