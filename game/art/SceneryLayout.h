#pragma once
// Where the scenery of an environment stands: props scattered over the ground the main camera
// sees, never on the battlefield (both boards and the ground between them) nor so tall in front
// of it that they would hide a slot. The same environment always gets the same layout.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/art/SceneryProps.h"

class EnvironmentData;

// One prop of a layout.
struct PropPlacement {
  std::string kind;      // resolved kind ("rock" for unknown ones)
  int variant = 0;
  glm::vec3 position{0};  // world, on the ground (y = 0)
  float yaw = 0;          // degrees about Y
  float scale = 1;        // uniform
  float radius = 0.5f;    // world units: footprint after scaling
  float height = 1;       // world units: top after scaling
};

class SceneryLayout {
 public:
  // Half sizes (X, Z) of the rectangle holding every slot of both boards, slot discs included.
  static glm::vec2 BoardsHalfSize();
  // Half sizes (X, Z) of the battlefield ground drawn under the boards.
  static glm::vec2 FieldHalfSize();
  static constexpr float kFieldCorner = 0.9f;  // world units
  static constexpr float kKeepOut = 0.3f;      // props stay this far outside the field edge

  // The props of an environment: each listed kind several times (unknown kinds as rocks), then
  // small ground detail. Seeded by the environment's name.
  static std::vector<PropPlacement> Plan(const EnvironmentData& env);
  static uint64_t Seed(const std::string& name);

  // Whether a prop of this footprint and height at `xz` keeps off the field, including the part
  // of the field its top hides from the main camera.
  static bool ClearOfField(glm::vec2 xz, float radius, float height);
  // The point of the ground seen at normalised screen position (-1..1, y up) by the main camera.
  static glm::vec3 GroundAtScreen(glm::vec2 ndc);

  // A small generator giving the same sequence on every platform and standard library.
  struct Random {
    uint64_t state;
    uint64_t Next();
    float Value();                    // [0, 1)
    float Range(float a, float b);    // [a, b)
    int Below(int n);                 // [0, n); 0 when n <= 0
  };
};
