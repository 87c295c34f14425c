/*
 * Turns the level boards held in memory into a JSON file in the content folder. Save checks the
 * whole list first, asks LevelListPath which file the database names, and hands the text to
 * WriteFileSafely, which swaps it in. A fault at one step ends the chain there, with the reason
 * left in `error`.
 */
#include "game/tools/LevelListFile.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/data/ContentLoader.h"

namespace fs = std::filesystem;

namespace levellist {

fs::path LevelListPath(const fs::path& contentDir, std::string* error) {
  const fs::path dbFile = contentDir / game::kDatabaseFile;
  std::ifstream in(dbFile);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
  // treats like a missing field.
  nlohmann::json db = nlohmann::json::parse(in, nullptr, false);
  if (!in || db.is_discarded() || !db.is_object() || !db.contains("levels") || !db["levels"].is_string()) {
    *error = fmt::format("{}: cannot read the name of the level list (field 'levels')", dbFile.string());
    return {};
  }
  return contentDir / db["levels"].get<std::string>();
}

bool Save(const fs::path& contentDir, const std::vector<std::string>& glds, const GameDatabase& db,
          std::string* error) {
  if (glds.empty()) {
    *error = "the level list needs at least one level";
    return false;
  }
  for (size_t i = 0; i < glds.size(); ++i) {
    std::string why;
    if (!game::CheckLevelString(glds[i], db, &why)) {
      *error = fmt::format("level {} not saved: {}", i + 1, why);
      return false;
    }
  }
  const fs::path file = LevelListPath(contentDir, error);
  if (file.empty()) return false;

  return WriteFileSafely(file, nlohmann::json{{"glds", glds}}.dump(1) + "\n", error);
}

bool WriteFileSafely(const fs::path& file, const std::string& text, std::string* error) {
  // The temporary file sits beside the target, so the rename stays within one folder. The inner
  // block closes the stream before the copy and rename.
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      *error = fmt::format("{}: cannot be written", tmp.string());
      std::error_code ignored;
      fs::remove(tmp, ignored);
      return false;
    }
  }
  // `ec` stays clear when there is no old file, so a first save goes straight to the rename. A
  // failed backup copy skips the rename, which leaves the old list in place.
  std::error_code ec;
  if (fs::exists(file)) fs::copy_file(file, file.string() + ".bak", fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, file, ec);
  if (ec) {
    *error = fmt::format("{}: cannot be replaced: {}", file.string(), ec.message());
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return true;
}

}  // namespace levellist
