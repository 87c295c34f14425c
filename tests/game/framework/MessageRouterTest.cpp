/*
 * Checks how MessageRouter delivers messages to handlers registered by exact message type, above
 * all when the handler list changes in the middle of a raise. Removals made by a handler wait
 * until the raise ends, while an addition to the raised type, a reset or a thrown exception stops
 * it. The last test reaches a router through the service factory, where GameUtils finds it, and
 * follows a subscription from its first message to its removal.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Observable.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/MessageRouter.h"

namespace {

using Velmora::GameMessages;
using Velmora::MessageRouter;
using Internet = GameMessages::InternetMessage;
using Handler = MessageRouter::Handler<Internet>;

// A derived message: must not reach handlers of its base type.
class FlakyInternet : public Internet {};

struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void On(const Internet&) { calls->push_back(name); }
};

TEST(MessageRouterTest, SameCallableOnceExactTypeOnly) {
  MessageRouter router;
  int calls = 0;
  Handler h([&](const Internet&) { ++calls; });
  router.AddHandler<Internet>(h);
  // Adding the same Handler again has no effect, so one raise gives one call.
  router.AddHandler<Internet>(h);
  router.RaiseMessage(Internet{});
  EXPECT_EQ(calls, 1);
  router.RaiseMessage(FlakyInternet{});
  router.RaiseMessage(GameMessages::BackendMessage{});
  EXPECT_EQ(calls, 1);

  // A separately built callable for the same target and operation is another handler.
  std::vector<std::string> log;
  Listener l{&log, "l"};
  router.AddHandler<Internet>(Handler::Bind(&l, &Listener::On));
  router.AddHandler<Internet>(Handler::Bind(&l, &Listener::On));
  router.RaiseMessage(Internet{});
  EXPECT_EQ(log.size(), 2u);
}

TEST(MessageRouterTest, RemovalDuringARaiseTakesEffectWhenItEnds) {
  MessageRouter router;
  std::vector<std::string> calls;
  // later is built first because the lambda in first captures it, and the removal has to name the
  // same callable that was added.
  Handler later([&](const Internet&) { calls.push_back("later"); });
  Handler first([&](const Internet&) {
    calls.push_back("first");
    router.RemoveHandler<Internet>(later);
  });
  router.AddHandler<Internet>(first);
  router.AddHandler<Internet>(later);
  router.RaiseMessage(Internet{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
  calls.clear();
  router.RaiseMessage(Internet{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(router.HandlerCount(typeid(Internet)), 1u);
}

TEST(MessageRouterTest, ARemovalForAnotherTypeDuringARaiseIsNotLost) {
  MessageRouter router;
  int backend = 0;
  MessageRouter::Handler<GameMessages::BackendMessage> onBackend([&](const auto&) { ++backend; });
  router.AddHandler<GameMessages::BackendMessage>(onBackend);
  router.AddHandler<Internet>(
      Handler([&](const Internet&) { router.RemoveHandler<GameMessages::BackendMessage>(onBackend); }));
  router.RaiseMessage(Internet{});
  // The removal was made while an Internet message was being raised; it must have been applied to
  // the Backend handlers before this raise.
  router.RaiseMessage(GameMessages::BackendMessage{});
  EXPECT_EQ(backend, 0);
}

TEST(MessageRouterTest, AddingToTheRaisedTypeStopsTheRaiseWithTheErrorLine) {
  engine::LogCapture log;
  MessageRouter router;
  int added = 0, third = 0;
  Handler extra([&](const Internet&) { ++added; });
  router.AddHandler<Internet>(Handler([&](const Internet&) { router.AddHandler<Internet>(extra); }));
  router.AddHandler<Internet>(Handler([&](const Internet&) { ++third; }));
  router.RaiseMessage(Internet{});
  EXPECT_EQ(third, 0) << "the raise stops at the change";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Exception while raising message Velmora.GameMessages.InternetMessage: "));
  // In the second raise the first handler adds extra again, but a callable already in the list
  // changes nothing, so the raise runs on to third and then extra.
  router.RaiseMessage(Internet{});
  EXPECT_EQ(third, 1);
  EXPECT_EQ(added, 1) << "the new handler stays registered";
}

TEST(MessageRouterTest, AFailingHandlerIsCaughtAndLogged) {
  engine::LogCapture log;
  MessageRouter router;
  int after = 0;
  router.AddHandler<Internet>(Handler([](const Internet&) { throw std::runtime_error("no socket"); }));
  router.AddHandler<Internet>(Handler([&](const Internet&) { ++after; }));
  EXPECT_NO_THROW(router.RaiseMessage(Internet{}));
  // The raise ends at the throwing handler, so the one behind it misses this message.
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Exception while raising message Velmora.GameMessages.InternetMessage: no socket"));
  EXPECT_FALSE(router.IsRaisingMessage());
}

TEST(MessageRouterTest, ResetDuringARaiseStopsItSafely) {
  engine::LogCapture log;
  MessageRouter router;
  int second = 0;
  router.AddHandler<Internet>(Handler([&](const Internet&) { router.Reset(); }));
  router.AddHandler<Internet>(Handler([&](const Internet&) { ++second; }));
  router.RaiseMessage(Internet{});
  EXPECT_EQ(second, 0);
  // Reset drops the running handler too, not just the one still waiting.
  EXPECT_EQ(router.HandlerCount(typeid(Internet)), 0u);
}

TEST(GameUtilsTest, StreamOfMessagesAddsAndRemovesItsHandler) {
  engine::Engine e;
  auto& factory = Velmora::ServiceFactory::Instance();
  factory.RegisterSingleton<MessageRouter>();
  // GameUtils is given no router below; it has to find this one through the factory.
  MessageRouter* router = factory.Resolve<MessageRouter>();
  std::vector<bool> seen;
  engine::Subscription sub =
      Velmora::GameUtils::AsObservable<Internet>().Subscribe([&](const Internet& m) { seen.push_back(m.isConnected); });
  EXPECT_EQ(router->HandlerCount(typeid(Internet)), 1u);
  Internet off;
  off.isConnected = false;
  Velmora::GameUtils::RaiseMessage(off);
  // Disposing takes the handler out, so the message raised next is not recorded and seen keeps its
  // single false.
  sub.Dispose();
  EXPECT_EQ(router->HandlerCount(typeid(Internet)), 0u);
  Velmora::GameUtils::RaiseMessage(Internet{});
  EXPECT_EQ(seen, std::vector<bool>{false});
  // The router outlives the factory's reset, so handlers left in it would carry over into later
  // tests.
  router->Reset();
  factory.Reset();
  EXPECT_EQ(factory.Resolve<MessageRouter>(), router) << "the router survives the container's reset";
}

}  // namespace
