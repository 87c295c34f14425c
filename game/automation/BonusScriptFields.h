#pragma once
// The automation dump's bonus fields: the saved bonus states, the drawn chain, the draw board's
// neighbours and, in the bonus scene, the slots of both boards.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
namespace app {
class ScriptRunner;
}
}  // namespace engine

namespace game {
void AddBonusScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine);
// The bonus scene's `slots` (both boards, slot by slot); null in any other scene.
nlohmann::json BonusSlots(engine::Engine& engine);
}
