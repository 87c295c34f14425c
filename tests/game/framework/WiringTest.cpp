#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIEnvironmentProgress.h"

namespace {

const char* kLine = "UIEnvironmentProgress on 'Progress': field 'environmentBarSteps' is not set; the operation does nothing";

// A reference left empty keeps the operation a no-op, and the log names the object and the field
// once per engine, not on every call.
TEST(WiringTest, AnUnsetFieldIsReportedOncePerObjectAndEngine) {
  engine::LogCapture log;
  {
    engine::Engine e;
    auto* bar = engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>();
    bar->FillEnvironmentBar(3);
    bar->FillEnvironmentBar(4);
    EXPECT_EQ(bar->StepState(0), -1);
    EXPECT_EQ(log.Count(kLine), 1u);
    auto* other = engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>();
    other->FillEnvironmentBar(3);
    EXPECT_EQ(log.Count(kLine), 2u) << "another object says it again";
  }
  engine::Engine next;
  engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>()->FillEnvironmentBar(1);
  EXPECT_EQ(log.Count(kLine), 3u) << "a new engine starts with nothing reported";
}

}  // namespace
