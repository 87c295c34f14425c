#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/data/ContentFolder.h"

namespace {
namespace fs = std::filesystem;

// A prefix with bin/ and whichever content folders a case asks for (each with a database file or
// an empty folder); the lookup from bin/ must pick the expected one.
TEST(ContentFolder, FoundFromTheExecutablesFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> withDatabase, emptyFolders;
    std::string expected;  // relative to the prefix
  };
  const Case cases[] = {
      {"beside the program", {"bin/content"}, {}, "bin/content"},
      {"install prefix", {"share/merge-battle/content"}, {}, "share/merge-battle/content"},
      {"beside wins over the prefix", {"bin/content", "share/merge-battle/content"}, {}, "bin/content"},
      {"a folder without the database is passed over", {"share/merge-battle/content"}, {"bin/content"},
       "share/merge-battle/content"},
      {"nothing: the loader's error names beside the program", {}, {}, "bin/content"},
  };
  const fs::path base = fs::temp_directory_path() / ("mb_content_folder_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(base);
    fs::create_directories(base / "bin");
    for (const auto& d : c.emptyFolders) fs::create_directories(base / d);
    for (const auto& d : c.withDatabase) {
      fs::create_directories(base / d);
      std::ofstream(base / d / "game_database.json") << "{}";
    }
    EXPECT_EQ(game::FindContentDir(base / "bin"), base / c.expected) << c.what;
  }
  fs::remove_all(base);
}

}  // namespace
