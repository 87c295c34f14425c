// The main scene rendered in the first three environments: the ground around the field takes
// each environment's own colour while the interface stays the same. Needs a GL context (skipped
// without one; SDL_VIDEODRIVER=offscreen gives one). scripts/shots writes such pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameDatabase.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

// The per-channel median of a rectangle given in fractions of the frame, 0..1 linear-ish RGB.
glm::vec3 Median(const engine::Image& img, float x0, float y0, float x1, float y1) {
  std::vector<float> ch[3];
  for (int y = int(y0 * img.Height()); y < int(y1 * img.Height()); ++y)
    for (int x = int(x0 * img.Width()); x < int(x1 * img.Width()); ++x) {
      const glm::u8vec4 p = img.Get(x, y);
      for (int c = 0; c < 3; ++c) ch[c].push_back(p[c] / 255.f);
    }
  glm::vec3 out;
  for (int c = 0; c < 3; ++c) {
    std::nth_element(ch[c].begin(), ch[c].begin() + ch[c].size() / 2, ch[c].end());
    out[c] = ch[c][ch[c].size() / 2];
  }
  return out;
}

TEST(SceneryShot, TheGroundFollowsTheEnvironmentAndTheInterfaceDoesNot) {
  engine::WindowOptions wo;
  wo.hidden = true;
  std::string error;
  auto window = engine::Window::Open(wo, &error);
  if (!window) GTEST_SKIP() << error;
  MainSceneHarness h;
  ASSERT_TRUE(window->Attach(h.e, &error)) << error;
  const auto& envs = GameDatabase::Instance()->environments;
  ASSERT_GE(envs.size(), 3u);

  std::vector<glm::vec3> ground, fightButton;
  for (int level : {0, 10, 20}) {
    // The new-world popup is not wanted over the picture: it was seen already.
    const std::string setUp = "set current_game_level " + std::to_string(level) + "\nset latest_new_environment " +
                              std::to_string(level) + "\nscene Main\nframes 20\n";
    ASSERT_EQ(h.Run(setUp), "");
    engine::Image frame;
    ASSERT_TRUE(engine::CaptureFrame(h.e, frame, &error)) << error;
    // Left of the field, between the top bar and the buy buttons: ground and props only.
    ground.push_back(Median(frame, 0, 0.35f, 0.06f, 0.7f));
    fightButton.push_back(Median(frame, 0.4f, 0.88f, 0.6f, 0.9f));
  }
  for (size_t i = 0; i < ground.size(); ++i) {
    // Each picture's ground is nearest to its own environment's ground colour.
    size_t nearest = 0;
    for (size_t j = 1; j < ground.size(); ++j)
      if (glm::distance(ground[i], envs[j]->groundColor) < glm::distance(ground[i], envs[nearest]->groundColor))
        nearest = j;
    EXPECT_EQ(nearest, i) << envs[i]->environmentName;
    EXPECT_LT(glm::distance(fightButton[i], fightButton[0]), 0.02f) << "the interface is the same in every world";
  }
}

}  // namespace
