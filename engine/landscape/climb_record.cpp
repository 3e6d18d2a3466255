// climb_record.cpp -- the runs and steps that climbs found, kept true through every pixel change.
#include "engine/landscape/climb_record.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/landscape/landscape_limits.h"

static_assert(LandscapeSideLimit <= 32767, "the runs keep rows in 16 bits");

void ClimbRecord::Begin(int width, int height) {
  constexpr std::uint32_t Far = std::numeric_limits<std::uint32_t>::max() / 2;
  if (width != Width || height != Height || ++Current == 0 || Changes > Far) {
    // A new size, or a count close to wrapping round: start from nothing, so that no entry of an
    // older record can look current and no old stamp can look newer than a new entry.
    Width = width;
    Height = height;
    Runs.assign(static_cast<std::size_t>(width), Run{});
    Steps.assign(static_cast<std::size_t>(width), {});
    Rows.assign(static_cast<std::size_t>(height), RowChanges{});
    Changes = 0;
    Current = 1;
  }
  Bitsets.Begin(width, height);
  Recording = true;
}

void ClimbRecord::RememberRun(int x, int top, int bottom, int material) {
  if (!Recording || !OnMap(x)) return;
  Runs[static_cast<std::size_t>(x)] = Run{static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom),
                                          static_cast<std::int8_t>(material), Current};
}

void ClimbRecord::RememberStep(int x, int y, int material, int step, int from, int to) {
  if (!Recording || !OnMap(x)) return;
  // In place of the step at the same row, else of one of an older record, else of the older one.
  std::array<Step, StepWays>& ways = Steps[static_cast<std::size_t>(x)];
  Step* target = &ways[0];
  for (Step& way : ways) {
    if (way.Record == Current && way.Row == y) {
      target = &way;
      break;
    }
    if (way.Record != Current || (target->Record == Current && way.Stamp < target->Stamp)) target = &way;
  }
  *target = Step{y, material, step, from, to, Current, Changes};
}

void ClimbRecord::Changed(int x, int y, int material) {
  if (x >= Width || y >= Height) return;  // a landscape resized without a new record
  Bitsets.Changed(x, y, material);
  RowChanges& changes = Rows[static_cast<std::size_t>(y)];
  const std::size_t slot = changes.Next++ % RowMemory;
  changes.Newest = ++Changes;
  changes.Counts[slot] = Changes;
  changes.Columns[slot] = x;
  Run& run = Runs[static_cast<std::size_t>(x)];
  if (run.Record != Current || y < run.Top - 1 || y > run.Bottom) return;
  if (y == run.Top - 1) {
    // The pixel above the run: a climb would now go on through it.
    if (material == run.Material) run.Record = 0;
    return;
  }
  if (material == run.Material) return;  // another shade of the same material
  // The run is cut. What stays known is the part above the change (a cut at the top leaves the part
  // below it): still all of the material, and still ended by a pixel of another one above it.
  if (y == run.Top)
    ++run.Top;
  else
    run.Bottom = static_cast<std::int16_t>(y - 1);
  if (run.Top > run.Bottom) run.Record = 0;
}
