// objects_effects.cpp -- the effects the engine creates: flames, air bubbles, smoke puffs, the
// explosion flash, the meteorite, and the pictures of the invisible weather objects (lightning,
// earthquake, volcano, precipitation). Fire and smoke have no outline; their edges are ragged.
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

constexpr double Pi = 3.14159265358979323846;

// A disc whose edge wobbles by up to `rag` pixels (the same wobble for the same seed).
void RaggedDisc(Canvas& c, Point centre, double radius, double rag, std::uint8_t colour, unsigned seed) {
  // Seeded from `seed` alone, so the same call always draws the same edge.
  LocalRandom random(seed);
  double wobble[16];
  // Each of sixteen angular sectors gets its own edge offset, scaled by rag.
  for (double& w : wobble) w = (random.Next(201) - 100) / 100.0 * rag;
  // The square scanned around the centre extends one pixel past radius + rag.
  const int reach = static_cast<int>(radius + rag) + 1;
  for (int y = Round(centre.Y) - reach; y <= Round(centre.Y) + reach; ++y)
    for (int x = Round(centre.X) - reach; x <= Round(centre.X) + reach; ++x) {
      const double dx = x - centre.X, dy = y - centre.Y;
      // Adding Pi maps the angle into 0 … 2π. A pixel straight left of the centre gets atan2 = π,
      // so the angle is 2π, bucket 16, and the % 16 turns that into 0.
      const double angle = std::atan2(dy, dx) + Pi;
      const int bucket = static_cast<int>(angle / (2 * Pi) * 16) % 16;
      if (std::sqrt(dx * dx + dy * dy) <= radius + wobble[bucket]) c.Set(x, y, colour);
    }
}

// --- flame ------------------------------------------------------------------------------------

void Flame(Canvas& c, int width, int height, int phase) {
  // Seeding by phase makes each frame differ while staying the same on every build.
  LocalRandom random(100 + static_cast<unsigned>(phase));
  // The top row of the outermost layer is 1 + Next(3).
  const double top = 1 + random.Next(3);
  // The sideways lean of the flame, zero at phase 0. Scaled by 1 − t below, it moves the tip most
  // and the bottom row not at all.
  const double sway = std::sin(phase * 1.3) * 1.2;
  // Layers shrink from red to white and are drawn in that order, so each hotter layer covers the
  // middle of the one before.
  const struct {
    double Scale;
    std::uint8_t Colour;
  } layers[] = {{1.0, Colour::FireRed}, {0.75, Colour::FireOrange}, {0.5, Colour::FireYellow}, {0.25, Colour::FireWhite}};
  for (const auto& layer : layers) {
    // Each layer reaches up the given fraction of the flame. With height 20 and top 2, red starts
    // at row 2 and yellow at 19 − 8.5 = 10.5.
    const double layerTop = height - 1 - (height - 1 - top) * layer.Scale;
    for (int y = static_cast<int>(layerTop); y < height; ++y) {
      // t runs from 0 at the layer's top to about 1 on the bottom row; the 0.01 keeps the divisor
      // above zero when the layer starts on that row.
      const double t = (y - layerTop) / (height - 1 - layerTop + 0.01);
      // The sine ramp reaches full width at t = 0.625 (1 / 1.6), and the bottom 15% of rows is
      // narrowed to 80%. In a frame 10 wide, the red layer's full half-width is 4.5.
      const double half = (width / 2.0 - 0.5) * layer.Scale * std::sin(Pi * 0.5 * std::min(1.0, t * 1.6)) * (t > 0.85 ? 0.8 : 1.0);
      const double centre = width / 2.0 - 0.5 + sway * (1 - t);
      for (int x = Round(centre - half); x <= Round(centre + half); ++x) c.Set(x, y, layer.Colour);
    }
  }
  // A spark one row above the top, on frames where Next(2) is nonzero.
  if (random.Next(2)) c.Set(Round(width / 2.0 + sway), Round(top) - 1, Colour::FireOrange);
}

bool PaintFlame(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture") && !f.Is("Burn")) return false;
  Flame(c, f.Width, f.Height, f.Phase);
  return true;
}

// --- bubble, smoke, explosion -----------------------------------------------------------------

bool PaintBubble(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture") && !f.Is("Rise")) return false;
  // Odd phases draw a slightly larger bubble.
  const bool wide = f.Phase % 2 == 1;
  Blob(c, {1.5, 1.5}, wide ? 1.9 : 1.6, Colour::LightBlue);
  Blob(c, {1.5, 1.5}, 0.7, 0);
  c.Set(1, 1, Colour::Text);
  return true;
}

bool PaintSmoke(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture") && !f.Is("Puff")) return false;
  // Frames other than Puff use the phase-2 size. The radius grows 0.55 per phase: 3 at phase 0,
  // 4.1 at phase 2.
  const int t = f.Is("Puff") ? f.Phase : 2;
  const double r = 3 + 0.55 * t;
  const Point centre{f.Width / 2.0 - 0.5, f.Height / 2.0};
  // Three overlapping ragged discs with seeds shifted by the phase, plus a lighter blob up and to
  // the left.
  RaggedDisc(c, centre + Point{-1.5, 0.5}, r * 0.8, 0.8, Grey(3), 20 + t);
  RaggedDisc(c, centre + Point{1.5, 0.8}, r * 0.75, 0.8, Grey(3), 40 + t);
  RaggedDisc(c, centre + Point{0, -1}, r * 0.85, 0.8, Grey(4), 60 + t);
  Blob(c, centre + Point{-0.8, -1.8}, r * 0.35, Grey(5));
  // From phase 5 on, half the pixels are cleared, alternating checkerboard halves each phase.
  if (t >= 5) Thin(c, t % 2);
  return true;
}

bool PaintFlash(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture") && !f.Is("Flash")) return false;
  // The main face and the picture show phase 2, the largest fireball.
  const int t = f.Is("Flash") ? f.Phase : 2;
  const Point centre{f.Width / 2.0 - 0.5, f.Height / 2.0 - 0.5};
  // Each phase gets its own seeds, 10 apart; the inner discs take seed + 1 and seed + 2.
  const unsigned seed = 300 + 10 * static_cast<unsigned>(t);
  // Phases 0–2 grow from white-hot to a red fireball, phases 3–4 break into sparks and grey, and
  // every later phase draws the same thinned grey cloud.
  switch (t) {
    case 0:
      RaggedDisc(c, centre, 8, 1.5, Colour::FireYellow, seed);
      RaggedDisc(c, centre, 4.5, 1, Colour::FireWhite, seed + 1);
      break;
    case 1:
      RaggedDisc(c, centre, 13, 2.5, Colour::FireOrange, seed);
      RaggedDisc(c, centre, 9.5, 2, Colour::FireYellow, seed + 1);
      RaggedDisc(c, centre, 5, 1, Colour::FireWhite, seed + 2);
      break;
    case 2:
      RaggedDisc(c, centre, 17, 2.5, Colour::FireRed, seed);
      RaggedDisc(c, centre, 14, 2.5, Colour::FireOrange, seed + 1);
      RaggedDisc(c, centre, 8.5, 2, Colour::FireYellow, seed + 2);
      break;
    case 3: {
      RaggedDisc(c, centre, 18.5, 2, Grey(2), seed);
      RaggedDisc(c, centre, 16, 3, Colour::FireRed, seed + 1);
      RaggedDisc(c, centre, 10, 3, Colour::FireOrange, seed + 2);
      LocalRandom random(seed);
      c.Speckle(0, 0, f.Width - 1, f.Height - 1, {Colour::FireRed, Grey(2), Colour::FireYellow}, 10, random);
      break;
    }
    case 4: {
      RaggedDisc(c, centre, 19, 2, Grey(3), seed);
      RaggedDisc(c, centre, 11, 4, Colour::FireRed, seed + 1);
      LocalRandom random(seed);
      c.Speckle(0, 0, f.Width - 1, f.Height - 1, {Grey(2), Grey(4)}, 20, random);
      // The thinning comes before the last red disc, so that core stays solid.
      Thin(c, 0);
      RaggedDisc(c, centre, 6, 3, Colour::FireRed, seed + 2);
      break;
    }
    default:
      RaggedDisc(c, centre, 18, 3, Grey(4), seed);
      Thin(c, 1);
      // On every second row, one pixel in each pair of columns is also set to colour 0, shifted by
      // one column every other such row.
      for (int y = 0; y < f.Height; y += 2)
        for (int x = 0; x < f.Width; x += 2) c.Set(x + (y / 2) % 2, y, 0);
      break;
  }
  return true;
}

// --- meteorite and the invisible weather objects -----------------------------------------------

bool PaintMeteorite(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  // Fixed seed 77, so the meteorite's rim is the same on every build.
  RaggedDisc(c, {4.5, 4.5}, 3.4, 0.6, Grey(2), 77);
  Blob(c, {3.5, 3.5}, 1.2, Grey(3));
  c.Line(3, 6, 6, 4, Colour::FireOrange);
  c.Set(5, 3, Colour::FireRed), c.Set(2, 5, Colour::FireRed), c.Set(6, 6, Colour::FireYellow);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintLightning(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  // The bolt outline, followed by two white strokes down its middle.
  Poly(c, {{8, 0}, {12, 0}, {9, 6}, {12, 6}, {5, 15}, {7, 8}, {4, 8}}, Colour::Yellow);
  c.Line(10, 1, 8, 5, Colour::FireWhite);
  c.Line(9, 7, 6, 12, Colour::FireWhite);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintQuake(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  c.Box(1, 7, 14, 14, Colour::Brown);
  c.Line(1, 7, 14, 7, Colour::Leaf);
  // A crack, and lines of shaking above.
  c.Line(7, 7, 6, 10, Colour::Black), c.Line(6, 10, 8, 12, Colour::Black), c.Line(8, 12, 7, 14, Colour::Black);
  // Three short grey strokes above the ground.
  c.Line(3, 2, 5, 4, Grey(5)), c.Line(11, 2, 9, 4, Grey(5)), c.Line(7, 1, 7, 4, Grey(5));
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintVolcano(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  Poly(c, {{1, 15}, {6, 5}, {9, 5}, {14, 15}}, Grey(2));
  c.Line(6, 6, 3, 13, Grey(4));
  // The crater fill between the cone's two top corners, with sparks drawn above it.
  Poly(c, {{6, 5}, {9, 5}, {8, 9}, {7, 8}}, Colour::FireOrange);
  c.Set(7, 2, Colour::FireRed), c.Set(9, 1, Colour::FireYellow), c.Set(5, 3, Colour::FireOrange), c.Set(8, 3, Colour::FireRed);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintPrecipitation(Canvas& c, const FrameInfo& f) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  Blob(c, {5, 5}, 3.5, Grey(5));
  Blob(c, {10, 4.5}, 3.5, Grey(6));
  c.Box(2, 5, 13, 8, Grey(5));
  c.Line(3, 8, 12, 8, Grey(3));
  // Four slanted drops, each dropped one row lower on alternate ones.
  for (int i = 0; i < 4; ++i) c.Line(3 + 3 * i, 11 + i % 2, 2 + 3 * i, 13 + i % 2, Colour::Blue);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

}  // namespace

// Each id maps to its painter; the effects' own ids appear only here.
void AddEffectArt(std::vector<ObjectArt>& list) {
  list.push_back({"FLAM", PaintFlame});
  list.push_back({"FXU1", PaintBubble});
  list.push_back({"FXS1", PaintSmoke});
  list.push_back({"FXB1", PaintFlash});
  list.push_back({"METO", PaintMeteorite});
  list.push_back({"FXL1", PaintLightning});
  list.push_back({"FXQ1", PaintQuake});
  list.push_back({"FXV1", PaintVolcano});
  list.push_back({"FXP1", PaintPrecipitation});
}

}  // namespace objects
