// object_list.cpp -- the object list's place in the round; objects arrive with the object code.
#include "engine/objects/object_list.h"

#include "engine/game/digest.h"

int Q7ObjectList::Load(Q7Group&) { return 0; }
bool Q7ObjectList::Save(Q7Group&, bool) const { return true; }
void Q7ObjectList::Execute(int, int) {}
int Q7ObjectList::CountCompleted(Q7ID) const { return 0; }
int Q7ObjectList::CountRemaining(Q7ID) const { return 0; }
void Q7ObjectList::AddToDigest(DigestWriter& digest) const { digest.Add(Objects); }
