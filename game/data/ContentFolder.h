#pragma once
// Where the game's content folder is, found from the executable's own folder so that a build tree,
// an installed prefix and an unpacked archive all find theirs.
#include <filesystem>
#include <vector>

namespace game {

// The places looked at, in order: `content` beside the executable (the build tree links it there,
// an unpacked archive may carry it), then `../share/merge-battle/content` of an install prefix.
std::vector<std::filesystem::path> ContentDirCandidates(const std::filesystem::path& exeDir);

// The first candidate that holds the content's database file, else the first candidate (so the
// loader's error names where the content was expected).
std::filesystem::path FindContentDir(const std::filesystem::path& exeDir);

}  // namespace game
