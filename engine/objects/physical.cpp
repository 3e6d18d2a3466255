// physical.cpp -- abilities and the speeds they give.
#include "engine/objects/physical.h"

#include <cstdlib>
#include <limits>

#include "common/definition/definition.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object.h"

// The crew info's record wins whenever the object has one. The reference points into that record
// or into the definition.
const Q7PhysicalInfo& PhysicalOf(const Q7Object& object) {
  return object.InfoPhysical ? *object.InfoPhysical : object.Def->Core.Physical;
}

std::int32_t PhysicalSpeed(std::int64_t ability, std::int64_t tenMillionths) {
  constexpr std::int64_t Scale = 10'000'000;
  // |ability × factor| stays below 2^31 × 10^7 < 2^55; beyond what 16.16 holds it saturates
  // before the shift could overflow.
  const std::int64_t product = ability * tenMillionths;
  // The largest product that still lands near 2^31 after scaling. Beyond it the result is pinned
  // to an int32 extreme before the multiplication by FixedOne is formed.
  constexpr std::int64_t Limit = (std::int64_t{1} << 31) * Scale / FixedOne + 1;
  if (product > Limit) return std::numeric_limits<std::int32_t>::max();
  if (product < -Limit) return std::numeric_limits<std::int32_t>::min();
  const std::int64_t scaled = product * FixedOne;
  // Rounding the magnitude sends halves away from zero on both sides, so negating the ability
  // negates the speed. Example: Walk 50000 × 280 = 14,000,000 becomes 917,504,000,000 / 10^7 =
  // 91750.4, giving 91750.
  const std::int64_t rounded = (std::llabs(scaled) + Scale / 2) / Scale;
  return SaturatedFixed(scaled < 0 ? -rounded : rounded);
}

// Example: speed 91750 with k 10 gives (917500 + 32768) / 65536 = 14.
int PhaseBySpeed(std::int32_t speed, int k) {
  return static_cast<int>((std::llabs(static_cast<std::int64_t>(speed)) * k + FixedOne / 2) / FixedOne);
}

// The round is not used here. Only the crew info is raised, so a definition's abilities never
// change.
void TrainPhysical(Q7RoundParts&, Q7Object& object, std::int32_t Q7PhysicalInfo::*ability) {
  constexpr std::int32_t Trained = 100000;
  if (object.InfoPhysical && object.InfoPhysical->*ability < Trained) ++(object.InfoPhysical->*ability);
}
