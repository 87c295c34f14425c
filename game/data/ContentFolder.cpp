/*
 * Picks the content folder by probing fixed places around the executable for the database file.
 */
#include "game/data/ContentFolder.h"

#include "engine/platform/ExecutablePath.h"
#include "game/data/ContentLoader.h"

namespace game {
namespace fs = std::filesystem;

std::vector<fs::path> ContentDirCandidates(const fs::path& exeDir) {
  return {(exeDir / "content").lexically_normal(), (exeDir / "../share/merge-battle/content").lexically_normal()};
}

fs::path FindContentDir(const fs::path& exeDir) {
  const std::vector<fs::path> candidates = ContentDirCandidates(exeDir);
  for (const fs::path& dir : candidates) {
    std::error_code ec;
    // The error_code overload keeps an unreadable candidate from throwing: it counts as no match
    // and the next one is tried.
    if (fs::is_regular_file(dir / kDatabaseFile, ec)) return dir;
  }
  return candidates.front();
}

fs::path DefaultContentDir() { return FindContentDir(engine::ExecutableDir()); }

}  // namespace game
