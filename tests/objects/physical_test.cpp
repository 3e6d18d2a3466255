// physical_test.cpp -- speeds from physical abilities and the phase steps of speeds, against values
// worked out by hand with exact fractions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/objects/physical.h"

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

TEST(PhysicalSpeed, AbilitiesTimesTheirFactorsAreRoundedToTheNearest1616Value) {
  const struct {
    const char* Name;
    std::int64_t Factor;
    std::int32_t Ability, Speed;
  } cases[] = {
      // 50000 × 0.000028 = 1.4 pixels = 91750.4
      {"Walk", WalkFactor, 50000, 91750},
      {"Walk", WalkFactor, 100000, 183501},
      {"Walk", WalkFactor, -50000, -91750},
      {"Walk", WalkFactor, 1, 2},
      {"Walk", WalkFactor, 0, 0},
      {"Scale", ScaleFactor, 50000, 65536},
      {"Scale", ScaleFactor, 7, 9},
      {"Hangle", HangleFactor, 50000, 52429},
      {"Swim", SwimFactor, 100000, 104858},
      {"Dig", DigFactor, 50000, 40960},
      {"Dig", DigFactor, 50001, 40961},
      {"Dig", DigFactor, Max, 1759218604},  // still within 16.16
      {"Dig", DigFactor, Min, -1759218604},
      {"Throw", ThrowFactor, 50000, 131072},
      {"Throw", ThrowFactor, 7, 18},
      {"Push", PushFactor, 50000, 81920},
      {"Jump", JumpFactor, 40000, 262144},
      {"Jump", JumpFactor, 7, 46},
      {"Float", FloatFactor, 50, 32768},
      {"Float", FloatFactor, 7, 4588},
      {"FightWalk", FightWalkFactor, 100000, 62259},
      {"FightWalk", FightWalkFactor, Min, -1337006139},
      // Beyond what 16.16 holds the speed saturates, on both sides.
      {"Float", FloatFactor, 3276799, 2147482993},
      {"Float", FloatFactor, 3276800, Max},
      {"Float", FloatFactor, -3276800, Min},
      {"Float", FloatFactor, -3276801, Min},
      {"Walk", WalkFactor, Max, Max},
      {"Walk", WalkFactor, Min, Min},
      {"Jump", JumpFactor, Max, Max},
      {"Jump", JumpFactor, Min, Min},
  };
  for (const auto& test : cases)
    EXPECT_EQ(PhysicalSpeed(test.Ability, test.Factor), test.Speed) << test.Name << " " << test.Ability;
}

TEST(PhysicalSpeed, PhaseStepsAreWholePixelsOfTheSpeedTimesKHalvesUp) {
  const struct {
    std::int32_t Speed;
    int K, Step;
  } cases[] = {
      {0x8000, 1, 1},  {0x7FFF, 1, 0},  {-0x8000, 1, 1},  {0x18000, 1, 2}, {-0x18000, 1, 2},
      {3276, 10, 0},   {3277, 10, 1},   {91750, 10, 14},  {40961, 40, 25}, {0, 10, 0},
      {Max, 40, 1310720}, {Min, 40, 1310720},
  };
  for (const auto& test : cases)
    EXPECT_EQ(PhaseBySpeed(test.Speed, test.K), test.Step) << test.Speed << " × " << test.K;
}

}  // namespace
