#pragma once
// The Menu scene: the ad sample with a button for each kind of ad.
namespace engine {
class Scene;
}

namespace game {
void BuildMenuScene(engine::Scene& scene);
}
