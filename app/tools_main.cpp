// merge-battle-tools: design and build tools that run on the game's own code, headless.
#include <iostream>
#include <map>

#include "app/tools/ToolCommand.h"

namespace {

// A new command needs only a row here: main takes the name, the help text and the setup function
// from it.
constexpr tools::ToolCommand kToolCommands[] = {
    {"validate", "Check a content folder the way the game does at start-up", tools::SetupValidate},
    {"icon", "Render the desktop icon in the sizes asked for", tools::SetupIcon},
    {"longest-path", "Measure every bonus map's longest neighbour path beside its mergeMaxUnit",
     tools::SetupLongestPath},
    {"estimate-power", "Print the power estimate of the enemy boards of the given levels", tools::SetupEstimatePower},
    {"duplicates", "List the levels whose enemy boards are equal", tools::SetupDuplicates},
    {"simulate", "Play a range of levels with the headless balance bot", tools::SetupSimulate},
    {"replay", "Replay a recording headless: its first difference, a page of pictures", tools::SetupReplay},
    {"generate", "Write the level list by playing it with the balance bot", tools::SetupGenerate},
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Merge Battle tools: content checks, level reports, the balance bot and build steps", "merge-battle-tools");
  // Exactly one subcommand must be given, which is what lets the last line take the front of the
  // list unchecked.
  cli.require_subcommand(1);
  std::map<const CLI::App*, tools::ToolAction> actions;
  for (const tools::ToolCommand& c : kToolCommands) {
    CLI::App* sub = cli.add_subcommand(c.name, c.summary);
    // Setup runs for every command before anything is parsed, so it may declare options but not
    // read them; the action it returns reads them once the parse is done.
    actions[sub] = c.setup(*sub);
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives here as an exception; exit prints the text and gives the
    // matching process code.
    return cli.exit(e);
  }
  return actions.at(cli.get_subcommands().front())();
}
