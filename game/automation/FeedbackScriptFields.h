#pragma once
// The automation dump's fields of the first-time tutorial (`tutorial.step`: the active step or
// null) and of the settings (`settings.sound`, `settings.vibration`).
namespace engine {
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

namespace game {
void AddFeedbackScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine);
}
