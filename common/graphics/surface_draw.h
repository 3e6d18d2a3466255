// surface_draw.h -- drawing on 8-bit surfaces: blits, tiles, rotation and the shape primitives,
// clipped to the surface and to a clip rectangle, with an optional texture pattern whose value is
// added to the colour. Pixel value 0 is transparent in every transparent blit.
#pragma once

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/graphics/surface8.h"

struct ClipRect {
  int X1 = INT_MIN, Y1 = INT_MIN, X2 = INT_MAX, Y2 = INT_MAX;  // inclusive
};

class SurfaceDraw {
 public:
  void SetClip(int x1, int y1, int x2, int y2) { Clip = ClipRect{x1, y1, x2, y2}; }
  void NoClip() { Clip = ClipRect{}; }
  const ClipRect& GetClip() const { return Clip; }
  // A texture whose pixel values are added to the colour of every primitive pixel.
  void SetPattern(const Q7Surface8& pattern);
  void ClearPattern() { PatternPixels.clear(); }

  // Pixels outside the surface read 0; setting them does nothing. Set respects the clip.
  static std::uint8_t GetPixel(const Q7Surface8& surface, int x, int y);
  void SetPixel(Q7Surface8& surface, int x, int y, std::uint8_t colour) const;

  void Box(Q7Surface8& surface, int x1, int y1, int x2, int y2, std::uint8_t colour) const;
  void HorizontalLine(Q7Surface8& surface, int x1, int x2, int y, std::uint8_t colour) const;
  void VerticalLine(Q7Surface8& surface, int x, int y1, int y2, std::uint8_t colour) const;
  void Frame(Q7Surface8& surface, int x1, int y1, int x2, int y2, std::uint8_t colour) const;
  // Rows −r … r−1 around (x, y), each from x − d to x + d − 1 with d = ⌊√(r² − i²)⌋.
  void Circle(Q7Surface8& surface, int x, int y, int r, std::uint8_t colour) const;
  void Polygon(Q7Surface8& surface, const std::vector<std::pair<int, int>>& vertices, std::uint8_t colour) const;

  // Stretches the source facet into the target rectangle.
  void Blit(const Q7Facet& source, Q7Surface8& target, int x, int y, int width, int height, bool transparent) const;
  // An unscaled opaque copy of a rectangle.
  void FastBlit(const Q7Surface8& source, int sx, int sy, int width, int height, Q7Surface8& target, int x, int y) const;
  // Repeats the source over the rectangle, cut at its right and bottom.
  void Tile(const Q7Surface8& source, Q7Surface8& target, int x, int y, int width, int height) const;
  // Turns every non-zero source pixel about the centre (angle in hundredths of a degree) into the
  // target rectangle, writing it and its right neighbour so no holes appear.
  void RotatedBlit(const Q7Facet& source, Q7Surface8& target, int x, int y, int width, int height, int angle) const;

  // Every pixel in lo … hi gets `add` added.
  static void ShiftColours(Q7Surface8& surface, std::uint8_t lo, std::uint8_t hi, int add);
  // Every pixel outside lo … hi (0 kept with keepZero) becomes lo + v mod (hi − lo + 1).
  static void WrapColours(Q7Surface8& surface, std::uint8_t lo, std::uint8_t hi, bool keepZero);

 private:
  bool Inside(const Q7Surface8& surface, int x, int y) const;
  std::uint8_t Coloured(int x, int y, std::uint8_t colour) const;

  ClipRect Clip;
  std::vector<std::uint8_t> PatternPixels;
  int PatternWidth = 0, PatternHeight = 0;
};
