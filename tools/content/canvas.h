// canvas.h -- drawing pictures by code: an 8-bit picture in the game palette with the few shapes
// the art is made of. Randomness comes from a LocalRandom the caller seeds, so every picture is
// the same in every build.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/core/random.h"
#include "common/graphics/surface8.h"

class Canvas {
 public:
  // Widths become multiples of 4 (rows of 8-bit bitmaps are padded to that anyway).
  Canvas(int width, int height, std::uint8_t background = 0);

  int Width() const { return Picture.Width; }
  int Height() const { return Picture.Height; }
  const Q7Surface8& Surface() const { return Picture; }

  void Set(int x, int y, std::uint8_t colour);
  std::uint8_t Get(int x, int y) const;
  void Fill(std::uint8_t colour);
  // Inclusive corners.
  void Box(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Frame(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Disc(int cx, int cy, int r, std::uint8_t colour);
  void Ellipse(int cx, int cy, int rx, int ry, std::uint8_t colour);
  void Polygon(const std::vector<std::pair<int, int>>& points, std::uint8_t colour);
  // Replaces each pixel of `from` within the box by one of `colours` at random (texture, noise).
  void Speckle(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& colours, int percent, LocalRandom& random);
  // Rows from y1 to y2 step through the colours from first to last.
  void VerticalGradient(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& colours);
  // Draws a dark outline around everything that is not transparent.
  void Outline(std::uint8_t colour);
  // Copies another canvas (transparent pixels skipped).
  void Paste(const Canvas& other, int x, int y);
  // Mirrors a box horizontally into another place (for the second facing direction).
  void MirrorBox(int sourceX, int sourceY, int width, int height, int targetX, int targetY);

  // Saved with the game palette (or the given one).
  void Save(std::string_view path) const;
  void SaveWithPalette(std::string_view path, const std::array<std::uint32_t, 256>& palette) const;

 private:
  Q7Surface8 Picture;
};
