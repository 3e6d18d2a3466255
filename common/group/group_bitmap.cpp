// group_bitmap.cpp -- 8-bit bitmaps from group entries.
#include "common/group/group_bitmap.h"

#include <algorithm>

#include "common/core/little_endian.h"
#include "common/group/group.h"

namespace {

// Reads an uncompressed 8-bit Windows bitmap from the group's read position in one forward pass:
// the file and info headers, then any extra header bytes, the 256-entry palette, any gap and
// finally the pixel rows. Every size is checked against the caller's limits before pixel memory is
// allocated, and the rows are grown only as their bytes actually arrive. The rows are then flipped
// to top-first order and their padding is removed in place. If a section is given, the whole
// picture goes through ScaleBitmapSection, which produces the returned bitmap.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t PaletteSize = 1024;

// Stores the prefixed reason and returns false, so that every check can end with a single return
// statement.
bool Refuse(std::string& error, const char* reason) {
  error = std::string("ReadBitmap: ") + reason;
  return false;
}

}  // namespace

bool ReadGroupBitmap(Q7Group& group, GroupBitmap& bitmap, const BitmapSection* section, bool transparent,
                     std::string& error, const BitmapLimits& limits) {
  // Cleared first so that no earlier picture remains. The palette is stored into the output before
  // the pixel data is read, so a later failure leaves only the palette set.
  bitmap = GroupBitmap();
  std::uint8_t headers[FileHeaderSize + InfoHeaderSize];
  if (!group.Read(headers, sizeof headers)) return Refuse(error, "cannot read headers");
  const std::uint8_t* info = headers + FileHeaderSize;
  if (headers[0] != 'B' || headers[1] != 'M') return Refuse(error, "not a bitmap");
  const std::uint32_t pixelOffset = ReadLE32(headers + 10);
  const std::uint32_t infoSize = ReadLE32(info);
  const auto width = static_cast<std::int32_t>(ReadLE32(info + 4));
  const auto height = static_cast<std::int32_t>(ReadLE32(info + 8));
  // This check also keeps the infoSize - InfoHeaderSize skip at the Advance call from wrapping
  // below zero.
  if (infoSize < InfoHeaderSize) return Refuse(error, "unknown header");
  if (ReadLE16(info + 14) != 8) return Refuse(error, "not 8 bits per pixel");
  if (ReadLE32(info + 16) != 0) return Refuse(error, "compressed");
  // A caller's side limit can tighten the cap but can never raise it above BitmapSideLimit.
  const int side = std::min(limits.Side, BitmapSideLimit);
  if (width <= 0 || height <= 0 || width > side || height > side) return Refuse(error, "size out of range");
  // The product is taken in 64 bits so that two sides near the cap cannot overflow before the
  // comparison.
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > limits.Pixels) return Refuse(error, "too large");
  // Rows are padded to a multiple of four bytes. For example, a width of 5 gives a stride of 8,
  // and with a height of 3 the image size is 24 bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
  const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(height);
  const std::uint64_t paletteStart = FileHeaderSize + infoSize;
  // This ordering check guarantees that the gap skipped after the palette is never negative.
  if (pixelOffset < paletteStart + PaletteSize) return Refuse(error, "pixel data before the palette");

  if (!group.Advance(infoSize - InfoHeaderSize)) return Refuse(error, "cannot read headers");
  std::uint8_t palette[PaletteSize];
  if (!group.Read(palette, sizeof palette)) return Refuse(error, "cannot read palette");
  // Palette entries are stored blue, green, red, reserved. Here they are repacked as 0xRRGGBB from
  // bytes 2, 1 and 0.
  for (std::size_t i = 0; i < 256; ++i)
    bitmap.Palette[i] = static_cast<std::uint32_t>(palette[4 * i + 2]) << 16 |
                        static_cast<std::uint32_t>(palette[4 * i + 1]) << 8 | palette[4 * i];
  if (transparent) bitmap.Palette[0] = 0xFF00FF;
  // Skips whatever lies between the end of the palette and the pixel offset the header names.
  if (!group.Advance(pixelOffset - paletteStart - PaletteSize)) return Refuse(error, "cannot read pixels");

  // Rows are stored bottom-up, each padded to four bytes; the stored image size is not trusted.
  // The rows grow with the bytes that really arrive, never by what the header claims up front.
  std::vector<std::uint8_t> rows;
  // The buffer grows by at most 1 MiB per read. An image of 2.5 MiB is read as 1, 1 and then 0.5
  // MiB, and a short entry fails after allocating only a little more than it actually delivered.
  constexpr std::size_t Chunk = 1 << 20;
  while (rows.size() < imageSize) {
    const std::size_t part = std::min<std::size_t>(Chunk, static_cast<std::size_t>(imageSize) - rows.size());
    rows.resize(rows.size() + part);
    if (!group.Read(rows.data() + rows.size() - part, part)) return Refuse(error, "pixel data too short");
  }
  // Top row first and without padding, in the same memory: the picture is held once.
  const auto rowAt = [&](std::uint64_t y) { return rows.begin() + static_cast<std::ptrdiff_t>(y * stride); };
  // Exchanges row y with row height-1-y. With a height of 3, rows 0 and 2 swap and row 1 stays in
  // place. The padding bytes move along with their rows.
  for (std::uint64_t y = 0; y < static_cast<std::uint64_t>(height) / 2; ++y)
    std::swap_ranges(rowAt(y), rowAt(y) + static_cast<std::ptrdiff_t>(stride), rowAt(static_cast<std::uint64_t>(height) - 1 - y));
  // Row y moves from y*stride to y*width. The destination never lies after the source, so a
  // forward copy stays correct even where the two overlap. For width 5 and stride 8, row 1 moves
  // from 8 to 5 and row 2 from 16 to 10. Row 0 is already in place, and nothing runs when the
  // width is a multiple of four.
  for (std::uint64_t y = 1; stride != static_cast<std::uint64_t>(width) && y < static_cast<std::uint64_t>(height); ++y)
    std::copy(rowAt(y), rowAt(y) + width, rows.begin() + static_cast<std::ptrdiff_t>(y * static_cast<std::uint64_t>(width)));
  // Drops the tail left behind by compaction, so exactly width*height indices remain.
  rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));

  GroupBitmap whole;
  whole.Width = width;
  whole.Height = height;
  whole.Palette = bitmap.Palette;
  whole.Pixels = std::move(rows);
  if (!section) {
    bitmap = std::move(whole);
    return true;
  }
  // The scaled result replaces the output, including the palette copied from the whole picture.
  if (!ScaleBitmapSection(whole, *section, bitmap)) return Refuse(error, "section outside the picture");
  return true;
}

bool ScaleBitmapSection(const GroupBitmap& picture, const BitmapSection& part, GroupBitmap& bitmap) {
  // The far edges are compared as X > Width - part.Width rather than X + part.Width > Width, so
  // the sum can never overflow an int.
  if (part.X < 0 || part.Y < 0 || part.Width <= 0 || part.Height <= 0 || part.X > picture.Width - part.Width ||
      part.Y > picture.Height - part.Height)
    return false;
  // A target of zero or less means the section's own size is used, which gives a 1:1 copy.
  const int targetWidth = part.TargetWidth > 0 ? part.TargetWidth : part.Width;
  const int targetHeight = part.TargetHeight > 0 ? part.TargetHeight : part.Height;
  if (targetWidth > BitmapSideLimit || targetHeight > BitmapSideLimit) return false;
  // Scale by the smaller factor so the section fits whole, then centre it.
  const double scale = std::min(static_cast<double>(targetWidth) / part.Width,
                                static_cast<double>(targetHeight) / part.Height);
  // The shown size is at least one pixel even when the scale is tiny. For example, a 100×50
  // section into a 200×200 target gives a scale of min(2, 4) = 2, a shown size of 200×100, left 0
  // and top 50.
  const int shownWidth = std::max(1, static_cast<int>(part.Width * scale));
  const int shownHeight = std::max(1, static_cast<int>(part.Height * scale));
  const int left = (targetWidth - shownWidth) / 2;
  const int top = (targetHeight - shownHeight) / 2;
  bitmap.Width = targetWidth;
  bitmap.Height = targetHeight;
  bitmap.Palette = picture.Palette;
  // Starts from all index 0, so the margins around the centred picture need no separate filling.
  bitmap.Pixels.assign(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight), 0);
  for (int y = 0; y < shownHeight; ++y) {
    // Nearest-neighbour row mapping computed in long long so the product cannot overflow. With a
    // height of 50 shown as 100, y = 99 maps to 4950/100 = 49. The min clamp keeps the mapped row
    // inside the section.
    const int sourceY = part.Y + std::min(part.Height - 1, static_cast<int>(static_cast<long long>(y) * part.Height / shownHeight));
    for (int x = 0; x < shownWidth; ++x) {
      const int sourceX = part.X + std::min(part.Width - 1, static_cast<int>(static_cast<long long>(x) * part.Width / shownWidth));
      bitmap.Pixels[static_cast<std::size_t>(top + y) * targetWidth + (left + x)] =
          picture.Pixels[static_cast<std::size_t>(sourceY) * picture.Width + sourceX];
    }
  }
  return true;
}
