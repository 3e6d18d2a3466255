// group_bitmap.h -- reading an 8-bit Windows bitmap from a group entry (after AccessEntry), whole
// or as a section scaled into a picture of a given size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Q7Group;

inline constexpr int BitmapSideLimit = 32768;

// What a reader accepts, checked against the headers before any pixel is read: a small,
// well-compressed entry can claim a huge picture.
struct BitmapLimits {
  int Side = BitmapSideLimit;               // pixels of the longer side at the most
  std::uint64_t Pixels = std::uint64_t{64} << 20;  // width × height at the most
};

struct GroupBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;          // Width × Height palette indices, top row first
  std::array<std::uint32_t, 256> Palette{};  // 0xRRGGBB
};

struct BitmapSection {
  int X = 0, Y = 0, Width = 0, Height = 0;  // in the picture, top row 0
  int TargetWidth = 0, TargetHeight = 0;    // 0: the section's own size
};

// Reads the bitmap at the group's read position. With a section, that part (which must lie inside
// the picture) is scaled into the target size by nearest neighbour with its aspect kept, centred,
// the margins left at index 0. With `transparent`, palette entry 0 becomes magenta. False with a
// reason for anything but an uncompressed 8-bit bitmap of sane size and complete data.
bool ReadGroupBitmap(Q7Group& group, GroupBitmap& bitmap, const BitmapSection* section, bool transparent,
                     std::string& error, const BitmapLimits& limits = {});
// The section step alone, on a picture in memory; false when the section lies outside it.
bool ScaleBitmapSection(const GroupBitmap& picture, const BitmapSection& section, GroupBitmap& result);
