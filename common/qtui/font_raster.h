// font_raster.h -- the game font's glyphs, rasterised once without antialiasing from a font a
// Debian package pins ("Arial" is Liberation Sans), one glyph per Windows-1252 character.
#pragma once

#include <string_view>

#include "common/graphics/raster_font.h"

// Needs a running Qt application. False when no font of that family can be made.
bool RasteriseFont(std::string_view family, int pixelHeight, RasterFont& font);
