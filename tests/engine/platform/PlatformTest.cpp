/*
 * Exercises the link, haptics and connectivity services through their static calls and checks what
 * they report back. The link tests put a recording launcher in place of the real opener, so each
 * accepted URL ends up in a list that is compared with the log. The haptics test reads back the
 * record of played effects after changing the active switch. The connectivity test forces an
 * answer through an override and then removes it, so what it leaves behind is the system's own
 * state.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Connectivity.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/WebLink.h"

using namespace engine;

namespace {

struct WebLinkTest : ::testing::Test {
  std::vector<std::vector<std::string>> launched;
  bool launchResult = true;
  void SetUp() override {
    // The lambda captures the fixture, so it must not outlive it; TearDown puts an empty function
    // in its place before the members are destroyed.
    WebLink::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      // Read when a link is opened, not when the launcher is set, so a test can still change the
      // result after SetUp has run.
      return launchResult;
    });
  }
  void TearDown() override { WebLink::SetLauncher({}); }
};

TEST_F(WebLinkTest, OpensOnlyHttpAndHttpsLinks) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://store.example.com/app?id=com.example.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"www.example.com/page", false},
      {"", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"http:example.com", false},
      {"mailto:someone@example.com", false},
      {"https://example.com/a b", false},          // whitespace would split or confuse the opener
      {"https://example.com/\n--option", false},  // control characters
      {"https://example.com/$(reboot)", true},     // harmless: it is one argument, no shell reads it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The list grows with each accepted link, so without this the size check would fail from the
    // second accepted case on.
    launched.clear();
    LogCapture log;
    EXPECT_EQ(WebLink::Open(c.url), c.opens);
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u);
      // The URL has to arrive as one argument and unchanged, which for the upper-case case means
      // its letters are not folded.
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_FALSE(log.Contains(LogLevel::Warning, "WebLink"));
    } else {
      EXPECT_TRUE(launched.empty());
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "WebLink: refused"));
    }
  }
}

TEST_F(WebLinkTest, ReportsAnOpenerThatDidNotStart) {
  launchResult = false;
  LogCapture log;
  EXPECT_FALSE(WebLink::Open("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not start xdg-open"));
}

TEST_F(WebLinkTest, RefusedLinkIsLoggedPrintably) {
  LogCapture log;
  // The hex escape ends at y, which is not a hex digit, so the string holds the single control
  // byte 1.
  WebLink::Open(std::string("file://x\x01y"));
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().text.find('\x01'), std::string::npos);
}

// Each test's engine has its own haptics switch and record.
struct HapticsTest : ::testing::Test {
  Engine engine;
};

TEST_F(HapticsTest, RecordsPresetsWhileActiveAndNothingWhenOff) {
  Haptics::PlayHaptic(HapticType::Warning);
  Haptics::PlayHaptic(HapticType::HeavyImpact, false, false);
  Haptics::PlayHaptic(HapticType::None);
  // Three plays give two entries because None leaves no record.
  ASSERT_EQ(Haptics::Played().size(), 2u);
  EXPECT_EQ(Haptics::Played()[0].type, HapticType::Warning);
  EXPECT_EQ(Haptics::Played()[1].type, HapticType::HeavyImpact);
  EXPECT_FALSE(Haptics::Played()[0].rumbled);  // no controller attached

  // Emptied first, so that the check for an empty record below speaks only of plays made while
  // haptics were off.
  Haptics::ClearRecord();
  Haptics::SetHapticsActive(false);
  EXPECT_FALSE(Haptics::HapticsActive());
  for (HapticType t : {HapticType::Selection, HapticType::Success, HapticType::Failure, HapticType::SoftImpact})
    Haptics::PlayHaptic(t);
  Haptics::PlayVibrate();
  EXPECT_TRUE(Haptics::Played().empty());

  Haptics::SetHapticsActive(true);
  Haptics::PlayVibrate();
  // One entry means that the plays made while off were dropped, not queued until haptics came
  // back.
  ASSERT_EQ(Haptics::Played().size(), 1u);
  EXPECT_EQ(Haptics::Played()[0].kind, HapticEvent::Kind::Vibrate);
  EXPECT_STREQ(ToString(HapticType::RigidImpact), "RigidImpact");
}

TEST(ConnectivityTest, OverrideWinsAndClearingReadsTheSystem) {
  Connectivity::SetOverride(false);
  EXPECT_FALSE(Connectivity::IsConnected());
  EXPECT_EQ(Connectivity::Reachability(), NetworkReachability::NotReachable);
  Connectivity::SetOverride(true);
  EXPECT_TRUE(Connectivity::IsConnected());
  EXPECT_EQ(Connectivity::Override(), std::optional<bool>(true));
  Connectivity::SetOverride(std::nullopt);
  EXPECT_FALSE(Connectivity::Override().has_value());
  // Both sides ask the system, so this holds on a machine with or without a network.
  EXPECT_EQ(Connectivity::IsConnected(), Connectivity::SystemConnected());
}

}  // namespace
