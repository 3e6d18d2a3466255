// objects_buildings.cpp -- the hut (the home base: stone footing, plank walls, a roof in the
// owner's colour and a door that swings open), the lorry and the pictures of the line objects
// (lines themselves are drawn by the engine as their polyline).
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

// --- hut --------------------------------------------------------------------------------------

constexpr int DoorX = 18, DoorY = 24, DoorW = 12, DoorH = 16;

// The door opening seen from outside: `panel` columns of the door still cover it (hinge left).
void Door(Canvas& c, int x, int y, int panel) {
  c.Box(x, y, x + DoorW - 1, y + DoorH - 1, Colour::TextShadow);
  c.Box(x + 1, y + 2, x + DoorW - 2, y + DoorH - 1, Colour::Black);
  if (panel > 0) {
    c.Box(x + 1, y + 1, x + panel, y + DoorH - 1, Colour::Brown);
    for (int px = x + 3; px < x + panel; px += 3) c.Line(px, y + 1, px, y + DoorH - 1, Colour::Bark);
    c.Line(x + 1, y + 5, x + panel, y + 5, Colour::DarkBrown);
    c.Line(x + 1, y + 11, x + panel, y + 11, Colour::DarkBrown);
    if (panel >= 6) c.Set(x + panel - 2, y + 8, Colour::Gold);
    c.Line(x + panel, y + 1, x + panel, y + DoorH - 1, panel >= 6 ? Colour::Bark : Colour::LightBrown);
  }
  // Posts and lintel.
  c.Line(x, y, x, y + DoorH - 1, Colour::DarkBrown);
  c.Line(x + DoorW - 1, y, x + DoorW - 1, y + DoorH - 1, Colour::DarkBrown);
  c.Line(x, y, x + DoorW - 1, y, Colour::DarkBrown);
}

void Window(Canvas& c, int x, int y) {
  c.Box(x, y, x + 6, y + 6, Colour::DarkBrown);
  c.Box(x + 1, y + 1, x + 5, y + 5, Colour::DarkBlue);
  c.Box(x + 1, y + 1, x + 2, y + 2, Colour::LightBlue);
  c.Line(x + 3, y + 1, x + 3, y + 5, Colour::Bark);
  c.Line(x + 1, y + 3, x + 5, y + 3, Colour::Bark);
}

void Hut(Canvas& c, int width, int height) {
  // Stone footing.
  c.Box(2, 33, width - 3, height - 1, Grey(3));
  for (int y = 33; y < height; y += 3) {
    c.Line(2, y, width - 3, y, Grey(1));
    for (int x = 2 + (y / 3 % 2) * 3; x < width - 2; x += 6) c.Line(x, y, x, y + 2, Grey(1));
  }
  c.Line(2, 34, width - 3, 34, Grey(5));
  // Plank walls under a beam.
  c.Box(4, 16, width - 5, 32, Colour::Bark);
  for (int x = 4; x < width - 4; x += 4) {
    c.Line(x, 17, x, 32, Colour::DarkBrown);
    c.Line(x + 1, 17, x + 1, 32, Colour::Brown);
  }
  c.Box(4, 16, width - 5, 17, Colour::DarkBrown);
  Window(c, 8, 20);
  Window(c, width - 15, 20);
  // Chimney on the left slope.
  c.Box(9, 3, 13, 12, Grey(3));
  c.Line(9, 3, 13, 3, Grey(5));
  c.Line(13, 4, 13, 12, Grey(1));
  c.Set(11, 6, Grey(1)), c.Set(10, 9, Grey(1));
  // Gable roof in the owner's colour: the left slope in the light, shingle rows.
  const double peak = width / 2.0;
  Poly(c, {{0, 18}, {peak, 2}, {peak, 18}}, Owner(5));
  Poly(c, {{peak, 2}, {width - 1.0, 18}, {peak, 18}}, Owner(3));
  for (int y = 6; y <= 17; y += 3)
    for (int x = 0; x < width; ++x)
      if (c.Get(x, y) == Owner(5) || c.Get(x, y) == Owner(3)) c.Set(x, y, c.Get(x, y) == Owner(5) ? Owner(4) : Owner(2));
  c.Line(0, 18, Round(peak), 2, Owner(7));
  c.Line(Round(peak), 2, width - 1, 18, Owner(4));
  c.Line(1, 18, width - 2, 18, Owner(1));
  Door(c, DoorX, DoorY, DoorW - 2);
  OutlineFrame(c, width, height);
}

bool PaintHut(Canvas& canvas, const FrameInfo& f) {
  if (f.IsMain() || f.Is("Picture")) {
    Hut(canvas, f.Width, f.Height);
  } else if (f.Is("OpenDoor")) {
    static const int panel[] = {10, 7, 4, 1};
    Door(canvas, 0, 0, panel[f.Phase % 4]);
  } else {
    return false;
  }
  return true;
}

// --- lorry ------------------------------------------------------------------------------------

void Wheel(Canvas& c, Point centre, double turn) {
  Blob(c, centre, 3.0, Colour::TextShadow);
  Blob(c, centre, 2.0, Grey(3));
  for (int k = 0; k < 2; ++k) {
    const Point spoke = FromDown(turn + 90.0 * k) * 2.0;
    Stroke(c, centre - spoke, centre + spoke, 1, Grey(5));
  }
  Dot(c, centre, Grey(6));
}

bool PaintLorry(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture") && !f.Is("Drive")) return false;
  const int w = f.Width;
  Poly(c, {{1, 2}, {w - 2.0, 2}, {w - 5.0, 11}, {4, 11}}, Grey(4));
  c.Box(1, 2, w - 2, 3, Grey(6));
  c.Line(1, 2, w - 2, 2, Grey(7));
  c.Box(4, 6, w - 5, 7, Owner(4));
  c.Line(4, 6, w - 5, 6, Owner(6));
  c.Line(4, 11, w - 5, 11, Grey(2));
  for (int x = 4; x < w - 4; x += 4) c.Set(x, 9, Grey(2));
  // Turning clockwise while it rolls right; the left-facing frames are mirrored.
  const double turn = f.Is("Drive") ? 22.5 * f.Phase : 0;
  Wheel(c, {7, 12.5}, -turn);
  Wheel(c, {w - 8.0, 12.5}, -turn);
  OutlineFrame(c, w, f.Height);
  return true;
}

// --- line objects -----------------------------------------------------------------------------

void Pipe(Canvas& c, std::uint8_t band) {
  c.Box(1, 6, 14, 9, Grey(4));
  c.Line(1, 6, 14, 6, Grey(6));
  c.Line(1, 9, 14, 9, Grey(2));
  c.Box(1, 5, 3, 10, Grey(3));
  c.Box(12, 5, 14, 10, Grey(3));
  c.Box(6, 6, 9, 9, band);
}

bool PaintPowerLine(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  c.Ellipse(7, 8, 5, 5, Colour::TextShadow);
  c.Ellipse(7, 8, 3, 3, 0);
  c.Line(3, 5, 6, 3, Grey(3));
  // A yellow bolt across the coil.
  Poly(c, {{9, 1}, {12, 1}, {10, 6}, {13, 6}, {7, 14}, {9, 8}, {6, 8}}, Colour::Yellow);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintSourcePipe(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  Pipe(c, Colour::Blue);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintDrainPipe(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  Pipe(c, Colour::Orange);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

}  // namespace

void AddBuildingArt(std::vector<ObjectArt>& list) {
  list.push_back({"HUT1", PaintHut});
  list.push_back({"LORY", PaintLorry});
  list.push_back({"PWRL", PaintPowerLine});
  list.push_back({"SPIP", PaintSourcePipe});
  list.push_back({"DPIP", PaintDrainPipe});
}

}  // namespace objects
