#pragma once
// Counters of the last rendered frame, for the frame-rate overlay and the benchmarks.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;     // mesh renderers drawn (outlines not counted)
  int outlinesDrawn = 0;
  int coarseDrawn = 0;     // mesh renderers drawn from their mesh's coarse stand-in
  int triangles = 0;       // of meshes and their outlines
  int spriteQuads = 0;     // particles, bar and label quads, shadows, line segments
  int uiTriangles = 0;
  int meshUploads = 0;     // meshes uploaded this frame (0 once everything is cached)
  int textureUploads = 0;
  // What the GL holds for the renderer's caches after the frame, mipmaps included.
  int64_t meshBytes = 0;
  int64_t textureBytes = 0;
  glm::ivec2 sceneSize{0};  // pixels the scene was drawn at (the render scale applied)
};

}  // namespace engine
