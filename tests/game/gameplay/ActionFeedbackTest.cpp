// Every action of the main scene answers with a sound, an effect and a haptic, each its own, and
// the settings silence sound and haptics but not the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Champion.h"
#include "game/battle/HitEffect.h"
#include "game/battle/UnitSound.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/SFXGroup.h"
#include "game/ui/UIResult.h"
#include "game/ui/UISettings.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

using engine::HapticType;
using Check = std::function<bool()>;  // sampled every frame after the action: the effect shows
using Effect = std::function<Check(engine::Engine&)>;  // made before the action, from the state then

const char* kTutorialDone =
    "set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
    "set is_init_once 1\nset coin str:100000\n";

// A board string with the given units ("TLL": type, two-digit level) on the given slots.
std::string Board(std::map<int, std::string> units) {
  std::string s;
  for (int i = 0; i < 15; ++i) s += units.count(i) ? units[i] : "000";
  return s;
}

// Some particle system of that object name has particles out.
Effect Particles(std::string name) {
  return [name](engine::Engine& e) -> Check {
    return [&e, name] {
      for (engine::ParticleSystem* p : e.FindAll<engine::ParticleSystem>())
        if (p->GetSceneObject().Name() == name && p->ParticleCount() > 0) return true;
      return false;
    };
  };
}

// The named object's size moves off its size before the action (a punch or a pop-in).
Effect Scaled(std::string name) {
  return [name](engine::Engine& e) -> Check {
    engine::SceneObject* o = e.FindObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    const glm::vec3 rest = o ? o->GetTransform().LocalScale() : glm::vec3(1);
    engine::Ref<engine::SceneObject> ref(o);
    return [ref, rest] { return ref && glm::distance(ref->GetTransform().LocalScale(), rest) > 0.02f; };
  };
}

// The loss screen's panel pops in: it shows smaller than its size, growing.
Effect LossScreenPopsIn() {
  return [](engine::Engine& e) -> Check {
    return [&e] {
      UIResult* lose = e.FindFirst<UIManager>(true)->loseResult.Get();
      return lose && lose->GetSceneObject().ActiveInHierarchy() && lose->panel &&
             lose->panel->GetTransform().LocalScale().x < 0.95f;
    };
  };
}

// The player's unit on that slot stands above it: carried, or falling back onto it.
Effect RaisedOver(int slot) {
  return [slot](engine::Engine&) -> Check {
    return [slot] {
      MergeChamp* board = GPExecutor::Instance()->Gameplay<GPMerge>()->playerBoard.Get();
      Champion* u = board->SlotAt(slot)->Unit();
      return u && u->GetTransform().Position().y > board->SlotAt(slot)->GetTransform().Position().y + 0.1f;
    };
  };
}

struct Case {
  const char* name;
  std::string board;                           // the player's, before the scene loads
  std::string pre;                             // script run before the action (not counted)
  std::string act;                             // the action's script
  float seconds;                               // game seconds watched after it, at most
  std::vector<std::string> sounds;             // clips that must start
  Effect effect;
  HapticType haptic;
  std::vector<std::string> others = {};        // clips that must not start
  std::string enemy = "";                      // the enemy board at the fight, when set
};

const std::vector<std::string> kDrops{"place", "swap", "merge", "cancel"};
std::vector<std::string> Except(const std::string& drop) {
  std::vector<std::string> out;
  for (const auto& d : kDrops)
    if (d != drop) out.push_back(d);
  return out;
}

const std::string kFight = "key space\n";

std::vector<Case> Cases() {
  return {
      {"BuyMelee", Board({}), "", "click buyUnitBtn0\n", 0.2f, {"click", "appear"}, Particles("AppearVFX"),
       HapticType::Selection},
      {"BuyRanged", Board({}), "", "click buyUnitBtn1\n", 0.2f, {"click", "appear"}, Particles("AppearVFX"),
       HapticType::Selection},
      {"PickUp", Board({{7, "001"}}), "", "press {7}\nframes 1\n", 0.1f, {"pick"}, RaisedOver(7), HapticType::Warning},
      {"DropOnAnEmptySlot", Board({{7, "001"}}), "", "drag 7 2\n", 0.2f, {"place"}, Particles("PlacedSmoke"),
       HapticType::LightImpact, Except("place")},
      {"Merge", Board({{7, "001"}, {2, "001"}}), "", "drag 7 2\n", 0.2f, {"merge"}, Particles("MergeVFX"),
       HapticType::HeavyImpact, Except("merge")},
      {"Swap", Board({{7, "001"}, {2, "101"}}), "", "drag 7 2\n", 0.2f, {"swap"}, Particles("PlacedSmoke"),
       HapticType::MediumImpact, Except("swap")},
      {"DropBackOnItsSlot", Board({{7, "001"}}), "", "drag 7 7\n", 0.1f, {"cancel"}, RaisedOver(7),
       HapticType::SoftImpact, Except("cancel")},
      {"MeleeHit", Board({{12, "003"}}), kFight, "", 30, {"hit"}, Particles("HitSparks"), HapticType::LightImpact},
      {"RangedHit", Board({{12, "103"}}), kFight, "", 30, {"shot", "impact"}, Particles("Impact"),
       HapticType::LightImpact},
      {"Death", Board({{12, "005"}}), kFight, "", 30, {"death"}, Particles("DeathPuff"), HapticType::MediumImpact},
      {"Win", Board({{12, "008"}, {11, "008"}}), kFight, "", 40, {"win"}, Particles("Confetti"), HapticType::Success},
      {"Loss", Board({{12, "001"}}), kFight, "", 40, {"lose"}, LossScreenPopsIn(), HapticType::Failure, {"win"},
       Board({{12, "010"}, {11, "010"}, {13, "010"}})},
      {"HudButton", Board({}), "", "click settingsBtn\n", 0.2f, {"click"}, Scaled("settingsBtn"), HapticType::Selection},
      {"PopupClose", Board({{7, "001"}, {2, "001"}}), "drag 7 2\n", "click mergePanelCloseBtn\n", 0.2f, {"click"},
       Scaled("mergePanelCloseBtn"), HapticType::Selection},
      {"Switch", Board({}), "click cardsBtn\n", "click cardsTab1\n", 0.2f, {"click"}, Scaled("cardsTab1"),
       HapticType::Selection},
  };
}

struct Run {
  Case c;
  bool settingsOn;
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.c.name << (r.settingsOn ? "" : " with sound and vibration off"); }

class ActionFeedback : public ::testing::TestWithParam<Run> {};

int StartsOf(engine::Engine& e, const std::string& clip) { return e.System<engine::AudioSystem>().StartCount(clip); }

TEST_P(ActionFeedback, SoundEffectAndHaptic) {
  const Case& c = GetParam().c;
  const bool on = GetParam().settingsOn;
  MainSceneHarness h;
  h.e.Store().SetInt(UISettings::kSoundOn, on ? 1 : 0);
  h.e.Store().SetInt(UISettings::kVibrationOn, on ? 1 : 0);
  ASSERT_EQ(h.Run(std::string(kTutorialDone) + "set player_board str:" + c.board + "\nscene Main\nframes 3\n"), "");
  if (!c.enemy.empty()) GPExecutor::Instance()->Gameplay<GPMerge>()->enemyBoard->DeserializePositioning(c.enemy);
  ASSERT_EQ(h.Run(c.pre), "");

  auto& audio = h.e.System<engine::AudioSystem>();
  std::map<std::string, int> before;
  for (const auto& clip : c.sounds) before[clip] = StartsOf(h.e, clip);
  for (const auto& clip : c.others) before[clip] = StartsOf(h.e, clip);
  const size_t haptics = engine::Haptics::Played().size();
  auto started = [&](const std::string& clip) { return StartsOf(h.e, clip) > before[clip]; };
  auto felt = [&] {
    for (size_t i = haptics; i < engine::Haptics::Played().size(); ++i)
      if (engine::Haptics::Played()[i].type == c.haptic) return true;
    return false;
  };
  // Listening: the mix of what plays right after each new sound.
  float loudest = 0;
  int lastTotal = 0;
  auto listen = [&] {
    int total = 0;
    for (const auto& [clip, n] : audio.StartCounts()) total += n;
    if (total == lastTotal) return;
    lastTotal = total;
    for (float s : audio.RenderMix(256)) loudest = std::max(loudest, std::abs(s));
  };
  listen();

  // "{N}": the screen pixel of the unit on player slot N, at its middle.
  std::string act = c.act;
  if (const size_t at = act.find('{'); at != std::string::npos) {
    const size_t end = act.find('}', at);
    MergeChamp* board = GPExecutor::Instance()->Gameplay<GPMerge>()->playerBoard.Get();
    Champion* u = board->SlotAt(std::stoi(act.substr(at + 1, end - at - 1)))->Unit();
    ASSERT_NE(u, nullptr);
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(u->GetTransform().Position() + glm::vec3(0, 0.7f, 0));
    act.replace(at, end - at + 1, std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
  }
  const Check effect = c.effect(h.e);
  ASSERT_EQ(h.Run(act), "");
  listen();
  bool seen = effect();
  auto done = [&] {
    return seen && felt() == on && std::all_of(c.sounds.begin(), c.sounds.end(), started);
  };
  for (int frame = 0; frame < int(c.seconds * 60) && !(on && done()); ++frame) {
    ASSERT_EQ(h.Run("frames 1\n"), "");
    listen();
    seen = seen || effect();
  }

  EXPECT_TRUE(seen) << "no effect";
  for (const auto& clip : c.sounds) EXPECT_TRUE(started(clip)) << clip << " did not play";
  for (const auto& clip : c.others) EXPECT_FALSE(started(clip)) << clip << " played too";
  if (on) {
    EXPECT_TRUE(felt()) << engine::ToString(c.haptic) << " not felt";
    EXPECT_GT(loudest, 0.01f) << "nothing heard";
  } else {
    EXPECT_EQ(engine::Haptics::Played().size(), haptics) << "a haptic with vibration off";
    EXPECT_EQ(engine::AudioListener::Volume(), 0.f);
    EXPECT_EQ(loudest, 0.f) << "heard with sound off";
  }
}

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const Case& c : Cases())
    for (bool on : {true, false}) runs.push_back({c, on});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(MainScene, ActionFeedback, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                           return std::string(info.param.c.name) + (info.param.settingsOn ? "" : "SettingsOff");
                         });

// Every button and switch of every scene clicks, punches and buzzes when pressed.
TEST(ActionFeedbackScenes, EveryControlOfEverySceneHasItsClickAndPress) {
  for (const char* scene : {"Main", "Bonus", "Intro", "Menu"}) {
    SCOPED_TRACE(scene);
    MainSceneHarness h;
    ASSERT_EQ(h.Run(std::string(kTutorialDone) + "scene " + scene + "\nframes 3\n"), "");
    int controls = 0;
    auto check = [&](engine::Component& c) {
      ++controls;
      EXPECT_NE(c.GetSceneObject().GetComponent<SFXChild>(), nullptr) << c.GetSceneObject().Name() << " plays no click";
      EXPECT_NE(c.GetSceneObject().GetComponent<ButtonFeedback>(), nullptr) << c.GetSceneObject().Name() << " does not punch";
    };
    for (engine::ui::Button* b : h.e.FindAll<engine::ui::Button>(true)) check(*b);
    for (engine::ui::Toggle* t : h.e.FindAll<engine::ui::Toggle>(true)) check(*t);
    EXPECT_GT(controls, 0);
  }
}

// A result screen pops in from smaller to the size the screen layout fitted it to, each time.
TEST(ActionFeedbackScenes, AResultScreenPopsInToItsFittedSize) {
  MainSceneHarness h;
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  engine::Screen::SetSize(960, 540);  // landscape: the panels shrink to fit
  ASSERT_EQ(h.Run(std::string(kTutorialDone) + "scene Main\nframes 3\n"), "");
  UIResult* lose = h.e.FindFirst<UIManager>(true)->loseResult.Get();
  ASSERT_TRUE(lose && lose->panel);
  const glm::vec3 fitted = lose->panel->GetTransform().LocalScale();
  ASSERT_LT(fitted.x, 1.f);
  for (int shown = 0; shown < 2; ++shown) {
    lose->GetSceneObject().SetActive(true);
    EXPECT_LT(lose->panel->GetTransform().LocalScale().x, fitted.x * 0.9f);
    ASSERT_EQ(h.Run("wait 0.1\n"), "");
    lose->GetSceneObject().SetActive(false);  // closed midway
    lose->GetSceneObject().SetActive(true);
    ASSERT_EQ(h.Run("wait 1\n"), "");
    EXPECT_EQ(lose->panel->GetTransform().LocalScale(), fitted);
    lose->GetSceneObject().SetActive(false);
  }
  engine::Screen::SetSize(width, height);
}

// A full field fighting: a blow sound starts at most a few times in a short window, and the hit
// haptic at most once per its gap, however many units strike together.
TEST(ActionFeedbackLimits, AFullFieldStaysWithinTheSoundAndHapticLimits) {
  MainSceneHarness h;
  std::string full;
  for (int i = 0; i < 15; ++i) full += i % 2 ? "104" : "004";
  ASSERT_EQ(h.Run(std::string(kTutorialDone) + "set player_board str:" + full + "\nscene Main\nframes 3\n"), "");
  GPExecutor::Instance()->Gameplay<GPMerge>()->enemyBoard->DeserializePositioning(full);
  ASSERT_EQ(h.Run(kFight), "");
  int most = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const int n = StartsOf(h.e, "hit") + StartsOf(h.e, "impact");
    ASSERT_EQ(h.Run("frames 1\n"), "");
    most = std::max(most, StartsOf(h.e, "hit") + StartsOf(h.e, "impact") - n);
  }
  EXPECT_GT(StartsOf(h.e, "hit"), 0);
  EXPECT_LE(most, 2 * UnitSound::kMaxStarts) << "blows started in one frame";
  int lightImpacts = 0;
  for (const auto& ev : engine::Haptics::Played()) lightImpacts += ev.type == HapticType::LightImpact;
  EXPECT_GT(lightImpacts, 0);
  EXPECT_LE(lightImpacts, int(20 / HitEffect::kHitHapticGap) + 1);
}

}  // namespace
