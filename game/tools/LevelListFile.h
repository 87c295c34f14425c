#pragma once
// Writes an edited level list back into a content folder. Only whole, valid lists are written:
// the text goes to a temporary file first and is renamed over the old list, whose previous
// content is kept beside it as "<name>.bak". A crash mid-way leaves the old list or the new one.
#include <filesystem>
#include <string>
#include <vector>

class GameDatabase;

namespace levellist {

// Puts `text` in `file` through "<file>.tmp" renamed over it, keeping the old file as
// "<file>.bak". On a fault the old file is untouched and `error` says why.
bool WriteFileSafely(const std::filesystem::path& file, const std::string& text, std::string* error);

// The level list file named by the content folder's database ("levels"), or empty with `error`.
std::filesystem::path LevelListPath(const std::filesystem::path& contentDir, std::string* error);

// Checks every board against the families of `db` (as loading does) and writes the list.
// On any fault nothing is written and `error` names the level and the fault.
bool Save(const std::filesystem::path& contentDir, const std::vector<std::string>& glds, const GameDatabase& db,
          std::string* error);

}  // namespace levellist
