// Pictures of the main scene in each environment for a person to look at; skipped without a GL
// context (run with SDL_VIDEODRIVER=offscreen). Written to MB_SHOT_DIR, else the working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(SceneryShot, MainSceneInEveryEnvironment) {
  engine::WindowOptions wo;
  wo.hidden = true;
  std::string error;
  auto window = engine::Window::Open(wo, &error);
  if (!window) GTEST_SKIP() << error;
  MainSceneHarness h;
  ASSERT_TRUE(window->Attach(h.e, &error)) << error;
  RegisterBoardTemplates();
  RegisterEnvironmentTemplates();
  const char* dirEnv = std::getenv("MB_SHOT_DIR");
  const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::current_path().string();
  for (int level : {0, 10, 20}) {
    ASSERT_EQ(h.Run("set current_game_level " + std::to_string(level) + "\nscene Main\nframes 20\n"), "");
    if (level > 0) {
      ASSERT_EQ(h.Run("click environmentPopupCloseBtn\nframes 20\n"), "");
    }
    const std::string name = "scenery_level" + std::to_string(level + 1) + ".png";
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_TRUE(engine::CaptureScreenshot(h.e, dir / name, &error)) << error;
  }
}

}  // namespace
