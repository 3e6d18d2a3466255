// grab_motion.h -- how a pusher moves the object it holds and a lifter the object it carries up:
// the held object's speeds approach the wanted ones by the force over its mass.
#pragma once

#include <cstdint>

class Q7Object;
struct Q7RoundParts;

// Pushes a grabbed object towards horizontal speed `speed` with `force` (both 16.16), righting it
// when asked; false when it cannot be pushed (removed, contained, not grabbable).
bool PushObject(Q7RoundParts& round, Q7Object& target, std::int32_t speed, std::int32_t force, bool straighten);
// Lifts an object towards vertical speed `speed` with `force` (16.16); false when it cannot be
// lifted (removed or contained).
bool LiftObject(Q7RoundParts& round, Q7Object& target, std::int32_t speed, std::int32_t force);
