#pragma once
// The game's single doorway to analytics: each operation names its event and parameters and hands
// them to the engine's AnalyticsBackend (which sends nothing until the backend service installs
// itself, and drops what comes before the backend is ready).
#include <cstdint>
#include <optional>
#include <string>

class AnalyticsManager {
 public:
  static void LogEventLevelStart(int32_t level);
  static void LogEventLevelStart(int32_t level, int64_t current_gold);
  static void LogEventLevelPassed(int32_t level);
  static void LogEventLevelPassed(int32_t level, int64_t time_played);
  static void LogEventLevelFailed(int32_t level);
  static void LogEventLevelFailed(int32_t level, int64_t fail_count);
  static void LogEventLevelEngage(int32_t level, int32_t result);
  static void LogEventLevelEngagePassed(int32_t engageWithLevel);
  static void LogEventImpdauInterPassed();
  static void LogEventImpdauRewardPassed();
  static void LogEventShowInterstitial(bool hasAds, const std::string& placement);
  static void LogEventShowInterstitial() { LogEventShowInterstitial(true, ""); }
  static void LogEventShowReward(bool hasAds, const std::string& placement);
  static void LogEventShowReward() { LogEventShowReward(true, ""); }
  static void LogEventInterstitialAvailable();
  static void LogEventInterstitialFailToShow(const std::string& errormsg);
  static void LogEventRewardVideoAvailable();
  static void LogEventRewardVideoFailToShow(const std::string& errormsg);
  static void LogEventClickInterAds();
  static void LogEventClickRewardedVideoAds();
  static void LogEventClickBannerAds();
  static void LogEventClickAOAAds();
  static void LogEventRewardAdComplete() {}
  static void SetUserPropertyDayPlaying();

  // "Yes" when the device reports any network, else "No".
  static std::string HasInternet();
  // Today's day of the year (0-365), unless the engine's TodayOverride pins it (tests).
  static int TodayDayOfYear();
  static std::optional<int>& TodayOverride();
};
