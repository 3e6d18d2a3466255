// path_free.cpp -- the straight-line path test.
#include "engine/objects/path_free.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/landscape/landscape.h"

namespace {

// Bresenham's walk from one end of a line to the other along its longer axis. Step k (0 … Steps)
// lies k pixels from the start on that axis and, on the other, at the pixel nearest the line, a
// tie staying on the start's side: the pixels of the classic incremental algorithm, computed
// directly so that the walk can jump ahead.
class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2) {
    const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
    MajorIsX = std::llabs(dx) >= std::llabs(dy);
    // The walk starts at the end with the smaller coordinate on the longer axis.
    const bool swap = MajorIsX ? dx < 0 : dy < 0;
    const std::int64_t major1 = MajorIsX ? x1 : y1, minor1 = MajorIsX ? y1 : x1;
    const std::int64_t majorDelta = MajorIsX ? dx : dy, minorDelta = MajorIsX ? dy : dx;
    Major0 = swap ? major1 + majorDelta : major1;
    Minor0 = swap ? minor1 + minorDelta : minor1;
    const std::int64_t minorForward = swap ? -minorDelta : minorDelta;
    Steps = static_cast<std::uint64_t>(std::llabs(majorDelta));
    MinorSpan = static_cast<std::uint64_t>(std::llabs(minorForward));
    MinorSign = minorForward < 0 ? -1 : 1;
  }

  std::uint64_t Last() const { return Steps; }
  std::int64_t X(std::uint64_t step) const { return MajorIsX ? Major(step) : Minor(step); }
  std::int64_t Y(std::uint64_t step) const { return MajorIsX ? Minor(step) : Major(step); }

 private:
  std::int64_t Major(std::uint64_t step) const { return Major0 + static_cast<std::int64_t>(step); }
  std::int64_t Minor(std::uint64_t step) const {
    if (Steps == 0) return Minor0;
    // Both factors are below 2^32 (differences of 32-bit coordinates), so the product fits.
    const std::uint64_t product = step * MinorSpan;
    const std::uint64_t whole = product / Steps, rest = product % Steps;
    return Minor0 + MinorSign * static_cast<std::int64_t>(whole + (2 * rest > Steps ? 1 : 0));
  }

  bool MajorIsX = true;
  std::int64_t Major0 = 0, Minor0 = 0;
  std::uint64_t Steps = 0, MinorSpan = 0;
  std::int64_t MinorSign = 1;
};

// The first step after `from` at which a coordinate of the walk lies on the other side of
// `threshold` than at `from`, or last + 1 when it never does. Along a straight line each
// coordinate only grows or only shrinks, so a binary search finds the crossing.
template <typename Coordinate>
std::uint64_t NextCrossing(Coordinate at, std::uint64_t from, std::uint64_t last, std::int64_t threshold) {
  const bool side = at(from) >= threshold;
  if ((at(last) >= threshold) == side) return last + 1;
  std::uint64_t same = from, other = last;
  while (other - same > 1) {
    const std::uint64_t middle = same + (other - same) / 2;
    ((at(middle) >= threshold) == side ? same : other) = middle;
  }
  return other;
}

}  // namespace

bool PathFree(const Q7Landscape& landscape, int x1, int y1, int x2, int y2, Q7BlockedPixel* blocked) {
  const LineWalk walk(x1, y1, x2, y2);
  const auto x = [&](std::uint64_t step) { return walk.X(step); };
  const auto y = [&](std::uint64_t step) { return walk.Y(step); };
  for (std::uint64_t step = 0; step <= walk.Last();) {
    // Every walked pixel lies between the two ends, so it is a pair of ints.
    const int px = static_cast<int>(walk.X(step)), py = static_cast<int>(walk.Y(step));
    if (landscape.GBackSolid(px, py)) {
      if (blocked) *blocked = {px, py};
      return false;
    }
    if (px >= 0 && py >= 0 && px < landscape.Width && py < landscape.Height) {
      ++step;
      continue;
    }
    // Off the map a pixel is what the border on that side makes it, which changes only where the
    // walk crosses an edge of the map or the open rows of a side. Lines from scripts may reach
    // far out, so the walk jumps to the next such crossing instead of visiting every pixel.
    std::uint64_t next = walk.Last() + 1;
    for (const int edge : {0, landscape.Width}) next = std::min(next, NextCrossing(x, step, walk.Last(), edge));
    for (const int row : {0, landscape.Height, landscape.LeftOpen, landscape.RightOpen}) {
      next = std::min(next, NextCrossing(y, step, walk.Last(), row));
    }
    step = next;
  }
  return true;
}
