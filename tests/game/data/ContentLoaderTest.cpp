/*
 * Loads the shipped content folder and checks it against the design, then shows that damaged
 * copies are refused with a useful message. The first cases read the loaded GameDatabase: its
 * families, their upgrade chains and the strength of the level list. The last case is a table,
 * where an entry pairs a breaker, run on a fresh temporary copy, with the words the loader's error
 * must contain. Read, Write and Edit serve the breakers that change a JSON value in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Type = ChampionOrigin::Type;
using Team = ChampionOrigin::Team;

// A missing or malformed file makes parse throw, which fails the test, so a renamed content file
// is noticed instead of leaving a breaker without effect.
json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}
// The temporary stream replaces the old file and closes at the end of the statement, so the text
// is written out before the loader opens it.
void Write(const fs::path& p, const json& j) { std::ofstream(p) << j.dump(1); }

// A breaker that sets one value (a JSON pointer) of one content file.
std::function<void(const fs::path&)> Edit(std::string file, std::string pointer, json value) {
  // Captured by value, since the breaker runs long after Edit has returned. The pointer addresses
  // one place in the file: "/upgradeTree/2/look/armourTier" is the tier of the third unit.
  return [=](const fs::path& d) {
    json j = Read(d / file);
    j[json::json_pointer(pointer)] = value;
    Write(d / file, j);
  };
}

TEST(ContentTest, ShippedContentLoadsAndFollowsTheDesign) {
  engine::Engine e;
  std::string error;
  ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
  GameDatabase* db = GameDatabase::Instance();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetChampionOrigin(Type::Melee, Team::Player)->display_name, "Gruffo");
  EXPECT_EQ(db->GetChampionOrigin(Type::Range, Team::Player)->display_name, "Tinsel");
  // Index 3 is the enemy's ranged family: the lookup by type and team has to agree with the fixed
  // order of the list.
  EXPECT_EQ(db->GetChampionOrigin(Type::Range, Team::Enemy), db->ChampionOrigins()[3]);
  EXPECT_EQ(db->mapBonusInterval, 5);
  EXPECT_EQ(db->firstLevelUnlockBonus, 5);
  EXPECT_EQ(db->rateGameLevel, (std::vector<int>{5, 10, 20, 30, 50}));
  EXPECT_GE(db->glds.size(), 60u);
  EXPECT_GE(db->environments.size(), 3u);
  EXPECT_GE(db->mapBonusData.size(), 5u);

  for (ChampionOrigin* family : db->ChampionOrigins()) {
    ASSERT_EQ(family->upgradeTree.size(), 12u) << family->unique_name;
    EXPECT_EQ(family->init_champion, family->upgradeTree[0]);
    for (size_t i = 0; i + 1 < family->upgradeTree.size(); ++i) {
      const ChampionData* lo = family->upgradeTree[i];
      const ChampionData* hi = family->upgradeTree[i + 1];
      EXPECT_EQ(lo->nextUpgrade, hi);
      EXPECT_EQ(hi->prevUpgrade, lo);
      EXPECT_EQ(hi->origin, family);
      // Merging pays: the merged unit beats the pair it replaces on both counts, but not by much.
      EXPECT_GT(hi->hp, 2 * lo->hp);
      EXPECT_GT(hi->damage, 2 * lo->damage);
      // Only hp has an upper limit. A unit with 100 hp has to merge into one with 201 to 299.
      EXPECT_LT(hi->hp, 3 * lo->hp);
    }
  }
  const ChampionData* melee = db->GetChampionOrigin(Type::Melee, Team::Player)->init_champion;
  const ChampionData* ranged = db->GetChampionOrigin(Type::Range, Team::Player)->init_champion;
  EXPECT_GT(ranged->atkRange, 3 * melee->atkRange);
  EXPECT_LT(ranged->hp, melee->hp);
}

TEST(ContentTest, CooldownComesFromAttackSpeed) {
  ChampionData d;
  d.atkSpeed = 50;
  // The cooldown is 100 / atkSpeed in seconds, so 50 gives 2 and 200 gives 0.5.
  EXPECT_FLOAT_EQ(d.atkCooldown(), 2.f);
  d.atkSpeed = 200;
  EXPECT_FLOAT_EQ(d.atkCooldown(), 0.5f);
}

// The shipped list starts gentle and rises (a coarse check; the bot checks the fights).
TEST(ContentTest, LevelsGrowWithTheEconomy) {
  engine::Engine e;
  std::string error;
  ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
  const auto& glds = GameDatabase::Instance()->glds;
  auto units = [](const std::string& s) {
    int n = 0;
    int64_t power = 0;
    for (size_t i = 0; i < s.size(); i += 3) {
      if (s.compare(i, 3, "000") == 0) continue;
      ++n;
      // A slot is one type digit and two level digits. A unit of level n counts as the 2^(n-1)
      // level-1 units merged into it: "103" adds 4 and "012" adds 2048.
      power += int64_t{1} << (std::stoi(s.substr(i + 1, 2)) - 1);
    }
    return std::pair(n, power);
  };
  EXPECT_EQ(units(glds[0]), std::pair(1, int64_t{1})) << "the first level: one level-1 unit";
  // Difficulty rises: every block of ten levels is stronger than the one before.
  auto block = [&](size_t from) {
    int64_t sum = 0;
    for (size_t i = from; i < from + 10 && i < glds.size(); ++i) sum += units(glds[i]).second;
    return sum;
  };
  // Only whole blocks are compared, so a shorter tail is left out. With 60 levels that makes five
  // comparisons, and a single level may still be weaker than the one before it.
  for (size_t from = 10; from + 10 <= glds.size(); from += 10) EXPECT_GT(block(from), block(from - 10)) << from;
}

// Each broken copy of the shipped content fails with one line naming the file, entry and field.
TEST(ContentTest, BrokenContentNamesFileEntryAndField) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    std::vector<std::string> message;  // parts the one line must contain
  };
  // Indexes count from 0 while level numbers and unit names count from 1, so upgradeTree[3] is
  // gruffo_04 and glds[7] is level 8. The file name with a NUL is built with its length, 12,
  // because a plain literal would end at the NUL and become "levels".
  const Case cases[] = {
      {"missing field",
       [](const fs::path& d) {
         json j = Read(d / "families/player_melee.json");
         j["upgradeTree"][3].erase("hp");
         Write(d / "families/player_melee.json", j);
       },
       {"player_melee.json", "upgradeTree[3] (gruffo_04)", "field 'hp'", "missing"}},
      {"fifth family",
       [](const fs::path& d) {
         json j = Read(d / "game_database.json");
         j["championOrigins"].push_back("families/enemy_range.json");
         Write(d / "game_database.json", j);
       },
       {"game_database.json", "database", "field 'championOrigins'", "exactly 4 families", "found 5"}},
      {"families out of order",
       [](const fs::path& d) {
         json j = Read(d / "game_database.json");
         // After the swap the ranged family stands where the player's melee one belongs, so the
         // error names player_range.json although the change is in the list.
         std::swap(j["championOrigins"][0], j["championOrigins"][1]);
         Write(d / "game_database.json", j);
       },
       {"player_range.json", "family", "field 'atkType'", "player melee"}},
      {"bad uid",
       [](const fs::path& d) {
         json j = Read(d / "families/enemy_range.json");
         j["uid"] = "0";
         Write(d / "families/enemy_range.json", j);
       },
       {"enemy_range.json", "family", "field 'uid'", "must be \"1\""}},
      {"short level string",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         j["glds"][7] = std::string(44, '0');
         Write(d / "levels.json", j);
       },
       {"levels.json", "glds[7] (level 8)", "field 'glds'", "45 characters", "found 44"}},
      {"level past the family",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         // "013" is type 0 at level 13, one past the family's twelve units. The 42 zeros keep the
         // length at 45, so only the level is wrong.
         j["glds"][2] = "013" + std::string(42, '0');
         Write(d / "levels.json", j);
       },
       {"levels.json", "glds[2] (level 3)", "slot 0", "\"013\"", "1 to 12"}},
      {"bad type digit",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         // The 42 zeros fill slots 0 to 13, which puts "201" in slot 14, the last one. Its level
         // 01 is valid; its type 2 is not.
         j["glds"][0] = std::string(42, '0') + "201";
         Write(d / "levels.json", j);
       },
       {"levels.json", "glds[0] (level 1)", "slot 14", "\"201\""}},
      {"broken upgrade chain",
       [](const fs::path& d) {
         json j = Read(d / "families/player_range.json");
         // tinsel_07 is itself a unit of this family, so the name alone is no error. It is refused
         // because the unit after tinsel_05 in the tree is tinsel_06.
         j["upgradeTree"][4]["nextUpgrade"] = "tinsel_07";
         Write(d / "families/player_range.json", j);
       },
       {"player_range.json", "upgradeTree[4] (tinsel_05)", "field 'nextUpgrade'", "tinsel_06"}},
      {"bonus path too long for the enemy family",
       [](const fs::path& d) {
         json j = Read(d / "bonus/grid.json");
         j["mergeMaxUnit"] = 14;
         Write(d / "bonus/grid.json", j);
       },
       {"grid.json", "bonus level", "field 'mergeMaxUnit'", "2 and 13"}},
      {"no bonus maps",
       [](const fs::path& d) {
         json j = Read(d / "game_database.json");
         j["mapBonusData"] = json::array();
         Write(d / "game_database.json", j);
       },
       {"game_database.json", "field 'mapBonusData'", "at least one bonus level"}},
      {"one-hit flag not a truth value",
       [](const fs::path& d) {
         json j = Read(d / "bonus/line.json");
         // JSON keeps numbers and booleans apart, so 1 must not pass for true.
         j["oneHit"] = 1;
         Write(d / "bonus/line.json", j);
       },
       {"line.json", "field 'oneHit'", "true or false"}},
      {"unknown template",
       [](const fs::path& d) {
         json j = Read(d / "environments/desert.json");
         j["objectTemplate"] = "Enviroment";
         Write(d / "environments/desert.json", j);
       },
       {"desert.json", "environment", "field 'objectTemplate'", "Enviroment"}},
      {"not JSON",
       [](const fs::path& d) { std::ofstream(d / "environments/meadow.json") << "{ \"environmentName\": "; },
       {"meadow.json", "not valid JSON"}},
      {"empty file name", Edit("game_database.json", "/levels", ""), {"game_database.json", "field 'levels'", "empty"}},
      {"file name with a NUL", Edit("game_database.json", "/levels", std::string("levels\0.json", 12)),
       {"field 'levels'", "NUL"}},
      {"file name of a folder", Edit("game_database.json", "/levels", "bonus"), {"field 'levels'", "names a folder"}},
      {"absolute file name", Edit("game_database.json", "/levels", "/etc/hostname"), {"field 'levels'", "absolute"}},
      {"file name leaving the folder", Edit("game_database.json", "/environments/1", "../content/environments/desert.json"),
       {"field 'environments'", "\"..\""}},
      {"missing file", Edit("game_database.json", "/mapBonusData/0", "bonus/nowhere.json"),
       {"game_database.json", "field 'mapBonusData'", "nowhere.json", "no such file"}},
      {"armour tier", Edit("families/enemy_melee.json", "/upgradeTree/2/look/armourTier", 9),
       {"enemy_melee.json", "field 'armourTier'", "0 and 4"}},
      {"light intensity", Edit("environments/tundra.json", "/lightIntensity", 3.5),
       {"tundra.json", "field 'lightIntensity'", "0 and 3"}},
      {"colour channel", Edit("environments/tundra.json", "/skyColor", json::array({0.2, 1.5, 0})),
       {"tundra.json", "field 'skyColor'", "0 and 1"}},
      {"bar colour", Edit("game_database.json", "/playerHPColor", json::array({0, 0, 0, -0.5})),
       {"field 'playerHPColor'", "0 and 1"}},
      {"number beyond a float", Edit("families/player_melee.json", "/upgradeTree/0/atkRange", 1e300),
       {"player_melee.json", "field 'atkRange'", "out of range"}},
  };
  const fs::path base = fs::temp_directory_path() / ("mb_content_" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    fs::remove_all(base);
    // A new copy for every case keeps one breaker's damage out of the next, so the error can only
    // come from the change under test.
    fs::copy(MB_CONTENT_DIR, base, fs::copy_options::recursive);
    c.breakIt(base);
    engine::Engine e;
    std::string error;
    EXPECT_FALSE(game::LoadContent(base, e, &error)) << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    for (const auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
    // A refused load must leave no database among the engine's assets, wherever in the content the
    // fault lies.
    EXPECT_EQ(e.Assets().First<GameDatabase>(), nullptr) << c.what << ": nothing registered half-way";
  }
  fs::remove_all(base);
}

}  // namespace
