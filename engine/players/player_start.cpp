// player_start.cpp -- a new player's start: colour, control set, wealth and lists from the
// scenario's player section, the start point, home base, vehicles, material and crew; then the
// start of play.
#include <algorithm>
#include <array>
#include <span>

#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/action_seams.h"
#include "engine/objects/area_search.h"
#include "engine/objects/construction_site.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/players/player_list.h"
#include "engine/script/script_calls.h"
#include "engine/script/script_values.h"

namespace {

// Pixel distances used when placing a player's buildings, vehicles, material and crew around the
// start point, and the border kept free at the map's edges.
constexpr int StartGroundWidth = 30, BuildingTolerance = 20, VehicleTolerance = 6;
constexpr int VehicleSpread = 30, MaterialSpread = 10, CrewSpread = 30, Border = 16;
// Passed to GetDef as the category filter when a player gets every spell.
constexpr std::int32_t MagicCategory = 0x20000;
// Keyboard sets 0 to 3 are tried when the preferred control set is taken.
constexpr int KeyboardSets = 4;
// Compared with the scenario's game mode; in this mode every player starts hostile to every other.
constexpr int MeleeMode = 1;

// The listed IDs of loaded definitions, with their counts.
Q7IDList KnownIds(const Q7IDList& list, const Q7DefList& definitions) {
  // IDs without a loaded definition are dropped, so later steps never look up a missing
  // definition. The counts of the others are kept.
  Q7IDList known;
  for (int i = 0; i < IdListCapacity; ++i) {
    std::int32_t count = 0;
    if (const Q7ID id = list.GetId(i, &count); id && definitions.Find(id)) known.SetIdCount(id, count, true);
  }
  return known;
}

// Each listed ID as often as its count (no more than a round can hold).
template <typename Each>
void ForEachUnit(const Q7IDList& list, Each each) {
  // A count is capped at 100 calls per ID; empty slots and counts of zero or less give none.
  constexpr std::int32_t UnitLimit = 100;
  for (int i = 0; i < IdListCapacity; ++i) {
    std::int32_t count = 0;
    const Q7ID id = list.GetId(i, &count);
    for (std::int32_t k = 0; id && k < std::min(count, UnitLimit); ++k) each(id);
  }
}

// x ± spread, one draw.
int Spread(Q7Random& random, int x, int spread) {
  // The sum is taken in long long and clamped, so a point near the int limits cannot overflow.
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(x) + random.Random(2 * spread + 1) - spread, INT32_MIN, INT32_MAX));
}

}  // namespace

void Q7PlayerList::Initialise(Q7Player& player, int startupPlayers) {
  Q7RoundParts& round = *Round;
  Q7Random& random = round.Generator;
  const Q7Landscape& land = round.Landscape;
  const Q7ScenarioCore& scenario = round.Scenario;
  // The scenario's player section is chosen by number modulo the slot count, so numbers beyond the
  // slots wrap around and reuse sections.
  const ScenarioPlayer& section = scenario.Player[player.Number % ScenarioPlayerSlots];
  // What the players placed before this one have taken.
  const auto others = [&](auto used) {
    // Only players already placed count. A player placed earlier therefore keeps its choices, and
    // this one gives way.
    return std::any_of(Players.begin(), Players.end(),
                       [&](const Q7Player& other) { return &other != &player && other.Placed && used(other); });
  };

  // The preferred colour, else the next free one.
  player.Color = std::clamp(player.Core.PrefColor, 0, PlayerColours - 1);
  // The loop steps at most PlayerColours times. If the preferred colour 2 is taken and 3 is free,
  // the player gets 3; if every colour is taken, a full cycle ends back on the preferred colour.
  for (int k = 0; k < PlayerColours && others([&](const Q7Player& o) { return o.Color == player.Color; }); ++k)
    player.Color = (player.Color + 1) % PlayerColours;
  // The preferred control set unless another player of this machine uses it; else the first free
  // keyboard set, or none.
  const auto controlTaken = [&](int set) {
    // Only players on the same client compete for a control set, because two machines each have
    // their own keyboard.
    return others([&](const Q7Player& o) { return o.AtClient == player.AtClient && o.Control == set; });
  };
  player.Control = player.Core.PrefControl;
  // A negative preference (no control set) is kept. A taken set is replaced by the first free
  // keyboard set, or by -1 if all four are taken.
  if (player.Control >= 0 && controlTaken(player.Control)) {
    player.Control = -1;
    for (int set = 0; set < KeyboardSets && player.Control < 0; ++set)
      if (!controlTaken(set)) player.Control = set;
  }

  player.Wealth = std::clamp(section.Wealth.Evaluate(random), 0, WealthLimit);
  player.HomeBaseMaterial = KnownIds(section.HomeBaseMaterial, round.Definitions);
  player.HomeBaseProduction = KnownIds(section.HomeBaseProduction, round.Definitions);
  player.Knowledge = KnownIds(section.Knowledge, round.Definitions);
  player.Magic = KnownIds(section.Magic, round.Definitions);
  // A section without magic gets every definition of the magic category, one of each. The loop
  // ends at the first index that returns no definition.
  if (player.Magic.IsEmpty())
    for (int i = 0; const Q7Def* spell = round.Definitions.GetDef(i, MagicCategory); ++i)
      player.Magic.SetIdCount(spell->Core.id, 1, true);

  // The start point: given by the scenario, else spread over the width by start slot, or random.
  int x = 0, y = 0;
  // The zoom is at least 1, so scenario positions are never multiplied by zero.
  const long long zoom = std::max(land.MapZoom, 1);
  if (section.Position[0] >= 0) {
    x = static_cast<int>(std::min<long long>(section.Position[0] * zoom, land.Width - 1));
  } else if (startupPlayers > 1) {
    // The preferred slot is PrefPosition*players/4, capped at the last slot. For example,
    // PrefPosition 2 with 3 players gives 6/4 = 1. The search then takes the first free slot from
    // there onward, wrapping around, and keeps the preferred one if all are taken.
    const int preferred = std::min<int>(startupPlayers - 1,
                                        static_cast<int>(std::int64_t{player.Core.PrefPosition} * startupPlayers / 4));
    int slot = preferred;
    for (int k = 0; k < startupPlayers; ++k) {
      const int candidate = (preferred + k) % startupPlayers;
      if (!others([&](const Q7Player& o) { return o.Position == candidate; })) {
        slot = candidate;
        break;
      }
    }
    player.Position = slot;
    // The slots are spread evenly between the borders. With Width 1032 and 3 players, slot 1 gives
    // 1*1000/2 + 16 = 516. The result is clamped to 0 to Width-16.
    x = std::clamp(static_cast<int>(std::int64_t{slot} * (land.Width - 32) / (startupPlayers - 1)) + Border, 0,
                   std::max(land.Width - Border, 0));
  } else {
    // A single player without a scenario position starts at a random x inside the borders.
    x = random.Random(land.Width - 2 * Border) + Border;
  }
  if (section.Position[1] >= 0)
    y = static_cast<int>(std::min<long long>(section.Position[1] * zoom, land.Height - 1));
  else
    y = random.Random(land.Height - 2 * Border) + Border;
  // The player is marked placed before its objects are made, so players initialised after it avoid
  // its colour, control set and slot.
  player.Placed = true;
  const bool enforce = section.EnforcePosition != 0;
  // Without EnforcePosition the point may move to nearby ground; with it the exact point is used,
  // here and for each unit below.
  if (!enforce) FindGroundRange(land, x, y, StartGroundWidth);

  Q7Object* base = nullptr;
  // Starting objects are made unless the scenario sets NoInitialize; a network game makes them
  // regardless.
  if (!scenario.Head.NoInitialize || scenario.Head.NetworkGame) {
    // Buildings on sites of their own near the point; the first base among them becomes the home.
    ForEachUnit(section.Buildings, [&](Q7ID id) {
      const Q7Def* const definition = round.Definitions.Find(id);
      if (!definition) return;
      const Q7DefCore& core = definition->Core;
      int bx = x, by = y;
      // A building for which no site is found is skipped, and the rest of the list still goes
      // ahead.
      if (!FindConstructionSite(land, round.Objects, bx, by, core.Width, core.Height, core.Category, BuildingTolerance))
        return;
      Q7Object* const building = CreateConstruction(round, id, player.Number, bx, by, FullCompletion, true);
      // Only the first building whose definition is a base becomes the home base. The point then
      // moves to its site, so vehicles, material and crew gather around it.
      if (building && !base && core.Base) {
        base = building;
        base->Base = player.Number;
        x = bx;
        y = by;
      }
    });
    ForEachUnit(section.Vehicles, [&](Q7ID id) {
      const Q7Def* const definition = round.Definitions.Find(id);
      if (!definition) return;
      int vx = Spread(random, x, VehicleSpread), vy = y;
      if (!enforce) FindLevelGround(land, vx, vy, definition->Core.Width, VehicleTolerance);
      Q7Object* const vehicle = round.Objects.Create(id, player.Number, vx, vy, 0);
      // Vehicles wait in the home base and drive out of it.
      if (vehicle && base && Enter(round, *vehicle, *base)) CommandExit(round, *vehicle);
    });
    ForEachUnit(section.Material, [&](Q7ID id) {
      const Q7Def* const definition = round.Definitions.Find(id);
      if (!definition) return;
      // With a home base, material goes into it; without one, it lies spread on the ground near
      // the point.
      if (base) {
        if (Q7Object* const item = round.Objects.Create(id, player.Number, base->X, base->Y, 0))
          Enter(round, *item, *base);
        return;
      }
      int mx = Spread(random, x, MaterialSpread), my = y;
      if (!enforce) FindGroundRange(land, mx, my, definition->Core.Width);
      round.Objects.Create(id, player.Number, mx, my, 0);
    });
    // The crew: the listed members, else the standard crew member as often as the section says.
    Q7IDList crew = section.Crew;
    // The standard crew is used only when the section lists no crew; its count comes from the
    // section's Vexils value.
    if (crew.IsEmpty() && section.StandardCrew)
      crew.SetIdCount(section.StandardCrew, section.Vexils.Evaluate(random), true);
    ForEachUnit(crew, [&](Q7ID id) {
      const Q7Def* const definition = round.Definitions.Find(id);
      if (!definition) return;
      int cx = Spread(random, x, CrewSpread), cy = y;
      if (!enforce)
        FindGroundRange(land, cx, cy, static_cast<int>(std::min<long long>(3ll * definition->Core.Width, INT32_MAX)));
      if (Q7Object* const member = round.Objects.Create(id, player.Number, cx, cy, 0))
        MakeCrewMember(*member, player.Number);
    });
  }
  // The scenario script gets the player's number, the final point and the base's handle (0 without
  // a base), even when no starting objects were made.
  if (Calls) {
    const std::array<std::int32_t, 4> parameters = {player.Number, x, y, base ? ObjectHandle(base->Number) : 0};
    Calls->CallScenarioFunction("~InitializePlayer", parameters);
  }
}

void Q7PlayerList::StartPlay(Q7Player& player) {
  if (Round->Scenario.Game.Mode == MeleeMode)
    for (const Q7Player& other : Players) player.ChangeHostility(other.Number, true);
  UpdateValue(player);
  // The initial value is taken from the player's starting possessions, so ValueGain starts at
  // zero.
  player.InitialValue = player.Value;
  player.ValueGain = 0;
  // The cursor on the first member of the crew; the captain the highest in rank.
  player.Cursor = player.Crew.empty() ? 0 : player.Crew.front();
  // A captain is chosen only under elimination rule 0. It is the live member with an info of the
  // highest rank; on a tie the earlier member stays. With none found, the captain is 0 and
  // CheckElimination eliminates the player.
  if (Round->Scenario.Game.Elimination == 0) {
    const Q7Object* captain = nullptr;
    int captainRank = -1;
    for (const ObjectNumber number : player.Crew) {
      const Q7Object* const member = Round->Objects.FindLive(number);
      const Q7ObjectInfo* const info = member ? InfoOf(*member) : nullptr;
      if (member && member->Alive && info && info->Core.Rank > captainRank) {
        captain = member;
        captainRank = info->Core.Rank;
      }
    }
    player.Captain = captain ? captain->Number : 0;
  }
}

void Q7PlayerList::UpdateValue(Q7Player& player) {
  // Sums wrap as unsigned 32-bit numbers: a value beyond the range is the same on every machine.
  std::uint32_t value = static_cast<std::uint32_t>(player.Wealth) + static_cast<std::uint32_t>(player.Points);
  std::int32_t owned = 0;
  for (const auto& object : Round->Objects.All()) {
    if (object->Status != 1 || object->Owner != player.Number) continue;
    // Only live objects (Status 1) owned by the player add their value.
    value += static_cast<std::uint32_t>(ObjectValue(*Round, *object));
    ++owned;
  }
  const auto newValue = static_cast<std::int32_t>(value);
  // The display counter restarts only when the value or the number of objects owned has changed.
  if (newValue != player.Value || owned != player.ObjectsOwned) player.ViewValue = ViewChangeFrames;
  player.Value = newValue;
  player.ObjectsOwned = owned;
  // The gain is a wrapping unsigned difference, read back as signed: a value of 500 against an
  // initial 800 gives -300.
  player.ValueGain = static_cast<std::int32_t>(static_cast<std::uint32_t>(player.Value) -
                                               static_cast<std::uint32_t>(player.InitialValue));
}

void Q7PlayerList::Produce(Q7Player& player) {
  constexpr int UnitDelay = 60, StockLimit = 25;
  // Every 60th call advances the production unit by one, and the calls in between only count.
  if (++player.ProductionDelay < UnitDelay) return;
  player.ProductionDelay = 0;
  ++player.ProductionUnit;
  for (int i = 0; i < IdListCapacity; ++i) {
    std::int32_t rate = 0;
    const Q7ID id = player.HomeBaseProduction.GetId(i, &rate);
    if (!id || rate <= 0) continue;
    // A rate of 1 produces on every 10th unit, a rate of 3 on every 8th, and a rate of 10 or more
    // on every unit.
    const int every = std::clamp(11 - rate, 1, 10);
    // A unit is added only while fewer than 25 are in stock, so the stock never goes above 25.
    if (player.ProductionUnit % every == 0 && player.HomeBaseMaterial.GetIdCount(id) < StockLimit)
      player.HomeBaseMaterial.IncreaseIdCount(id);
  }
}

void Q7PlayerList::CheckWinning(Q7Player& player) {
  const std::int32_t goal = Round->Scenario.Game.ValueGain;
  // A goal of zero turns winning off, and the Winning flag is then left as it is.
  if (!goal) return;
  if (player.ValueGain >= goal) {
    // The sound plays only when the player starts winning. Falling below the goal later clears the
    // flag again.
    if (!player.Winning) Round->Hooks->SoundEffect("Winning", 100);
    player.Winning = 1;
  } else {
    player.Winning = 0;
  }
}
