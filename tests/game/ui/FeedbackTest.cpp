/*
 * Exercises the small feedback and settings components: stored switches, render scale, haptics,
 * counting text, safe area, frame statistics, the rating link and click sounds. The fixture tests
 * put components on a bare scene, step the engine once where a start hook matters, then drive them
 * and read back the store, the audio and haptics state or a text. Two tests load shipped scenes
 * through the harness to check that the same settings hold there. Volume, haptics, time scale and
 * the simulated screen are reached through static calls rather than through the component under
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/WebLink.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/ContentLoader.h"
#include "game/data/Strings.h"
#include "game/merge/HapticShortcut.h"
#include "game/ui/MSafeArea.h"
#include "game/ui/PerformanceStatistics.h"
#include "game/ui/RateGame.h"
#include "game/ui/SFXGroup.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITextCountAnimation.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

// Gives each test its own engine and an empty active scene. The two toggle pointers stay null
// until Settings() has run.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Scenes().SetActiveScene(e.Scenes().CreateScene("Level"));
  }
  engine::SceneObject* Make(const std::string& name) { return e.CreateObject(name); }
  // Builds the settings component with its two toggles and a hidden pause panel, and keeps the
  // toggles in the fixture. Stored values meant for it are written before this call, and one step
  // after it lets them take effect.
  UISettings* Settings() {
    engine::Engine::BuildScope scope(e);  // fields first, then the creation hooks, as in a scene
    auto* o = Make("settings");
    sound = Make("sound")->AddComponent<engine::ui::Toggle>();
    vibration = Make("vibration")->AddComponent<engine::ui::Toggle>();
    auto* s = o->AddComponent<UISettings>();
    s->soundToggle = sound;
    s->vibrationToggle = vibration;
    s->pauseGamePanel = Make("panel");
    s->pauseGamePanel->SetActive(false);
    return s;
  }

  engine::Engine e;
  engine::ui::Toggle* sound = nullptr;
  engine::ui::Toggle* vibration = nullptr;
};

TEST_F(FeedbackTest, NothingStoredMeansSoundAndHapticsOn) {
  // Both outputs start at values the defaults would not give, so the checks below can only pass if
  // the settings applied them.
  engine::AudioListener::SetVolume(0.3f);
  engine::Haptics::SetHapticsActive(false);
  Settings();
  e.Step(1 / 60.f);
  EXPECT_TRUE(sound->IsOn());
  EXPECT_TRUE(vibration->IsOn());
  EXPECT_EQ(engine::AudioListener::Volume(), 1.f);
  EXPECT_TRUE(engine::Haptics::HapticsActive());
}

TEST_F(FeedbackTest, StoredSwitchesApplyAtStartAndPauseResumeKeepsSoundOff) {
  e.Store().SetInt(UISettings::kSoundOn, 0);
  e.Store().SetInt(UISettings::kVibrationOn, 0);
  UISettings* s = Settings();
  e.Step(1 / 60.f);
  EXPECT_FALSE(sound->IsOn());
  EXPECT_EQ(engine::AudioListener::Volume(), 0.f);
  EXPECT_FALSE(engine::Haptics::HapticsActive());

  // Pausing stops game time and silences the listener; resuming puts time back but leaves the
  // volume at what the sound switch allows, here 0.
  s->PauseGame();
  EXPECT_TRUE(UISettings::IsPause());
  EXPECT_TRUE(s->pauseGamePanel->ActiveSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  s->ResumeGame();
  EXPECT_FALSE(UISettings::IsPause());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::AudioListener::Volume(), 0.f) << "resuming must not bring back a muted sound";

  sound->SetIsOn(true);  // as a click does
  EXPECT_EQ(e.Store().GetInt(UISettings::kSoundOn), 1);
  EXPECT_EQ(engine::AudioListener::Volume(), 1.f);
  s->PauseGame();
  EXPECT_EQ(engine::AudioListener::Volume(), 0.f);
}

// Scenes without the settings panel still honour the stored switches from their first frame.
TEST(StoredSettings, HoldInEveryScene) {
  MainSceneHarness h;
  engine::Haptics::Reset();
  for (const char* scene : {"Preload", "Bonus", "Intro", "Main"}) {
    for (int on : {0, 1}) {
      h.e.Store().SetInt(UISettings::kSoundOn, on);
      h.e.Store().SetInt(UISettings::kVibrationOn, on);
      // Sets both outputs to the opposite of the stored switches: for on = 0 the volume is 1 and
      // haptics run, for on = 1 both are off. A scene that ignores the store fails.
      engine::AudioListener::SetVolume(1.f - float(on));
      engine::Haptics::SetHapticsActive(on == 0);
      ASSERT_EQ(h.Run(std::string("scene ") + scene + "\nframes 1"), "") << scene;
      EXPECT_EQ(engine::AudioListener::Volume(), float(on)) << scene << " sound " << on;
      EXPECT_EQ(engine::Haptics::HapticsActive(), on == 1) << scene << " vibration " << on;
    }
  }
  engine::Haptics::Reset();
}

// A switch is on disk the moment it is flipped: a kill right after keeps the mute.
TEST_F(FeedbackTest, ASwitchIsCommittedAtOnce) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("mb-settings-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(e.Store().Open(dir / "prefs.db"));
  Settings();
  e.Step(1 / 60.f);
  sound->SetIsOn(false);
  vibration->SetIsOn(false);
  {
    engine::PreferenceStore reader;  // what a new process reads after a kill
    ASSERT_TRUE(reader.Open(dir / "prefs.db"));
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(reader.GetInt(UISettings::kSoundOn, -1), 0);
    EXPECT_EQ(reader.GetInt(UISettings::kVibrationOn, -1), 0);
  }
  e.Store().Close();
  fs::remove_all(dir);
}

// The render scale's choice is kept in the store, applied to the renderer at start and shown on
// its button, in the language shown; the button goes Auto, High, Low and round again; an unknown
// stored value is Auto.
TEST_F(FeedbackTest, RenderScaleChoiceIsStoredAppliedAndCycled) {
  using M = engine::RenderScaleMode;
  engine::RenderSystem& rs = e.System<engine::RenderSystem>();
  auto table = std::make_shared<StringTable>();
  std::string error;
  ASSERT_TRUE(game::LoadStringTable(std::filesystem::path(MB_CONTENT_DIR) / game::kStringsFile, *table, &error)) << error;
  e.Assets().Add(table);
  e.Store().SetString(Strings::kLanguageKey, "en");
  Strings::ChooseLanguage(e);
  e.Store().SetString(UISettings::kRenderScale, "Low");
  UISettings* s = Settings();
  auto* label = Make("scaleLabel")->AddComponent<engine::ui::Text>();
  s->renderScaleLabel = label;
  e.Step(1 / 60.f);
  EXPECT_EQ(rs.renderScale.Mode(), M::Low);
  EXPECT_EQ(label->text, "LOW");
  // No step runs between the language change and the check, so the label must be rewritten within
  // the call.
  ASSERT_TRUE(Strings::SetLanguage("de", false));
  EXPECT_EQ(label->text, "NIEDRIG");
  ASSERT_TRUE(Strings::SetLanguage("en", false));
  // The mode is Low at this point, so the first press already wraps to Auto and the fourth wraps
  // again.
  const char* expected[] = {"Auto", "High", "Low", "Auto"};
  for (const char* name : expected) {
    s->NextRenderScale();
    EXPECT_EQ(e.Store().GetString(UISettings::kRenderScale), name);
    EXPECT_STREQ(engine::RenderScaleModeName(rs.renderScale.Mode()), name);
  }
  e.Store().SetString(UISettings::kRenderScale, "Ultra");
  EXPECT_EQ(UISettings::StoredRenderScale(), M::Auto);
}

// Traces game time: the first play is at 0, the call at 0.1 s is refused, ten paused steps add
// nothing, and two steps of 0.25 s bring the clock to 0.6 s, past the 0.5 s cooldown.
TEST_F(FeedbackTest, AHapticCooldownCountsGameTime) {
  auto* h = Make("h")->AddComponent<HapticShortcut>();
  h->hapticType = engine::HapticType::MediumImpact;
  h->hapticCooldown = 0.5f;
  auto played = [] { return engine::Haptics::Played().size(); };
  h->PlayHaptic();
  e.Step(0.1f);
  h->PlayHaptic();
  EXPECT_EQ(played(), 1u);
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) e.Step(0.1f);
  h->PlayHaptic();
  EXPECT_EQ(played(), 1u) << "paused time does not run the cooldown down";
  engine::Time::SetTimeScale(1);
  e.Step(0.25f);
  e.Step(0.25f);
  h->PlayHaptic();
  ASSERT_EQ(played(), 2u);
  EXPECT_EQ(engine::Haptics::Played()[1].type, engine::HapticType::MediumImpact);
  EXPECT_FALSE(engine::Haptics::Played()[1].rumbled);
}

TEST_F(FeedbackTest, TheButtonAndToggleFormsPlayOnTheirControl) {
  auto* o = Make("b");
  auto* btn = o->AddComponent<engine::ui::Button>();
  o->AddComponent<HapticShortcutButton>();
  auto* t = Make("t")->AddComponent<engine::ui::Toggle>();
  t->GetSceneObject().AddComponent<HapticShortcutToggle>();
  e.Step(1 / 60.f);
  btn->Click();
  t->SetIsOn(true);
  t->SetIsOn(false);
  // One for the click and one for each flip: switching a toggle off plays as well.
  EXPECT_EQ(engine::Haptics::Played().size(), 3u);
}

TEST_F(FeedbackTest, ACountShowsStepsForASecondAndEndsExactlyOnTheTarget) {
  auto* text = Make("gold")->AddComponent<engine::ui::Text>();
  auto* c = text->GetSceneObject().AddComponent<UITextCountAnimation>();
  c->SetTargetValue(500, false);
  std::vector<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    e.Step(1 / 60.f);
    seen.push_back(text->text);
  }
  // 30 frames are half of the one-second count, so the text is strictly between the ends.
  const int mid = std::stoi(seen.back());
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 500);
  // Hidden midway: the final value at once; the count still ends there.
  text->GetSceneObject().SetActive(false);
  // Read without a step: hiding the object must write the final value itself.
  EXPECT_EQ(text->text, "500");
  text->GetSceneObject().SetActive(true);
  for (int i = 0; i < 40; ++i) e.Step(1 / 60.f);
  EXPECT_EQ(text->text, "500");
  EXPECT_FALSE(c->IsCounting());

  c->SetTargetValue(-3, true);
  EXPECT_EQ(text->text, "-3");
  c->useSeperator = true;
  c->SetText(1234567);
  EXPECT_EQ(text->text, "1,234,567");
  c->SetText(-1000);
  EXPECT_EQ(text->text, "-1,000");
  c->SetText(999);
  EXPECT_EQ(text->text, "999");
  // The magnitude of INT64_MIN does not fit in int64_t, so simply negating it before grouping the
  // digits would overflow.
  EXPECT_EQ(UITextCountAnimation::Grouped(INT64_MIN), "-9,223,372,036,854,775,808");
}

// Counts up to the 64-bit limits (a stored gold of INT64_MAX) show only values between the ends.
TEST_F(FeedbackTest, ACountToTheLimitsStaysBetweenItsEnds) {
  // Each pair strains the arithmetic differently: INT64_MAX rounds up to 2^63 as a float or
  // double, which no longer fits in int64_t; INT64_MAX - 3 is closer to its end than a double can
  // resolve; the third counts down; the distance from INT64_MIN to INT64_MAX overflows a signed
  // subtraction; and 7 to 7 has no distance at all.
  const std::pair<int64_t, int64_t> cases[] = {{0, INT64_MAX}, {INT64_MAX - 3, INT64_MAX}, {INT64_MAX, 0},
                                               {INT64_MIN, INT64_MAX}, {7, 7}};
  for (const auto& [from, to] : cases)
    for (float k : {0.f, 0.25f, 0.5f, 0.999f, 1.f}) {
      const int64_t v = UITextCountAnimation::Between(from, to, k);
      EXPECT_GE(v, std::min(from, to)) << from << ".." << to << " at " << k;
      EXPECT_LE(v, std::max(from, to)) << from << ".." << to << " at " << k;
    }
  EXPECT_EQ(UITextCountAnimation::Between(0, INT64_MAX, 1.f), INT64_MAX);
  EXPECT_EQ(UITextCountAnimation::Between(0, 500, 0.5f), 250);
  auto* text = Make("gold")->AddComponent<engine::ui::Text>();
  auto* c = text->GetSceneObject().AddComponent<UITextCountAnimation>();
  c->SetTargetValue(INT64_MAX, false);
  // 70 frames run past the end of the count; a value that wrapped would show a minus sign.
  for (int i = 0; i < 70; ++i) {
    e.Step(1 / 60.f);
    EXPECT_NE(text->text[0], '-') << text->text;
  }
  EXPECT_EQ(text->text, std::to_string(INT64_MAX));
}

// The anchors are the safe rectangle divided by the screen size: 50 / 1000 and 100 / 2000 both
// give 0.05, (50 + 900) / 1000 gives 0.95 and (100 + 1700) / 2000 gives 0.9.
TEST_F(FeedbackTest, TheSafeAreaSetsAnchorsAndTheConformFlagsReleaseThem) {
  engine::Screen::SetSize(1000, 2000);
  engine::Screen::SetSimulatedSafeArea({50, 100, 900, 1700});
  auto* o = Make("panel");
  auto* rect = o->AddComponent<engine::ui::RectTransform>();
  auto* safe = o->AddComponent<MSafeArea>();
  safe->Logging = true;
  engine::LogCapture log;
  e.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.05f);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.95f);
  EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.9f);
  EXPECT_TRUE(log.Contains("New safe area applied to panel: x=50, y=100, w=900, h=1700 on full extents w=1000, h=2000"));
  safe->ConformX = safe->ConformY = false;
  safe->ApplySafeArea(engine::Screen::GetSafeArea());
  EXPECT_EQ(rect->anchorMin, glm::vec2(0));
  EXPECT_EQ(rect->anchorMax, glm::vec2(1));

  // Insets follow a new screen size.
  safe->ConformX = safe->ConformY = true;
  engine::Screen::ClearSimulatedSafeArea();
  // The second value is the inset from the top and the fourth from the bottom, in pixels: at
  // height 1000 they give (1000 - 100) / 1000 = 0.9 and 50 / 1000 = 0.05.
  MSafeArea::SetSimulatedInsets({0, 100, 0, 50});
  engine::Screen::SetSize(500, 1000);
  e.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.9f);
}

// The phone table, switched on for the designer: a window of a listed phone's size gets its area.
TEST_F(FeedbackTest, TheDeviceTableAppliesOnlyWhenSwitchedOn) {
  engine::Screen::SetSize(1125, 2436);
  auto* rect = Make("panel")->AddComponent<engine::ui::RectTransform>();
  auto* safe = rect->GetSceneObject().AddComponent<MSafeArea>();
  e.Step(1 / 60.f);
  EXPECT_EQ(MSafeArea::Sim(), MSafeArea::SimDevice::None);
  EXPECT_EQ(rect->anchorMin, glm::vec2(0));
  MSafeArea::SimulateDevices() = true;
  safe->Refresh();
  EXPECT_EQ(MSafeArea::Sim(), MSafeArea::SimDevice::iPhoneX);
  // 0.04187192 of 2436 pixels is 102, the bottom edge; adding the height fraction gives the top
  // anchor.
  EXPECT_NEAR(rect->anchorMin.y, 0.04187192f, 1e-6f);
  EXPECT_NEAR(rect->anchorMax.y, 0.04187192f + 0.9039409f, 1e-6f);
  engine::Screen::SetSize(1440, 2960);
  e.Step(1 / 60.f);
  EXPECT_EQ(MSafeArea::Sim(), MSafeArea::SimDevice::Pixel3XL_LSL);
  EXPECT_NEAR(rect->anchorMax.y, 0.94222975f, 1e-6f);
  // The switch is static and would otherwise stay on for later tests.
  MSafeArea::SimulateDevices() = false;
}

TEST_F(FeedbackTest, SafeAreaInsetsParseOrSayWhatIsWrong) {
  glm::vec4 v;
  std::string error;
  EXPECT_TRUE(MSafeArea::ParseInsets("0,90,0,60.5", v, error));
  EXPECT_EQ(v, glm::vec4(0, 90, 0, 60.5f));
  // Covers an empty string, too few and too many values, a negative one, letters, an empty field
  // and NaN, which can parse as a number but is no usable inset.
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,-2,3,4", "a,b,c,d", "1,,3,4", "nan,0,0,0"}) {
    EXPECT_FALSE(MSafeArea::ParseInsets(bad, v, error)) << bad;
    EXPECT_NE(error.find("--safe-area"), std::string::npos);
  }
}

TEST_F(FeedbackTest, ASampleShowsAverageBestAndWorstAsFramesPerSecond) {
  auto* text = Make("fps")->AddComponent<engine::ui::Text>();
  auto* stats = text->GetSceneObject().AddComponent<PerformanceStatistics>();
  stats->fpsDisplay = text;
  stats->sampleDuration = 1.22f;
  // 50 frames in 1.25 seconds, the best 0.02 and the last, worst, 0.04 ending the sample.
  for (int i = 0; i < 25; ++i) stats->Sample(0.02f);
  // 25 frames of 0.02 s make 0.5 s and these 24 add 0.71 s, so at 1.21 s the sample is still short
  // of 1.22 s and nothing is shown.
  for (int i = 0; i < 24; ++i) stats->Sample(0.71f / 24);
  EXPECT_EQ(text->text, "");
  stats->Sample(0.04f);
  // 50 frames in 1.25 s average 40; 1 / 0.02 is 50 and 1 / 0.04 is 25.
  EXPECT_EQ(text->text, "FPS\nA: 40\nB: 50\nW: 25");
  stats->displayMode = PerformanceStatistics::DisplayMode::MS;
  for (int i = 0; i < 3; ++i) stats->Sample(0.5f);  // ends past 1.22 only with the third
  EXPECT_EQ(text->text, "FPS\nA: 500.0\nB: 500.0\nW: 500.0") << "a new sample starts after each report";
}

TEST_F(FeedbackTest, RateOpensTheStorePageWithoutAShellAndCloses) {
  std::vector<std::vector<std::string>> launched;
  engine::WebLink::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto* popup = Make("ratePopup");
  auto* rate = popup->AddComponent<RateGame>();
  rate->packageName = "studio.example.game";
  rate->ratePopup = popup;
  rate->RateUs();
  // Removed before the assertions, because the lambda refers to the local list and a failing
  // ASSERT leaves the test early.
  engine::WebLink::SetLauncher({});
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{engine::WebLink::kOpener, rate->storeLink}));
  EXPECT_EQ(rate->storeLink, std::string(RateGame::kStoreLinkPrefix) + "studio.example.game");
  EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(FeedbackTest, EveryChildOfAGroupPlaysTheSharedSource) {
  auto* g = Make("group")->AddComponent<SFXGroup>();
  auto* src = g->GetSceneObject().AddComponent<engine::SoundSource>();
  src->clip = engine::SoundSynth::Make({}, "click");
  g->source = src;
  auto* b = Make("b")->AddComponent<engine::ui::Button>();
  auto* t = Make("t")->AddComponent<engine::ui::Toggle>();
  // Added after the controls exist; neither is parented to the group, yet both must end up on its
  // source.
  g->GetSceneObject().AddComponent<SFXForEveryButton>()->group = g;
  e.Step(1 / 60.f);
  EXPECT_FALSE(src->IsPlaying());
  b->Click();
  EXPECT_TRUE(src->IsPlaying());
  // Stopped so that the next check cannot pass on the sound of the button.
  src->Stop();
  t->SetIsOn(true);
  EXPECT_TRUE(src->IsPlaying()) << "a switch clicks too";
}

// The shipped main scene: every button clicks, the settings panel pauses and its switches
// persist into the next load.
TEST(Settings, ThePanelPausesAndItsSwitchesPersistAndMute) {
  MainSceneHarness h;
  // The three dumps are taken with the panel open, after flipping both switches and closing it,
  // and after loading the scene again.
  ASSERT_EQ(h.Run("scene Main\nframes 5\nclick settingsBtn\ndump\nclick soundToggle\nclick vibrationToggle\n"
                  "click settingsCloseBtn\ndump\nscene Main\nframes 5\ndump\n"),
            "");
  const auto d = h.Dumps();
  EXPECT_EQ(d[0]["settings"]["paused"], true);
  // Muted by the pause alone; the sound switch has not been touched yet.
  EXPECT_EQ(d[0]["settings"]["volume"], 0);
  EXPECT_EQ(d[1]["settings"], (nlohmann::json{{"sound", false}, {"vibration", false}, {"volume", 0}, {"haptics", false}, {"paused", false}}));
  EXPECT_EQ(d[1]["store"]["Sound On"], 0);
  EXPECT_EQ(d[2]["settings"]["volume"], 0);
  EXPECT_EQ(d[2]["settings"]["haptics"], false);
  for (engine::ui::Button* b : h.e.FindAll<engine::ui::Button>(true))
    EXPECT_NE(b->GetSceneObject().GetComponent<SFXChild>(), nullptr) << b->GetSceneObject().Name() << " plays no click";
}

}  // namespace
