#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/merge/HapticShortcut.h"
#include "game/merge/MergeChamp.h"
#include "game/templates/BoardTemplate.h"

namespace {

int Played(engine::HapticType type) {
  int n = 0;
  for (const auto& h : engine::Haptics::Played()) n += h.type == type;
  return n;
}

TEST(HapticShortcutTest, PlaysOncePerCooldownOfGameTime) {
  engine::Engine e;
  auto& h = *engine::CreateObject("h")->AddComponent<HapticShortcut>();
  h.hapticType = engine::HapticType::Success;
  h.hapticCooldown = 0.5f;
  struct Step {
    float advance;  // game seconds before the call
    int played;     // plays so far
  } steps[] = {{0, 1}, {0.1f, 1}, {0.3f, 1}, {0.15f, 2}, {0.2f, 2}};
  for (const auto& s : steps) {
    if (s.advance > 0) e.Step(s.advance);
    h.PlayHaptic();
    EXPECT_EQ(Played(engine::HapticType::Success), s.played) << "at " << e.GetTime().time;
  }
  // Paused: real time passes, the cooldown does not.
  engine::Time::SetTimeScale(0);
  e.Step(engine::FrameDelta{0.f, 2.f});
  h.PlayHaptic();
  EXPECT_EQ(Played(engine::HapticType::Success), 2);
  engine::Time::SetTimeScale(1);
  for (int i = 0; i < 4; ++i) e.Step(0.25f);
  h.PlayHaptic();
  EXPECT_EQ(Played(engine::HapticType::Success), 3);
}

// The game's boards tick while a unit sweeps over empty slots, but not on every slot of one frame.
TEST(HapticShortcutTest, TheBoardsHoverHapticHasACooldown) {
  engine::Engine e;
  MergeChamp* board = BoardTemplate::Build(*engine::CreateObject("PlayerBoard"), ChampionOrigin::Team::Player);
  ASSERT_TRUE(board->hoveringHaptic);
  for (int i = 0; i < 4; ++i) e.Step(0.25f);
  for (int i = 0; i < 5; ++i) board->hoveringHaptic();
  EXPECT_EQ(Played(engine::HapticType::Selection), 1);
  for (int i = 0; i < 4; ++i) e.Step(0.25f);
  board->hoveringHaptic();
  EXPECT_EQ(Played(engine::HapticType::Selection), 2);
}

}  // namespace
