#pragma once
// A TrueType font baked into one atlas image, with glyph metrics, kerning and text measuring.
// Used by the interface labels and by the 3D renderer for world-space labels.
//
// Sizes: a font size is the line height in pixels from ascent to descent (the same rule the
// atlas was baked with), so a 40 px label has lines 40 px apart at line spacing 1.
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"

namespace engine::ui {

// One baked glyph. Metrics are in atlas pixels at BakedSize(); scale by size / BakedSize().
struct Glyph {
  char32_t codepoint = 0;
  int index = 0;          // glyph index in the font file (for kerning)
  float advance = 0;      // pen advance
  glm::vec2 offset{0};    // top-left of the quad relative to the pen on the baseline, y down
  glm::vec2 size{0};      // quad size
  glm::vec2 uv0{0}, uv1{0};  // atlas UVs, (0,0) = top left
};

// One laid-out line: the byte range of the text and its width in pixels at the measured size.
struct TextLine {
  size_t begin = 0, end = 0;  // byte offsets into the text, end exclusive, without the break
  float width = 0;
};

class Font {
 public:
  // Bakes the file at `bakedSize` pixels. Null (and an error) when the file cannot be read.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, float bakedSize = 64,
                                    std::string* error = nullptr);
  // DejaVu Sans (regular or bold), baked once per process. Null only when the font is missing.
  static std::shared_ptr<Font> Default(bool bold = false);

  const std::shared_ptr<Image>& Atlas() const { return atlas_; }
  float BakedSize() const { return bakedSize_; }

  // The glyph for a codepoint, or the fallback '?' glyph; null only for an empty font.
  const Glyph* Find(char32_t codepoint) const;
  bool Has(char32_t codepoint) const { return glyphs_.contains(codepoint); }
  // Kerning between two glyphs, atlas pixels at BakedSize().
  float Kerning(const Glyph& left, const Glyph& right) const;

  // Vertical metrics at a size, pixels: ascent above the baseline (positive), descent below (positive).
  float Ascent(float size) const { return ascent_ * size / bakedSize_; }
  float Descent(float size) const { return descent_ * size / bakedSize_; }
  float LineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size / bakedSize_; }

  // Width of one line (no breaks considered) in pixels.
  float MeasureLine(std::string_view utf8, float size) const;
  // Splits at '\n' and, when maxWidth > 0, wraps at spaces (a word longer than the line is cut).
  std::vector<TextLine> Layout(std::string_view utf8, float size, float maxWidth) const;
  // Width of the widest line and total height (lines x line height x spacing), pixels.
  glm::vec2 Measure(std::string_view utf8, float size, float maxWidth = 0, float lineSpacing = 1) const;

  // Decodes one UTF-8 codepoint at `i` and advances it; invalid bytes read as U+FFFD.
  static char32_t NextCodepoint(std::string_view s, size_t& i);

 private:
  std::vector<unsigned char> data_;  // the font file, kept for kerning lookups
  std::shared_ptr<void> info_;       // stbtt_fontinfo
  std::shared_ptr<Image> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float bakedSize_ = 64;
  float scale_ = 1;  // font units to atlas pixels
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // atlas pixels
};

}  // namespace engine::ui
