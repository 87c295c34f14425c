/*
 * Turns a folder of JSON files into checked asset objects and swaps them into the engine's
 * registry in one go. LoadContent calls LoadAll, which reads the database file and follows the
 * file names in it: families first, then environments, bonus levels and the level strings, because
 * the later checks need the families. JSON objects are read through an Entry, which words a bad
 * field as a ContentError; LoadContent catches it and passes the text on. New assets gather in a
 * Loaded until the whole folder has passed, so a fault leaves the registry as it was.
 */
#include "game/data/ContentLoader.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/data/BoardPositioning.h"
#include "game/data/GameDatabase.h"
#include "game/data/Strings.h"
#include "game/data/TemplateLibrary.h"

namespace game {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A content fault, already worded as the one line the user sees.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads fields of one entry of one file, naming both in every fault.
class Entry {
 public:
  // Keeps a reference to `node`, not a copy, so the parsed JSON must outlive the Entry. The
  // loaders hold the root in a local variable for that reason.
  Entry(std::string file, std::string entry, const json& node) : file_(std::move(file)), entry_(std::move(entry)), node_(node) {
    if (!node_.is_object()) Fail("", "expected an object");
  }

  // An empty `field` leaves the field clause out, for faults that concern the entry as a whole.
  // Being noreturn, it lets callers such as ReadType end on it without returning a value.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    if (field.empty()) throw ContentError(fmt::format("{}: {}: {}", file_, entry_, what));
    throw ContentError(fmt::format("{}: {}: field '{}': {}", file_, entry_, field, what));
  }

  // An explicit null counts as absent here, so optional fields fall back to their defaults. Raw
  // does let a null through, and a required field set to null then fails its type check.
  bool Has(const std::string& field) const { return node_.contains(field) && !node_.at(field).is_null(); }
  const json& Raw(const std::string& field) const {
    if (!node_.contains(field)) Fail(field, "missing");
    return node_.at(field);
  }

  std::string String(const std::string& field) const {
    const json& v = Raw(field);
    if (!v.is_string()) Fail(field, "expected a string");
    return v.get<std::string>();
  }
  std::string OptString(const std::string& field, std::string def = "") const {
    return Has(field) ? String(field) : def;
  }
  // The key must be present even when its value is null: leaving it out is reported as missing.
  // This makes the two ends of an upgrade chain explicit in the file.
  std::optional<std::string> StringOrNull(const std::string& field) const {
    const json& v = Raw(field);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) Fail(field, "expected a string or null");
    return v.get<std::string>();
  }
  int Int(const std::string& field) const {
    const json& v = Raw(field);
    // A number written with a decimal point, such as 5.0, is stored as a float and refused here.
    if (!v.is_number_integer()) Fail(field, "expected a whole number");
    const auto i = v.get<int64_t>();
    // The value is held in 64 bits first, so 3000000000 is refused instead of being cut down by
    // the cast below.
    if (i < INT32_MIN || i > INT32_MAX) Fail(field, "out of the 32-bit range");
    return static_cast<int>(i);
  }
  float Float(const std::string& field) const {
    const json& v = Raw(field);
    if (!v.is_number()) Fail(field, "expected a number");
    const float f = v.get<float>();
    // A number that fits a double can still be too big for a float: 1e39 becomes infinity and is
    // refused here.
    if (!std::isfinite(f)) Fail(field, "out of range for a number");
    return f;
  }
  float FloatIn(const std::string& field, float lo, float hi, float def) const {
    // The default is returned without a range check, so callers must pass one that lies within lo
    // and hi.
    if (!Has(field)) return def;
    const float f = Float(field);
    if (f < lo || f > hi) Fail(field, fmt::format("must be within {} and {}, found {}", lo, hi, f));
    return f;
  }
  float OptFloat(const std::string& field, float def) const { return Has(field) ? Float(field) : def; }
  std::vector<float> Floats(const std::string& field, size_t count) const {
    const json& v = Raw(field);
    if (!v.is_array() || v.size() != count) Fail(field, fmt::format("expected an array of {} numbers", count));
    std::vector<float> out;
    for (auto& x : v) {
      if (!x.is_number() || !std::isfinite(x.get<float>()))
        Fail(field, fmt::format("expected an array of {} numbers", count));
      out.push_back(x.get<float>());
    }
    return out;
  }
  // RGB or RGBA with every channel in [0, 1].
  std::vector<float> Colour(const std::string& field, size_t count) const {
    auto f = Floats(field, count);
    for (float c : f)
      if (c < 0 || c > 1) Fail(field, fmt::format("colour channels must be within 0 and 1, found {}", c));
    return f;
  }
  glm::vec3 OptColour3(const std::string& field, glm::vec3 def) const {
    if (!Has(field)) return def;
    auto f = Colour(field, 3);
    return {f[0], f[1], f[2]};
  }
  const json& Array(const std::string& field) const {
    const json& v = Raw(field);
    if (!v.is_array()) Fail(field, "expected an array");
    return v;
  }

  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::string entry_;
  const json& node_;
};

json ReadJson(const fs::path& file, const std::string& shown) {
  std::ifstream in(file);
  if (!in) throw ContentError(fmt::format("{}: cannot be read", shown));
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw ContentError(fmt::format("{}: not valid JSON: {}", shown, e.what()));
  } catch (const std::exception& e) {
    // Reached by library errors other than syntax ones, for example a number such as 1e999 that
    // overflows a double. Wording it as a ContentError matters because LoadContent catches no
    // other type.
    throw ContentError(fmt::format("{}: cannot be read: {}", shown, e.what()));
  }
}

// A file named by `field` of `referrer`: a plain relative path inside the content folder (the
// level editor writes to the file named by `levels`), naming the field in every fault.
json ReadNamedFile(const fs::path& dir, const std::string& rel, const Entry& referrer, const std::string& field) {
  if (rel.empty()) referrer.Fail(field, "a file name must not be empty");
  // The operating system would end the name at the NUL and open a different file from the one
  // checked here.
  if (rel.find('\0') != std::string::npos) referrer.Fail(field, "a file name must not hold a NUL character");
  const fs::path p(rel);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    referrer.Fail(field, fmt::format("\"{}\" must be a path inside the content folder, not an absolute one", rel));
  // Compares whole path parts, so a name like "a..b.json" passes while "x/../y.json" is refused.
  for (const auto& part : p)
    if (part == "..") referrer.Fail(field, fmt::format("\"{}\" must stay inside the content folder (no \"..\")", rel));
  const fs::path file = dir / p;
  std::error_code ec;
  // With the error_code overload a failed lookup gives an unknown status instead of throwing;
  // exists() is false for it, so it is reported as a missing file.
  const auto st = fs::status(file, ec);
  if (!fs::exists(st)) referrer.Fail(field, fmt::format("{}: no such file", file.string()));
  if (fs::is_directory(st)) referrer.Fail(field, fmt::format("{}: names a folder, not a file", file.string()));
  if (!fs::is_regular_file(st)) referrer.Fail(field, fmt::format("{}: not a regular file", file.string()));
  return ReadJson(file, file.string());
}

// Everything read from one folder, before it is registered.
struct Loaded {
  std::vector<std::shared_ptr<engine::DataAsset>> assets;
  // The same object also sits in `assets`, the list that gets registered.
  std::shared_ptr<GameDatabase> db;
};

// Creates an asset that `loaded` owns from the start. Assets point at one another with raw
// pointers, and those stay valid once the returned shared_ptr goes out of scope because the list
// still holds the object.
template <class T>
std::shared_ptr<T> Keep(Loaded& loaded) {
  auto p = std::make_shared<T>();
  loaded.assets.push_back(p);
  return p;
}

ChampionOrigin::Type ReadType(const Entry& e, const std::string& field) {
  const json& v = e.Raw(field);
  // Comparing JSON with a value of another kind gives false rather than an error, so the name and
  // the number can be tried in turn on any value.
  if (v == "Melee" || v == 0) return ChampionOrigin::Type::Melee;
  if (v == "Range" || v == 1) return ChampionOrigin::Type::Range;
  e.Fail(field, "expected \"Melee\" or \"Range\"");
}

ChampionOrigin::Team ReadTeam(const Entry& e, const std::string& field) {
  const json& v = e.Raw(field);
  if (v == "Player" || v == 0) return ChampionOrigin::Team::Player;
  if (v == "Enemy" || v == 1) return ChampionOrigin::Team::Enemy;
  e.Fail(field, "expected \"Player\" or \"Enemy\"");
}

// Checks the name while the entry and field are still known, so an unknown template is a content
// fault and Make is called with names the library has.
std::string TemplateName(const Entry& e, const std::string& field) {
  std::string name = e.String(field);
  if (!TemplateLibrary::Has(name)) e.Fail(field, fmt::format("no object template named \"{}\"", name));
  return name;
}

// Indexed by type + 2 * team, the same order GameDatabase::GetChampionOrigin uses.
const char* kFamilyOrder[4] = {"player melee", "player ranged", "enemy melee", "enemy ranged"};

// Loads one family in two passes: the first reads each level into an object, the second checks the
// names that link the levels and sets the pointers. `index` is the family's place in the database
// list and fixes its type and team. `levelNames` is shared by the four calls, so a name used in
// one family is refused in the others.
ChampionOrigin* LoadFamily(Loaded& loaded, const fs::path& dir, const std::string& rel, int index,
                           std::set<std::string>& levelNames, const Entry& referrer) {
  const std::string shown = (dir / rel).string();
  json root = ReadNamedFile(dir, rel, referrer, "championOrigins");
  Entry fam(shown, "family", root);
  auto origin = Keep<ChampionOrigin>(loaded);
  origin->name = fs::path(rel).stem().string();
  origin->uid = fam.String("uid");
  origin->unique_name = fam.String("unique_name");
  origin->display_name = fam.String("display_name");
  origin->atkType = ReadType(fam, "atkType");
  const auto team = ReadTeam(fam, "team");
  // Undoes type + 2 * team: index 2 gives type 0 and team 1, the enemy melee family.
  const int expectedType = index % 2, expectedTeam = index / 2;
  if (static_cast<int>(origin->atkType) != expectedType || static_cast<int>(team) != expectedTeam)
    fam.Fail("atkType", fmt::format("family {} of the database must be the {} family", index, kFamilyOrder[index]));
  if (origin->uid != std::to_string(static_cast<int>(origin->atkType)))
    fam.Fail("uid", fmt::format("must be \"{}\", the digit of atkType", static_cast<int>(origin->atkType)));

  const json& tree = fam.Array("upgradeTree");
  if (tree.empty()) fam.Fail("upgradeTree", "needs at least one level");
  // A level takes two digits in a board string, so 99 is the highest that can be written.
  if (tree.size() > 99) fam.Fail("upgradeTree", "at most 99 levels fit a board string");
  // Neighbour names are kept aside because a level may name the one after it, which has no object
  // yet.
  std::vector<std::optional<std::string>> prevNames, nextNames;
  for (size_t i = 0; i < tree.size(); ++i) {
    std::string entryName = fmt::format("upgradeTree[{}]", i);
    // Adds the level's name to the entry label when it has a usable one. The checks come first
    // because `tree` is const, and reading a missing key of const JSON with [] is undefined.
    if (tree[i].is_object() && tree[i].contains("unique_name") && tree[i]["unique_name"].is_string())
      entryName += fmt::format(" ({})", tree[i]["unique_name"].get<std::string>());
    Entry lv(shown, entryName, tree[i]);
    auto d = Keep<ChampionData>(loaded);
    d->unique_name = lv.String("unique_name");
    if (d->unique_name.empty()) lv.Fail("unique_name", "must not be empty");
    if (!levelNames.insert(d->unique_name).second)
      lv.Fail("unique_name", fmt::format("\"{}\" is already used by another level", d->unique_name));
    d->name = d->unique_name;
    d->display_name = lv.String("display_name");
    d->icon = lv.OptString("icon");
    d->objectTemplateName = TemplateName(lv, "objectTemplate");
    // At this point the level holds just its names and icon; its stats and look are filled in
    // further down.
    d->objectTemplate = TemplateLibrary::Make(d->objectTemplateName, d.get(), d->unique_name);
    d->attackSound = lv.OptString("attackSound");
    d->appearSound = lv.OptString("appearSound");
    d->deadSound = lv.OptString("deadSound");
    d->damage = lv.Int("damage");
    if (d->damage < 0) lv.Fail("damage", "must not be negative");
    d->hp = lv.Int("hp");
    if (d->hp <= 0) lv.Fail("hp", "must be above 0");
    d->atkRange = lv.Float("atkRange");
    if (!(d->atkRange > 0)) lv.Fail("atkRange", "must be above 0 (world units)");
    d->atkSpeed = lv.Float("atkSpeed");
    // atkCooldown divides by this value, so zero must not get through: 100 gives one second
    // between blows, 50 gives two.
    if (!(d->atkSpeed > 0)) lv.Fail("atkSpeed", "must be above 0");
    d->moveSpeed = lv.Float("moveSpeed");
    if (!(d->moveSpeed >= 0)) lv.Fail("moveSpeed", "must not be negative");
    d->projectileMoveSpeed = lv.Float("projectileMoveSpeed");
    if (!(d->projectileMoveSpeed > 0)) lv.Fail("projectileMoveSpeed", "must be above 0");
    prevNames.push_back(lv.StringOrNull("prevUpgrade"));
    nextNames.push_back(lv.StringOrNull("nextUpgrade"));
    // The look block is optional. Without it, or with null, the defaults of ChampionData stand.
    if (lv.Has("look")) {
      Entry look(shown, entryName + " look", lv.Raw("look"));
      d->modelScale = look.OptFloat("modelScale", 1);
      if (!(d->modelScale > 0)) look.Fail("modelScale", "must be above 0");
      d->armourTier = look.Has("armourTier") ? look.Int("armourTier") : 0;
      if (d->armourTier < 0 || d->armourTier > 4)
        look.Fail("armourTier", fmt::format("must be within 0 and 4, found {}", d->armourTier));
      d->weapon = look.OptString("weapon");
    }
    d->origin = origin.get();
    origin->upgradeTree.push_back(d.get());
  }
  // The chain must walk the tree in order, both ways.
  for (size_t i = 0; i < tree.size(); ++i) {
    Entry lv(shown, fmt::format("upgradeTree[{}] ({})", i, origin->upgradeTree[i]->unique_name), tree[i]);
    // An empty optional stands for null in the file. In a chain A, B, C the wanted pairs
    // (previous, next) are A: null, B; B: A, C; C: B, null.
    const std::optional<std::string> wantPrev =
        i == 0 ? std::nullopt : std::optional(origin->upgradeTree[i - 1]->unique_name);
    const std::optional<std::string> wantNext =
        i + 1 == tree.size() ? std::nullopt : std::optional(origin->upgradeTree[i + 1]->unique_name);
    if (prevNames[i] != wantPrev)
      lv.Fail("prevUpgrade", wantPrev ? fmt::format("must be \"{}\", the level before it", *wantPrev)
                                      : "must be null at the first level");
    if (nextNames[i] != wantNext)
      lv.Fail("nextUpgrade", wantNext ? fmt::format("must be \"{}\", the level after it", *wantNext)
                                      : "must be null at the top level");
    // The pointers come from tree order, which the checks above have just shown to agree with the
    // names.
    origin->upgradeTree[i]->prevUpgrade = i == 0 ? nullptr : origin->upgradeTree[i - 1];
    origin->upgradeTree[i]->nextUpgrade = i + 1 == tree.size() ? nullptr : origin->upgradeTree[i + 1];
  }
  const std::string init = fam.String("init_champion");
  if (init != origin->upgradeTree[0]->unique_name)
    fam.Fail("init_champion", fmt::format("must be \"{}\", the first level of upgradeTree", origin->upgradeTree[0]->unique_name));
  origin->init_champion = origin->upgradeTree[0];
  return origin.get();
}

// Loads one environment. Faults about the file name itself are reported against `referrer`, the
// database entry; later ones name the environment's own file.
EnvironmentData* LoadEnvironment(Loaded& loaded, const fs::path& dir, const std::string& rel, const Entry& referrer) {
  const std::string shown = (dir / rel).string();
  json root = ReadNamedFile(dir, rel, referrer, "environments");
  Entry e(shown, "environment", root);
  auto env = Keep<EnvironmentData>(loaded);
  env->name = fs::path(rel).stem().string();
  env->environmentName = e.String("environmentName");
  env->objectTemplateName = TemplateName(e, "objectTemplate");
  env->objectTemplate = TemplateLibrary::Make(env->objectTemplateName, env.get(), env->environmentName);
  env->icon = e.OptString("icon");
  // The member's current value is passed as the default, so an absent colour keeps the one set in
  // EnvironmentData.
  env->groundColor = e.OptColour3("groundColor", env->groundColor);
  env->skyColor = e.OptColour3("skyColor", env->skyColor);
  env->lightColor = e.OptColour3("lightColor", env->lightColor);
  env->lightIntensity = e.FloatIn("lightIntensity", 0, 3, 1);
  if (e.Has("props"))
    for (auto& p : e.Array("props")) {
      if (!p.is_string()) e.Fail("props", "expected an array of strings");
      env->props.push_back(p.get<std::string>());
    }
  return env.get();
}

// Loads one bonus level. `enemyMeleeLevels` bounds mergeMaxUnit, so the enemy melee family has to
// be loaded before this is called.
LevelBonusData* LoadBonus(Loaded& loaded, const fs::path& dir, const std::string& rel, int enemyMeleeLevels,
                          const Entry& referrer) {
  const std::string shown = (dir / rel).string();
  json root = ReadNamedFile(dir, rel, referrer, "mapBonusData");
  Entry e(shown, "bonus level", root);
  auto b = Keep<LevelBonusData>(loaded);
  b->name = fs::path(rel).stem().string();
  b->relatedNormalLevel = e.Int("relatedNormalLevel");
  // 2 is the lowest value that gives a valid level index: 2 - 2 = 0.
  if (b->relatedNormalLevel < 2) e.Fail("relatedNormalLevel", "must be at least 2 (the reward is level index value - 2)");
  b->icon = e.OptString("icon");
  b->mergeMaxUnit = e.Int("mergeMaxUnit");
  // With five enemy melee levels the accepted range is 2 to 6.
  if (b->mergeMaxUnit < 2 || b->mergeMaxUnit > enemyMeleeLevels + 1)
    e.Fail("mergeMaxUnit", fmt::format("must be within 2 and {} (enemy melee levels + 1), found {}", enemyMeleeLevels + 1,
                                       b->mergeMaxUnit));
  if (e.Has("oneHit")) {
    if (!e.Raw("oneHit").is_boolean()) e.Fail("oneHit", "expected true or false");
    b->oneHit = e.Raw("oneHit").get<bool>();
  }
  b->neighborDist = e.Float("neighborDist");
  if (!(b->neighborDist > 0)) e.Fail("neighborDist", "must be above 0 (world units)");
  const json& pos = e.Array("childPos");
  for (size_t i = 0; i < pos.size(); ++i) {
    const json& p = pos[i];
    // The kind is tested before get, since get on a non-number throws a JSON error that
    // LoadContent does not catch.
    auto finite = [](const json& x) { return x.is_number() && std::isfinite(x.get<float>()); };
    if (!p.is_array() || p.size() != 3 || !finite(p[0]) || !finite(p[1]) || !finite(p[2]))
      e.Fail("childPos", fmt::format("entry {} must be an array of 3 numbers", i));
    b->childPos.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  }
  // A path of mergeMaxUnit units needs that many positions; extra ones are accepted.
  if (static_cast<int>(b->childPos.size()) < b->mergeMaxUnit)
    e.Fail("childPos", fmt::format("{} slots cannot hold a path of mergeMaxUnit {}", b->childPos.size(), b->mergeMaxUnit));
  return b.get();
}

// An empty list passes here; LoadAll checks the count of each list itself.
std::vector<std::string> FileList(const Entry& e, const std::string& field) {
  std::vector<std::string> out;
  for (auto& f : e.Array(field)) {
    if (!f.is_string()) e.Fail(field, "expected an array of file names");
    out.push_back(f.get<std::string>());
  }
  return out;
}

// Builds the complete content without touching the engine. The order matters: the families must be
// in `db` before the bonus levels and level strings are checked against them.
Loaded LoadAll(const fs::path& dir) {
  Loaded loaded;
  const std::string shown = (dir / kDatabaseFile).string();
  json root = ReadJson(dir / kDatabaseFile, shown);
  Entry e(shown, "database", root);
  // `db` is filled in place through a reference, and the object stays put because the shared_ptr
  // owns it on the heap.
  loaded.db = Keep<GameDatabase>(loaded);
  GameDatabase& db = *loaded.db;
  db.name = fs::path(kDatabaseFile).stem().string();
  db.mapBonusInterval = e.Int("mapBonusInterval");
  if (db.mapBonusInterval < 1) e.Fail("mapBonusInterval", "must be at least 1");
  db.firstLevelUnlockBonus = e.Int("firstLevelUnlockBonus");
  for (auto& v : e.Array("rateGameLevel")) {
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
      e.Fail("rateGameLevel", "expected an array of whole numbers");
    db.rateGameLevel.push_back(v.get<int>());
  }
  // Gives back `def` when the field is absent or null; otherwise four channels are required, alpha
  // included.
  auto color = [&](const char* field, glm::vec4 def) {
    if (!e.Has(field)) return def;
    auto f = e.Colour(field, 4);
    return glm::vec4(f[0], f[1], f[2], f[3]);
  };
  db.playerHPColor = color("playerHPColor", db.playerHPColor);
  db.enemyHPColor = color("enemyHPColor", db.enemyHPColor);
  db.winSound = e.OptString("winSound");
  db.loseSound = e.OptString("loseSound");

  const auto families = FileList(e, "championOrigins");
  if (families.size() != 4)
    e.Fail("championOrigins", fmt::format("expected exactly 4 families (player melee, player ranged, enemy melee, "
                                          "enemy ranged), found {}", families.size()));
  std::array<ChampionOrigin*, 4> origins{};
  std::set<std::string> levelNames;
  // The position in the list is passed on as the index, so families listed in the wrong order fail
  // in LoadFamily.
  for (int i = 0; i < 4; ++i) origins[static_cast<size_t>(i)] = LoadFamily(loaded, dir, families[static_cast<size_t>(i)], i, levelNames, e);
  // Must come before the level strings are read: CheckLevelString looks the enemy families up
  // through `db`.
  db.SetChampionOrigins(origins);

  for (auto& f : FileList(e, "environments")) db.environments.push_back(LoadEnvironment(loaded, dir, f, e));
  if (db.environments.empty()) e.Fail("environments", "needs at least one environment");

  // Slot 2 is enemy melee: type 0 + 2 * team 1.
  const int enemyMeleeLevels = static_cast<int>(origins[2]->upgradeTree.size());
  for (auto& f : FileList(e, "mapBonusData")) db.mapBonusData.push_back(LoadBonus(loaded, dir, f, enemyMeleeLevels, e));
  if (db.mapBonusData.empty()) e.Fail("mapBonusData", "needs at least one bonus level");

  // The level list lives in its own file: the level editor rewrites only that one.
  const std::string levelsRel = e.String("levels");
  const std::string levelsShown = (dir / levelsRel).string();
  json levels = ReadNamedFile(dir, levelsRel, e, "levels");
  Entry le(levelsShown, "level list", levels);
  const json& glds = le.Array("glds");
  if (glds.empty()) le.Fail("glds", "needs at least one level string");
  for (size_t i = 0; i < glds.size(); ++i) {
    // Entries here are plain strings, not objects, so no Entry can wrap them and the faults are
    // worded by hand in the same style. Messages give the index and the shown level, so glds[0] is
    // level 1.
    std::string why;
    if (!glds[i].is_string())
      throw ContentError(fmt::format("{}: glds[{}]: field 'glds': expected a string", levelsShown, i));
    std::string s = glds[i].get<std::string>();
    if (!CheckLevelString(s, db, &why))
      throw ContentError(fmt::format("{}: glds[{}] (level {}): field 'glds': {}", levelsShown, i, i + 1, why));
    db.glds.push_back(std::move(s));
  }
  return loaded;
}

}  // namespace

// Usable apart from loading, on any database whose families are set. `why` may be null and is left
// untouched when the string passes.
bool CheckLevelString(const std::string& board, const GameDatabase& db, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (board.size() != BoardPositioning::kLength)
    return fail(fmt::format("expected {} characters ({} slots of {}), found {}", BoardPositioning::kLength,
                            BoardShape::kSlotCount, BoardPositioning::kSlotChars, board.size()));
  // Read as the enemy board reads it, so content passes exactly when the board takes every unit.
  const auto parsed = BoardPositioning::Parse(board, [&db](int type) {
    // Type digits above 1 must not reach GetChampionOrigin, which indexes its array of four
    // unchecked: type 2 for the enemy would be index 4. They get a level count of 0 instead.
    const ChampionOrigin* family =
        type <= 1 ? db.GetChampionOrigin(static_cast<ChampionOrigin::Type>(type), ChampionOrigin::Team::Enemy) : nullptr;
    return family ? static_cast<int>(family->upgradeTree.size()) : 0;
  });
  if (parsed.skipped.empty()) return true;
  // One fault is enough for the caller's single line, so later skipped slots are not mentioned.
  const BoardPositioning::Skip& first = parsed.skipped.front();
  return fail(fmt::format("slot {} is \"{}\": {}", first.slot, first.triple, first.reason));
}

// Works in two phases: the files are read and checked into `loaded` and `strings`, then the
// registry is changed. Each `return false` comes before the first removal, so a new check that can
// fail belongs above that point too.
bool LoadContent(const std::filesystem::path& dir, engine::Engine& engine, std::string* error) {
  // Comes before LoadAll because TemplateName looks each template up in the library while the
  // files are read.
  TemplateLibrary::RegisterPlaceholders();
  Loaded loaded;
  try {
    loaded = LoadAll(dir);
  } catch (const ContentError& e) {
    if (error) *error = e.what();
    return false;
  }
  // The player's texts; content without the file shows every text's key.
  std::shared_ptr<StringTable> strings;
  // `strings` stays null when the file is absent. The old table is still removed below, so texts
  // from an earlier load do not linger.
  if (const fs::path file = dir / kStringsFile; fs::exists(file)) {
    strings = std::make_shared<StringTable>();
    if (!LoadStringTable(file, *strings, error)) return false;
  }
  // Replace what an earlier load registered; the new content goes in whole.
  auto& reg = engine.Assets();
  for (auto* a : reg.All<StringTable>()) reg.Remove(a);
  if (strings) reg.Add(strings);
  Strings::ChooseLanguage(engine);
  for (auto* a : reg.All<GameDatabase>()) reg.Remove(a);
  for (auto* a : reg.All<ChampionOrigin>()) reg.Remove(a);
  for (auto* a : reg.All<ChampionData>()) reg.Remove(a);
  for (auto* a : reg.All<EnvironmentData>()) reg.Remove(a);
  for (auto* a : reg.All<LevelBonusData>()) reg.Remove(a);
  // Registers the very objects that were linked during loading, so the raw pointers between
  // database, families and levels stay valid after `loaded` is gone.
  for (auto& a : loaded.assets) reg.Add(a);
  return true;
}

}  // namespace game
