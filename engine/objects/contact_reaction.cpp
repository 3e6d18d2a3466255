// contact_reaction.cpp -- what an action does when its object hits something or loses the surface
// it clung to. The rules are tried in order; a standard action that cannot start lets the next
// rule try.
#include <cstdlib>
#include <tuple>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_movement.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/physical.h"
#include "engine/objects/standard_actions.h"

namespace {

constexpr std::int32_t TumbleSpeed = 0x18000;  // 1.5
constexpr std::int32_t PushOff = FixedOne;

enum class Rule { Stop, GoOn };

Rule BottomContact(Q7RoundParts& round, Q7Object& object, int procedure, bool disabled) {
  Q7ObjectAction& action = object.Action;
  switch (procedure) {
    case DFA_FLIGHT:
      // Landing: hard falls and tumbles end flat, fast ones kneeling.
      if ((object.OCF & OCF_HitSpeed4) || disabled) {
        if (ObjectFlatUp(round, object, action.Dir)) return Rule::Stop;
      } else if (object.OCF & OCF_HitSpeed3) {
        if (ObjectKneelDown(round, object)) return Rule::Stop;
      } else if (ObjectWalk(round, object)) {
        return Rule::Stop;
      }
      return Rule::GoOn;
    case DFA_SCALE:
      // At the top of a wall it steps over the edge; with no step free it stands, as on the ground.
      if (action.ComDir == COMD_Up && ObjectClimbOver(round, object)) return Rule::Stop;
      if (object.Status == 0) return Rule::Stop;
      return ObjectStand(round, object) ? Rule::Stop : Rule::GoOn;
    case DFA_DIG:
      if (action.ComDir == COMD_DownLeft) {
        action.ComDir = COMD_Left;
      } else if (action.ComDir == COMD_DownRight) {
        action.ComDir = COMD_Right;
      } else if (ObjectStand(round, object)) {
        return Rule::Stop;
      }
      return Rule::GoOn;
    case DFA_SWIM:
      if (round.Landscape.GBackLiquid(object.X, object.Y - 1)) return Rule::Stop;
      return ObjectClimbOver(round, object) ? Rule::Stop : Rule::GoOn;
    default:
      return Rule::GoOn;
  }
}

Rule TopContact(Q7RoundParts& round, Q7Object& object, int procedure, bool disabled, const Q7PhysicalInfo& abilities) {
  Q7ObjectAction& action = object.Action;
  switch (procedure) {
    case DFA_WALK:
    case DFA_DIG:
      return ObjectStand(round, object) ? Rule::Stop : Rule::GoOn;
    case DFA_FLIGHT:
      if ((object.OCF & OCF_HitSpeed3) || disabled) ObjectTumble(round, object, action.Dir, 0, 0);
      if (abilities.CanHangle && ObjectHangle(round, object, action.Dir, COMD_None)) return Rule::Stop;
      return Rule::GoOn;
    case DFA_SCALE:
      if (action.ComDir == COMD_Up) {
        if (abilities.CanHangle) {
          const int away = action.Dir == DIR_Right ? COMD_Left : COMD_Right;
          if (ObjectHangle(round, object, 1 - action.Dir, away)) return Rule::Stop;
        } else {
          action.ComDir = COMD_None;
        }
      }
      return Rule::GoOn;
    case DFA_HANGLE:
      action.ComDir = COMD_None;
      return Rule::GoOn;
    default:
      return Rule::GoOn;
  }
}

// Left and right contact mirror each other: `side` is the direction (0 left, 1 right) of the
// surface that was hit.
Rule SideContact(Q7RoundParts& round, Q7Object& object, int procedure, bool disabled, const Q7PhysicalInfo& abilities,
                 int side) {
  Q7ObjectAction& action = object.Action;
  const int towards = side == DIR_Right ? COMD_Right : COMD_Left;
  const int away = side == DIR_Right ? COMD_Left : COMD_Right;
  switch (procedure) {
    case DFA_WALK:
      if (action.ComDir == towards) {
        if (abilities.CanScale && ObjectScale(round, object, side, COMD_Up)) return Rule::Stop;
        if (!abilities.CanScale) action.ComDir = COMD_None;
      }
      if (action.ComDir == away) ObjectJump(round, object, object.XDir / 2, object.YDir);
      return Rule::Stop;
    case DFA_FLIGHT:
      if ((object.OCF & OCF_HitSpeed3) || disabled) {
        ObjectTumble(round, object, side, side == DIR_Right ? -TumbleSpeed : TumbleSpeed, 0);
      } else if (abilities.CanScale && ObjectScale(round, object, side, COMD_None)) {
        return Rule::Stop;
      }
      return Rule::GoOn;
    case DFA_HANGLE:
      if (abilities.CanScale && ObjectScale(round, object, side, COMD_Down)) return Rule::Stop;
      action.ComDir = COMD_None;
      return Rule::Stop;
    case DFA_DIG:
      ObjectStand(round, object);
      return Rule::Stop;
    case DFA_SWIM:
      if (action.ComDir == towards && abilities.CanScale) {
        ObjectScale(round, object, side, COMD_Up);
      } else {
        ObjectClimbOver(round, object);
      }
      return Rule::Stop;
    default:
      return Rule::GoOn;
  }
}

}  // namespace

void ContactReaction(Q7RoundParts& round, Q7Object& object) {
  const Q7Action* const current = CurrentAction(object);
  if (!current) return;
  const int contact = object.Shape.ContactCNAT;
  const bool disabled = current->ObjectDisabled != 0;
  const Q7PhysicalInfo& abilities = PhysicalOf(object);
  const Q7Def* const definition = object.Def;
  // Each rule reads the procedure the object is in now: an action started by an earlier rule that
  // went on is the one the later rules see.
  const auto procedure = [&] { return object.Status == 1 && object.Def == definition ? CurrentProcedure(object) : -1; };
  if ((contact & CNAT_Bottom) && BottomContact(round, object, procedure(), disabled) == Rule::Stop) return;
  if ((contact & CNAT_Top) && TopContact(round, object, procedure(), disabled, abilities) == Rule::Stop) return;
  if ((contact & CNAT_Left) && SideContact(round, object, procedure(), disabled, abilities, DIR_Left) == Rule::Stop)
    return;
  if ((contact & CNAT_Right) && SideContact(round, object, procedure(), disabled, abilities, DIR_Right) == Rule::Stop)
    return;
  if (procedure() != DFA_FLIGHT) return;
  // A flying object that hit something is nudged free and stopped.
  for (const auto& [side, dx, dy] : {std::tuple{CNAT_Right, -1, 1}, {CNAT_Left, 1, 1}, {CNAT_Top, 0, 1}}) {
    if (!(contact & side)) continue;
    SetPosition(round, object, object.X + dx, object.Y + dy);
    object.XDir = object.YDir = 0;
  }
}

void AttachmentLost(Q7RoundParts& round, Q7Object& object) {
  const Q7Action* const current = CurrentAction(object);
  if (!current) {
    Fall(round, object);
    object.Mobile = 1;
    return;
  }
  if (current->Procedure == DFA_SCALE) {
    const int comDir = object.Action.ComDir;
    if (comDir == COMD_Up && ObjectClimbOver(round, object)) return;
    // Letting go of a wall pushes off it.
    if (comDir == COMD_None && ObjectJump(round, object, object.Action.Dir == DIR_Right ? -PushOff : PushOff, 0))
      return;
    if (object.Status == 0) return;
  }
  ObjectJump(round, object, object.XDir, 0);
}
