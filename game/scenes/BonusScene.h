#pragma once
// Builds the bonus scene: the draw bonus mode over the current bonus level's map, the enemy line,
// the level HUD with its back-to-home button, and the drawing hint of the first bonus level.
namespace engine {
class Scene;
}

void BuildBonusScene(engine::Scene& scene);
