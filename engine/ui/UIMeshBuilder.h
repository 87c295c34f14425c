#pragma once
// Appends widget geometry to a draw list, merging consecutive triangles that share a texture and
// a clip rectangle into one command.
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class UIMeshBuilder {
 public:
  explicit UIMeshBuilder(UIDrawList& out) : out_(out) {}

  // State for the geometry that follows.
  void SetTexture(std::shared_ptr<const Image> texture) { texture_ = std::move(texture); }
  void SetClip(bool clip, glm::vec4 rect) {
    clip_ = clip;
    clipRect_ = rect;
  }
  bool Clipping() const { return clip_; }
  glm::vec4 ClipRect() const { return clipRect_; }

  // Screen-pixel vertex; returns its index.
  uint32_t Vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners in order bottom left, top left, top right, bottom right, with matching UVs.
  void Quad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], glm::vec4 color);

  UIDrawList& Out() { return out_; }

 private:
  UIDrawCommand& Current();

  UIDrawList& out_;
  std::shared_ptr<const Image> texture_;
  bool clip_ = false;
  glm::vec4 clipRect_{0};
};

}  // namespace engine::ui
