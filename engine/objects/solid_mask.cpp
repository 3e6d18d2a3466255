// solid_mask.cpp -- stamping masks into the landscape and taking them out.
#include "engine/objects/solid_mask.h"

#include <algorithm>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/object.h"

namespace {

// The mask's source rectangle, cut to the graphics (a saved or scripted mask may say anything).
struct MaskArea {
  const Q7Surface8* Graphics = nullptr;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // Landscape position of the mask's top left pixel.
  long long X = 0, Y = 0;
};

// Returns an area with null Graphics when the object has no definition or no graphics, and callers
// then do nothing. Otherwise it cuts the six mask values to the first graphics surface: with a
// surface 20 wide, a mask left of 15 and a mask width of 10 give Left 15 and Width 5. The
// landscape position is summed in long long so that large coordinates and offsets cannot overflow.
MaskArea AreaOf(const Q7Object& object) {
  MaskArea area;
  if (!object.Def || object.Def->Graphics.empty()) return area;
  area.Graphics = &object.Def->Graphics.front();
  const std::int32_t* mask = object.SolidMask;
  area.Left = std::clamp(mask[0], 0, area.Graphics->Width);
  area.Top = std::clamp(mask[1], 0, area.Graphics->Height);
  area.Width = static_cast<int>(std::clamp<long long>(mask[2], 0, area.Graphics->Width - area.Left));
  area.Height = static_cast<int>(std::clamp<long long>(mask[3], 0, area.Graphics->Height - area.Top));
  area.X = static_cast<long long>(object.X) + mask[4] + object.Shape.Offset[0];
  area.Y = static_cast<long long>(object.Y) + mask[5] + object.Shape.Offset[1];
  return area;
}

// Visits each marked pixel: its index in the mask and its landscape position (on the map only).
template <typename Visit>
void ForMaskPixels(const Q7RoundParts& round, const MaskArea& area, Visit visit) {
  for (int row = 0; row < area.Height; ++row)
    for (int column = 0; column < area.Width; ++column) {
      // A zero pixel in the graphics is not part of the mask. It is skipped, but its index still
      // counts, so saved backgrounds keep the row times Width plus column layout.
      if (area.Graphics->At(area.Left + column, area.Top + row) == 0) continue;
      const long long x = area.X + column, y = area.Y + row;
      // Pixels off the map are never visited, so their entries in the saved background stay 0 and
      // are never restored.
      if (x < 0 || y < 0 || x >= round.Landscape.Width || y >= round.Landscape.Height) continue;
      visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(area.Width) + static_cast<std::size_t>(column),
            static_cast<int>(x), static_cast<int>(y));
    }
}

std::uint8_t VehiclePixel(const Q7RoundParts& round, int motion) {
  // Motion -1, 0 and 1 pick three adjacent values for the Vehicle material index. For example,
  // index 5 and motion 1 give 0x80 + 15 + 2.
  return static_cast<std::uint8_t>(0x80 + 3 * round.Materials.Known.Vehicle + motion + 1);
}

}  // namespace

bool HasSolidMask(const Q7Object& object) {
  // A mask is stamped only when all four conditions hold: a positive mask width, full completion,
  // R equal to 0, and not contained.
  return object.SolidMask[2] > 0 && object.Con >= FullCompletion && object.R == 0 && object.Contained == 0;
}

void PutSolidMask(Q7RoundParts& round, Q7Object& object) {
  // A negative Vehicle index means the material map has no such material, so nothing is stamped.
  if (round.Materials.Known.Vehicle < 0) return;
  const int motion = std::clamp(object.MotionX, -1, 1);
  // An object already stamped with the same clamped motion costs nothing, so this can be called
  // every frame.
  if (object.MaskPut && object.MaskPutMotion == motion) return;
  const MaskArea area = AreaOf(object);
  if (!area.Graphics) return;
  const std::uint8_t stamp = VehiclePixel(round, motion);
  if (!object.MaskPut) {
    // The zero-filled buffer has one entry per mask-area pixel. RemoveSolidMask checks this size
    // before it indexes the buffer.
    object.MaskBackground.assign(static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height), 0);
    ForMaskPixels(round, area, [&](std::size_t index, int x, int y) {
      // The landscape pixel is saved before it is overwritten; in the other order the stamp itself
      // would be saved.
      object.MaskBackground[index] = round.Landscape.GetPix(x, y);
      round.Landscape.SetPix(x, y, stamp);
    });
  } else {
    // A new motion only: what still holds the mask's material gets the new shade.
    ForMaskPixels(round, area, [&](std::size_t, int x, int y) {
      // Pixels that were dug or replaced since stamping keep their new material. The saved
      // background is not read again here.
      if (round.Landscape.GetMat(x, y) == round.Materials.Known.Vehicle) round.Landscape.SetPix(x, y, stamp);
    });
  }
  object.MaskPutMotion = motion;
  object.MaskPut = 1;
}

void RemoveSolidMask(Q7RoundParts& round, Q7Object& object) {
  if (!object.MaskPut) return;
  // The flag is cleared before the checks below, so an object whose area became unusable is still
  // marked as unstamped and is stamped afresh later.
  object.MaskPut = 0;
  const MaskArea area = AreaOf(object);
  // Pixels are restored only when the buffer matches the current area's size, which keeps every
  // index inside the buffer.
  if (!area.Graphics || object.MaskBackground.size() != static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height))
    return;
  ForMaskPixels(round, area, [&](std::size_t index, int x, int y) {
    // Pixels that no longer hold Vehicle are left alone, so material that arrived there later is
    // not wiped out.
    if (round.Landscape.GetMat(x, y) != round.Materials.Known.Vehicle) return;
    round.Landscape.SetPix(x, y, object.MaskBackground[index]);
    // Each restored pixel is handed to the landscape's instability check right after it is set.
    round.Landscape.CheckInstability(x, y);
  });
}

void UpdateSolidMask(Q7RoundParts& round, Q7Object& object) {
  if (HasSolidMask(object)) {
    PutSolidMask(round, object);
  } else {
    RemoveSolidMask(round, object);
  }
}
