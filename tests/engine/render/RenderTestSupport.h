#pragma once
// One hidden offscreen window for every GL test of this executable; tests skip when no GL
// context can be made on this machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine::testing {

inline Window* SharedWindow(std::string* error) {
  static std::unique_ptr<Window> window;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // before SDL starts: no display needed
    WindowOptions o;
    o.hidden = true;
    window = Window::Open(o, &failure);
  }
  if (error) *error = failure;
  return window.get();
}

// Attaches the shared window to `engine`; false (with the reason) when there is no GL.
inline bool AttachGL(Engine& engine, std::string* why) {
  Window* w = SharedWindow(why);
  if (!w) return false;
  return w->Attach(engine, why);
}

}  // namespace engine::testing

#define MB_REQUIRE_GL(eng)                                        \
  do {                                                               \
    std::string why_;                                                \
    if (!engine::testing::AttachGL(eng, &why_)) GTEST_SKIP() << "no GL context: " << why_; \
  } while (0)
