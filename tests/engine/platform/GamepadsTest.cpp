// Controllers through SDL's virtual joystick: hot-plug, buttons, sticks and triggers reaching the
// engine's input queue, and the rumble of haptics reaching the controller.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {

struct VirtualPad {
  int index = -1;
  SDL_Joystick* joystick = nullptr;
  int rumbles = 0;

  static int Rumble(void* self, Uint16 low, Uint16 high) {
    if (low || high) ++static_cast<VirtualPad*>(self)->rumbles;
    return 0;
  }
  void Attach() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Test Pad";
    d.userdata = this;
    d.Rumble = &VirtualPad::Rumble;
    index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);  // the virtual device is fed through a handle of its own
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // A virtual trigger spans the whole raw range: its rest is the bottom.
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }
  void Trigger(SDL_GameControllerAxis a, float travel) { Axis(a, Sint16(std::lround(travel * 65535.f - 32768.f))); }
  void Detach() {
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    joystick = nullptr;
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
  void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
};

struct GamepadsTest : ::testing::Test {
  Engine engine;
  std::unique_ptr<Gamepads> pads;
  VirtualPad pad;
  Input& in = engine.GetInput();

  void SetUp() override {
    pads = std::make_unique<Gamepads>(engine);
    ASSERT_TRUE(pads->Ok()) << pads->Error();
  }
  void TearDown() override {
    if (pad.joystick) pad.Detach();
    pads.reset();
  }
  // What the window loop does each turn: the controllers' events in, then a frame.
  void Frame() {
    pads->Poll();
    engine.Step(1.f / 60);
  }
};

TEST_F(GamepadsTest, HotPlugConnectsRumblesAndLetsGoOfWhatWasHeld) {
  Frame();
  EXPECT_EQ(in.PadsConnected(), 0);
  pad.Attach();
  Frame();
  EXPECT_EQ(pads->Count(), 1);
  EXPECT_EQ(in.PadsConnected(), 1);
  {
    Engine::Scope scope(engine);
    Haptics::PlayHaptic(HapticType::HeavyImpact);
    ASSERT_FALSE(Haptics::Played().empty());
    EXPECT_TRUE(Haptics::Played().back().rumbled);
  }
  EXPECT_EQ(pad.rumbles, 1);

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(in.PadButtonDown(PadButton::A));
  // Unplugged with A held: A goes up, nothing is connected, haptics no longer reach it.
  pad.Detach();
  Frame();
  EXPECT_EQ(pads->Count(), 0);
  EXPECT_EQ(in.PadsConnected(), 0);
  EXPECT_TRUE(in.PadButtonUp(PadButton::A));
  EXPECT_FALSE(in.PadButtonHeld(PadButton::A));
  Engine::Scope scope(engine);
  Haptics::PlayHaptic(HapticType::HeavyImpact);
  EXPECT_FALSE(Haptics::Played().back().rumbled);

  // Plugged in again: a new controller like any other.
  pad.Attach();
  Frame();
  EXPECT_EQ(in.PadsConnected(), 1);
}

// Two controllers are one pad: a button is up only when neither holds it, and unplugging one lets
// go of what it alone held.
TEST_F(GamepadsTest, TwoControllersPlayAsOnePad) {
  VirtualPad second;
  pad.Attach();
  second.Attach();
  Frame();
  EXPECT_EQ(in.PadsConnected(), 2);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  second.Button(SDL_CONTROLLER_BUTTON_Y, true);
  Frame();
  EXPECT_TRUE(in.PadButtonDown(PadButton::A));
  second.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_TRUE(in.PadButtonHeld(PadButton::A));  // the first still holds it
  // The first one (the one that rumbles) unplugged: its A goes up, the second's Y stays.
  pad.Detach();
  Frame();
  EXPECT_EQ(in.PadsConnected(), 1);
  EXPECT_TRUE(in.PadButtonUp(PadButton::A));
  EXPECT_TRUE(in.PadButtonHeld(PadButton::Y));
  {
    Engine::Scope scope(engine);
    Haptics::PlayHaptic(HapticType::Success);
    EXPECT_TRUE(Haptics::Played().back().rumbled);
  }
  EXPECT_EQ(second.rumbles, 1);  // haptics moved on to the one left
  second.Detach();
}

TEST_F(GamepadsTest, ButtonsAndSticksArriveAsPadEventsOutsideTheDeadZone) {
  pad.Attach();
  Frame();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down, as SDL counts it
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // a resting thumb: within the dead zone
  pads->Poll();
  // Everything enters through the queue the recorder reads.
  EXPECT_GT(in.PendingEvents(), 0u);
  engine.Step(1.f / 60);
  EXPECT_TRUE(in.PadButtonDown(PadButton::Start));
  EXPECT_TRUE(in.PadButtonHeld(PadButton::DpadLeft));
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::LeftX), 1.f);
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::LeftY), -1.f);  // the engine's +y is up
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::RightX), 0.f);
  EXPECT_EQ(in.LastDevice(), InputDevice::Pad);

  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_TRUE(in.PadButtonUp(PadButton::Start));
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::LeftX), 0.f);
}

TEST_F(GamepadsTest, AQuickTapIsKeptAndTheBackgroundIsNotHeard) {
  pad.Attach();
  Frame();
  // Pressed and released between two polls (both waiting in SDL's queue): still a press and a
  // release.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  SDL_PumpEvents();
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_TRUE(in.PadButtonDown(PadButton::A) && in.PadButtonUp(PadButton::A));

  // In the background a tap is not heard; the stick as it stands on return is.
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  SDL_PumpEvents();
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  pads->Poll(false);
  EXPECT_EQ(in.PendingEvents(), 0u);
  Frame();
  EXPECT_FALSE(in.PadButtonDown(PadButton::B));
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::LeftX), -1.f);
}

TEST_F(GamepadsTest, TriggersPressPastHalfWayAndLetGoWithSomePlay) {
  pad.Attach();
  Frame();
  struct Step {
    float travel;
    bool held;
  };
  // A little past half way presses; easing back to 40% keeps it; under a third lets go.
  const Step steps[] = {{0.3f, false}, {0.6f, true}, {0.42f, true}, {0.27f, false}, {1.f, true}, {0.f, false}};
  for (const Step& s : steps) {
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.travel);
    Frame();
    EXPECT_EQ(in.PadButtonHeld(PadButton::RightTrigger), s.held) << "travel " << s.travel;
  }
  EXPECT_FLOAT_EQ(in.PadAxisValue(PadAxis::RightTrigger), 0.f);
}

TEST(GamepadAxis, DeadZoneIsRestAndTheRestStretchesToFullTravel) {
  EXPECT_EQ(Gamepads::ShapeAxis(0.2f, 0.24f), 0.f);
  EXPECT_EQ(Gamepads::ShapeAxis(-0.24f, 0.24f), 0.f);
  EXPECT_FLOAT_EQ(Gamepads::ShapeAxis(1.f, 0.24f), 1.f);
  EXPECT_FLOAT_EQ(Gamepads::ShapeAxis(-1.f, 0.24f), -1.f);
  EXPECT_FLOAT_EQ(Gamepads::ShapeAxis(0.62f, 0.24f), 0.5f);
  EXPECT_EQ(Gamepads::ShapeAxis(std::nanf(""), 0.24f), 0.f);
}

}  // namespace
