// palette.h -- the game palette every picture is drawn in. Its layout is fixed by the engine:
//   0            transparent
//   1 … 31       interface colours (16 text shadow, 31 text; the engine draws frames in 1, 4, 6,
//                10, 13 and 14)
//   32 … 95      eight owner-colour ramps of eight shades, dark to bright: ramp v is 32 + 8v …
//                39 + 8v; art drawn in 32 … 39 takes its owner's colour (ramp 0 is the first
//                player's); the bright end of each ramp (39 + 8v) is a font colour
//   96 … 103     greys for art, dark to bright
//   104 … 123    the sky, top to bottom
//   124 … 127    fire and light: deep red, orange, yellow, white-hot
//   128 … 190    material colours (filled in by the round from the materials), 191 pure blue,
//   192 … 254    material colours again (tunnel background)
// Art colours beyond the greys live in 1 … 31 (named below).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace Colour {
inline constexpr std::uint8_t Transparent = 0;
inline constexpr std::uint8_t Black = 1;
inline constexpr std::uint8_t DarkBrown = 2;
inline constexpr std::uint8_t Brown = 3;
inline constexpr std::uint8_t Red = 4;          // engine frames
inline constexpr std::uint8_t LightBrown = 5;
inline constexpr std::uint8_t Green = 6;        // engine frames
inline constexpr std::uint8_t DarkGreen = 7;
inline constexpr std::uint8_t LightGreen = 8;
inline constexpr std::uint8_t Olive = 9;
inline constexpr std::uint8_t Yellow = 10;      // engine frames
inline constexpr std::uint8_t Gold = 11;
inline constexpr std::uint8_t DarkGold = 12;
inline constexpr std::uint8_t Cyan = 13;        // engine frames
inline constexpr std::uint8_t Magenta = 14;     // engine frames
inline constexpr std::uint8_t Skin = 15;
inline constexpr std::uint8_t TextShadow = 16;
inline constexpr std::uint8_t DarkSkin = 17;
inline constexpr std::uint8_t Blue = 18;
inline constexpr std::uint8_t DarkBlue = 19;
inline constexpr std::uint8_t LightBlue = 20;
inline constexpr std::uint8_t Water = 21;
inline constexpr std::uint8_t Rust = 22;
inline constexpr std::uint8_t Orange = 23;
inline constexpr std::uint8_t Pink = 24;
inline constexpr std::uint8_t Purple = 25;
inline constexpr std::uint8_t DarkRed = 26;
inline constexpr std::uint8_t Sand = 27;
inline constexpr std::uint8_t Bark = 28;
inline constexpr std::uint8_t Leaf = 29;
inline constexpr std::uint8_t Steel = 30;
inline constexpr std::uint8_t Text = 31;
inline constexpr std::uint8_t OwnerFirst = 32;  // ramp 0: 32 … 39
inline constexpr std::uint8_t OwnerLast = 39;
inline constexpr std::uint8_t GreyFirst = 96;   // 96 … 103
inline constexpr std::uint8_t SkyFirst = 104;   // 104 … 123
inline constexpr std::uint8_t FireRed = 124;
inline constexpr std::uint8_t FireOrange = 125;
inline constexpr std::uint8_t FireYellow = 126;
inline constexpr std::uint8_t FireWhite = 127;
inline constexpr std::uint8_t MaterialFirst = 128;
inline constexpr std::uint8_t NoMaterial = 191;
}  // namespace Colour

// The owner colours of the eight players (the bright end of each ramp), 0xRRGGBB.
extern const std::array<std::uint32_t, 8> OwnerColours;

// The whole palette as the pictures carry it (materials as in the shipped material set).
const std::array<std::uint32_t, 256>& GamePalette();
// "Q7.pal": entries 0 … 255 as 6-bit values (each component divided by 4).
std::array<std::uint8_t, 768> PaletteFileBytes();
// Sets the material colours of the palette (the materials builder calls this for its set).
void SetMaterialColours(int material, const std::array<std::uint32_t, 3>& shades);
