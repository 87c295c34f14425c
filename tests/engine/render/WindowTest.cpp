#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

struct PauseProbe : Behaviour {
  int paused = 0, resumed = 0;
  void OnApplicationPause(bool p) override { (p ? paused : resumed)++; }
};

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushWindowEvent(Window& w, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.Handle());
  e.window.event = Uint8(id);
  SDL_PushEvent(&e);
}

}  // namespace

TEST(Window, EventsBecomeEngineInputWithPixelsFromTheBottom) {
  Engine e;
  MB_REQUIRE_GL(e);
  Window& w = *engine::testing::SharedWindow(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  glm::ivec2 px = w.DrawableSize();
  EXPECT_EQ(glm::ivec2(Screen::Width(), Screen::Height()), px);
  int winW = 0, winH = 0;
  SDL_GetWindowSize(w.Handle(), &winW, &winH);

  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = winW / 4;
  m.button.y = winH / 4;  // a quarter from the top
  SDL_PushEvent(&m);
  const struct {
    SDL_Keycode key;
    const char* name;
  } keys[] = {{SDLK_a, "a"}, {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"},
              {SDLK_BACKSPACE, "backspace"}, {SDLK_F1, "f1"}, {SDLK_LEFT, "left"}};
  for (const auto& k : keys) PushKey(k.key, true);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "h\xC3\xA9");
  SDL_PushEvent(&t);

  EXPECT_TRUE(w.PumpEvents(e));
  e.Step(1 / 60.f);
  Input& in = e.GetInput();
  EXPECT_TRUE(in.ButtonDown(0));
  EXPECT_NEAR(in.PointerPosition().x, px.x / 4.f, 1.f);
  EXPECT_NEAR(in.PointerPosition().y, px.y * 0.75f, 1.f);
  for (const auto& k : keys) EXPECT_TRUE(in.KeyDown(k.name)) << k.name;
  EXPECT_EQ(in.TextTyped(), "h\xC3\xA9");
}

// The window tells focus and minimising; pausing on them is the loop's (WindowLoopTest).
TEST(Window, FocusMinimiseAndCloseReachTheEngine) {
  Engine e;
  MB_REQUIRE_GL(e);
  Window& w = *engine::testing::SharedWindow(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto* probe = e.CreateObject("probe")->AddComponent<PauseProbe>();
  PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(w, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(w, SDL_WINDOWEVENT_MINIMIZED);  // repeated: one pause
  EXPECT_TRUE(w.PumpEvents(e));
  EXPECT_FALSE(e.Focused());
  EXPECT_FALSE(w.HasFocus());
  EXPECT_TRUE(w.IsMinimized());
  EXPECT_EQ(probe->paused, 0);
  PushWindowEvent(w, SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(w.PumpEvents(e));
  EXPECT_TRUE(e.Focused());
  EXPECT_TRUE(w.HasFocus());
  EXPECT_FALSE(w.IsMinimized());
  EXPECT_EQ(probe->resumed, 0);
  PushWindowEvent(w, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(w.PumpEvents(e));
  EXPECT_TRUE(e.QuitRequested());
}

// A touch screen drives the same single pointer as the mouse: SDL's mouse copies of a touch,
// a second finger and the mouse while a finger is down add nothing.
TEST(Window, FingersAndTheMouseMakeOnePointer) {
  Engine e;
  MB_REQUIRE_GL(e);
  Window& w = *engine::testing::SharedWindow(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  glm::ivec2 px = w.DrawableSize();
  Input& in = e.GetInput();
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event f{};
    f.type = type;
    f.tfinger.fingerId = id;
    f.tfinger.x = x;
    f.tfinger.y = y;
    SDL_PushEvent(&f);
  };
  auto mouse = [](Uint32 type, Uint32 which, int x, int y) {
    SDL_Event m{};
    m.type = type;
    m.button.which = which;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = x;
    m.button.y = y;
    if (type == SDL_MOUSEMOTION) {
      m.motion.which = which;
      m.motion.x = x;
      m.motion.y = y;
    }
    SDL_PushEvent(&m);
  };
  auto frame = [&] {
    EXPECT_TRUE(w.PumpEvents(e));
    e.Step(1 / 60.f);
  };
  mouse(SDL_MOUSEBUTTONUP, 0, 1, 1);  // let go of what an earlier test held
  frame();
  int downs = 0, ups = 0;
  auto count = [&] {
    downs += in.ButtonDown(0);
    ups += in.ButtonUp(0);
  };

  // A tap with SDL's copy of it as a mouse click: one press, one release.
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1, 1);
  frame();
  count();
  EXPECT_NEAR(in.PointerPosition().x, px.x * 0.25f, 1.f);
  EXPECT_NEAR(in.PointerPosition().y, px.y * 0.25f, 1.f);  // from the bottom
  // A drag: a second finger and the real mouse meanwhile are left out.
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
  mouse(SDL_MOUSEBUTTONDOWN, 0, 5, 5);
  finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f);
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  mouse(SDL_MOUSEMOTION, 0, 5, 5);
  frame();
  count();
  EXPECT_TRUE(in.Button(0));
  EXPECT_NEAR(in.PointerPosition().x, px.x * 0.5f, 1.f);
  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1, 1);
  frame();
  count();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // The mouse held: a finger is left out until it lets go.
  mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
  finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
  frame();
  count();
  mouse(SDL_MOUSEBUTTONUP, 0, 10, 10);
  frame();
  count();
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
  int winW = 0, winH = 0;
  SDL_GetWindowSize(w.Handle(), &winW, &winH);
  EXPECT_NEAR(in.PointerPosition().x, 10.f * float(px.x) / float(winW), 1.f);
}
