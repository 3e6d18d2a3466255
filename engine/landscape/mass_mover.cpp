// mass_mover.cpp -- the mass movers' place in the round; sliding and flowing arrive with the
// material motion code.
#include "engine/landscape/mass_mover.h"

#include "engine/game/digest.h"

bool Q7MassMoverSet::Load(Q7Group&) { return true; }
bool Q7MassMoverSet::Save(Q7Group&) const { return true; }
void Q7MassMoverSet::Execute() {}
void Q7MassMoverSet::Synchronize() {}
void Q7MassMoverSet::AddToDigest(DigestWriter& digest) const { digest.Add(Count); }
