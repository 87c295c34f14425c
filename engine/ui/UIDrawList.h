#pragma once
// What the interface layer hands the renderer each frame: textured, coloured triangles in
// screen pixels (origin bottom left), in drawing order, with optional clip rectangles.
// Built without any GL, so headless runs and tests can inspect it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Image.h"

namespace engine::ui {

struct UIVertex {
  glm::vec2 position;  // pixels, origin bottom left
  glm::vec2 uv;        // 0..1, (0,0) = top left of the texture
  glm::vec4 color;     // linear 0..1, premultiplied by nothing
};

struct UIDrawCommand {
  std::shared_ptr<const Image> texture;  // null: plain colour (white texture)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  glm::vec4 clipRect{0};  // x, y, width, height in pixels, origin bottom left
};

struct UIDrawList {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine::ui
