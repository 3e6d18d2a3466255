// bitmap_file.cpp -- reading and writing 8-bit bitmaps.
#include "common/graphics/bitmap_file.h"

#include "common/core/little_endian.h"
#include "common/group/buffered_file.h"
#include "common/group/group_bitmap.h"

namespace {

// The fixed layout: a 14-byte file header, a 40-byte info header, then 256 four-byte palette
// entries. The pixels start right after these.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t PaletteBytes = 1024;
constexpr std::size_t PixelOffset = FileHeaderSize + InfoHeaderSize + PaletteBytes;  // 1078

}  // namespace

std::vector<std::uint8_t> EncodeBitmap8(const Q7Surface8& surface) {
  const auto width = static_cast<std::size_t>(surface.Width);
  const auto height = static_cast<std::size_t>(surface.Height);
  // Each row is padded up to a multiple of four bytes: width 5 becomes 8 and width 8 stays 8.
  const std::size_t stride = (width + 3) & ~std::size_t{3};
  const std::size_t imageSize = stride * height;
  // The buffer starts zero-filled. Row padding, the reserved fields, the compression field (0,
  // uncompressed) and each palette entry's fourth byte therefore stay 0.
  std::vector<std::uint8_t> out(PixelOffset + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  // The fields in order: total file size, pixel offset, info header size, width, height, 1 plane,
  // 8 bits per pixel, image size, then 256 colours used and 256 important.
  WriteLE32(&out[2], static_cast<std::uint32_t>(out.size()));
  WriteLE32(&out[10], PixelOffset);
  WriteLE32(&out[14], InfoHeaderSize);
  WriteLE32(&out[18], static_cast<std::uint32_t>(width));
  WriteLE32(&out[22], static_cast<std::uint32_t>(height));
  WriteLE16(&out[26], 1);
  WriteLE16(&out[28], 8);
  WriteLE32(&out[34], static_cast<std::uint32_t>(imageSize));
  WriteLE32(&out[46], 256);
  WriteLE32(&out[50], 256);
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t colour = surface.Palette[i];
    // Palette entries are stored blue, green, red, with the fourth byte left 0.
    out[FileHeaderSize + InfoHeaderSize + 4 * i] = static_cast<std::uint8_t>(colour);              // blue
    out[FileHeaderSize + InfoHeaderSize + 4 * i + 1] = static_cast<std::uint8_t>(colour >> 8);     // green
    out[FileHeaderSize + InfoHeaderSize + 4 * i + 2] = static_cast<std::uint8_t>(colour >> 16);    // red
  }
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = surface.Pixels.data() + y * width;
    // Rows are stored bottom-up: surface row y goes to file row height-1-y. Pixels must hold Width
    // × Height bytes.
    std::copy(row, row + width, out.begin() + static_cast<std::ptrdiff_t>(PixelOffset + (height - 1 - y) * stride));
  }
  return out;
}

// The surface is reset first, so any refusal leaves it empty and sets `error`.
bool DecodeBitmap8(const std::uint8_t* bytes, std::size_t size, Q7Surface8& surface, std::string& error) {
  surface = Q7Surface8();
  const auto refuse = [&](const char* reason) {
    error = reason;
    return false;
  };
  // The fixed headers and a full palette must fit before any field is read.
  if (size < PixelOffset) return refuse("bitmap too short");
  if (bytes[0] != 'B' || bytes[1] != 'M') return refuse("not a bitmap");
  const std::uint32_t pixelOffset = ReadLE32(bytes + 10);
  const std::uint32_t infoSize = ReadLE32(bytes + 14);
  const auto width = static_cast<std::int32_t>(ReadLE32(bytes + 18));
  const auto height = static_cast<std::int32_t>(ReadLE32(bytes + 22));
  const unsigned bits = ReadLE16(bytes + 28);
  // Offset 30 holds the compression field, which must be 0. Info headers longer than 40 bytes are
  // accepted; the palette then starts after the whole header.
  if (infoSize < InfoHeaderSize || bits != 8 || ReadLE32(bytes + 30) != 0) return refuse("not an uncompressed 8-bit bitmap");
  // Negative heights (top-down files) are refused, as are sides over BitmapSideLimit, which keeps
  // imageSize bounded.
  if (width <= 0 || height <= 0 || width > BitmapSideLimit || height > BitmapSideLimit) return refuse("size out of range");
  const std::size_t paletteStart = FileHeaderSize + infoSize;
  // Together with the check that pixelOffset ≤ size, this keeps the palette read inside the
  // buffer.
  if (pixelOffset < paletteStart + PaletteBytes) return refuse("pixel data before the palette");
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t imageSize = stride * static_cast<std::size_t>(height);
  // The check is written as a subtraction so that pixelOffset + imageSize cannot overflow.
  if (pixelOffset > size || size - pixelOffset < imageSize) return refuse("pixel data too short");
  surface.Width = width;
  surface.Height = height;
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint8_t* entry = bytes + paletteStart + 4 * i;
    // Stored blue, green, red becomes 0xRRGGBB; the fourth byte is ignored.
    surface.Palette[i] = static_cast<std::uint32_t>(entry[2]) << 16 | static_cast<std::uint32_t>(entry[1]) << 8 | entry[0];
  }
  surface.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    // File rows are bottom-up, so surface row y is read from file row height-1-y. The padding is
    // skipped.
    const std::uint8_t* row = bytes + pixelOffset + (static_cast<std::size_t>(height) - 1 - y) * stride;
    std::copy(row, row + width, surface.Pixels.begin() + static_cast<std::ptrdiff_t>(y * static_cast<std::size_t>(width)));
  }
  return true;
}

bool SaveBitmap8(std::string_view path, const Q7Surface8& surface) {
  const std::vector<std::uint8_t> bytes = EncodeBitmap8(surface);
  return BufferedFile::Save(path, bytes.data(), bytes.size(), false);
}
