// integer_trig.h -- sine, cosine, directions and distances in integers: what scripts and object
// rotation compute must come out the same on every machine, whatever its maths library does, and
// exact at whole angles (30° gives exactly a half).
#pragma once

#include <cstdint>

// radius × sin(angle°) and radius × cos(angle°), truncated toward zero; any angle.
std::int32_t SinTimes(std::int32_t angle, std::int32_t radius);
std::int32_t CosTimes(std::int32_t angle, std::int32_t radius);
// The point (x, y) turned by angle° about the origin: x' = x·cos − y·sin, y' = x·sin + y·cos, each
// truncated toward zero as a whole (exact at whole angles: 90° turns (10, 0) into (0, 10)).
void RotatePoint(std::int32_t angle, std::int32_t& x, std::int32_t& y);
// The direction from point 1 to point 2 in whole degrees: 0 up, clockwise (90 right, 180 down,
// 270 left).
std::int32_t AngleBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// ⌊√(dx² + dy²)⌋, at most INT32_MAX.
std::int32_t DistanceBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
