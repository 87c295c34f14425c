#include <iostream>
#include <memory>
#include <string>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"
#include "game/data/Strings.h"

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
    std::cout << *dir << ": content is valid\n";
    // Texts missing in a language show in English: worth telling, not a fault.
    if (auto* strings = engine.Assets().First<StringTable>())
      for (const auto& lang : strings->languages) {
        auto missing = strings->MissingIn(lang);
        if (missing.empty()) continue;
        std::cout << "strings missing in " << lang << " (" << missing.size() << "):";
        for (const auto& key : missing) std::cout << " " << key;
        std::cout << "\n";
      }
    return 0;
  };
}

}  // namespace tools
