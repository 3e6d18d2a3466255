// construction_site.cpp -- the construction site test, placing a site and preparing its ground.
#include "engine/objects/construction_site.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "engine/game/message_list.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/object.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_search.h"

namespace {

constexpr int UnknownBuilding = 51239, CannotBeBuilt = 51221, NoRoom = 51235, NoGround = 51229, InTheWay = 51234,
              SitePlaced = 51201;
constexpr int RefusalColour = 3, NoteColour = 0;
// Buildings this large (width × height) are set on the ground as it is, without digging.
constexpr long long DigLimit = 12000;
constexpr int GroundStripRows = 5, BasementRows = 8;

// A column or row computed from a position and a definition's size, which may hold any value; the
// landscape cuts what lies off the map.
int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The reason stands above the builder; a test without builder tells everyone.
void Refuse(Q7RoundParts& round, const Q7Object* builder, std::string_view text) {
  if (builder)
    round.Messages.New(text, builder->Number, MessageAtPlace, -1, -1, RefusalColour);
  else
    round.Messages.New(text, 0, MessageForEveryone, -1, -1, RefusalColour);
}

// Dug free (unless large), gaps below filled, and the basement's "Granite" strips.
void PrepareGround(Q7RoundParts& round, const Q7DefCore& core, int x, int y) {
  Q7Landscape& land = round.Landscape;
  const long long width = core.Width, height = core.Height;
  const int left = Clamped(x - width / 2);
  if (width * height < DigLimit) land.DigFreeRect(left, Clamped(y - height), core.Width, core.Height);
  land.FillGapsBelow(left, y, core.Width);
  const int granite = round.Materials.Known.Granite;
  if (core.Basement == 0) return;
  if (core.Basement <= 1) {
    land.DrawMaterialRect(granite, left, y, core.Width, BasementRows);
    return;
  }
  // A basement value counts the width of a strip under each end of the building.
  const int strip = std::min(core.Basement, core.Width);
  land.DrawMaterialRect(granite, left, y, strip, BasementRows);
  land.DrawMaterialRect(granite, Clamped(left + width - strip), y, strip, BasementRows);
}

}  // namespace

bool CheckConstructionSite(Q7RoundParts& round, Q7ID id, int x, int y, const Q7Object* builder) {
  const Q7Def* const definition = round.Definitions.Find(id);
  if (!definition) {
    Refuse(round, builder, lang::FormatResStr(UnknownBuilding, {IdToText(id)}));
    return false;
  }
  const Q7DefCore& core = definition->Core;
  if (!core.Construction) {
    Refuse(round, builder, lang::FormatResStr(CannotBeBuilt, {definition->Name}));
    return false;
  }
  const Q7Landscape& land = round.Landscape;
  const long long width = core.Width, height = core.Height;
  const int left = Clamped(x - width / 2), top = Clamped(y - height);
  if (land.CountSolid(left, top, core.Width, core.Height) > width * height / 20) {
    Refuse(round, builder, lang::LoadResStr(NoRoom));
    return false;
  }
  if (land.CountSolid(left, y, core.Width, GroundStripRows) < 2 * width) {
    Refuse(round, builder, lang::LoadResStr(NoGround));
    return false;
  }
  if (const Q7Object* const other = FindObjectInRect(round.Objects, left, top, width, height, core.Category)) {
    Refuse(round, builder, lang::FormatResStr(InTheWay, {other->Def ? other->Def->Name : IdToText(other->Id)}));
    return false;
  }
  return true;
}

bool PlaceConstructionSite(Q7RoundParts& round, Q7ID id, int x, int y, int owner, const Q7Object* builder) {
  if (!CheckConstructionSite(round, id, x, y, builder)) return false;
  Q7Object* const site = CreateConstruction(round, id, owner, x, y, 1, true);
  if (!site) return false;
  round.Messages.New(lang::FormatResStr(SitePlaced, {site->Def->Name}), site->Number, MessageAtPlace, -1, -1,
                     NoteColour);
  return true;
}

Q7Object* CreateConstruction(Q7RoundParts& round, Q7ID id, int owner, int x, int y, int completion, bool adjust) {
  const Q7Def* const definition = round.Definitions.Find(id);
  if (!definition) return nullptr;
  if (adjust) PrepareGround(round, definition->Core, x, y);
  return round.Objects.Create(id, owner, x, y, 0, 0, 0, 0, completion);
}
