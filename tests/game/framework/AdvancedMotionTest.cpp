/*
 * Runs the tweened motions of AdvancedMotion on a transform by stepping an engine in frames of
 * 1/60 s. Each test checks the path on the way and then the resting place, so both the shape and
 * the landing are covered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/framework/AdvancedMotion.h"

namespace {

using Orbex::AdvancedMotion;

TEST(AdvancedMotionTest, ParabolaPeaksAboveTheHigherEndAndLands) {
  engine::Engine e;
  auto& t = e.CreateObject("Shot")->GetTransform();
  t.SetPosition({0, 1, 0});
  engine::Tween z = AdvancedMotion::DoParabolaMotion(&t, {4, 3, 8}, 2, 1);
  float top = 0;
  // 70 frames last about 1.17 s, so the motion of 1 s ends inside the loop.
  for (int i = 0; i < 70; ++i) {
    e.Step(1.f / 60);
    top = std::max(top, t.Position().y);
  }
  EXPECT_NEAR(top, 5.f, 0.01f);  // max(1, 3) + 2
  EXPECT_NEAR(t.Position().x, 4.f, 1e-4);
  EXPECT_NEAR(t.Position().y, 3.f, 1e-4);
  EXPECT_NEAR(t.Position().z, 8.f, 1e-4);
  EXPECT_TRUE(z.IsComplete());
}

TEST(AdvancedMotionTest, HopAndBreathReturnToWhereTheyStarted) {
  engine::Engine e;
  auto& t = e.CreateObject("Unit")->GetTransform();
  t.SetPosition({1, 0.5f, 2});
  t.SetLocalScale({1, 1, 1});
  AdvancedMotion::DoParabolaYMotion(&t, 1, 0.5f);
  AdvancedMotion::DoBreath(&t, {1.3f, 1.3f, 1.3f}, 0.5f);
  float top = 0, widest = 0;
  for (int i = 0; i < 40; ++i) {
    e.Step(1.f / 60);
    top = std::max(top, t.Position().y);
    widest = std::max(widest, t.LocalScale().x);
  }
  // 0.5 at the start plus a hop of 1.
  EXPECT_NEAR(top, 1.5f, 0.01f);
  EXPECT_NEAR(widest, 1.3f, 0.01f);
  EXPECT_NEAR(t.Position().y, 0.5f, 1e-4);
  EXPECT_NEAR(t.LocalScale().x, 1.f, 1e-4);
}

// Across the ground fast at first, down (or up) slow at first: a throw that drops on its target.
TEST(AdvancedMotionTest, ArcMovesAcrossFirstAndDropsLast) {
  engine::Engine e;
  auto& t = e.CreateObject("Coin")->GetTransform();
  t.SetPosition({0, 0, 0});
  engine::Tween y = AdvancedMotion::DoArcMotion(&t, {4, 2, 8}, 1);
  // 30 frames are half of the 1 s. A quadratic ease out gives 1 - 0.5 * 0.5 = 0.75 across, 3 of 4
  // and 6 of 8; a quadratic ease in gives 0.25 of the height 2.
  for (int i = 0; i < 30; ++i) e.Step(1.f / 60);
  EXPECT_NEAR(t.Position().x, 3.f, 0.01f);  // three quarters across at half time
  EXPECT_NEAR(t.Position().z, 6.f, 0.01f);
  EXPECT_NEAR(t.Position().y, 0.5f, 0.01f);  // a quarter of the height
  for (int i = 0; i < 31; ++i) e.Step(1.f / 60);
  EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(4, 2, 8)), 0.f, 1e-4f);
  EXPECT_TRUE(y.IsComplete());
}

}  // namespace
