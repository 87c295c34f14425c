/*
 * Turns game happenings into named events with parameters and passes them to the current engine's
 * backend. Most operations only build a parameter list and send it; the impression counts and the
 * days-played count also live in the engine's store and are saved there before anything is sent.
 * Whether an event arrives is up to the backend, and no result comes back to the caller.
 */
#include "game/analytics/AnalyticsManager.h"

#include <climits>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/platform/Connectivity.h"
#include "game/analytics/AnalyticsBackend.h"
#include "game/analytics/AnalyticsEventNames.h"
#include "game/framework/EngineOwned.h"

namespace {

// The backend is looked up for each event, so one installed later takes effect at once.
void Send(const char* name, const std::vector<AnalyticsParam>& params) { AnalyticsBackend::Current().LogEvent(name, params); }

// One past a stored count; a count at the limit stays there.
int OneMore(int count) { return count < INT_MAX ? count + 1 : count; }

// Advances a stored counter at once, whatever happens to the event, and commits it: a killed
// game must not send the same count again.
int64_t NextCount(const char* key) {
  auto& store = engine::Engine::Current().Store();
  // A missing key reads as 0, so the first call stores and returns 1.
  const int next = OneMore(store.GetInt(key, 0));
  store.SetInt(key, next);
  store.Save();
  return next;
}

}  // namespace

// This overload sends "Level" and the two-argument one sends "level". Parameter names are
// case-sensitive, so reports see two different parameters; the same holds for the passed and
// failed events.
void AnalyticsManager::LogEventLevelStart(int32_t level) { Send(AnalyticsEventNames::level_start, {{"Level", int64_t{level}}}); }

void AnalyticsManager::LogEventLevelStart(int32_t level, int64_t current_gold) {
  Send(AnalyticsEventNames::level_start, {{"level", int64_t{level}}, {"current_gold", current_gold}});
}

void AnalyticsManager::LogEventLevelPassed(int32_t level) {
  Send(AnalyticsEventNames::level_passed, {{"Level", int64_t{level}}});
  // Holds the level of the latest pass, sent as text because user properties take strings.
  AnalyticsBackend::Current().SetUserProperty("level_reach", std::to_string(level));
}

void AnalyticsManager::LogEventLevelPassed(int32_t level, int64_t time_played) {
  Send(AnalyticsEventNames::level_passed, {{"level", int64_t{level}}, {"time_played", time_played}});
  AnalyticsBackend::Current().SetUserProperty("level_reach", std::to_string(level));
}

void AnalyticsManager::LogEventLevelFailed(int32_t level) { Send(AnalyticsEventNames::level_failed, {{"Level", int64_t{level}}}); }

void AnalyticsManager::LogEventLevelFailed(int32_t level, int64_t fail_count) {
  Send(AnalyticsEventNames::level_failed, {{"level", int64_t{level}}, {"fail_count", fail_count}});
}

void AnalyticsManager::LogEventLevelEngage(int32_t level, int32_t result) {
  // Any nonzero result counts as a win, so 1, 2 and -1 all send "Win" and only 0 sends "Lose".
  Send(AnalyticsEventNames::level_engage, {{"Level", int64_t{level}}, {"Result", std::string(result != 0 ? "Win" : "Lose")}});
}

void AnalyticsManager::LogEventLevelEngagePassed(int32_t engageWithLevel) {
  Send(AnalyticsEventNames::level_engage_passed, {{"EngageWithLevel", int64_t{engageWithLevel}}});
}

void AnalyticsManager::LogEventImpdauInterPassed() {
  // The event name doubles as the store key. The count is saved before the event goes out, so a
  // dropped event leaves a gap in the numbers rather than a repeat.
  const int64_t n = NextCount(AnalyticsEventNames::impdau_inter_passed);
  Send(AnalyticsEventNames::impdau_inter_passed, {{"ImpdauPassed", n}});
}

void AnalyticsManager::LogEventImpdauRewardPassed() {
  const int64_t n = NextCount(AnalyticsEventNames::impdau_reward_passed);
  Send(AnalyticsEventNames::impdau_reward_passed, {{"ImpdauPassed", n}});
}

void AnalyticsManager::LogEventShowInterstitial(bool hasAds, const std::string& placement) {
  // Both flags travel as the texts "Yes" and "No", and connectivity is read at the moment of the
  // call.
  Send(AnalyticsEventNames::show_interstitial_ads,
       {{"has_ads", std::string(hasAds ? "Yes" : "No")}, {"internet_available", HasInternet()}, {"placement", placement}});
}

void AnalyticsManager::LogEventShowReward(bool hasAds, const std::string& placement) {
  Send(AnalyticsEventNames::show_rewarded_ads,
       {{"has_ads", std::string(hasAds ? "Yes" : "No")}, {"internet_available", HasInternet()}, {"placement", placement}});
}

void AnalyticsManager::LogEventInterstitialAvailable() { Send(AnalyticsEventNames::interstitial_ads_available, {}); }

void AnalyticsManager::LogEventInterstitialFailToShow(const std::string& errormsg) {
  Send(AnalyticsEventNames::interstitial_ads_fail_show, {{"errormsg", errormsg}});
}

void AnalyticsManager::LogEventRewardVideoAvailable() { Send(AnalyticsEventNames::rewarded_ads_available, {}); }

void AnalyticsManager::LogEventRewardVideoFailToShow(const std::string& errormsg) {
  Send(AnalyticsEventNames::rewarded_ads_fail_show, {{"errormsg", errormsg}});
}

void AnalyticsManager::LogEventClickInterAds() { Send(AnalyticsEventNames::ad_click_interstitial, {}); }
void AnalyticsManager::LogEventClickRewardedVideoAds() { Send(AnalyticsEventNames::ad_click_reward, {}); }
void AnalyticsManager::LogEventClickBannerAds() { Send(AnalyticsEventNames::ad_click_banner, {}); }
void AnalyticsManager::LogEventClickAOAAds() { Send(AnalyticsEventNames::ad_click_AOA, {}); }

void AnalyticsManager::SetUserPropertyDayPlaying() {
  auto& store = engine::Engine::Current().Store();
  const int daysPlayed = store.GetInt("days_played", 0);
  // The default of -1 matches no day of the year, so the first run counts as a day.
  const int latestDay = store.GetInt("latest_day", -1);
  const int today = TodayDayOfYear();
  // Allows one count per day: with 4 days stored and latest day 120, a call on day 121 stores 5
  // and 121 and sends "5"; a second call that day returns here.
  if (latestDay == today) return;
  store.SetInt("days_played", OneMore(daysPlayed));
  store.SetInt("latest_day", today);
  store.Save();
  // daysPlayed still holds the value read at the start, so adding one again gives the number just
  // stored.
  AnalyticsBackend::Current().SetUserProperty(AnalyticsEventNames::daysPlaying, std::to_string(OneMore(daysPlayed)));
}

std::string AnalyticsManager::HasInternet() { return engine::Connectivity::IsConnected() ? "Yes" : "No"; }

// Returns a reference so that a caller can set or clear the pin in place.
std::optional<int>& AnalyticsManager::TodayOverride() { return PerEngine<struct PinnedDay, std::optional<int>>(); }

int AnalyticsManager::TodayDayOfYear() {
  // Tests whether a pin is present, not its value, so a pin of 0 (1 January) works.
  if (auto pinned = TodayOverride()) return *pinned;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // Uses the device's time zone, so the day changes at local midnight. localtime_r fills the local
  // tm instead of a buffer shared between threads.
  localtime_r(&t, &tm);
  return tm.tm_yday;
}
