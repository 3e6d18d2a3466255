// objects_nature.cpp -- vegetation: a leafy tree, a fir and a tuft of grass. Vegetation is placed
// with its lowest eight rows in the ground (the surface row is eight rows above the bottom), so
// those rows hold only the trunk's foot and roots. Felled trees tip over in frames twice as wide.
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

constexpr int Buried = 8;  // rows below the surface

// A trunk from the ground up to `top`, with a root flare at the surface.
void Trunk(Canvas& c, double x, int ground, int top, double width) {
  for (int y = top; y <= ground + 2; ++y) {
    const double t = static_cast<double>(y - top) / std::max(1, ground - top);
    const double half = width / 2 * (0.75 + 0.25 * t) + (y >= ground - 1 ? 1.0 : 0.0);
    const int left = Round(x - half), right = Round(x + half - 1);
    c.Box(left, y, right, y, Colour::Bark);
    c.Set(left, y, Colour::DarkBrown);
    if (right - left >= 2) c.Set(right, y, Colour::LightBrown);
  }
  // Roots spreading into the soil.
  c.Line(Round(x - width / 2) - 1, ground + 1, Round(x - width / 2) - 3, ground + 3, Colour::DarkBrown);
  c.Line(Round(x + width / 2), ground + 1, Round(x + width / 2) + 2, ground + 3, Colour::DarkBrown);
}

void LeafyTree(Canvas& c, int width, int height) {
  const int ground = height - Buried;
  const double x = width / 2.0;
  Trunk(c, x, ground, 14, 4);
  c.Line(Round(x), 20, Round(x) - 6, 13, Colour::Bark);
  c.Line(Round(x), 18, Round(x) + 6, 12, Colour::Bark);
  LocalRandom random(7);
  // Crown: overlapping clumps, dark below and at the back, light on top.
  static const double clumps[][3] = {{0, 11, 8}, {-7, 13, 5.5}, {7, 12, 5.5}, {-4, 6, 6}, {4, 5.5, 6}, {0, 3.5, 5}, {-8, 7, 4}, {8, 7, 4}};
  for (const auto& k : clumps) Blob(c, Point{x + k[0], k[1] + 1}, k[2], Colour::DarkGreen);
  for (const auto& k : clumps) Blob(c, Point{x + k[0] - 0.5, k[1] - 0.5}, k[2] - 1.2, Colour::Leaf);
  for (const auto& k : clumps) Blob(c, Point{x + k[0] - 1.5, k[1] - 1.8}, k[2] - 3.2, Colour::LightGreen);
  c.Speckle(0, 0, width - 1, 20, {Colour::DarkGreen, Colour::Leaf}, 12, random);
  OutlineFrame(c, width, ground + 1);
}

void Fir(Canvas& c, int width, int height) {
  const int ground = height - Buried;
  const double x = width / 2.0;
  Trunk(c, x, ground, 28, 3);
  // Tiers from the broad bottom to the tip.
  for (int tier = 0; tier < 5; ++tier) {
    const double top = 2 + 6.0 * tier, bottom = top + 10;
    const double half = 3.5 + 1.6 * tier;
    Poly(c, {{x, top}, {x + half, bottom}, {x + half * 0.4, bottom - 1}, {x - half * 0.4, bottom - 1}, {x - half, bottom}}, Colour::DarkGreen);
    Poly(c, {{x - 0.5, top + 1.5}, {x - half + 2, bottom - 1.5}, {x - 0.5, bottom - 2.5}}, Colour::Leaf);
  }
  LocalRandom random(11);
  c.Speckle(0, 0, width - 1, ground - 8, {Colour::DarkGreen, Colour::Leaf, Colour::Olive}, 10, random);
  OutlineFrame(c, width, ground + 1);
}

void Grass(Canvas& c, int width, int height) {
  const int ground = height - Buried;
  LocalRandom random(5);
  static const std::uint8_t shades[] = {Colour::LightGreen, Colour::Leaf, Colour::Green, Colour::Leaf};
  for (int x = 1; x < width - 1; ++x) {
    for (int blade = 0; blade < 2; ++blade) {
      const int tall = 2 + random.Next(x > 3 && x < width - 4 ? 9 : 5);
      const int lean = random.Next(5) - 2;
      const std::uint8_t colour = shades[random.Next(4)];
      c.Line(x, ground - 1, x + lean, ground - tall, colour);
      c.Set(x, ground - 1, Colour::DarkGreen);
    }
  }
  c.Box(1, ground, width - 2, ground, Colour::DarkGreen);
}

using Drawing = void (*)(Canvas&, int, int);

// The standing plant, or one frame of it tipping over (towards the right) about the foot of its
// trunk; the fallen frames are twice the plant's height wide plus its own width.
bool PaintPlant(Canvas& canvas, const FrameInfo& f, Drawing draw, int width, int height) {
  if (f.IsMain() || f.Is("Picture")) {
    draw(canvas, f.Width, f.Height);
    return true;
  }
  if (!f.Is("Fall")) return false;
  Canvas upright(width, height);
  draw(upright, width, height);
  const double angle = 90.0 * std::pow(static_cast<double>(f.Phase) / (f.Length - 1), 1.6);
  const Point foot{width / 2.0, static_cast<double>(height - Buried)};
  PasteTurned(canvas, upright, foot, Point{f.Width / 2.0, foot.Y}, angle);
  return true;
}

bool PaintTree(Canvas& canvas, const FrameInfo& f) { return PaintPlant(canvas, f, LeafyTree, 28, 44); }
bool PaintFir(Canvas& canvas, const FrameInfo& f) { return PaintPlant(canvas, f, Fir, 20, 44); }
bool PaintGrass(Canvas& canvas, const FrameInfo& f) { return PaintPlant(canvas, f, Grass, 16, 20); }

}  // namespace

void AddNatureArt(std::vector<ObjectArt>& list) {
  list.push_back({"TREE", PaintTree});
  list.push_back({"PINE", PaintFir});
  list.push_back({"GRAS", PaintGrass});
}

}  // namespace objects
