// Pictures of the main scene for a person to look at (needs a GL context; run on demand with
// SDL_VIDEODRIVER=offscreen and --gtest_also_run_disabled_tests). Writes into MB_SHOT_DIR or /tmp.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(MainSceneShot, DISABLED_HudAndResultScreen) {
  engine::WindowOptions wo;
  wo.hidden = true;
  std::string error;
  auto window = engine::Window::Open(wo, &error);
  ASSERT_TRUE(window) << error;
  MainSceneHarness h;
  ASSERT_TRUE(window->Attach(h.e, &error)) << error;
  const char* dirEnv = std::getenv("MB_SHOT_DIR");
  const std::string dir = dirEnv ? dirEnv : "/tmp";
  ASSERT_EQ(h.Run("set coin str:5000\nscene Main\nframes 30\n"), "");
  EXPECT_TRUE(engine::CaptureScreenshot(h.e, dir + "/main_hud.png", &error)) << error;
  ASSERT_EQ(h.Run("click buyUnitBtn0\nclick buyUnitBtn1\nclick buyUnitBtn1\nframes 20\nclick startBtn\nwait 2\n"), "");
  EXPECT_TRUE(engine::CaptureScreenshot(h.e, dir + "/main_fight.png", &error)) << error;
  ASSERT_EQ(h.Run("wait 30\n"), "");
  EXPECT_TRUE(engine::CaptureScreenshot(h.e, dir + "/main_result.png", &error)) << error;
}

}  // namespace
