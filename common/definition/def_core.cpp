// def_core.cpp -- the definition core's description table and loading.
#include "common/definition/def_core.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/group/group.h"

// Nested member designators in offsetof are what the table is made of.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

const CoreRow DefCoreTable[] = {
    {"DefCore", CoreKind::Section, 0, 0},
    {"id", CoreKind::IdArray, offsetof(Q7DefCore, id), 1},
    {"Version", CoreKind::IntArray, offsetof(Q7DefCore, Version), 3},
    {"Name", CoreKind::Text, offsetof(Q7DefCore, Name), 30},
    {"Category", CoreKind::IntArray, offsetof(Q7DefCore, Category), 1},
    {"MaxUserSelect", CoreKind::IntArray, offsetof(Q7DefCore, MaxUserSelect), 1},
    {"TimerCall", CoreKind::Text, offsetof(Q7DefCore, TimerCall), 30},
    {"ContactCalls", CoreKind::IntArray, offsetof(Q7DefCore, ContactCalls), 1},
    {"Width", CoreKind::IntArray, offsetof(Q7DefCore, Width), 1},
    {"Height", CoreKind::IntArray, offsetof(Q7DefCore, Height), 1},
    {"Offset", CoreKind::IntArray, offsetof(Q7DefCore, Offset), 2},
    {"Value", CoreKind::IntArray, offsetof(Q7DefCore, Value), 1},
    {"Mass", CoreKind::IntArray, offsetof(Q7DefCore, Mass), 1},
    {"Components", CoreKind::IdList, offsetof(Q7DefCore, Components), 0},
    {"SolidMask", CoreKind::IntArray, offsetof(Q7DefCore, SolidMask), 6},
    {"TopFace", CoreKind::IntArray, offsetof(Q7DefCore, TopFace), 6},
    {"Picture", CoreKind::IntArray, offsetof(Q7DefCore, Picture), 4},
    {"Vertices", CoreKind::IntArray, offsetof(Q7DefCore, Vertices), 1},
    {"VertexX", CoreKind::IntArray, offsetof(Q7DefCore, VertexX), 30},
    {"VertexY", CoreKind::IntArray, offsetof(Q7DefCore, VertexY), 30},
    {"VertexCNAT", CoreKind::IntArray, offsetof(Q7DefCore, VertexCNAT), 30},
    {"VertexFriction", CoreKind::IntArray, offsetof(Q7DefCore, VertexFriction), 30},
    {"Entrance", CoreKind::IntArray, offsetof(Q7DefCore, Entrance), 4},
    {"Collection", CoreKind::IntArray, offsetof(Q7DefCore, Collection), 4},
    {"CollectionLimit", CoreKind::IntArray, offsetof(Q7DefCore, CollectionLimit), 1},
    {"FireTop", CoreKind::IntArray, offsetof(Q7DefCore, FireTop), 1},
    {"Placement", CoreKind::IntArray, offsetof(Q7DefCore, Placement), 1},
    {"Exclusive", CoreKind::IntArray, offsetof(Q7DefCore, Exclusive), 1},
    {"ContactIncinerate", CoreKind::IntArray, offsetof(Q7DefCore, ContactIncinerate), 1},
    {"BlastIncinerate", CoreKind::IntArray, offsetof(Q7DefCore, BlastIncinerate), 1},
    {"BurnTo", CoreKind::IdArray, offsetof(Q7DefCore, BurnTo), 1},
    {"Base", CoreKind::IntArray, offsetof(Q7DefCore, Base), 1},
    {"Line", CoreKind::IntArray, offsetof(Q7DefCore, Line), 1},
    {"LineConnect", CoreKind::IntArray, offsetof(Q7DefCore, LineConnect), 1},
    {"LineIntersect", CoreKind::IntArray, offsetof(Q7DefCore, LineIntersect), 1},
    {"Prey", CoreKind::IntArray, offsetof(Q7DefCore, Prey), 1},
    {"Edible", CoreKind::IntArray, offsetof(Q7DefCore, Edible), 1},
    {"CrewMember", CoreKind::IntArray, offsetof(Q7DefCore, CrewMember), 1},
    {"NoStandardCrew", CoreKind::IntArray, offsetof(Q7DefCore, NoStandardCrew), 1},
    {"Growth", CoreKind::IntArray, offsetof(Q7DefCore, Growth), 1},
    {"Rebuy", CoreKind::IntArray, offsetof(Q7DefCore, Rebuy), 1},
    {"Construction", CoreKind::IntArray, offsetof(Q7DefCore, Construction), 1},
    {"ConstructTo", CoreKind::IdArray, offsetof(Q7DefCore, ConstructTo), 1},
    {"Grab", CoreKind::IntArray, offsetof(Q7DefCore, Grab), 1},
    {"GrabPutGet", CoreKind::IntArray, offsetof(Q7DefCore, GrabPutGet), 1},
    {"Collectible", CoreKind::IntArray, offsetof(Q7DefCore, Collectible), 1},
    {"Rotate", CoreKind::IntArray, offsetof(Q7DefCore, Rotate), 1},
    {"Chop", CoreKind::IntArray, offsetof(Q7DefCore, Chop), 1},
    {"Float", CoreKind::IntArray, offsetof(Q7DefCore, Float), 1},
    {"ContainBlast", CoreKind::IntArray, offsetof(Q7DefCore, ContainBlast), 1},
    {"ColorByOwner", CoreKind::IntArray, offsetof(Q7DefCore, ColorByOwner), 1},
    {"ColorByMaterial", CoreKind::Text, offsetof(Q7DefCore, ColorByMaterial), 15},
    {"HorizontalFix", CoreKind::IntArray, offsetof(Q7DefCore, HorizontalFix), 1},
    {"BorderBound", CoreKind::IntArray, offsetof(Q7DefCore, BorderBound), 1},
    {"LiftTop", CoreKind::IntArray, offsetof(Q7DefCore, LiftTop), 1},
    {"UprightAttach", CoreKind::IntArray, offsetof(Q7DefCore, UprightAttach), 1},
    {"StretchGrowth", CoreKind::IntArray, offsetof(Q7DefCore, StretchGrowth), 1},
    {"Basement", CoreKind::IntArray, offsetof(Q7DefCore, Basement), 1},
    {"NoBurnDecay", CoreKind::IntArray, offsetof(Q7DefCore, NoBurnDecay), 1},
    {"IncompleteActivity", CoreKind::IntArray, offsetof(Q7DefCore, IncompleteActivity), 1},
    {"AttractLightning", CoreKind::IntArray, offsetof(Q7DefCore, AttractLightning), 1},
    {"Oversize", CoreKind::IntArray, offsetof(Q7DefCore, Oversize), 1},
    {"Fragile", CoreKind::IntArray, offsetof(Q7DefCore, Fragile), 1},
    {"NoPushEnter", CoreKind::IntArray, offsetof(Q7DefCore, NoPushEnter), 1},
    {"Physical", CoreKind::Section, 0, 0},
    {"Energy", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Energy), 1},
    {"Breath", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Breath), 1},
    {"Walk", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Walk), 1},
    {"Jump", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Jump), 1},
    {"Scale", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Scale), 1},
    {"Hangle", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Hangle), 1},
    {"Dig", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Dig), 1},
    {"Swim", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Swim), 1},
    {"Throw", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Throw), 1},
    {"Push", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Push), 1},
    {"Fight", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Fight), 1},
    {"Magic", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Magic), 1},
    {"Float", CoreKind::IntArray, offsetof(Q7DefCore, Physical.Float), 1},
    {"CanScale", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanScale), 1},
    {"CanHangle", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanHangle), 1},
    {"CanDig", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanDig), 1},
    {"CanConstruct", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanConstruct), 1},
    {"CanChop", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanChop), 1},
    {"CanSwimDig", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CanSwimDig), 1},
    {"CorrosionResist", CoreKind::IntArray, offsetof(Q7DefCore, Physical.CorrosionResist), 1},
    {"BreatheWater", CoreKind::IntArray, offsetof(Q7DefCore, Physical.BreatheWater), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// The physical section alone, for crew infos that carry the same record.
const CoreRow PhysicalInfoTable[] = {
    {"Physical", CoreKind::Section, 0, 0},
    {"Energy", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Energy), 1},
    {"Breath", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Breath), 1},
    {"Walk", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Walk), 1},
    {"Jump", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Jump), 1},
    {"Scale", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Scale), 1},
    {"Hangle", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Hangle), 1},
    {"Dig", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Dig), 1},
    {"Swim", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Swim), 1},
    {"Throw", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Throw), 1},
    {"Push", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Push), 1},
    {"Fight", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Fight), 1},
    {"Magic", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Magic), 1},
    {"Float", CoreKind::IntArray, offsetof(Q7PhysicalInfo, Float), 1},
    {"CanScale", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanScale), 1},
    {"CanHangle", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanHangle), 1},
    {"CanDig", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanDig), 1},
    {"CanConstruct", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanConstruct), 1},
    {"CanChop", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanChop), 1},
    {"CanSwimDig", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CanSwimDig), 1},
    {"CorrosionResist", CoreKind::IntArray, offsetof(Q7PhysicalInfo, CorrosionResist), 1},
    {"BreatheWater", CoreKind::IntArray, offsetof(Q7PhysicalInfo, BreatheWater), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// Zeroes every byte of the struct, then restores the two members whose default is not zero bytes.
// Every other field, including Version, Category and all of Physical, starts at 0.
void Q7DefCore::Default() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  // Set after the memset, so Components holds the value its own default construction gives rather
  // than bare zero bytes.
  Components = Q7IDList();
  // "Undefined" takes 10 bytes with its NUL, well inside the 31-byte Name.
  std::strcpy(Name, "Undefined");
}

// Compile alone does not reset the struct; Load calls Default before it, so a caller using Compile
// directly starts from whatever the struct already holds.
void Q7DefCore::Compile(std::string_view text) {
  // One table covers both the DefCore and the Physical section; Physical's rows reach the nested
  // Q7PhysicalInfo through offsets into Q7DefCore.
  CompileCore(DefCoreTable, text, this);
  // Counts read from files are limited before anything indexes with them.
  Vertices = std::clamp(Vertices, 0, MaxVertices);
}

std::string Q7DefCore::Write() const {
  // Built by the constructor through Default: Name is "Undefined", Components is as constructed,
  // and every other field is 0.
  const Q7DefCore defaults;
  // Uses the same table as Compile, so the keys written are the ones read back; defaults is handed
  // to WriteCoreText alongside this record.
  return WriteCoreText(DefCoreTable, this, &defaults);
}

// On success the definition holds what "DefCore.txt" sets on top of the defaults, with the crew
// bit added.
bool Q7DefCore::Load(Q7Group& group) {
  std::string text;
  // A missing entry returns before Default runs, so the struct keeps whatever it held before the
  // call.
  if (!group.LoadEntryString("DefCore.txt", text)) return false;
  // Reset right before compiling, so nothing from an earlier load of this object carries over.
  Default();
  // Compile also clamps Vertices to 0 … 30, so loops over VertexX and the other vertex arrays stay
  // within their 30 entries: Vertices=45 becomes 30, and -2 becomes 0.
  Compile(text);
  // Adds bit 0x40000 whenever CrewMember is non-zero, so Category 0x1 becomes 0x40001. A bit
  // already set stays, and CrewMember 0 never clears it.
  if (CrewMember) Category |= CategoryCrewMember;
  // Returns true whatever the text held, because Compile reports no failure.
  return true;
}
