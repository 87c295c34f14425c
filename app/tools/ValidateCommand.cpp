#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"
#include "game/data/Strings.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelBonusData.h"
#include "game/scenes/BonusScene.h"
#include "sdk/SdkSettings.h"

namespace tools {

ToolAction SetupValidate(CLI::App& sub) {
  auto dir = std::make_shared<std::string>(game::DefaultContentDir().string());
  sub.add_option("DIR", *dir, "Content folder (default: " + *dir + ")");
  sub.add_option("--content", *dir, "Content folder, as the game takes it (same as DIR)");
  return [dir] {
    engine::Log::SetConsole(false);  // the verdict is the one line below
    engine::Engine engine;
    std::string error;
    if (!game::LoadContent(*dir, engine, &error)) {
      std::cerr << "merge-battle-tools validate: " << error << "\n";
      return 1;
    }
    // What the game refuses at start-up beyond the content itself: its ad and backend settings.
    sdk::Settings settings;
    if (!sdk::LoadSettings(std::filesystem::path(*dir) / "sdk_settings.json", settings, &error)) {
      std::cerr << "merge-battle-tools validate: " << error << "\n";
      return 1;
    }
    // A slot behind the bonus camera can be neither seen nor drawn through.
    for (const LevelBonusData* map : engine.Assets().First<GameDatabase>()->mapBonusData) {
      const auto behind = SlotsBehindTheBonusCamera(*map);
      if (behind.empty()) continue;
      const glm::vec3 p = map->childPos[behind[0]];
      std::cerr << fmt::format("merge-battle-tools validate: bonus map \"{}\": childPos entry {} ({}, {}, {}) is behind "
                               "the bonus camera{}\n",
                               map->name, behind[0], p.x, p.y, p.z,
                               behind.size() > 1 ? fmt::format(" (and {} more)", behind.size() - 1) : "");
      return 1;
    }
    std::cout << *dir << ": content is valid\n";
    // Texts missing in a language show in English, and a "{}" short or too many shows unfilled:
    // worth telling, not a fault.
    if (auto* strings = engine.Assets().First<StringTable>())
      for (const auto& lang : strings->languages)
        for (const auto& [what, keys] : {std::pair{"missing in", strings->MissingIn(lang)},
                                         std::pair{"with not as many {} as in English in", strings->PlacesDifferIn(lang)}}) {
          if (keys.empty()) continue;
          std::cout << "strings " << what << " " << lang << " (" << keys.size() << "):";
          for (const auto& key : keys) std::cout << " " << key;
          std::cout << "\n";
        }
    return 0;
  };
}

}  // namespace tools
