#pragma once
// A portrait screen at the reference resolution (one pixel per canvas unit), one canvas and an
// event system, with helpers that drive the pointer through the engine's input queue.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBuilder.h"

namespace engine::ui::test {

struct UIFixture : ::testing::Test {
  Engine engine;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    canvas = UIBuilder::CreateCanvas(engine, "Canvas");
    events = EventSystem::Ensure(engine);
    Step();
  }
  void TearDown() override { Screen::SetSize(540, 960); }

  Transform* Root() { return &canvas->GetTransform(); }
  void Step() { engine.Step(1.f / 60); }
  void Move(glm::vec2 p) {
    engine.GetInput().QueuePointerMove(p);
    Step();
  }
  void Press(glm::vec2 p) {
    engine.GetInput().QueuePointerMove(p);
    engine.GetInput().QueueButton(0, true);
    Step();
  }
  void Release(glm::vec2 p) {
    engine.GetInput().QueuePointerMove(p);
    engine.GetInput().QueueButton(0, false);
    Step();
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }
  // A button centred at canvas point `centre` (canvas origin bottom left) with a click counter.
  Button* MakeButton(const char* name, glm::vec2 centre, glm::vec2 size, int* clicks, Transform* parent = nullptr) {
    Button* b = UIBuilder::CreateButton(engine, name, parent ? parent : Root(), "");
    auto* rt = b->GetComponent<RectTransform>();
    rt->Place({0, 0}, centre, size);
    if (clicks) b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace engine::ui::test
