/*
 * Checks what the analytics façade sends and what remote config publishes, using the local backend
 * in place of a real service. Initialize starts a chain that needs frames: the dependency check
 * answers first, within 0.3 s in these tests, and the config fetch later, by 0.9 s. Tests stop
 * between those points to see the state in between. Events are read from the backend, counters
 * from the engine's store, and fetched values from RemoteConfigManager and ResultRemoteConfig.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/ui/ResultRemoteConfig.h"
#include "tests/game/SdkGameFixture.h"

namespace {

using nlohmann::json;

// Taking the events also empties the backend's list. Tests call this and drop the result to
// discard start-up events before the one they check.
std::vector<sdk::SentEvent> Sent(SdkGame& g) { return g.e.System<sdk::AnalyticsBackend>().TakeSent(); }

TEST(Analytics, NothingIsSentBeforeTheBackendIsReadyButCountersAdvance) {
  SdkGame g;
  g.Boot();
  BackendServicesManager::Instance()->Initialize();
  AnalyticsManager::LogEventImpdauInterPassed();
  AnalyticsManager::LogEventImpdauInterPassed();
  AnalyticsManager::LogEventLevelStart(4);
  EXPECT_TRUE(Sent(g).empty());
  // The event is dropped but the stored count still moves, so counting does not depend on the
  // backend.
  EXPECT_EQ(g.e.Store().GetInt("impdau_inter_passed"), 2);
  g.Run(0.3);  // the dependency check answers
  ASSERT_TRUE(BackendServicesManager::Instance()->IsBackendReady());
  Sent(g);  // days playing and friends
  AnalyticsManager::LogEventImpdauInterPassed();
  auto sent = Sent(g);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "impdau_inter_passed");
  // The third call sends 3: the two early events are not sent afterwards, yet they are included in
  // the number.
  EXPECT_EQ(sent[0].params, (json{{"ImpdauPassed", 3}}));
}

TEST(Analytics, EventNamesAndParametersAsSent) {
  SdkGame g;
  g.Boot();
  BackendServicesManager::Instance()->Initialize();
  g.Run(0.3);
  Sent(g);
  // The expected keys are exact, including their case. LogEventLevelStart sends "Level" when given
  // the level alone, but "level" with "current_gold" when given gold too, so the two forms must
  // not be merged without changing what reports receive.
  struct Case {
    std::function<void()> call;
    const char* name;
    json params;
  };
  const Case cases[] = {
      {[] { AnalyticsManager::LogEventLevelEngage(7, 0); }, "level_engage", {{"Level", 7}, {"Result", "Lose"}}},
      {[] { AnalyticsManager::LogEventLevelEngage(7, 2); }, "level_engage", {{"Level", 7}, {"Result", "Win"}}},
      {[] { AnalyticsManager::LogEventLevelStart(3); }, "level_start", {{"Level", 3}}},
      {[] { AnalyticsManager::LogEventLevelStart(3, 50); }, "level_start", {{"level", 3}, {"current_gold", 50}}},
      {[] { AnalyticsManager::LogEventLevelFailed(3, 2); }, "level_failed", {{"level", 3}, {"fail_count", 2}}},
      {[] { AnalyticsManager::LogEventLevelEngagePassed(4); }, "level_engage_passed", {{"EngageWithLevel", 4}}},
      {[] { AnalyticsManager::LogEventInterstitialFailToShow("boom"); }, "ad_inter_fail", {{"errormsg", "boom"}}},
      {[] { AnalyticsManager::LogEventRewardVideoAvailable(); }, "ads_reward_offer", json::object()},
      {[] { AnalyticsManager::LogEventClickAOAAds(); }, "ad_OnAdDidRecordImpression_aoa", json::object()},
      {[] {
         // Offline only around this one call. The next case expects "Yes" for internet_available,
         // so the override has to be put back here.
         engine::Connectivity::SetOverride(false);
         AnalyticsManager::LogEventShowInterstitial(true, "EndLevel");
         engine::Connectivity::SetOverride(true);
       },
       "show_interstitial_ads", {{"has_ads", "Yes"}, {"internet_available", "No"}, {"placement", "EndLevel"}}},
      {[] { AnalyticsManager::LogEventShowReward(); }, "show_rewarded_ads",
       {{"has_ads", "Yes"}, {"internet_available", "Yes"}, {"placement", ""}}},
  };
  for (const Case& c : cases) {
    c.call();
    // Exactly one event per call. Because the list is emptied each time, a stray second event
    // fails its own case and not the next one.
    auto sent = Sent(g);
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].name, c.name);
    EXPECT_EQ(sent[0].params, c.params) << c.name;
  }
  AnalyticsManager::LogEventLevelPassed(5);
  // User properties are held as text, so level 5 is compared with "5".
  EXPECT_EQ(g.e.System<sdk::AnalyticsBackend>().UserProperties().at("level_reach"), "5");
}

TEST(Analytics, UnavailableDependenciesLeaveOneLineAndNoAnalytics) {
  sdk::BackendSettings backend;
  backend.dependencyAvailable = false;
  SdkGame g({}, backend);
  // The file holds a valid cap of 30, so the 0 expected below shows that it was never published,
  // not that there was nothing to read.
  g.WriteRemote(R"({"ad_capping_time": 30})");
  g.Boot();
  engine::LogCapture log;
  BackendServicesManager::Instance()->Initialize();
  g.Run(2);
  AnalyticsManager::LogEventLevelStart(1);
  EXPECT_EQ(log.Count("Could not resolve the analytics backend's dependencies"), 1u);
  EXPECT_FALSE(BackendServicesManager::Instance()->IsBackendReady());
  EXPECT_FALSE(BackendServicesManager::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 0);
  EXPECT_TRUE(Sent(g).empty());
}

// The counters are committed as they change: a kill right after must not send an old count again.
TEST(Analytics, CountersAreCommittedWhenTheyChange) {
  SdkGame g;
  // Opens a real database in the test's own folder before Boot, so Save has somewhere to write.
  ASSERT_TRUE(g.e.Store().Open(g.dir / "prefs.db"));
  g.Boot();
  struct Case {
    const char* key;
    void (*advance)();
  } cases[] = {{"impdau_inter_passed", AnalyticsManager::LogEventImpdauInterPassed},
               {"impdau_reward_passed", AnalyticsManager::LogEventImpdauRewardPassed},
               {"days_played", AnalyticsManager::SetUserPropertyDayPlaying}};
  for (const auto& c : cases) {
    // Starts each case with nothing unsaved. The count then changes to 1, so a store with no
    // unsaved changes afterwards means the advance itself saved it.
    ASSERT_TRUE(g.e.Store().Save());
    c.advance();
    EXPECT_FALSE(g.e.Store().HasUnsavedChanges()) << c.key;
    EXPECT_EQ(g.e.Store().GetInt(c.key), 1) << c.key;
  }
  // A count at the limit stays there instead of wrapping.
  g.e.Store().SetInt("impdau_inter_passed", INT_MAX);
  // Adding one to INT_MAX would overflow a signed int, which is undefined, so the counter has to
  // test for the limit before it adds.
  AnalyticsManager::LogEventImpdauInterPassed();
  EXPECT_EQ(g.e.Store().GetInt("impdau_inter_passed"), INT_MAX);
}

TEST(Analytics, DaysPlayingGrowsOncePerDay) {
  SdkGame g;
  g.Boot();
  BackendServicesManager::Instance()->Initialize();
  g.Run(0.3);  // sets day 1 for today
  // Pins today to a fixed value, so the repeated launches fall on one day whatever the real clock
  // does meanwhile.
  AnalyticsManager::TodayOverride() = AnalyticsManager::TodayDayOfYear();
  for (int launch = 0; launch < 3; ++launch) AnalyticsManager::SetUserPropertyDayPlaying();
  EXPECT_EQ(g.e.Store().GetInt("days_played"), 1);
  // The remainder keeps the day within the year: 364 becomes 0. A new day can thus have a smaller
  // number, and must still be counted.
  AnalyticsManager::TodayOverride() = (*AnalyticsManager::TodayOverride() + 1) % 365;
  for (int launch = 0; launch < 3; ++launch) AnalyticsManager::SetUserPropertyDayPlaying();
  EXPECT_EQ(g.e.Store().GetInt("days_played"), 2);
  // The stored day is what later launches are compared with, so it has to move together with the
  // count.
  EXPECT_EQ(g.e.Store().GetInt("latest_day"), *AnalyticsManager::TodayOverride());
  EXPECT_EQ(g.e.System<sdk::AnalyticsBackend>().UserProperties().at("days_playing"), "2");
}

TEST(RemoteConfig, AFetchPublishesTheValuesAndAnnouncesItself) {
  SdkGame g;
  // One value is a number and the other is a number in quotes. Both must read as integers, 45 and
  // 3.
  g.WriteRemote(R"({"ad_capping_time": 45, "inters_start_level": "3"})");
  g.Boot();
  int announced = 0;
  Velmora::GameUtils::AddHandler<Velmora::GameMessages::BackendMessage>(
      Velmora::MessageRouter::Handler<Velmora::GameMessages::BackendMessage>(
          [&](const Velmora::GameMessages::BackendMessage& m) {
            announced += m.BackendMessageAction == Velmora::BackendAction::Initialized;
          }));
  BackendServicesManager::Instance()->Initialize();
  // Long enough for the backend to be ready but not for the fetch, so the checks that follow see
  // the defaults.
  g.Run(0.3);
  EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 0);  // the defaults until the fetch answers
  // No value at all, rather than 0, lets the reader tell "not fetched yet" from a fetched number.
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel(), std::nullopt);
  EXPECT_EQ(BackendServicesManager::GetConfigValue("popup_rate_us_level").StringValue(),
            "5,10,20,30,50,75,100,150,200,250,300,350,400");
  g.Run(0.6);
  EXPECT_TRUE(BackendServicesManager::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 45);
  EXPECT_EQ(RemoteConfigManager::Published().interstitialStartLevel, 3);
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel(), 3);  // what the result screen reads
  EXPECT_EQ(announced, 1);
}

// Numbers past the 64-bit range read as its nearest end (the conversion of such a double is
// undefined).
TEST(RemoteConfig, HugeNumbersReadAsTheNearestEnd) {
  SdkGame g;
  // The last value is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one, so it
  // takes a different path from the two floating-point values.
  g.WriteRemote(R"({"ad_capping_time": 1e300, "inters_start_level": -1e300, "big": 18446744073709551615})");
  g.Boot();
  BackendServicesManager::Instance()->Initialize();
  g.Run(0.9);
  ASSERT_TRUE(BackendServicesManager::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(BackendServicesManager::GetConfigValue("ad_capping_time").LongValue(), INT64_MAX);
  EXPECT_EQ(BackendServicesManager::GetConfigValue("inters_start_level").LongValue(), INT64_MIN);
  EXPECT_EQ(BackendServicesManager::GetConfigValue("big").LongValue(), INT64_MAX);
  // INT64_MIN has its low 32 bits all zero, so narrowing it gives 0. The optional holds that 0 and
  // is not empty.
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel(), static_cast<int32_t>(INT64_MIN));  // narrowed as any other
}

// A remote file that is a FIFO or a folder fails the fetch with one line at once: nothing waits
// for a writer.
TEST(RemoteConfig, AFifoOrAFolderFailsTheFetchAtOnce) {
  for (const char* kind : {"fifo", "folder"}) {
    const auto dir = std::filesystem::temp_directory_path() / ("mb-remote-" + std::to_string(::getpid()) + kind);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "remote.json";
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open would hang the test here.
    if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else std::filesystem::create_directories(file);
    sdk::BackendSettings settings;
    settings.remoteConfigFile = file;
    {
      // The path in settings is kept by the fixture. The inner scope ends this game before the
      // folder holding its file is removed.
      SdkGame g({}, settings);
      g.Boot();
      engine::LogCapture log;
      BackendServicesManager::Instance()->Initialize();
      g.Run(0.9);
      EXPECT_FALSE(BackendServicesManager::Instance()->IsRemoteConfigReady()) << kind;
      // The full path is part of the search text, so only the line about this very file is
      // counted.
      EXPECT_EQ(log.Count(std::string(file.string()) + ": is"), 1u) << kind;
      EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 0) << kind;
    }
    std::filesystem::remove_all(dir);
  }
}

// Keys a fetch does not carry keep their defaults after it; the ones it carries replace theirs.
TEST(RemoteConfig, KeysTheFetchLacksKeepTheirDefaults) {
  SdkGame g;
  g.WriteRemote(R"({"ad_capping_time": 30})");
  g.Boot();
  BackendServicesManager::Instance()->Initialize();
  g.Run(1);
  ASSERT_TRUE(BackendServicesManager::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 30);
  // 0 here is the default of a key the file does not carry, while the cap next to it has taken the
  // fetched 30.
  EXPECT_EQ(RemoteConfigManager::Published().interstitialStartLevel, 0);
  EXPECT_EQ(BackendServicesManager::GetConfigValue("popup_rate_us_level").StringValue(),
            "5,10,20,30,50,75,100,150,200,250,300,350,400");
  EXPECT_EQ(BackendServicesManager::GetConfigValue("position_show_inter").LongValue(), 0);
}

TEST(RemoteConfig, AMalformedFileKeepsTheDefaultsWithOneLine) {
  SdkGame g;
  // The text ends right after the colon, as in a file cut off while being written.
  g.WriteRemote(R"({"ad_capping_time": )");
  g.Boot();
  engine::LogCapture log;
  BackendServicesManager::Instance()->Initialize();
  g.Run(1);
  // The two states are independent: a failed fetch leaves the backend usable for events while
  // remote config stays not ready.
  EXPECT_TRUE(BackendServicesManager::Instance()->IsBackendReady());
  EXPECT_FALSE(BackendServicesManager::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(log.Count("remote.json: not a JSON object"), 1u);
  EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(RemoteConfigManager::Published().interstitialCappingTime, 0);
}

}  // namespace
