// What a desktop player's machine keeps between runs: the window's place (also when its display
// went away) and the last five session logs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/SessionLog.h"
#include "engine/app/WindowSettings.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Gives an empty folder named after the process id and the running test, so parallel test
// processes do not share one. Call it only inside a test body: current_test_info() is null
// elsewhere.
fs::path TempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
// A file that cannot be opened reads as empty text.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(WindowPlacement, StoredPlacementComesBackThroughTheSave) {
  fs::path dir = TempDir("placement");
  WindowPlacement p;
  // Position and size are four different numbers, so a mix-up between those fields would show in
  // the comparison.
  p.x = 1930;
  p.y = 40;
  p.width = 700;
  p.height = 1000;
  p.display = 1;
  p.fullscreen = true;
  p.positioned = true;
  {
    // This store is gone before the second one opens the same path, so the values compared below
    // come from the file and not from memory.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.db"));
    EXPECT_FALSE(app::LoadWindowPlacement(store));  // first launch: nothing to restore
    app::StoreWindowPlacement(store, p);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir / "prefs.db"));
  auto back = app::LoadWindowPlacement(store);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::tie(back->x, back->y, back->width, back->height, back->display, back->fullscreen, back->positioned),
            std::tie(p.x, p.y, p.width, p.height, p.display, p.fullscreen, p.positioned));
  fs::remove_all(dir);
}

TEST(WindowPlacement, ClampedOntoADisplayThatExists) {
  // Bounds are x, y, width, height: the second display begins at x 1920, where the first ends, so
  // a window at x 2000 lies on display 1.
  const std::vector<DisplayBounds> two{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
  const std::vector<DisplayBounds> one{{0, 0, 1920, 1080}};
  struct Case {
    const char* what;
    WindowPlacement in;
    const std::vector<DisplayBounds>& displays;
    WindowPlacement out;
  };
  // For the window hanging off the edge, 1800 + 540 passes 1920, so x becomes 1920 - 540 = 1380,
  // and y becomes 1080 - 960 = 120.
  const Case cases[] = {
      {"fits its display: kept", {2000, 100, 540, 960, 1, false, true}, two, {2000, 100, 540, 960, 1, false, true}},
      {"display went away: centred on the first",
       {2000, 100, 540, 960, 1, true, true}, one, {2000, 100, 540, 960, 0, true, false}},
      {"taller than the display", {100, 50, 540, 1400, 0, false, true}, one, {100, 0, 540, 1080, 0, false, true}},
      {"hanging off the right and bottom", {1800, 900, 540, 960, 0, false, true}, one, {1380, 120, 540, 960, 0, false, true}},
      {"left of the desktop", {-3000, -50, 540, 960, 0, false, true}, one, {0, 0, 540, 960, 0, false, true}},
      {"a negative display index", {10, 10, 540, 960, -1, false, true}, one, {10, 10, 540, 960, 0, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlacement r = ClampPlacement(c.in, c.displays);
    EXPECT_EQ(r.display, c.out.display);
    EXPECT_EQ(r.positioned, c.out.positioned);
    EXPECT_EQ(r.width, c.out.width);
    EXPECT_EQ(r.height, c.out.height);
    EXPECT_EQ(r.fullscreen, c.out.fullscreen);
    // Without a kept position x and y are not compared, so those numbers in the expected rows with
    // `positioned` false carry no meaning.
    if (r.positioned) {
      EXPECT_EQ(r.x, c.out.x);
      EXPECT_EQ(r.y, c.out.y);
    }
  }
}

TEST(SessionLog, KeepsTheLastFiveSessions) {
  // TempDir makes only the parent; "state" does not exist yet, so Open has to create it, and the
  // permission check below is about a folder that Open made.
  fs::path dir = TempDir("logs") / "state";
  for (int session = 1; session <= 7; ++session) {
    // The log lives for one pass of the loop, so each session ends before the next opens.
    app::SessionLog log;
    std::string error;
    ASSERT_TRUE(log.Open(dir, "merge-battle", 5, &error)) << error;
    Log::Info("session " + std::to_string(session));
  }
  EXPECT_EQ((fs::status(dir).permissions() & fs::perms::all), fs::perms::owner_all);
  int files = 0;
  for (auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 5);
  EXPECT_NE(Read(dir / "merge-battle.log").find("[info] session 7"), std::string::npos);
  // Seven sessions with five kept leave 3 to 7: the plain name holds the newest, 7, and number 4
  // holds 7 - 4 = 3. Finding session 3 here also proves the file exists, without which the next
  // check would pass on empty text.
  EXPECT_NE(Read(dir / "merge-battle.4.log").find("session 3"), std::string::npos);
  EXPECT_EQ(Read(dir / "merge-battle.4.log").find("session 4"), std::string::npos);
  fs::remove_all(dir.parent_path());
}
