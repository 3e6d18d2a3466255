// surface_draw.cpp -- blits and primitives on 8-bit surfaces.
#include "common/graphics/surface_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// FixedOne is 1.0 in 16.16 fixed point. FixedHalf, just under one half, is added to edge starts so
// that crossings are rounded from the middle of a pixel.
constexpr int FixedOne = 65536;
constexpr int FixedHalf = 0x7FFF;

// Returns the floor of the square root. The double estimate is corrected in both directions
// because it can be off by one for large values. Example: 24 gives 4; non-positive input gives 0.
int IntegerSquareRoot(long long value) {
  if (value <= 0) return 0;
  auto root = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<int>(root);
}

}  // namespace

// A pattern without width or height falls back to ClearPattern.
void SurfaceDraw::SetPattern(const Q7Surface8& pattern) {
  PatternWidth = pattern.Width;
  PatternHeight = pattern.Height;
  PatternPixels = pattern.Pixels;
  if (PatternWidth <= 0 || PatternHeight <= 0) ClearPattern();
}

// Ignores the clip rectangle. Coordinates off the surface read as 0, the transparent index.
std::uint8_t SurfaceDraw::GetPixel(const Q7Surface8& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.Width || y >= surface.Height) return 0;
  return surface.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Width) + static_cast<std::size_t>(x)];
}

// Clip.X2 and Clip.Y2 are inclusive edges.
bool SurfaceDraw::Inside(const Q7Surface8& surface, int x, int y) const {
  return x >= 0 && y >= 0 && x < surface.Width && y < surface.Height && x >= Clip.X1 && x <= Clip.X2 && y >= Clip.Y1 &&
         y <= Clip.Y2;
}

// The pattern is tiled from the surface origin. Negative coordinates wrap upward: x = -1 with a
// pattern 4 wide gives ((-1 % 4) + 4) % 4 = 3. The pattern value is added to the colour and wraps
// in a byte.
std::uint8_t SurfaceDraw::Coloured(int x, int y, std::uint8_t colour) const {
  if (PatternPixels.empty()) return colour;
  const int px = ((x % PatternWidth) + PatternWidth) % PatternWidth;
  const int py = ((y % PatternHeight) + PatternHeight) % PatternHeight;
  return static_cast<std::uint8_t>(colour + PatternPixels[static_cast<std::size_t>(py) * PatternWidth + px]);
}

void SurfaceDraw::SetPixel(Q7Surface8& surface, int x, int y, std::uint8_t colour) const {
  if (!Inside(surface, x, y)) return;
  surface.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Width) + static_cast<std::size_t>(x)] = colour;
}

// Both end points are drawn. The row is dropped when it lies outside the surface or the clip;
// otherwise x is clipped to both.
void SurfaceDraw::HorizontalLine(Q7Surface8& surface, int x1, int x2, int y, std::uint8_t colour) const {
  if (x1 > x2) std::swap(x1, x2);
  const int top = std::max(0, Clip.Y1), bottom = std::min(surface.Height - 1, Clip.Y2);
  if (y < top || y > bottom) return;
  const int left = std::max({x1, 0, Clip.X1}), right = std::min({x2, surface.Width - 1, Clip.X2});
  std::uint8_t* row = surface.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Width);
  if (PatternPixels.empty()) {
    // left > right means no part of the line is visible.
    if (left <= right) std::fill(row + left, row + right + 1, colour);
    return;
  }
  for (int x = left; x <= right; ++x) row[x] = Coloured(x, y, colour);
}

// Each pixel is checked against the surface and the clip, so a line partly outside is drawn only
// where visible.
void SurfaceDraw::VerticalLine(Q7Surface8& surface, int x, int y1, int y2, std::uint8_t colour) const {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y)
    if (Inside(surface, x, y)) SetPixel(surface, x, y, Coloured(x, y, colour));
}

// Both corners are inclusive. Rows are limited to the surface here, and HorizontalLine clips each
// row further.
void SurfaceDraw::Box(Q7Surface8& surface, int x1, int y1, int x2, int y2, std::uint8_t colour) const {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, surface.Height - 1); ++y) HorizontalLine(surface, x1, x2, y, colour);
}

// The sides run only between the top and bottom lines, so no pixel is drawn twice. A frame two
// rows high gets no sides, and one with y1 == y2 draws the same line twice.
void SurfaceDraw::Frame(Q7Surface8& surface, int x1, int y1, int x2, int y2, std::uint8_t colour) const {
  if (y1 > y2) std::swap(y1, y2);
  HorizontalLine(surface, x1, x2, y1, colour);
  HorizontalLine(surface, x1, x2, y2, colour);
  if (y2 - y1 > 1) {
    VerticalLine(surface, x1, y1 + 1, y2 - 1, colour);
    VerticalLine(surface, x2, y1 + 1, y2 - 1, colour);
  }
}

// Row y+i spans x-d … x+d-1, which is 2d pixels wide, with d = floor(√(r²−i²)). For r = 2: i = -2
// gives d = 0 (skipped), i = -1 gives x-1 … x, i = 0 gives x-2 … x+1, and i = 1 gives x-1 … x. r ≤
// 0 draws nothing.
void SurfaceDraw::Circle(Q7Surface8& surface, int x, int y, int r, std::uint8_t colour) const {
  for (int i = -r; i < r; ++i) {
    const int d = IntegerSquareRoot(static_cast<long long>(r) * r - static_cast<long long>(i) * i);
    if (d > 0) HorizontalLine(surface, x - d, x + d - 1, y + i, colour);
  }
}

// A scanline fill with even-odd pairing. Fewer than three vertices draw nothing. Horizontal edges
// are skipped, and each edge counts for y in [ya, yb), so a vertex shared by two edges is crossed
// once.
void SurfaceDraw::Polygon(Q7Surface8& surface, const std::vector<std::pair<int, int>>& vertices, std::uint8_t colour) const {
  if (vertices.size() < 3) return;
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto& vertex : vertices) top = std::min(top, vertex.second), bottom = std::max(bottom, vertex.second);
  top = std::max(top, 0);
  // bottom is exclusive, so rows stop at surface.Height-1.
  bottom = std::min(bottom, surface.Height);
  std::vector<int> crossings;
  for (int y = top; y < bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      auto [xa, ya] = vertices[i];
      auto [xb, yb] = vertices[(i + 1) % vertices.size()];
      if (ya == yb) continue;
      if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
      if (y < ya || y >= yb) continue;
      // Edges step in 16.16 fixed point from the middle of their start pixel.
      const long long step = (static_cast<long long>(xb - xa) * FixedOne) / (yb - ya);
      const long long fixedX = static_cast<long long>(xa) * FixedOne + FixedHalf + step * (y - ya);
      crossings.push_back(static_cast<int>(fixedX >> 16));
    }
    std::sort(crossings.begin(), crossings.end());
    // Crossings are paired in sorted order, and each span stops one pixel short of its right
    // crossing.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      if (crossings[i] < crossings[i + 1]) HorizontalLine(surface, crossings[i], crossings[i + 1] - 1, y, colour);
  }
}

// A nearest-neighbour scale: target column tx reads source column source.X +
// tx·source.Width/width. For example, a source 10 wide drawn 5 wide reads every second column.
// Source pixels off their surface are skipped, and the target is clipped by SetPixel. With
// `transparent`, index 0 is not drawn.
void SurfaceDraw::Blit(const Q7Facet& source, Q7Surface8& target, int x, int y, int width, int height, bool transparent) const {
  if (!source.Surface || width <= 0 || height <= 0) return;
  // Only what of the source rectangle lies on its surface is drawn.
  const int sourceLeft = std::max(source.X, 0), sourceTop = std::max(source.Y, 0);
  const int sourceRight = std::min(source.X + source.Width, source.Surface->Width);
  const int sourceBottom = std::min(source.Y + source.Height, source.Surface->Height);
  if (source.Width <= 0 || source.Height <= 0 || sourceLeft >= sourceRight || sourceTop >= sourceBottom) return;
  for (int ty = 0; ty < height; ++ty) {
    // The product is taken in 64 bits so that large sizes cannot overflow int.
    const int sy = source.Y + static_cast<int>(static_cast<long long>(ty) * source.Height / height);
    if (sy < sourceTop || sy >= sourceBottom) continue;
    for (int tx = 0; tx < width; ++tx) {
      const int sx = source.X + static_cast<int>(static_cast<long long>(tx) * source.Width / width);
      if (sx < sourceLeft || sx >= sourceRight) continue;
      const std::uint8_t pixel = GetPixel(*source.Surface, sx, sy);
      if (transparent && pixel == 0) continue;
      SetPixel(target, x + tx, y + ty, pixel);
    }
  }
}

// A plain row copy with no scaling, pattern or transparency. The bound x - sx keeps the first
// source column, sx + left - x, at 0 or more. The right and bottom bounds are taken in 64 bits and
// include the source's remaining width and height.
void SurfaceDraw::FastBlit(const Q7Surface8& source, int sx, int sy, int width, int height, Q7Surface8& target, int x,
                           int y) const {
  // Clip the rectangle once against the source, the target and the clip rectangle, then copy rows.
  int left = std::max({x, 0, Clip.X1, x - sx});
  int top = std::max({y, 0, Clip.Y1, y - sy});
  const long long right = std::min({static_cast<long long>(x) + width, static_cast<long long>(target.Width),
                                    static_cast<long long>(Clip.X2) + 1, static_cast<long long>(x) + source.Width - sx});
  const long long bottom = std::min({static_cast<long long>(y) + height, static_cast<long long>(target.Height),
                                     static_cast<long long>(Clip.Y2) + 1, static_cast<long long>(y) + source.Height - sy});
  if (left >= right || top >= bottom) return;
  const auto count = static_cast<std::size_t>(right - left);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* from = source.Pixels.data() + static_cast<std::size_t>(sy + row - y) * static_cast<std::size_t>(source.Width) +
                               static_cast<std::size_t>(sx + left - x);
    std::uint8_t* to = target.Pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(target.Width) +
                       static_cast<std::size_t>(left);
    std::memcpy(to, from, count);
  }
}

void SurfaceDraw::Tile(const Q7Surface8& source, Q7Surface8& target, int x, int y, int width, int height) const {
  if (source.Width <= 0 || source.Height <= 0 || width <= 0 || height <= 0) return;
  // A pixel buffer smaller than Width × Height draws nothing.
  if (source.Pixels.size() < static_cast<std::size_t>(source.Width) * static_cast<std::size_t>(source.Height)) return;
  // The part of the rectangle on the target and inside the clip, copied a run of the source's row
  // at a time (the screen's background is tiled this way).
  const long long left = std::max({static_cast<long long>(x), 0LL, static_cast<long long>(Clip.X1)});
  const long long right = std::min({static_cast<long long>(x) + width - 1, static_cast<long long>(target.Width) - 1,
                                    static_cast<long long>(Clip.X2)});
  const long long top = std::max({static_cast<long long>(y), 0LL, static_cast<long long>(Clip.Y1)});
  const long long bottom = std::min({static_cast<long long>(y) + height - 1, static_cast<long long>(target.Height) - 1,
                                     static_cast<long long>(Clip.Y2)});
  for (long long row = top; row <= bottom; ++row) {
    // Since top ≥ y, row - y is never negative. The tiling is anchored so that source row 0 falls
    // on target row y.
    const std::uint8_t* const from = source.Pixels.data() + static_cast<std::size_t>((row - y) % source.Height) *
                                                                static_cast<std::size_t>(source.Width);
    std::uint8_t* const to =
        target.Pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(target.Width);
    long long column = left;
    // Only the first run can start in the middle of a source row; every later run starts at column
    // 0. Example: source width 8 and left - x = 13 give a start at column 5 and a first run of 3
    // bytes.
    long long sourceColumn = (left - x) % source.Width;
    while (column <= right) {
      const long long run = std::min(source.Width - sourceColumn, right - column + 1);
      std::memcpy(to + column, from + sourceColumn, static_cast<std::size_t>(run));
      column += run;
      sourceColumn = 0;
    }
  }
}

void SurfaceDraw::RotatedBlit(const Q7Facet& source, Q7Surface8& target, int x, int y, int width, int height,
                              int angle) const {
  // The angle is in hundredths of a degree, so 9000 is 90°. Each opaque source pixel is mapped
  // forward to the target, around the target rectangle's centre and scaled to its size. Index 0 is
  // skipped.
  if (!source.Surface || source.Width <= 0 || source.Height <= 0 || width <= 0 || height <= 0) return;
  const double radians = angle / 100.0 * 3.14159265358979323846 / 180.0;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  const double sourceCentreX = source.Width / 2.0, sourceCentreY = source.Height / 2.0;
  const double scaleX = static_cast<double>(width) / source.Width, scaleY = static_cast<double>(height) / source.Height;
  const double targetCentreX = x + width / 2.0, targetCentreY = y + height / 2.0;
  for (int sy = 0; sy < source.Height; ++sy)
    for (int sx = 0; sx < source.Width; ++sx) {
      const int fromX = source.X + sx, fromY = source.Y + sy;
      if (fromX < 0 || fromY < 0 || fromX >= source.Surface->Width || fromY >= source.Surface->Height) continue;
      const std::uint8_t pixel = GetPixel(*source.Surface, fromX, fromY);
      if (pixel == 0) continue;
      const double dx = (sx - sourceCentreX) * scaleX, dy = (sy - sourceCentreY) * scaleY;
      // Positions are clamped, so pixels that would land off the target pile up along its edges.
      const int tx = std::clamp(static_cast<int>(std::floor(targetCentreX + dx * cosine - dy * sine)), 0, target.Width - 1);
      const int ty = std::clamp(static_cast<int>(std::floor(targetCentreY + dx * sine + dy * cosine)), 0, target.Height - 1);
      SetPixel(target, tx, ty, pixel);
      // Each pixel is also written one column to the right, which covers gaps the forward mapping
      // leaves.
      SetPixel(target, std::min(tx + 1, target.Width - 1), ty, pixel);
    }
}

// Pixels in lo … hi get `add` added, wrapping in a byte. All other pixels are left alone.
void SurfaceDraw::ShiftColours(Q7Surface8& surface, std::uint8_t lo, std::uint8_t hi, int add) {
  for (std::uint8_t& pixel : surface.Pixels)
    if (pixel >= lo && pixel <= hi) pixel = static_cast<std::uint8_t>(pixel + add);
}

// Pixels outside lo … hi are folded into the range by pixel % span. Example: lo = 16 and hi = 23
// give span 8, so pixel 5 becomes 21. Pixels inside the range stay as they are. With keepZero,
// index 0 is left alone; hi < lo changes nothing.
void SurfaceDraw::WrapColours(Q7Surface8& surface, std::uint8_t lo, std::uint8_t hi, bool keepZero) {
  if (hi < lo) return;
  const int span = hi - lo + 1;
  for (std::uint8_t& pixel : surface.Pixels) {
    if (keepZero && pixel == 0) continue;
    if (pixel < lo || pixel > hi) pixel = static_cast<std::uint8_t>(lo + pixel % span);
  }
}
