/*
 * Covers small helpers: time formatting, random picks and shuffles, turning a transform, a lock
 * held by named keys, and a dictionary that is saved as two lists. Random results are tested by a
 * property that must hold in each round and not by fixed values. The turning test needs an engine,
 * because the helper scales its speed by the frame time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/LockChain.h"
#include "game/framework/SerializedDictionary.h"
#include "game/framework/Utility.h"

namespace {

using Orbex::Utility;
using TF = Utility::TimeFormat;

// Rows give seconds, format and exact text. 3725.5 is 1 h, 2 min and 5.5 s, and the seconds round
// up to 06. 90061 is 86400 + 3600 + 60 + 1, one of each unit.
TEST(UtilityTest, GetTimefTable) {
  struct Case {
    float time;
    TF format;
    const char* text;
  } cases[] = {
      {75, TF::MINUTE, "01 : 15"},
      {3725.5f, TF::HOUR, "01 : 02 : 06"},
      {5, TF::SECOND, "05"},
      {9, TF::SECOND, "9"},
      {8.5f, TF::SECOND, "09"},
      {59.5f, TF::MINUTE, "00 : 60"},
      {90061, TF::DAY, "01 : 01 : 01 : 01"},
      {75, static_cast<TF>(3), "75"},  // a combination prints seconds only
  };
  for (const auto& c : cases) EXPECT_EQ(Utility::GetTimef(c.time, c.format), c.text) << c.time;
}

TEST(UtilityTest, ShuffleMovesEveryElement) {
  for (int round = 0; round < 20; ++round) {
    std::vector<int> two{1, 2};
    Utility::Shuffle(two);
    // With two elements there is a single order that moves both, so the result is certain despite
    // the random source.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    std::vector<int> five{0, 1, 2, 3, 4};
    Utility::Shuffle(five);
    // Each value starts at its own index, so finding i at place i would mean that the element had
    // not moved.
    for (int i = 0; i < 5; ++i) EXPECT_NE(five[static_cast<size_t>(i)], i);
  }
  std::vector<int> none, one{7};
  Utility::Shuffle(none);
  Utility::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(UtilityTest, RandItemPicksFromTheListAndAnEmptyListGivesADefaultWithOneLine) {
  const std::vector<int> three{4, 5, 6};
  for (int i = 0; i < 30; ++i) {
    const int v = Utility::RandItem(three);
    EXPECT_TRUE(v >= 4 && v <= 6) << v;
  }
  engine::LogCapture log;
  EXPECT_EQ(Utility::RandItem(std::vector<std::string>{}), "");
  EXPECT_EQ(log.Count("RandItem"), 1u);
}

TEST(UtilityTest, UtcTimeIsNow) {
  const auto now = static_cast<int64_t>(std::time(nullptr));
  // The two clock reads happen at different moments and a second may tick over between them, hence
  // the tolerance.
  EXPECT_NEAR(static_cast<double>(Utility::GetUTCTime()), static_cast<double>(now), 2.0);
}

TEST(UtilityTest, LookAtDirectionTurnsPartWayAndIgnoresZero) {
  engine::Engine e;
  auto* o = e.CreateObject("Runner");
  // The turn factor is speed times frame time: 5 * 0.1 = 0.5 below, and 1000 * 0.1 = 100, which is
  // cut to 1.
  e.Step(0.1f);  // a frame time of 0.1 s
  auto& t = o->GetTransform();
  Utility::LookAtDirection(t, {0, 0, 0}, 5);
  EXPECT_NEAR(t.Rotation().w, 1.f, 1e-6);
  Utility::LookAtDirection(t, {1, 0, 0}, 5);  // factor 0.5 towards +X
  const glm::vec3 fwd = t.Rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.x, fwd.z, 1e-4) << "half way from +Z to +X";
  Utility::LookAtDirection(t, {1, 0, 0}, 1000);  // clamped to 1: exactly there
  EXPECT_NEAR((t.Rotation() * glm::vec3(0, 0, 1)).x, 1.f, 1e-4);
}

TEST(LockChainTest, HeldWhileAnyKeyIsIn) {
  Orbex::LockChain lock;
  EXPECT_FALSE(lock.IsLock());
  lock.Lock("WaitForInput");
  // Keys are held once and not counted: a single Unlock releases this one, and after it the lock
  // is held by "Cutscene" alone.
  lock.Lock("WaitForInput");
  lock.Lock("Cutscene");
  lock.Unlock("WaitForInput");
  EXPECT_TRUE(lock.IsLock());
  lock.Unlock("Cutscene");
  lock.Unlock("never locked");
  EXPECT_FALSE(lock.IsLock());
}

TEST(SerializedDictionaryTest, RoundTripsAndPairsUpToTheShorterList) {
  SerializedDictionary<int, std::string> d;
  d[2] = "b";
  d[1] = "a";
  d.OnBeforeSerialize();
  // The lists come out in key order, although 2 was inserted before 1.
  EXPECT_EQ(d.keyData, (std::vector<int>{1, 2}));
  EXPECT_EQ(d.valueData, (std::vector<std::string>{"a", "b"}));

  // Key 7 has no value and is dropped. The earlier entries 1 and 2 are cleared as well, which is
  // why the size is 2.
  d.keyData = {5, 6, 7};
  d.valueData = {"x", "y"};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at(6), "y");
  d.keyData = {3, 3};
  d.valueData = {"first", "last"};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.at(3), "last");
}

}  // namespace
