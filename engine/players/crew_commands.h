// crew_commands.h -- commands a player gives the selected members of a crew (Throw, Jump, Enter,
// Exit, Build, Grab, UnGrab, Chop, Follow). Commands carried out over many frames belong to the
// command code; until it is part of the round each is done at once where an action can do it (a
// jump, a throw, entering, building, grabbing, chopping) and otherwise left.
#pragma once

#include "engine/objects/object.h"

struct Q7RoundParts;

enum class CrewCommand { Follow, Enter, Exit, Grab, Build, Throw, Chop, UnGrab, Jump };

// The command for one member: `target` for Follow, Enter, Grab, Build and Chop.
void GiveCommand(Q7RoundParts& round, Q7Object& member, CrewCommand command, Q7Object* target);
