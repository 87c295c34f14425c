#pragma once
// A soft dark ellipse on the ground under its object: the cheap, friendly shadow of the game.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  ~BlobShadow() override;
  float radius = 0.5f;        // world units along X (the ellipse's half width)
  float aspect = 1.f;         // Z radius = radius * aspect
  float opacity = 0.5f;       // darkness at the centre, 0..1
  float groundHeight = 0.f;   // world Y of the ground the shadow lies on
  // The shadow shrinks and fades as the object rises: at this height above ground it is gone.
  float fadeHeight = 4.f;     // world units

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
