// objects_art.cpp -- the drawing helpers shared by the definition painters.
#include "tools/content/objects_art.h"

#include <algorithm>
#include <cmath>

namespace objects {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

// The unit vector is measured from straight down, with y growing downward: 0° gives (0,1) and 90°
// gives (1,0), pointing right.
Point FromDown(double degrees) {
  const double a = degrees * Pi / 180.0;
  return {std::sin(a), std::cos(a)};
}

// Since y grows downward, a positive angle turns clockwise on screen: (1,0) turned 90° becomes
// (0,1).
Point Turn(Point p, double degrees) {
  const double a = degrees * Pi / 180.0;
  return {p.X * std::cos(a) - p.Y * std::sin(a), p.X * std::sin(a) + p.Y * std::cos(a)};
}

// Halves round up, negatives included: -2.5 becomes -2.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Width 2 adds one line offset by +1 across the line's main direction, and width 3 adds another at
// -1. Widths above 3 draw the same as 3.
void Stroke(Canvas& canvas, Point a, Point b, int width, std::uint8_t colour) {
  const int x1 = Round(a.X), y1 = Round(a.Y), x2 = Round(b.X), y2 = Round(b.Y);
  canvas.Line(x1, y1, x2, y2, colour);
  if (width < 2) return;
  // The second pixel goes across the line's main direction.
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep)
    canvas.Line(x1 + 1, y1, x2 + 1, y2, colour);
  else
    canvas.Line(x1, y1 + 1, x2, y2 + 1, colour);
  if (width < 3) return;
  if (steep)
    canvas.Line(x1 - 1, y1, x2 - 1, y2, colour);
  else
    canvas.Line(x1, y1 - 1, x2, y2 - 1, colour);
}

void Dot(Canvas& canvas, Point p, std::uint8_t colour) { canvas.Set(Round(p.X), Round(p.Y), colour); }

void Blob(Canvas& canvas, Point centre, double radius, std::uint8_t colour) {
  // The scan covers a square one pixel beyond the radius. The 0.25 added to r² admits pixels just
  // outside the exact circle.
  const int r = static_cast<int>(std::ceil(radius)) + 1;
  const int cx = Round(centre.X), cy = Round(centre.Y);
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const double dx = x - centre.X, dy = y - centre.Y;
      if (dx * dx + dy * dy <= radius * radius + 0.25) canvas.Set(x, y, colour);
    }
}

void Poly(Canvas& canvas, const std::vector<Point>& points, std::uint8_t colour) {
  std::vector<std::pair<int, int>> rounded;
  for (const Point& p : points) rounded.emplace_back(Round(p.X), Round(p.Y));
  canvas.Polygon(rounded, colour);
  // The scan fill leaves out thin slivers; the edges close them.
  for (std::size_t i = 0; i < rounded.size(); ++i) {
    const auto& a = rounded[i];
    const auto& b = rounded[(i + 1) % rounded.size()];
    canvas.Line(a.first, a.second, b.first, b.second, colour);
  }
}

// Each target pixel within reach of at is turned back by -degrees to find its source pixel, so the
// source's pivot lands on at. reach is the source diagonal plus one, enough for any turn. Colour 0
// is not copied.
void PasteTurned(Canvas& target, const Canvas& source, Point pivot, Point at, double degrees) {
  // Every target pixel looks back into the source (no holes).
  const int reach = static_cast<int>(std::ceil(std::hypot(source.Width(), source.Height()))) + 1;
  for (int y = Round(at.Y) - reach; y <= Round(at.Y) + reach; ++y)
    for (int x = Round(at.X) - reach; x <= Round(at.X) + reach; ++x) {
      const Point back = Turn(Point{x - at.X, y - at.Y}, -degrees) + pivot;
      const int sx = Round(back.X), sy = Round(back.Y);
      if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
      if (const std::uint8_t colour = source.Get(sx, sy)) target.Set(x, y, colour);
    }
}

// The box of non-zero pixels in art is found first; art with no such pixels leaves the frame
// untouched. The box is centred horizontally, and with ground it is aligned to the frame's last
// row, otherwise centred. A box 10 wide in a 16-wide frame is shifted to start at x 3.
void PlaceArt(Canvas& frame, const Canvas& art, int width, int height, bool ground) {
  int left = art.Width(), right = -1, top = art.Height(), bottom = -1;
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x)
      if (art.Get(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < 0) return;
  const int dx = (width - (right - left + 1)) / 2 - left;
  const int dy = ground ? height - 1 - bottom : (height - (bottom - top + 1)) / 2 - top;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (const std::uint8_t colour = art.Get(x, y)) frame.Set(x + dx, y + dy, colour);
}

void MirrorFrame(Canvas& canvas, int width) { canvas.MirrorBox(0, 0, width, canvas.Height(), 0, 0); }

// Solid pixels are tested on a copy, so newly added black pixels do not spread further. The
// outline is one pixel thick, using four neighbours.
void OutlineFrame(Canvas& canvas, int width, int height) {
  Canvas copy(width, height);
  copy.Paste(canvas, 0, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (copy.Get(x, y)) continue;
      const auto solid = [&](int px, int py) { return px >= 0 && py >= 0 && px < width && py < height && copy.Get(px, py); };
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) canvas.Set(x, y, Colour::Black);
    }
}

// Only pixels whose (x + y) parity equals keep survive, leaving a checkerboard.
void Thin(Canvas& canvas, int keep) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if ((x + y) % 2 != keep) canvas.Set(x, y, 0);
}

}  // namespace objects
