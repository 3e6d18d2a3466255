// facet_draw.cpp -- drawing facets.
#include "engine/presentation/facet_draw.h"

#include <algorithm>
#include <string>

#include "engine/presentation/font.h"
#include "common/graphics/surface_draw.h"

namespace {
// Palette index filling the whole bar before its share is drawn.
constexpr unsigned char EnergyBarBackground = 40;
}

Q7Facet FacetFrame(const Q7Facet& facet, int phaseX, int phaseY) {
  // Phase steps are whole frame sizes; a 16×20 facet at (0,0) with phase (2,1) gives its frame at
  // (32,20).
  return Q7Facet{facet.Surface, facet.X + phaseX * facet.Width, facet.Y + phaseY * facet.Height, facet.Width, facet.Height};
}

void DrawFacet(const SurfaceDraw& draw, const Q7Facet& facet, Q7Surface8& target, const Q7Facet& area, bool fit,
               int phaseX, int phaseY) {
  const Q7Facet frame = FacetFrame(facet, phaseX, phaseY);
  // A frame with no area draws nothing.
  if (frame.Width <= 0 || frame.Height <= 0) return;
  if (!fit) {
    draw.Blit(frame, target, area.X, area.Y, frame.Width, frame.Height, true);
    return;
  }
  // The larger scale that still fits both sides.
  int width = area.Width, height = area.Height;
  // Cross-multiplying in long long compares the two aspect ratios without dividing. For a 40×20
  // frame in a 30×30 area, 1200 > 600, so the width stays 30 and the height becomes 20·30/40 = 15.
  if (static_cast<long long>(frame.Width) * area.Height > static_cast<long long>(frame.Height) * area.Width)
    height = static_cast<int>(static_cast<long long>(frame.Height) * area.Width / frame.Width);
  else
    width = static_cast<int>(static_cast<long long>(frame.Width) * area.Height / frame.Height);
  // Centring divides by 2 and rounds down; the 15-high example starts 7 rows below area.Y.
  draw.Blit(frame, target, area.X + (area.Width - width) / 2, area.Y + (area.Height - height) / 2, width, height, true);
}

void DrawFacetWithNumber(const SurfaceDraw& draw, const Q7Font& font, const Q7Facet& facet, Q7Surface8& target,
                         const Q7Facet& area, int number, int second) {
  DrawFacet(draw, facet, target, area, true);
  const std::string text = second >= 0 ? std::to_string(number) + "/" + std::to_string(second) : std::to_string(number);
  // Aligned one pixel in from the area's right edge and one character height up from its bottom,
  // in colour variant 0 with a variant 1 shadow.
  font.DrawText(draw, target, text, area.X + area.Width - 1, area.Y + area.Height - font.Height(), 0, 1, TextAlign::Right);
}

void DrawEnergyBar(const SurfaceDraw& draw, Q7Surface8& target, const Q7Facet& area, int value, int maximum,
                   unsigned char colour) {
  if (area.Width <= 0 || area.Height <= 0) return;
  draw.Box(target, area.X, area.Y, area.X + area.Width - 1, area.Y + area.Height - 1, EnergyBarBackground);
  const int inner = area.Height - 2;
  // The inner height leaves one row at the top and bottom and one column at each side; for a
  // non-positive maximum or a too-small area, only the background is drawn.
  if (maximum <= 0 || inner <= 0 || area.Width <= 2) return;
  // The value is clamped to 0 … maximum and rounded down. With a height of 12 the inner height is
  // 10, and 35 of 100 fills 3 rows, from area.Y+8 to area.Y+10.
  const int filled = static_cast<int>(static_cast<long long>(std::clamp(value, 0, maximum)) * inner / maximum);
  if (filled > 0)
    draw.Box(target, area.X + 1, area.Y + area.Height - 1 - filled, area.X + area.Width - 2, area.Y + area.Height - 2, colour);
}
