// landscape_dig.cpp -- what changes the landscape during a round: digging, shaking, blasting,
// inserting material, flames, building basements (extraction climbs in landscape_climb.cpp).
// Removed pixels start mass movers on unstable neighbours so heaps slide and liquids flow into the
// gap.
#include <algorithm>
#include <climits>
#include <cmath>

#include "common/core/random.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/landscape/loose_pixels.h"
#include "engine/landscape/mass_mover.h"
#include "engine/objects/object_list.h"

namespace {

// ⌊√v⌋ for v ≥ 0, exact for every int.
int IntegerSqrt(long long value) {
  auto root = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<int>(root);
}

// One more pixel dug: a count stops at its limit, as a rectangle far off the map counts billions of
// border pixels at once.
void CountDug(std::int32_t& count) {
  if (count < INT32_MAX) ++count;
}

}  // namespace

Q7Landscape::Span Q7Landscape::ClipToMap(int x, int y, int width, int height) const {
  const auto end = [](int start, int size, int limit) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(start) + size, 0, limit));
  };
  return Span{std::clamp(x, 0, Width), std::clamp(y, 0, Height), end(x, width, Width), end(y, height, Height)};
}

int Q7Landscape::LimitRadius(int radius) const { return std::clamp(radius, 0, Width + Height); }

template <typename Visit>
void Q7Landscape::ForDisc(int x, int y, int radius, bool lastRow, Visit visit) {
  const int r = LimitRadius(radius);
  const long long r2 = static_cast<long long>(r) * r;
  for (int i = -r; i < (lastRow ? r + 1 : r); ++i) {
    const int d = IntegerSqrt(r2 - static_cast<long long>(i) * i);
    const int length = std::max(2 * d, 1);
    for (int k = 0; k < length; ++k) visit(x - d + k, y + i);
  }
}

bool Q7Landscape::StartMover(int x, int y) {
  const int material = GetMat(x, y);
  return material >= 0 && Core(material).Instable && Round->MassMovers.Create(x, y);
}

void Q7Landscape::CheckInstability(int x, int y) {
  if (!StartMover(x, y) && !StartMover(x, y - 1) && !StartMover(x - 1, y)) StartMover(x + 1, y);
}

int Q7Landscape::DigPix(int x, int y) {
  const int material = GetMat(x, y);
  if (material >= 0 && Core(material).DigFree) ClearPix(x, y);
  CheckInstability(x, y);
  return material;
}

void Q7Landscape::DigFree(int x, int y, int radius, bool request) {
  ForDisc(x, y, radius, false, [this](int px, int py) {
    if (const int material = DigPix(px, py); material >= 0) CountDug(DigCount[static_cast<std::size_t>(material)]);
  });
  if (Round->Counters.Tick5 != 0) return;
  const int r = LimitRadius(radius);
  for (int material = 0; material < Round->Materials.Count(); ++material) {
    std::int32_t& count = DigCount[static_cast<std::size_t>(material)];
    const Q7MaterialCore& core = Core(material);
    if (count == 0 || !core.Dig2Object || core.Dig2ObjectRatio == 0) continue;
    if ((core.Dig2ObjectRequest && !request) || count < core.Dig2ObjectRatio) continue;
    Round->Objects.Create(core.Dig2Object, NoOwner, x, y + r, Round->Generator.Random(360));
    count = 0;
  }
}

void Q7Landscape::DigFreeRect(int x, int y, int width, int height) {
  DigMaterialRect(x, y, width, height, -1);
}

long long Q7Landscape::ClosedBorderPixels(long long x0, long long y0, long long x1, long long y1) const {
  // Pixels off the map read as the border where that side is closed: left of the map from the
  // row LeftOpen down, right of it from RightOpen, above and below it when the top or bottom is
  // closed. Rectangles are half-open; counted without visiting a pixel.
  const auto span = [](long long from, long long to, long long low, long long high) {
    return std::max(std::min(to, high) - std::max(from, low), 0ll);
  };
  constexpr long long Far = 1ll << 40;
  const long long rowsLeftClosed = span(y0, y1, LeftOpen, Far), rowsRightClosed = span(y0, y1, RightOpen, Far);
  const long long middle = span(x0, x1, 0, Width);
  return span(x0, x1, -Far, 0) * rowsLeftClosed + span(x0, x1, Width, Far) * rowsRightClosed +
         (TopOpen ? 0 : middle * span(y0, y1, -Far, 0)) + (BottomOpen ? 0 : middle * span(y0, y1, Height, Far));
}

void Q7Landscape::DigMaterialRect(int x, int y, int width, int height, int material) {
  // The map and the ring of pixels around it are dug pixel by pixel, in rows: digging beside the
  // map starts movers on it. Further out a pixel can only be counted, if it is closed border.
  const long long x0 = x, y0 = y, x1 = x0 + std::max(width, 0), y1 = y0 + std::max(height, 0);
  const long long left = std::max(x0, -1ll), right = std::min(x1, Width + 1ll);
  const long long top = std::max(y0, -1ll), bottom = std::min(y1, Height + 1ll);
  for (long long py = top; py < bottom; ++py)
    for (long long px = left; px < right; ++px) {
      const int cx = static_cast<int>(px), cy = static_cast<int>(py);
      if (material >= 0 && GetMat(cx, cy) != material) continue;
      if (const int dug = DigPix(cx, cy); dug >= 0) CountDug(DigCount[static_cast<std::size_t>(dug)]);
    }
  const int border = Materials->PixelMaterial(BorderPix());  // the closed border's material, if any
  if (border < 0 || (material >= 0 && material != border)) return;
  const long long inRing = left < right && top < bottom ? ClosedBorderPixels(left, top, right, bottom) : 0;
  const long long farOut = ClosedBorderPixels(x0, y0, x1, y1) - inRing;
  std::int32_t& count = DigCount[static_cast<std::size_t>(border)];
  count = static_cast<std::int32_t>(std::min<long long>(count + farOut, INT32_MAX));
}

void Q7Landscape::ShakeFree(int x, int y, int radius) {
  ForDisc(x, y, radius, false, [this](int px, int py) {
    const int material = GetMat(px, py);
    if (material >= 0 && Core(material).DigFree) {
      ClearPix(px, py);
      Round->PXS.Create(material, px, py, 0, 0);
    }
    CheckInstability(px, py);
  });
}

int Q7Landscape::BlastPix(int x, int y, int shift) {
  const std::uint8_t pixel = GetPix(x, y);
  const int material = Round->Materials.PixelMaterial(pixel);
  if (material >= 0 && x >= 0 && y >= 0 && x < Width && y < Height) {
    const int target = Round->Materials.Materials[static_cast<std::size_t>(material)].BlastShiftToIndex;
    if (target >= 0) {
      const int shade = (pixel & 0x3F) % 3;
      SetPix(x, y, shift + shade < 3 ? static_cast<std::uint8_t>(pixel + shift) : MaterialPixel(target, pixel));
    }
    if (Core(material).BlastFree) ClearPix(x, y);
  }
  CheckInstability(x, y);
  return material;
}

void Q7Landscape::BlastFree(int x, int y, int radius, int shift) {
  BlastCount.fill(0);
  ForDisc(x, y, radius, true, [this, shift](int px, int py) {
    if (const int material = BlastPix(px, py, shift); material >= 0) ++BlastCount[static_cast<std::size_t>(material)];
  });
  for (int material = 0; material < Round->Materials.Count(); ++material) {
    const int count = BlastCount[static_cast<std::size_t>(material)];
    const Q7MaterialCore& core = Core(material);
    if (count == 0) continue;
    if (core.Blast2Object && core.Blast2ObjectRatio != 0)
      Round->Objects.CastObjects(core.Blast2Object, count / core.Blast2ObjectRatio, 0, x, y);
    if (core.Blast2PXSRatio != 0) Round->PXS.Cast(material, count / core.Blast2PXSRatio, x, y, 60);
  }
}

bool Q7Landscape::SettleStep(int& x, int& y, int density, int slide) const {
  if (GetDensity(x, y + 1) >= density) {
    bool leftOpen = true, rightOpen = true;
    int found = 0;
    for (int i = 1; i <= slide && found == 0 && (leftOpen || rightOpen); ++i)
      for (const int side : {-1, 1}) {
        bool& open = side < 0 ? leftOpen : rightOpen;
        if (!open || found != 0) continue;
        if (GetDensity(x + side * i, y) >= density) open = false;
        else if (GetDensity(x + side * i, y + 1) < density) found = side * i;
      }
    if (found == 0) return false;
    x += found;
  }
  ++y;
  return true;
}

bool Q7Landscape::InsertMaterial(int material, int x, int y) {
  if (material < 0 || material >= Round->Materials.Count() || x < 0 || x >= Width || y < 0 || y > Height) return false;
  const int density = Core(material).Density;
  while (GetDensity(x, y) == density) {
    if (--y < 0) return false;
    if (GetDensity(x - 1, y) < density) --x;
    if (GetDensity(x + 1, y) < density) ++x;
  }
  if (GetDensity(x, y) > density) return false;
  while (SettleStep(x, y, density, Core(material).MaxSlide))
    if (GetDensity(x, y + 1) < density) return Round->PXS.Create(material, x, y, 0, 0);
  SetPix(x, y, MaterialPixel(material, GetPix(x, y)));
  return true;
}

bool Q7Landscape::Incinerate(int x, int y) {
  const int material = GetMat(x, y);
  if (material < 0 || !Core(material).Inflammable) return false;
  return Round->Objects.Create(IdFromText("FLAM"), NoOwner, x, y, 0) != nullptr;
}

void Q7Landscape::DrawMaterialRect(int material, int x, int y, int width, int height) {
  if (material < 0 || material >= Round->Materials.Count()) return;
  const int density = Core(material).Density;
  const auto [left, top, right, bottom] = ClipToMap(x, y, width, height);
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      const std::uint8_t old = GetPix(px, py);
      const int oldMaterial = Round->Materials.PixelMaterial(old);
      const int oldDensity = Round->Materials.PixelDensity(old);
      if (oldDensity > density) continue;
      const int oldDigFree = oldMaterial >= 0 ? Core(oldMaterial).DigFree : 0;
      if (oldDensity == density && oldDigFree < Core(material).DigFree) continue;
      SetPix(px, py, static_cast<std::uint8_t>((PixMaterialBit + 3 * material) | TunnelBitOf(old)));
    }
}

void Q7Landscape::FillGapsBelow(int x, int y, int width) {
  constexpr long long GapLimit = 20;
  const Span columns = ClipToMap(x, 0, width, 1);
  for (int column = columns.Left; column < columns.Right; ++column) {
    // Ground further down than the gap limit fills nothing, so the search ends there.
    long long s = static_cast<long long>(y) + 1;
    while (s < Height && s - 1 - y < GapLimit && GetDensity(column, static_cast<int>(s)) < 50) ++s;
    if (s < 0 || s >= Height || s - 1 - y >= GapLimit) continue;
    const std::uint8_t pixel = GetPix(column, static_cast<int>(s));
    for (long long row = y; row < s; ++row) SetPix(column, static_cast<int>(row), pixel);
  }
}

int Q7Landscape::CountSolid(int x, int y, int width, int height) const {
  long long count = 0;
  const auto [left, top, right, bottom] = ClipToMap(x, y, width, height);
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) count += GetDensity(px, py) >= 50;
  // Off the map, closed borders are solid like any pixel of their density.
  if (Materials->PixelDensity(BorderPix()) >= 50) {
    const long long x0 = x, y0 = y;
    count += ClosedBorderPixels(x0, y0, x0 + std::max(width, 0), y0 + std::max(height, 0));
  }
  return static_cast<int>(std::min<long long>(count, INT_MAX));
}

void Q7Landscape::DrawMaterialBranch(int material, int x1, int y1, int x2, int y2, int width) {
  if (material < 0 || material >= Materials->Count() || y1 <= y2 || width < 2) return;
  // Every pixel of the band reads the three-way table in row order, also those off the map: those
  // are not visited, the table just moves on by their number. All in 64 bits, since scripts give
  // the values.
  Q7Random& random = Round->Generator;
  const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
  const long long half = width / 2, perRow = 2 * half;
  const auto skipRows = [&](long long rows) {
    if (rows > 0)
      random.SkipRandom3(static_cast<std::uint64_t>(rows % RandomTableSize) *
                         static_cast<std::uint64_t>(perRow % RandomTableSize));
  };
  skipRows(std::min<long long>(y1, 0) - y2);  // above the map
  for (int y = std::max(y2, 0); y < std::min(y1, Height); ++y) {
    const long long first = x1 + (y * dx - y1 * dx) / dy - half;
    const long long leftOff = std::min(std::max(-first, 0ll), perRow);
    const long long rightOff = std::min(std::max(first + perRow - Width, 0ll), perRow - leftOff);
    random.SkipRandom3(static_cast<std::uint64_t>(leftOff));
    for (long long x = first + leftOff; x < first + perRow - rightOff; ++x)
      SetPix(static_cast<int>(x), y, MaterialPixel(material, GetPix(static_cast<int>(x), y)));
    random.SkipRandom3(static_cast<std::uint64_t>(rightOff));
  }
  skipRows(y1 - std::max<long long>(y2, Height));  // below it
}
