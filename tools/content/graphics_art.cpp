// graphics_art.cpp -- shared pieces of the game's pictures.
#include "tools/content/graphics_art.h"

#include <algorithm>
#include <cmath>

#include "common/group/wildcard.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/palette.h"

namespace Art {

// The canvas is taken by value, so the caller's picture is left unchanged and the outlined copy is
// returned.
Canvas Outlined(Canvas picture) {
  picture.Outline(Colour::Black);
  return picture;
}

// Each output pixel takes the source pixel at (x / factor, y / factor). With factor 3, output
// columns 0 to 2 all repeat source column 0.
Canvas Scaled(const Canvas& picture, int factor) {
  Canvas out(picture.Width() * factor, picture.Height() * factor);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.Set(x, y, picture.Get(x / factor, y / factor));
  return out;
}

Canvas Mirrored(const Canvas& picture) {
  Canvas out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) out.Set(picture.Width() - 1 - x, y, picture.Get(x, y));
  return out;
}

// The number of steps is the larger of the two distances, and each point is found by integer
// interpolation. For example, (0,0) to (4,2) gives four steps with y = 2*i/4, which is 0, 0, 1, 1,
// 2. A width of 2 stamps a 2×2 box down and to the right, and a larger width stamps a disc of
// radius width/2. A zero-length line stamps once at (x1, y1).
void ThickLine(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint8_t colour) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) {
    const int x = steps ? x1 + (x2 - x1) * i / steps : x1;
    const int y = steps ? y1 + (y2 - y1) * i / steps : y1;
    if (width <= 1)
      canvas.Set(x, y, colour);
    else if (width == 2)
      canvas.Box(x, y, x + 1, y + 1, colour);
    else
      canvas.Disc(x, y, width / 2, colour);
  }
}

void TopHalfEllipse(Canvas& canvas, int cx, int cy, int rx, int ry, std::uint8_t colour) {
  for (int y = -ry; y <= 0; ++y)
    for (int x = -rx; x <= rx; ++x) {
      // The products are computed in long long so that large radii cannot overflow int.
      const long long a = static_cast<long long>(x) * x * ry * ry + static_cast<long long>(y) * y * rx * rx;
      // The (rx + ry) / 2 slack lets edge pixels just past the exact ellipse pass the test. With
      // rx 5 and ry 4 the bound is 400 + 4 = 404, so (5, 0), whose value is 400, is drawn. The
      // loop runs y from -ry to 0, so the row cy is included.
      if (a <= static_cast<long long>(rx) * rx * ry * ry + (rx + ry) / 2) canvas.Set(cx + x, cy + y, colour);
    }
}

void Bevel(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t body, std::uint8_t light, std::uint8_t dark) {
  canvas.Box(x1, y1, x2, y2, body);
  // The light edges stop one pixel short and the dark edges start one pixel in, so the top-right
  // and bottom-left corner pixels keep the body colour.
  canvas.Line(x1, y1, x2 - 1, y1, light);
  canvas.Line(x1, y1, x1, y2 - 1, light);
  canvas.Line(x1 + 1, y2, x2, y2, dark);
  canvas.Line(x2, y1 + 1, x2, y2, dark);
}

void Star(Canvas& canvas, int cx, int cy, int r, std::uint8_t colour) {
  std::vector<std::pair<int, int>> points;
  for (int k = 0; k < 10; ++k) {
    const double angle = -M_PI / 2 + k * M_PI / 5;
    const double radius = k % 2 == 0 ? r : r * 0.45;
    points.emplace_back(cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                        cy + static_cast<int>(std::lround(radius * std::sin(angle))));
  }
  canvas.Polygon(points, colour);
}

void Arrow(Canvas& canvas, int x1, int y1, int x2, int y2, int shaft, int head, std::uint8_t colour) {
  const double dx = x2 - x1, dy = y2 - y1;
  // The length is kept at 1 or more so the division below never divides by zero. For equal end
  // points both unit vectors become zero and every point of the polygon collapses onto (x1, y1).
  const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
  const double ux = dx / length, uy = dy / length;  // along
  const double px = -uy, py = ux;                    // across
  // The neck is where the head begins. The shaft is shaft/2 wide on each side, and the head's
  // barbs reach head*0.8 on each side.
  const double neck = length - head;
  const auto at = [&](double along, double across) {
    return std::make_pair(static_cast<int>(std::lround(x1 + ux * along + px * across)),
                          static_cast<int>(std::lround(y1 + uy * along + py * across)));
  };
  const double half = shaft / 2.0;
  canvas.Polygon({at(0, -half), at(neck, -half), at(neck, -head * 0.8), at(length, 0), at(neck, head * 0.8),
                  at(neck, half), at(0, half)},
                 colour);
}

Canvas CrewFigure(Pose pose, int ramp, int step) {
  Canvas c(CrewWidth, CrewHeight);
  // Every part below is placed relative to the feet at (CrewFeetX, bottom row). The order matters:
  // the tool goes under the tunic, the helmet over the head disc, and the arms last, over the
  // tunic.
  const int bx = CrewFeetX, by = CrewHeight - 1;
  const std::uint8_t tunic = Owner(ramp, 5), tunicDark = Owner(ramp, 3), tunicLight = Owner(ramp, 7),
                     sleeve = Owner(ramp, 4);

  // Legs and boots.
  const bool stride = pose == Pose::Walk && step % 2 == 0;
  // A stride is drawn only on even steps of the walk; odd steps and all other poses use the
  // feet-together legs.
  if (stride) {
    ThickLine(c, bx - 2, by - 6, bx - 4, by - 2, 2, Colour::Brown);
    ThickLine(c, bx + 1, by - 6, bx + 3, by - 2, 2, Colour::Brown);
    c.Box(bx - 6, by - 1, bx - 3, by, Colour::Bark);
    c.Box(bx + 3, by - 1, bx + 6, by, Colour::Bark);
  } else {
    c.Box(bx - 3, by - 5, bx - 2, by - 2, Colour::Brown);
    c.Box(bx + 1, by - 5, bx + 2, by - 2, Colour::Brown);
    c.Box(bx - 3, by - 1, bx - 1, by, Colour::Bark);
    c.Box(bx + 1, by - 1, bx + 4, by, Colour::Bark);
  }

  // Tools held behind the hands.
  if (pose == Pose::Dig) {
    // The pick is drawn before the tunic and arms, so the body covers the handle and the hand is
    // painted over it.
    ThickLine(c, bx + 1, by - 14, bx + 9, by - 4, 1, Colour::Bark);
    c.Box(bx + 8, by - 4, bx + 11, by - 2, Colour::Steel);
    c.Box(bx + 9, by - 1, bx + 10, by - 1, Colour::Steel);
  }

  // Tunic with belt.
  c.Box(bx - 4, by - 12, bx + 3, by - 6, tunic);
  c.Line(bx - 4, by - 12, bx - 4, by - 6, tunicDark);
  c.Line(bx - 4, by - 6, bx + 3, by - 6, Owner(ramp, 4));
  c.Line(bx + 3, by - 12, bx + 3, by - 10, tunicLight);
  c.Line(bx - 4, by - 7, bx + 3, by - 7, Colour::Bark);
  c.Set(bx + 1, by - 7, Colour::Gold);

  // Head: round, a big nose, one eye, an ear, under the helmet with its lamp.
  c.Disc(bx, by - 16, 4, Colour::Skin);
  c.Box(bx - 3, by - 13, bx - 2, by - 12, Colour::DarkSkin);
  c.Box(bx - 2, by - 15, bx - 1, by - 14, Colour::DarkSkin);
  c.Set(bx + 2, by - 15, Colour::Black);
  c.Box(bx + 4, by - 14, bx + 5, by - 13, Colour::DarkSkin);
  c.Set(bx + 4, by - 14, Colour::Skin);
  c.Set(bx + 2, by - 12, Colour::DarkRed);
  // The helmet covers the top of the head disc; the rim line and the lamp lie on top of it.
  TopHalfEllipse(c, bx, by - 17, 5, 4, Colour::Steel);
  c.Line(bx - 5, by - 17, bx + 6, by - 17, Grey(3));
  c.Line(bx - 3, by - 20, bx, by - 21, Colour::Text);
  c.Box(bx + 3, by - 20, bx + 4, by - 19, Colour::Yellow);
  c.Set(bx + 4, by - 20, Colour::FireWhite);

  // Arms.
  switch (pose) {
    case Pose::Stand:
      c.Box(bx, by - 11, bx + 1, by - 8, sleeve);
      c.Box(bx, by - 7, bx + 1, by - 6, Colour::Skin);
      break;
    case Pose::Walk:
      if (stride) {
        ThickLine(c, bx, by - 11, bx + 3, by - 8, 2, sleeve);
        c.Box(bx + 4, by - 8, bx + 5, by - 7, Colour::Skin);
      } else {
        c.Box(bx - 1, by - 11, bx, by - 8, sleeve);
        c.Box(bx - 1, by - 7, bx, by - 6, Colour::Skin);
      }
      break;
    case Pose::Dig:
      ThickLine(c, bx, by - 11, bx + 3, by - 9, 2, sleeve);
      c.Box(bx + 4, by - 9, bx + 5, by - 8, Colour::Skin);
      break;
    case Pose::Carry:
      ThickLine(c, bx - 5, by - 12, bx - 7, by - 20, 2, sleeve);
      ThickLine(c, bx + 3, by - 12, bx + 6, by - 20, 2, sleeve);
      c.Box(bx - 7, by - 22, bx - 6, by - 21, Colour::Skin);
      c.Box(bx + 6, by - 22, bx + 7, by - 21, Colour::Skin);
      // The crate reaches up to row by - 26, which is 1 on the 28-row canvas, leaving row 0 free
      // for the outline.
      c.Box(bx - 8, by - 26, bx + 8, by - 23, Colour::LightBrown);
      c.Line(bx - 8, by - 24, bx + 8, by - 24, Colour::Brown);
      c.Line(bx - 8, by - 26, bx + 8, by - 26, Colour::Sand);
      c.Line(bx - 8, by - 23, bx + 8, by - 23, Colour::Brown);
      break;
    case Pose::Cheer:
      ThickLine(c, bx - 4, by - 12, bx - 8, by - 19, 2, sleeve);
      ThickLine(c, bx + 2, by - 12, bx + 6, by - 19, 2, sleeve);
      c.Box(bx - 9, by - 21, bx - 8, by - 20, Colour::Skin);
      c.Box(bx + 6, by - 21, bx + 7, by - 20, Colour::Skin);
      break;
  }

  // The outline is added last, so it surrounds every part, including the tool and the crate.
  return Outlined(c);
}

void DrawFlag(Canvas& canvas, int x, int y, int width, int height, int phase, int ramp) {
  // Pole with a gold knob.
  canvas.Box(x, y + 1, x + 1, y + height - 1, Colour::Bark);
  canvas.Line(x, y + 1, x, y + height - 1, Colour::LightBrown);
  canvas.Box(x, y, x + 1, y, Colour::Gold);
  // Cloth: each column follows a wave that grows away from the pole.
  const int clothWidth = width - 3, clothHeight = std::max(4, height * 5 / 11);
  const auto wave = [&](int column) {
    const double t = static_cast<double>(column) / clothWidth;
    // The amplitude grows from 0 at the pole to 2.2 at the free end, and phase/8 shifts one full
    // period over phases 0 to 7, so the eight frames loop.
    return t * 2.2 * std::sin(2 * M_PI * (t * 1.1 - phase / 8.0));
  };
  for (int column = 0; column < clothWidth; ++column) {
    const double here = wave(column), next = wave(column + 1);
    const int top = y + 2 + static_cast<int>(std::lround(here));
    // The shade follows the slope between neighbouring columns: a top edge moving down by more
    // than 0.25 gets shade 4, one moving up gets shade 7, and a nearly flat one gets shade 6.
    const std::uint8_t shade = next - here > 0.25 ? Owner(ramp, 4) : (next - here < -0.25 ? Owner(ramp, 7) : Owner(ramp, 6));
    canvas.Box(x + 2 + column, top, x + 2 + column, top + clothHeight - 1, shade);
    // The emblem: a pale stripe across the middle.
    if (column >= clothWidth / 3 && column < clothWidth / 3 + 3)
      canvas.Box(x + 2 + column, top + 1, x + 2 + column, top + clothHeight - 2, Colour::Text);
  }
}

// Reads the staged material group, so BuildMaterials must have run first. The index counts only
// the "*.q7m" entries, in the order the listing returns them, and the name is compared without
// regard to case. The third material with shade 2 gives MaterialFirst + 3*2 + 2.
std::uint8_t MaterialColour(const ContentBuild& build, const std::string& name, int shade) {
  std::vector<os::FolderEntry> entries;
  os::ListFolder(os::JoinPath(build.StagingFolder, "Material.q7g"), entries);
  int index = 0;
  for (const os::FolderEntry& entry : entries) {
    if (!WildcardMatch("*.q7m", entry.Name)) continue;
    if (os::EqualNoCase(entry.Name, name + ".q7m")) return static_cast<std::uint8_t>(Colour::MaterialFirst + 3 * index + shade);
    ++index;
  }
  // Reached when no staged material has the given name.
  ContentFail("no material " + name + " for a picture (the materials are built first)");
}

}  // namespace Art
