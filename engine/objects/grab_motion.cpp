// grab_motion.cpp -- pushing and lifting held objects.
#include "engine/objects/grab_motion.h"

bool PushObject(Q7RoundParts&, Q7Object&, std::int32_t, std::int32_t, bool) { return false; }
bool LiftObject(Q7RoundParts&, Q7Object&, std::int32_t, std::int32_t) { return false; }
