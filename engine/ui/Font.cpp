/*
 * Bakes a TrueType file into one atlas and measures text against it. Load reads the file, takes
 * the vertical metrics, packs the glyphs and fills the glyph table, and returns a font only when
 * all of that succeeded. Measuring decodes UTF-8 with NextCodepoint, looks glyphs up with Find,
 * and adds advances and kerning in atlas pixels before scaling to the asked size. Layout places
 * breaks by calling MeasureLine, and Measure takes the overall box from Layout.
 */
#include "engine/ui/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// What the atlas holds: printable ASCII, Latin-1, typographic punctuation and a few symbols
// the interface uses (arrows, check, star, multiplication sign is in Latin-1).
struct Range {
  char32_t first, last;
};
constexpr Range kRanges[] = {{32, 126},       {160, 255},     {0x0152, 0x0153}, {0x0400, 0x045F},  // Latin, Cyrillic
                             {0x2013, 0x2014}, {0x2018, 0x201E},
                             {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193},
                             {0x2605, 0x2606}, {0x2713, 0x2714}, {0x2764, 0x2764}, {0xFFFD, 0xFFFD}};

}  // namespace

char32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte with no
  // lead.
  int extra = (c >= 0xF0 && c < 0xF8) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For E2 82 AC extra is 2 and E2 leaves 2; 82 then
  // makes 0x82, and AC makes 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Skips one byte only, so a valid character after a broken sequence is not swallowed and the
      // caller's loop still advances.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float bakedSize, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font " + file.string();
    return nullptr;
  }
  auto font = std::shared_ptr<Font>(new Font());
  // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unmoved for as long as
  // info_ is used.
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_shared<stbtt_fontinfo>();
  if (font->data_.empty() ||
      !stbtt_InitFont(info.get(), font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0))) {
    if (error) *error = "not a TrueType font: " + file.string();
    return nullptr;
  }
  font->info_ = info;
  font->bakedSize_ = bakedSize;
  // Maps ascent minus descent to bakedSize. With ascent 1500 and descent -500 font units at 64
  // pixels the scale is 0.032, giving ascent_ 48 and descent_ 16.
  font->scale_ = stbtt_ScaleForPixelHeight(info.get(), bakedSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(info.get(), &asc, &desc, &gap);
  font->ascent_ = asc * font->scale_;
  font->descent_ = -desc * font->scale_;
  font->lineGap_ = gap * font->scale_;

  // Pack every range; grow the atlas until it fits.
  std::vector<char32_t> codepoints;
  // Glyph index 0 means the font lacks the character; leaving it out lets Find fall back to '?'.
  for (auto r : kRanges)
    for (char32_t c = r.first; c <= r.last; ++c)
      if (stbtt_FindGlyphIndex(info.get(), int(c)) != 0) codepoints.push_back(c);
  std::vector<int> cps(codepoints.begin(), codepoints.end());
  std::vector<stbtt_packedchar> packed(cps.size());
  // Tries 512, 1024, 2048 and 4096 pixels a side, with a fresh bitmap for each attempt.
  for (int side = 512; side <= 4096; side *= 2) {
    std::vector<unsigned char> mono(size_t(side) * side);
    stbtt_pack_context pc;
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, mono.data(), side, side, 0, 2, nullptr)) break;
    stbtt_pack_range range{};
    range.font_size = bakedSize;
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = int(cps.size());
    range.chardata_for_range = packed.data();
    int ok = stbtt_PackFontRanges(&pc, font->data_.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (!ok) continue;
    auto atlas = std::make_shared<Image>(side, side, glm::u8vec4(255, 255, 255, 0));
    uint8_t* px = atlas->Data();
    // Coverage goes into alpha over white, so a text colour can simply be multiplied in.
    for (size_t k = 0; k < mono.size(); ++k) px[k * 4 + 3] = mono[k];
    atlas->Touch();
    font->atlas_ = atlas;
    for (size_t k = 0; k < cps.size(); ++k) {
      const auto& p = packed[k];
      Glyph g;
      g.codepoint = codepoints[k];
      g.index = stbtt_FindGlyphIndex(info.get(), cps[k]);
      g.advance = p.xadvance;
      g.offset = {p.xoff, p.yoff};
      g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
      g.uv0 = {p.x0 / float(side), p.y0 / float(side)};
      g.uv1 = {p.x1 / float(side), p.y1 / float(side)};
      font->glyphs_[g.codepoint] = g;
    }
    return font;
  }
  if (error) *error = "font atlas does not fit: " + file.string();
  return nullptr;
}

namespace {
// Each engine's default fonts, loaded at first use (a thread with no engine has its own).
struct DefaultFonts final : EngineSystem {
  std::shared_ptr<Font> cache[2];
  bool tried[2] = {false, false};
};
}  // namespace

std::shared_ptr<Font> Font::Default(bool bold) {
  thread_local DefaultFonts detached;
  Engine* e = Engine::CurrentOrNull();
  DefaultFonts& fonts = e ? e->System<DefaultFonts>() : detached;
  auto& cache = fonts.cache;
  int k = bold ? 1 : 0;
  if (!fonts.tried[k]) {
    // Marked before loading, so a failed load is neither retried nor logged again.
    fonts.tried[k] = true;
    const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    cache[k] = Load(path);
    // Without the font every label is blank: say why once (the fonts-dejavu-core package).
    if (!cache[k]) Log::Error(std::string("Font: cannot read ") + path + "; text will not show (install fonts-dejavu-core)");
  }
  return cache[k];
}

const Glyph* Font::Find(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
  return nullptr;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
  if (!info_) return 0;
  return stbtt_GetGlyphKernAdvance(static_cast<stbtt_fontinfo*>(info_.get()), left.index, right.index) * scale_;
}

float Font::MeasureLine(std::string_view s, float size) const {
  float w = 0;
  const Glyph* prev = nullptr;
  for (size_t i = 0; i < s.size();) {
    char32_t c = NextCodepoint(s, i);
    if (c == U'\n' || c == U'\r') continue;
    const Glyph* g = Find(c);
    if (!g) continue;
    if (prev) w += Kerning(*prev, *g);
    w += g->advance;
    prev = g;
  }
  // Summed at the baked scale and converted once: 96 atlas pixels baked at 64 become 48 at size
  // 32.
  return w * size / bakedSize_;
}

std::vector<TextLine> Font::Layout(std::string_view s, float size, float maxWidth) const {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    size_t paraEnd = nl == std::string_view::npos ? s.size() : nl;
    size_t lineBegin = start;
    if (maxWidth > 0) {
      // Greedy: extend while the line fits, break at the last space, else before the glyph.
      size_t i = lineBegin, lastSpace = std::string_view::npos;
      while (i < paraEnd) {
        size_t at = i;
        char32_t c = NextCodepoint(s, i);
        if (c == U' ') lastSpace = at;
        // The line is measured from its start each time, so kerning counts. A space may overhang,
        // and the 0.01 slack absorbs rounding when the box is exactly as wide as the text.
        if (MeasureLine(s.substr(lineBegin, i - lineBegin), size) > maxWidth + 0.01f && c != U' ') {
          // With 10-pixel glyphs, no kerning and maxWidth 55, the first c of "aa bb cc" makes 70;
          // the last space is at 5, so bytes 0 to 5 form a line and scanning restarts at 6.
          if (lastSpace != std::string_view::npos && lastSpace > lineBegin) {
            lines.push_back({lineBegin, lastSpace, 0});
            lineBegin = lastSpace + 1;
          } else if (at > lineBegin) {
            // The cut falls where a codepoint starts, so a long word never splits inside a UTF-8
            // sequence.
            lines.push_back({lineBegin, at, 0});
            lineBegin = at;
          } else {
            continue;  // a single glyph wider than the line stays on its own line
          }
          i = lineBegin;
          lastSpace = std::string_view::npos;
        }
      }
    }
    size_t end = paraEnd;
    if (end > lineBegin && s[end - 1] == '\r') --end;
    // Runs for every paragraph, even an empty one: empty text yields one line, and text ending in
    // a break yields a last blank line.
    lines.push_back({lineBegin, end, 0});
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  for (auto& l : lines) {
    // Spaces at a wrap point do not count toward the width.
    size_t e = l.end;
    while (e > l.begin && s[e - 1] == ' ' && maxWidth > 0) --e;
    l.width = MeasureLine(s.substr(l.begin, e - l.begin), size);
  }
  return lines;
}

glm::vec2 Font::Measure(std::string_view s, float size, float maxWidth, float lineSpacing) const {
  auto lines = Layout(s, size, maxWidth);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  // Blank lines count toward the height, so empty text is still one line tall.
  return {w, float(lines.size()) * LineHeight(size) * lineSpacing};
}

}  // namespace engine::ui
