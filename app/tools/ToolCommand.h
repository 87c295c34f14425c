#pragma once
// One subcommand of merge-battle-tools. A command adds its arguments to its own CLI11 subcommand
// and hands back the action to run when it is the one chosen; the action's result is the exit code.
// A new command is one function of this shape and one line in kToolCommands (tools_main.cpp).
#include <CLI/CLI.hpp>
#include <functional>

namespace tools {

using ToolAction = std::function<int()>;
using ToolSetup = ToolAction (*)(CLI::App& sub);

struct ToolCommand {
  const char* name;
  const char* summary;  // one line for --help
  ToolSetup setup;
};

// validate [DIR]: the game's own content checks; prints the fault in one line.
ToolAction SetupValidate(CLI::App& sub);
// icon --out DIR --size N...: the desktop icon in the hicolor layout (DIR/NxN/apps/merge-battle.png).
ToolAction SetupIcon(CLI::App& sub);

}  // namespace tools
