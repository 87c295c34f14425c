/*
 * Checks what components do when a reference they need was left empty: they skip the work and log
 * one line naming the object and the field. The log capture stands in for the reader of that line,
 * and counting the matches shows that repeated calls and frames do not repeat it. What was already
 * reported is remembered per object and per engine, so engines are created and dropped on purpose.
 * The second test runs the same check over a table of components.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/gameplay/GameTutorial.h"
#include "game/merge/MergeDrawBonus.h"
#include "game/startup/SceneLoading.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "game/ui/UILevelBonusV2.h"
#include "game/ui/UIResult.h"
#include "game/ui/UISettingsToggle.h"

namespace {

// Both the object name and the field are part of the text, so the objects in this test have to be
// called 'Progress'.
const char* kLine = "UIEnvironmentProgress on 'Progress': field 'environmentBarSteps' is not set; the operation does nothing";

// A reference left empty keeps the operation a no-op, and the log names the object and the field
// once per engine, not on every call.
TEST(WiringTest, AnUnsetFieldIsReportedOncePerObjectAndEngine) {
  // Declared outside the engine's block so that it outlives the first engine: the counts add up
  // over both, 1, then 2, then 3.
  engine::LogCapture log;
  {
    engine::Engine e;
    auto* bar = engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>();
    bar->FillEnvironmentBar(3);
    bar->FillEnvironmentBar(4);
    // With no steps set there is no state to read, and the query answers -1.
    EXPECT_EQ(bar->StepState(0), -1);
    EXPECT_EQ(log.Count(kLine), 1u);
    // The name is the same on purpose. The second line shows that reports are kept per object and
    // not per text.
    auto* other = engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>();
    other->FillEnvironmentBar(3);
    EXPECT_EQ(log.Count(kLine), 2u) << "another object says it again";
  }
  engine::Engine next;
  engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>()->FillEnvironmentBar(1);
  EXPECT_EQ(log.Count(kLine), 3u) << "a new engine starts with nothing reported";
}

// Required references: the component does nothing where one is empty and says so in one error
// line naming object, component and field; it says it once however often it is asked.
TEST(WiringTest, AnUnsetRequiredReferenceIsOneErrorLine) {
  // The action is a plain function pointer, so its lambdas cannot capture anything. They reach the
  // engine through the free CreateObject and Engine::Current(), which need an engine to exist when
  // run() is called.
  struct Case {
    const char* what;
    void (*run)();
    const char* line;
  };
  const Case cases[] = {
      {"a switch without its toggle", [] { engine::CreateObject("Sound")->AddComponent<UISettingsToggle>(); },
       "UISettingsToggle on 'Sound': field 'toggle' is not set"},
      {"a switch without its looks",
       [] {
         engine::SceneObject* o = engine::CreateObject("Sound");
         // With a Toggle on the same object the first reference is met, so the report names the
         // next empty one, the graphic for the off state.
         o->AddComponent<engine::ui::Toggle>();
         o->AddComponent<UISettingsToggle>()->OnToggleValueChange(false);
       },
       "UISettingsToggle on 'Sound': field 'toggleOffGraphic' is not set"},
      {"the bonus browser without its list", [] { engine::CreateObject("Browser")->AddComponent<UILevelBonusV2>(); },
       "UILevelBonusV2 on 'Browser': field 'itemHolder' is not set"},
      {"a tutorial without its panels",
       [] {
         // Asked twice, because the single line has to hold over repeated calls.
         auto* t = engine::CreateObject("Tutorial")->AddComponent<GameTutorial>();
         t->CheckTutorial();
         t->CheckTutorial();
       },
       "GameTutorial on 'Tutorial': field 'startFightBtn' is not set"},
      // Read every frame: still one line.
      {"a result screen without its arrow",
       [] {
         engine::CreateObject("Wheel")->AddComponent<UIResult>();
         for (int i = 0; i < 5; ++i) engine::Engine::Current().Step(1.f / 60);
       },
       "UIResult on 'Wheel': field 'arrow' is not set"},
      {"a bonus layout without its boards",
       [] { engine::CreateObject("Layout")->AddComponent<MergeDrawBonus>()->Init(0); },
       "MergeDrawBonus on 'Layout': field 'mergeDraw' is not set"},
      {"a flash screen without its loader",
       [] {
         engine::CreateObject("Flash")->AddComponent<Velmora::LoadOpenAdsAfterLoadFlashScreen>();
         // One frame is enough for the missing loader to be reported.
         engine::Engine::Current().Step(1.f / 60);
       },
       "Velmora.LoadOpenAdsAfterLoadFlashScreen on 'Flash': field 'sceneAutoLoad' is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new log and a new engine for each row keep the counts apart, which matters because two
    // rows use an object named "Sound".
    engine::LogCapture log;
    engine::Engine e;
    c.run();
    EXPECT_EQ(log.Count(c.line), 1u);
    // The count above does not look at the level, so this adds that the line was logged as an
    // error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
  }
}

}  // namespace
