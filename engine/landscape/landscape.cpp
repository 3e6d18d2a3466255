// landscape.cpp -- building, reading and saving the landscape. The material operations are in
// landscape_dig.cpp, zooming a map up in landscape_zoom.cpp.
#include "engine/landscape/landscape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/config/config.h"
#include "common/core/digest_writer.h"
#include "common/core/random.h"
#include "common/graphics/bitmap_file.h"
#include "common/graphics/surface_draw.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "common/log/log.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/landscape/map_creator.h"
#include "engine/landscape/mass_mover.h"
#include "engine/landscape/texture_map.h"
#include "engine/landscape/weather.h"
#include "engine/objects/object_list.h"

namespace {

// Reads under the bitmap limits, then rejects sizes beyond landscape limits. Any failure is logged
// with the entry's name, as "cannot read" when no reason was given.
bool ReadBitmapEntry(Q7Group& group, const char* name, GroupBitmap& bitmap) {
  std::string error;
  if (group.AccessEntry(name) && ReadGroupBitmap(group, bitmap, nullptr, false, error, LandscapeBitmapLimits())) {
    if (WithinLandscapeLimits(bitmap.Width, bitmap.Height)) return true;
    error = "larger than any landscape";
  }
  Log(std::string(name) + ": " + (error.empty() ? std::string("cannot read") : error));
  return false;
}

}  // namespace

// Pointers rather than references keep the class assignable, which Clear relies on.
Q7Landscape::Q7Landscape(Q7RoundParts& round) : Round(&round), Materials(&round.Materials) {}

const Q7MaterialCore& Q7Landscape::Core(int material) const {
  // No bounds check: the caller must pass a valid material index.
  return Materials->Materials[static_cast<std::size_t>(material)].Core;
}

std::uint8_t Q7Landscape::BorderPix() const {
  const int vehicle = Round->Materials.Known.Vehicle;
  // With Vehicle as material 4 this is PixelMaterialBit + 13. Without a Vehicle material it is 1.
  return vehicle >= 0 ? static_cast<std::uint8_t>(PixMaterialBit + 3 * vehicle + 1) : 1;
}

std::uint8_t Q7Landscape::OutsidePix(int x, int y) const {
  // Sides are tested before top and bottom. So (−1, −5) reads open whenever LeftOpen is 0 or more,
  // even with a closed top.
  if (x < 0) return y < LeftOpen ? 0 : BorderPix();
  if (x >= Width) return y < RightOpen ? 0 : BorderPix();
  if (y < 0) return TopOpen ? 0 : BorderPix();
  return BottomOpen ? 0 : BorderPix();
}

void Q7Landscape::ClearPix(int x, int y) {
  // Writes off the map are ignored, as in SetPix.
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  if (!HasTunnelBit(GetPix(x, y))) {
    SetPix(x, y, Sky.PixelAt(x, y));
  } else {
    // Each tunnel pixel takes a shade from Random3, so clearing consumes a draw from the round's
    // generator.
    const int tunnel = Round->Materials.Known.Tunnel;
    SetPix(x, y,
           static_cast<std::uint8_t>(PixMaterialBit + PixTunnelBit + 3 * tunnel + 1 + Round->Generator.Random3()));
  }
}

std::uint8_t Q7Landscape::MaterialPixel(int material, std::uint8_t old) const {
  // Keeps the old pixel's tunnel bit. Every call consumes one Random3 draw.
  return static_cast<std::uint8_t>((PixMaterialBit + 3 * material + 1 + Round->Generator.Random3()) | TunnelBitOf(old));
}

bool Q7Landscape::CreateSurface(int width, int height) {
  // Limits are checked before any field changes, so a failure leaves the old size intact.
  if (!WithinLandscapeLimits(width, height)) return false;
  Width = width;
  Height = height;
  Surface.Width = width;
  Surface.Height = height;
  Surface.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return true;
}

bool Q7Landscape::LoadExact(Q7Group& scenarioGroup) {
  GroupBitmap bitmap;
  if (!ReadBitmapEntry(scenarioGroup, "Landscape.bmp", bitmap) || !CreateSurface(bitmap.Width, bitmap.Height))
    return false;
  Surface.Pixels = std::move(bitmap.Pixels);
  return true;
}

bool Q7Landscape::MakeMap(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int players, Q7Map& map) {
  // A static map bitmap in the scenario group takes precedence over generating a map.
  if (scenarioGroup.FindEntry("Landscape.bmp")) {
    GroupBitmap bitmap;
    if (!ReadBitmapEntry(scenarioGroup, "Landscape.bmp", bitmap)) return false;
    map.Width = bitmap.Width;
    map.Height = bitmap.Height;
    map.Pixels = std::move(bitmap.Pixels);
  } else {
    map = Q7MapCreator(Round->Generator).Create(scenario, Round->Textures, players);
  }
  return map.Width > 0 && map.Height > 0;
}

bool Q7Landscape::Init(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int players) {
  Q7Palette gamePalette{};
  // The palette is loaded before the sky gets it. It becomes the surface's palette at the end.
  LoadGamePaletteFile(Config.AtExePath("Graphics.q7g"), gamePalette);

  Q7Map map;
  if (scenario.Landscape.ExactLandscape) {
    if (!LoadExact(scenarioGroup)) return false;
  } else {
    if (!MakeMap(scenario, scenarioGroup, players, map)) return false;
    const long long zoom = scenario.Landscape.MapZoom.Evaluate(Round->Generator);
    // Zoom 8 on a 150 × 60 map gives 1200 × 480. Zoom 1 on a 30-wide map gives 100, rounded down
    // to 96. Only the width is made a multiple of 8.
    const long long width = std::max(zoom * map.Width, 100ll) / 8 * 8;
    const long long height = std::max(zoom * map.Height, 100ll);
    if (!WithinLandscapeLimits(width, height)) {
      Log("The zoomed map is larger than any landscape.");
      return false;
    }
    Width = static_cast<int>(width);
    Height = static_cast<int>(height);
    MapZoom = static_cast<int>(zoom);
  }
  // The sky needs Height, and on generated maps it must exist before the surface is tiled with it.
  if (!Sky.Init(scenario, scenarioGroup, Height, gamePalette, Round->Generator)) return false;
  if (!scenario.Landscape.ExactLandscape) {
    if (!CreateSurface(Width, Height)) return false;
    SurfaceDraw().Tile(Sky.Surface, Surface, 0, 0, Width, Height);
    // The surface is filled with sky first, and the zoomed map's materials are drawn over it.
    if (!ZoomMap(map)) return false;
  }
  Surface.Palette = gamePalette;
  ComposePalette();
  return true;
}

void Q7Landscape::ComposePalette() {
  Round->Materials.ApplyColours(Surface.Palette);
  Sky.ApplyColours(Surface.Palette);
}

void Q7Landscape::ScenarioInit(const Q7ScenarioCore& scenario) {
  // A level of 100 gives 65536 × 0.2 = 13107.2, which rounds to DefaultGravity.
  const double gravity = std::round(65536.0 * 0.002 * scenario.Landscape.Gravity.Evaluate(Round->Generator));
  Gravity = static_cast<std::int32_t>(std::clamp<double>(gravity, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
  // A width of 4000 scans 8 columns per Execute. Narrow maps still scan 2.
  ScanSpeed = std::clamp(Width / 500, 2, 15);
  LeftOpen = scenario.Landscape.LeftOpen;
  RightOpen = scenario.Landscape.RightOpen;
  TopOpen = scenario.Landscape.TopOpen;
  BottomOpen = scenario.Landscape.BottomOpen;
  if (scenario.Landscape.AutoScanSideOpen) {
    const auto firstDense = [this](int x) {
      for (int y = 0; y < Height; ++y)
        if (GetDensity(x, y) > 24) return y;
      return Height;
    };
    LeftOpen = firstDense(0);
    RightOpen = firstDense(Width - 1);
  }
}

void Q7Landscape::SetGravity(int percent) {
  // Percent is clamped to 5…300, so 100 again gives 13107.
  Gravity = static_cast<std::int32_t>(std::lround(65536.0 * 0.002 * std::clamp(percent, 5, 300)));
}

void Q7Landscape::Execute() {
  for (int i = 0; i < ScanSpeed; ++i) ScanColumn();
}

void Q7Landscape::ScanColumn() {
  // An empty landscape scans nothing and never completes a pass.
  if (Width <= 0) return;
  const Q7MaterialMap& materials = Round->Materials;
  const int temperature = Round->Weather.Temperature;
  // Each material converts at most TempConvStrength of its pixels per column and pass.
  MaterialCounts converted{};
  for (int y = 0; y < Height; ++y) {
    const int material = materials.PixelMaterial(GetPix(ScanX, y));
    if (material < 0) continue;
    const auto m = static_cast<std::size_t>(material);
    // Counted before the limit check, so the counts describe the column as found.
    ++ScanCount[m];
    const Q7MaterialEntry& entry = materials.Materials[m];
    if (converted[m] >= entry.Core.TempConvStrength) continue;
    int target = -1;
    if (entry.BelowTempConvertToIndex >= 0 && temperature < entry.Core.BelowTempConvert) target = entry.BelowTempConvertToIndex;
    // When both conversions apply, the above-temperature one wins.
    if (entry.AboveTempConvertToIndex >= 0 && entry.Core.AboveTempConvert < temperature) target = entry.AboveTempConvertToIndex;
    if (target < 0) continue;
    SetPix(ScanX, y, MaterialPixel(target, GetPix(ScanX, y)));
    // A converted pixel may start mass movers on itself or its neighbours.
    CheckInstability(ScanX, y);
    ++converted[m];
  }
  // After the last column, the pass's counts become MaterialCount and the next pass starts from
  // zero.
  if (++ScanX >= Width) {
    ScanX = 0;
    MaterialCount = ScanCount;
    ScanComplete = true;
    ScanCount.fill(0);
  }
}

void Q7Landscape::ResetScan() {
  // A pass started over counts from nothing.
  ScanX = 0;
  // MaterialCount and ScanComplete keep the last finished pass.
  ScanCount.fill(0);
}

bool Q7Landscape::Save(Q7Group& group, bool noSky) {
  if (noSky) {
    // With noSky, any stale "Sky.bmp" is removed rather than left beside the new landscape.
    if (group.FindEntry("Sky.bmp")) group.DeleteEntry("Sky.bmp");
  } else if (!Sky.Save(group)) {
    return false;
  }
  // Recomposed so the saved bitmap carries the current material and sky colours.
  ComposePalette();
  return group.AddMemory("Landscape.bmp", EncodeBitmap8(Surface), false);
}

std::int32_t Q7Landscape::PixelCount(int material) const {
  // Out-of-range materials count 0.
  return material >= 0 && material < MaxMaterials ? MaterialCount[static_cast<std::size_t>(material)] : 0;
}

// Resets every field to its default while staying bound to the same round.
void Q7Landscape::Clear() { *this = Q7Landscape(*Round); }

void Q7Landscape::AddToDigest(DigestWriter& digest) const {
  // The digest depends on this order. BlastCount is absent; BlastFree refills it at each blast.
  for (const int value : {Width, Height, ScanX, ScanSpeed, LeftOpen, RightOpen, TopOpen, BottomOpen, Gravity,
                          static_cast<int>(ScanComplete)})
    digest.Add(value);
  digest.AddAll(Surface.Pixels);
  for (const MaterialCounts* counts : {&MaterialCount, &DigCount, &ScanCount})
    digest.AddSpan(std::span<const std::int32_t>(*counts));
  Sky.AddToDigest(digest);
}
