// The HUD's x2 toggle: off by default, speeds up fights only, kept in the store.
#include <gtest/gtest.h>

#include "game/gameplay/GPMerge.h"
#include "game/ui/FightSpeed.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(FightSpeed, DoublesOnlyTheFightAndIsRemembered) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
                  "set is_init_once 1\nscene Main\nframes 3\n"), "");
  auto speed = [&] { return h.e.GetTime().timeScale; };
  auto label = [&] { return h.e.FindFirst<FightSpeed>()->speedTxt->text; };
  ASSERT_NE(h.e.FindFirst<FightSpeed>(), nullptr);
  EXPECT_EQ(label(), "x1");
  EXPECT_EQ(h.e.Store().GetInt(FightSpeed::kStoreKey, -1), -1);  // off by default, nothing stored

  ASSERT_EQ(h.Run("click speedBtn\nframes 1\n"), "");
  EXPECT_EQ(label(), "x2");
  EXPECT_EQ(h.e.Store().GetInt(FightSpeed::kStoreKey, 0), 1);
  EXPECT_EQ(speed(), 1);  // the board keeps its pace

  ASSERT_EQ(h.Run("key space\nframes 2\n"), "");
  EXPECT_EQ(speed(), FightSpeed::kFastScale);
  GPMerge* mode = h.e.FindFirst<GPMerge>();
  for (int i = 0; i < 3600 && !mode->FightEnded(); ++i) h.e.Step(1.f / 60.f);
  ASSERT_TRUE(mode->FightEnded());
  ASSERT_EQ(h.Run("frames 1\n"), "");
  EXPECT_EQ(speed(), 1);  // the result screen runs at its own pace

  // Remembered by the next level; switching off in a fight slows it at once.
  ASSERT_EQ(h.Run("scene Main\nframes 3\n"), "");
  EXPECT_EQ(label(), "x2");
  ASSERT_EQ(h.Run("key space\nframes 2\n"), "");
  EXPECT_EQ(speed(), FightSpeed::kFastScale);
  ASSERT_EQ(h.Run("click speedBtn\nframes 1\n"), "");
  EXPECT_EQ(speed(), 1);
  EXPECT_EQ(label(), "x1");
  // A scene left mid-fight does not hand its speed on.
  ASSERT_EQ(h.Run("click speedBtn\nframes 1\n"), "");
  EXPECT_EQ(speed(), FightSpeed::kFastScale);
  ASSERT_EQ(h.Run("scene Main\nframes 2\n"), "");
  EXPECT_EQ(speed(), 1);
}

}  // namespace
