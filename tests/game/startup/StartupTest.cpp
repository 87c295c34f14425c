/*
 * Runs the start-up of the services in simulated time and checks in which second each one comes
 * up, with and without a connection. A fixture boots the game with a forced connectivity value and
 * adds the initializer; its tests then stop just before and just after an expected second, so a
 * step that comes early or late fails. The remaining tests cover scene changes and overlay timing:
 * the message router and the overlay's instance outlive a scene, while the handlers and the
 * overlay's scene object go with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/startup/SdkAutoInitializer.h"
#include "tests/game/SdkGameFixture.h"

namespace {

using Velmora::GameMessages;
using Velmora::MessageRouter;
using Velmora::ServiceFactory;

TEST(ApplicationStart, EveryUnloadDropsTheHandlersButKeepsTheRouter) {
  SdkGame g;
  g.Boot();
  MessageRouter* router = ServiceFactory::Instance().Resolve<MessageRouter>();
  ASSERT_TRUE(router);
  int heard = 0;
  Velmora::GameUtils::AddHandler<GameMessages::InternetMessage>(
      MessageRouter::Handler<GameMessages::InternetMessage>([&](const GameMessages::InternetMessage&) { ++heard; }));
  Velmora::GameUtils::RaiseMessage(GameMessages::InternetMessage{});
  EXPECT_EQ(heard, 1);
  g.e.Scenes().LoadScene("Main");
  // The short run lets the scene change go through, so the second message finds no handler and the
  // count stays at 1.
  g.Run(0.05);
  Velmora::GameUtils::RaiseMessage(GameMessages::InternetMessage{});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ServiceFactory::Instance().Resolve<MessageRouter>(), router);
  EXPECT_FALSE(ServiceFactory::Instance().IsEmpty());
}

// Connectivity readings of the start-up watch, second by second.
struct Watch : SdkGame {
  std::vector<bool> messages;  // isConnected of each InternetMessage
  // The override comes before Boot so that the first reading already sees it. Listen is called
  // afterwards, and its handler lasts only while no scene is unloaded.
  explicit Watch(bool online) {
    engine::Connectivity::SetOverride(online);
    Boot();
    e.CreateObject("sdk")->AddComponent<Velmora::SdkAutoInitializer>();
  }
  void Listen() {
    Velmora::GameUtils::AddHandler<GameMessages::InternetMessage>(MessageRouter::Handler<GameMessages::InternetMessage>(
        [this](const GameMessages::InternetMessage& m) { messages.push_back(m.isConnected); }));
  }
  bool AoaStarted() { return AppOpenAdManager::IsExist() && AppOpenAdManager::Instance()->initialized; }
  bool FacadeStarted() { return Advertisements::IsExist() && Advertisements::Instance()->initialized; }
  bool BackendStarted() { return BackendServicesManager::IsExist(); }
};

TEST(SdkAutoInitializer, OfflineAtLaunchThenOnline) {
  Watch w(false);
  w.Listen();
  // 0.95 + 0.1 s passes the first second, where the overlay appears; the facade follows in the
  // second one even while offline, and the backend in the third.
  w.Run(0.95);
  EXPECT_FALSE(Velmora::InternetNotAvailable::IsExist());
  w.Run(0.1);
  EXPECT_TRUE(Velmora::InternetNotAvailable::Instance()->IsShown());
  EXPECT_EQ(w.messages, std::vector<bool>{false});
  w.Run(0.9);
  EXPECT_FALSE(w.FacadeStarted());
  w.Run(0.1);
  EXPECT_TRUE(w.FacadeStarted());
  EXPECT_FALSE(w.BackendStarted());
  w.Run(1);
  EXPECT_TRUE(w.BackendStarted());
  w.Run(7);
  EXPECT_EQ(w.messages, std::vector<bool>{false});  // one per change, not one per second
  EXPECT_FALSE(w.AoaStarted());
  engine::Connectivity::SetOverride(true);
  w.Run(1);
  EXPECT_FALSE(Velmora::InternetNotAvailable::Instance()->IsShown());
  EXPECT_EQ(w.messages, (std::vector<bool>{false, true}));
  EXPECT_TRUE(w.AoaStarted());
  EXPECT_TRUE(AppTrackingTransparency::IsExist());
  // Three seconds in each state still give one message per change, so the list grows by just false
  // and true.
  engine::Connectivity::SetOverride(false);
  w.Run(3);
  engine::Connectivity::SetOverride(true);
  w.Run(3);
  EXPECT_EQ(w.messages, (std::vector<bool>{false, true, false, true}));
}

TEST(SdkAutoInitializer, OnlineThroughout) {
  Watch w(true);
  w.Run(0.95);
  EXPECT_FALSE(w.AoaStarted());
  w.Run(0.1);
  EXPECT_TRUE(w.AoaStarted());
  w.Run(5);
  EXPECT_FALSE(w.e.FindObject("internetOverlay", true));
}

TEST(SdkAutoInitializer, NoConnectionForAMinuteLeavesAppOpenAdsOff) {
  engine::LogCapture log;
  Watch w(false);
  w.Run(61);
  EXPECT_EQ(log.Count("consent and app-open ads stay off"), 1u);
  // After the minute has run out, a returning connection no longer starts the app-open ads; the
  // facade did not wait for one.
  engine::Connectivity::SetOverride(true);
  w.Run(2);
  EXPECT_FALSE(w.AoaStarted());
  EXPECT_TRUE(w.FacadeStarted());
}

TEST(Overlays, TheAdNotAvailableNoticeRestartsItsInterval) {
  SdkGame g;
  g.Boot();
  auto* notice = Velmora::AdsNotAvailable::Instance();
  notice->Show();
  g.Run(0.5);
  notice->Show();
  // This ends 1.45 s after the first Show but only 0.95 s after the second, so the notice stays up
  // only if the second call restarted the interval.
  g.Run(0.95);
  EXPECT_TRUE(notice->IsShown());
  g.Run(0.1);
  EXPECT_FALSE(notice->IsShown());
}

TEST(Overlays, TheInternetOverlayIsMadeAgainAfterItsSceneIsUnloaded) {
  SdkGame g;
  g.Boot();
  auto* internet = Velmora::InternetNotAvailable::Instance();
  internet->ShowLoading();
  EXPECT_TRUE(internet->IsShown());
  g.e.Scenes().LoadScene("Main");
  g.Run(0.05);
  EXPECT_FALSE(internet->obj);  // went with its scene
  internet->ShowLoading();
  EXPECT_TRUE(internet->IsShown());
  EXPECT_EQ(internet->obj->GetScene(), g.e.Scenes().ActiveScene());
}

}  // namespace
