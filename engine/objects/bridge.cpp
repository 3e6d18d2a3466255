// bridge.cpp -- bridges of earth and granite.
#include "engine/objects/bridge.h"

#include "common/core/id.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/action.h"
#include "engine/objects/object.h"
#include "engine/objects/object_list.h"

namespace {
constexpr int BlockWidth = 4, BlockHeight = 3;
}

// Takes only the first content. The action is set before anything is used up, so a refused
// "Bridge" leaves the content where it is.
bool ObjectBridge(Q7RoundParts& round, Q7Object& object, int comDir) {
  if (object.Contents.empty()) return false;
  Q7Object* const content = round.Objects.FindLive(object.Contents.front());
  if (!content) return false;
  const WellKnownMaterials& known = round.Materials.Known;
  int material = -1;
  if (content->Id == IdFromText("LOAM")) material = known.Earth;
  if (content->Id == IdFromText("METL")) material = known.Granite;
  if (material < 0) return false;
  if (!SetActionByName(round, object, "Bridge")) return false;
  object.Action.ComDir = comDir;
  // Action.Data carries the material index to DrawBridge.
  object.Action.Data = material;
  // Used up: removing it also takes it out of the builder's contents.
  if (content->Status == 1) round.Objects.Remove(*content);
  return true;
}

// The block's place follows Action.Time. For example, COMD_Right at t = 20 gives x = x0 + 6 and y
// = y0 + 10, and the block is drawn from x0 + 4.
void DrawBridge(Q7RoundParts& round, const Q7Object& object) {
  const int t = object.Action.Time;
  const long long x0 = object.X, y0 = object.Y;
  long long x, y;
  switch (object.Action.ComDir) {
    case COMD_Up:
      // Going up, the blocks stand beside the object, 15 columns further right when it faces
      // right, and rise one row every four frames.
      x = x0 - 8 + (object.Action.Dir == DIR_Right ? 15 : 0), y = y0 - t / 4 + 10;
      break;
    case COMD_UpRight:
      x = x0 + 5 + t / 6, y = y0 - t / 6 + 12;
      break;
    case COMD_Right:
      x = x0 + 2 + t / 5, y = y0 + 10;
      break;
    case COMD_Left:
      x = x0 - t / 5 - 3, y = y0 + 10;
      break;
    case COMD_UpLeft:
      x = x0 - t / 6 - 5, y = y0 - t / 6 + 12;
      break;
    // Down and the other directions lay nothing.
    default:
      return;
  }
  const int material = object.Action.Data;
  // A Data value outside the material map draws nothing.
  if (material < 0 || material >= round.Materials.Count()) return;
  round.Landscape.DrawMaterialRect(material, static_cast<int>(x - 2), static_cast<int>(y), BlockWidth, BlockHeight);
}
