// canvas.cpp -- shapes on 8-bit pictures.
#include "tools/content/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/graphics/bitmap_file.h"
#include "tools/content/content.h"
#include "tools/content/palette.h"

Canvas::Canvas(int width, int height, std::uint8_t background) {
  // The width is made at least 1 and then rounded up to a multiple of 4: 5 becomes 8, and 0
  // becomes 4.
  Picture.Width = (std::max(width, 1) + 3) & ~3;
  Picture.Height = std::max(height, 1);
  Picture.Pixels.assign(static_cast<std::size_t>(Picture.Width) * static_cast<std::size_t>(Picture.Height), background);
  Picture.Palette = GamePalette();
}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  // Writes outside the picture are ignored, so shapes may overhang its edges.
  if (x < 0 || y < 0 || x >= Picture.Width || y >= Picture.Height) return;
  Picture.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Picture.Width) + static_cast<std::size_t>(x)] = colour;
}

std::uint8_t Canvas::Get(int x, int y) const {
  // Reads outside the picture give 0, which Outline, Paste and Speckle treat as transparent.
  if (x < 0 || y < 0 || x >= Picture.Width || y >= Picture.Height) return 0;
  return Picture.At(x, y);
}

void Canvas::Fill(std::uint8_t colour) { std::fill(Picture.Pixels.begin(), Picture.Pixels.end(), colour); }

void Canvas::Box(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Corners may be given in either order; both are included.
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Set(x, y, colour);
}

void Canvas::Frame(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

// Integer Bresenham line for every direction, with both ends drawn. From (0,0) to (3,1) the error
// steps through 2, 1, 3, 2 and sets (0,0), (1,0), (2,1) and (3,1).
void Canvas::Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x1 += sx;
    if (twice <= dx) error += dx, y1 += sy;
  }
}

void Canvas::Disc(int cx, int cy, int r, std::uint8_t colour) { Ellipse(cx, cy, r, r, colour); }

void Canvas::Ellipse(int cx, int cy, int rx, int ry, std::uint8_t colour) {
  if (rx < 0 || ry < 0) return;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x) {
      // Integer test so every build draws the same pixels.
      const long long a = static_cast<long long>(x) * x * ry * ry + static_cast<long long>(y) * y * rx * rx;
      // The (rx + ry) / 2 slack rounds the edge outward. With a radius of 1, the corner (1,1)
      // gives 2 ≤ 2, so a full 3×3 square is drawn; a radius of 0 draws only the centre.
      if (a <= static_cast<long long>(rx) * rx * ry * ry + (rx + ry) / 2) Set(cx + x, cy + y, colour);
    }
}

void Canvas::Polygon(const std::vector<std::pair<int, int>>& points, std::uint8_t colour) {
  if (points.size() < 3) return;
  int top = points[0].second, bottom = points[0].second;
  for (const auto& point : points) top = std::min(top, point.second), bottom = std::max(bottom, point.second);
  for (int y = top; y <= bottom; ++y) {
    std::vector<int> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto [xa, ya] = points[i];
      const auto [xb, yb] = points[(i + 1) % points.size()];
      // Edges are half-open in y, so a vertex shared by two edges is counted once and horizontal
      // edges never divide by zero.
      if ((ya <= y && yb > y) || (yb <= y && ya > y))
        crossings.push_back(xa + static_cast<int>(static_cast<long long>(y - ya) * (xb - xa) / (yb - ya)));
    }
    std::sort(crossings.begin(), crossings.end());
    // Crossings are filled in pairs, inclusive; an odd leftover crossing is ignored.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = crossings[i]; x <= crossings[i + 1]; ++x) Set(x, y, colour);
  }
}

void Canvas::Speckle(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& colours, int percent,
                     LocalRandom& random) {
  if (colours.empty()) return;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Get(x, y) != 0 && random.Next(100) < percent)
        Set(x, y, colours[static_cast<std::size_t>(random.Next(static_cast<int>(colours.size())))]);
}

void Canvas::VerticalGradient(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& colours) {
  if (colours.empty() || y2 < y1) return;
  const int rows = y2 - y1 + 1;
  for (int y = y1; y <= y2; ++y) {
    // Row offset times colour count over row count: 3 colours over 6 rows gives 0, 0, 1, 1, 2, 2.
    const auto index = static_cast<std::size_t>((y - y1) * static_cast<int>(colours.size()) / rows);
    for (int x = x1; x <= x2; ++x) Set(x, y, colours[std::min(index, colours.size() - 1)]);
  }
}

void Canvas::Outline(std::uint8_t colour) {
  // Neighbours are read from a snapshot so that outline pixels just drawn do not grow the outline
  // further; it stays one pixel thick.
  const Q7Surface8 before = Picture;
  for (int y = 0; y < Picture.Height; ++y)
    for (int x = 0; x < Picture.Width; ++x) {
      if (before.At(x, y) != 0) continue;
      const auto solid = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < Picture.Width && py < Picture.Height && before.At(px, py) != 0;
      };
      // Only transparent pixels with a solid pixel left, right, above or below are set.
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) Set(x, y, colour);
    }
}

void Canvas::Paste(const Canvas& other, int x, int y) {
  for (int py = 0; py < other.Height(); ++py)
    for (int px = 0; px < other.Width(); ++px)
      if (const std::uint8_t colour = other.Get(px, py)) Set(x + px, y + py, colour);
}

void Canvas::MirrorBox(int sourceX, int sourceY, int width, int height, int targetX, int targetY) {
  // The source is copied first so that overlapping source and target boxes still mirror correctly;
  // column x lands at width - 1 - x.
  std::vector<std::uint8_t> copy;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) copy.push_back(Get(sourceX + x, sourceY + y));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Set(targetX + width - 1 - x, targetY + y, copy[static_cast<std::size_t>(y * width + x)]);
}

void Canvas::Save(std::string_view path) const { SaveWithPalette(path, GamePalette()); }

void Canvas::SaveWithPalette(std::string_view path, const std::array<std::uint32_t, 256>& palette) const {
  // Works on a copy so the canvas keeps its own palette.
  Q7Surface8 copy = Picture;
  copy.Palette = palette;
  WriteBinaryFile(path, EncodeBitmap8(copy));
}
