#include <fmt/format.h>

#include <iostream>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/data/GameDatabase.h"
#include "game/tools/BonusMapTools.h"

namespace tools {

ToolAction SetupLongestPath(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  sub.footer("A map whose mergeMaxUnit is above its longest path asks for a path no player can draw.");
  return [dir] {
    engine::Engine engine;
    if (!LoadToolContent(*dir, engine, "longest-path")) return 1;
    std::cout << fmt::format("{:<4} {:<12} {:>5} {:>8} {:>12}\n", "#", "map", "slots", "longest", "mergeMaxUnit");
    int index = 0;
    for (const LevelBonusData* map : engine.Assets().First<GameDatabase>()->mapBonusData) {
      const int longest = MeasureLongestPath(map->childPos, map->neighborDist);
      const char* note = map->mergeMaxUnit > longest ? "  above the longest path"
                         : map->mergeMaxUnit < longest ? "  below the longest path"
                                                       : "";
      std::cout << fmt::format("{:<4} {:<12} {:>5} {:>8} {:>12}{}\n", ++index, map->name, map->childPos.size(), longest,
                               map->mergeMaxUnit, note);
    }
    return 0;
  };
}

}  // namespace tools
