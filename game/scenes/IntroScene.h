#pragma once
// Builds the intro scene: the road of the first environment leading towards the battlefield of
// the main scene, the runner, the enemies standing along the road, the portal at its end, the
// cameras and the tap-to-start control. The main scene loads underneath it.
namespace engine {
class Scene;
}

void BuildIntroScene(engine::Scene& scene);
