// object_interactions.h -- what objects do to each other and themselves: energy and damage,
// fire, punches, explosions and the blast that hits the objects around them, and the small
// effect objects (smoke, bubbles).
#pragma once

#include <cstdint>

class Q7Object;
struct Q7RoundParts;

// Energy changes by whole points, limited to 0 … the physical maximum; an alive object whose
// energy falls to 0 dies.
void DoEnergy(Q7RoundParts& round, Q7Object& object, int points);
// Damage grows (never below 0); "~Damage" is told the amount and who caused it.
void DoDamage(Q7RoundParts& round, Q7Object& object, int amount, int cause);
// Damage from a blast: living things lose energy too, and a definition may catch fire from it.
void BlastDamage(Q7RoundParts& round, Q7Object& object, int amount, int cause);
// Sets the object on fire; false when it cannot burn now (already burning, a dead creature, in
// extinguishing material).
bool Incinerate(Q7RoundParts& round, Q7Object& object, int cause);
// The object is removed and explodes where it was.
void Explode(Q7RoundParts& round, Q7Object& object, int level);
// An explosion at a point: a crater, a flash, and the blast on the objects around (inside a
// container that holds blasts, only on that container and what it holds).
void Explosion(Q7RoundParts& round, int x, int y, int level, std::int32_t container, int cause);
// The blast of an explosion on objects: the container and its contents, or the free objects near
// the point, living ones flung away.
void BlastObjects(Q7RoundParts& round, int x, int y, int level, std::int32_t container, int cause);
// A fist: strength 0 is computed from both fighters' abilities.
void Punch(Q7RoundParts& round, Q7Object& attacker, Q7Object& target, int strength);
// An air bubble rising from the point, unless the round holds as many as the effect limit.
void Bubble(Q7RoundParts& round, int x, int y);
