// landscape.h -- Q7Landscape, the round's pixel map: every pixel is sky (104 … 123) or a material
// pixel (0x80 + 3 × material + shade, plus 0x40 for the tunnel bit behind it). It is built at round
// start from an exact landscape, a static map or a generated one, changed by digging, blasting,
// shaking, inserting and extracting, and saved as "Landscape.bmp" with its sky.
#pragma once

#include <array>
#include <cstdint>

#include "common/graphics/game_palette.h"
#include "common/graphics/surface8.h"
#include "engine/landscape/climb_record.h"
#include "engine/landscape/landscape_limits.h"
#include "engine/landscape/material_map.h"
#include "engine/landscape/sky.h"

class DigestWriter;
class Q7Group;
class Q7ScenarioCore;
struct Q7Map;
struct Q7RoundParts;

inline constexpr std::int32_t DefaultGravity = 13107;  // 0.2 in 16.16
inline constexpr int DefaultScanSpeed = 2;

using MaterialCounts = std::array<std::int32_t, MaxMaterials>;

class Q7Landscape {
 public:
  // The landscape reads its pixels' materials from the round's material table, and starts movers,
  // loose pixels and objects of its round.
  explicit Q7Landscape(Q7RoundParts& round);

  int Width = 0;
  int Height = 0;
  Q7Surface8 Surface;  // Width × Height; its palette is the round's game palette
  Q7Sky Sky;
  MaterialCounts MaterialCount{};  // per material, from the last complete scan
  bool ScanComplete = false;
  MaterialCounts BlastCount{};
  MaterialCounts DigCount{};  // dug since the last object was made from them
  MaterialCounts ScanCount{};  // of the scan under way
  int ScanX = 0;
  int ScanSpeed = DefaultScanSpeed;
  int LeftOpen = 0, RightOpen = 0;   // rows from the top down to which the side is open
  int TopOpen = 0, BottomOpen = 0;
  std::int32_t Gravity = DefaultGravity;  // 16.16 pixels per frame per frame
  int MapZoom = 1;                        // the zoom a generated map was built with (1 for an exact landscape)

  // Builds the landscape from the scenario (exact bitmap, static map or map creator) and its sky;
  // false with the reason logged. Uses the round's materials and textures.
  bool Init(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int players);
  // Gravity, scan speed and open sides from the scenario.
  void ScenarioInit(const Q7ScenarioCore& scenario);
  // While the movers take their turn, extractions remember what their climbs found. Every pixel
  // change in between goes through SetPix, which keeps the record true.
  void StartClimbRecord() { Climbs.Begin(Width, Height); }
  void EndClimbRecord() { Climbs.End(); }
  // Pixels are always directly accessible here; the calls mark the frame's landscape work.
  void Lock() {}
  void Unlock() {}
  // The conversion scan over ScanSpeed columns: counts the materials and turns them into others
  // by temperature.
  void Execute();
  void ResetScan();
  // "Sky.bmp" and "Landscape.bmp" into the group.
  bool Save(Q7Group& group, bool noSky);
  std::int32_t PixelCount(int material) const;
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

  // Pixel access. Reads outside the map follow the open sides; writes outside are ignored.
  std::uint8_t GetPix(int x, int y) const {
    if (x >= 0 && y >= 0 && x < Width && y < Height) return Surface.Pixels[static_cast<std::size_t>(y) * Width + x];
    return OutsidePix(x, y);
  }
  void SetPix(int x, int y, std::uint8_t pixel) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    Surface.Pixels[static_cast<std::size_t>(y) * Width + x] = pixel;
    if (Climbs.Active()) Climbs.Changed(x, y, Materials->PixelMaterial(pixel));
  }
  int GetMat(int x, int y) const { return Materials->PixelMaterial(GetPix(x, y)); }
  int GetDensity(int x, int y) const { return Materials->PixelDensity(GetPix(x, y)); }
  bool GBackSolid(int x, int y) const { return GetDensity(x, y) >= 50; }
  bool GBackSemiSolid(int x, int y) const { return GetDensity(x, y) >= 25; }
  bool GBackLiquid(int x, int y) const {
    const int density = GetDensity(x, y);
    return density >= 25 && density < 50;
  }
  // Sky behind an open pixel, tunnel behind one with the tunnel bit.
  void ClearPix(int x, int y);
  // Vehicle with shade 1 (closed sides, a closed top or bottom), or 1 without Vehicle.
  std::uint8_t BorderPix() const;
  // 0x80 + 3m + shade 1 ± 1, keeping the tunnel bit of what was there.
  std::uint8_t MaterialPixel(int material, std::uint8_t old) const;

  // Material operations.
  void DigFree(int x, int y, int radius, bool request);
  void DigFreeRect(int x, int y, int width, int height);
  void DigMaterialRect(int x, int y, int width, int height, int material);
  void ShakeFree(int x, int y, int radius);
  void BlastFree(int x, int y, int radius, int shift);
  int ExtractMaterial(int x, int y);
  bool InsertMaterial(int material, int x, int y);
  bool Incinerate(int x, int y);
  void DrawMaterialRect(int material, int x, int y, int width, int height);
  void FillGapsBelow(int x, int y, int width);
  // A slanted band of material from (x2, y2) down to the row above (x1, y1), as volcanoes draw their
  // branches.
  void DrawMaterialBranch(int material, int x1, int y1, int x2, int y2, int width);
  int CountSolid(int x, int y, int width, int height) const;
  void CheckInstability(int x, int y);
  // One step of settling material: down, or sideways within `slide` to a place with room below.
  bool SettleStep(int& x, int& y, int density, int slide) const;
  void SetGravity(int percent);
  // A rectangle cut to the map (empty when it misses it); widths from scripts may be anything.
  struct Span {
    int Left, Top, Right, Bottom;  // right and bottom exclusive
  };
  Span ClipToMap(int x, int y, int width, int height) const;
  // Radii given by scripts: limited so that nothing outside the map is visited and r² fits.
  int LimitRadius(int radius) const;
  // The off-map pixels of a rectangle [x0, x1) × [y0, y1) that read as closed border.
  long long ClosedBorderPixels(long long x0, long long y0, long long x1, long long y1) const;

 private:
  Q7RoundParts* Round;
  const Q7MaterialMap* Materials;
  ClimbRecord Climbs;
  const Q7MaterialCore& Core(int material) const;

  std::uint8_t OutsidePix(int x, int y) const;
  void ScanColumn();
  bool CreateSurface(int width, int height);
  bool LoadExact(Q7Group& scenarioGroup);
  bool MakeMap(const Q7ScenarioCore& scenario, Q7Group& scenarioGroup, int players, Q7Map& map);
  bool ZoomMap(const Q7Map& map);
  void ComposePalette();
  int DigPix(int x, int y);
  // The nearer step up within `slide` from the top of a body's column (±distance), or 0; the result
  // depends only on rows y and y - 1 from column `from` to `to`.
  int StepUp(int x, int y, int slide, int material, int& from, int& to);
  // The top of the run of `material` in column x (on the map) from row y up, through the record of
  // earlier climbs when it knows the run.
  int ClimbColumn(int x, int y, int material);
  int BlastPix(int x, int y, int shift);
  bool StartMover(int x, int y);
  // The rows of a disc: −r … r−1 for digging, −r … r for blasts; each row 2d pixels wide.
  template <typename Visit>
  void ForDisc(int x, int y, int radius, bool lastRow, Visit visit);
};

