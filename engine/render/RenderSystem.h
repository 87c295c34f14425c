#pragma once
// Draws the scene every frame (phase 10) once a window has given it a GL context: the main
// camera's view (toon meshes and outlines, blob shadows, lines, particles, world bars and labels),
// then the interface, then screen fades. Without a context (headless) it does nothing and every
// component stays plain data.
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Image.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class SceneObject;
class Window;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int Order() const override { return 100; }

  // Called with the GL context current (the window does it) for the engine this system belongs
  // to. False and an error when the context cannot run the renderer.
  bool AttachContext(Engine& engine, std::string* error);
  // Frees GPU resources; the context must still be current.
  void DetachContext();
  bool HasContext() const { return gl_ != nullptr; }
  // The window whose context this is (told when the engine goes first); may be null.
  void SetWindow(Window* w) { window_ = w; }

  // The framebuffer OnRender draws into (0 = the window) and its size in pixels.
  void SetOutput(unsigned framebuffer, glm::ivec2 size);
  glm::ivec2 OutputSize() const { return outputSize_; }
  int samples = 4;            // multisampling of every frame; 1 turns it off
  int screenshotSamples = 4;  // multisampling of RenderToImage, screenshots and icons
  // The window's frames draw the scene at this scale (the interface at full size); told each
  // frame's real time, also headless, so its rules run on the engine's clock.
  RenderScale renderScale;
  float imageSceneScale = 1;  // the same for RenderToImage; screenshots stay at full size
  // Where linked programs are kept between runs (read when the context is attached); empty: none.
  std::filesystem::path programCacheDir;
  // Programs the context's renderer loaded from that folder, wrote to it, and entries it refused.
  GLRenderer::ProgramCacheCounts ProgramCacheCounts() const;

  void OnRender() override;
  void OnShutdown() override;

  // Renders `camera` (null: the main camera) into `out` at `size` pixels, now.
  bool RenderToImage(Camera* camera, glm::ivec2 size, Image& out, bool withInterface, std::string* error);
  // Renders only `root`'s tree, framed to fit, on a transparent background: unit icons.
  // viewDirection: the way the icon camera looks (world); the light is the scene's.
  // frame: a world sphere (centre, radius) to frame instead of the tree's bounds, so that a set
  // of icons shares one scale; a radius of 0 fits the bounds.
  bool RenderObjectIcon(SceneObject& root, glm::ivec2 size, Image& out, std::string* error,
                        glm::vec3 viewDirection = glm::vec3(-0.35f, -0.35f, 1.f), float fieldOfView = 30,
                        glm::vec4 frame = glm::vec4(0));

  const RenderStats& LastStats() const { return stats_; }

 private:
  Engine* engine_ = nullptr;
  Window* window_ = nullptr;
  std::unique_ptr<GLRenderer> gl_;
  unsigned output_ = 0;
  glm::ivec2 outputSize_{0};
  RenderStats stats_;
};

}  // namespace engine
