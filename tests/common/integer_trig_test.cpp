// integer_trig_test.cpp -- the integer sine, cosine, angle and distance: exact at whole angles,
// against the maths library elsewhere, and defined for any 32-bit input.
#include "common/core/integer_trig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

// SinTimes and CosTimes give factor times the value, truncated toward zero: Sin(45,100) is 70, not
// 71. Angles wrap every 360 degrees in both directions, so the INT_MAX case must equal INT_MAX %
// 360. For Sin(270, INT_MIN) the test expects the product to wrap to INT_MIN. AngleBetween counts
// clockwise from up, with y growing downward; coincident points give 90. DistanceBetween
// truncates, and a span of 2^32-1 is expected to come back as INT_MAX.
TEST(IntegerTrig, TableOfCases) {
  const struct {
    const char* Label;
    std::int32_t Got, Expected;
  } cases[] = {
      {"Sin(30,100)", SinTimes(30, 100), 50},       {"Sin(90,100)", SinTimes(90, 100), 100},
      {"Sin(150,100)", SinTimes(150, 100), 50},     {"Sin(210,100)", SinTimes(210, 100), -50},
      {"Sin(-30,100)", SinTimes(-30, 100), -50},    {"Sin(390,100)", SinTimes(390, 100), 50},
      {"Sin(180,100)", SinTimes(180, 100), 0},      {"Cos(60,100)", CosTimes(60, 100), 50},
      {"Cos(0,-7)", CosTimes(0, -7), -7},           {"Cos(INT_MAX,1000)", CosTimes(INT_MAX, 1000), CosTimes(INT_MAX % 360, 1000)},
      {"Sin(45,100)", SinTimes(45, 100), 70},       {"Sin(270,INT_MIN) wraps", SinTimes(270, INT_MIN), INT_MIN},
      {"Angle up-right", AngleBetween(0, 0, 10, -10), 45},
      {"Angle down", AngleBetween(0, 0, 0, 10), 180},
      {"Angle up", AngleBetween(0, 0, 0, -10), 0},  {"Angle right", AngleBetween(0, 0, 10, 0), 90},
      {"Angle left", AngleBetween(0, 0, -10, 0), 270},
      {"Angle left-down", AngleBetween(0, 0, -10, 10), 225},
      {"Angle nowhere", AngleBetween(5, 5, 5, 5), 90},
      {"Angle far", AngleBetween(INT_MIN, INT_MAX, INT_MAX, INT_MIN), 45},
      {"Distance 3-4-5", DistanceBetween(0, 0, 3, -4), 5}, {"Distance 0", DistanceBetween(7, 7, 7, 7), 0},
      {"Distance far", DistanceBetween(INT_MIN, 0, INT_MAX, 0), INT_MAX},
      {"Distance 2^31-1", DistanceBetween(0, 0, INT_MAX, 0), INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Label;
}

// Away from whole values the integers agree with the maths library to within the truncation of
// a value lying next to an integer.
TEST(IntegerTrig, AgreesWithTheMathsLibrary) {
  // Two full turns each way at factor 10000; the tolerance of 1 allows an integer result and a
  // double result to land on either side of a whole number before truncation.
  for (int angle = -720; angle <= 720; ++angle) {
    const double radians = angle * std::numbers::pi / 180;
    EXPECT_NEAR(SinTimes(angle, 10000), std::trunc(10000 * std::sin(radians)), 1) << angle;
    EXPECT_NEAR(CosTimes(angle, 10000), std::trunc(10000 * std::cos(radians)), 1) << angle;
  }
  for (int dx = -40; dx <= 40; dx += 3)
    for (int dy = -40; dy <= 40; dy += 7) {
      // Coincident points are skipped because they have the fixed answer 90, which is checked in
      // the table above.
      if (dx == 0 && dy == 0) continue;
      // e is the angle above the horizontal in whole degrees. For dx=3, dy=-4, atan2(4,3) is 53.13
      // degrees, so e is 53 and the up-right branch expects 90-53=37. The left-down (-10,10) case
      // gives 270-45=225, as in the table.
      const double e = std::trunc(std::atan2(std::abs(dy), std::abs(dx)) * 180 / std::numbers::pi);
      const double expected = dx >= 0 ? (dy <= 0 ? 90 - e : 90 + e) : (dy > 0 ? 270 - e : 270 + e);
      EXPECT_NEAR(AngleBetween(0, 0, dx, dy), expected, 1) << dx << "," << dy;
      // The expected distance is the truncated square root: dx=2, dy=2 gives sqrt(8)=2.83,
      // truncated to 2.
      EXPECT_EQ(DistanceBetween(0, 0, dx, dy), static_cast<int>(std::sqrt(dx * dx + dy * dy))) << dx << "," << dy;
    }
}

}  // namespace
