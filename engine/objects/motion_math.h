// motion_math.h -- the 16.16 fixed-point arithmetic of object movement: rounding a fixed value to
// a pixel, handing speed from one axis to another, friction.
#pragma once

#include <cstdint>

inline constexpr std::int32_t FixedOne = 65536;

// The pixel of a 16.16 value: the integer part plus bit 15, so halves round up (also below 0).
constexpr std::int32_t RoundFixed(std::int32_t fixed) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(fixed) + 0x8000) >> 16);
}

// Moves up to 0.5 pixels per frame of speed `from` (towards 0) into `to`, in `direction` (−1 … 1).
void Transfer(std::int32_t& from, std::int32_t& to, int direction);
// Friction of a vertex (in percent) slows a speed by friction × 0.3 / 100 pixels per frame, to 0
// at most.
void Friction(std::int32_t& speed, std::int32_t friction);
// A 16.16 value from a wider computation, kept in range.
std::int32_t SaturatedFixed(std::int64_t value);
