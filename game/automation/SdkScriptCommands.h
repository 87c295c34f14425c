#pragma once
// The automation script's view of the ads and analytics: dump fields `ads` and `analytics`.
namespace engine {
class Engine;
}
namespace engine::app {
class ScriptRunner;
}

namespace game {
void AddSdkScriptCommands(engine::app::ScriptRunner& runner, engine::Engine& engine);
}
