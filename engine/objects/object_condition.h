// object_condition.h -- what an object's state sums up to: its condition flags (OCF), read by
// searches, collection, fights and scripts, and its mass, which includes everything it holds.
#pragma once

class Q7Object;
struct Q7Action;
struct Q7RoundParts;

// The entry of the definition's action map the object is in; null without action.
const Q7Action* CurrentAction(const Q7Object& object);

// Recomputes the condition flags and the material at the object's position.
void UpdateOCF(Q7RoundParts& round, Q7Object& object);
// Recomputes the object's mass (its own share of the definition's mass by completion, at least 1,
// plus its contents' masses) and then that of each container it lies in, outwards.
void UpdateMass(Q7RoundParts& round, Q7Object& object);
