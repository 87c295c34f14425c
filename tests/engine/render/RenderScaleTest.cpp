#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

constexpr float kSlow = 1 / 30.f, kFast = 1 / 60.f;

// Feeds `seconds` of frames of `frame` seconds each.
float Feed(RenderScale& s, float frame, float seconds) {
  float scale = s.Scale();
  for (float t = 0; t < seconds; t += frame) scale = s.Update(frame);
  return scale;
}

TEST(RenderScale, FixedModesIgnoreTheFrameTime) {
  struct Case {
    RenderScaleMode mode;
    float frame, expected;
  } cases[] = {{RenderScaleMode::High, kSlow, RenderScale::kHigh},
               {RenderScaleMode::High, 0.2f, RenderScale::kHigh},
               {RenderScaleMode::Low, kFast, RenderScale::kLow},
               {RenderScaleMode::Low, kSlow, RenderScale::kLow}};
  for (const Case& c : cases) {
    RenderScale s;
    s.SetMode(c.mode);
    EXPECT_FLOAT_EQ(Feed(s, c.frame, 20), c.expected) << RenderScaleModeName(c.mode);
  }
}

TEST(RenderScale, AutoStepsDownWhileSlowAndStopsAtItsFloor) {
  RenderScale s;
  EXPECT_FLOAT_EQ(Feed(s, kFast, 5), 1.f);  // frames in budget keep full resolution
  EXPECT_FLOAT_EQ(Feed(s, kSlow, 0.3f), 1.f);  // a short slow patch changes nothing
  EXPECT_FLOAT_EQ(Feed(s, kSlow, 0.5f), 1.f - RenderScale::kStep);
  EXPECT_FLOAT_EQ(Feed(s, kSlow, 30), RenderScale::kAutoMin);
  // Stalls (a load, a minimised window) are not frames: they move nothing.
  RenderScale t;
  EXPECT_FLOAT_EQ(Feed(t, 1.f, 10), 1.f);
}

TEST(RenderScale, AutoStepsBackUpAndWaitsLongerAfterAFailedTry) {
  RenderScale s;
  Feed(s, kSlow, 0.6f);
  const float low = 1.f - RenderScale::kStep;
  ASSERT_FLOAT_EQ(s.Scale(), low);
  // About two seconds in budget (the average takes a moment to settle): one step up.
  EXPECT_FLOAT_EQ(Feed(s, kFast, 1.5f), low);
  EXPECT_FLOAT_EQ(Feed(s, kFast, 1.5f), 1.f);
  // The step up is too slow and is undone at once: the next try waits twice as long.
  EXPECT_FLOAT_EQ(Feed(s, kSlow, 0.6f), low);
  EXPECT_FLOAT_EQ(Feed(s, kFast, 3.5f), low);
  EXPECT_FLOAT_EQ(Feed(s, kFast, 1.5f), 1.f);
}

TEST(RenderScale, ModesHaveStoredNames) {
  for (RenderScaleMode m : {RenderScaleMode::Auto, RenderScaleMode::High, RenderScaleMode::Low}) {
    RenderScaleMode back = RenderScaleMode::Auto;
    ASSERT_TRUE(ParseRenderScaleMode(RenderScaleModeName(m), back));
    EXPECT_EQ(back, m);
  }
  RenderScaleMode m = RenderScaleMode::Low;
  EXPECT_FALSE(ParseRenderScaleMode("auto", m));
  EXPECT_FALSE(ParseRenderScaleMode("", m));
  EXPECT_EQ(m, RenderScaleMode::Low);
}

// The renderer follows the engine's real frame time, not the game's (slowed or paused) time.
TEST(RenderScale, RendererFollowsTheEnginesRealFrameTime) {
  struct Case {
    FrameDelta frame;
    float expected;
  } cases[] = {{{kFast, kSlow}, 1.f - RenderScale::kStep}, {{kSlow, kFast}, 1.f}};
  for (const Case& c : cases) {
    Engine e;
    RenderSystem& rs = e.System<RenderSystem>();
    for (int i = 0; i < 20; ++i) e.Step(c.frame);  // two thirds of a second
    EXPECT_FLOAT_EQ(rs.renderScale.Scale(), c.expected) << "real frame " << c.frame.real;
  }
}

}  // namespace
}  // namespace engine
