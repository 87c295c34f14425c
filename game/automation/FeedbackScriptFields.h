#pragma once
// The automation dump's fields of the first-time tutorial (`tutorial.step`: the active step or
// null, and which of its pieces show) and of the settings (`settings.sound`, `settings.vibration`,
// from the store, with the mixer volume, the haptics switch and the pause); the `click`
// command's switches.
#include <string>

namespace engine {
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
}
