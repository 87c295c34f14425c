#pragma once
// Overrides the outline of a unit's renderers while it is dragged or selected, and restores it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class MeshRenderer;
}

class ToonOutlineControl : public engine::Behaviour {
 public:
  std::vector<Required<engine::MeshRenderer>> rends;
  glm::vec4 outlineColorOverride{1, 0.85f, 0.2f, 1};
  float outlineWidthOverride = 0.06f;  // world units

  void OverrideOutline(bool status);
  void OverrideOutline() { OverrideOutline(true); }
  void StopOverrideOutline() { OverrideOutline(false); }
  glm::vec4 BaseOutlineColor() const { return baseOutlineColor; }
  float BaseOutlineWidth() const { return baseOutlineWidth; }

 protected:
  void OnCreate() override;

 private:
  glm::vec4 baseOutlineColor{0, 0, 0, 1};
  float baseOutlineWidth = 0;
};
