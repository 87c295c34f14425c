/*
 * Exercises PreferenceStore against real SQLite files in a temporary folder that the fixture makes
 * and removes for each test. Values set on a store reach the file through Save, so tests save,
 * open a second store on the same path and read back. Damaged or foreign files are prepared with
 * plain bytes or direct SQLite calls, and opening them is expected to move the file aside, log one
 * line and go on with a new store. A LogCapture has to exist before the call whose messages it
 * counts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct StoreTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // Process id and test name keep test processes that run side by side from deleting each
    // other's files.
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
  // The deletion must reach the file too: the coin saved before is gone for the second store,
  // while the key set afterwards survives the same Save.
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
  // The child leaves through _exit or a signal, so it never runs the fixture's TearDown, which
  // would delete the folder the parent is about to read. Codes 2, 3 and 4 tell how far it got.
  if (pid == 0) {
    PreferenceStore s;
    if (!s.Open(File())) _exit(2);
    s.SetInt("coin", 1500);
    s.SetString("board", "101000");
    if (!s.Save()) _exit(3);
    s.SetInt("coin", 99);  // never saved
    // SIGKILL cannot be caught, so no destructor gets a chance to write the pending 99; the parent
    // must find the 1500 that Save committed.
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
  // The parent of this path is a regular file, so no folder can be made there, whatever rights the
  // user has.
  EXPECT_FALSE(s.Open(dir / "blocker" / "prefs.db"));
  EXPECT_FALSE(s.IsOpen());
  EXPECT_FALSE(s.Save() && s.HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preference store"));
}

namespace {

// A store file written by hand: its own schema and rows, as an older or damaged build left it.
void WriteRawStore(const fs::path& file, const char* schema, const std::vector<std::string>& rows) {
  sqlite3* db = nullptr;
  // Creates the file or opens an existing one, so the helper can also add rows to a store written
  // earlier.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
  for (const auto& row : rows) ASSERT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << row;
  sqlite3_close(db);
}

// Overwrites the key index's page with garbage: rows still read, every write then fails.
void DamageKeyIndex(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // SQLite builds this index itself for the TEXT primary key of prefs. A table without such a key
  // has no matching row, and the step below then fails the assertion.
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int page = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
  sqlite3_step(st);
  const int pageSize = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // Pages count from 1: page 3 with 4096-byte pages starts at 2 * 4096 = 8192.
  f.seekp(std::streamoff(page - 1) * pageSize);
  std::string garbage(size_t(pageSize), '\x5a');
  f.write(garbage.data(), std::streamsize(garbage.size()));
  // Bump the change counter so a process holding the file open reads the pages again.
  f.seekg(24);
  unsigned char c[4];
  f.read(reinterpret_cast<char*>(c), 4);
  // The counter is big-endian, so the last byte is the lowest. From 255 it wraps to 0 without a
  // carry, which still differs from the old value, and a difference is enough.
  c[3] = static_cast<unsigned char>(c[3] + 1);
  f.seekp(24);
  f.write(reinterpret_cast<char*>(c), 4);
}

// A layout the store accepts as its own. In the rows below, kind 0 goes with a number in ival and
// kind 1 with text in sval; the primary key gives DamageKeyIndex an index to hit.
constexpr const char* kStoreSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";

size_t CopiesAside(const fs::path& dir) {
  size_t n = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos &&
        e.path().filename().string().find("-journal") == std::string::npos)
      ++n;
  return n;
}

}  // namespace

// A damaged store is set aside with one line and replaced by a new file carrying what was read.
TEST_F(StoreTest, DamagedStoresAreSetAsideAndReplacedWithTheValuesRead) {
  struct Case {
    const char* name;
    const char* schema;
    bool damageIndex;
  } cases[] = {
      {"a key column that allows NULL", "CREATE TABLE prefs (key TEXT, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)",
       false},
      {"a damaged key index", kStoreSchema, true},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteRawStore(File(), c.schema,
                  {"INSERT INTO prefs VALUES ('coin', 1, NULL, '1500')", "INSERT INTO prefs VALUES ('level', 0, 7, NULL)"});
    // The else branch reuses WriteRawStore on the file just written: SELECT 1 takes the place of a
    // schema because the table already exists, and the looser schema lets the NULL key in.
    if (c.damageIndex) DamageKeyIndex(File());
    else WriteRawStore(File(), "SELECT 1", {"INSERT INTO prefs VALUES (NULL, 0, 3, NULL)"});
    LogCapture log;
    {
      PreferenceStore s;
      ASSERT_TRUE(s.Open(File())) << c.name;
      ASSERT_TRUE(s.SetAside().has_value()) << c.name;
      EXPECT_EQ(log.Count("kept as"), 1u) << c.name;
      EXPECT_EQ(s.GetString("coin"), "1500") << c.name;
      EXPECT_EQ(s.GetInt("level"), 7) << c.name;
      // With the damaged index a write to the old file would fail, so a Save that succeeds shows
      // the session already works on the new one.
      s.SetInt("level", 8);
      EXPECT_TRUE(s.Save()) << c.name;
    }
    PreferenceStore again;
    ASSERT_TRUE(again.Open(File()));
    EXPECT_FALSE(again.SetAside().has_value()) << c.name << ": the new file is sound";
    EXPECT_EQ(again.GetString("coin"), "1500") << c.name;
    EXPECT_EQ(again.GetInt("level"), 8) << c.name;
  }
}

// A file that holds no store (empty, a byte, another database) is no fresh start to take
// silently: it is set aside with one line like any damaged file.
TEST_F(StoreTest, AFileWithoutTheStoreTableIsSetAsideWithOneLine) {
  const std::pair<const char*, std::string> cases[] = {{"empty", ""}, {"one byte", "x"}, {"another database", ""}};
  for (const auto& [name, bytes] : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (std::string(name) == "another database") WriteRawStore(File(), "CREATE TABLE other (a INTEGER)", {});
    else std::ofstream(File(), std::ios::binary) << bytes;
    LogCapture log;
    PreferenceStore s;
    ASSERT_TRUE(s.Open(File())) << name;
    ASSERT_TRUE(s.SetAside().has_value()) << name;
    EXPECT_TRUE(fs::exists(*s.SetAside())) << name;
    EXPECT_EQ(log.Count("kept as"), 1u) << name;
    EXPECT_EQ(log.Entries().size(), 1u) << name;
    s.SetInt("coin", 3);
    ASSERT_TRUE(s.Save()) << name;
    PreferenceStore again;
    ASSERT_TRUE(again.Open(File()));
    EXPECT_FALSE(again.SetAside().has_value()) << name << ": the new file is a store";
    EXPECT_EQ(again.GetInt("coin"), 3) << name;
  }
  // A store made by this open is no damage, empty or not.
  fs::remove_all(dir);
  fs::create_directories(dir);
  LogCapture log;
  // The second open meets the file the first one made, with no values saved in between; a table
  // without rows still counts as a store.
  PreferenceStore fresh;
  ASSERT_TRUE(fresh.Open(File()));
  fresh.Close();
  ASSERT_TRUE(fresh.Open(File()));
  EXPECT_FALSE(fresh.SetAside().has_value());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(StoreTest, DamageFoundAtACommitKeepsTheSessionsValues) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(File()));
  s.SetString("coin", "100");
  ASSERT_TRUE(s.Save());
  // Done while s has the file open, so Open saw a sound file and the damage first shows when Save
  // writes.
  DamageKeyIndex(File());
  LogCapture log;
  s.SetString("coin", "250");
  s.SetInt("level", 3);
  // Save succeeds by moving to a new file that takes the session's values along, so the log tells
  // of the copy and not of a failed save.
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(log.Count("kept as"), 1u);
  EXPECT_EQ(log.Count("save failed"), 0u);
  s.SetInt("level", 4);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(log.Entries().size(), 1u) << "told once";
  PreferenceStore again;
  ASSERT_TRUE(again.Open(File()));
  EXPECT_EQ(again.GetString("coin"), "250");
  EXPECT_EQ(again.GetInt("level"), 4);
}

TEST_F(StoreTest, CopiesSetAsideNeverOverwriteEachOther) {
  for (int i = 0; i < 3; ++i) {
    {
      // Opening for output truncates the sound store that the previous round left under this name,
      // so each round has a new damaged file to set aside.
      std::ofstream f(File(), std::ios::binary);
      f << "broken store number " << i << std::string(200, '!');
    }
    PreferenceStore s;
    ASSERT_TRUE(s.Open(File()));
  }
  EXPECT_EQ(CopiesAside(dir), 3u);
}

TEST_F(StoreTest, IntegersBeyond32BitsAndWrongTypesReadWithOneLineNamingTheKey) {
  // Two numbers lie outside the 32-bit range (99999999999 against a maximum of 2147483647), one
  // row has text that SQLite keeps as text in an integer column, and one has a kind that is
  // neither 0 nor 1.
  WriteRawStore(File(), kStoreSchema,
                {"INSERT INTO prefs VALUES ('far', 0, 99999999999, NULL)", "INSERT INTO prefs VALUES ('low', 0, -99999999999, NULL)",
                 "INSERT INTO prefs VALUES ('texty', 0, 'abc', NULL)", "INSERT INTO prefs VALUES ('odd', 5, 1, NULL)"});
  LogCapture log;
  PreferenceStore s;
  ASSERT_TRUE(s.Open(File()));
  // Numbers out of range clamp to the nearest limit, while the two rows of a wrong type read as
  // absent.
  EXPECT_EQ(s.GetInt("far"), INT32_MAX);
  EXPECT_EQ(s.GetInt("low"), INT32_MIN);
  EXPECT_FALSE(s.HasKey("texty"));
  EXPECT_FALSE(s.HasKey("odd"));
  for (const char* key : {"\"far\"", "\"low\"", "\"texty\"", "\"odd\""}) EXPECT_EQ(log.Count(key), 1u) << key;
  EXPECT_FALSE(s.SetAside().has_value()) << "odd values are not damage";
}

TEST_F(StoreTest, TheStoreIsPrivateToItsUser) {
  const fs::path nested = dir / "new-folder" / "prefs.db";
  PreferenceStore s;
  ASSERT_TRUE(s.Open(nested));
  s.SetInt("coin", 1);
  ASSERT_TRUE(s.Save());
  // Keeps just the nine read, write and execute bits; a set-group-ID bit inherited from the parent
  // folder would otherwise spoil the comparison.
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(nested.parent_path()), fs::perms::owner_all);
  EXPECT_EQ(mode(nested), fs::perms::owner_read | fs::perms::owner_write);
  // An older file readable by others is made private too.
  s.Close();
  // 0644 must come back as 0600 after the next open.
  fs::permissions(nested, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(s.Open(nested));
  EXPECT_EQ(mode(nested), fs::perms::owner_read | fs::perms::owner_write);
  // So is an existing folder that others could enter.
  s.Close();
  fs::permissions(nested.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
  ASSERT_TRUE(s.Open(nested));
  EXPECT_EQ(mode(nested.parent_path()), fs::perms::owner_all);
}

// The store's name planted as a link is never followed: the file it points at stays untouched.
TEST_F(StoreTest, ALinkAtTheStoresNameIsRefusedWithOneLine) {
  const fs::path target = dir / "elsewhere.txt";
  std::ofstream(target) << "not yours";
  fs::create_symlink(target, File());
  LogCapture log;
  PreferenceStore s;
  EXPECT_FALSE(s.Open(File()));
  EXPECT_EQ(log.Count("symbolic link"), 1u);
  std::ifstream in(target);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "not yours");
  // The link itself stays as well, neither replaced by a new store nor moved aside.
  EXPECT_TRUE(fs::is_symlink(File()));
}

// A store another process holds locked is sound: it must not be taken for damage and moved.
TEST_F(StoreTest, ALockedStoreIsNotSetAside) {
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(File()));
    s.SetInt("coin", 9);
    ASSERT_TRUE(s.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock now instead of at the first write, and it lasts until the ROLLBACK
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  PreferenceStore s;
  EXPECT_FALSE(s.Open(File()));
  EXPECT_FALSE(s.SetAside().has_value());
  EXPECT_EQ(CopiesAside(dir), 0u);
  EXPECT_EQ(log.Count("cannot open"), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same object opens once the lock is gone, so a failed open must leave it reusable; the 9
  // shows the file stayed in place.
  ASSERT_TRUE(s.Open(File()));
  EXPECT_EQ(s.GetInt("coin"), 9);
}
