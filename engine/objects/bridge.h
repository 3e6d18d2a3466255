// bridge.h -- a creature builds a bridge: the material object it carries is used up, and for a
// hundred frames small blocks of that material are laid ahead of it in the way it builds.
#pragma once

struct Q7RoundParts;
class Q7Object;

// Starts "Bridge" in a command direction with the first content ("LOAM" for earth, "METL" for
// granite), which leaves the round; false without such a content or action.
bool ObjectBridge(Q7RoundParts& round, Q7Object& object, int comDir);
// Lays the next block of the bridge (every third frame of the action).
void DrawBridge(Q7RoundParts& round, const Q7Object& object);
