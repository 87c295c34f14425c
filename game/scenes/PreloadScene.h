#pragma once
// The Preload scene: the loading screen that starts the outside services and hands over to Main.
namespace engine {
class Scene;
}

namespace game {
void BuildPreloadScene(engine::Scene& scene);
}
