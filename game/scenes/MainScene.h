#pragma once
// Builds the main scene (normal levels): camera, light, the two boards, the executor with the
// merge battle mode, and the HUD canvas with both result screens and the popups, laid out for a
// portrait phone (reference 1080 x 1920) and following the window size.
#include <functional>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class GPExecutor;
class GPMerge;
class UIManager;

void BuildMainScene(engine::Scene& scene);
// The level HUD canvas with its result screens and popups, wired into `ui`; the bonus scene
// uses it too. Returns the canvas.
engine::Transform* BuildLevelHud(engine::Scene& scene, UIManager& ui);

// What the main scene builder made, for the parts that add to the scene (the tutorial, the
// card inventory, settings): they register a builder here instead of editing this one.
struct MainSceneParts {
  engine::Scene& scene;
  engine::Transform* hudCanvas;  // the HUD canvas; new interface goes under it
  UIManager* ui;
  GPMerge* mode;
  GPExecutor* exec;
};
// Runs after the scene's own objects are made, in the order added; kept by the current engine.
void AddMainSceneExtension(std::function<void(MainSceneParts&)> extension);
