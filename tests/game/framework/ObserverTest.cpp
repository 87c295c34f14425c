/*
 * Exercises the engine's observer through callbacks that pair a target object with one of its
 * member functions. A test adds bindings to a topic, notifies that topic and reads the counters
 * the targets kept. The payload travels as a std::any, so sender and receiver have to agree on the
 * exact type. The tests use separate topics and take their bindings off again before the local
 * targets go out of scope.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/designpattern/Observer.h"

namespace {

using DesignPattern::CallBackObserver;
using DesignPattern::EventID;
using DesignPattern::Observer;

struct GoldLabel {
  std::vector<int64_t> seen;
  int empty = 0;
  void OnCoin(std::any data) {
    // A notify without a payload arrives as an empty std::any. It has to be sorted out first,
    // because any_cast on an empty value throws std::bad_any_cast.
    if (!data.has_value()) {
      ++empty;
      return;
    }
    // The cast matches the stored type exactly and does not convert: a plain int would throw. That
    // is why the tests spell out Notify<int64_t>.
    seen.push_back(std::any_cast<int64_t>(data));
  }
  void Other(std::any) {}
};

// The observer is the engine's: each test starts with none listening.
class ObserverTest : public ::testing::Test {
 protected:
  engine::Engine e;
};

TEST_F(ObserverTest, EqualCallbacksAreOneObserverAndRemoveWithAFreshBinding) {
  Observer& obs = *Observer::Instance();
  GoldLabel label;
  obs.AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&label, &GoldLabel::OnCoin));
  obs.AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&label, &GoldLabel::OnCoin));
  obs.Notify<int64_t>(EventID::COIN_CHANGE, 1500);
  // Two equal bindings were added, yet 1500 is recorded once and not as {1500, 1500}.
  EXPECT_EQ(label.seen, std::vector<int64_t>{1500});

  // Same target, another operation: a different observer, not removed by the first.
  obs.AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&label, &GoldLabel::Other));
  // This binding is a new temporary, so the removal has to match on target and member function
  // together. Other stays registered and ignores its data, so the 2 sent next leaves seen at one
  // entry.
  obs.RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&label, &GoldLabel::OnCoin));
  obs.Notify<int64_t>(EventID::COIN_CHANGE, 2);
  EXPECT_EQ(label.seen.size(), 1u);
  obs.RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(&label, &GoldLabel::Other));
  EXPECT_EQ(obs.ObserverCount(EventID::COIN_CHANGE), 0u);
}

TEST_F(ObserverTest, EveryTargetIsCalledAndTheBareNotifySendsNothing) {
  Observer& obs = *Observer::Instance();
  GoldLabel a, b;
  obs.AddObserver(EventID::UPGRADE, CallBackObserver::Bind(&a, &GoldLabel::OnCoin));
  obs.AddObserver(EventID::UPGRADE, CallBackObserver::Bind(&b, &GoldLabel::OnCoin));
  obs.Notify(EventID::UPGRADE);
  EXPECT_EQ(a.empty, 1);
  EXPECT_EQ(b.empty, 1);
  obs.RemoveObserver(EventID::UPGRADE, CallBackObserver::Bind(&a, &GoldLabel::OnCoin));
  obs.RemoveObserver(EventID::UPGRADE, CallBackObserver::Bind(&b, &GoldLabel::OnCoin));
  // Unknown topics and removing what was never added are harmless.
  obs.Notify(EventID::CHANGE_SKIN);
  obs.RemoveObserver(EventID::REVIVE, CallBackObserver::Bind(&a, &GoldLabel::OnCoin));
}

struct SelfRemover {
  int calls = 0;
  int lateCalls = 0;
  void On(std::any) {
    ++calls;
    // Both calls change the topic's list while the Notify that called this method is still
    // running.
    Observer::Instance()->RemoveObserver(EventID::BEAT_THEM, CallBackObserver::Bind(this, &SelfRemover::On));
    Observer::Instance()->AddObserver(EventID::BEAT_THEM, CallBackObserver::Bind(this, &SelfRemover::Late));
  }
  void Late(std::any) { ++lateCalls; }
};

TEST_F(ObserverTest, ACallbackThatChangesItsTopicDoesNotBreakTheNotify) {
  Observer& obs = *Observer::Instance();
  SelfRemover r;
  obs.AddObserver(EventID::BEAT_THEM, CallBackObserver::Bind(&r, &SelfRemover::On));
  obs.Notify(EventID::BEAT_THEM);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.lateCalls, 0) << "a callback added during a notify waits for the next one";
  // In the second round On is gone, so calls stays at 1, and Late has its first turn.
  obs.Notify(EventID::BEAT_THEM);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.lateCalls, 1);
  obs.RemoveObserver(EventID::BEAT_THEM, CallBackObserver::Bind(&r, &SelfRemover::Late));
}

TEST_F(ObserverTest, AFailingCallbackStopsTheNotify) {
  Observer& obs = *Observer::Instance();
  struct Thrower {
    void On(std::any) { throw std::runtime_error("boom"); }
  } t;
  GoldLabel after;
  obs.AddObserver(EventID::HIT_OBSTACLE, CallBackObserver::Bind(&t, &Thrower::On));
  // Added after the thrower on purpose: the exception leaves Notify before this target's turn, so
  // its empty counter stays 0.
  obs.AddObserver(EventID::HIT_OBSTACLE, CallBackObserver::Bind(&after, &GoldLabel::OnCoin));
  EXPECT_THROW(obs.Notify(EventID::HIT_OBSTACLE), std::runtime_error);
  EXPECT_EQ(after.empty, 0);
  obs.RemoveObserver(EventID::HIT_OBSTACLE, CallBackObserver::Bind(&t, &Thrower::On));
  obs.RemoveObserver(EventID::HIT_OBSTACLE, CallBackObserver::Bind(&after, &GoldLabel::OnCoin));
}

}  // namespace
