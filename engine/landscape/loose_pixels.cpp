// loose_pixels.cpp -- the loose pixels' place in the round; their movement arrives with the
// material motion code.
#include "engine/landscape/loose_pixels.h"

#include "engine/game/digest.h"

bool Q7PXSSystem::Load(Q7Group&) { return true; }
bool Q7PXSSystem::Save(Q7Group&) const { return true; }
void Q7PXSSystem::Execute() {}
void Q7PXSSystem::Synchronize() {}
void Q7PXSSystem::AddToDigest(DigestWriter& digest) const { digest.Add(Count); }
