// display.h -- the engine's display: an 8-bit palettised back surface of the configured size that
// the window presents. Drawing code writes into the surface; only the window turns it into
// pixels on screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/presentation/font.h"

class Q7Display {
 public:
  bool Active = false;
  bool Fullscreen = false;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> BackSurface;          // Width × Height palette indices, rows top down
  std::array<std::uint32_t, 256> Palette{};        // 0xRRGGBB per index
  Q7Font Font;

  // False for a size that is not a screen mode.
  bool Init(bool fullscreen, int width, int height);
  void Clear();
};
