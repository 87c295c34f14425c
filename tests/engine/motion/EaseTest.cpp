/*
 * Pins the easing curves and the cubic Bezier to known numbers. Each row of the table gives a
 * curve, a progress value and the expected result; a second test walks the enum to check the
 * shared end points and the name lookup. The Bezier test uses one symmetric arch whose points and
 * tangents can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/motion/CubicBezier.h"
#include "engine/motion/Ease.h"

using engine::Ease;

namespace {

// InOut curves other than Back and Elastic run the In curve at half size in their first half:
// InOutQuad at 0.25 is InQuad at 0.5, which is 0.25, halved to 0.125.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values worked out by hand from the usual closed forms.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
    {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
    {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, MatchesReferenceValues) {
  for (const auto& c : kCases)
    EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
        << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndNamesRoundTrip) {
  // Relies on InOutBounce being the last enumerator; a curve added after it would not be covered
  // until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(engine::EaseValue(e, 0), 0, 1e-6f) << engine::EaseName(e);
    EXPECT_NEAR(engine::EaseValue(e, 1), 1, 1e-6f) << engine::EaseName(e);
    EXPECT_EQ(engine::ParseEase(engine::EaseName(e)), e);
  }
  EXPECT_FALSE(engine::ParseEase("OutWobble"));
  // Out of range progress is clamped.
  EXPECT_EQ(engine::EaseValue(Ease::OutQuad, 2.f), 1.f);
  // Progress below 0 is treated as 0, so the curve holds its start value.
  EXPECT_EQ(engine::EaseValue(Ease::OutQuad, -1.f), 0.f);
}

TEST(CubicBezier, PointAndTangent) {
  engine::CubicBezier b{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  EXPECT_EQ(b.Point(0), glm::vec3(0, 0, 0));
  EXPECT_EQ(b.Point(1), glm::vec3(2, 0, 0));
  // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so y is 3/8 * 2 + 3/8 * 2 = 1.5 and x is 3/8 * 2
  // + 1/8 * 2 = 1.
  glm::vec3 mid = b.Point(0.5f);
  EXPECT_NEAR(mid.x, 1.f, 1e-6f);
  EXPECT_NEAR(mid.y, 1.5f, 1e-6f);
  // Tangent at the ends points at the neighbouring control point, three times the span.
  EXPECT_EQ(b.Tangent(0), glm::vec3(0, 6, 0));
  EXPECT_EQ(b.Tangent(1), glm::vec3(0, -6, 0));
  // At the top of the arch the upward and downward spans cancel, leaving 3 * 0.5 * 2 = 3 along x.
  glm::vec3 tm = b.Tangent(0.5f);
  EXPECT_NEAR(tm.x, 3.f, 1e-6f);
  EXPECT_NEAR(tm.y, 0.f, 1e-6f);
}

}  // namespace
