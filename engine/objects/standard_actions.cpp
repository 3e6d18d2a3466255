// standard_actions.cpp -- the actions the engine starts by name.
#include "engine/objects/standard_actions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/core/random.h"
#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_movement.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/physical.h"

namespace {

// Every starter goes through here. The target defaults to object 0, and the result is whether the
// named action was taken.
bool Start(Q7RoundParts& round, Q7Object& object, const char* name, ObjectNumber target = 0) {
  return SetActionByName(round, object, name, target);
}
// Speeds and Mobile are set only after the action is accepted, so a refused action leaves the
// object's motion as it was.
bool StartMoving(Q7RoundParts& round, Q7Object& object, const char* name, std::int32_t xdir, std::int32_t ydir) {
  if (!Start(round, object, name)) return false;
  object.XDir = xdir;
  object.YDir = ydir;
  object.Mobile = 1;
  return true;
}
bool StartStill(Q7RoundParts& round, Q7Object& object, const char* name) {
  if (!Start(round, object, name)) return false;
  object.XDir = object.YDir = 0;
  return true;
}
bool StartClinging(Q7RoundParts& round, Q7Object& object, const char* name, int dir, int comDir) {
  if (!StartStill(round, object, name)) return false;
  SetDir(object, dir);
  object.Action.ComDir = comDir;
  return true;
}

}  // namespace

bool ObjectWalk(Q7RoundParts& round, Q7Object& object) { return StartStill(round, object, "Walk"); }

bool ObjectStand(Q7RoundParts& round, Q7Object& object) {
  // The command direction is cleared even when Walk is refused.
  object.Action.ComDir = COMD_None;
  return ObjectWalk(round, object);
}

bool ObjectStop(Q7RoundParts& round, Q7Object& object) {
  // The Idle result is ignored; what is returned is whether Walk was started afterwards.
  SetActionByName(round, object, "Idle");
  return ObjectStand(round, object);
}

bool ObjectJump(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir) {
  return StartMoving(round, object, "Jump", xdir, ydir);
}
bool ObjectDive(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir) {
  return StartMoving(round, object, "Dive", xdir, ydir);
}
bool ObjectTumble(Q7RoundParts& round, Q7Object& object, int dir, std::int32_t xdir, std::int32_t ydir) {
  if (!Start(round, object, "Tumble")) return false;
  SetDir(object, dir);
  object.XDir = xdir;
  object.YDir = ydir;
  return true;
}
bool ObjectGetPunched(Q7RoundParts& round, Q7Object& object, std::int32_t xdir, std::int32_t ydir) {
  if (!Start(round, object, "GetPunched")) return false;
  object.XDir = xdir;
  object.YDir = ydir;
  return true;
}
bool ObjectKneelDown(Q7RoundParts& round, Q7Object& object) { return StartStill(round, object, "KneelDown"); }
bool ObjectFlatUp(Q7RoundParts& round, Q7Object& object, int dir) {
  if (!StartStill(round, object, "FlatUp")) return false;
  SetDir(object, dir);
  return true;
}
bool ObjectScale(Q7RoundParts& round, Q7Object& object, int dir, int comDir) {
  return StartClinging(round, object, "Scale", dir, comDir);
}
bool ObjectHangle(Q7RoundParts& round, Q7Object& object, int dir, int comDir) {
  return StartClinging(round, object, "Hangle", dir, comDir);
}
bool ObjectDig(Q7RoundParts& round, Q7Object& object, int comDir) {
  if (!Start(round, object, "Dig")) return false;
  // Data is reset to 0 at every start of Dig.
  object.Action.Data = 0;
  object.Action.ComDir = comDir;
  return true;
}
bool ObjectBuild(Q7RoundParts& round, Q7Object& object, ObjectNumber target) {
  return Start(round, object, "Build", target);
}
bool ObjectPush(Q7RoundParts& round, Q7Object& object, ObjectNumber target) {
  return Start(round, object, "Push", target);
}
bool ObjectFight(Q7RoundParts& round, Q7Object& object, ObjectNumber target) {
  return Start(round, object, "Fight", target);
}
bool ObjectChop(Q7RoundParts& round, Q7Object& object, ObjectNumber target) {
  return Start(round, object, "Chop", target);
}

bool ObjectClimbOver(Q7RoundParts& round, Q7Object& object) {
  const bool scaling = CurrentProcedure(object) == DFA_SCALE;
  const int forward = object.Action.Dir == DIR_Right ? 1 : -1;
  // A scaler looks for the highest step first, a walker for the lowest.
  const int first = scaling ? 7 : 2, last = scaling ? 1 : 7, by = scaling ? -1 : 1;
  int found = 0;
  for (int n = first; n != last + by; n += by) {
    ContactCheck(round, object, object.X + forward * n, object.Y - n);
    // A status of 0 after the contact check means the object is gone, so nothing more is done with
    // it.
    if (object.Status == 0) return false;
    // The first offset with no contact to the left, right or top is taken as the free step.
    if (!(object.Shape.ContactCNAT & (CNAT_Left | CNAT_Right | CNAT_Top))) {
      found = n;
      break;
    }
  }
  if (!found || !StartStill(round, object, "KneelUp")) return false;
  object.Action.ComDir = forward > 0 ? COMD_Right : COMD_Left;
  // The object moves diagonally by the found offset in fixed point, saturated, and then the pixel
  // position is rounded from it. A walker facing right that finds 3 moves 3 pixels right and 3 up.
  object.FixX = SaturatedFixed(object.FixX + static_cast<std::int64_t>(forward) * found * FixedOne);
  object.FixY = SaturatedFixed(object.FixY - static_cast<std::int64_t>(found) * FixedOne);
  object.X = RoundFixed(object.FixX);
  object.Y = RoundFixed(object.FixY);
  return true;
}

bool ObjectThrow(Q7RoundParts& round, Q7Object& object) {
  if (object.Contents.empty()) return false;
  Q7Object* const thrown = round.Objects.FindLive(object.Contents.front());
  // Status is checked after the action starts, because starting it may remove the object.
  if (!thrown || !Start(round, object, "Throw") || object.Status == 0) return false;
  const std::int32_t v = PhysicalSpeed(PhysicalOf(object).Throw, ThrowFactor);
  const std::int32_t xdir = object.Action.Dir == DIR_Right ? v : -v;
  // The random value is drawn even when the content is not let out below.
  const int r = round.Generator.Random(360);
  // The content leaves only if it is alive and still inside this object. It is given the forward
  // speed, an upward speed of v, and the random value.
  if (thrown->Status == 1 && thrown->Contained == object.Number)
    Exit(round, *thrown, object.X, object.Y + object.Shape.Offset[1] - 1, r, xdir, -v, xdir);
  return true;
}

bool JumpEndsInLiquid(const Q7RoundParts& round, const Q7Object& object, std::int32_t xdir, std::int32_t ydir) {
  const Q7Landscape& land = round.Landscape;
  // Positions and speeds are 16.16 fixed point, held in 64 bits during the trace.
  std::int64_t fx = object.FixX, fy = object.FixY, vx = xdir, vy = ydir;
  int x = RoundFixed(object.FixX), y = RoundFixed(object.FixY);
  // The trace ends at the map's sides and bottom. A path that keeps rising (no or negative
  // gravity, or a throw far above the map) ends after a number of steps the map's size and the
  // speed bound; above an open top nothing is met, so those stretches are not walked.
  const long long limit = 4ll * (land.Width + land.Height) + 64 + (std::llabs(ydir) >> 16) * 4;
  for (long long steps = 0; steps < limit; ++steps) {
    fx += vx;
    // Adding 0x8000 before the shift rounds to the nearest pixel, and the clamp keeps the result
    // inside int.
    const int nx = static_cast<int>(std::clamp<std::int64_t>((fx + 0x8000) >> 16, INT32_MIN, INT32_MAX));
    if (nx < 0 || nx > land.Width) return false;
    fy += vy;
    const int ny = static_cast<int>(std::clamp<std::int64_t>((fy + 0x8000) >> 16, INT32_MIN, INT32_MAX));
    if (ny >= land.Height) return false;
    // Above an open top the cursor jumps straight to the new point, with no pixels walked in
    // between.
    if (land.TopOpen && y < 0 && ny < 0) {
      x = nx;
      y = ny;
    }
    // Pixels are walked one step at a time, diagonally when both coordinates differ. The first
    // pixel with density 25 or more ends the trace, and the result is true only if that pixel and
    // the one 10 below are liquid.
    while (x != nx || y != ny) {
      x += (nx > x) - (nx < x);
      y += (ny > y) - (ny < y);
      if (land.GetDensity(x, y) < 25) continue;
      return land.GBackLiquid(x, y) && land.GBackLiquid(x, y + 10);
    }
    // Gravity is added after each frame's movement, clamped to 32 bits.
    vy = std::clamp<std::int64_t>(vy + land.Gravity, INT32_MIN, INT32_MAX);
  }
  return false;
}

bool JumpCommand(Q7RoundParts& round, Q7Object& object) {
  const Q7PhysicalInfo& abilities = PhysicalOf(object);
  const std::int32_t walk = PhysicalSpeed(abilities.Walk, WalkFactor);
  int dir = 0;
  // Right and Left set the direction, and None uses the facing. Any other command direction leaves
  // dir at 0, which makes a jump straight up.
  switch (object.Action.ComDir) {
    case COMD_Right:
      dir = 1;
      break;
    case COMD_Left:
      dir = -1;
      break;
    case COMD_None:
      dir = object.Action.Dir == DIR_Right ? 1 : -1;
      break;
    default:
      break;
  }
  const std::int32_t xdir = SaturatedFixed(static_cast<std::int64_t>(dir) * walk);
  // The jump speed is negated, because negative ydir points upward.
  const std::int32_t ydir = SaturatedFixed(-static_cast<std::int64_t>(PhysicalSpeed(abilities.Jump, JumpFactor)));
  if (JumpEndsInLiquid(round, object, xdir, ydir)) return ObjectDive(round, object, xdir, ydir);
  return ObjectJump(round, object, xdir, ydir);
}
