#pragma once
// The level designer behind --designer: the editor panel in the main scene (MapMakerTool and its
// spinners), the bonus level picker in the bonus scene (DrawModeTool), and their script commands
// so the tools can be driven headless end to end.
#include <filesystem>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace designer {

// Once per engine, after the game is set up. Edited level lists are written into `contentDir`.
void Enable(engine::Engine& engine, const std::filesystem::path& contentDir);

// "secondary X Y": the secondary pointer button at a pixel. Dump field "designer".
void AddScriptCommands(engine::app::ScriptRunner& runner, engine::Engine& engine);

}  // namespace designer
