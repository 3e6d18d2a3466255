// raster_font.h -- glyphs of a font rasterised into masks, one per Windows-1252 character: what
// the platform's font renderer hands to the display's bitmap font.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct RasterGlyph {
  int Width = 0;
  std::vector<std::uint8_t> Mask;  // Width × Height, 1 where the glyph is inked
};

struct RasterFont {
  int Height = 0;
  std::array<RasterGlyph, 256> Glyphs;
};
