// facet_draw_test.cpp -- frames of facets, fitted drawing and energy bars, checked pixel by pixel.
#include <gtest/gtest.h>

#include "engine/presentation/facet_draw.h"
#include "common/graphics/surface_draw.h"

namespace {

Q7Surface8 Blank(int width, int height, std::uint8_t colour = 0) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  surface.Pixels.assign(static_cast<std::size_t>(width * height), colour);
  return surface;
}

TEST(FacetDraw, FramesAreSideBySideAndFittedKeepingTheAspect) {
  // Two 2 × 1 phases: colour 5, then colour 9.
  Q7Surface8 picture = Blank(4, 1);
  picture.Pixels = {5, 5, 9, 9};
  const Q7Facet facet{&picture, 0, 0, 2, 1};
  const Q7Facet second = FacetFrame(facet, 1, 0);
  EXPECT_EQ(second.X, 2);

  SurfaceDraw draw;
  Q7Surface8 target = Blank(8, 8);
  // Fitted into 8 × 8: 8 wide, 4 high, centred vertically (rows 2 … 5).
  DrawFacet(draw, facet, target, Q7Facet{&target, 0, 0, 8, 8}, true, 1, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(target.At(x, y), (y >= 2 && y <= 5) ? 9 : 0) << x << "," << y;
}

TEST(FacetDraw, EnergyBarFillsItsShareFromTheBottom) {
  SurfaceDraw draw;
  Q7Surface8 target = Blank(3, 12);
  // Inner height 10: half of it in colour 7 above the background 40.
  DrawEnergyBar(draw, target, Q7Facet{&target, 0, 0, 3, 12}, 50, 100, 7);
  for (int y = 0; y < 12; ++y) {
    const std::uint8_t expected = y >= 6 && y <= 10 ? 7 : 40;
    EXPECT_EQ(target.At(1, y), expected) << y;
    EXPECT_EQ(target.At(0, y), 40) << y;
  }
}

}  // namespace
