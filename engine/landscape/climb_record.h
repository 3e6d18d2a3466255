// climb_record.h -- ClimbRecord: what the climbs of extractions found while the movers take their
// turn, so that the next climb through the same place does not search again. A waterfall's movers
// climb the same deep columns and the same steps up thousands of times a frame, while only a few
// pixels change between two climbs; every change is told to this record (Q7Landscape::SetPix).
//
// Two things are kept, each valid only for the pixels it was found from:
// - per column, the run of one material the last climb there went up: rows Top … Bottom are all of
//   the material and the pixel above Top is not. A change inside the run cuts it; a change of the
//   pixel above it to the material forgets it.
// - the steps up that climbs took (or did not find) at the tops of runs, two a column (a column can
//   be climbed in two bodies, say above and below a floor). A search reads the run's top row and
//   the row above it over a span of columns; a change in those two rows inside the span forgets the
//   step. Each row keeps its last few changes to tell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/landscape/row_bits.h"

class ClimbRecord {
 public:
  // Starts a new record for a landscape of this size; nothing found before is used.
  void Begin(int width, int height);
  void End() { Recording = false; }
  bool Active() const { return Recording; }

  // The top of the known run of `material` in column x when row y lies in it, else -1. `bottom`
  // is set to the run's lowest row whenever a run of the material is known in the column.
  int RunTop(int x, int y, int material, int& bottom) const;
  // Rows top … bottom of column x are all of `material`, and the pixel above top is not (or top
  // is row 0, where a climb ends).
  void RememberRun(int x, int top, int bottom, int material);

  // The step up from the top of a run of `material` at (x, y), when it is known.
  bool KnownStep(int x, int y, int material, int& step) const;
  // The step was searched from (x, y), reading rows y - 1 and y from column `from` to `to`.
  void RememberStep(int x, int y, int material, int step, int from, int to);

  // The pixel (x, y) on the map became a pixel of `material` (-1 for none).
  void Changed(int x, int y, int material);

  // The rows as bit sets of a material, for the searches for steps up.
  RowBits& Bits() { return Bitsets; }

 private:
  // Eight bytes, so that the runs of a whole landscape's columns stay close to the climbs (rows
  // and columns fit 16 bits: the landscape's sides are at most 16384).
  struct Run {
    std::int16_t Top = 0, Bottom = -1;
    std::int8_t Material = -1;
    std::uint16_t Record = 0;  // the record it belongs to; older ones are not known
  };
  static_assert(sizeof(Run) == 8);
  struct Step {
    int Row = -1, Material = -1, Value = 0;
    int From = 0, To = -1;  // the columns its search read
    std::uint16_t Record = 0;
    std::uint32_t Stamp = 0;  // the change count when it was found
  };
  // The last changes of a row, by change count (0: none), the newest at Next - 1 going round.
  static constexpr int RowMemory = 4;
  struct RowChanges {
    std::uint32_t Newest = 0;
    std::uint32_t Next = 0;
    std::array<std::uint32_t, RowMemory> Counts{};
    std::array<int, RowMemory> Columns{};
  };
  bool OnMap(int x) const { return x >= 0 && x < Width; }
  // No pixel of the row from column `from` to `to` changed after the change count `stamp`.
  bool Unchanged(int row, int from, int to, std::uint32_t stamp) const;

  int Width = 0, Height = 0;
  std::vector<Run> Runs;
  static constexpr int StepWays = 2;
  std::vector<std::array<Step, StepWays>> Steps;  // by column
  std::vector<RowChanges> Rows;
  RowBits Bitsets;
  std::uint32_t Changes = 0;
  std::uint16_t Current = 0;  // the record's name; all is forgotten when it wraps round
  bool Recording = false;
};

// Read for every level of every climb: kept where the compiler can fold them into the climb.
inline int ClimbRecord::RunTop(int x, int y, int material, int& bottom) const {
  if (!Recording || !OnMap(x)) return -1;
  const Run& run = Runs[static_cast<std::size_t>(x)];
  if (run.Record != Current || run.Material != material) return -1;
  bottom = run.Bottom;
  return run.Top <= y && y <= run.Bottom ? run.Top : -1;
}

inline bool ClimbRecord::KnownStep(int x, int y, int material, int& step) const {
  if (!Recording || !OnMap(x)) return false;
  for (const Step& known : Steps[static_cast<std::size_t>(x)]) {
    if (known.Record != Current || known.Row != y || known.Material != material) continue;
    if (!Unchanged(y, known.From, known.To, known.Stamp) || !Unchanged(y - 1, known.From, known.To, known.Stamp))
      return false;
    step = known.Value;
    return true;
  }
  return false;
}

inline bool ClimbRecord::Unchanged(int row, int from, int to, std::uint32_t stamp) const {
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
