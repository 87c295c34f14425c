#pragma once
// The game's groups of script commands, one table a file (each entry a named function with its
// usage line); AddGameScriptCommands registers them with the dump fields.
#include <span>

#include "engine/app/ScriptCommand.h"

namespace game::script {

std::span<const engine::app::ScriptCommand> PointerCommands();  // click
std::span<const engine::app::ScriptCommand> BoardCommands();    // drag, draw, wheel
std::span<const engine::app::ScriptCommand> SceneCommands();    // orbit
std::span<const engine::app::ScriptCommand> LanguageCommands(); // language, fits

}  // namespace game::script
