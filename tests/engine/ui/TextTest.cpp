/*
 * Checks font measuring and line breaking first, then how Text places those lines in a rect.
 * Expected values are mostly computed from the same font's own metrics, so the tests state
 * relations between measurements and do not depend on the font's exact widths. Text objects are
 * used on their own, without an engine or canvas, by setting their fields and calling
 * ComputeLayout.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// gtest's ASSERT macros need a function returning void, so a missing font is reported here with
// EXPECT, which does not stop the test.
std::shared_ptr<Font> Regular() {
  auto f = Font::Default(false);
  EXPECT_NE(f, nullptr);
  return f;
}

TEST(FontTest, MeasuresGlyphsWithKerningAndScalesWithSize) {
  auto f = Regular();
  const Glyph* a = f->Find(U'A');
  const Glyph* v = f->Find(U'V');
  ASSERT_TRUE(a && v);
  float base = f->BakedSize();
  // At the baked size the scale is 1, so the glyph advances and the kerning can be added up
  // directly.
  EXPECT_NEAR(f->MeasureLine("AV", base), a->advance + v->advance + f->Kerning(*a, *v), 1e-3f);
  EXPECT_NEAR(f->MeasureLine("Hello", 2 * base), 2 * f->MeasureLine("Hello", base), 1e-3f);
  EXPECT_FLOAT_EQ(f->MeasureLine("", base), 0);
  // Unknown codepoints measure as the fallback, never as nothing.
  EXPECT_NEAR(f->MeasureLine("\xE4\xB8\x80", base), f->MeasureLine("?", base), 1e-3f);
  // A glyph's atlas UVs are inside the atlas and non-empty.
  EXPECT_GT(a->uv1.x, a->uv0.x);
  EXPECT_LE(a->uv1.y, 1.f);
}

TEST(FontTest, LayoutBreaksAtNewlinesAndWrapsAtSpaces) {
  auto f = Regular();
  float size = 40;
  float two = f->MeasureLine("gold coins", size);
  // One unit wider than "gold coins", so "for" has to wrap. The space at the break belongs to
  // neither the line's range nor its width.
  auto lines = f->Layout("gold coins for you", size, two + 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::string("gold coins for you").substr(lines[0].begin, lines[0].end - lines[0].begin), "gold coins");
  EXPECT_NEAR(lines[0].width, two, 1e-3f);

  // A width of 0 means no wrapping, so only the newlines break the text. The one at the end opens
  // a third, empty line.
  auto hard = f->Layout("one\ntwo\n", size, 0);
  ASSERT_EQ(hard.size(), 3u);
  EXPECT_FLOAT_EQ(hard[2].width, 0);

  // A word longer than the line is cut, never lost.
  auto cut = f->Layout("WWWWWWWW", size, f->MeasureLine("WWW", size) + 1);
  // Three letters fit on a line, so eight are split 3 + 3 + 2, and the last line must end at 8,
  // the length of the text.
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut.back().end, 8u);
  glm::vec2 m = f->Measure("one\ntwo", size);
  EXPECT_NEAR(m.y, 2 * f->LineHeight(size), 1e-3f);
}

TEST(TextTest, AlignmentPlacesLinesInTheRect) {
  Text t;
  t.font = Regular();
  t.text = "Hi\nthere";
  t.fontSize = 40;
  glm::vec2 min(0, 0), size(500, 300);
  float w0 = t.font->MeasureLine("Hi", 40), w1 = t.font->MeasureLine("there", 40);
  struct Case {
    TextAnchor anchor;
    float x0, x1;  // expected left edges of the two lines
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, (500 - w0) / 2, (500 - w1) / 2},
                        {TextAnchor::LowerRight, 500 - w0, 500 - w1}};
  for (auto& c : cases) {
    t.alignment = c.anchor;
    auto l = t.ComputeLayout(min, size);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_NEAR(l.lines[0].x, c.x0, 1e-3f);
    EXPECT_NEAR(l.lines[1].x, c.x1, 1e-3f);
    // y grows upward, so the first line has the larger baseline.
    EXPECT_GT(l.lines[0].baseline, l.lines[1].baseline);
  }
  // Upper text hangs from the top; lower text sits on the bottom.
  t.alignment = TextAnchor::UpperLeft;
  // The gap is the line height left over beyond ascent and descent. Half of it goes above the
  // text, so the first baseline is that half plus the ascent below the top edge at 300.
  float gap = t.font->LineHeight(40) - t.font->Ascent(40) - t.font->Descent(40);
  EXPECT_NEAR(t.ComputeLayout(min, size).lines[0].baseline, 300 - gap / 2 - t.font->Ascent(40), 1e-3f);
  t.alignment = TextAnchor::LowerLeft;
  EXPECT_GT(t.ComputeLayout(min, size).lines[1].baseline, 0);
  EXPECT_LT(t.ComputeLayout(min, size).lines[1].baseline, t.font->LineHeight(40));
}

TEST(TextTest, BestFitShrinksToTheRect) {
  Text t;
  t.font = Regular();
  t.text = "999.9K";
  t.bestFit = true;
  t.wrap = false;
  t.bestFitMinSize = 8;
  t.bestFitMaxSize = 200;
  auto l = t.ComputeLayout({0, 0}, {100, 200});
  // The chosen size fits the width of 100, and one unit more would not, so it is the largest fit
  // to within one unit. The first limit allows a little for rounding.
  EXPECT_LE(t.font->MeasureLine(t.text, l.fontSize), 100.01f);
  EXPECT_GT(t.font->MeasureLine(t.text, l.fontSize + 1), 100);
}

}  // namespace
}  // namespace engine::ui
