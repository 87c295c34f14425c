#pragma once
// One command of the automation script: its name, its usage line (printed by `help` and by a
// wrong call) and the named function that runs it. Each group of commands is a table in a file
// of its own (pointer, scene, store, dump here; the game adds its own groups).
#include <span>
#include <string>
#include <vector>

namespace engine::app {

class ScriptRunner;

// The words after the command's name.
using ScriptArgs = std::vector<std::string>;

struct ScriptCommand {
  enum class Kind {
    Input,    // gives input: the scene is let start first, so a click on line 1 lands
    Passive,  // steps or reads only: runs as soon as it is reached
    Setup,    // may also stand before `boot` (applied before the first scene is built)
  };
  const char* name;
  const char* usage;  // "name ARG ..." as a user types it
  const char* what;   // one line: what it does
  void (*run)(ScriptRunner& runner, const ScriptArgs& args);
  Kind kind = Kind::Input;
  // Acts on the game itself, not through queued input: a recording keeps the command's line.
  bool direct = false;
  // Gets the rest of its line as one argument, '#' and spacing kept (a JSON value).
  bool wholeLine = false;
};

// Throws a ScriptError "expected: USAGE" unless there are exactly `count` arguments.
void NeedArgs(const ScriptArgs& args, size_t count, const char* usage);

// The engine's groups.
std::span<const ScriptCommand> PointerCommands();
std::span<const ScriptCommand> SceneCommands();
std::span<const ScriptCommand> StoreCommands();
std::span<const ScriptCommand> DumpCommands();
std::span<const ScriptCommand> ReplayCommands();

}  // namespace engine::app
