// objects_art.h -- drawing the graphics of the object definitions. The text sources of a
// definition (DefCore.txt, ActMap.txt) fix where every frame lies in Graphics.bmp; the painters
// here only draw one frame at a time, and the sheet builder of objects.cpp places them. A painter
// draws facing right; frames of the left-facing row (direction 0 of two) are mirrored from it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/content/canvas.h"
#include "tools/content/palette.h"

namespace objects {

// What to draw: the main face (Action empty), the picture ("Picture") or one frame of an action.
struct FrameInfo {
  std::string_view Action;
  int Phase = 0;   // 0 … Length − 1
  int Length = 1;
  int Dir = 0;     // 0 … Directions − 1 (1 = facing right when there are two)
  int Directions = 1;
  int Width = 0;   // of the frame; the canvas may be wider (rows are padded to 4)
  int Height = 0;

  bool Is(std::string_view name) const { return Action == name; }
  bool IsMain() const { return Action.empty(); }
  // Animation position 0 … 1 (excluded) through the action.
  double Cycle() const { return static_cast<double>(Phase) / Length; }
};

// Draws one frame into a transparent canvas of at least Width × Height; false when the painter
// does not know the action (the content build then fails).
using Painter = bool (*)(Canvas& canvas, const FrameInfo& frame);

struct ObjectArt {
  const char* Id;
  Painter Paint;
};

void AddCrewArt(std::vector<ObjectArt>& list);
void AddAnimalArt(std::vector<ObjectArt>& list);
void AddNatureArt(std::vector<ObjectArt>& list);
void AddItemArt(std::vector<ObjectArt>& list);
void AddBuildingArt(std::vector<ObjectArt>& list);
void AddEffectArt(std::vector<ObjectArt>& list);

// --- shared drawing helpers -------------------------------------------------------------------

struct Point {
  double X = 0, Y = 0;
};

inline Point operator+(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
inline Point operator-(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
inline Point operator*(Point a, double k) { return {a.X * k, a.Y * k}; }

// The unit vector at `degrees` from straight down, turning towards +x (facing right: forward).
Point FromDown(double degrees);
// Turns a vector by `degrees` (clockwise on screen).
Point Turn(Point p, double degrees);
int Round(double v);

// A line of the given width (1 … 3 pixels).
void Stroke(Canvas& canvas, Point a, Point b, int width, std::uint8_t colour);
void Dot(Canvas& canvas, Point p, std::uint8_t colour);
void Blob(Canvas& canvas, Point centre, double radius, std::uint8_t colour);
void Poly(Canvas& canvas, const std::vector<Point>& points, std::uint8_t colour);

// Copies `source` turned by `degrees` about its point `pivot` so that the pivot lands on `target`
// (nearest pixel; transparent pixels skipped).
void PasteTurned(Canvas& target, const Canvas& source, Point pivot, Point at, double degrees);
// Copies what is drawn in `art` into the frame: centred across, and standing on the bottom row
// (`ground`) or centred up and down.
void PlaceArt(Canvas& frame, const Canvas& art, int width, int height, bool ground);
// Mirrors the left `width` columns of the canvas.
void MirrorFrame(Canvas& canvas, int width);
// Outline in black around everything drawn, only within width × height.
void OutlineFrame(Canvas& canvas, int width, int height);
// Clears every second pixel in a checkerboard (fading effects); `keep` 0 or 1 picks the half.
void Thin(Canvas& canvas, int keep);

// Owner-colour ramp shades (art in 32 … 39 takes the owner's colour).
inline constexpr std::uint8_t Owner(int shade) { return static_cast<std::uint8_t>(Colour::OwnerFirst + shade); }
inline constexpr std::uint8_t Grey(int shade) { return static_cast<std::uint8_t>(Colour::GreyFirst + shade); }

}  // namespace objects
