// The script's commands that report: the state as one JSON line, and the list of commands.
#include <nlohmann/json.hpp>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptRunner.h"

namespace engine::app {
namespace {

void Dump(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 0, "dump");
  r.Out() << r.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

void Help(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 0, "help");
  r.Out() << r.Help() << std::flush;
}

// A deliberate crash, for the tests of the crash report; refused unless the environment asks
// for it, so no script can crash a player's game.
void Crash(ScriptRunner&, const ScriptArgs& a) {
  NeedArgs(a, 1, "crash segv|abort|throw");
  const char* allowed = std::getenv("MERGE_BATTLE_CRASH_TEST");
  if (!allowed || std::string(allowed) != "1") throw ScriptError("crash is for tests (MERGE_BATTLE_CRASH_TEST=1)");
  if (a[0] == "segv") std::raise(SIGSEGV);
  if (a[0] == "abort") std::abort();
  if (a[0] == "throw") throw std::runtime_error("a deliberate failure");
  throw ScriptError("expected: crash segv|abort|throw");
}

const ScriptCommand kCommands[] = {
    {"crash", "crash segv|abort|throw", "crash on purpose (tests of the crash report only)", Crash,
     ScriptCommand::Kind::Passive},
    {"dump", "dump", "print the state as one JSON line", Dump, ScriptCommand::Kind::Passive},
    {"help", "help", "print every command's usage line", Help, ScriptCommand::Kind::Passive},
};

}  // namespace

std::span<const ScriptCommand> DumpCommands() { return kCommands; }

}  // namespace engine::app
