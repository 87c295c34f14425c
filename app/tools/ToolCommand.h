#pragma once
// One subcommand of merge-battle-tools. A command adds its arguments to its own CLI11 subcommand
// and hands back the action to run when it is the one chosen; the action's result is the exit code.
// A new command is one function of this shape and one line in kToolCommands (tools_main.cpp).
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace tools {

using ToolAction = std::function<int()>;
using ToolSetup = ToolAction (*)(CLI::App& sub);

struct ToolCommand {
  const char* name;
  const char* summary;  // one line for --help
  ToolSetup setup;
};

// --content DIR on a subcommand, defaulting to the content beside the program, as the game has it.
std::shared_ptr<std::string> AddContentOption(CLI::App& sub);
// Loads the content into `engine`; on a fault prints "merge-battle-tools COMMAND: fault" and
// returns false. The engine's log stays quiet so a tool's output is only its own.
bool LoadToolContent(const std::string& dir, engine::Engine& engine, const std::string& command);

// Reads "N" or "A-B" (shown level numbers, from 1) against a list of `count` levels into the
// 0-based indices first..last. On a fault `why` says what is wrong.
bool ParseLevelRange(const std::string& text, int count, int& first, int& last, std::string& why);

// validate [DIR]: the game's own content checks; prints the fault in one line.
ToolAction SetupValidate(CLI::App& sub);
// icon --out DIR --size N...: the desktop icon in the hicolor layout (DIR/NxN/apps/merge-battle.png).
ToolAction SetupIcon(CLI::App& sub);
// longest-path: every bonus map's measured longest neighbour path beside its mergeMaxUnit.
ToolAction SetupLongestPath(CLI::App& sub);
// estimate-power LEVEL...: the power estimate of the enemy boards of the given levels.
ToolAction SetupEstimatePower(CLI::App& sub);
// duplicates: the levels whose enemy boards are equal.
ToolAction SetupDuplicates(CLI::App& sub);
// simulate: the balance bot over a range of levels.
ToolAction SetupSimulate(CLI::App& sub);
// replay FILE: a recording replayed headless, its first difference, a page of pictures.
ToolAction SetupReplay(CLI::App& sub);
// generate [--levels N] [--dry-run]: writes the level list by playing it with the balance bot.
ToolAction SetupGenerate(CLI::App& sub);

}  // namespace tools
