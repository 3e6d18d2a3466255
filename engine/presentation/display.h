// display.h -- the engine's display: an 8-bit palettised back surface of the configured size that
// the window presents. Drawing code writes into the surface with the same primitives as into any
// other; only the window turns it into pixels on screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/graphics/surface8.h"
#include "engine/presentation/font.h"

class Q7Display {
 public:
  bool Active = false;
  bool Fullscreen = false;
  // The screen's size; its palette is the display's (0xRRGGBB per index).
  Q7Surface8 BackSurface;
  Q7Font Font;

  // False for a size that is not a screen mode.
  bool Init(bool fullscreen, int width, int height);
  void Clear();
};
