/*
 * Turns the engine's state and a camera into calls on one GLRenderer, which exists only between
 * AttachContext and DetachContext. OnRender, RenderToImage and RenderObjectIcon each fill a
 * ViewSetup and a FrameOptions, hand both to the renderer and then copy its counters into stats_,
 * so LastStats tells of whichever drew last. While the renderer or the engine is missing, OnRender
 * draws nothing and the two image calls return false with a message.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace engine {

RenderSystem::RenderSystem() : engine_(Engine::CurrentOrNull()) {}
RenderSystem::~RenderSystem() {
  // ~Window reaches its RenderSystem through the engine, so the window has to hear of it when the
  // engine goes first.
  if (window_) window_->ForgetEngine();
}

bool RenderSystem::AttachContext(Engine& engine, std::string* error) {
  engine_ = &engine;
  if (gl_) return true;
  // Moved into gl_ only once Init has succeeded: after a failure HasContext stays false and a
  // later call can try again.
  auto gl = std::make_unique<GLRenderer>();
  if (!gl->Init(error, programCacheDir)) return false;
  gl_ = std::move(gl);
  return true;
}

void RenderSystem::DetachContext() { gl_.reset(); }

GLRenderer::ProgramCacheCounts RenderSystem::ProgramCacheCounts() const {
  return gl_ ? gl_->CacheCounts() : GLRenderer::ProgramCacheCounts{};
}

void RenderSystem::SetOutput(unsigned framebuffer, glm::ivec2 size) {
  output_ = framebuffer;
  outputSize_ = size;
}

void RenderSystem::OnShutdown() {}

void RenderSystem::OnRender() {
  // A frame's budget is the target frame rate's, where the game sets one.
  const int fps = Screen::TargetFrameRate();
  renderScale.SetBudget(fps > 0 ? 1.f / float(fps) : 1.f / 60.f);
  // Without an engine the time passed is 0, which Update in Auto mode ignores, keeping the scale
  // it had.
  const float scale = renderScale.Update(engine_ ? engine_->GetTime().realDeltaTime : 0.f);
  if (!gl_ || !engine_) return;
  // The output size starts at 0, so until SetOutput is called the Screen's size is used.
  glm::ivec2 size = outputSize_.x > 0 ? outputSize_ : glm::ivec2(Screen::Width(), Screen::Height());
  FrameOptions o;
  o.samples = samples;
  o.sceneScale = scale;
  Camera* cam = Camera::Main();
  ViewSetup v;
  if (cam) {
    v = ViewSetup::FromCamera(*cam, float(size.x) / float(size.y));
  } else {
    // No camera: clear to black and still draw the interface.
    v.clearColor = glm::vec4(0, 0, 0, 1);
    o.effects = false;
  }
  gl_->RenderFrame(*engine_, v, output_, size, o);
  stats_ = gl_->Stats();
}

bool RenderSystem::RenderToImage(Camera* camera, glm::ivec2 size, Image& out, bool withInterface,
                                 std::string* error) {
  if (!gl_ || !engine_) {
    if (error) *error = "no GL context: rendering needs a window (SDL_VIDEODRIVER=offscreen works without a display)";
    return false;
  }
  if (!camera) camera = Camera::Main();
  FrameOptions o;
  o.samples = screenshotSamples;
  o.sceneScale = imageSceneScale;
  o.ui = withInterface;
  ViewSetup v;
  if (camera && size.y > 0) {
    v = ViewSetup::FromCamera(*camera, float(size.x) / float(size.y));
  } else {
    v.clearColor = glm::vec4(0, 0, 0, 1);
    o.effects = false;
  }
  bool ok = gl_->RenderToImage(*engine_, v, size, o, out, error);
  stats_ = gl_->Stats();
  return ok;
}

bool RenderSystem::RenderObjectIcon(SceneObject& root, glm::ivec2 size, Image& out, std::string* error,
                                    glm::vec3 viewDirection, float fieldOfView, glm::vec4 frame) {
  if (!gl_ || !engine_) {
    if (error) *error = "no GL context: icons need a window (SDL_VIDEODRIVER=offscreen works without a display)";
    return false;
  }
  // World bounds of every mesh under root.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->mesh || r->mesh->vertices.empty()) continue;
    glm::vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
    const glm::mat4& m = r->GetTransform().LocalToWorld();
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the corner: i = 5 (binary 101) gives b.x, a.y, b.z. All eight are
      // transformed, since under a rotation any of them can become an extreme in world space.
      glm::vec3 c((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
      glm::vec3 w = glm::vec3(m * glm::vec4(c, 1));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // With no mesh found, lo is still 1e30 and hi -1e30; the box then shrinks to root's position and
  // the radius to its floor of 0.05.
  if (lo.x > hi.x) lo = hi = root.GetTransform().Position();
  glm::vec3 center = (lo + hi) * 0.5f;
  float radius = std::max(0.05f, glm::length(hi - lo) * 0.5f);
  if (frame.w > 0) {
    center = glm::vec3(frame);
    radius = frame.w;
  }
  float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1;
  float halfFov = fieldOfView * 0.5f * math::kDeg2Rad;
  // The narrower of the two half angles decides the distance. At 30 degrees and a square image fit
  // is 0.268, so a radius of 1 gives 3.92 with the 5% margin; at aspect 0.5 fit halves and the
  // distance doubles.
  float fit = std::min(std::tan(halfFov), std::tan(halfFov) * aspect);
  float dist = radius / std::max(1e-3f, fit) * 1.05f;
  glm::vec3 fwd = glm::normalize(viewDirection);
  glm::quat rot = math::LookRotation(fwd);
  ViewSetup v;
  v.position = center - fwd * dist;
  v.forward = fwd;
  v.right = rot * glm::vec3(1, 0, 0);
  v.up = rot * glm::vec3(0, 1, 0);
  glm::mat4 world = glm::mat4_cast(rot);
  world[3] = glm::vec4(v.position, 1);
  // Negates z after the inverse, so that what lies ahead of the camera gets the negative z that
  // glm::perspective expects.
  glm::mat4 flip(1);
  flip[2][2] = -1;
  v.view = flip * glm::inverse(world);
  // The depth range reaches two radii either side of the centre: distance 3.92 and radius 1 give
  // 1.92 to 5.92. The floor of 0.01 keeps the near plane positive when a wide angle brings the
  // camera close.
  v.proj = glm::perspective(fieldOfView * math::kDeg2Rad, aspect, std::max(0.01f, dist - radius * 2), dist + radius * 2);
  v.clear = false;  // transparent background
  v.clearColor = glm::vec4(0);
  FrameOptions o;
  o.samples = screenshotSamples;
  o.ui = false;
  o.fade = false;
  o.onlyUnder = &root;
  bool ok = gl_->RenderToImage(*engine_, v, size, o, out, error);
  stats_ = gl_->Stats();
  return ok;
}

}  // namespace engine
