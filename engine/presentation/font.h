// font.h -- Q7Font, the game's bitmap font: every Windows-1252 character in ten colour variants,
// one row of the font surface each. Texts are drawn from it with a one-pixel shadow; '|' breaks
// lines.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/graphics/surface8.h"

struct RasterFont;
class SurfaceDraw;

inline constexpr int FontColourVariants = 10;
// The palette index each colour variant is drawn in.
inline constexpr std::array<std::uint8_t, FontColourVariants> FontVariantColours = {31, 16, 39, 47, 55, 63, 71, 79, 87, 95};

enum class TextAlign { Left = 0, Centre = 1, Right = 2 };

class Q7Font {
 public:
  // Builds the font surface from rasterised glyphs.
  bool Build(const RasterFont& glyphs);
  bool Ready() const { return CharacterHeight > 0; }
  int Height() const { return CharacterHeight; }
  // The widest line.
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // Colour and shadow are variants 0 … 9; a shadow of -1 draws none.
  void DrawText(const SurfaceDraw& draw, Q7Surface8& target, std::string_view text, int x, int y, int colour, int shadow,
                TextAlign align) const;
  const Q7Surface8& Surface() const { return Glyphs; }

 private:
  void DrawLine(const SurfaceDraw& draw, Q7Surface8& target, std::string_view line, int x, int y, int variant) const;

  Q7Surface8 Glyphs;
  int CharacterHeight = 0;
  std::array<Q7Facet, 256> Characters{};  // in row 0
};
