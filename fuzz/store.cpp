// The store loader and the save's readers over any file: open, read every value through the
// player save and the prices, write, save. Nothing may crash or overflow.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/framework/designpattern/Observer.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    engine::Log::SetConsole(false);
    fs::path d = fs::temp_directory_path() / ("mb-fuzz-store-" + std::to_string(::getpid()));
    return d;
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    engine::Engine e;
    if (e.Store().Open(file)) {
      PlayerSave::InitDefault();  // the first-launch branch over whatever was read
      const int32_t level = PlayerSave::CurrentGameLevel();
      const int32_t shown = level + 1;
      (void)shown;
      (void)GameFormula::GetUnitPrice(PlayerSave::BoughtMelee(), level);
      (void)GameFormula::GetUnitPrice(PlayerSave::BoughtRange() + 1, PlayerSave::CurrentBonusLevel());
      (void)GameFormula::Earning(level, true);
      PlayerSave::AddCoin(GameFormula::Earning(level, true));
      (void)PlayerSave::PlayerBoard();
      (void)PlayerSave::LatestRateLevel();
      nlohmann::json j;
      for (auto& [k, v] : e.Store().Values()) {
        if (auto* i = std::get_if<int>(&v)) j[k] = *i;
        else j[k] = std::get<std::string>(v);
      }
      (void)j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      e.Store().SetInt("fuzz", 1);
      e.Store().Save();
    }
  }
  fs::remove_all(dir);
  return 0;
}
