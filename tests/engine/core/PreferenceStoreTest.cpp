#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct StoreTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mb-store-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path File() const { return dir / "prefs.db"; }
};
}  // namespace

TEST_F(StoreTest, ValuesTypesAndDefaults) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(File()));
  s.SetInt("coin", 5);
  s.SetString("name", "abc");
  EXPECT_EQ(s.GetInt("coin"), 5);
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_EQ(s.GetInt("name", 3), 3);  // wrong type reads as the default
  EXPECT_EQ(s.GetString("coin", "d"), "d");
  EXPECT_TRUE(s.HasKey("name"));
  s.DeleteKey("name");
  EXPECT_FALSE(s.HasKey("name"));
  ASSERT_TRUE(s.Save());
  s.DeleteAll();
  s.SetInt("after", 1);
  ASSERT_TRUE(s.Save());
  PreferenceStore again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_FALSE(again.HasKey("coin"));
  EXPECT_EQ(again.GetInt("after"), 1);
}

TEST_F(StoreTest, SavedValuesSurviveAKilledProcessUnsavedOnesDoNot) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PreferenceStore s;
    if (!s.Open(File())) _exit(2);
    s.SetInt("coin", 1500);
    s.SetString("board", "101000");
    if (!s.Save()) _exit(3);
    s.SetInt("coin", 99);  // never saved
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  PreferenceStore s;
  ASSERT_TRUE(s.Open(File()));
  EXPECT_EQ(s.GetInt("coin"), 1500);
  EXPECT_EQ(s.GetString("board"), "101000");
}

TEST_F(StoreTest, CorruptFileIsSetAsideWithOneLineAndStoreStartsEmpty) {
  {
    std::ofstream f(File(), std::ios::binary);
    f << "this is not a database, just some bytes that went wrong......................";
  }
  LogCapture log;
  PreferenceStore s;
  EXPECT_TRUE(s.Open(File()));
  ASSERT_TRUE(s.SetAside().has_value());
  EXPECT_TRUE(fs::exists(*s.SetAside()));
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
  EXPECT_TRUE(s.Values().empty());
  s.SetInt("coin", 1);
  EXPECT_TRUE(s.Save());
  PreferenceStore again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_EQ(again.GetInt("coin"), 1);
}

TEST_F(StoreTest, UnusableFolderFailsCleanly) {
  { std::ofstream f(dir / "blocker"); }
  LogCapture log;
  PreferenceStore s;
  EXPECT_FALSE(s.Open(dir / "blocker" / "prefs.db"));
  EXPECT_FALSE(s.IsOpen());
  EXPECT_FALSE(s.Save() && s.HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preference store"));
}
