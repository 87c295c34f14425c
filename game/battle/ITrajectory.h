#pragma once
// A projectile's flight path, interchangeable on the projectile's object.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Projectile;

class ITrajectory : public engine::Behaviour {
 public:
  virtual void Init(Projectile* p);
  // Places the projectile for flight progress t (0 at launch, 1 on arrival).
  virtual void DoMove(const glm::vec3& /*startPos*/, const glm::vec3& /*endPos*/, float /*t*/) {}

 protected:
  engine::Ref<Projectile> proj;
};
