#pragma once
// Builds the scenery of an environment: the ground with the battlefield under the boards, props
// around the outskirts, and the sky and light of the scene. Nothing in it collides, so it never
// gets in the way of dragging units.
namespace engine {
class SceneObject;
}
class EnvironmentData;

class EnvironmentTemplate {
 public:
  // Children of `root`: "Ground", "Field", "Details" and one "Prop.<kind>" per prop.
  static void Build(engine::SceneObject& root, const EnvironmentData& data);
};

// Puts the scenery builder into the template library under "Environment" (the name the shipped
// environments use), replacing the placeholder. Safe to call more than once.
void RegisterEnvironmentTemplates();
