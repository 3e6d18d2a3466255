// row_bits_test.cpp -- rows as bit sets of a material against the pixels they stand for, through
// changes, a third material in a row and maps whose rows need more than one word a piece.
#include "engine/landscape/row_bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/core/random.h"

namespace {

// The material of a pixel as the landscape reads it: the material bit and three shades a material.
int MaterialOf(std::uint8_t pixel) { return (pixel & 0x80) ? (pixel & 0x3F) / 3 : -1; }

std::uint8_t RandomPixel(LocalRandom& random) {
  // Mostly the three materials the rows are asked for, any shade, with or without the tunnel bit;
  // some sky and some other codes.
  switch (random.Next(5)) {
    case 0:
      return static_cast<std::uint8_t>(random.Next(256));
    case 1:
      return static_cast<std::uint8_t>(random.Next(0x80));
    default:
      return static_cast<std::uint8_t>(0x80 + 3 * (4 + random.Next(3)) + random.Next(3) + (random.Next(2) ? 0x40 : 0));
  }
}

TEST(RowBits, BitsFollowThePixelsThroughChanges) {
  for (const int width : {8, 100, 200, 4000, 4100, 9000}) {
    SCOPED_TRACE(width);
    const int height = 6;
    LocalRandom random(static_cast<std::uint32_t>(width));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
    for (std::uint8_t& pixel : pixels) pixel = RandomPixel(random);
    RowBits rows;
    for (int record = 0; record < 3; ++record) {
      rows.Begin(width, height);
      for (int look = 0; look < 300; ++look) {
        // A change told to the rows, as the landscape tells every pixel it sets.
        const int cx = random.Next(width), cy = random.Next(height);
        pixels[static_cast<std::size_t>(cy * width + cx)] = RandomPixel(random);
        rows.Changed(cx, cy, MaterialOf(pixels[static_cast<std::size_t>(cy * width + cx)]));

        const int y = random.Next(height), material = 4 + random.Next(3);
        const int words = (width + 63) / 64;
        const int first = random.Next(words), last = first + random.Next(words - first);
        const std::uint64_t* bits = rows.Row(y, material, first, last, &pixels[static_cast<std::size_t>(y * width)]);
        for (int x = first * 64; x < std::min(width, (last + 1) * 64); ++x) {
          const bool expected = MaterialOf(pixels[static_cast<std::size_t>(y * width + x)]) == material;
          ASSERT_EQ((bits[x / 64] >> (x % 64) & 1) != 0, expected) << "look " << look << " x " << x << " y " << y;
        }
      }
    }
  }
}

TEST(RowBits, MaterialBytesMarkEveryShadeOfTheMaterialOnly) {
  for (int material = 0; material < 21; ++material)
    for (int pixel = 0; pixel < 256; ++pixel) {
      const std::uint64_t word = static_cast<std::uint64_t>(pixel) << 24;  // the fourth byte of eight
      const bool marked = (RowBits::MaterialBytes(word, material) >> 24 & 0xFF) == 0x80;
      ASSERT_EQ(marked, MaterialOf(static_cast<std::uint8_t>(pixel)) == material) << material << " " << pixel;
      ASSERT_EQ(RowBits::MaterialBytes(word, material) & ~(std::uint64_t{0xFF} << 24), 0u);
    }
}

}  // namespace
