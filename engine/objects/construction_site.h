// construction_site.h -- where a construction site may go, and making one: the test a crew member's
// construction kit asks, the site it places, and new constructions with the ground prepared for them
// (dug free, gaps below filled, a basement drawn).
#pragma once

#include "common/core/id.h"

class Q7Object;
struct Q7RoundParts;

// Whether a construction site of `id` may stand with its bottom centre at (x, y): a known
// definition that can be built, not too much solid material where it would stand, enough ground
// below it, no object of its kind in the way. A refusal shows its reason above the builder (a
// message for everyone without one).
bool CheckConstructionSite(Q7RoundParts& round, Q7ID id, int x, int y, const Q7Object* builder);
// The test, then a site at completion 1 on prepared ground, named above it. True when it was made.
bool PlaceConstructionSite(Q7RoundParts& round, Q7ID id, int x, int y, int owner, const Q7Object* builder);
// A new object of `id` with its bottom centre at (x, y), at a completion (FullCompletion is
// complete); with `adjust` the ground is prepared first. Null, with the ground untouched, when there
// is no such definition; null too when the object's own scripts removed it.
Q7Object* CreateConstruction(Q7RoundParts& round, Q7ID id, int owner, int x, int y, int completion, bool adjust);
