// ranged_value.cpp -- evaluating ranged values.
#include "common/textcore/ranged_value.h"

#include "common/core/random.h"

#include <algorithm>
#include <cstdint>

std::int32_t RangedValue::Evaluate(Q7Random& random) const {
  // The span of 32-bit arithmetic, kept within it for deviations no text should hold.
  const long long span = std::clamp(2ll * Rnd + 1, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX));
  const long long value = static_cast<long long>(random.Random(static_cast<int>(span))) + Std - Rnd;
  if (value < Min) return Min;
  if (value > Max) return Max;
  return static_cast<std::int32_t>(value);
}
