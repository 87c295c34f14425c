#pragma once
// The game's commands and dump fields for the automation script: its command tables (clicks by
// button name, drags and draws on the player's board, the wheel, the camera orbit) and the state a
// dump reports (level, gold, boards, fight, shown screens, result, visible texts).
namespace engine {
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

namespace game {

void AddGameScriptCommands(engine::app::ScriptRunner& runner, engine::Engine& engine);

}  // namespace game
