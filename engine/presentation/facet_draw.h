// facet_draw.h -- drawing facets: one frame of a picture into a target rectangle (fitted with its
// aspect kept), with a number in its corner, or as an energy bar.
#pragma once

#include "common/graphics/surface8.h"

class Q7Font;
class SurfaceDraw;

// A facet that owns its picture with the picture's palette, and the landscape position of its
// upper left corner when a viewport is drawn into it.
struct Q7FacetSurface {
  Q7Surface8 Surface;
  Q7Facet Facet;
  int TargetX = 0;
  int TargetY = 0;
};

// The frame (phaseX, phaseY) of a facet: facets hold their phases side by side and their
// directions one below the other.
Q7Facet FacetFrame(const Q7Facet& facet, int phaseX, int phaseY);

// Draws a frame of the facet into the target rectangle, always transparent. With `fit` it is
// scaled to fit with its aspect kept and centred; otherwise drawn at its own size at the target's
// upper left corner.
void DrawFacet(const SurfaceDraw& draw, const Q7Facet& facet, Q7Surface8& target, const Q7Facet& area, bool fit,
               int phaseX = 0, int phaseY = 0);
// The facet, then the number right-aligned at its lower right corner (two numbers as "a/b" when
// `second` is not negative).
void DrawFacetWithNumber(const SurfaceDraw& draw, const Q7Font& font, const Q7Facet& facet, Q7Surface8& target,
                         const Q7Facet& area, int number, int second = -1);
// The area filled with colour 40, then from its bottom the share value / maximum of its inner
// height filled with `colour`.
void DrawEnergyBar(const SurfaceDraw& draw, Q7Surface8& target, const Q7Facet& area, int value, int maximum,
                   unsigned char colour);
