// grab_motion.cpp -- pushing and lifting held objects.
#include "engine/objects/grab_motion.h"

#include <algorithm>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/action.h"
#include "engine/objects/action_seams.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_movement.h"

namespace {

// A definition's Grab value for objects that can be held but not moved.
constexpr std::int32_t GrabWithoutMoving = 2;
// Within this tilt (degrees) the movement's own straightening sets an object upright.
constexpr int UprightTilt = 10;
// The fastest turn (16.16) a pusher gives an object it rights.
constexpr std::int32_t RightingLimit = 0x3333;

// The change of speed a force makes in a frame: force × 100 / mass. A mass below 1 counts as 1,
// and a force below 0 moves nothing (it would push the speed away from where it is wanted).
std::int32_t Acceleration(const Q7Object& object, std::int32_t force) {
  return SaturatedFixed(std::max<std::int64_t>(force, 0) * 100 / std::max(object.Mass, 1));
}

// Moves `speed` towards `wanted` by at most `step` (not negative).
void Approach(std::int32_t& speed, std::int32_t wanted, std::int32_t step) {
  if (speed < wanted) {
    speed = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{speed} + step, wanted));
  } else if (speed > wanted) {
    speed = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{speed} - step, wanted));
  }
}

// Turns a tilted object back towards upright; a slight tilt is left to the movement's
// straightening, which needs the object not to turn.
void TurnUpright(Q7Object& object, std::int32_t step) {
  if (object.R >= -UprightTilt && object.R <= UprightTilt) {
    object.RDir = 0;
  } else if (object.R <= 0) {
    if (object.RDir < RightingLimit) Approach(object.RDir, RightingLimit, step);
  } else if (object.RDir > -RightingLimit) {
    Approach(object.RDir, -RightingLimit, step);
  }
}

// An object moved against solid material tells its player and its script. The contact check may
// run scripts that remove the object.
void ReportWhenStuck(Q7RoundParts& round, Q7Object& object) {
  if (ContactCheck(round, object, object.X, object.Y) != 0 && object.Status == 1) ReportStuck(round, object);
}

}  // namespace

bool PushObject(Q7RoundParts& round, Q7Object& target, std::int32_t speed, std::int32_t force, bool straighten) {
  if (target.Status != 1 || !target.Def || target.Contained || !(target.OCF & OCF_Grab)) return false;
  const Q7DefCore& core = target.Def->Core;
  if (core.Grab == GrabWithoutMoving) return true;
  if (!target.Mobile) {
    target.XDir = target.YDir = target.RDir = 0;
    target.FixX = SaturatedFixed(std::int64_t{target.X} * FixedOne);
    target.FixY = SaturatedFixed(std::int64_t{target.Y} * FixedOne);
  }
  const std::int32_t step = Acceleration(target, force);
  if (target.XDir < 0) target.Action.Dir = DIR_Left;
  if (target.XDir > 0) target.Action.Dir = DIR_Right;
  Approach(target.XDir, speed, step);
  if (straighten) TurnUpright(target, step);
  if (target.XDir != 0 || target.YDir != 0 || target.RDir != 0) target.Mobile = 1;
  // Once a second (frames with Tick35 at 0), not every frame of a push against a wall.
  if (round.Counters.Tick35 == 0 && speed != 0 && !core.HorizontalFix) ReportWhenStuck(round, target);
  return target.Status == 1;
}

bool LiftObject(Q7RoundParts& round, Q7Object& target, std::int32_t speed, std::int32_t force) {
  if (target.Status != 1 || !target.Def || target.Contained) return false;
  if (!target.Mobile) {
    target.Mobile = 1;
    target.XDir = target.YDir = target.RDir = 0;
  }
  Approach(target.YDir, speed, Acceleration(target, force));
  // Hovering (the speed that cancels gravity) against a ceiling is no lift that failed.
  if (std::int64_t{speed} != -std::int64_t{round.Landscape.Gravity}) ReportWhenStuck(round, target);
  return target.Status == 1;
}
