// Every HUD button answers a press with a punch of its size and a light haptic.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/framework/BoardHaptics.h"
#include "game/ui/ButtonFeedback.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(ButtonFeedback, EveryHudButtonPunchesAndBuzzes) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
                  "set is_init_once 1\nscene Main\nframes 3\n"), "");
  // Buttons of the HUD, the popups and the result screens alike, shown or not.
  for (engine::ui::Button* b : h.e.FindAll<engine::ui::Button>(true))
    EXPECT_NE(b->GetSceneObject().GetComponent<ButtonFeedback>(), nullptr) << b->GetSceneObject().Name();

  engine::ui::Button* speed = nullptr;
  for (engine::ui::Button* b : h.e.FindAll<engine::ui::Button>())
    if (b->GetSceneObject().Name() == "speedBtn") speed = b;
  ASSERT_NE(speed, nullptr);
  const int haptics = BoardHaptics::Count(BoardHaptics::Kind::Selection);
  const glm::vec3 rest = speed->GetTransform().LocalScale();
  ASSERT_EQ(h.Run("click speedBtn\n"), "");
  float swell = 0;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(h.Run("frames 1\n"), "");
    swell = std::max(swell, speed->GetTransform().LocalScale().x - rest.x);
  }
  auto* feedback = speed->GetSceneObject().GetComponent<ButtonFeedback>();
  EXPECT_EQ(feedback->presses, 1);
  EXPECT_EQ(BoardHaptics::Count(BoardHaptics::Kind::Selection), haptics + 1);
  EXPECT_GT(swell, ButtonFeedback::kPunch / 4);
  // Two presses close together end at the rest size, not a punched one.
  ASSERT_EQ(h.Run("click speedBtn\nframes 2\nclick speedBtn\nwait 1\n"), "");
  EXPECT_EQ(feedback->presses, 3);
  EXPECT_EQ(speed->GetTransform().LocalScale(), rest);
}

}  // namespace
