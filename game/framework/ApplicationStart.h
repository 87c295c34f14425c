#pragma once
// Start-up before the first scene: registers the message router in the service container and
// resets the router, then the container, on every scene unload.
namespace engine {
class Engine;
}

namespace Velmora {

class ApplicationStart {
 public:
  // Once per engine, before its first scene loads (hooked to the engine's start-up event).
  static void OnStartBeforeSceneLoad(engine::Engine& engine);
  // Hooks OnStartBeforeSceneLoad to `engine`'s before-first-scene event.
  static void Install(engine::Engine& engine);
};

}  // namespace Velmora
