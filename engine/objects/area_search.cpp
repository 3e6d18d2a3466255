// area_search.cpp -- the area searches: two column scanners walking apart from the start.
#include "engine/objects/area_search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/landscape/landscape.h"
#include "engine/objects/column_search.h"
#include "engine/objects/object_search.h"

namespace {

enum class Column { Accepted, Rejected, StopsScanner };

struct Scanner {
  int At;         // the column it tests next
  int Row;        // where its last successful column search ended
  int Reference;  // the row a level run started at
  int Run = 0;    // columns accepted without a break, ending at `At`
  bool Left;
};

// Scanners start at `leftStart` and `rightStart`; the left one tests columns from `leftFirst` on.
// `test` looks at the scanner's column (and moves its row); `take` gives the x of a run that will
// do, or nothing. A test only reads the landscape, so each scanner's run is looked at right after
// its own column: the left run still comes first.
template <typename Test, typename Take>
bool ScanColumns(const Q7Landscape& land, int& x, int& y, int leftStart, int rightStart, int leftFirst, Test test,
                 Take take) {
  Scanner left{leftStart, y, y, 0, true}, right{rightStart, y, y, 0, false};
  const auto look = [&](Scanner& scanner) {
    switch (test(scanner)) {
      case Column::Accepted:
        ++scanner.Run;
        break;
      case Column::Rejected:
        scanner.Run = 0;
        break;
      case Column::StopsScanner:
        scanner.At = scanner.Left ? -1 : land.Width;
        return false;
    }
    const std::optional<int> found = take(scanner);
    if (found) {
      x = *found;
      y = scanner.Row;
    }
    return found.has_value();
  };
  while (left.At >= 1 || right.At < land.Width) {
    if (left.At >= leftFirst && look(left)) return true;
    if (right.At < land.Width && look(right)) return true;
    --left.At;
    ++right.At;
  }
  return false;
}

// A run of `width` columns will do; x is its middle.
auto RunOf(int width) {
  return [width](const Scanner& scanner) -> std::optional<int> {
    if (scanner.Run < width) return std::nullopt;
    return scanner.Left ? scanner.At + scanner.Run / 2 : scanner.At - scanner.Run / 2;
  };
}

bool StartsNearMap(const Q7Landscape& land, int x, int y) { return x >= -1 && x <= land.Width && y <= land.Height; }

// The surface of a found run; the run is found either way.
bool OnSurface(const Q7Landscape& land, int x, int& y) {
  FindSurface(land, x, y);
  return true;
}

// Rows row + 1 … row + depth are all liquid. Rows below the map read alike, so the test ends there.
bool LiquidBelow(const Q7Landscape& land, int x, int row, int depth) {
  const long long last = std::min<long long>(static_cast<long long>(row) + depth, land.Height);
  for (long long r = static_cast<long long>(row) + 1; r <= last; ++r)
    if (!IsLiquidDensity(land.GetDensity(x, static_cast<int>(r)))) return false;
  return true;
}

// A surface on solid material within `tolerance` rows of where the run started; a column off the
// level starts the next run at its own row.
auto LevelColumn(const Q7Landscape& land, int tolerance) {
  return [&land, tolerance](Scanner& scanner) {
    if (!FindSurface(land, scanner.At, scanner.Row)) return Column::StopsScanner;
    const long long off = std::llabs(static_cast<long long>(scanner.Row) - scanner.Reference);
    if (land.GBackSolid(scanner.At, scanner.Row + 1) && off < tolerance) return Column::Accepted;
    scanner.Reference = scanner.Row;
    return Column::Rejected;
  };
}

}  // namespace

bool FindGroundRange(const Q7Landscape& land, int& x, int& y, int width) {
  if (!StartsNearMap(land, x, y)) return false;
  const auto ground = [&land](Scanner& scanner) {
    return FindSolidGround(land, scanner.At, scanner.Row) ? Column::Accepted : Column::Rejected;
  };
  return ScanColumns(land, x, y, x, x, 0, ground, RunOf(width)) && OnSurface(land, x, y);
}

bool FindLiquidSurface(const Q7Landscape& land, int& x, int& y, int width, int depth) {
  if (!StartsNearMap(land, x, y)) return false;
  const auto liquid = [&land, depth](Scanner& scanner) {
    if (!FindSurface(land, scanner.At, scanner.Row)) return Column::StopsScanner;
    return LiquidBelow(land, scanner.At, scanner.Row, depth) ? Column::Accepted : Column::Rejected;
  };
  return ScanColumns(land, x, y, x, x, 1, liquid, RunOf(width)) && OnSurface(land, x, y);
}

bool FindLiquidArea(const Q7Landscape& land, int& x, int& y, int width, int depth) {
  if (!StartsNearMap(land, x, y)) return false;
  const auto liquid = [&land, depth](Scanner& scanner) {
    return FindLiquidColumn(land, scanner.At, scanner.Row, depth) ? Column::Accepted : Column::Rejected;
  };
  return ScanColumns(land, x, y, x, x, 1, liquid, RunOf(width));
}

bool FindLevelGround(const Q7Landscape& land, int& x, int& y, int width, int tolerance) {
  if (!StartsNearMap(land, x, y)) return false;
  return ScanColumns(land, x, y, x - 1, x + 1, 1, LevelColumn(land, tolerance), RunOf(width)) && OnSurface(land, x, y);
}

bool FindConstructionSite(const Q7Landscape& land, const Q7ObjectList& objects, int& x, int& y, int width, int height,
                          std::int32_t category, int tolerance) {
  if (!StartsNearMap(land, x, y)) return false;
  if (tolerance == -1) tolerance = std::max(width / 4, 5);
  const int half = width / 2;
  // The left scanner starts at the site's right end and the right one at its left end, so the
  // first run that can do is the site centred on x.
  const int leftStart = static_cast<int>(std::min<long long>(static_cast<long long>(x) + half, land.Width - 1) - 1);
  const int rightStart = static_cast<int>(std::max<long long>(static_cast<long long>(x) - half, 0) + 1);
  // A long enough run is taken where no object stands in the way; otherwise it grows on and the
  // next column tries the rectangle moved along.
  const auto clear = [&](const Scanner& scanner) -> std::optional<int> {
    if (scanner.Run < width) return std::nullopt;
    const long long top = static_cast<long long>(scanner.Row) - height - 10;
    if (scanner.Left) {
      if (scanner.At < 1 || FindObjectInRect(objects, scanner.At, top, width, height + 40ll, category))
        return std::nullopt;
      return scanner.At + half;
    }
    if (scanner.At >= land.Width ||
        FindObjectInRect(objects, static_cast<long long>(scanner.At) - width, top, width, height + 40ll, category))
      return std::nullopt;
    return scanner.At - half;
  };
  return ScanColumns(land, x, y, leftStart, rightStart, 1, LevelColumn(land, tolerance), clear) &&
         OnSurface(land, x, y);
}
