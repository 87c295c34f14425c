/*
 * Checks that objects with either keep-alive component outlive a scene load, and that DDOL turns
 * the log off at its first stepped frame, not when it is added, while a new engine starts with the
 * log on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/DDOL.h"
#include "game/framework/DontDestroyOnLoadObject.h"

namespace {

TEST(KeepAliveTest, BothSurviveSceneLoadsAndDdolSilencesTheLogFromItsFirstFrame) {
  engine::Engine e;
  e.Scenes().AddToBuildList("A", nullptr);
  e.Scenes().AddToBuildList("B", nullptr);
  e.Scenes().LoadSceneNow(0);
  auto* ddol = e.CreateObject("Keeper")->AddComponent<Velmora::DDOL>();
  auto* plain = e.CreateObject("Plain")->AddComponent<Velmora::DontDestroyOnLoadObject>();
  // A Ref tests false once its object is destroyed, so it can be checked after the load where a
  // raw pointer could not.
  engine::Ref<Velmora::DDOL> keeper(ddol);
  engine::Ref<Velmora::DontDestroyOnLoadObject> other(plain);
  EXPECT_TRUE(engine::Log::Enabled()) << "not before the first frame";
  e.Scenes().LoadSceneNow(1);
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(other);

  engine::LogCapture log;
  e.Step(0.1f);
  EXPECT_FALSE(engine::Log::Enabled());
  engine::Log::Info("after");
  EXPECT_FALSE(log.Contains("after"));
  engine::Engine next;
  EXPECT_TRUE(engine::Log::Enabled()) << "the switch is this engine's";
}

}  // namespace
