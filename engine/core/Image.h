#pragma once
// A CPU image, RGBA 8 bits per channel, rows from the top. Textures, sprites, font atlases and
// screenshots all start as one of these.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }
  glm::u8vec4 Get(int x, int y) const;  // (0,0) top left
  void Set(int x, int y, glm::u8vec4 c);
  void Fill(glm::u8vec4 c);
  void FlipVertically();
  // Straight-alpha "over" of `top` (same size) onto this image.
  void DrawOver(const Image& top);
  // A copy at another size: each pixel the alpha-weighted mean of the area it covers, so small
  // icons made from a large picture keep clean edges and no dark fringes.
  Image Resized(int width, int height) const;

  // Bumped by every change through this interface; renderers re-upload when it moves.
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }

  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  static std::shared_ptr<Image> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
