#pragma once
// A showcase scene with one of every renderer and effect, for eyeballing the look, screenshots
// and render tests: toon figures with outlines and a hit flash, primitives, particles, a polyline,
// 3D labels, world bars, blob shadows, a partial fade and an interface canvas.
#include <glm/glm.hpp>
#include <string>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// Builds the gallery into `scene` (camera tagged "MainCamera", light and all exhibits).
void BuildGalleryScene(Scene& scene);

// A chunky toon figure of ten named parts ("Body", "Head", "EyeL", "EyeR", "ArmL", "ArmR",
// "LegL", "LegR", "Hat", "Belt"), facing -Z (towards the gallery camera), with a blob shadow.
// Meshes and materials are shared between figures of the same colour.
SceneObject* BuildGalleryFigure(Engine& engine, Scene& scene, const std::string& name, glm::vec3 position,
                                glm::vec4 color);

}  // namespace engine
