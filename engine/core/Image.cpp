/*
 * Keeps RGBA pixels in one tightly packed byte array and reads, blends, flips, scales, loads and
 * saves them. The methods share one address rule, (y * width + x) * 4. Those that alter pixels in
 * place raise the version afterwards, while Resized and LoadPng hand back a new image.
 */
#include "engine/core/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Negative sizes become 0, giving an empty image. Widening to size_t before multiplying keeps a
// large byte count from overflowing int.
Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * height_ * 4) {
  Fill(fill);
}

glm::u8vec4 Image::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  ++version_;
}

void Image::Fill(glm::u8vec4 c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
  }
  ++version_;
}

void Image::FlipVertically() {
  size_t row = size_t(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Stopping at half the height swaps each pair once: of 5 rows, 0-4 and 1-3 swap and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = &pixels_[size_t(y) * row];
    uint8_t* b = &pixels_[size_t(height_ - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  ++version_;
}

void Image::DrawOver(const Image& top) {
  if (top.width_ != width_ || top.height_ != height_) return;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const float sa = top.pixels_[i + 3] / 255.f, da = pixels_[i + 3] / 255.f;
    const float a = sa + da * (1 - sa);
    for (int c = 0; c < 3; ++c) {
      // Dividing by the combined alpha returns to straight colour. Red 200 at alpha 128 over
      // opaque red 100 gives a = 1 and red 150. Two clear pixels give a = 0, hence the guard.
      const float v = a > 0 ? (top.pixels_[i + c] * sa + pixels_[i + c] * da * (1 - sa)) / a : 0;
      pixels_[i + c] = uint8_t(std::clamp(v, 0.f, 255.f) + 0.5f);
    }
    pixels_[i + 3] = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
  }
  ++version_;
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  if (Empty() || out.Empty()) return out;
  const double sx = double(width_) / out.width_, sy = double(height_) / out.height_;
  for (int y = 0; y < out.height_; ++y) {
    // Source rows [y0, y1) covered by this pixel; at least one row when enlarging.
    const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
    for (int x = 0; x < out.width_; ++x) {
      // Shrinking 4 columns to 2 makes sx 2, so x = 1 covers columns 2 and 3. Enlarging 2 to 4
      // makes sx 0.5, and for x = 0 the max lifts x1 from 0 to 1.
      const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      double sum[4] = {0, 0, 0, 0};  // colour premultiplied by alpha, then alpha
      for (int v = y0; v < std::min(y1, height_); ++v)
        for (int u = x0; u < std::min(x1, width_); ++u) {
          const uint8_t* p = &pixels_[(size_t(v) * width_ + u) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += double(p[c]) * p[3];
          sum[3] += p[3];
        }
      const double n = double(std::min(y1, height_) - y0) * (std::min(x1, width_) - x0);
      uint8_t* q = &out.pixels_[(size_t(y) * out.width_ + x) * 4];
      // Colour is divided by the alpha sum, alpha by the pixel count: opaque red 200 beside a
      // clear pixel gives red 200 at alpha 128.
      for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? uint8_t(sum[c] / sum[3] + 0.5) : 0;
      q[3] = uint8_t(sum[3] / n + 0.5);
    }
  }
  return out;
}

bool Image::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (Empty()) {
    if (error) *error = "image is empty";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::shared_ptr<Image> Image::LoadPng(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes stb expand grey or RGB files, so the copy below can rely on w * h
  // * 4 bytes.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    return nullptr;
  }
  auto img = std::make_shared<Image>(w, h);
  std::memcpy(img->Data(), data, size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace engine
