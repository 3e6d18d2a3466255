// standard_actions.h -- the actions the engine starts by name ("Walk", "Jump", "Scale" …), each
// with what goes with it (speeds, direction, command direction). Each returns whether the object
// is in that action now: false when its definition has no action of the name or refuses it, and
// the caller tries its next rule. Speeds are 16.16 pixels per frame.
#pragma once

#include <cstdint>

#include "engine/objects/object.h"

struct Q7RoundParts;

bool ObjectWalk(Q7RoundParts& round, Q7Object& object);
bool ObjectStand(Q7RoundParts& round, Q7Object& object);
bool ObjectStop(Q7RoundParts& round, Q7Object& object);
bool ObjectJump(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir);
bool ObjectDive(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir);
bool ObjectTumble(Q7RoundParts& round, Q7Object& object, int dir, std::int32_t xdir, std::int32_t ydir);
bool ObjectGetPunched(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir);
bool ObjectKneelDown(Q7RoundParts& round, Q7Object& object);
bool ObjectFlatUp(Q7RoundParts& round, Q7Object& object, int dir);
bool ObjectScale(Q7RoundParts& round, Q7Object& object, int dir, int comDir);
bool ObjectHangle(Q7RoundParts& round, Q7Object& object, int dir, int comDir);
bool ObjectDig(Q7RoundParts& round, Q7Object& object, int comDir);
bool ObjectBuild(Q7RoundParts& round, Q7Object& object, ObjectNumber target);
bool ObjectPush(Q7RoundParts& round, Q7Object& object, ObjectNumber target);
bool ObjectFight(Q7RoundParts& round, Q7Object& object, ObjectNumber target);
bool ObjectChop(Q7RoundParts& round, Q7Object& object, ObjectNumber target);
// Steps up over an edge in front of it ("KneelUp"): up to 7 pixels up and forward.
bool ObjectClimbOver(Q7RoundParts& round, Q7Object& object);
// Throws the first content forward and up.
bool ObjectThrow(Q7RoundParts& round, Q7Object& object);
// Bridging is in bridge.h.

// The jump the command direction asks for: forward at walking speed, up by the jump ability; a
// dive when the way down ends in deep liquid.
bool JumpCommand(Q7RoundParts& round, Q7Object& object);
// Whether a jump from the object's exact position with these speeds lands in liquid at least 10
// pixels deep.
bool JumpEndsInLiquid(const Q7RoundParts& round, const Q7Object& object, std::int32_t xdir, std::int32_t ydir);
