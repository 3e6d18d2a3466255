// font.cpp -- the bitmap font.
#include "engine/presentation/font.h"

#include <algorithm>

#include "common/graphics/raster_font.h"
#include "common/graphics/surface_draw.h"

bool Q7Font::Build(const RasterFont& glyphs) {
  // The surface is one glyph wide per code, laid left to right in code order; the loop below reads
  // 256 entries.
  int width = 0;
  for (const RasterGlyph& glyph : glyphs.Glyphs) width += glyph.Width;
  // Fails before touching the current font, so a failed build leaves it usable.
  if (glyphs.Height <= 0 || width <= 0) return false;
  CharacterHeight = glyphs.Height;
  Glyphs = Q7Surface8();
  Glyphs.Width = width;
  // Each colour variant has its own band of CharacterHeight rows, with 20 further rows below them.
  Glyphs.Height = FontColourVariants * CharacterHeight + 20;
  Glyphs.Pixels.assign(static_cast<std::size_t>(Glyphs.Width) * static_cast<std::size_t>(Glyphs.Height), 0);
  // Each variant's palette index gets a colour that rises with j: variant 0 gives 0x1E0000 and
  // variant 1 gives 0x320A05.
  for (int j = 0; j < FontColourVariants; ++j)
    Glyphs.Palette[FontVariantColours[static_cast<std::size_t>(j)]] =
        static_cast<std::uint32_t>(30 + 20 * j) << 16 | static_cast<std::uint32_t>(10 * j) << 8 | static_cast<std::uint32_t>(5 * j);
  int x = 0;
  for (std::size_t code = 0; code < 256; ++code) {
    const RasterGlyph& glyph = glyphs.Glyphs[code];
    // Facets always point into band 0; DrawLine moves Y to the wanted band.
    Characters[code] = Q7Facet{&Glyphs, x, 0, glyph.Width, CharacterHeight};
    // The mask is row-major with the glyph's width as stride, and each set bit is written into
    // every band in that band's colour.
    for (int j = 0; j < FontColourVariants; ++j)
      for (int gy = 0; gy < CharacterHeight; ++gy)
        for (int gx = 0; gx < glyph.Width; ++gx)
          if (glyph.Mask[static_cast<std::size_t>(gy) * glyph.Width + gx])
            Glyphs.Pixels[static_cast<std::size_t>(j * CharacterHeight + gy) * Glyphs.Width + x + gx] =
                FontVariantColours[static_cast<std::size_t>(j)];
    x += glyph.Width;
  }
  return true;
}

int Q7Font::TextWidth(std::string_view text) const {
  int widest = 0, current = 0;
  for (const char c : text) {
    // '|' ends a line and adds no width; "ab|c" measures the wider of "ab" and "c".
    if (c == '|') {
      widest = std::max(widest, current);
      current = 0;
      continue;
    }
    // Characters index the table as unsigned bytes.
    current += Characters[static_cast<unsigned char>(c)].Width;
  }
  return std::max(widest, current);
}

int Q7Font::TextHeight(std::string_view text) const {
  // Lines are the count of '|' plus one, so an empty text still has one character's height.
  return (static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1) * CharacterHeight;
}

void Q7Font::DrawLine(const SurfaceDraw& draw, Q7Surface8& target, std::string_view line, int x, int y, int variant) const {
  for (const char c : line) {
    Q7Facet facet = Characters[static_cast<unsigned char>(c)];
    facet.Y = variant * CharacterHeight;
    // Zero-width glyphs are skipped, and x advances by each width.
    if (facet.Width > 0) draw.Blit(facet, target, x, y, facet.Width, facet.Height, true);
    x += facet.Width;
  }
}

void Q7Font::DrawText(const SurfaceDraw& draw, Q7Surface8& target, std::string_view text, int x, int y, int colour,
                      int shadow, TextAlign align) const {
  // Nothing is drawn until Build has succeeded.
  if (!Ready()) return;
  colour = std::clamp(colour, 0, FontColourVariants - 1);
  std::size_t start = 0;
  // The <= test makes a trailing '|', or an empty text, draw one empty line; the loop ends once
  // start passes the size.
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const int width = TextWidth(line);
    // Each line is aligned on x by itself; centring subtracts half its width, rounded down.
    const int left = align == TextAlign::Centre ? x - width / 2 : (align == TextAlign::Right ? x - width : x);
    // The shadow goes first, one pixel right and down, so the text covers it; a negative shadow
    // skips it, while larger values are clamped.
    if (shadow >= 0) DrawLine(draw, target, line, left + 1, y + 1, std::clamp(shadow, 0, FontColourVariants - 1));
    DrawLine(draw, target, line, left, y, colour);
    y += CharacterHeight;
    start = end + 1;
  }
}
