// object_interactions.cpp -- energy, damage, fire, punches, explosions and effect objects.
#include "engine/objects/object_interactions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/definition/definition.h"
#include "common/config/config.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/physical.h"
#include "engine/objects/standard_actions.h"
#include "engine/script/script_values.h"

namespace {

// Energy of 3 points is stored as 3000.
constexpr int PointsToEnergy = 1000;  // energy is kept in thousandths of a point
constexpr int ViewEnergyFrames = 100;
constexpr int NetworkEffectLimit = 150;
// An object is hit when the point lies from 5 pixels before its rectangle's left and top edges to
// 10 pixels past its right and bottom edges.
constexpr int BlastBefore = 5, BlastAfter = 10;  // how far around its rectangle a blast reaches an object
constexpr std::int32_t TumbleAway = 0x18000, TumbleUp = -2 * FixedOne, PunchAway = 0x28000;

// Clamps a 64-bit sum into int, so adding to a value near the int limit cannot wrap around.
int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
std::int32_t PixelsPerFrame(long long pixels) { return SaturatedFixed(pixels * FixedOne); }

// The first container up the chain whose definition holds blasts in; 0 for none.
std::int32_t BlastHolder(Q7RoundParts& round, std::int32_t container) {
  // The chain cannot hold more objects than the round.
  for (int steps = 0; container && steps < ObjectLimit; ++steps) {
    // A container that no longer exists ends the search with no holder, just as reaching the top
    // of the chain does.
    const Q7Object* const holder = round.Objects.FindLive(container);
    if (!holder) return 0;
    if (holder->Def->Core.ContainBlast) return holder->Number;
    container = holder->Contained;
  }
  return 0;
}

std::vector<std::int32_t> LiveNumbers(const Q7RoundParts& round) {
  std::vector<std::int32_t> numbers;
  for (const auto& object : round.Objects.All())
    if (object->Status == 1) numbers.push_back(object->Number);
  return numbers;
}

}  // namespace

void DoEnergy(Q7RoundParts& round, Q7Object& object, int points) {
  // The value before the change is kept so that an object already at 0 energy is not killed again.
  const int before = object.Energy;
  const long long maximum = std::max(PhysicalOf(object).Energy, 0);
  // Adding -5 points to 3000 gives -2000, which is clamped to 0. A negative physical maximum
  // counts as 0.
  object.Energy = Saturated(std::clamp(static_cast<long long>(object.Energy) + static_cast<long long>(points) * PointsToEnergy, 0ll, maximum));
  object.ViewEnergy = ViewEnergyFrames;
  // Dies only when alive, when energy falls from above zero to exactly 0, and by this change.
  if (object.Alive && before != 0 && object.Energy == 0) Kill(round, object);
}

void DoDamage(Q7RoundParts& round, Q7Object& object, int amount, int cause) {
  // A negative amount can lower the damage, but not below 0.
  object.Damage = Saturated(std::max(static_cast<long long>(object.Damage) + amount, 0ll));
  round.Objects.Call(object, "~Damage", {amount, cause});
}

void BlastDamage(Q7RoundParts& round, Q7Object& object, int amount, int cause) {
  // Status is checked after each step because the "~Damage" call or a death can remove the object.
  DoDamage(round, object, amount, cause);
  if (object.Status == 0) return;
  // A blast of 30 takes 10 energy points from a living object.
  if (object.Alive) DoEnergy(round, object, -amount / 3);
  if (object.Status == 0) return;
  const int incinerate = object.Def->Core.BlastIncinerate;
  if (incinerate && object.Damage >= incinerate) Incinerate(round, object, cause);
}

bool Incinerate(Q7RoundParts& round, Q7Object& object, int cause) {
  if (object.Status == 0 || object.OnFire) return false;
  // A dead living object cannot catch fire, while a non-living object can.
  if ((object.Category & Q7D_Living) && !object.Alive) return false;
  const int material = round.Landscape.GetMat(object.X, object.Y);
  if (material >= 0 && round.Materials.Materials[static_cast<std::size_t>(material)].Core.Extinguisher) return false;
  if (const Q7ID burnTo = object.Def->Core.BurnTo) {
    // Burning may change the object into its BurnTo definition first. Everything after this reads
    // the new definition's core.
    ChangeDef(round, object, burnTo);
    if (object.Status == 0) return false;
  }
  object.OnFire = 1;
  object.FirePhase = round.Generator.Random(15);
  const Q7DefCore& core = object.Def->Core;
  // The area is computed in 64 bits so that large widths and heights cannot overflow.
  if (static_cast<long long>(core.Width) * core.Height > 500) round.Hooks->SoundEffect("Inflame", 100);
  if (core.Mass >= 100) round.Hooks->ObjectSound(object.Number, "Fire", true);
  round.Objects.Call(object, "~Incineration", {cause});
  return true;
}

void Explode(Q7RoundParts& round, Q7Object& object, int level) {
  if (object.Status == 0) return;
  // Position, owner and container are copied before Remove, so the explosion still knows where the
  // object was.
  const int x = object.X, y = object.Y, owner = object.Owner;
  const std::int32_t container = object.Contained;
  round.Objects.Remove(object);
  Explosion(round, x, y, level, container, owner);
}

void Explosion(Q7RoundParts& round, int x, int y, int level, std::int32_t container, int cause) {
  // Levels come from scripts: limited to what a crater and a flash can be.
  level = std::clamp(level, 0, 1000);
  // Levels below 30 play Blast1, levels 30 to 39 play Blast2, and higher levels play Blast3.
  round.Hooks->SoundEffect(level < 30 ? "Blast1" : level < 40 ? "Blast2" : "Blast3", 100);
  const std::int32_t holder = BlastHolder(round, container);
  // A crater, fire and flash happen only when no container up the chain holds blasts. Otherwise
  // only the objects take the blast.
  if (!holder) {
    Q7Landscape& land = round.Landscape;
    // Tries the centre, then points above it. It stops at the first landscape pixel that catches
    // fire.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {0, -10}, {-5, -5}, {5, -5}})
      if (land.Incinerate(x + dx, y + dy)) break;
    // Level 25 gives 1, level 45 gives 3, and levels under 20 are raised to 1.
    land.BlastFree(x, y, level, std::clamp(level / 10 - 1, 1, 3));
    static const Q7ID flash = IdFromText("FXB1");
    // Level 10 makes the flash half complete, and level 20 or more makes it whole. It is placed
    // `level` pixels below the point.
    if (Q7Object* const made = round.Objects.Create(flash, cause, x, y + level, 0, 0, 0, 0,
                                                       std::max(level * FullCompletion / 20, 1)))
      round.Objects.Call(*made, "~Activate", {});
  }
  BlastObjects(round, x, y, level, container, cause);
  // When the holder is further up the chain, the blast hits the direct container and its contents,
  // then the holder and its contents.
  if (holder && holder != container) BlastObjects(round, x, y, level, holder, cause);
}

void BlastObjects(Q7RoundParts& round, int x, int y, int level, std::int32_t container, int cause) {
  level = std::clamp(level, 0, 1000);
  if (container) {
    Q7Object* const holder = round.Objects.FindLive(container);
    if (!holder) return;
    // The contents are copied before any damage, because damage callbacks may change the holder's
    // list. Each object is checked again to see that it is still inside.
    const std::vector<std::int32_t> contents = holder->Contents;
    BlastDamage(round, *holder, level, cause);
    for (const std::int32_t number : contents)
      if (Q7Object* const content = round.Objects.FindLive(number); content && content->Contained == container)
        BlastDamage(round, *content, level, cause);
    return;
  }
  // The objects are taken first: those the blast makes are not hit by it.
  for (const std::int32_t number : LiveNumbers(round)) {
    Q7Object* object = round.Objects.FindLive(number);
    if (!object || object->Contained) continue;
    const long long left = static_cast<long long>(object->X) + object->Shape.Offset[0];
    const long long top = static_cast<long long>(object->Y) + object->Shape.Offset[1];
    if (x >= left - BlastBefore && x < left + object->Shape.Width + BlastAfter && y >= top - BlastBefore &&
        y < top + object->Shape.Height + BlastAfter) {
      BlastDamage(round, *object, level, cause);
      // Blast damage may remove the object or change it, so the pointer is fetched again before
      // the fling.
      object = round.Objects.FindLive(number);
      if (!object) continue;
    }
    const long long dx = static_cast<long long>(object->X) - x, dy = static_cast<long long>(object->Y) - y;
    // Only living objects within `level` pixels on both axes lose energy and are flung.
    if (!(object->Category & Q7D_Living) || std::llabs(dx) > level || std::llabs(dy) > level) continue;
    DoEnergy(round, *object, -level / 2);
    if (object->Status == 0) continue;
    DoDamage(round, *object, level / 2, cause);
    if (object->Status == 0) continue;
    // Level 40 with dx -15 gives away 5, so XDir is -5 pixels per frame. dy -10 gives 6 upwards.
    const long long away = (level - std::llabs(dx)) / 5;
    object->XDir = PixelsPerFrame(dx < 0 ? -away : away);
    object->YDir = PixelsPerFrame(-(level - std::llabs(dy)) / 5);
    object->Mobile = 1;
  }
}

void Punch(Q7RoundParts& round, Q7Object& attacker, Q7Object& target, int strength) {
  if (target.Status == 0) return;
  if (strength == 0) {
    const long long defence = PhysicalOf(target).Fight;
    if (defence <= 0) return;
    // Attacker Fight 60 against defence 30 gives 10, which is enough to tumble. A defence of 0 or
    // less ends the punch with nothing done.
    strength = static_cast<int>(std::clamp(static_cast<long long>(PhysicalOf(attacker).Fight) * 5 / defence, 0ll, 10ll));
  }
  if (strength <= 0) return;
  DoEnergy(round, target, -strength);
  if (target.Status == 0) return;
  round.Objects.Call(target, "~CatchBlow", {strength, ObjectHandle(attacker.Number)});
  if (target.Status == 0) return;
  // The target's own command is cleared before it is thrown, so it does not steer against the
  // blow.
  target.Action.ComDir = COMD_None;
  // Pushes away from the attacker: leftwards when the target is to the attacker's left.
  const int away = target.X < attacker.X ? -1 : 1;
  // Strength 10 or more makes the target tumble upwards and away. Weaker blows only punch it
  // sideways.
  const bool struck = strength >= 10 ? ObjectTumble(round, target, target.Action.Dir, away * TumbleAway, TumbleUp)
                                     : ObjectGetPunched(round, target, away * PunchAway, 0);
  if (struck && target.Status == 1) round.Objects.Call(target, "~CatchBlow", {strength, ObjectHandle(attacker.Number)});
}

void Bubble(Q7RoundParts& round, int x, int y) {
  static const Q7ID bubble = IdFromText("FXU1");
  // In a network game the limit is fixed, so every machine creates the same bubbles. Otherwise the
  // local smoke setting decides.
  const int limit = Config.Network.Active ? NetworkEffectLimit : Config.Graphics.SmokeLevel;
  if (round.Objects.Count(bubble) >= limit) return;
  round.Objects.Create(bubble, NoOwner, x, y, 0);
}
