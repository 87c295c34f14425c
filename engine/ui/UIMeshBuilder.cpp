/*
 * Collects vertices, indices and draw commands into the caller's list, which must outlive the
 * builder. Texture and clip are sticky state, read when a triangle is added, not when its vertices
 * are.
 */
#include "engine/ui/UIMeshBuilder.h"

namespace engine::ui {

uint32_t UIMeshBuilder::Vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
  out_.vertices.push_back({position, uv, color});
  return uint32_t(out_.vertices.size() - 1);
}

UIDrawCommand& UIMeshBuilder::Current() {
  if (!out_.commands.empty()) {
    UIDrawCommand& last = out_.commands.back();
    bool sameClip = last.clip == clip_ && (!clip_ || last.clipRect == clipRect_);
    // A command can only grow while its index range ends at the list's end; otherwise it would
    // draw indices that are not its own.
    if (last.texture == texture_ && sameClip && last.firstIndex + last.indexCount == out_.indices.size())
      return last;
  }
  UIDrawCommand c;
  c.texture = texture_;
  c.firstIndex = uint32_t(out_.indices.size());
  c.clip = clip_;
  c.clipRect = clip_ ? clipRect_ : glm::vec4(0);
  out_.commands.push_back(c);
  return out_.commands.back();
}

void UIMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  // Fetch the command before inserting: a new one takes its firstIndex from the current index
  // count.
  UIDrawCommand& cmd = Current();
  out_.indices.insert(out_.indices.end(), {a, b, c});
  cmd.indexCount += 3;
}

void UIMeshBuilder::Quad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], glm::vec4 color) {
  uint32_t i0 = Vertex(p[0], uv[0], color);
  uint32_t i1 = Vertex(p[1], uv[1], color);
  uint32_t i2 = Vertex(p[2], uv[2], color);
  uint32_t i3 = Vertex(p[3], uv[3], color);
  Triangle(i0, i1, i2);
  Triangle(i0, i2, i3);
}

}  // namespace engine::ui
