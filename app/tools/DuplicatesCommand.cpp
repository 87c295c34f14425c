/*
 * Prints the duplicate-board report for the level list of the loaded content.
 */
#include <iostream>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/data/GameDatabase.h"
#include "game/tools/LevelReports.h"

namespace tools {

ToolAction SetupDuplicates(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  sub.footer("Prints each board held by more than one level, then the levels holding it (shown numbers),\n"
             "then the number of distinct boards.");
  // Captures the shared pointer by value: CLI11 fills the option when it parses, after this setup
  // has returned.
  return [dir] {
    engine::Engine engine;
    if (!LoadToolContent(*dir, engine, "duplicates")) return 1;
    for (const std::string& line : levelreports::DuplicateReport(engine.Assets().First<GameDatabase>()->glds, 1))
      std::cout << line << "\n";
    return 0;
  };
}

}  // namespace tools
