#pragma once
// A ball-and-socket with a twist about `axis` and a swing cone: the ragdoll limb joint.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
 public:
  float twistLimit = 20.f;   // degrees either way about `axis`
  float swing1Limit = 40.f;  // degrees, cone half-angle about the first swing axis
  float swing2Limit = 40.f;  // degrees, about the second swing axis

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                           const btTransform& frameB) override;
};

}  // namespace engine
