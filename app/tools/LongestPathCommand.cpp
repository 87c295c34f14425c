/*
 * Measures the longest path through neighbouring slots of the bonus maps and prints it in a table
 * beside the limit stored in the content. The action notes the maps whose limit differs from an
 * exact measurement; with --write it passes them to WriteMeasured as map index to measured length.
 * WriteMeasured edits the JSON files themselves, trying the changed set on a scratch copy with the
 * game's loader first. Without --write the content stays untouched.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/tools/BonusMapTools.h"
#include "game/tools/LevelListFile.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Parses without exceptions: bad text gives a discarded value instead of a throw.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

// Sets each changed map's mergeMaxUnit in its file. The changed files are checked first in a copy
// of the whole folder, so either every one is written or none.
int WriteMeasured(const fs::path& dir, const std::map<size_t, int>& measured) {
  const json db = ReadJson(dir / game::kDatabaseFile);
  std::map<fs::path, json> changed;
  for (const auto& [index, longest] : measured) {
    // The index comes from the loaded database, so this relies on mapBonusData there keeping the
    // order of the file list in the JSON.
    const fs::path file = dir / db["mapBonusData"][index].get<std::string>();
    json map = ReadJson(file);
    map["mergeMaxUnit"] = longest;
    changed[file] = map;
  }
  // The process id keeps two runs at once apart; the remove_all below clears what an earlier
  // process with the same id may have left.
  const fs::path scratch = fs::temp_directory_path() / fmt::format("merge-battle-longest-path-{}", getpid());
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::copy(dir, scratch, fs::copy_options::recursive, ec);
  std::string error;
  if (!ec) {
    // Each stream is a temporary that closes at the end of its statement, so the files are closed
    // before LoadContent reads them.
    for (const auto& [file, map] : changed) std::ofstream(scratch / fs::relative(file, dir)) << map.dump(2) << "\n";
    engine::Engine check;
    if (!game::LoadContent(scratch, check, &error))
      error = "the measured values do not pass the content checks, nothing written: " + error;
  } else {
    error = "cannot copy the content folder to check it: " + ec.message();
  }
  fs::remove_all(scratch, ec);
  for (const auto& [file, map] : changed)
    if (error.empty()) levellist::WriteFileSafely(file, map.dump(2) + "\n", &error);
  if (!error.empty()) {
    std::cerr << "merge-battle-tools longest-path: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << changed.size() << " map" << (changed.size() == 1 ? "" : "s") << "\n";
  return 0;
}

}  // namespace

ToolAction SetupLongestPath(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  auto write = std::make_shared<bool>(false);
  sub.add_flag("--write", *write, "Store each measured longest path as the map's mergeMaxUnit (old files kept as .bak)");
  sub.footer("A map whose mergeMaxUnit is above its longest path asks for a path no player can draw.");
  return [dir, write] {
    engine::Engine engine;
    if (!LoadToolContent(*dir, engine, "longest-path")) return 1;
    std::cout << fmt::format("{:<4} {:<12} {:>5} {:>8} {:>12}\n", "#", "map", "slots", "longest", "mergeMaxUnit");
    std::map<size_t, int> differing;
    const auto& maps = engine.Assets().First<GameDatabase>()->mapBonusData;
    for (size_t i = 0; i < maps.size(); ++i) {
      const LevelBonusData* map = maps[i];
      bool exact = true;
      const int longest = MeasureLongestPath(map->childPos, map->neighborDist, &exact);
      // A search stopped at its bound knows a path of `longest` slots, perhaps not the longest.
      const char* note = !exact && map->mergeMaxUnit <= longest ? "  search stopped at its bound: at least this long"
                         : !exact                               ? "  search stopped at its bound: not measured"
                         : map->mergeMaxUnit > longest          ? "  above the longest path"
                         : map->mergeMaxUnit < longest          ? "  below the longest path"
                                                                : "";
      // Only exact results are kept, since a stopped search gives just a lower bound. A limit of 7
      // on a map whose longest path is 5 is noted as 5; equal values have an empty note and are
      // left out.
      if (exact && *note) differing[i] = longest;
      std::cout << fmt::format("{:<4} {:<12} {:>5} {:>8} {:>12}{}\n", i + 1, map->name, map->childPos.size(),
                               (exact ? "" : ">=") + std::to_string(longest), map->mergeMaxUnit, note);
    }
    if (!*write || differing.empty()) return 0;
    return WriteMeasured(*dir, differing);
  };
}

}  // namespace tools
