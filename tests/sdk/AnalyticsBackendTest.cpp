/*
 * Checks the analytics backend from two sides: events and user properties written to an SQLite
 * file, and remote config fetched from a local JSON file. The database tests read the file back
 * through a separate connection, and TakeSent gives the same events from memory, even when the
 * file cannot be opened. A fetch is pending until its delay has passed, then ends in success or
 * failure; fetched values replace the defaults only after Activate.
 */
#include "sdk/AnalyticsBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Connectivity.h"

namespace {

using nlohmann::json;

// Rows of a query as "a|b|c" lines.
std::vector<std::string> Query(const std::filesystem::path& db, const char* sql) {
  // A failed open or a bad statement leaves this empty, which then shows up as a mismatch with the
  // expected lines.
  std::vector<std::string> rows;
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      h, sql,
      [](void* out, int n, char** vals, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(vals[i] ? vals[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        // Any other value would make sqlite3_exec stop after this row.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(h);
  return rows;
}

class AnalyticsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Connectivity::SetOverride(true); }
  void TearDown() override { engine::Connectivity::SetOverride(std::nullopt); }
  sdk::AnalyticsBackend& backend() { return e.System<sdk::AnalyticsBackend>(); }
  // Declared before the engine, so it is destroyed after it and the folder outlives the backend
  // that writes there.
  sdktest::TempDir dir;
  engine::Engine e;
};

TEST_F(AnalyticsBackendTest, EventsAndUserPropertiesLandInTheDatabase) {
  backend().Configure({}, dir.Path() / "analytics.db");
  backend().LogEvent("level_start", json{{"level", 3}, {"current_gold", 120}});
  backend().LogEvent("ad_inter_load");
  backend().SetUserProperty("level_reach", "3");
  backend().SetUserProperty("level_reach", "4");
  // The JSON object keeps its keys sorted, so current_gold comes before level whatever the order
  // in the call. An event without parameters is stored as {}.
  EXPECT_EQ(Query(dir.Path() / "analytics.db", "SELECT id, name, params FROM events ORDER BY id"),
            (std::vector<std::string>{R"(1|level_start|{"current_gold":120,"level":3})", "2|ad_inter_load|{}"}));
  // Setting the same name twice keeps one row with the latest value.
  EXPECT_EQ(Query(dir.Path() / "analytics.db", "SELECT name, value FROM user_properties"),
            std::vector<std::string>{"level_reach|4"});
  // In LIKE each underscore matches exactly one character, so this checks the shape of the time
  // text, down to three millisecond digits and the Z, without fixing the moment.
  EXPECT_EQ(Query(dir.Path() / "analytics.db", "SELECT count(*) FROM events WHERE time LIKE '____-__-__T__:__:__.___Z'"),
            std::vector<std::string>{"2"});
  auto sent = backend().TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].params["level"], 3);
  // The first call emptied the list, so events are handed over once.
  EXPECT_TRUE(backend().TakeSent().empty());
}

TEST_F(AnalyticsBackendTest, UnwritableDatabaseSaysSoOnceAndKeepsEventsInMemory) {
  engine::LogCapture log;
  // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
  backend().Configure({}, dir.Path() / "no-such-folder" / "analytics.db");
  backend().LogEvent("a");
  backend().LogEvent("b");
  EXPECT_EQ(log.Count("Analytics: cannot write"), 1u);
  EXPECT_FALSE(backend().DatabaseOpen());
  EXPECT_EQ(backend().TakeSent().size(), 2u);
}

TEST_F(AnalyticsBackendTest, FetchOutcomes) {
  struct Case {
    const char* name;
    const char* file;  // null: no file at all
    bool online;
    const char* failure;
    sdk::LastFetchStatus status;
    sdk::FetchFailureReason reason;
    int64_t capping;  // after Activate
  };
  const Case cases[] = {
      {"success", R"({"ad_capping_time": 30})", true, "", sdk::LastFetchStatus::Success, sdk::FetchFailureReason::Unknown, 30},
      {"offline", R"({"ad_capping_time": 30})", false, "", sdk::LastFetchStatus::Failure, sdk::FetchFailureReason::Error, 5},
      {"malformed", R"({"ad_capping_time": )", true, "", sdk::LastFetchStatus::Failure, sdk::FetchFailureReason::Error, 5},
      {"missing", nullptr, true, "", sdk::LastFetchStatus::Failure, sdk::FetchFailureReason::Error, 5},
      {"throttled", R"({"ad_capping_time": 30})", true, "throttled", sdk::LastFetchStatus::Failure,
       sdk::FetchFailureReason::Throttled, 5},
  };
  for (const Case& c : cases) {
    // A fresh engine per case keeps status, defaults and fetched values from leaking into the next
    // one.
    engine::Engine local;
    engine::Connectivity::SetOverride(c.online);
    sdk::BackendSettings s;
    s.fetchSeconds = 0.5f;
    s.fetchFailure = c.failure;
    s.remoteConfigFile = c.file ? dir.Write(std::string(c.name) + ".json", c.file) : dir.Path() / "none.json";
    auto& b = local.System<sdk::AnalyticsBackend>();
    b.Configure(s, {});
    // The fallback that failed cases must still return after Activate; only the success case moves
    // from 5 to 30.
    b.SetDefaults({{"ad_capping_time", 5}});
    bool done = false;
    b.FetchAsync(0, [&](const sdk::FetchTask&) { done = true; });
    EXPECT_EQ(b.Info().status, sdk::LastFetchStatus::Pending) << c.name;
    // 0.4 s is short of the 0.5 s fetch delay, and the next 0.2 s passes it. Failures wait for the
    // delay as well.
    sdktest::StepReal(local, 0.4);
    EXPECT_FALSE(done) << c.name;
    sdktest::StepReal(local, 0.2);
    EXPECT_TRUE(done) << c.name;
    EXPECT_EQ(b.Info().status, c.status) << c.name;
    EXPECT_EQ(b.Info().reason, c.reason) << c.name;
    EXPECT_EQ(b.GetValue("ad_capping_time").LongValue(), 5) << c.name << ": fetched values wait for Activate";
    b.Activate();
    EXPECT_EQ(b.GetValue("ad_capping_time").LongValue(), c.capping) << c.name;
  }
}

TEST(ConfigValue, ReadsNumbersTextAndNothing) {
  EXPECT_EQ((sdk::ConfigValue{json(12)}).LongValue(), 12);
  EXPECT_EQ((sdk::ConfigValue{json("34")}).LongValue(), 34);
  // Text must be a number as a whole: the leading 3 is not taken, and the result is 0.
  EXPECT_EQ((sdk::ConfigValue{json("3x")}).LongValue(), 0);
  EXPECT_EQ((sdk::ConfigValue{json(nullptr)}).StringValue(), "");
  EXPECT_EQ((sdk::ConfigValue{json("5,10")}).StringValue(), "5,10");
}

}  // namespace
