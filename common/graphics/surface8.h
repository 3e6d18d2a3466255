// surface8.h -- an 8-bit palettised picture in plain memory: what definitions and content hold
// before the display draws it. Index 0 is the transparent colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct Q7Surface8 {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;          // Width × Height, top row first
  std::array<std::uint32_t, 256> Palette{};  // 0xRRGGBB

  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// A rectangle of a surface: the unit of all drawing.
struct Q7Facet {
  const Q7Surface8* Surface = nullptr;
  int X = 0, Y = 0, Width = 0, Height = 0;
};
