// loose_pixel_draw.cpp -- drawing loose pixels.
#include "engine/presentation/loose_pixel_draw.h"

#include "engine/landscape/loose_pixels.h"
#include "engine/presentation/viewport.h"

void DrawLoosePixels(const Q7PXSSystem& pixels, Q7Surface8& target, const Q7Viewport& view, LocalRandom& shades) {
  for (const auto& chunk : pixels.Chunks) {
    if (!chunk) continue;
    for (const Q7PXS& pixel : *chunk) {
      // Pixels with a negative material are not drawn.
      if (pixel.Material < 0) continue;
      // 64-bit arithmetic keeps the position minus the view's origin from overflowing int.
      const long long x = static_cast<long long>(pixel.X) - view.ViewX,
                      y = static_cast<long long>(pixel.Y) - view.ViewY;
      if (x < 0 || y < 0 || x >= view.ViewWdt || y >= view.ViewHgt) continue;
      const long long tx = x + view.DrawX, ty = y + view.DrawY;
      if (tx < 0 || ty < 0 || tx >= target.Width || ty >= target.Height) continue;
      // The colour is the material's first shade, 0x80 + 3 × material, plus a shade offset drawn
      // from `shades`; for material 2 that is one of 0x86 to 0x88.
      target.Pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.Width) +
                    static_cast<std::size_t>(tx)] =
          static_cast<std::uint8_t>(0x80 + 3 * pixel.Material + shades.Next(3));
    }
  }
}
