// display.cpp -- the back surface.
#include "engine/presentation/display.h"

namespace {
// Upper limit for each side; 8192 itself is accepted.
constexpr int MaximumSide = 8192;
}

bool Q7Display::Init(bool fullscreen, int width, int height) {
  // Clearing first means a rejected size leaves the display inactive with an empty surface, not
  // the previous one.
  Clear();
  if (width <= 0 || height <= 0 || width > MaximumSide || height > MaximumSide) return false;
  Fullscreen = fullscreen;
  BackSurface.Width = width;
  BackSurface.Height = height;
  BackSurface.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // Pixels start at index 0 and every palette entry starts at 0.
  BackSurface.Palette.fill(0);
  Active = true;
  return true;
}

void Q7Display::Clear() {
  Active = false;
  BackSurface = Q7Surface8();
}
