// ranged_value.cpp -- evaluating ranged values.
#include "common/textcore/ranged_value.h"

#include "common/core/random.h"

std::int32_t RangedValue::Evaluate() const {
  const long long span = 2ll * Rnd + 1;
  const long long drawn = span > 0 && span <= 0x7FFFFFFF ? Random(static_cast<int>(span)) : Random(0);
  const long long value = drawn + Std - Rnd;
  if (value < Min) return Min;
  if (value > Max) return Max;
  return static_cast<std::int32_t>(value);
}
