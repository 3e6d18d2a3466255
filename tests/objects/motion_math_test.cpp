// motion_math_test.cpp -- pixels from fixed-point positions, speed handed between axes, friction.
#include <gtest/gtest.h>

#include <limits>

#include "engine/objects/motion_math.h"

namespace {

// Each case pairs a 16.16 fixed-point value with its pixel. Halves round upwards on both sides of
// zero: 0x8000 gives 1 but -0x8000 gives 0. The largest int32 gives 32768 without overflowing.
TEST(MotionMath, HalvesRoundUpOnBothSidesOfZero) {
  const struct {
    std::int32_t Fixed, Pixel;
  } cases[] = {{0, 0},        {0x7FFF, 0},   {0x8000, 1},   {0x18000, 2},  {-0x8000, 0},
               {-0x8001, -1}, {-0x18000, -1}, {-0x18001, -2}, {std::numeric_limits<std::int32_t>::max(), 32768}};
  for (const auto& test : cases) EXPECT_EQ(RoundFixed(test.Fixed), test.Pixel) << test.Fixed;
}

// Each call moves at most 0x8000 from `from` into `to`, in the given direction. The second call
// shows that only what `from` holds is handed over: -0x4000 goes to 0 and `to` gains just 0x4000.
TEST(MotionMath, TransferMovesAtMostHalfAPixel) {
  std::int32_t from = 0x30000, to = 0;
  Transfer(from, to, -1);
  EXPECT_EQ(from, 0x28000);
  EXPECT_EQ(to, -0x8000);
  from = -0x4000, to = 0x10000;
  Transfer(from, to, 1);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0x14000);
  from = std::numeric_limits<std::int32_t>::min(), to = std::numeric_limits<std::int32_t>::min();
  Transfer(from, to, -1);  // saturates instead of wrapping
  EXPECT_EQ(to, std::numeric_limits<std::int32_t>::min());
}

// The slowdown scales with friction/100: at 50 it is 0x4CCD*50/100 = 0x2666. A speed smaller than
// one step, such as 0x4000, stops at zero instead of reversing sign.
TEST(MotionMath, FrictionSlowsTowardsZeroAndStops) {
  // Friction 100 slows by 0.3 pixels per frame (0x4CCD).
  std::int32_t speed = 0x10000;
  Friction(speed, 100);
  EXPECT_EQ(speed, 0x10000 - 0x4CCD);
  speed = -0x10000;
  Friction(speed, 50);
  EXPECT_EQ(speed, -0x10000 + 0x4CCD * 50 / 100);
  speed = 0x4000;
  Friction(speed, 100);
  EXPECT_EQ(speed, 0);
}

}  // namespace
