// flight_trace.cpp -- the throw trace and the search for a throwing spot.
#include "engine/objects/flight_trace.h"

#include <algorithm>
#include <climits>

#include "common/core/integer_trig.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/column_search.h"

namespace {

constexpr int ThrowColumns = 101;
constexpr std::int32_t HitDistance = 3;

// The pixel of a 16.16 position: halves round up, below 0 too.
long long PixelOf(long long fixed) { return (fixed + 0x8000) >> 16; }

}  // namespace

std::int32_t TraceFlight(const Q7Landscape& land, int x, int y, std::int32_t xdir, std::int32_t ydir, int tx, int ty) {
  std::int32_t best = DistanceBetween(x, y, tx, ty);
  // In 64 bits: a position far off the map stays exact, and a step more than the map can hold ends
  // the flight anyway.
  long long fx = static_cast<long long>(x) * 65536, fy = static_cast<long long>(y) * 65536;
  long long speedY = ydir;
  const long long steps = 2ll * (static_cast<long long>(land.Width) + land.Height);
  for (long long step = 0; step < steps; ++step) {
    const long long px = PixelOf(fx), py = PixelOf(fy);
    if (px < 0 || py < 0 || px >= land.Width || py >= land.Height) break;
    if (land.GBackSolid(static_cast<int>(px), static_cast<int>(py))) break;
    best = std::min(best, DistanceBetween(static_cast<int>(px), static_cast<int>(py), tx, ty));
    // Without speed and gravity the object hangs where it is: nothing more to see.
    if (xdir == 0 && speedY == 0 && land.Gravity == 0) break;
    fx += xdir;
    fy += speedY;
    speedY += land.Gravity;
  }
  return best;
}

bool FindThrowingPosition(const Q7Landscape& land, int tx, int ty, std::int32_t xdir, std::int32_t ydir,
                          int throwerHeight, int& x, int& y) {
  // The search walks the ground from below the target; the flight is aimed at the target itself
  // (the middle of a collection area is in the air).
  int row = ty;
  if (!FindSolidGround(land, tx, row)) return false;
  // Against the throw: a throw to the right starts left of its target.
  const int away = xdir > 0 ? -1 : 1;
  for (int k = 0; k < ThrowColumns; ++k) {
    const long long column = static_cast<long long>(tx) + static_cast<long long>(away) * k;
    if (column < 0 || column >= land.Width) return false;
    if (!FindSolidGround(land, static_cast<int>(column), row)) return false;
    const long long from = std::clamp<long long>(static_cast<long long>(row) - throwerHeight, INT_MIN, INT_MAX);
    if (TraceFlight(land, static_cast<int>(column), static_cast<int>(from), xdir, ydir, tx, ty) < HitDistance) {
      x = static_cast<int>(column);
      y = row;
      return true;
    }
  }
  return false;
}
