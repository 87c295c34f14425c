/*
 * Draws one frame by running the passes in a fixed order over a shared set of render targets.
 * RenderFrame resets the statistics, lets Impl::Render draw, then has Pace hold the CPU back if
 * the GPU is behind. The scene may go through a multisampled target, a smaller scaled target, or
 * both, before it reaches the output. RenderToImage runs the same path into an offscreen
 * framebuffer and reads the pixels back. Init has to succeed before any frame is drawn.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/GLRendererImpl.h"

namespace engine {

ViewSetup ViewSetup::FromCamera(const Camera& cam, float aspect) {
  ViewSetup v;
  v.view = cam.ViewMatrix();
  v.proj = cam.ProjectionMatrix(aspect);
  const Transform& t = cam.GetTransform();
  v.position = t.Position();
  v.right = t.Right();
  v.up = t.Up();
  v.forward = t.Forward();
  v.clearColor = cam.clearColor;
  v.backgroundGradient = cam.backgroundGradient;
  v.clear = cam.clearColorBuffer;
  return v;
}

// A ring of fences, one slot per frame in flight. With 3 slots, the fourth frame waits for the
// first to finish on the GPU before reusing its slot.
void GLRenderer::Impl::Pace() {
  GLsync& slot = inFlight[nextFence];
  if (slot) {
    // The flush bit makes sure the fence has been submitted, or the wait might never see it
    // signalled. It gives up after one second and the frame goes on regardless.
    glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
    glDeleteSync(slot);
  }
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  nextFence = (nextFence + 1) % kFramesInFlight;
}

void GLRenderer::Impl::Render(Engine& engine, const ViewSetup& v, GLuint target, glm::ivec2 size, const FrameOptions& o) {
  ++frame;
  // A scaled scene is drawn into a smaller target of its own and stretched over the output.
  glm::ivec2 sceneSize = size;
  bool scaled = false;
  if (o.sceneScale < 0.999f) {
    // Rounds to the nearest pixel and never goes below 1: 1920 x 1080 at 0.75 gives 1440 x 810. If
    // the result equals the output size or the target cannot be made, the scene is drawn at full
    // size.
    glm::ivec2 s = glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(size) * std::max(o.sceneScale, 0.05f) + 0.5f));
    if (s != size && EnsureScaled(s)) sceneSize = s, scaled = true;
  }
  const GLuint sceneFbo = scaled ? scFbo : target;
  int samples = std::max(1, o.samples);
  GLuint drawFbo = sceneFbo;
  bool resolve = false;
  // If the multisampled target cannot be made, the scene is drawn straight into sceneFbo without
  // multisampling.
  if (samples > 1 && EnsureMsTarget(sceneSize, samples)) {
    drawFbo = msFbo;
    resolve = true;
  }
  stats->sceneSize = sceneSize;
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
  glViewport(0, 0, sceneSize.x, sceneSize.y);
  glFrontFace(GL_CW);  // the view mirrors Z (our frame is left-handed), which flips the winding
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // glClear obeys the depth mask and the scissor, so both are reset in case an earlier frame left
  // them set.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  // Only a window's frames warm up: images (icons, screenshots) draw into targets of their own.
  if (target == 0 && frame > 1 && warmStep < kWarmSteps) WarmUpStep();
  // Without `clear` the alpha is 0, which leaves uncovered pixels transparent.
  glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clear ? v.clearColor.a : 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  CollectMeshes(v, o);
  // Has to precede DrawMeshes: it also stores the ambient light that SetLookUniforms multiplies
  // into the shade colour.
  SetViewUniforms(v);
  DrawMeshes();
  if (v.clear && v.backgroundGradient > 0) DrawBackground(v);
  DrawTransparentMeshes();
  // Emptied even when effects are off, so DrawSprites cannot repeat the last frame's sprites.
  sprites.clear();
  batches.clear();
  if (o.effects) {
    CollectShadows(o);
    CollectLines(v, o);
    CollectParticles(v, o);
    if (!o.onlyUnder) CollectOverlays(v);
  }
  DrawSprites(v);
  if (scaled) {
    // A multisampled blit cannot change size, so the samples are resolved at scene size first and
    // stretched afterwards.
    if (resolve) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scFbo);
      glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      // Keeps the resolve at the end from copying over the finished output.
      resolve = false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The interface and fades go straight onto the output, at its full resolution.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
  }
  if (o.ui) DrawUI(engine, size);
  if (o.fade) DrawFades();

  // Unscaled, the interface and fades were drawn into msFbo too, so the resolve waits until they
  // are done.
  if (resolve) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glBindVertexArray(0);
  if (frame % 120 == 0) Prune();
}

// Impl writes its counts through this pointer, so stats_ has to stay in place; RenderFrame resets
// it by assignment.
GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }
// Defined here because unique_ptr needs the complete Impl to delete it.
GLRenderer::~GLRenderer() = default;

bool GLRenderer::Init(std::string* error, const std::filesystem::path& programCache) {
  return impl_->Init(programCache, error);
}

GLRenderer::ProgramCacheCounts GLRenderer::CacheCounts() const {
  if (!impl_->programs) return {};
  const auto& c = impl_->programs->counts();
  return {c.loaded, c.stored, c.refused};
}

void GLRenderer::RenderFrame(Engine& engine, const ViewSetup& view, unsigned target, glm::ivec2 size,
                             const FrameOptions& options) {
  // Reset before the size check, so a frame with an empty size reports zeros.
  stats_ = RenderStats{};
  if (size.x <= 0 || size.y <= 0) return;
  impl_->Render(engine, view, target, size, options);
  impl_->Pace();
  for (const auto& [id, m] : impl_->meshes) stats_.meshBytes += m.bytes;
  for (const auto& [id, p] : impl_->packed) stats_.meshBytes += p.gpu.bytes;
  for (const auto& [img, t] : impl_->textures) stats_.textureBytes += t.bytes;
}

bool GLRenderer::RenderToImage(Engine& engine, const ViewSetup& view, glm::ivec2 size, const FrameOptions& options,
                               Image& out, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    if (error) *error = "image size must be positive";
    return false;
  }
  if (!impl_->EnsureReadback(size)) {
    if (error) *error = "cannot create an offscreen framebuffer of " + std::to_string(size.x) + " x " +
                        std::to_string(size.y);
    return false;
  }
  RenderFrame(engine, view, impl_->rbFbo, size, options);
  out = Image(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->rbFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  out.FlipVertically();  // GL rows start at the bottom
  out.Touch();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(err) + " while rendering to an image";
    return false;
  }
  return true;
}

}  // namespace engine
