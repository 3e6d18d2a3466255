// climb_record.cpp -- the runs and steps that climbs found, kept true through every pixel change.
#include "engine/landscape/climb_record.h"

#include <algorithm>
#include <cstddef>
#include <limits>

void ClimbRecord::Begin(int width, int height) {
  constexpr std::uint32_t Far = std::numeric_limits<std::uint32_t>::max() / 2;
  if (width != Width || height != Height || ++Current == 0 || Changes > Far) {
    // A new size, or a count close to wrapping round: start from nothing, so that no entry of an
    // older record can look current and no old stamp can look newer than a new entry.
    Width = width;
    Height = height;
    Runs.assign(static_cast<std::size_t>(width), Run{});
    Steps.assign(StepEntries, Step{});
    Rows.assign(static_cast<std::size_t>(height), RowChanges{});
    Changes = 0;
    Current = 1;
  }
  Recording = true;
}

int ClimbRecord::RunTop(int x, int y, int material, int& bottom) const {
  if (!Recording || !OnMap(x)) return -1;
  const Run& run = Runs[static_cast<std::size_t>(x)];
  if (run.Record != Current || run.Material != material) return -1;
  bottom = run.Bottom;
  return run.Top <= y && y <= run.Bottom ? run.Top : -1;
}

void ClimbRecord::RememberRun(int x, int top, int bottom, int material) {
  if (!Recording || !OnMap(x)) return;
  Runs[static_cast<std::size_t>(x)] = Run{top, bottom, material, Current};
}

bool ClimbRecord::KnownStep(int x, int y, int material, int& step) const {
  if (!Recording) return false;
  const Step& known = Steps[StepEntry(x, y)];
  if (known.Record != Current || known.X != x || known.Row != y || known.Material != material) return false;
  if (!Unchanged(y, known.From, known.To, known.Stamp) || !Unchanged(y - 1, known.From, known.To, known.Stamp))
    return false;
  step = known.Value;
  return true;
}

void ClimbRecord::RememberStep(int x, int y, int material, int step, int from, int to) {
  if (!Recording) return;
  Steps[StepEntry(x, y)] = Step{x, y, material, step, from, to, Current, Changes};
}

bool ClimbRecord::Unchanged(int row, int from, int to, std::uint32_t stamp) const {
  if (row < 0 || row >= Height) return true;  // off the map nothing changes
  const RowChanges& changes = Rows[static_cast<std::size_t>(row)];
  if (changes.Newest <= stamp) return true;
  // Changed since: only outside the span, and only if the row still remembers every change since.
  std::uint32_t oldest = changes.Newest;
  for (int i = 0; i < RowMemory; ++i) {
    const std::uint32_t count = changes.Counts[static_cast<std::size_t>(i)];
    const int column = changes.Columns[static_cast<std::size_t>(i)];
    if (count > stamp && column >= from && column <= to) return false;
    if (count < oldest) oldest = count;
  }
  return oldest <= stamp;
}

void ClimbRecord::Changed(int x, int y, int material) {
  if (x >= Width || y >= Height) return;  // a landscape resized without a new record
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
    run.Bottom = y - 1;
  if (run.Top > run.Bottom) run.Record = 0;
}
