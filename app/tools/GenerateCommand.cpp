/*
 * Lets the balance bot play out a new level list and, unless --dry-run is given, saves it into the
 * content folder. The engine is loaded, set up and booted in that order before the generator plays
 * on it.
 */
#include <iostream>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/GameApp.h"
#include "game/data/GameDatabase.h"
#include "game/tools/LevelGenerator.h"
#include "game/tools/LevelListFile.h"

namespace tools {

ToolAction SetupGenerate(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  auto options = std::make_shared<LevelGenerator::Options>();
  auto dryRun = std::make_shared<bool>(false);
  sub.add_option("--levels", options->levelCount, "How many levels to write")
      ->capture_default_str()
      ->check(CLI::Range(1, 10000));
  sub.add_flag("--dry-run", *dryRun, "Play and report, write nothing");
  sub.footer("Writes the content folder's level list by playing it with the balance bot (docs/CONTENT.md):\n"
             "the old list is kept beside it as levels.json.bak. Prints the bot's report as it goes.");
  return [dir, options, dryRun] {
    engine::Engine e;
    if (!LoadToolContent(*dir, e, "generate")) return 1;
    game::SetUpGame(e);
    e.Boot(0);
    // std::endl flushes, so the line shows before the playing starts.
    std::cout << "generate: playing " << options->levelCount << " levels..." << std::endl;
    const LevelGenerator::Result result = LevelGenerator::Generate(e, *options);
    std::cout << result.report.Describe();
    // A dry run ends here with 0 whatever the report says; the database is fetched just for
    // saving.
    if (*dryRun) return 0;
    std::string error;
    const GameDatabase* db = e.Assets().First<GameDatabase>();
    if (!db || !levellist::Save(*dir, result.glds, *db, &error)) {
      // A missing database leaves error empty, hence the fixed text for that case.
      std::cerr << "merge-battle-tools generate: " << (db ? error : "no game database") << "\n";
      return 1;
    }
    std::cout << "generate: wrote " << result.glds.size() << " levels to "
              << levellist::LevelListPath(*dir, &error).string() << "\n";
    return 0;
  };
}

}  // namespace tools
