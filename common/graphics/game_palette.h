// game_palette.h -- the game palette "Q7.pal" of the graphics group: 256 colours of three
// components with six bits each. Interface colours, the sky's default colours (104 … 123) and
// the places of the material colours come from it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class Q7Group;

using Q7Palette = std::array<std::uint32_t, 256>;  // 0xRRGGBB per index

inline constexpr std::uint8_t SkyColourFirst = 104;  // 104 … 123
inline constexpr int SkyColourCount = 20;

// Reads "Q7.pal" of an open group; false when it is missing or short.
bool LoadGamePalette(Q7Group& group, Q7Palette& palette);
// The palette of the graphics group at a path; false when it cannot be read.
bool LoadGamePaletteFile(std::string_view groupPath, Q7Palette& palette);
