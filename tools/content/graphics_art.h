// graphics_art.h -- the pieces the interface pictures, portraits and scenes share: the crew
// creature, the flag, outlined sprites and a few shapes the canvas lacks. One style everywhere:
// flat colours with one shadow and one highlight, a one-pixel black outline, owner-coloured parts
// in an owner ramp (ramp 0, indices 32 … 39, wherever the engine recolours a picture).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/canvas.h"
#include "tools/content/content.h"

namespace Art {

// Shade 0 (darkest) … 7 (brightest) of owner ramp 0 … 7.
constexpr std::uint8_t Owner(int ramp, int shade) { return static_cast<std::uint8_t>(32 + 8 * ramp + shade); }
// Grey 0 (darkest) … 7 (brightest).
constexpr std::uint8_t Grey(int shade) { return static_cast<std::uint8_t>(96 + shade); }

// The picture with a black outline around everything drawn (needs a free border of one pixel).
Canvas Outlined(Canvas picture);
// Nearest-neighbour enlargement.
Canvas Scaled(const Canvas& picture, int factor);
// Horizontal mirror of the whole picture.
Canvas Mirrored(const Canvas& picture);
// A line `width` pixels thick (a disc brush).
void ThickLine(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint8_t colour);
// The upper half of an ellipse (rows up to cy).
void TopHalfEllipse(Canvas& canvas, int cx, int cy, int rx, int ry, std::uint8_t colour);
// A bevelled panel: body colour, bright top-left edge, dark bottom-right edge.
void Bevel(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t body, std::uint8_t light, std::uint8_t dark);
// A five-pointed star of outer radius r.
void Star(Canvas& canvas, int cx, int cy, int r, std::uint8_t colour);
// An arrow pointing from (x1, y1) to (x2, y2): a shaft of the given width and a head.
void Arrow(Canvas& canvas, int x1, int y1, int x2, int y2, int shaft, int head, std::uint8_t colour);

// Poses of the crew creature.
enum class Pose { Stand, Walk, Dig, Carry, Cheer };
// A crew creature facing right, outlined, on a canvas of CrewWidth × CrewHeight with its feet on
// the bottom row at x = CrewFeetX. `ramp` picks the tunic colour; odd steps of the walk are the
// feet-together phase.
inline constexpr int CrewWidth = 24;
inline constexpr int CrewHeight = 28;
inline constexpr int CrewFeetX = 10;
Canvas CrewFigure(Pose pose, int ramp, int step = 0);

// The owner's flag: a pole with a cloth waving to the right. `phase` 0 … 7 animates the wave.
void DrawFlag(Canvas& canvas, int x, int y, int width, int height, int phase, int ramp);

// The palette index of a material colour (shade 0 bright … 2 dark) as the shipped material group
// orders the materials; fails the build for an unknown name. Only pictures that carry their own
// palette (loader screens) may use these: in a round the material colours are the round's.
std::uint8_t MaterialColour(const ContentBuild& build, const std::string& name, int shade);

}  // namespace Art

// The groups of pictures of "Graphics.q7g", each written into the staging folder of the group.
void DrawInterfacePictures(const std::string& folder);  // Resource, Control, Symbol, Entry, Arrow, …
void DrawCrewPictures(const std::string& folder);       // Crew, Player, Flag, Rank, Captain, portraits
void DrawScenes(const ContentBuild& build, const std::string& folder);  // loader screens, skies
