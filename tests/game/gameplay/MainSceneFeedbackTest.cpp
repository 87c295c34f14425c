// What the main scene shows a player: bars, level numbers, environment pictures, the wheel's arrow.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIQuery.h"
#include "game/art/ToonPalette.h"
#include "game/battle/Champion.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameDatabase.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/EnvironmentIcons.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "game/ui/UIResult.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

// Sets the four tutorial flags so that no tutorial step replaces the board. Slots 0 to 5 get the
// units 001, 002, 003, 101, 102 and 103, and the other nine stay empty. It ends in a newline so
// that tests can append commands.
const char* kSetUp =
    "set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\nset is_init_once 1\n"
    "set player_board str:001002003101102103000000000000000000000000000\n";

std::vector<Champion*> Units(engine::Engine& e) { return e.FindAll<Champion>(); }

TEST(MainSceneFeedback, HitPointBarsStayHiddenFromTheFirstFrameOfALoadUntilTheFight) {
  MainSceneHarness h;
  // The store is filled in a run of its own, so that the next run ends right at the load, before a
  // frame has been stepped.
  ASSERT_EQ(h.Run(kSetUp), "");
  // Every frame from the load on, including the one in which the boards are built.
  ASSERT_EQ(h.Run("scene Main\n"), "");
  // Looks first and steps afterwards: pass 0 sees the state straight after the load, passes 1 to 3
  // the state after one to three frames. The units are looked up anew in each pass.
  for (int frame = 0; frame < 4; ++frame) {
    // Without units the loop below would pass without checking a single bar.
    ASSERT_FALSE(Units(h.e).empty());
    for (Champion* c : Units(h.e))
      EXPECT_FALSE(c->hpBar->GetSceneObject().ActiveInHierarchy()) << c->GetSceneObject().Name() << " frame " << frame;
    ASSERT_EQ(h.Run("frames 1\n"), "");
  }
  // Space starts the fight, and the same bars must then be active.
  ASSERT_EQ(h.Run("key space\nframes 2\n"), "");
  for (Champion* c : Units(h.e)) EXPECT_TRUE(c->hpBar->GetSceneObject().ActiveInHierarchy()) << c->GetSceneObject().Name();
}

TEST(MainSceneFeedback, EveryUnitShowsItsLevelInAColourItsNeighbourLevelsDoNotShare) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run(std::string(kSetUp) + "scene Main\nframes 3\n"), "");
  for (Champion* c : Units(h.e)) {
    SCOPED_TRACE(c->GetSceneObject().Name());
    ASSERT_TRUE(c->levelLabel);
    EXPECT_TRUE(c->levelLabel->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(c->levelLabel->text, std::to_string(c->Level()));
    EXPECT_EQ(c->levelLabel->color, ToonPalette::LevelColor(c->Level()));
  }
  // Compares the pairs 1 and 2 up to 11 and 12, since neighbouring levels are the ones that must
  // be told apart.
  for (int level = 1; level < 12; ++level)
    EXPECT_NE(ToonPalette::LevelColor(level), ToonPalette::LevelColor(level + 1)) << level;
}

TEST(MainSceneFeedback, TheProgressBarShowsPicturesOfTheCurrentAndNextEnvironment) {
  MainSceneHarness h;
  // Stored levels count from 0, and level 12 lies in the second environment, so the bar must show
  // entries 1 and 2 of the list.
  ASSERT_EQ(h.Run(std::string(kSetUp) + "set current_game_level 12\nscene Main\nframes 3\n"), "");
  GameDatabase* db = GameDatabase::Instance();
  // Entries 1 and 2 are read below, which needs at least three environments.
  ASSERT_GE(db->environments.size(), 3u);
  auto* progress = h.e.FindFirst<UIEnvironmentProgress>(true);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->currEnvironmentImg->sprite, EnvironmentIcons::Get(*db->environments[1]));
  EXPECT_EQ(progress->nextEnvironmentImg->sprite, EnvironmentIcons::Get(*db->environments[2]));
  // Each picture is its own environment's: no two share their pixels.
  auto pixels = [](const EnvironmentData& env) {
    const auto& img = *EnvironmentIcons::Get(env)->image;
    // Two samples on the middle column stand for the picture, at a quarter and three quarters of
    // its height. For 64 by 64 pixels they are (32, 16) and (32, 48).
    return std::vector<glm::u8vec4>{img.Get(img.Width() / 2, img.Height() / 4), img.Get(img.Width() / 2, img.Height() * 3 / 4)};
  };
  // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty list.
  for (size_t i = 0; i + 1 < db->environments.size(); ++i)
    EXPECT_NE(pixels(*db->environments[i]), pixels(*db->environments[i + 1])) << i;
}

// Declared ahead because the next test uses it before its definition.
glm::vec4 Bounds(engine::Engine& e, const std::string& name);

TEST(MainSceneFeedback, TheNewCardNamesItsNumbersWithAHeartAndASword) {
  MainSceneHarness h;
  // Slots 2 and 7 hold equal units, so dragging 7 onto 2 merges them and brings up the card with
  // the numbers.
  ASSERT_EQ(h.Run("set tut_first_merge 1\nset is_init_once 1\n"
                  "set player_board str:000000001000000000000001000000000000000000000\nscene Main\nframes 3\ndrag 7 2\n"),
            "");
  for (auto [icon, number] : {std::pair{"cardHpIcon", "cardHpTxt"}, std::pair{"cardDmgIcon", "cardDmgTxt"}}) {
    SCOPED_TRACE(icon);
    engine::SceneObject* o = h.e.FindObject(icon);
    ASSERT_NE(o, nullptr);
    auto* img = o->GetComponent<engine::ui::UIImage>();
    ASSERT_TRUE(img && img->sprite);
    EXPECT_TRUE(engine::ui::UIQuery::IsVisible(*img));
    // The rectangles hold x, y, width and height, so x + z is the right edge and y + w / 2 the
    // middle line. One pixel of slack allows for rounding: an icon that ends at 120 passes with a
    // number that starts at 119.
    const glm::vec4 i = Bounds(h.e, icon), t = Bounds(h.e, number);
    EXPECT_LE(i.x + i.z, t.x + 1);  // just left of its number, on its line
    EXPECT_NEAR(i.y + i.w * 0.5f, t.y + t.w * 0.5f, 1);
  }
}

// Screen bounds of a named interface object.
glm::vec4 Bounds(engine::Engine& e, const std::string& name) {
  // A missing object is recorded as a failure and yields a zero rectangle. ASSERT_NE cannot stand
  // here, as it returns without a value.
  engine::SceneObject* o = e.FindObject(name, true);
  EXPECT_NE(o, nullptr) << name;
  return o ? o->GetComponent<engine::ui::RectTransform>()->ScreenRect() : glm::vec4(0);
}
using Quad = std::array<glm::vec2, 4>;
// Gives the four corners separately, because a turned arrow head does not fit an upright x, y,
// width and height. A missing object records a failure and gives four zero corners.
Quad Corners(engine::Engine& e, const std::string& name) {
  engine::SceneObject* o = e.FindObject(name, true);
  EXPECT_NE(o, nullptr) << name;
  return o ? o->GetComponent<engine::ui::RectTransform>()->Layout().Corners() : Quad{};
}
// Two convex quads overlap unless one of their edge normals separates them.
bool Overlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      // The normal is not scaled to length 1; both quads are projected on the same axis, so the
      // comparison holds anyway. The modulo joins the last corner to the first.
      const glm::vec2 edge = (*q)[(i + 1) % 4] - (*q)[i], n(-edge.y, edge.x);
      float aMin = 1e9f, aMax = -1e9f, bMin = 1e9f, bMax = -1e9f;
      for (auto p : a) aMin = std::min(aMin, glm::dot(p, n)), aMax = std::max(aMax, glm::dot(p, n));
      for (auto p : b) bMin = std::min(bMin, glm::dot(p, n)), bMax = std::max(bMax, glm::dot(p, n));
      // One axis with a gap proves the quads apart. Touching counts as apart: ranges 0 to 2 and 2
      // to 5 do not overlap.
      if (aMax <= bMin || bMax <= aMin) return false;
    }
  // None of the eight edge normals separates them, which for convex shapes means they overlap.
  return true;
}

TEST(MainSceneFeedback, TheWheelArrowStaysInsideTheRimAndOffTheLabelOfTheSegmentItPointsAt) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run(std::string(kSetUp) + "scene Main\nframes 3\n"), "");
  UIResult* win = GPExecutor::Instance()->Gameplay<GPMerge>() ? h.e.FindFirst<UIManager>(true)->winResult.Get() : nullptr;
  ASSERT_NE(win, nullptr);
  // Opens the win screen directly, without playing a fight, then ends the spin before the arrow is
  // turned by hand.
  win->GetSceneObject().SetActive(true);
  win->StopSpin();
  const glm::vec4 rim = Bounds(h.e, "wheel");
  const glm::vec2 centre(rim.x + rim.z * 0.5f, rim.y + rim.w * 0.5f);
  const float radius = rim.z * 0.5f;
  // Degrees for one segment. With 8 segments it is 45, and segment 2 with offset 0.4 puts the
  // arrow at 108, short of the border at 112.5.
  const float arc = 360.f / float(win->multipler.size());
  for (size_t i = 0; i < win->multipler.size(); ++i)
    for (float off : {-0.4f, 0.f, 0.4f}) {
      SCOPED_TRACE(fmt::format("segment {} offset {}", i, off));
      win->arrow->GetTransform().SetLocalRotation(engine::math::AngleAxis(arc * (float(i) + off), {0, 0, 1}));
      // Confirms that the angle really falls in segment i; otherwise the overlap check below would
      // look at the wrong label.
      ASSERT_EQ(win->GetCurrentMultipler(), win->multipler[i]);
      const Quad head = Corners(h.e, "arrowHead");
      // With its four corners inside the circle, the whole convex head is inside.
      for (glm::vec2 corner : head) EXPECT_LT(glm::length(corner - centre), radius);
      EXPECT_FALSE(Overlap(head, Corners(h.e, fmt::format("segmentLabel{}", i))));
    }
}

}  // namespace
