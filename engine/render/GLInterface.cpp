// The interface and screen fades, drawn over the scene.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/GLRendererImpl.h"
#include "engine/render/LiveList.h"
#include "engine/render/ScreenFade.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

// Rebuilds the draw list on each call, streams it into one vertex and one index buffer, then
// issues the commands in list order, so later ones blend over earlier ones. An empty list returns
// before any GL state is touched.
void GLRenderer::Impl::DrawUI(Engine& engine, glm::ivec2 size) {
  uiList.Clear();
  ui::BuildUIDrawList(engine, size, uiList);
  if (uiList.indices.empty()) return;
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  size_t vb = uiList.vertices.size() * sizeof(ui::UIVertex);
  // Growing to at least double keeps a slowly growing interface from reallocating every frame:
  // with 1000 bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
  if (vb > uiVCapacity) {
    uiVCapacity = std::max(vb, uiVCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), uiList.vertices.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  size_t ib = uiList.indices.size() * sizeof(uint32_t);
  if (ib > uiICapacity) {
    uiICapacity = std::max(ib, uiICapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiICapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), uiList.indices.data());
  glUseProgram(uiProg);
  glUniform2f(uiScreen, float(size.x), float(size.y));
  glUniform1i(uiTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (const auto& cmd : uiList.commands) {
    if (!cmd.indexCount) continue;
    if (cmd.clip) {
      glEnable(GL_SCISSOR_TEST);
      // A negative width or height becomes 0, which clips everything away; glScissor would raise
      // an error and keep the previous rectangle.
      glScissor(GLint(std::floor(cmd.clipRect.x)), GLint(std::floor(cmd.clipRect.y)),
                GLsizei(std::max(0.f, std::ceil(cmd.clipRect.z))), GLsizei(std::max(0.f, std::ceil(cmd.clipRect.w))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture));
    // With an element buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
    ++stats->drawCalls;
    stats->uiTriangles += int(cmd.indexCount / 3);
  }
  glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::Impl::DrawFades() {
  for (ScreenFade* f : LiveList<ScreenFade>::Items()) {
    if (f->color.a <= 0) continue;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glUseProgram(fullProg);
    // Both ends get the same colour, so the gradient program that DrawBackground uses paints a
    // flat layer here.
    glUniform4fv(fTop, 1, &f->color.x);
    glUniform4fv(fBottom, 1, &f->color.x);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
  }
}

}  // namespace engine
