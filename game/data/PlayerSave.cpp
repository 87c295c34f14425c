/*
 * Keeps the player's progress in the current engine's preference store and mends damaged values
 * while reading them. No player value is cached here: getters go to the store on each call, with
 * levels, purchase counters and bonus states passing through ReadInt and gold through ReadAmount.
 * Setters write the value, and those that end in Commit also save the store, unless an open
 * CommitScope holds the save back until it ends. InitDefault fills a new save after the first
 * scene load and needs GameDatabase for the starting champions. Gold changes are broadcast through
 * the Observer.
 */
#include "game/data/PlayerSave.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/BoardPositioning.h"
#include "game/data/GameDatabase.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/LogOnce.h"
#include "game/framework/designpattern/Observer.h"

static_assert(std::string_view(PlayerSave::kDefaultPlayerBoard).size() == BoardPositioning::kLength,
              "the first-launch board is a whole board");

namespace {
engine::PreferenceStore& Store() { return engine::Engine::Current().Store(); }
int GetInt(const char* key, int def) { return Store().GetInt(key, def); }
void SetInt(const char* key, int value) { Store().SetInt(key, value); }

// A damaged value is told once per key and stored value, not on every read.
void WarnOnce(const std::string& key, const std::string& stored, const std::string& what) {
  // Key and stored value together identify the warning, so a key whose damage changes is reported
  // again.
  LogWarningOnce("save." + key + '\n' + stored, "PlayerSave: the value of \"" + key + "\" " + what);
}

// Accepts text only when the number fills it to the end: "12" and "-12" parse, while "12x", " 12"
// and "+12" give nullopt, as does a number beyond 64 bits.
std::optional<int64_t> ParseDecimal(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  return std::nullopt;
}

// An integer key kept within [lo, hi], so that callers may add one to it. Decimal text (a
// store written by hand) is read as its number; other text reads as the default.
int32_t ReadInt(const char* key, int32_t def, int32_t lo, int32_t hi) {
  // Looks in Values() instead of calling GetInt, so that a missing key, an integer and a text can
  // be told apart.
  const auto& values = Store().Values();
  auto it = values.find(key);
  if (it == values.end()) return def;
  // Held in 64 bits so that a text such as "3000000000" still parses and is then clamped to hi,
  // instead of counting as unreadable and falling back to the default.
  int64_t v;
  std::string shown;
  if (auto* i = std::get_if<int>(&it->second)) {
    v = *i;
    shown = std::to_string(v);
  } else {
    const std::string& text = std::get<std::string>(it->second);
    auto parsed = ParseDecimal(text);
    if (!parsed) {
      WarnOnce(key, "t" + text, "is text (\"" + text + "\"), not an integer; reading it as " + std::to_string(def));
      return def;
    }
    v = *parsed;
    shown = "\"" + text + "\"";
    // Warns here only when the number is in range; otherwise the range warning below covers it, so
    // one read gives one line. The "t" keeps the text "5" apart from the integer 5.
    if (v >= lo && v <= hi) WarnOnce(key, "t" + text, "is stored as text (" + shown + "); reading it as " + std::to_string(v));
  }
  if (v >= lo && v <= hi) return int32_t(v);
  // With the purchase counters' range, a stored -3 reads as 1 and 2147483647 reads as 2147483646.
  // Only the result is clamped; the store keeps its value until a setter runs.
  const int32_t clamped = v < lo ? lo : hi;
  WarnOnce(key, shown, "(" + shown + ") is out of range; reading it as " + std::to_string(clamped));
  return clamped;
}

constexpr int32_t kMaxIndex = INT32_MAX - 1;  // the shown number (index + 1) still fits

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
  return out;
}
}  // namespace

namespace {
// The current engine's open CommitScopes; non-zero only inside a call.
int& HeldCommits() {
  struct Held {};
  return PerEngine<Held, int>();
}
}  // namespace

void PlayerSave::Commit() {
  if (HeldCommits() == 0) Store().Save();
}

PlayerSave::CommitScope::CommitScope() { ++HeldCommits(); }
PlayerSave::CommitScope::~CommitScope() {
  // The count drops before the test, so Commit sees 0 and saves. An inner scope leaves the count
  // at 1 or more and saves nothing; the outermost one saves even if no setter ran.
  if (--HeldCommits() == 0) Commit();
}

// True when the store holds progress of an earlier launch.
bool PlayerSave::HoldsProgress() {
  // Only keys that show play count. A store that holds nothing but, say, the chosen language is
  // still a first launch and gets the defaults.
  for (const auto& [key, value] : Store().Values()) {
    (void)value;
    for (const char* k : {kCurrentGameLevel, kCurrentBonusLevel, kCoin, kTotalCoinEarned, kBoughtMelee, kBoughtRange,
                          kPlayerBoard})
      if (key == k) return true;
    if (key.starts_with(kHasMergedPrefix) || key.starts_with(kBonusLevelStatePrefix)) return true;
  }
  return false;
}

void PlayerSave::InitDefault() {
  if (!IsInitOnce() && HoldsProgress()) {
    // The flag alone is lost (a damaged or edited store): wiping level, gold and counters while
    // the board and the rest stay would be worse than keeping everything that was read.
    engine::PreferenceStore& store = Store();
    const std::string why = std::string("\"") + kIsInitOnce + "\" is " + (store.HasKey(kIsInitOnce) ? "0" : "missing") +
                            " but the save holds progress";
    // KeepAside is asked only when SetAside() is false; if it was not asked or returned false, the
    // warning below is logged here instead.
    const bool toldByTheStore = !store.SetAside() && store.KeepAside(why);
    if (!toldByTheStore)
      engine::Log::Warning("PlayerSave: " + why + "; keeping the " + std::to_string(store.Values().size()) +
                           " values read");
    // Restores the flag, so that the next launch takes neither branch and the kept values are not
    // examined again.
    SetIsInitOnce(true);
    Commit();
  } else if (!IsInitOnce()) {
    SetCurrentGameLevel(0);
    SetCoin(0);
    SetTotalCoinEarned(0);
    // Purchase counters start at 1, not 0: GetBaseUnitPrice(1) gives 1 * 128 + 32 = 160, while 0
    // would give 2.
    SetBoughtMelee(1);
    SetBoughtRange(1);
    SetIsInitOnce(true);
    Commit();
  }
  // Level-1 units are never news for the new-card popup.
  GameDatabase* db = GameDatabase::Instance();
  // By now the defaults are already stored; without a database only the merged flags are skipped.
  if (!db) {
    engine::Log::Error("PlayerSave.InitDefault: no GameDatabase is loaded");
    return;
  }
  // Runs on every launch, not just the first; writing 1 again changes nothing. These writes are
  // not committed here and wait for a later save.
  for (auto type : {ChampionOrigin::Type::Melee, ChampionOrigin::Type::Range}) {
    ChampionOrigin* origin = db->GetChampionOrigin(type, ChampionOrigin::Team::Player);
    if (origin && origin->init_champion) SetHasMergedChamp(*origin->init_champion, 1);
  }
}

void PlayerSave::InstallInitDefault(engine::Engine& engine) {
  // The callback captures no engine: InitDefault works on whichever engine is current when the
  // event fires.
  engine.afterFirstSceneLoad.Add([] { InitDefault(); });
}

void PlayerSave::InitGold() {
  DesignPattern::Observer::Instance()->Notify<int64_t>(DesignPattern::EventID::COIN_CHANGE, Coin());
}

bool PlayerSave::IsInitOnce() {
  // Only a missing or 0 value means a first launch: anything else must not wipe the progress.
  const auto& values = Store().Values();
  auto it = values.find(kIsInitOnce);
  if (it == values.end()) return false;
  if (auto* i = std::get_if<int>(&it->second)) {
    if (*i == 0 || *i == 1) return *i == 1;
    WarnOnce(kIsInitOnce, std::to_string(*i), "(" + std::to_string(*i) + ") is neither 0 nor 1; reading it as 1");
    return true;
  }
  const std::string& text = std::get<std::string>(it->second);
  // The text "0" still means a first launch. Other text, even "1", reads as set but is warned
  // about, because the flag belongs in the store as an integer.
  if (text == "0") return false;
  WarnOnce(kIsInitOnce, "t" + text, "is text (\"" + text + "\"), not 0 or 1; reading it as 1");
  return true;
}
void PlayerSave::SetIsInitOnce(bool value) { SetInt(kIsInitOnce, value ? 1 : 0); }

int32_t PlayerSave::CurrentGameLevel() { return ReadInt(kCurrentGameLevel, 0, 0, kMaxIndex); }
void PlayerSave::SetCurrentGameLevel(int32_t value) {
  SetInt(kCurrentGameLevel, value);
  Commit();
}
int32_t PlayerSave::CurrentBonusLevel() { return ReadInt(kCurrentBonusLevel, 0, 0, kMaxIndex); }
void PlayerSave::SetCurrentBonusLevel(int32_t value) {
  SetInt(kCurrentBonusLevel, value);
  Commit();
}

// Amounts are 64-bit and the store's integers are int, so they are kept as decimal text. An
// integer found under such a key is still used, with a warning, and a negative amount of either
// kind reads as 0.
int64_t PlayerSave::ReadAmount(const char* key) {
  const auto& values = Store().Values();
  auto it = values.find(key);
  if (it == values.end()) return 0;
  int64_t value = 0;
  if (auto* i = std::get_if<int>(&it->second)) {
    value = *i;
    WarnOnce(key, std::to_string(value), "is stored as an integer (" + std::to_string(value) + "), not as text; reading it as " +
                                            std::to_string(std::max<int64_t>(value, 0)));
  } else {
    const std::string& text = std::get<std::string>(it->second);
    auto parsed = ParseDecimal(text);
    if (!parsed) {
      // A damaged save: read as 0 and say so once per damaged text, not on every read.
      LogErrorOnce(std::string("save.") + key + '\n' + text, std::string("PlayerSave: the value of \"") + key +
                                                                  "\" is not a decimal integer (\"" + text +
                                                                  "\"); reading it as 0");
      return 0;
    }
    value = *parsed;
    if (value < 0) WarnOnce(key, text, "(" + text + ") is negative; reading it as 0");
  }
  return std::max<int64_t>(value, 0);
}

int64_t PlayerSave::Coin() { return ReadAmount(kCoin); }

void PlayerSave::SetCoin(int64_t value) {
  // The old amount must be read before it is overwritten, since the total grows by the difference:
  // going from 100 to 250 adds 150, and going down adds nothing. Both amounts are at least 0, so
  // the subtraction cannot overflow.
  const int64_t old = Coin();
  const int64_t stored = std::max<int64_t>(0, value);
  Store().SetString(kCoin, std::to_string(stored));
  if (stored > old) SetTotalCoinEarned(SaturatingAdd(TotalCoinEarned(), stored - old));
  // Sent on every call, even when the amount is unchanged, and after the write, so listeners that
  // read Coin() see the new value. Nothing is committed here; the caller must see to the save.
  DesignPattern::Observer::Instance()->Notify<int64_t>(DesignPattern::EventID::COIN_CHANGE, Coin());
}

// A negative amount spends. Taking 150 from 100 gives -50, which SetCoin stores as 0, so callers
// must check that the gold suffices beforehand.
void PlayerSave::AddCoin(int64_t amount) { SetCoin(SaturatingAdd(Coin(), amount)); }

int64_t PlayerSave::TotalCoinEarned() { return ReadAmount(kTotalCoinEarned); }
void PlayerSave::SetTotalCoinEarned(int64_t value) { Store().SetString(kTotalCoinEarned, std::to_string(value)); }

int32_t PlayerSave::BoughtMelee() { return ReadInt(kBoughtMelee, 1, 1, INT32_MAX - 1); }
void PlayerSave::SetBoughtMelee(int32_t value) { SetInt(kBoughtMelee, value); }
int32_t PlayerSave::BoughtRange() { return ReadInt(kBoughtRange, 1, 1, INT32_MAX - 1); }
void PlayerSave::SetBoughtRange(int32_t value) { SetInt(kBoughtRange, value); }

std::string PlayerSave::PlayerBoard() { return Store().GetString(kPlayerBoard, kDefaultPlayerBoard); }
void PlayerSave::SetPlayerBoard(const std::string& value) {
  Store().SetString(kPlayerBoard, value);
  Commit();
}

int32_t PlayerSave::LatestRateLevel() { return GetInt(kLatestRateLevel, -1); }
void PlayerSave::SetLatestRateLevel(int32_t value) { SetInt(kLatestRateLevel, value); }
int32_t PlayerSave::LatestNewEnvironment() { return GetInt(kLatestNewEnvironment, 0); }
void PlayerSave::SetLatestNewEnvironment(int32_t value) { SetInt(kLatestNewEnvironment, value); }
int32_t PlayerSave::PlayIntroRun() { return GetInt(kPlayIntroRun, 0); }
void PlayerSave::SetPlayIntroRun(int32_t value) {
  SetInt(kPlayIntroRun, value);
  Commit();
}

// The flag hangs on unique_name: renaming a unit in the content makes it count as never merged.
std::string PlayerSave::HasMergedKey(const ChampionData& data) { return kHasMergedPrefix + data.unique_name; }
bool PlayerSave::HasMergedChamp(const ChampionData& data) { return Store().GetInt(HasMergedKey(data), 0) == 1; }
void PlayerSave::SetHasMergedChamp(const ChampionData& data, int32_t value) { Store().SetInt(HasMergedKey(data), value); }

std::string PlayerSave::LevelBonusStateKey(int32_t x) { return kBonusLevelStatePrefix + std::to_string(x); }
LevelBonusState PlayerSave::GetLevelBonusState(int32_t x) {
  // Outside Lock..Play no browser item knows what to show: the nearest state, told once.
  const std::string key = LevelBonusStateKey(x);
  // A stored 7 reads as Play and a stored -1 as Lock.
  return static_cast<LevelBonusState>(ReadInt(key.c_str(), 0, static_cast<int32_t>(LevelBonusState::Lock),
                                              static_cast<int32_t>(LevelBonusState::Play)));
}
void PlayerSave::SetLevelBonusState(int32_t x, LevelBonusState value) {
  Store().SetInt(LevelBonusStateKey(x), static_cast<int>(value));
  Commit();
}

int32_t PlayerSave::GetHighestMeleeLevel() {
  int32_t highest = 1;
  GameDatabase* db = GameDatabase::Instance();
  if (!db || db->glds.empty()) return highest;
  // Past the list the fight uses the last entry; read the same board instead of running off it.
  const int32_t level = CurrentGameLevel();
  // Reads the last board once the level index runs past the list: with 50 boards, index 60 uses
  // entry 49.
  const size_t index = level < 0 ? 0 : std::min<size_t>(static_cast<size_t>(level), db->glds.size() - 1);
  const std::string& board = db->glds[index];
  // A board is a row of three-character cells, a type digit and a two-digit level; the bound skips
  // an incomplete cell at the end. In "000012103" the first cell gives 0, the second gives 12 and
  // the third is skipped for its type, so the result is 12.
  for (size_t i = 0; i + 2 < board.size(); i += 3) {
    if (board[i] != '0') continue;
    const char a = board[i + 1], b = board[i + 2];
    if (a < '0' || a > '9' || b < '0' || b > '9') continue;
    highest = std::max(highest, (a - '0') * 10 + (b - '0'));
  }
  return highest;
}
