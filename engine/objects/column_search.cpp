// column_search.cpp -- the column searches: two scans from the start row, one up, one down.
#include "engine/objects/column_search.h"

#include <algorithm>

#include "engine/landscape/landscape.h"

namespace {

// The scans of one search. `up` and `down` test a row (the state they keep is their own) and give
// the found row through `found`. The upward scan ends after row 0; the downward one tests rows
// below `downEnd` only.
template <typename Up, typename Down>
bool ScanColumn(const Q7Landscape& land, int x, int& y, int downEnd, Up up, Down down) {
  if (x < -1 || x > land.Width || y > land.Height) return false;
  int upRow = std::max(y, -1), downRow = upRow;
  int found = 0;
  while (upRow >= 0 || downRow < downEnd) {
    if (upRow >= 0 && up(upRow--, found)) {
      y = found;
      return true;
    }
    if (downRow < downEnd && down(downRow++, found)) {
      y = found;
      return true;
    }
  }
  return false;
}

// A test of the pixel pair (r, r + 1), the same in both directions.
template <typename Pair>
bool ScanPairs(const Q7Landscape& land, int x, int& y, Pair pair) {
  const auto test = [&](int row, int& found) {
    if (!pair(land.GetDensity(x, row), land.GetDensity(x, row + 1))) return false;
    found = row;
    return true;
  };
  return ScanColumn(land, x, y, land.Height - 1, test, test);
}

}  // namespace

bool FindSurface(const Q7Landscape& land, int x, int& y) {
  bool materialAbove = false, freeBelow = false;
  const auto up = [&](int row, int& found) {
    if (!IsFreeDensity(land.GetDensity(x, row))) {
      materialAbove = true;
      return false;
    }
    found = row;
    return materialAbove;
  };
  const auto down = [&](int row, int& found) {
    if (IsFreeDensity(land.GetDensity(x, row))) {
      freeBelow = true;
      return false;
    }
    found = row;
    return freeBelow;
  };
  return ScanColumn(land, x, y, land.Height, up, down);
}

bool FindSolidGround(const Q7Landscape& land, int x, int& y) {
  return ScanPairs(land, x, y, [](int here, int below) { return IsFreeDensity(here) && IsSolidDensity(below); });
}

bool FindFloor(const Q7Landscape& land, int x, int& y) {
  return ScanPairs(land, x, y, [](int here, int below) { return !IsSolidDensity(here) && IsSolidDensity(below); });
}

bool FindLiquidColumn(const Q7Landscape& land, int x, int& y, int depth) {
  int upCount = 0, downCount = 0;
  // Each scan counts the liquid pixels it passed without a break; `toMiddle` leads from the row
  // that completes the run back to its middle.
  const auto counter = [&](int& count, int toMiddle) {
    return [&land, x, depth, toMiddle, &count](int row, int& found) {
      if (!IsLiquidDensity(land.GetDensity(x, row))) {
        count = 0;
        return false;
      }
      if (++count < depth) return false;
      found = row + toMiddle;
      return true;
    };
  };
  return ScanColumn(land, x, y, land.Height - 1, counter(upCount, depth / 2), counter(downCount, -(depth / 2)));
}
