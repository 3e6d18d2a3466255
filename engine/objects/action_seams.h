// action_seams.h -- the steps actions hand to object interactions, commands and players: building
// and chopping, the exit and wait commands, experience, and the on-screen message at an object.
// Each does the plain thing it can do with what the round holds so far; the actions only call
// them, so the steps can grow without the actions changing.
#pragma once

#include <string_view>

class Q7Object;
struct Q7RoundParts;

// One build step of `amount` on a construction site; false when nothing was built (a removed or
// complete site).
bool BuildStep(Q7RoundParts& round, Q7Object& builder, Q7Object& site, int amount);
// One chop step on a tree; false when the tree cannot be chopped (removed, contained, not
// choppable).
bool ChopStep(Q7RoundParts& round, Q7Object& chopper, Q7Object& tree);
// The object is told to leave its container / to wait (commands of the object's own).
void CommandExit(Q7RoundParts& round, Q7Object& object);
void CommandWait(Q7RoundParts& round, Q7Object& object);
// The crew info of the object gains experience.
void GainExperience(Q7RoundParts& round, Q7Object& object, int points);
// A text shown above the object, in a colour variant of the game font.
void MessageAtObject(Q7RoundParts& round, const Q7Object& object, std::string_view text, int colour = 0);
// "%s is stuck!" above the object, and its "~Stuck" call.
void ReportStuck(Q7RoundParts& round, Q7Object& object);
