// objects_items.cpp -- the things a crew member carries: building materials, gold, explosives,
// the kits, the barrels and the flag. Small pictures with a light top edge and a dark outline.
#include <cmath>

#include "tools/content/objects_art.h"

namespace objects {
namespace {

// Pi turns the flag's phase, given in cycles, into radians.
constexpr double Pi = 3.14159265358979323846;

// The log runs from x 1 to 11 over rows 1 to 4, with a light top edge, a dark bottom edge and four
// dark knot pixels. The sand ellipse at x 12 is the cut end, with two light pixels on it.
void Log(Canvas& c) {
  c.Box(1, 1, 11, 4, Colour::Bark);
  c.Line(1, 1, 11, 1, Colour::LightBrown);
  c.Line(1, 4, 11, 4, Colour::DarkBrown);
  c.Set(4, 2, Colour::DarkBrown), c.Set(5, 2, Colour::DarkBrown), c.Set(8, 3, Colour::DarkBrown), c.Set(2, 3, Colour::DarkBrown);
  c.Ellipse(12, 2, 1, 2, Colour::Sand);
  c.Set(12, 2, Colour::LightBrown), c.Set(12, 3, Colour::LightBrown);
}

// The shades are parameters, so one outline can be drawn in any three colours. The seed fixes the
// speckle pattern, so every build draws the same stone.
void Stone(Canvas& c, std::uint8_t light, std::uint8_t base, std::uint8_t dark, unsigned seed) {
  Poly(c, {{1, 4}, {2, 1.5}, {4.5, 1}, {6, 2.5}, {6, 5}, {4, 5.5}, {1.5, 5.5}}, base);
  c.Line(2, 2, 4, 1, light);
  c.Set(2, 3, light);
  c.Line(2, 5, 5, 5, dark);
  c.Set(6, 4, dark);
  // A fresh generator on each call means repeated calls scatter identical speckles.
  LocalRandom random(seed);
  c.Speckle(2, 2, 5, 4, {light, dark}, 15, random);
}

// Three overlapping rust blobs make one lump. Speckles from the fixed seed 3 add brown grain.
void Clump(Canvas& c) {
  Blob(c, {4, 3.2}, 2.4, Colour::Rust);
  Blob(c, {2.5, 3.5}, 1.6, Colour::Rust);
  Blob(c, {6, 3.5}, 1.6, Colour::Rust);
  c.Line(2, 2, 4, 1, Colour::LightBrown);
  LocalRandom random(3);
  c.Speckle(1, 2, 7, 4, {Colour::Brown, Colour::LightBrown}, 20, random);
}

// The polygon is a trapezoid: the top runs from x 2 to 7 and the base from x 1 to 8, so the bar
// looks wider at the bottom.
void Ingot(Canvas& c) {
  Poly(c, {{1, 3.5}, {2, 1}, {7, 1}, {8, 3.5}}, Colour::Steel);
  c.Line(2, 1, 7, 1, Grey(7));
  c.Line(1, 3, 8, 3, Grey(3));
  c.Set(3, 2, Grey(6));
}

// Two gold blobs make the body and a smaller dark-gold blob makes the shadowed left side. Yellow
// pixels catch the light and dark-gold pixels give depth.
void Nugget(Canvas& c) {
  Blob(c, {3.5, 3}, 2.2, Colour::Gold);
  Blob(c, {5, 3.6}, 1.6, Colour::Gold);
  Blob(c, {2.2, 3.8}, 1.3, Colour::DarkGold);
  c.Set(3, 2, Colour::Yellow), c.Set(4, 2, Colour::Yellow), c.Set(6, 4, Colour::DarkGold), c.Set(4, 4, Colour::DarkGold);
}

void Flint(Canvas& c) {
  Poly(c, {{1, 3}, {3, 1}, {5, 2}, {5, 5}, {2, 5}}, Colour::DarkRed);
  c.Set(3, 2, Colour::Red), c.Set(2, 3, Colour::Red), c.Set(4, 4, Grey(1));
}

// Three red sticks tied together, a fuse curling from the top; sparks while it burns.
void Charge(Canvas& c, int spark) {
  // The sticks sit at x 2, 4 and 6, each two columns wide over rows 4 to 8. Each has a pink
  // top-left pixel and a dark right column.
  for (int i = 0; i < 3; ++i) {
    const int x = 2 + 2 * i;
    c.Box(x, 4, x + 1, 8, Colour::Red);
    c.Set(x, 4, Colour::Pink);
    c.Line(x + 1, 5, x + 1, 8, Colour::DarkRed);
  }
  // The tie at row 6 is drawn after the sticks, so it lies across all three.
  c.Line(2, 6, 7, 6, Colour::Sand);
  // The fuse climbs diagonally to its tip at (7,1), where any spark is drawn.
  c.Set(5, 3, Colour::Sand), c.Set(6, 2, Colour::Sand), c.Set(7, 1, Colour::Sand);
  // A negative spark means an unlit charge; otherwise spark % 4 picks one of four offsets. The
  // orange pixel uses that offset turned a quarter turn. Example: spark 1 gives dx 1, dy 0, so
  // yellow goes at (8,1) and orange at (7,2).
  if (spark >= 0) {
    static const int dx[] = {0, 1, -1, 1}, dy[] = {-1, 0, -1, 1};
    c.Set(7, 1, Colour::FireWhite);
    c.Set(7 + dx[spark % 4], 1 + dy[spark % 4], Colour::FireYellow);
    c.Set(7 - dy[spark % 4], 1 + dx[spark % 4], Colour::FireOrange);
  }
}

// The lid's sand line is drawn after the dark side boxes, so it overwrites their top pixels at row
// 4. The hammer has a bark handle on row 3 and a steel head at x 9 to 10.
void Kit(Canvas& c) {
  c.Box(1, 4, 12, 8, Colour::LightBrown);
  c.Line(1, 6, 12, 6, Colour::Brown);
  c.Line(1, 8, 12, 8, Colour::Brown);
  c.Box(1, 4, 1, 8, Colour::Brown), c.Box(12, 4, 12, 8, Colour::Brown);
  c.Line(1, 4, 12, 4, Colour::Sand);
  // A hammer lying on the lid.
  c.Line(3, 3, 8, 3, Colour::Bark);
  c.Box(9, 2, 10, 3, Colour::Steel);
  c.Set(9, 1, Colour::Steel);
}

// The inner ellipse is painted in colour 0, transparent, which punches the hole through the grey
// ring.
void Coil(Canvas& c) {
  c.Ellipse(4, 5, 3, 3, Grey(2));
  c.Ellipse(4, 5, 1, 1, 0);
  c.Line(2, 3, 4, 2, Grey(4));
  c.Line(7, 4, 8, 6, Colour::Black);
  c.Box(7, 6, 8, 7, Colour::Gold);
}

// A wooden barrel; the band in the middle shows what it holds (none for the empty barrel).
void Barrel(Canvas& c, std::uint8_t band, std::uint8_t bandLight) {
  // The body covers rows 1 to 10, and rows 3 to 8 bulge one pixel to each side. Example: row 5
  // spans x 1 to 8, while row 1 spans x 2 to 7.
  for (int y = 1; y <= 10; ++y) {
    const int bulge = y >= 3 && y <= 8 ? 1 : 0;
    c.Box(2 - bulge, y, 7 + bulge, y, Colour::Brown);
    // Each row gets a dark left edge, a stave seam at x 4 and a bark right edge.
    c.Set(2 - bulge, y, Colour::DarkBrown);
    c.Set(4, y, Colour::Bark);
    c.Set(7 + bulge, y, Colour::Bark);
  }
  // The lid and hoops come after the loop, so they overwrite its pixels in rows 1, 2 and 9.
  c.Box(2, 1, 7, 1, Colour::LightBrown);
  for (int y : {2, 9}) c.Box(2, y, 7, y, Grey(3));
  // A band of 0 means the empty barrel gets no band. Otherwise the band fills rows 5 and 6 across
  // the full bulged width, x 1 to 8.
  if (band) {
    c.Box(1, 5, 8, 6, band);
    c.Line(1, 5, 8, 5, bandLight);
  }
}

void Flag(Canvas& c, double wave, double phase) {
  c.Line(2, 1, 2, 19, Colour::Bark);
  c.Set(2, 0, Colour::Gold);
  for (int x = 3; x <= 12; ++x) {
    const double a = (x - 3) * 0.75 - 2 * Pi * phase;
    const int dy = Round(wave * (x - 3) / 9.0 * std::sin(a));
    const int top = 1 + dy, bottom = 7 + dy;
    c.Line(x, top, x, bottom, Owner(5));
    c.Set(x, bottom, Owner(3));
    if (std::cos(a) > 0.5) c.Set(x, top, Owner(7));
  }
  // The column beside the pole is redrawn in a brighter shade. Its dy is always 0, so it still
  // meets the cloth.
  c.Line(3, 1, 3, 7, Owner(6));
}

// Only the main frame and "Picture" frames are drawn; any other frame returns false. The outline
// comes last, so it traces everything drawn.
bool Simple(Canvas& c, const FrameInfo& f, void (*draw)(Canvas&)) {
  if (!f.IsMain() && !f.Is("Picture")) return false;
  draw(c);
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintWood(Canvas& c, const FrameInfo& f) { return Simple(c, f, Log); }
bool PaintRock(Canvas& c, const FrameInfo& f) {
  // The lambdas capture nothing, so they convert to the plain function pointer that Simple takes.
  return Simple(c, f, [](Canvas& k) { Stone(k, Grey(6), Grey(4), Grey(2), 17); });
}
bool PaintLoam(Canvas& c, const FrameInfo& f) { return Simple(c, f, Clump); }
bool PaintMetal(Canvas& c, const FrameInfo& f) { return Simple(c, f, Ingot); }
bool PaintGold(Canvas& c, const FrameInfo& f) { return Simple(c, f, Nugget); }
bool PaintFlint(Canvas& c, const FrameInfo& f) { return Simple(c, f, Flint); }
bool PaintKit(Canvas& c, const FrameInfo& f) { return Simple(c, f, Kit); }
bool PaintCoil(Canvas& c, const FrameInfo& f) { return Simple(c, f, Coil); }

// "Fuse" frames pass their phase as the spark index, cycling through the four spark positions.
bool PaintCharge(Canvas& c, const FrameInfo& f) {
  if (f.IsMain() || f.Is("Picture"))
    Charge(c, -1);
  else if (f.Is("Fuse"))
    Charge(c, f.Phase);
  else
    return false;
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

bool PaintEmptyBarrel(Canvas& c, const FrameInfo& f) {
  return Simple(c, f, [](Canvas& k) { Barrel(k, 0, 0); });
}
bool PaintWaterBarrel(Canvas& c, const FrameInfo& f) {
  return Simple(c, f, [](Canvas& k) { Barrel(k, Colour::Blue, Colour::LightBlue); });
}
bool PaintAcidBarrel(Canvas& c, const FrameInfo& f) {
  return Simple(c, f, [](Canvas& k) { Barrel(k, Colour::Green, Colour::LightGreen); });
}
bool PaintOilBarrel(Canvas& c, const FrameInfo& f) {
  return Simple(c, f, [](Canvas& k) { Barrel(k, Colour::TextShadow, Grey(2)); });
}

// The still picture uses a small wave at a fixed phase of 0.1. "FlyBase" frames double the wave
// and take their phase from f.Cycle().
bool PaintFlag(Canvas& c, const FrameInfo& f) {
  if (f.IsMain() || f.Is("Picture"))
    Flag(c, 0.8, 0.1);
  else if (f.Is("FlyBase"))
    Flag(c, 1.6, f.Cycle());
  else
    return false;
  OutlineFrame(c, f.Width, f.Height);
  return true;
}

}  // namespace

// Appends one entry per four-letter id without clearing the list, in the order pushed.
void AddItemArt(std::vector<ObjectArt>& list) {
  list.push_back({"WOOD", PaintWood});
  list.push_back({"ROCK", PaintRock});
  list.push_back({"LOAM", PaintLoam});
  list.push_back({"METL", PaintMetal});
  list.push_back({"GOLD", PaintGold});
  list.push_back({"FLNT", PaintFlint});
  list.push_back({"CHRG", PaintCharge});
  list.push_back({"CNKT", PaintKit});
  list.push_back({"LNKT", PaintCoil});
  list.push_back({"BARL", PaintEmptyBarrel});
  list.push_back({"WBRL", PaintWaterBarrel});
  list.push_back({"ABRL", PaintAcidBarrel});
  list.push_back({"OBRL", PaintOilBarrel});
  list.push_back({"FLAG", PaintFlag});
}

}  // namespace objects
