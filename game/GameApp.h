#pragma once
// Plugs the game into the engine's application: its options, content, scenes, save and the
// automation script's game commands.
namespace engine::app {
class Application;
}

namespace game {

void ConfigureApp(engine::app::Application& app);

}  // namespace game
