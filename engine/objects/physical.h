// physical.h -- an object's physical abilities and the speeds they give: the crew info's record
// for a crew member that has one, else the definition's. Speeds come from abilities by exact
// integer products, so every machine and compiler gets the same 16.16 value.
#pragma once

#include <cstdint>

#include "common/definition/def_core.h"

class Q7Object;
struct Q7RoundParts;

// The record of abilities the object moves by.
const Q7PhysicalInfo& PhysicalOf(const Q7Object& object);

// An ability times a factor given in ten-millionths (Walk × 0.000028 is PhysicalSpeed(Walk, 280)),
// as 16.16 pixels per frame: the exact product rounded to nearest, saturated to the 16.16 range.
std::int32_t PhysicalSpeed(std::int64_t ability, std::int64_t tenMillionths);

// Factors of the abilities, in ten-millionths.
inline constexpr std::int64_t WalkFactor = 280, ScaleFactor = 200, HangleFactor = 160, SwimFactor = 160,
                              DigFactor = 125, ThrowFactor = 400, PushFactor = 250, FightWalkFactor = 95,
                              JumpFactor = 1000, FloatFactor = 100000;

// The phase step of a speed: |speed| × k in whole pixels, halves rounded up.
int PhaseBySpeed(std::int32_t speed, int k);

// Using an ability at its full speed trains it: the crew info's value grows by 1 (to 100000 at
// most). Objects without a crew info do not learn.
void TrainPhysical(Q7RoundParts& round, Q7Object& object, std::int32_t Q7PhysicalInfo::*ability);
