// The content loader: a copy of the shipped content with one of its files replaced by the
// input (the first byte picks which). Every fault must be the one-line error, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const files[] = {"game_database.json", "levels.json", "families/player_melee.json",
                                      "families/enemy_range.json", "environments/meadow.json", "bonus/grid.json"};
  static const fs::path dir = [] {
    engine::Log::SetConsole(false);
    fs::path d = fs::temp_directory_path() / ("mb-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::copy(fs::path(MB_CONTENT_DIR), d, fs::copy_options::recursive);
    return d;
  }();
  if (size < 1) return 0;
  const fs::path target = dir / files[data[0] % std::size(files)];
  const fs::path original = fs::path(MB_CONTENT_DIR) / files[data[0] % std::size(files)];
  std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(data) + 1, std::streamsize(size - 1));
  {
    engine::Engine e;
    std::string error;
    if (!game::LoadContent(dir, e, &error) && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
  }
  fs::copy_file(original, target, fs::copy_options::overwrite_existing);
  return 0;
}
