// motion_math.cpp -- fixed-point helpers of object movement.
#include "engine/objects/motion_math.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

std::int32_t SaturatedFixed(std::int64_t value) {
  // Clamps to the int32 range instead of wrapping, so 3,000,000,000 becomes 2,147,483,647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void Transfer(std::int32_t& from, std::int32_t& to, int direction) {
  // At most half a pixel (0x8000) moves per call, less when `from` is smaller: from = 0x3000 drops
  // to 0 and `to` gains direction × 0x3000.
  const std::int64_t amount = std::min<std::int64_t>(std::llabs(from), 0x8000);
  from = SaturatedFixed(from > 0 ? from - amount : from + amount);
  to = SaturatedFixed(to + direction * amount);
}

void Friction(std::int32_t& speed, std::int32_t friction) {
  const std::int64_t slowing = static_cast<std::int64_t>(friction) * 0x4CCD / 100;
  // A speed within ±slowing stops at 0 instead of crossing the sign; with friction 100, slowing is
  // 0x4CCD.
  if (speed > slowing) {
    speed = SaturatedFixed(speed - slowing);
  } else if (speed < -slowing) {
    speed = SaturatedFixed(speed + slowing);
  } else {
    speed = 0;
  }
}
