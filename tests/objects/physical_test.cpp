// physical_test.cpp -- speeds from physical abilities and the phase steps of speeds, against values
// worked out by hand with exact fractions.
#include "engine/objects/physical.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Max and Min serve both as abilities and as expected speeds, so the tables can check saturation
// at each end of int32.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Factors are 64-bit, so the product is formed wide and then rounded to the nearest 16.16 step
// before clamping; Dig at Max gives 1759218604, inside the range, while Walk and Jump clamp.
TEST(PhysicalSpeed, AbilitiesTimesTheirFactorsAreRoundedToTheNearest1616Value) {
  struct Case {
    std::int32_t Ability, Speed;
  };
  const struct {
    const char* Name;
    std::int64_t Factor;
    std::vector<Case> Cases;
  } factors[] = {
      // 50000 × 0.000028 = 1.4 pixels = 91750.4; beyond what 16.16 holds the speed saturates.
      {"Walk",
       WalkFactor,
       {{50000, 91750}, {100000, 183501}, {-50000, -91750}, {1, 2}, {0, 0}, {Max, Max}, {Min, Min}}},
      {"Scale", ScaleFactor, {{50000, 65536}, {7, 9}}},
      {"Hangle", HangleFactor, {{50000, 52429}}},
      {"Swim", SwimFactor, {{100000, 104858}}},
      {"Dig", DigFactor, {{50000, 40960}, {50001, 40961}, {Max, 1759218604}, {Min, -1759218604}}},
      {"Throw", ThrowFactor, {{50000, 131072}, {7, 18}}},
      {"Push", PushFactor, {{50000, 81920}}},
      {"Jump", JumpFactor, {{40000, 262144}, {7, 46}, {Max, Max}, {Min, Min}}},
      {"Float",
       FloatFactor,
       {{50, 32768}, {7, 4588}, {3276799, 2147482993}, {3276800, Max}, {-3276800, Min}, {-3276801, Min}}},
      {"FightWalk", FightWalkFactor, {{100000, 62259}, {Min, -1337006139}}},
  };
  for (const auto& factor : factors)
    for (const Case& test : factor.Cases)
      EXPECT_EQ(PhysicalSpeed(test.Ability, factor.Factor), test.Speed) << factor.Name << " " << test.Ability;
}

// The step is |speed| × K in 16.16, rounded half up to whole pixels, with the sign dropped: 0x8000
// × 1 is half a pixel, giving 1, and 0x7FFF gives 0. Max × 40 is 1310719.99…, giving 1310720, and
// Min gives the same without overflowing.
TEST(PhysicalSpeed, PhaseStepsAreWholePixelsOfTheSpeedTimesKHalvesUp) {
  const struct {
    std::int32_t Speed;
    int K, Step;
  } cases[] = {
      {0x8000, 1, 1}, {0x7FFF, 1, 0},  {-0x8000, 1, 1}, {0x18000, 1, 2}, {-0x18000, 1, 2},   {3276, 10, 0},
      {3277, 10, 1},  {91750, 10, 14}, {40961, 40, 25}, {0, 10, 0},      {Max, 40, 1310720}, {Min, 40, 1310720},
  };
  for (const auto& test : cases)
    EXPECT_EQ(PhaseBySpeed(test.Speed, test.K), test.Step) << test.Speed << " × " << test.K;
}

}  // namespace
