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
