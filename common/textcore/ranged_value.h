// ranged_value.h -- a randomised setting: a standard value with a random deviation, kept within a
// minimum and maximum that the record's defaults fix (only Std and Rnd appear in texts).
#pragma once

#include <cstdint>

class Q7Random;

struct RangedValue {
  std::int32_t Std = 0;
  std::int32_t Rnd = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 100;

  // Std ± Rnd with one draw of the round's generator, limited to Min … Max.
  std::int32_t Evaluate(Q7Random& random) const;
};

constexpr RangedValue MakeRanged(std::int32_t std, std::int32_t rnd, std::int32_t min, std::int32_t max) {
  return RangedValue{std, rnd, min, max};
}
