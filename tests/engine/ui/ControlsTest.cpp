/*
 * Drives an input field, toggles, a slider and a button through simulated input and checks both
 * their state and the events they raise. Text and keys are queued on the engine's input and take
 * effect at the next Step, while pointer actions go through the fixture's Click, Press, Move and
 * Release. Listeners append to local vectors, so a test can check how many events came and in
 * which order, including that silent changes add none. Positions are in a 1080 x 1920 space, with
 * y growing upward.
 */
#include <string>
#include <vector>

#include "UITestFixture.h"

namespace engine::ui::test {
namespace {

using ControlsTest = UIFixture;

TEST_F(ControlsTest, InputFieldTypesOnlyWhileFocusedAndEndsEdit) {
  InputField* field = UIBuilder::CreateInputField(engine, "Level", Root(), "level");
  field->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {500, 100});
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = 3;
  std::vector<std::string> ended, changed;
  field->onEndEdit.Add([&](std::string s) { ended.push_back(s); });
  field->onValueChanged.Add([&](std::string s) { changed.push_back(s); });

  engine.GetInput().QueueText("5");  // not focused: ignored
  Step();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(field->placeholder->Enabled());

  // The field is centred by its 0.5 anchors and covers 290..790 x 910..1010, so this press lands
  // in its middle and gives it focus.
  Click({540, 960});
  ASSERT_TRUE(field->IsFocused());
  engine.GetInput().QueueText("1a2");  // letters are not numbers
  Step();
  EXPECT_EQ(field->GetText(), "12");
  EXPECT_EQ(field->textComponent->text, "12");
  EXPECT_FALSE(field->placeholder->Enabled());
  engine.GetInput().QueueText("345");  // the limit is three characters
  Step();
  EXPECT_EQ(field->GetText(), "123");
  engine.GetInput().QueueKey("backspace", true);
  Step();
  EXPECT_EQ(field->GetText(), "12");
  engine.GetInput().QueueKey("backspace", false);
  engine.GetInput().QueueKey("return", true);
  Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"12"});
  // One event per step that changed the text, not one per character: "1a2" reports "12" once, and
  // "345" reports "123" once because only the 3 still fits. The earlier unfocused "5" left no
  // entry.
  EXPECT_EQ(changed, (std::vector<std::string>{"12", "123", "12"}));

  // A press elsewhere ends an edit too.
  Click({540, 960});
  ASSERT_TRUE(field->IsFocused());
  Click({100, 100});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ControlsTest, InputFieldDeletesWholeCharacters) {
  InputField* field = UIBuilder::CreateInputField(engine, "Name", Root());
  field->ActivateInput();
  // The accented letter takes two bytes in UTF-8. Deleting a single byte would leave a stray \xC3
  // behind the h, so one backspace has to remove both.
  engine.GetInput().QueueText("h\xC3\xA9");  // "hé"
  Step();
  engine.GetInput().QueueKey("backspace", true);
  Step();
  EXPECT_EQ(field->GetText(), "h");
}

TEST_F(ControlsTest, ToggleClickFlipsAndGroupsKeepOneOn) {
  Toggle* sound = UIBuilder::CreateToggle(engine, "Sound", Root(), true);
  sound->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {100, 100});
  std::vector<bool> heard;
  sound->onValueChanged.Add([&](bool v) { heard.push_back(v); });
  Click({100, 100});
  Click({100, 100});
  // The toggle starts on, so the first click reports false and the second true.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(sound->graphic->Enabled());
  sound->SetIsOn(true);  // no change, no event
  EXPECT_EQ(heard.size(), 2u);

  auto* group = UIBuilder::CreateRect(engine, "Tabs", Root())->GetSceneObject().AddComponent<ToggleGroup>();
  Toggle* tab0 = UIBuilder::CreateToggle(engine, "Tab0", Root(), true);
  Toggle* tab1 = UIBuilder::CreateToggle(engine, "Tab1", Root());
  tab0->GetComponent<RectTransform>()->Place({0, 0}, {300, 100}, {100, 100});
  tab1->GetComponent<RectTransform>()->Place({0, 0}, {500, 100}, {100, 100});
  tab0->SetGroup(group);
  tab1->SetGroup(group);
  // The listener is added after both tabs have joined, so it records just what the click on Tab1
  // does to Tab0: a single switch to off.
  std::vector<bool> tab0Heard;
  tab0->onValueChanged.Add([&](bool v) { tab0Heard.push_back(v); });
  Click({500, 100});
  EXPECT_TRUE(tab1->IsOn());
  EXPECT_FALSE(tab0->IsOn());
  EXPECT_EQ(tab0Heard, std::vector<bool>{false});
  Click({500, 100});  // the one that is on cannot switch itself off
  EXPECT_TRUE(tab1->IsOn());
  EXPECT_EQ(group->ActiveToggle(), tab1);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndClamps) {
  Slider* zoom = UIBuilder::CreateSlider(engine, "Zoom", Root(), 10, 20, 10);
  zoom->GetComponent<RectTransform>()->Place({0, 0}, {540, 500}, {800, 60});  // 140..940
  std::vector<float> heard;
  zoom->onValueChanged.Add([&](float v) { heard.push_back(v); });

  // The track is 800 wide from x = 140, so 740 gives (740 - 140) / 800 = 0.75, and 10 + 0.75 * 10
  // = 17.5. The fill and handle anchors hold the 0.75 fraction, not the value.
  Press({740, 500});  // three quarters along
  EXPECT_NEAR(zoom->Value(), 17.5f, 1e-4f);
  EXPECT_NEAR(zoom->fillRect->anchorMax.x, 0.75f, 1e-4f);
  EXPECT_NEAR(zoom->handleRect->anchorMin.x, 0.75f, 1e-4f);
  Move({2000, 900});  // dragging past the end clamps
  EXPECT_FLOAT_EQ(zoom->Value(), 20);
  Release({2000, 900});
  // One event from the press and one from the drag; the release at the same point adds none.
  ASSERT_EQ(heard.size(), 2u);

  zoom->SetValue(20);  // unchanged: silent
  // -5 is clamped to the minimum of 10. The value does change here, and it is the false argument
  // that keeps the listener quiet.
  zoom->SetValue(-5, false);
  EXPECT_FLOAT_EQ(zoom->Value(), 10);
  EXPECT_EQ(heard.size(), 2u);
  zoom->wholeNumbers = true;
  zoom->SetValue(12.6f);
  EXPECT_FLOAT_EQ(zoom->Value(), 13);

  zoom->interactable = false;
  // This is the left end of the track, which would set 10 if the slider still reacted; staying at
  // 13 shows that the press was ignored.
  Press({140, 500});
  Release({140, 500});
  EXPECT_FLOAT_EQ(zoom->Value(), 13);
}

TEST_F(ControlsTest, ButtonShowsPressAndDisabledLooks) {
  int clicks = 0;
  Button* b = MakeButton("Fight", {540, 300}, {300, 120}, &clicks);
  auto* rt = b->GetComponent<RectTransform>();
  Press({540, 300});
  // The scale and tint move over several frames, so they are compared after ten steps and with a
  // tolerance.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(rt->visualScale.x, b->pressedScale, 1e-3f);
  EXPECT_NEAR(b->TargetGraphic()->tint.r, b->pressedColor.r, 1e-3f);
  Release({540, 300});
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_NEAR(rt->visualScale.x, 1, 1e-3f);
  b->interactable = false;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(b->TargetGraphic()->tint.a, b->disabledColor.a, 1e-3f);
  EXPECT_FALSE(b->Click());
  // The one click comes from the press and release above; the refused Click() must not add to it.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
// Unseen, a press still sizes the button (hit tests read it) but no tint fades.
TEST_F(ControlsTest, UnseenButtonKeepsItsTintButNotItsSize) {
  engine.SetPresenting(false);
  int clicks = 0;
  Button* b = MakeButton("Fight", {540, 300}, {300, 120}, &clicks);
  // Copied before the press, so the later comparison is with the tint the button had at rest.
  const glm::vec4 before = b->TargetGraphic()->tint;
  Press({540, 300});
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(b->GetComponent<RectTransform>()->visualScale.x, b->pressedScale, 1e-3f);
  EXPECT_EQ(b->TargetGraphic()->tint, before);
}

}  // namespace engine::ui::test
