// merge-battle-tools: design and build tools that run on the game's own code, headless.
#include <iostream>
#include <map>

#include "app/tools/ToolCommand.h"

namespace {

constexpr tools::ToolCommand kToolCommands[] = {
    {"validate", "Check a content folder the way the game does at start-up", tools::SetupValidate},
    {"icon", "Render the desktop icon in the sizes asked for", tools::SetupIcon},
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Merge Battle tools: content checks and build steps", "merge-battle-tools");
  cli.require_subcommand(1);
  std::map<const CLI::App*, tools::ToolAction> actions;
  for (const tools::ToolCommand& c : kToolCommands) {
    CLI::App* sub = cli.add_subcommand(c.name, c.summary);
    actions[sub] = c.setup(*sub);
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return actions.at(cli.get_subcommands().front())();
}
