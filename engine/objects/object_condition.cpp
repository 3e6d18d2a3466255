// object_condition.cpp -- the condition flags and the mass of objects.
#include "engine/objects/object_condition.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"

namespace {

constexpr int SolidDensity = 50;
constexpr int LiquidDensity = 25;

// The row above a position; scripts may place an object at the very top of the integer range.
int RowAbove(int y) { return y > std::numeric_limits<int>::min() ? y - 1 : y; }

std::uint32_t Flag(bool condition, std::uint32_t flag) { return condition ? flag : 0; }

std::uint32_t HitSpeedFlags(const Q7Object& object) {
  const std::int64_t speed = std::llabs(std::int64_t{object.XDir}) + std::llabs(std::int64_t{object.YDir});
  return Flag(speed >= HitSpeed1, OCF_HitSpeed1) | Flag(speed >= HitSpeed2, OCF_HitSpeed2) |
         Flag(speed >= HitSpeed3, OCF_HitSpeed3) | Flag(speed >= HitSpeed4, OCF_HitSpeed4);
}

// What the landscape around the position and the container allow. A container number that finds
// nothing still means the object is not free.
std::uint32_t PlaceFlags(Q7RoundParts& round, const Q7Object& object) {
  const bool freeAbove = round.Landscape.GetDensity(object.X, RowAbove(object.Y)) < LiquidDensity;
  if (!object.Contained) {
    return OCF_NotContained | Flag(object.InLiquid != 0, OCF_InLiquid) |
           Flag(round.Landscape.GetDensity(object.X, object.Y) >= SolidDensity, OCF_InSolid) |
           Flag(freeAbove, OCF_InFree) | Flag(freeAbove, OCF_Available);
  }
  // Things can be taken out of a container that lets them be got or has an open entrance.
  const Q7Object* const container = round.Objects.Find(object.Contained);
  const bool reachable =
      container && ((container->Def->Core.GrabPutGet & 2) != 0 || (container->OCF & OCF_Entrance) != 0);
  return Flag(freeAbove && reachable, OCF_Available);
}

}  // namespace

const Q7Action* CurrentAction(const Q7Object& object) {
  const auto& actions = object.Def->ActionMap.Actions;
  const int index = object.Action.Index;
  return index >= 0 && static_cast<std::size_t>(index) < actions.size() ? &actions[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void UpdateOCF(Q7RoundParts& round, Q7Object& object) {
  const Q7DefCore& core = object.Def->Core;
  const Q7Action* const action = CurrentAction(object);
  const bool enabled = !action || !action->ObjectDisabled;
  const bool fullcon = object.Con >= FullCompletion;
  const bool burning = object.OnFire != 0;
  const bool alive = object.Alive != 0;
  const bool living = (object.Category & Q7D_Living) != 0;
  const bool staticBack = (object.Category & Q7D_StaticBack) != 0;
  const bool roomForMore =
      core.CollectionLimit == 0 || object.Contents.size() < static_cast<std::size_t>(std::max(core.CollectionLimit, 0));

  std::uint32_t flags = OCF_Normal;
  flags |= Flag(core.Construction && object.Con < FullCompletion && object.R == 0 && !burning, OCF_Construct);
  flags |= Flag(core.Grab && !staticBack, OCF_Grab);
  flags |= Flag(core.Collectible != 0, OCF_Carryable);
  flags |= Flag(burning, OCF_OnFire);
  flags |= Flag(fullcon, OCF_Fullcon);
  flags |= Flag(!burning && core.ContactIncinerate > 0 && (!living || alive), OCF_Inflammable);
  flags |= Flag(core.Chop && staticBack, OCF_Chop);
  flags |= Flag(core.Rotate && object.Con > 100, OCF_Rotate);
  flags |= Flag(core.Exclusive != 0, OCF_Exclusive);
  flags |= Flag(core.Entrance[2] > 0 && core.Entrance[3] > 0 && fullcon && object.R == 0, OCF_Entrance);
  flags |= Flag((fullcon || core.IncompleteActivity) && core.Collection[2] > 0 && core.Collection[3] > 0 &&
                    roomForMore && enabled && object.NoCollectDelay == 0,
                OCF_Collection);
  flags |= Flag(living, OCF_Living);
  flags |= Flag(living && enabled, OCF_FightReady);
  flags |= Flag(fullcon && core.LineConnect != 0, OCF_LineConstruct);
  flags |= Flag(core.Prey && alive, OCF_Prey);
  flags |= Flag(core.AttractLightning != 0, OCF_AttractLightning);
  flags |= Flag(core.CrewMember && alive, OCF_CrewMember);
  flags |= Flag(core.Edible != 0, OCF_Edible);
  flags |= Flag(fullcon && (core.LineConnect & 0x20), OCF_PowerConsumer);
  flags |= Flag(fullcon && (core.LineConnect & 0x10), OCF_PowerSupply);
  flags |= HitSpeedFlags(object);
  flags |= PlaceFlags(round, object);
  object.OCF = flags;
  object.InMat = round.Landscape.GetMat(object.X, object.Y);
}

void UpdateMass(Q7RoundParts& round, Q7Object& object) {
  // Outwards without recursion, and never more often than there are objects: containment is kept
  // free of cycles, but the walk must end even if a damaged record held one.
  std::size_t steps = round.Objects.All().size() + 1;
  for (Q7Object* current = &object; current && steps > 0; --steps) {
    const std::int64_t own =
        std::max<std::int64_t>(std::int64_t{current->Con} * current->Def->Core.Mass / FullCompletion, 1);
    std::int64_t mass = own;
    for (const ObjectNumber content : current->Contents)
      if (const Q7Object* const inside = round.Objects.Find(content)) mass += std::max(inside->Mass, 0);
    current->Mass = SaturatedFixed(mass);
    current = current->Contained ? round.Objects.Find(current->Contained) : nullptr;
  }
}
