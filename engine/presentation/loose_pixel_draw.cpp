// loose_pixel_draw.cpp -- drawing loose pixels.
#include "engine/presentation/loose_pixel_draw.h"

#include "engine/landscape/loose_pixels.h"

void DrawLoosePixels(const Q7PXSSystem& pixels, Q7Surface8& target, int viewX, int viewY, LocalRandom& shades) {
  for (const auto& chunk : pixels.Chunks) {
    if (!chunk) continue;
    for (const Q7PXS& pixel : *chunk) {
      if (pixel.Material < 0) continue;
      const int x = static_cast<int>(pixel.X) - viewX, y = static_cast<int>(pixel.Y) - viewY;
      if (x < 0 || y < 0 || x >= target.Width || y >= target.Height) continue;
      target.Pixels[static_cast<std::size_t>(y) * target.Width + x] =
          static_cast<std::uint8_t>(0x80 + 3 * pixel.Material + shades.Next(3));
    }
  }
}
