// The script's commands that report: the state as one JSON line, and the list of commands.
#include <nlohmann/json.hpp>
#include <ostream>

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

const ScriptCommand kCommands[] = {
    {"dump", "dump", "print the state as one JSON line", Dump, ScriptCommand::Kind::Passive},
    {"help", "help", "print every command's usage line", Help, ScriptCommand::Kind::Passive},
};

}  // namespace

std::span<const ScriptCommand> DumpCommands() { return kCommands; }

}  // namespace engine::app
