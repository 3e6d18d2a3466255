// object_info_core.cpp -- the crew info core's description table, its defaults, the abilities
// ranks bring, and promotion.
#include "common/player/object_info_core.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/player/rank_table.h"
#include "common/player/text_field.h"

// Each physical ability is a one-element integer row whose key is the ability's own member name
// inside Physical.
#define PHYSICAL_ROW(key) {#key, CoreKind::IntArray, offsetof(Q7ObjectInfoCore, Physical.key), 1}

// Rows run in text order: key, kind, offset of the field in Q7ObjectInfoCore, and a count (30 for
// texts, whose arrays hold 31; 0 for section rows); the row with a null key closes the table, and
// Compile and Write both take it.
const CoreRow ObjectInfoCoreTable[] = {
    {"ObjectInfo", CoreKind::Section, 0, 0},
    {"id", CoreKind::IdArray, offsetof(Q7ObjectInfoCore, id), 1},
    {"Name", CoreKind::Text, offsetof(Q7ObjectInfoCore, Name), 30},
    {"Rank", CoreKind::IntArray, offsetof(Q7ObjectInfoCore, Rank), 1},
    {"RankName", CoreKind::Text, offsetof(Q7ObjectInfoCore, RankName), 30},
    {"TypeName", CoreKind::Text, offsetof(Q7ObjectInfoCore, TypeName), 30},
    {"Participation", CoreKind::IntArray, offsetof(Q7ObjectInfoCore, Participation), 1},
    {"Experience", CoreKind::IntArray, offsetof(Q7ObjectInfoCore, Experience), 1},
    {"Rounds", CoreKind::IntArray, offsetof(Q7ObjectInfoCore, Rounds), 1},
    {"DeathCount", CoreKind::IntArray, offsetof(Q7ObjectInfoCore, DeathCount), 1},
    {"Physical", CoreKind::Section, 0, 0},
    PHYSICAL_ROW(Energy),
    PHYSICAL_ROW(Breath),
    PHYSICAL_ROW(Walk),
    PHYSICAL_ROW(Jump),
    PHYSICAL_ROW(Scale),
    PHYSICAL_ROW(Hangle),
    PHYSICAL_ROW(Dig),
    PHYSICAL_ROW(Swim),
    PHYSICAL_ROW(Throw),
    PHYSICAL_ROW(Push),
    PHYSICAL_ROW(Fight),
    PHYSICAL_ROW(Magic),
    PHYSICAL_ROW(Float),
    PHYSICAL_ROW(CanScale),
    PHYSICAL_ROW(CanHangle),
    PHYSICAL_ROW(CanDig),
    PHYSICAL_ROW(CanConstruct),
    PHYSICAL_ROW(CanChop),
    PHYSICAL_ROW(CanSwimDig),
    PHYSICAL_ROW(CorrosionResist),
    PHYSICAL_ROW(BreatheWater),
    {nullptr, CoreKind::End, 0, 0},
};

#undef PHYSICAL_ROW

namespace {

// Experience beyond this is not counted; from it on nobody is promoted any more.
constexpr std::int32_t ExperienceLimit = 100000000;
// The highest rank whose energy still grows.
constexpr int EnergyRankLimit = 10;

}  // namespace

// The whole core is reset first, so nothing of an earlier member survives; Participation comes
// back as 1.
void Q7ObjectInfoCore::Default(Q7ID definitionId, const Q7DefList* definitions) {
  *this = Q7ObjectInfoCore();
  id = definitionId;
  SetTextField(Name, "Vexil");
  SetTextField(RankName, "Vexil");
  SetTextField(TypeName, "Vexil");
  if (const Q7Def* definition = definitions ? definitions->Find(definitionId) : nullptr) {
    SetTextField(TypeName, definition->Core.Name);
    Physical = definition->Core.Physical;
  }
  // Applied after the definition's copy, so rank 0 adds to its abilities: digging, building and
  // chopping are set, and energy is raised to at least (0 × 500000 + 5000000) / 100 = 50000 when
  // the definition gives less.
  ApplyRank(Physical, 0);
}

void Q7ObjectInfoCore::ApplyRank(Q7PhysicalInfo& physical, int rank) {
  // The flags are only ever set here, never cleared; a negative rank sets none of them.
  if (rank >= 0) physical.CanDig = physical.CanConstruct = physical.CanChop = 1;
  if (rank > 3) physical.CanScale = 1;
  if (rank > 5) physical.CanHangle = 1;
  // Example: rank 15 is clamped to 10, giving (5000000 + 5000000) / 100 = 100000; an energy
  // already higher is kept by the max.
  const int energyRank = std::clamp(rank, 0, EnergyRankLimit);
  physical.Energy = std::max(physical.Energy, (energyRank * 500000 + 5000000) / 100);
}

void Q7ObjectInfoCore::SetRank(int rank, const Q7RankTable& table) {
  Rank = rank;
  ApplyRank(Physical, rank);
  // A rank the table does not name keeps the previous rank name.
  if (table.HasName(rank)) SetTextField(RankName, table.GetName(rank));
}

bool Q7ObjectInfoCore::Promote(const Q7RankTable& table) {
  Experience = std::clamp(Experience, 0, ExperienceLimit);
  // The Rank check keeps Rank + 1 from overflowing.
  if (Experience >= ExperienceLimit || Rank == std::numeric_limits<std::int32_t>::max()) return false;
  const int next = Rank + 1;
  // One step per call. With a table factor of 1000, rank 4 needs the root of 1000² × 4³, 8000, so
  // rank 3 with 8000 experience becomes 4 and gains scaling.
  if (Experience < table.Experience(next) || !table.HasName(next)) return false;
  SetRank(next, table);
  return true;
}

void Q7ObjectInfoCore::Compile(std::string_view text) { CompileCore(ObjectInfoCoreTable, text, this); }

std::string Q7ObjectInfoCore::Write() const {
  Q7ObjectInfoCore defaults;
  // The record given as defaults is a member without a definition: "Vexil" names and the rank-0
  // abilities.
  defaults.Default(0, nullptr);
  return WriteCoreText(ObjectInfoCoreTable, this, &defaults);
}
