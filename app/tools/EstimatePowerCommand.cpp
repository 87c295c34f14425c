/*
 * Prints a power estimate for the enemy boards of the levels named on the command line, in the
 * order given.
 */
#include <iostream>
#include <vector>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/data/GameDatabase.h"
#include "game/tools/LevelReports.h"

namespace tools {

ToolAction SetupEstimatePower(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  // Shared between the option and the action, since CLI11 writes into the vector after this
  // function has returned.
  auto levels = std::make_shared<std::vector<std::string>>();
  sub.add_option("LEVEL", *levels, "Shown level numbers (from 1) or ranges A-B")->required();
  return [dir, levels] {
    engine::Engine engine;
    if (!LoadToolContent(*dir, engine, "estimate-power")) return 1;
    const auto& glds = engine.Assets().First<GameDatabase>()->glds;
    for (const std::string& arg : *levels) {
      int first = 0, last = 0;
      std::string why;
      // An argument 3-5 becomes indices 2..4; a bad one ends the run, with earlier lines already
      // printed.
      if (!ParseLevelRange(arg, static_cast<int>(glds.size()), first, last, why)) {
        std::cerr << "merge-battle-tools estimate-power: " << why << "\n";
        return 1;
      }
      for (int i = first; i <= last; ++i)
        std::cout << levelreports::DescribePower(i + 1, levelreports::EstimatePower(glds[static_cast<size_t>(i)]))
                  << "\n";
    }
    return 0;
  };
}

}  // namespace tools
