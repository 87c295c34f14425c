/*
 * Checks how saved progress is read, clamped, repaired and kept across launches, through the
 * static PlayerSave calls and the engine's preference store beneath them. Most of those calls are
 * handed no engine, so a test builds one first and then compares what PlayerSave returns with the
 * raw keys in that engine's store. The fixture tests use a store that is not opened on a file and
 * record coin events through an observer. The remaining tests open real files in the temp
 * directory and use a second engine to see what a later launch would read.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/framework/designpattern/Observer.h"

namespace {

namespace fs = std::filesystem;
using DesignPattern::CallBackObserver;
using DesignPattern::EventID;
using DesignPattern::Observer;

// Records the coin events in order. The any_cast is exact, so an amount sent as a plain int throws
// std::bad_any_cast instead of being widened.
struct CoinSpy {
  std::vector<int64_t> seen;
  void On(std::any v) { seen.push_back(std::any_cast<int64_t>(v)); }
};

class PlayerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
    Observer::Instance()->AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&spy, &CoinSpy::On));
  }
  void TearDown() override {
    // The observer singleton outlives the fixture and holds a callback into spy, so the entry has
    // to go before spy is destroyed. A second Bind of the same object and method names it.
    Observer::Instance()->RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&spy, &CoinSpy::On));
  }
  engine::Engine e;
  CoinSpy spy;
};

TEST_F(PlayerSaveTest, AFreshStoreReadsTheDefaults) {
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 0);
  EXPECT_EQ(PlayerSave::CurrentBonusLevel(), 0);
  EXPECT_EQ(PlayerSave::Coin(), 0);
  EXPECT_EQ(PlayerSave::TotalCoinEarned(), 0);
  EXPECT_EQ(PlayerSave::BoughtMelee(), 1);
  EXPECT_EQ(PlayerSave::BoughtRange(), 1);
  EXPECT_EQ(PlayerSave::PlayerBoard(), "000000001000000000000000000000000000000000000");
  EXPECT_EQ(PlayerSave::GetLevelBonusState(3), LevelBonusState::Lock);
  EXPECT_EQ(PlayerSave::LatestRateLevel(), -1);
  EXPECT_EQ(PlayerSave::LatestNewEnvironment(), 0);

  ChampionData m3;
  m3.unique_name = "M3";
  EXPECT_EQ(PlayerSave::HasMergedKey(m3), "has_merged_M3");
  EXPECT_EQ(PlayerSave::LevelBonusStateKey(4), "bonus_level_state_4");
  PlayerSave::SetLevelBonusState(4, LevelBonusState::Play);
  EXPECT_EQ(e.Store().GetInt("bonus_level_state_4"), 2);
  PlayerSave::SetCurrentGameLevel(-3);
  EXPECT_EQ(e.Store().GetInt("current_game_level"), -3) << "stored unchanged";
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 0) << "read clamped";
}

// TotalCoinEarned adds up the rises of the balance and ignores the falls. From 100: 250 adds 150,
// 40 adds nothing, -5 is stored as 0 and adds nothing, and the step from 0 to 5,000,000,000 adds
// that whole amount.
TEST_F(PlayerSaveTest, GoldRules) {
  PlayerSave::SetCoin(100);
  spy.seen.clear();
  const int64_t earned = PlayerSave::TotalCoinEarned();
  struct Case {
    int64_t set;
    // Amounts are kept as decimal text; 5,000,000,000 would not fit a 32-bit int entry.
    const char* stored;
    int64_t earnedMore;
  } cases[] = {{250, "250", 150}, {40, "40", 0}, {-5, "0", 0}, {5'000'000'000, "5000000000", 5'000'000'000}};
  int64_t total = earned;
  for (const auto& c : cases) {
    PlayerSave::SetCoin(c.set);
    total += c.earnedMore;
    EXPECT_EQ(e.Store().GetString("coin"), c.stored) << c.set;
    EXPECT_EQ(PlayerSave::TotalCoinEarned(), total) << c.set;
  }
  EXPECT_EQ(spy.seen, (std::vector<int64_t>{250, 40, 0, 5'000'000'000}));
  PlayerSave::InitGold();
  EXPECT_EQ(spy.seen.back(), 5'000'000'000);
}

TEST_F(PlayerSaveTest, ADamagedAmountReadsAsZeroWithOneErrorLine) {
  engine::LogCapture log;
  e.Store().SetString("coin", "12abc");
  e.Store().SetString("total_coin_earned", "");
  EXPECT_EQ(PlayerSave::Coin(), 0);
  EXPECT_EQ(PlayerSave::Coin(), 0);
  EXPECT_EQ(PlayerSave::TotalCoinEarned(), 0);
  // The quotes are part of the search, so a line about total_coin_earned is not counted for coin
  // as well.
  EXPECT_EQ(log.Count("\"coin\""), 1u) << "reported once, not on every read";
  EXPECT_EQ(log.Count("\"total_coin_earned\""), 1u);
  PlayerSave::SetCoin(30);  // the game goes on and repairs the value
  EXPECT_EQ(PlayerSave::Coin(), 30);
}

// Values a damaged or hand-edited store may hold: each reads within range, with one warning
// line naming its key.
TEST_F(PlayerSaveTest, OutOfRangeStoredValuesReadClampedWithOneLine) {
  // A lambda without captures converts to the plain function pointer in read. A row whose stored
  // type is the wrong one can still give a usable value, such as text 12 read as level 12 or int
  // 77 read as 77 coins, but it is logged like the others.
  struct Case {
    const char* key;
    engine::PreferenceStore::Value stored;
    int64_t (*read)();
    // The game level and the bought_range count top out at INT32_MAX - 1, so one more than a value
    // just read still fits an int.
    int64_t expected;
  } cases[] = {
      {"current_game_level", -7, [] { return int64_t(PlayerSave::CurrentGameLevel()); }, 0},
      {"current_game_level", INT32_MAX, [] { return int64_t(PlayerSave::CurrentGameLevel()); }, INT32_MAX - 1},
      {"current_game_level", std::string("12"), [] { return int64_t(PlayerSave::CurrentGameLevel()); }, 12},
      {"current_game_level", std::string("x"), [] { return int64_t(PlayerSave::CurrentGameLevel()); }, 0},
      {"current_bonus_level", -2, [] { return int64_t(PlayerSave::CurrentBonusLevel()); }, 0},
      {"bought_melee", -5, [] { return int64_t(PlayerSave::BoughtMelee()); }, 1},
      {"bought_range", INT32_MAX, [] { return int64_t(PlayerSave::BoughtRange()); }, INT32_MAX - 1},
      {"coin", 77, [] { return PlayerSave::Coin(); }, 77},
      {"coin", std::string("-40"), [] { return PlayerSave::Coin(); }, 0},
      {"total_coin_earned", -1, [] { return PlayerSave::TotalCoinEarned(); }, 0},
      {"bonus_level_state_3", 7, [] { return int64_t(PlayerSave::GetLevelBonusState(3)); }, 2},
      {"bonus_level_state_3", -1, [] { return int64_t(PlayerSave::GetLevelBonusState(3)); }, 0},
  };
  for (const auto& c : cases) {
    // A new capture per row starts the count at zero. Four rows share current_game_level and each
    // must log its own line, so one report must not silence a later bad value under the same key.
    engine::LogCapture log;
    if (auto* i = std::get_if<int>(&c.stored)) e.Store().SetInt(c.key, *i);
    else e.Store().SetString(c.key, std::get<std::string>(c.stored));
    EXPECT_EQ(c.read(), c.expected) << c.key;
    EXPECT_EQ(c.read(), c.expected) << c.key;
    EXPECT_EQ(log.Count(std::string("\"") + c.key + "\""), 1u) << c.key << ": one line, on the first read only";
    e.Store().DeleteKey(c.key);
  }
}

// INT64_MAX - 10 plus 1000 would overflow, so the sum stops at INT64_MAX, and the earned total
// with it. Adding INT64_MIN to that gives -1, which is held at 0.
TEST_F(PlayerSaveTest, GoldSaturatesAndPricesNeverGoNegative) {
  PlayerSave::SetCoin(INT64_MAX - 10);
  PlayerSave::AddCoin(1000);
  EXPECT_EQ(PlayerSave::Coin(), INT64_MAX);
  EXPECT_EQ(PlayerSave::TotalCoinEarned(), INT64_MAX);
  PlayerSave::AddCoin(INT64_MIN);
  EXPECT_EQ(PlayerSave::Coin(), 0);

  // A purchase at the counter's limit: the price stays positive and the counter does not wrap.
  e.Store().SetInt("bought_melee", INT32_MAX);
  EXPECT_GT(GameFormula::GetUnitPrice(PlayerSave::BoughtMelee(), PlayerSave::CurrentGameLevel()), 0);
  e.Store().SetInt("bought_melee", -5);
  // -5 reads as 1, so 160 is the price at count 1 and level 0.
  EXPECT_EQ(GameFormula::GetUnitPrice(PlayerSave::BoughtMelee(), 0), 160);
}

// A flag of 2 or -1 counts as already initialised, so the 500 coins and level 6 survive, and the
// odd value is logged once.
TEST_F(PlayerSaveTest, OnlyAMissingOrZeroInitFlagRunsTheFirstLaunchDefaults) {
  for (int flag : {2, -1}) {
    e.Store().SetInt("is_init_once", flag);
    PlayerSave::SetCoin(500);
    PlayerSave::SetCurrentGameLevel(6);
    engine::LogCapture log;
    PlayerSave::InitDefault();
    EXPECT_EQ(PlayerSave::Coin(), 500) << flag;
    EXPECT_EQ(PlayerSave::CurrentGameLevel(), 6) << flag;
    EXPECT_EQ(log.Count("\"is_init_once\""), 1u) << flag;
  }
  // A store without any progress is a first launch.
  e.Store().DeleteAll();
  e.Store().SetInt("is_init_once", 0);
  e.Store().SetInt("Sound On", 0);
  PlayerSave::InitDefault();
  EXPECT_EQ(e.Store().GetInt("is_init_once"), 1);
  EXPECT_EQ(PlayerSave::BoughtMelee(), 1);
  EXPECT_EQ(e.Store().GetString("coin"), "0");
}

// A lost first-launch flag never wipes progress that was read: the file is set aside as a damaged
// one would be, with one line, and the game goes on with every value.
TEST(PlayerSaveFileTest, ALostInitFlagKeepsTheProgressAndSetsTheFileAside) {
  const fs::path dir = fs::temp_directory_path() / ("mb_initflag_" + std::to_string(::getpid()));
  const fs::path file = dir / "prefs.db";
  const std::string board = "000000105000000203000000000000000000000000000";
  for (const char* flag : {"missing", "0", "missing after damage"}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      // The inner scope destroys this engine before another one opens the same file. The keys are
      // written straight to the store, so no PlayerSave call can set the init flag on the way.
      engine::Engine e;
      ASSERT_TRUE(e.Store().Open(file));
      e.Store().SetInt("current_game_level", 41);
      e.Store().SetString("coin", "123456");
      e.Store().SetInt("bought_melee", 30);
      e.Store().SetInt("bought_range", 25);
      e.Store().SetString("player_board", board);
      if (std::string(flag) == "0") e.Store().SetInt("is_init_once", 0);
      ASSERT_TRUE(e.Store().Save());
    }
    const bool damaged = std::string(flag) == "missing after damage";
    engine::Engine e;
    engine::LogCapture log;
    if (damaged) {
      std::ofstream f(file, std::ios::binary);
      f << "not a database";
      f.close();
      ASSERT_TRUE(e.Store().Open(file));  // set aside, goes on empty: no progress, a first launch
      e.Store().SetInt("current_game_level", 41);  // as read from a partly damaged file
    } else {
      ASSERT_TRUE(e.Store().Open(file));
    }
    std::string error;
    ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
    PlayerSave::InitDefault();
    EXPECT_EQ(PlayerSave::CurrentGameLevel(), 41) << flag;
    EXPECT_EQ(log.Count("\"is_init_once\""), 1u) << flag << ": one line says so";
    // An undamaged file gives the flag's line alone; the damaged one gives one more, having
    // already been set aside when it was opened.
    EXPECT_EQ(log.Entries().size(), damaged ? 2u : 1u) << flag;
    ASSERT_TRUE(e.Store().SetAside().has_value()) << flag;
    EXPECT_TRUE(fs::exists(*e.Store().SetAside())) << flag;
    // Only the level was put back after the damage, so the other values have nothing to match.
    if (damaged) continue;
    EXPECT_EQ(PlayerSave::Coin(), 123456) << flag;
    EXPECT_EQ(PlayerSave::BoughtMelee(), 30) << flag;
    EXPECT_EQ(PlayerSave::BoughtRange(), 25) << flag;
    EXPECT_EQ(PlayerSave::PlayerBoard(), board) << flag;
    e.Store().Close();
    engine::Engine next;
    ASSERT_TRUE(next.Store().Open(file));
    EXPECT_FALSE(next.Store().SetAside().has_value()) << flag;
    EXPECT_EQ(next.Store().GetInt("is_init_once"), 1) << flag << ": the kept file is marked";
    EXPECT_EQ(next.Store().GetInt("current_game_level"), 41) << flag;
  }
  fs::remove_all(dir);
}

TEST_F(PlayerSaveTest, InitDefaultOnFirstAndLaterLaunches) {
  GameDatabase* db = GameDatabase::Instance();
  const ChampionData& melee1 = *db->GetChampionOrigin(ChampionOrigin::Type::Melee, ChampionOrigin::Team::Player)->init_champion;
  const ChampionData& range1 = *db->GetChampionOrigin(ChampionOrigin::Type::Range, ChampionOrigin::Team::Player)->init_champion;
  // Boot has to run the defaults by itself: InitDefault is not called directly until the second
  // launch, yet the flag must read 1 after Boot(0).
  PlayerSave::InstallInitDefault(e);
  e.Scenes().AddToBuildList("Preload", nullptr);
  e.Boot(0);
  EXPECT_EQ(e.Store().GetInt("is_init_once"), 1);
  EXPECT_EQ(spy.seen, std::vector<int64_t>{0});
  EXPECT_TRUE(PlayerSave::HasMergedChamp(melee1));
  EXPECT_TRUE(PlayerSave::HasMergedChamp(range1));

  // Second launch: progress untouched, only the level-1 flags set again.
  PlayerSave::SetCoin(900);
  PlayerSave::SetCurrentGameLevel(7);
  PlayerSave::SetBoughtMelee(4);
  e.Store().DeleteKey(PlayerSave::HasMergedKey(melee1));
  PlayerSave::InitDefault();
  EXPECT_EQ(PlayerSave::Coin(), 900);
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 7);
  EXPECT_EQ(PlayerSave::BoughtMelee(), 4);
  EXPECT_TRUE(PlayerSave::HasMergedChamp(melee1));
}

// The game level picks the board string, read in cells of three digits: a leading 0 marks a melee
// unit, the last two digits its level. In 004000107002 the melee cells hold 4 and 2 while 107 is
// not counted, so the result is 4. A board without melee units, empty or with just 103, gives 1.
TEST_F(PlayerSaveTest, HighestMeleeLevelOfTheCurrentEnemyBoard) {
  GameDatabase* db = GameDatabase::Instance();
  db->glds = {"000000000000000000000000000000000000000000000", "103000000000000000000000000000000000000000000",
              "004000107002000000000000000000000000000000000"};
  const int expected[] = {1, 1, 4};
  for (int l = 0; l < 3; ++l) {
    PlayerSave::SetCurrentGameLevel(l);
    EXPECT_EQ(PlayerSave::GetHighestMeleeLevel(), expected[l]) << l;
  }
}

// Committed values survive a kill of the process.
TEST(PlayerSaveCrashTest, CommittedGoldSurvivesAKill) {
  const fs::path file = fs::temp_directory_path() / ("mb_save_" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      engine::Engine e;
      // Exit codes 2 and 3 stand for a failed open and a kill that did not work. _exit leaves the
      // child without running the exit handlers it inherited from the test program.
      if (!e.Store().Open(file)) _exit(2);
      PlayerSave::SetCoin(1234);
      PlayerSave::SetPlayerBoard("000000001001000000000000000000000000000000000");  // commits
      e.Store().SetString("coin", "99999");                                       // never committed
      // SIGKILL cannot be caught, so no destructor runs and nothing can write out the 99999 on the
      // way down.
      kill(getpid(), SIGKILL);
    }
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the kill, not exit";

  engine::Engine e;
  ASSERT_TRUE(e.Store().Open(file));
  EXPECT_EQ(PlayerSave::Coin(), 1234);
  EXPECT_EQ(PlayerSave::TotalCoinEarned(), 1234);
  EXPECT_EQ(PlayerSave::PlayerBoard(), "000000001001000000000000000000000000000000000");
  e.Store().Close();
  fs::remove(file);
}

}  // namespace
