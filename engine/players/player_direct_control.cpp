// player_direct_control.cpp -- what a control does to the crew member under the cursor: its menus,
// its container, its own script, then what its procedure makes of the control.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "engine/game/message_list.h"
#include "engine/game/round_parts.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_search.h"
#include "engine/objects/physical.h"
#include "engine/objects/standard_actions.h"
#include "engine/players/control_codes.h"
#include "engine/players/crew_commands.h"
#include "engine/players/player_list.h"
#include "engine/script/script_calls.h"
#include "engine/script/script_values.h"

namespace {

// Every fifth control given to an object with info adds one experience point: ControlCount going
// from 4 to 5 gains a point, 5 to 6 does not.
constexpr int ControlsPerExperience = 5;
constexpr int CannotDigText = 51226;
// Distance in pixels on each axis within which a free selected member counts as being with the
// cursor for Throw and Jump orders.
constexpr int NearCursor = 15;
constexpr int BridgeDirections = 5;
// Values of Q7Object::Menu. MenuItems and MenuStep switch on them; any other value counts no items
// and is never closed by MenuStep.
constexpr int MenuConstruction = 1, MenuBridge = 2, MenuGet = 3, MenuBuy = 4, MenuSell = 5, MenuContents = 6,
              MenuMagic = 10;
// When a line kit is the first content, Activate leaves the control to the line kit.
const Q7ID LineKit = IdFromText("LNKT");

// A code without its single or double bit: the press as it first arrives.
bool Plain(int code) { return (code & (ComSingle | ComDouble)) == 0; }

// The first object (other than `self`, not contained) whose shape holds the point and has the flag.
Q7Object* ObjectAt(const Q7ObjectList& objects, const Q7Object& self, int x, int y, std::uint32_t ocf) {
  // The search excludes `self` and anything contained, so an object standing at the point never
  // finds itself.
  Q7ObjectCriteria criteria;
  criteria.OCF = ocf;
  criteria.Excluded = self.Number;
  criteria.Container = ContainerRule::NotContained;
  Q7SearchArea area;
  area.Mode = SearchMode::AtPoint;
  area.X = x;
  area.Y = y;
  return FindObject(objects, criteria, area);
}

// The distinct IDs among the contents of an object.
int DistinctContents(const Q7ObjectList& objects, const Q7Object* holder) {
  if (!holder) return 0;
  // The set counts each ID once: three objects of one ID and one of another give 2. A null holder
  // gives 0.
  std::set<Q7ID> ids;
  for (const ObjectNumber number : holder->Contents)
    if (const Q7Object* const content = objects.FindLive(number)) ids.insert(content->Id);
  return static_cast<int>(ids.size());
}

}  // namespace

// Number of items in the object's open menu. MenuCommand uses it as the upper bound of MenuSelect.
int Q7PlayerList::MenuItems(const Q7Object& object) const {
  const Q7ObjectList& objects = Round->Objects;
  const Q7Object* const container = object.Contained ? objects.FindLive(object.Contained) : nullptr;
  const Q7Player* const owner = Get(object.Owner);
  switch (object.Menu) {
    case MenuConstruction: {
      if (!owner) return 0;
      int count = 0;
      for (int i = 0; i < IdListCapacity; ++i) {
        const Q7Def* const definition = Round->Definitions.Find(owner->Knowledge.GetId(i));
        // A bool adds as 0 or 1, so this counts the knowledge slots whose definition shares a
        // category bit with MenuData. Slots with no known definition add nothing.
        count += definition && (definition->Core.Category & object.MenuData);
      }
      return count;
    }
    case MenuBridge:
      return BridgeDirections;
    case MenuGet:
      // The Get menu counts the contents of the action's first target, not those of the object
      // itself.
      return DistinctContents(objects, objects.FindLive(object.Action.Target1));
    case MenuBuy: {
      // Buy counts the home-base material of the player whose base the container is. Outside a
      // container, or in no player's base, it has no items.
      const Q7Player* const base = container ? Get(container->Base) : nullptr;
      return base ? base->HomeBaseMaterial.UsedCount() : 0;
    }
    case MenuSell:
    case MenuContents:
      return DistinctContents(objects, container);
    case MenuMagic:
      return owner ? owner->Magic.UsedCount() : 0;
    default:
      return 0;
  }
}

// Left stops at 0. Right stops at the last item: with 4 items, selection 3 stays 3. With no items
// max(-1, 0) keeps it at 0.
void Q7PlayerList::MenuCommand(Q7Object& object, int code) {
  switch (code) {
    case ComMenuLeft:
      object.MenuSelect = std::max(object.MenuSelect - 1, 0);
      return;
    case ComMenuRight:
      object.MenuSelect = std::clamp(object.MenuSelect + 1, 0, std::max(MenuItems(object) - 1, 0));
      return;
    case ComMenuClose:
      // Menu, selection and data are cleared together, so the next menu opened starts at its first
      // item.
      object.Menu = object.MenuSelect = object.MenuData = 0;
      return;
    // Choosing an item (building, buying, selling, taking, casting) belongs to the menus.
    default:
      return;
  }
}

// Runs for each object with an open menu and closes menus whose situation has ended. Get, Buy and
// Sell stay open while contained or pushing. The contents menu and unknown menus are never closed
// here.
void Q7PlayerList::MenuStep(Q7Object& object) {
  if (!object.Menu) return;
  const int procedure = CurrentProcedure(object);
  const bool walking = procedure == DFA_WALK;
  const bool free = !object.Contained;
  bool close = false;
  switch (object.Menu) {
    case MenuConstruction:
      // Construction closes when the owner is gone, or when the object is free and no longer
      // walking.
      close = !Get(object.Owner) || (free && !walking);
      break;
    case MenuBridge:
      close = !free || !walking;
      break;
    case MenuGet:
    case MenuBuy:
    case MenuSell:
      close = free && procedure != DFA_PUSH;
      break;
    case MenuMagic:
      close = !Get(object.Owner);
      break;
    default:
      break;
  }
  if (close) object.Menu = object.MenuSelect = object.MenuData = 0;
}

// With no script calls every control counts as unhandled (0), so callers fall back to the built-in
// behaviour. A nonzero result means the script took the control. The parameter reaches the script
// as an object handle.
std::int32_t Q7PlayerList::CallControl(Q7Object& object, const std::string& function, Q7Object* parameter) {
  if (!Calls) return 0;
  if (!parameter) return Calls->CallObject(object, function, {});
  const std::array<std::int32_t, 1> parameters = {ObjectHandle(parameter->Number)};
  return Calls->CallObject(object, function, parameters);
}

void Q7PlayerList::CrewOrder(Q7Object& object, CrewCommand command, Q7Object* target) {
  Q7Player* const player = Get(object.Owner);
  if (!player) return;
  const Q7Object* const cursor = Round->Objects.FindLive(player->Cursor);
  const bool nearOnly = command == CrewCommand::Throw || command == CrewCommand::Jump;
  // The loop runs over a copy of the crew list.
  const std::vector<ObjectNumber> crew = player->Crew;
  for (const ObjectNumber number : crew) {
    Q7Object* const member = Round->Objects.FindLive(number);
    // Every selected live member except the target gets the order. The target is skipped so a
    // member is never ordered onto itself.
    if (!member || !member->Selected || member == target) continue;
    // Throw and Jump go only to members with the cursor. Inside a building that means the same
    // container; outside, within 15 on both axes. Cursor at (100,50): a member at (114,60) joins,
    // one at (116,50) does not. With no cursor, every selected member takes part.
    if (nearOnly && cursor && member != cursor) {
      const bool together = cursor->Contained ? member->Contained == cursor->Contained
                                              : std::abs(member->X - cursor->X) <= NearCursor &&
                                                    std::abs(member->Y - cursor->Y) <= NearCursor;
      if (!together) continue;
    }
    GiveCommand(*Round, *member, command, target);
  }
}

void Q7PlayerList::Steer(Q7Object& object, int comDir) {
  object.Action.ComDir = comDir;
  // Stopping affects only the steered object; the others are not told to follow.
  if (comDir == COMD_Stop) return;
  // The other selected members follow the one steered.
  if (Q7Player* const player = Get(object.Owner))
    for (const ObjectNumber number : player->Crew)
      if (Q7Object* const member = Round->Objects.FindLive(number); member && member != &object && member->Selected)
        GiveCommand(*Round, *member, CrewCommand::Follow, &object);
}

void Q7PlayerList::EnterOrJump(Q7Object& object) {
  // An entrance at the object's own point sends the selected crew in. Otherwise a jump is ordered,
  // but only when walking or in no procedure.
  if (Q7Object* const entrance = ObjectAt(Round->Objects, object, object.X, object.Y, OCF_Entrance)) {
    CrewOrder(object, CrewCommand::Enter, entrance);
    return;
  }
  const int procedure = CurrentProcedure(object);
  if (procedure == DFA_NONE || procedure == DFA_WALK) CrewOrder(object, CrewCommand::Jump, nullptr);
}

void Q7PlayerList::Activate(Q7Object& object) {
  Q7Object* const first = object.Contents.empty() ? nullptr : Round->Objects.FindLive(object.Contents.front());
  // A script on the first content item can take the activation before anything built in.
  if (first && CallControl(*first, "~Activate", &object)) return;
  // A line kit connects or disconnects a line (the line kit's own step, with the interactions).
  if (first && first->Id == LineKit) return;
  const Q7PhysicalInfo& abilities = PhysicalOf(object);
  // Chopping needs the ability and a choppable object at the point, and is not possible while
  // swimming.
  if (abilities.CanChop && CurrentProcedure(object) != DFA_SWIM)
    if (Q7Object* const tree = ObjectAt(Round->Objects, object, object.X, object.Y, OCF_Chop)) {
      CrewOrder(object, CrewCommand::Chop, tree);
      return;
    }
  // A constructor with empty hands at a line-construction spot does nothing more here.
  if (abilities.CanConstruct && !first && ObjectAt(Round->Objects, object, object.X, object.Y, OCF_LineConstruct))
    return;
  // The object's own ~Activate is tried first, then ~ControlDigDouble as a fallback.
  if (!CallControl(object, "~Activate", &object)) CallControl(object, "~ControlDigDouble", &object);
}

void Q7PlayerList::ContainedControl(Q7Object& object, Q7Object& container, int code) {
  const Q7Player* const base = Get(container.Base);
  // The Buy and Sell menus open only in some player's base, and only when that player is not
  // hostile to the object's owner.
  const bool friendlyBase = base && !base->IsHostileTo(object.Owner);
  switch (code) {
    case ComUp:
      if (friendlyBase) object.Menu = MenuBuy, object.MenuSelect = 0;
      break;
    case ComDown:
      CrewOrder(object, CrewCommand::Exit, nullptr);
      break;
    case ComThrow:
      CrewOrder(object, CrewCommand::Throw, nullptr);
      break;
    case ComDig:
      if (friendlyBase) object.Menu = MenuSell, object.MenuSelect = 0;
      break;
    default:
      break;
  }
  // The container's script hears every control, after the built-in response, by name: ComUp calls
  // "~ContainedUp".
  CallControl(container, "~Contained" + ControlName(code), &object);
}

void Q7PlayerList::DirectCom(Q7Object& object, int code) {
  if (InfoOf(object) && ++object.ControlCount % ControlsPerExperience == 0) GainExperience(object, 1);
  // Only plain codes count down NoCollectDelay, so the single or double that follows a press does
  // not count it again.
  if (Plain(code) && object.NoCollectDelay > 0) --object.NoCollectDelay;
  // An open menu takes every code, before the container and the object's script.
  if (object.Menu) {
    MenuCommand(object, code);
    return;
  }
  // The special codes skip the container and go to the object's own script and procedure.
  if (object.Contained && code != ComSpecial && code != ComSpecial2) {
    if (Q7Object* const container = Round->Objects.FindLive(object.Contained))
      ContainedControl(object, *container, code);
    return;
  }
  // (A plain code would clear the object's commands here, once objects carry commands.)
  if (code != (ComDig | ComDouble) && CallControl(object, "~Control" + ControlName(code), nullptr)) return;
  ProcedureControl(object, code);
}

void Q7PlayerList::ProcedureControl(Q7Object& object, int code) {
  Q7RoundParts& round = *Round;
  // An object with no procedure is controlled as if it were walking.
  const int procedure = CurrentProcedure(object) == DFA_NONE ? DFA_WALK : CurrentProcedure(object);
  const bool facingRight = object.Action.Dir == DIR_Right;
  switch (procedure) {
    case DFA_WALK:
      switch (code) {
        case ComLeft:
          Steer(object, COMD_Left);
          return;
        case ComRight:
          Steer(object, COMD_Right);
          return;
        case ComUp:
          EnterOrJump(object);
          return;
        case ComDown:
          Steer(object, COMD_Stop);
          return;
        case ComThrow:
          CrewOrder(object, CrewCommand::Throw, nullptr);
          return;
        case ComDig | ComSingle:
          // A single dig digs down and forward in the facing direction. An object that cannot dig
          // posts a message at its place instead.
          if (PhysicalOf(object).CanDig)
            ObjectDig(round, object, facingRight ? COMD_DownRight : COMD_DownLeft);
          else
            Round->Messages.New(lang::FormatResStr(CannotDigText, {object.Def->Name}), object.Number, MessageAtPlace,
                                -1, -1, 0);
          return;
        case ComDown | ComDouble:
          // A construction site at the object's point comes first; only without one does the
          // object grab.
          if (Q7Object* const site = ObjectAt(round.Objects, object, object.X, object.Y, OCF_Construct))
            CrewOrder(object, CrewCommand::Build, site);
          else if (Q7Object* const grab = ObjectAt(round.Objects, object, object.X, object.Y, OCF_Grab))
            CrewOrder(object, CrewCommand::Grab, grab);
          return;
        case ComDig | ComDouble:
          Activate(object);
          return;
        default:
          return;
      }
    case DFA_FLIGHT:
    case DFA_KNEEL:
    case DFA_THROW:
      if (code == ComLeft) Steer(object, COMD_Left);
      if (code == ComRight) Steer(object, COMD_Right);
      if (code == ComDown) Steer(object, COMD_Stop);
      if (code == ComThrow) CrewOrder(object, CrewCommand::Throw, nullptr);
      return;
    case DFA_SCALE:
      // Scaling, pressing against the facing direction jumps off sideways with speed FixedOne.
      // Pressing the same way stops.
      if (code == ComLeft) facingRight ? void(ObjectJump(round, object, -FixedOne, 0)) : Steer(object, COMD_Stop);
      if (code == ComRight) !facingRight ? void(ObjectJump(round, object, FixedOne, 0)) : Steer(object, COMD_Stop);
      if (code == ComUp) Steer(object, COMD_Up);
      if (code == ComDown) Steer(object, COMD_Down);
      return;
    case DFA_HANGLE:
      if (code == ComLeft) Steer(object, COMD_Left);
      if (code == ComRight) Steer(object, COMD_Right);
      if (code == ComUp) Steer(object, COMD_Stop);
      // Down while hangling drops the object by a jump with no speed.
      if (code == ComDown) ObjectJump(round, object, 0, 0);
      return;
    case DFA_DIG:
      // Left and right turn the digging one step towards up-left or up-right.
      if (code == ComLeft && object.Action.ComDir >= COMD_UpRight && object.Action.ComDir <= COMD_Left)
        ++object.Action.ComDir;
      if (code == ComRight && object.Action.ComDir >= COMD_Right && object.Action.ComDir <= COMD_UpLeft)
        --object.Action.ComDir;
      if (code == ComDown) ObjectStop(round, object);
      // A single dig flips Action.Data between 0 and 1.
      if (code == (ComDig | ComSingle)) object.Action.Data = !object.Action.Data;
      if (code == (ComDig | ComDouble)) Activate(object);
      return;
    case DFA_SWIM:
      if (code == ComLeft) Steer(object, COMD_Left);
      if (code == ComRight) Steer(object, COMD_Right);
      // Swimming up both steers up and tries to enter or jump at the surface.
      if (code == ComUp) {
        Steer(object, COMD_Up);
        EnterOrJump(object);
      }
      if (code == ComDown) Steer(object, COMD_Down);
      if (code == ComThrow) CrewOrder(object, CrewCommand::Throw, nullptr);
      if (code == (ComDig | ComDouble)) Activate(object);
      return;
    case DFA_BRIDGE:
    case DFA_BUILD:
    case DFA_CHOP:
    case DFA_FIGHT:
      // Only fighting can be steered sideways; bridge, build and chop can only be stopped.
      if (procedure == DFA_FIGHT && code == ComLeft) Steer(object, COMD_Left);
      if (procedure == DFA_FIGHT && code == ComRight) Steer(object, COMD_Right);
      if (code == ComDown) ObjectStop(round, object);
      return;
    case DFA_PUSH: {
      // The pushed vehicle is the action's first target; it is null once that object is gone.
      Q7Object* const pushed = round.Objects.FindLive(object.Action.Target1);
      if (code == ComLeft) Steer(object, COMD_Left);
      if (code == ComRight) Steer(object, COMD_Right);
      if (code == ComUp) {
        // Into a building with the vehicle, where it may be pushed in.
        Q7Object* const entrance = pushed && !pushed->Def->Core.NoPushEnter
                                       ? ObjectAt(round.Objects, *pushed, pushed->X, pushed->Y, OCF_Entrance)
                                       : nullptr;
        if (entrance) {
          Steer(object, COMD_Stop);
          GiveCommand(round, object, CrewCommand::Enter, entrance);
        } else {
          Steer(object, COMD_Up);
        }
      }
      if (code == ComDown) Steer(object, COMD_Stop);
      if (code == ComThrow) CrewOrder(object, CrewCommand::Throw, nullptr);
      // A double down lets go of the vehicle.
      if (code == (ComDown | ComDouble)) CrewOrder(object, CrewCommand::UnGrab, nullptr);
      // A pushed vehicle whose Status is 1 hears every code by name, after the pusher's own
      // response.
      if (pushed && pushed->Status == 1) CallControl(*pushed, "~Control" + ControlName(code), &object);
      return;
    }
    default:
      return;
  }
}
