// What a busy fight sounds like through the mixer: every unit striking, shooting and falling at
// once must never drive the mix to full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(FightMix, ABusyFightNeverClipsTheMix) {
  MainSceneHarness h;
  auto& audio = h.e.System<engine::AudioSystem>();
  // Fifteen strong units against a late level's full board: the loudest fight the game has.
  const std::string board = "109109109109109009009009009009009009009009009";
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
                  "set is_init_once 1\nset current_game_level 155\nset latest_new_environment 15\nset player_board str:" + board +
                  "\nscene Main\nframes 5\n"),
            "");
  std::vector<float> mix;
  audio.SetCapture(&mix);
  ASSERT_EQ(h.Run("click startBtn\nwait 20\n"), "");
  audio.SetCapture(nullptr);
  ASSERT_FALSE(mix.empty());
  float peak = 0;
  size_t atFullScale = 0;
  for (float v : mix) {
    peak = std::max(peak, std::abs(v));
    atFullScale += std::abs(v) >= 1.f;
  }
  EXPECT_EQ(atFullScale, 0u);
  EXPECT_EQ(audio.ClippedSamples(), 0u);
  EXPECT_GT(peak, 0.5f) << "the fight was heard, and loud";
  EXPECT_LE(peak, engine::AudioSystem::kLimiterCeiling + 1e-6f);
}

}  // namespace
