#pragma once
// Plugs the game into the engine's application: its options, content, scenes, save and the
// automation script's game commands.
namespace engine {
class Engine;
namespace app {
class Application;
}
}  // namespace engine

namespace game {

// Everything the game registers in an engine whose content is loaded: scenes and their builders,
// first-launch defaults, object templates, sounds and pictures. Once per engine.
void SetUpGame(engine::Engine& engine);

void ConfigureApp(engine::app::Application& app);

}  // namespace game
