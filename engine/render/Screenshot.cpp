/*
 * CaptureFrame draws a frame through the engine's RenderSystem into an Image; CaptureScreenshot
 * calls it, makes the pixels opaque and saves them.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool CaptureFrame(Engine& engine, Image& out, std::string* error) {
  RenderSystem* rs = engine.FindSystem<RenderSystem>();
  if (!rs || !rs->HasContext()) {
    if (error) *error = "no renderer: screenshots need a window (run with SDL_VIDEODRIVER=offscreen without a display)";
    return false;
  }
  // Chooses the size as RenderSystem::OnRender does, so the picture matches the window's frame.
  glm::ivec2 size = rs->OutputSize().x > 0 ? rs->OutputSize() : glm::ivec2(Screen::Width(), Screen::Height());
  return rs->RenderToImage(nullptr, size, out, true, error);
}

bool CaptureScreenshot(Engine& engine, const std::filesystem::path& png, std::string* error) {
  Image img;
  if (!CaptureFrame(engine, img, error)) return false;
  // Screenshots are opaque, whatever the clear alpha was.
  for (int i = 0, n = img.Width() * img.Height(); i < n; ++i) img.Data()[i * 4 + 3] = 255;
  // A local string lets the path go in front of the reason, also when the caller passed a null
  // error.
  std::string e;
  if (!img.SavePng(png, &e)) {
    if (error) *error = "cannot write screenshot " + png.string() + ": " + e;
    return false;
  }
  return true;
}

}  // namespace engine
