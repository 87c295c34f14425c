#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "game/data/PlayerSave.h"

namespace {

namespace fs = std::filesystem;

// What a setter promises to commit is on disk the moment it returns: a second reader of the
// same file (as after a kill) sees it.
class PlayerSaveCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mb-commit-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(e.Store().Open(dir / "prefs.db"));
  }
  void TearDown() override {
    e.Store().Close();
    fs::remove_all(dir);
  }
  // The value of `key` as a fresh process would read it from the file.
  int OnDisk(const std::string& key, int def = -999) {
    engine::PreferenceStore reader;
    EXPECT_TRUE(reader.Open(dir / "prefs.db"));
    return reader.GetInt(key, def);
  }
  fs::path dir;
  engine::Engine e;
};

TEST_F(PlayerSaveCommitTest, CommittingSettersReachTheFileAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string key;
    int expected;
  } cases[] = {
      {"game level", [] { PlayerSave::SetCurrentGameLevel(12); }, PlayerSave::kCurrentGameLevel, 12},
      {"bonus level", [] { PlayerSave::SetCurrentBonusLevel(3); }, PlayerSave::kCurrentBonusLevel, 3},
      {"bonus state", [] { PlayerSave::SetLevelBonusState(5, LevelBonusState::Play); },
       PlayerSave::LevelBonusStateKey(5), static_cast<int>(LevelBonusState::Play)},
  };
  for (const auto& c : cases) {
    c.set();
    EXPECT_EQ(OnDisk(c.key), c.expected) << c.what;
  }
}

TEST_F(PlayerSaveCommitTest, TheFirstLaunchDefaultsReachTheFile) {
  PlayerSave::InitDefault();  // no database loaded: only the first-launch values
  EXPECT_EQ(OnDisk(PlayerSave::kIsInitOnce), 1);
  EXPECT_EQ(OnDisk(PlayerSave::kBoughtMelee), 1);
  EXPECT_EQ(OnDisk(PlayerSave::kBoughtRange), 1);
  EXPECT_EQ(OnDisk(PlayerSave::kCurrentGameLevel), 0);
}

}  // namespace
