#pragma once
// The frame of a scene that is one screen of interface: the scene stage (camera clearing to a
// colour, sun, event system) and a full-screen canvas object to build on.
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Scene;
class SceneObject;
}

namespace game {
// Returns the canvas object, named `rootName`.
engine::SceneObject* BuildScreenScene(engine::Scene& scene, const std::string& rootName, glm::vec4 clearColor);
}
