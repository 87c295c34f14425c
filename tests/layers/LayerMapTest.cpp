// The layer map, checked: every folder with code has a README whose last line is
// "May include: " and backticked folder paths, and no source file includes outside them. The
// engine never includes the game, the sdk or the programs; the game never includes platform code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serves twice: these are the folders walked for sources, and an include whose first part is not
// one of them is left unjudged.
const std::vector<std::string> kRoots = {"engine", "game", "sdk", "app"};

bool IsSource(const fs::path& p) {
  const auto ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".hpp";
}

// True when `path` is `folder` or lies under it ("game/framework/velmora" under "game/framework").
bool Under(const std::string& path, const std::string& folder) {
  // The slash check keeps "game/frameworks" from passing as part of "game/framework", and the size
  // check comes first so that the character after the prefix exists.
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// What one README permits, with the place it says so, for use in messages.
struct Rules {
  std::string readme;               // relative path of the README
  int line = 0;                     // its "May include:" line
  std::vector<std::string> allowed; // folder paths
};

// One problem a line: "file:line: what".
struct Checker {
  fs::path root;
  std::map<std::string, Rules> rules;  // by folder with a README
  std::vector<std::string> problems;

  void Problem(const std::string& where, int line, const std::string& what) {
    problems.push_back(where + ":" + std::to_string(line) + ": " + what);
  }

  // Reads a README's last non-empty line; false (with a problem) when it is not a layer line.
  void ReadRules(const std::string& folder) {
    const std::string readme = folder + "/README.md";
    std::ifstream in(root / readme);
    std::string text, last;
    int n = 0, lastLine = 0;
    while (std::getline(in, text)) {
      ++n;
      // Blank lines are passed over, so trailing ones do no harm, and lastLine stays with the text
      // it belongs to.
      if (text.find_first_not_of(" \t\r") != std::string::npos) last = text, lastLine = n;
    }
    // Paths take lowercase letters, underscores and slashes only; a capital or digit fails the
    // match. One full stop may end the line. An unreadable or empty README leaves last empty and
    // fails here too.
    static const std::regex shape(R"(^May include: `[a-z_/]+`(, `[a-z_/]+`)*\.?\s*$)");
    if (!std::regex_match(last, shape)) {
      Problem(readme, lastLine, "last line must be \"May include: \" and backticked folder paths, found \"" + last + "\"");
      // No entry is made, so files here fall to the rules of a folder above, if there are any.
      return;
    }
    // A folder may include from itself, and from what lies under it, without its README saying so.
    Rules r{readme, lastLine, {folder}};
    static const std::regex tick("`([a-z_/]+)`");
    for (std::sregex_iterator it(last.begin(), last.end(), tick), end; it != end; ++it) {
      const std::string path = (*it)[1];
      if (!fs::is_directory(root / path)) Problem(readme, lastLine, "names `" + path + "`, which is no folder");
      if (Under(folder, "engine") && !Under(path, "engine"))
        Problem(readme, lastLine, "an engine folder may name only engine folders, not `" + path + "`");
      // Added even after a problem above, so a wrong name is reported at the README and not again
      // at each include that relies on it.
      r.allowed.push_back(path);
    }
    rules[folder] = r;
  }

  // The rules of the nearest folder with a README at or above `folder`.
  const Rules* RulesFor(std::string folder) const {
    for (;;) {
      auto it = rules.find(folder);
      if (it != rules.end()) return &it->second;
      const auto slash = folder.rfind('/');
      if (slash == std::string::npos) return nullptr;
      folder.resize(slash);
    }
  }

  // Judges includes by their text alone; the included header need not exist.
  void CheckFile(const std::string& file, const Rules& r) {
    const std::string folder = fs::path(file).parent_path().string();
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
    static const std::regex platform(R"(^(SDL2?[/_.]|SDL\.h|epoxy/|GL/|bullet/|btBullet|Bullet|LinearMath/))");
    std::ifstream in(root / file);
    std::string text;
    int n = 0;
    std::smatch m;
    while (std::getline(in, text)) {
      ++n;
      // Angle brackets are checked for platform headers in the game and are otherwise free, so
      // they never reach the folder rules.
      if (std::regex_search(text, m, angled)) {
        if (Under(folder, "game") && std::regex_search(m[1].str(), platform))
          Problem(file, n, "the game includes platform code <" + m[1].str() + ">");
        continue;
      }
      if (!std::regex_search(text, m, quoted)) continue;
      const std::string inc = m[1];
      // Rules name folders, so the header's name is cut off: "game/data/C.h" is judged as
      // "game/data".
      std::string target = fs::path(inc).parent_path().string();
      // Without a slash the whole name is taken, so "Local.h" matches no root and is skipped.
      const std::string top = inc.substr(0, inc.find('/'));
      if (std::find(kRoots.begin(), kRoots.end(), top) == kRoots.end()) continue;  // a local header
      // Handled before the README's rules, so such an include yields one problem and no README can
      // permit it.
      if (Under(folder, "engine") && !Under(target, "engine")) {
        Problem(file, n, "the engine includes \"" + inc + "\"");
        continue;
      }
      const bool ok = std::any_of(r.allowed.begin(), r.allowed.end(),
                                  [&](const std::string& a) { return Under(target, a); });
      if (!ok)
        Problem(file, n, "includes \"" + inc + "\", outside " + r.readme + ":" + std::to_string(r.line));
    }
  }

  void Run() {
    // Only folders that directly hold a source are listed, so a README in a folder with nothing
    // but subfolders is not read.
    std::vector<std::string> folders;  // every folder holding a source file
    std::vector<std::string> files;
    for (const auto& top : kRoots) {
      if (!fs::is_directory(root / top)) continue;
      for (const auto& e : fs::recursive_directory_iterator(root / top)) {
        if (!e.is_regular_file() || !IsSource(e.path())) continue;
        const std::string rel = fs::relative(e.path(), root).generic_string();
        files.push_back(rel);
        folders.push_back(fs::path(rel).parent_path().generic_string());
      }
    }
    // Directory walks have no fixed order; sorting gives the same report each time, and unique
    // below needs equal folders side by side.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const auto& f : folders)
      if (fs::exists(root / f / "README.md")) ReadRules(f);
    for (const auto& f : folders) {
      // A folder's own README, or its parent's when it is a part of it (game/framework/velmora).
      const auto depth = std::count(f.begin(), f.end(), '/');
      // "sdk" and "game/data" have at most one slash and need rules of their own;
      // "game/framework/v" has two and may use those of a folder above.
      if (!rules.count(f) && (depth <= 1 || !RulesFor(f))) Problem(f + "/README.md", 0, "missing: a folder with code needs one");
    }
    for (const auto& file : files)
      if (const Rules* r = RulesFor(fs::path(file).parent_path().generic_string())) CheckFile(file, *r);
  }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(LayerMap, TheTreeKeepsItsLayers) {
  Checker c{MB_SOURCE_DIR, {}, {}};
  c.Run();
  // Roots that are not found are skipped in silence, so a wrong source path would give no problems
  // at all. This count makes that fail.
  EXPECT_GT(c.rules.size(), 20u);
  EXPECT_TRUE(c.problems.empty()) << Joined(c.problems);
}

// A small tree with one fault of each kind; each is named by file and line.
class LayerMapFixture : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // Test name and process id keep tests that run side by side out of each other's folders.
    dir = fs::temp_directory_path() /
          ("layers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Check reads it. An existing file is replaced.
    std::ofstream(dir / rel) << text;
  }
  std::vector<std::string> Check() {
    Checker c{dir, {}, {}};
    c.Run();
    return c.problems;
  }
  // A tree without problems that uses the lenient paths too: a local header, a README ending in a
  // blank line, and "game/framework/v", which has no README and takes its parent's rules.
  void Tree() {
    Write("engine/core/README.md", "# core\n\nMay include: `engine/core`.\n");
    Write("engine/core/A.h", "#pragma once\n#include <vector>\n");
    Write("engine/ui/README.md", "May include: `engine/core`\n");
    Write("engine/ui/B.h", "#include \"engine/core/A.h\"\n#include \"Local.h\"\n");
    Write("game/data/README.md", "May include: `engine`, `game/framework`\n\n");
    Write("game/data/C.cpp", "#include \"engine/ui/B.h\"\n#include \"game/framework/v/D.h\"\n");
    Write("game/framework/README.md", "May include: `engine`\n");
    Write("game/framework/v/D.h", "#include \"game/framework/E.h\"\n");
    Write("game/framework/E.h", "\n");
  }
};

TEST_F(LayerMapFixture, AGoodTreePasses) {
  Tree();
  EXPECT_TRUE(Check().empty()) << Joined(Check());
}

TEST_F(LayerMapFixture, EachFaultNamesFileAndLine) {
  // expected is looked for inside each problem, so it may be just the telling part of the message.
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"game/framework/E.h", "\n#include \"game/data/C.h\"\n", "game/framework/E.h:2: includes \"game/data/C.h\", outside game/framework/README.md:1"},
      {"game/framework/v/D.h", "#include \"game/data/C.h\"\n", "game/framework/v/D.h:1: includes \"game/data/C.h\""},
      {"engine/ui/B.h", "#include \"engine/core/A.h\"\n#include \"engine/render/R.h\"\n", "engine/ui/B.h:2: includes \"engine/render/R.h\""},
      {"engine/core/A.h", "#include \"game/data/C.h\"\n", "engine/core/A.h:1: the engine includes \"game/data/C.h\""},
      {"game/data/C.cpp", "#include <SDL2/SDL.h>\n", "game/data/C.cpp:1: the game includes platform code"},
      {"game/data/README.md", "May include: the engine and `game/framework`.\n", "game/data/README.md:1: last line must be"},
      {"game/data/README.md", "May include: `engine`, `game/frameworks`\n", "names `game/frameworks`, which is no folder"},
      {"engine/ui/README.md", "May include: `engine/core`, `game/data`\n", "engine/ui/README.md:1: an engine folder may name only engine folders"},
      {"sdk/S.cpp", "\n", "sdk/README.md:0: missing"},
  };
  for (const auto& c : cases) {
    // Each case starts from the good tree again, so the one file written over it is the only cause
    // of what is found.
    fs::remove_all(dir);
    Tree();
    Write(c.file, c.text);
    const auto problems = Check();
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
    EXPECT_TRUE(found) << c.file << ": expected \"" << c.expected << "\" in\n" << Joined(problems);
  }
}

}  // namespace
