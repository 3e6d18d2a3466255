// action.h -- what an object is doing: an entry of its definition's action map, run once a frame
// by the action's procedure (walking, scaling, digging …), its animation phases, the next action
// when the phases run out, and the start, phase and end calls of the definition's script.
#pragma once

#include <string_view>

#include "common/definition/action_map.h"
#include "engine/objects/object.h"

struct Q7Action;
struct Q7RoundParts;

// Command directions and facing.
inline constexpr int COMD_None = 0, COMD_Stop = 0, COMD_Up = 1, COMD_UpRight = 2, COMD_Right = 3, COMD_DownRight = 4,
                     COMD_Down = 5, COMD_DownLeft = 6, COMD_Left = 7, COMD_UpLeft = 8;
inline constexpr int DIR_Left = 0, DIR_Right = 1;

// The procedure of the current action; -1 without action.
int CurrentProcedure(const Q7Object& object);

// Sets action `index` (-1: none) with its targets (0: keep the current one); the start call is
// made when asked. Refused (false, nothing changes) for an index outside the map, when the current
// action allows no other, and for an incomplete object whose definition is not active so.
bool SetAction(Q7RoundParts& round, Q7Object& object, int index, ObjectNumber target1 = 0, ObjectNumber target2 = 0,
               bool startCall = true);
// The same by name: "Idle" and "ActIdle" are no action; false for a name the map lacks.
bool SetActionByName(Q7RoundParts& round, Q7Object& object, std::string_view name, ObjectNumber target1 = 0,
                     ObjectNumber target2 = 0, bool startCall = true);
// Turns the object, when its action has that direction.
void SetDir(Q7Object& object, int dir);
// The action's frame: upright clinging, energy, liquid, the procedure, the phases.
void ExecAction(Q7RoundParts& round, Q7Object& object);
// After movement: the action's reaction to a hit, and to the surface it clung to being gone.
void ContactReaction(Q7RoundParts& round, Q7Object& object);
void AttachmentLost(Q7RoundParts& round, Q7Object& object);
