#pragma once
// The camera and sun every game scene opens with, so the scenes differ only in where they look.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

struct SceneStage {
  glm::vec3 eye{0, 11.5f, -10.f};               // camera position, world units
  glm::vec3 lookAt{0, 0, 0};                    // the point it looks at
  float fieldOfView = 55;                       // vertical, degrees
  glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1}; // sky behind everything
  glm::vec3 sunEuler{50, -30, 0};               // the light's rotation, degrees
  const char* sunName = "Directional Light";
};

// Adds the tagged main camera, the sun and the interface's event system to `scene`; the camera.
engine::Camera* BuildSceneStage(engine::Scene& scene, const SceneStage& stage);
