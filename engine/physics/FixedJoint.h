#pragma once
// Holds the two bodies rigidly together.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                           const btTransform& frameB) override;
};

}  // namespace engine
