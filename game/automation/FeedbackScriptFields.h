#pragma once
// The automation dump's fields of the first-time tutorial (`tutorial.step`: the active step or
// null, and which of its pieces show) and of the settings (`settings.sound`, `settings.vibration`,
// from the store, with the mixer volume, the haptics switch and the pause), of what the player
// heard and felt (`feedback.sounds`: voices started by clip name, `feedback.haptics`: haptics
// played by type); the `click` command's switches and its check that a tap would reach the control.
#include <string>

namespace engine {
class Component;
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

namespace game {
void AddFeedbackScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine);
// Flips the shown switch of that name as a click would; false when none is shown. Throws a
// script error when it is shown but cannot be clicked.
bool ClickToggle(engine::Engine& engine, const std::string& name);
// Throws a script error naming what lies over the control's centre (an open popup) when a tap
// there would not reach it.
void RequireReachable(engine::Engine& engine, const engine::Component& control, const std::string& kind,
                      const std::string& name);
}
