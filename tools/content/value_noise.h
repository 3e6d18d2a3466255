// value_noise.h -- smooth value noise on a lattice of seeded random values: wrapping left to right
// always, and top to bottom when asked (textures tile both ways, skies only sideways).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/core/random.h"

class ValueNoise {
 public:
  enum class Rows { Wrap, Clamp };

  ValueNoise(int width, int height, int cell, std::uint32_t seed, Rows rows)
      : Cell(cell), Columns(width / cell), RowCount(rows == Rows::Wrap ? height / cell : height / cell + 2), RowMode(rows) {
    LocalRandom random(seed);
    Lattice.resize(static_cast<std::size_t>(Columns * RowCount));
    for (int& value : Lattice) value = random.Next(256);
  }

  // 0 … 255 at a pixel.
  int At(int x, int y) const {
    const int gx = x / Cell, gy = y / Cell;
    const int sx = Smooth((x % Cell) * 256 / Cell), sy = Smooth((y % Cell) * 256 / Cell);
    const int top = Mix(Point(gx, gy), Point(gx + 1, gy), sx);
    const int bottom = Mix(Point(gx, gy + 1), Point(gx + 1, gy + 1), sx);
    return Mix(top, bottom, sy);
  }

 private:
  int Point(int gx, int gy) const {
    const int row = RowMode == Rows::Wrap ? gy % RowCount : std::min(gy, RowCount - 1);
    return Lattice[static_cast<std::size_t>(row * Columns + gx % Columns)];
  }
  static int Smooth(int t) { return t * t * (3 * 256 - 2 * t) / (256 * 256); }  // 0 … 256
  static int Mix(int a, int b, int t) { return a + (b - a) * t / 256; }

  int Cell;
  int Columns;
  int RowCount;
  Rows RowMode;
  std::vector<int> Lattice;
};
