#pragma once
// A hinge about `axis`, optionally limited: doors, wheels, elbows and knees.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90.f;  // degrees
  float maxAngle = 90.f;   // degrees

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                           const btTransform& frameB) override;
};

}  // namespace engine
