// bitmap_bytes.h -- an uncompressed 8-bit Windows bitmap written byte by byte, independent of the
// project's own bitmap writer: file header, info header, 256 palette entries, rows bottom-up
// padded to four bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// `pixels` holds width × height indices, top row first; `colour` gives palette entry i as 0xRRGGBB.
inline std::string HandBitmap8(int width, int height, const std::vector<std::uint8_t>& pixels,
                               const std::function<std::uint32_t(int)>& colour) {
  const int stride = (width + 3) & ~3;
  const std::uint32_t pixelOffset = 14 + 40 + 1024;
  const auto imageSize = static_cast<std::uint32_t>(stride * height);
  std::string bytes;
  const auto put16 = [&](std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
  };
  const auto put32 = [&](std::uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  bytes += "BM";
  put32(pixelOffset + imageSize);
  put32(0);
  put32(pixelOffset);
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(8);
  put32(0);  // uncompressed
  put32(imageSize);
  put32(2835);
  put32(2835);
  put32(256);
  put32(0);
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t rgb = colour(i);
    bytes += static_cast<char>(rgb & 0xFF);        // blue
    bytes += static_cast<char>(rgb >> 8 & 0xFF);   // green
    bytes += static_cast<char>(rgb >> 16 & 0xFF);  // red
    bytes += '\0';
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) bytes += static_cast<char>(pixels[static_cast<std::size_t>(y * width + x)]);
    bytes.append(static_cast<std::size_t>(stride - width), '\0');
  }
  return bytes;
}
