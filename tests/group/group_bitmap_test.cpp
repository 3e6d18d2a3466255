// group_bitmap_test.cpp -- 8-bit bitmaps read from group entries: pixels and palette of files
// written by Python (not by us), sections scaled into a target, and everything that is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;

// The picture every test bitmap shows: never index 0, so margins stand out.
int Expected(int x, int y) { return (x * 16 + y * 3 + 1) % 256; }
// Builds colour i as 0xRRGGBB. The script stores palette entry i as the bytes i, 255 - i, (i * 7)
// % 256, 0, which in a BMP palette are blue, green, red and a reserved byte. For i = 1 that gives
// 0x07FE01.
std::uint32_t ExpectedColour(int i) {
  return static_cast<std::uint32_t>((i * 7) % 256) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
         static_cast<std::uint32_t>(i);
}

// WriteBitmaps makes bitmap files in the work folder. ReadFromGroup wraps given bytes in a group
// entry and reads them back. Patched overwrites bytes at a header offset to build broken variants
// of a good file.
class GroupBitmapRead : public GroupTest {
 protected:
  // Writes bitmaps with Python: name, width, height, size of the information header, gap between
  // palette and pixels, and the value of the image size field (-1: the real size). Rows are
  // bottom-up, padded to four bytes with 0xEE.
  void WriteBitmaps(const std::vector<std::string>& layouts) {
    // The script draws the same picture as Expected, bottom row first, and the same palette as
    // ExpectedColour, so the reader is checked against files it did not write. With width 13 the
    // stride is (13 + 3) / 4 * 4 = 16, so each row carries three 0xEE bytes. The gap is filled
    // with 0x55, and the pixel offset in the file header skips past it.
    static const char* const script = R"(
import struct, sys
folder = sys.argv[1]
for layout in sys.argv[2:]:
    name, width, height, info, gap, image_field = layout.split(',')
    width, height, info, gap, image_field = int(width), int(height), int(info), int(gap), int(image_field)
    stride = (width + 3) // 4 * 4
    rows = b''
    for y in reversed(range(height)):
        row = bytes((x * 16 + y * 3 + 1) % 256 for x in range(width))
        rows += row + b'\xee' * (stride - width)
    palette = b''.join(bytes([i, 255 - i, (i * 7) % 256, 0]) for i in range(256))
    offset = 14 + info + len(palette) + gap
    image_size = len(rows) if image_field < 0 else image_field
    header = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset)
    information = struct.pack('<IiiHHIIiiII', info, width, height, 1, 8, 0, image_size, 2835, 2835, 256, 0)
    information += b'\0' * (info - 40)
    open('%s/%s' % (folder, name), 'wb').write(header + information + palette + b'\x55' * gap + rows)
)";
    // -S keeps Python from importing the site module at start. The work folder comes first, and
    // each layout string after it becomes one bitmap.
    std::vector<std::string> arguments = {"python3", "-S", "-c", script, Work().string()};
    arguments.insert(arguments.end(), layouts.begin(), layouts.end());
    ASSERT_EQ(RunProgram(arguments), 0);
  }

  // Puts the bytes into a group as "Graphics.bmp" (with more entries after it if given) and reads
  // the bitmap from there.
  bool ReadFromGroup(const std::string& bytes, const BitmapSection* section, bool transparent, GroupBitmap& bitmap,
                     std::string& error, const std::string& following = {}) {
    // Stored as "Graphics.bmp" but accessed below as "graphics.bmp", so the entry lookup has to
    // ignore case.
    std::vector<ImageEntry> entries = {{"Graphics.bmp", bytes}};
    // A following entry puts other bytes right after the bitmap in the group image, so the bitmap
    // is not the last thing in the stream.
    if (!following.empty()) entries.emplace_back("After.txt", following);
    SaveCompressed(Work() / "Graphics.q7g", GroupImage(entries));
    Q7Group group;
    EXPECT_TRUE(group.Open(At("Graphics.q7g")));
    EXPECT_TRUE(group.AccessEntry("graphics.bmp"));
    // The bitmap is read from the entry the group currently accesses, which is why AccessEntry
    // comes first.
    return ReadGroupBitmap(group, bitmap, section, transparent, error);
  }

  // Takes the bytes by value and overwrites value.size() bytes from offset, so each broken case is
  // its own copy of the good file.
  static std::string Patched(std::string bytes, std::size_t offset, std::string_view value) {
    bytes.replace(offset, value.size(), value);
    return bytes;
  }
};

// Four layouts. The first has an odd width with row padding. The second has a 108-byte information
// header, a six-byte gap and an image size field of 0. The third is 64 wide with a nonsensical
// image size field, and the fourth is a single pixel. Identical pixels and palettes from all four
// mean the reader works from the pixel offset, width and height, not from the size field.
TEST_F(GroupBitmapRead, PixelsAndPaletteOfBitmapsWrittenElsewhere) {
  WriteBitmaps({"Odd.bmp,13,5,40,0,-1", "Long.bmp,13,5,108,6,0", "Wide.bmp,64,3,40,0,99999999", "Dot.bmp,1,1,40,0,-1"});
  const struct {
    const char* Name;
    int Width, Height;
  } cases[] = {{"Odd.bmp", 13, 5}, {"Long.bmp", 13, 5}, {"Wide.bmp", 64, 3}, {"Dot.bmp", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    GroupBitmap bitmap;
    std::string error;
    ASSERT_TRUE(ReadFromGroup(ReadBytes(Work() / c.Name), nullptr, false, bitmap, error, "trailing entry")) << error;
    ASSERT_EQ(bitmap.Width, c.Width);
    ASSERT_EQ(bitmap.Height, c.Height);
    // One byte per pixel, top row first and unpadded: the file's bottom-up rows, padded to four
    // bytes, come out turned around and trimmed.
    ASSERT_EQ(bitmap.Pixels.size(), static_cast<std::size_t>(c.Width * c.Height));
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x)
        ASSERT_EQ(bitmap.Pixels[static_cast<std::size_t>(y * c.Width + x)], Expected(x, y)) << x << "," << y;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(bitmap.Palette[static_cast<std::size_t>(i)], ExpectedColour(i)) << i;
  }

  // From a folder as well, and with colour 0 made transparent.
  Q7Group folder;
  ASSERT_TRUE(folder.Open(Work().string()));
  ASSERT_TRUE(folder.AccessEntry("Odd.bmp"));
  GroupBitmap bitmap;
  std::string error;
  ASSERT_TRUE(ReadGroupBitmap(folder, bitmap, nullptr, true, error)) << error;
  // With transparency asked for, palette entry 0 becomes 0xFF00FF while entry 1 keeps its colour.
  // Pixel 14 of a 13-wide bitmap is x = 1, y = 1, showing the pixels themselves are untouched.
  EXPECT_EQ(bitmap.Palette[0], 0xFF00FFu);
  EXPECT_EQ(bitmap.Palette[1], ExpectedColour(1));
  EXPECT_EQ(bitmap.Pixels[14], Expected(1, 1));
}

// The section is scaled by the smaller of its two target-to-section ratios and centred, and the
// rest of the target stays index 0. For 4x2 into 8x8 the ratios are 2 and 4, so 2 wins: the shown
// part is 8x4 and the top margin is (8 - 4) / 2 = 2.
TEST_F(GroupBitmapRead, SectionsAreScaledWithTheirAspectKeptAndCentred) {
  WriteBitmaps({"Odd.bmp,13,5,40,0,-1"});
  const std::string bytes = ReadBytes(Work() / "Odd.bmp");
  const struct {
    const char* What;
    BitmapSection Section;
    int ShownWidth, ShownHeight, Left, Top;
  } cases[] = {
      // Grown twice: height-limited by width, centred vertically.
      {"4x2 into 8x8", {2, 1, 4, 2, 8, 8}, 8, 4, 0, 2},
      // Shrunk to half: width-limited, centred vertically.
      {"4x4 into 2x8", {0, 0, 4, 4, 2, 8}, 2, 2, 0, 3},
      // Grown three times: limited by height, centred horizontally.
      {"2x2 into 10x6", {11, 3, 2, 2, 10, 6}, 6, 6, 2, 0},
      // No target: the section as it is.
      {"own size", {9, 3, 4, 2, 0, 0}, 4, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    GroupBitmap bitmap;
    std::string error;
    ASSERT_TRUE(ReadFromGroup(bytes, &c.Section, false, bitmap, error)) << error;
    // A target size of 0 means the section's own size, taken per dimension.
    const int width = c.Section.TargetWidth ? c.Section.TargetWidth : c.Section.Width;
    const int height = c.Section.TargetHeight ? c.Section.TargetHeight : c.Section.Height;
    ASSERT_EQ(bitmap.Width, width);
    ASSERT_EQ(bitmap.Height, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int sx = x - c.Left, sy = y - c.Top;
        const bool inside = sx >= 0 && sy >= 0 && sx < c.ShownWidth && sy < c.ShownHeight;
        // Nearest source pixel, by integer division. In 2x2 into 10x6 the shown part is 6 wide
        // with Left 2, so target x = 5 gives sx = 3 and source x = 11 + 3 * 2 / 6 = 12.
        const int expected = inside ? Expected(c.Section.X + sx * c.Section.Width / c.ShownWidth,
                                               c.Section.Y + sy * c.Section.Height / c.ShownHeight)
                                    : 0;
        ASSERT_EQ(bitmap.Pixels[static_cast<std::size_t>(y * width + x)], expected) << x << "," << y;
      }
    }
  }

  // Sections that do not fit the 13x5 bitmap or are empty: X 10 plus width 4 passes 13, Y 4 plus
  // height 2 passes 5, X is negative, and the width is 0. Each must fail and leave no pixels.
  const BitmapSection outside[] = {{10, 0, 4, 2, 0, 0}, {0, 4, 2, 2, 0, 0}, {-1, 0, 2, 2, 0, 0}, {0, 0, 0, 2, 4, 4}};
  for (const BitmapSection& section : outside) {
    GroupBitmap bitmap;
    std::string error;
    EXPECT_FALSE(ReadFromGroup(bytes, &section, false, bitmap, error)) << section.X << "," << section.Y;
    EXPECT_TRUE(bitmap.Pixels.empty());
  }
}

TEST_F(GroupBitmapRead, AnythingButSaneUncompressedEightBitDataIsRefused) {
  WriteBitmaps({"Odd.bmp,13,5,40,0,-1"});
  const std::string good = ReadBytes(Work() / "Odd.bmp");
  // Offsets are those of the BMP file and information headers: 0 signature, 10 pixel offset, 14
  // information header size, 18 width, 22 height, 28 bits per pixel (two bytes, hence substr) and
  // 30 compression. A pixel offset of 54 points at the start of the palette, and the first 54
  // bytes are the two headers alone.
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"24 bits per pixel", Patched(good, 28, Little32(24).substr(0, 2))},
      {"run-length compressed", Patched(good, 30, Little32(1))},
      {"width 0", Patched(good, 18, Little32(0))},
      {"negative height (top-down)", Patched(good, 22, Little32(static_cast<std::uint32_t>(-5)))},
      {"width beyond the limit", Patched(good, 18, Little32(BitmapSideLimit + 1))},
      {"huge width and height", Patched(Patched(good, 18, Little32(30000)), 22, Little32(30000))},
      {"pixels before the palette", Patched(good, 10, Little32(54))},
      {"short information header", Patched(good, 14, Little32(12))},
      {"not a bitmap", Patched(good, 0, "XM")},
      {"pixel data one byte short", good.substr(0, good.size() - 1)},
      {"headers only", good.substr(0, 54)},
  };
  for (const auto& c : cases) {
    GroupBitmap bitmap;
    std::string error;
    EXPECT_FALSE(ReadFromGroup(c.Bytes, nullptr, false, bitmap, error)) << c.What;
    // rfind from position 0 only finds the text at the very start, so this checks a prefix.
    EXPECT_EQ(error.rfind("ReadBitmap: ", 0), 0u) << c.What << ": " << error;
    EXPECT_TRUE(bitmap.Pixels.empty()) << c.What;
  }
}

// Ten bytes of pixel data are missing while another entry follows. The reader must bound its reads
// by the entry's size, not by what the group still holds after it.
TEST_F(GroupBitmapRead, ShortPixelDataIsRefusedEvenWhenAnotherEntryFollows) {
  WriteBitmaps({"Odd.bmp,13,5,40,0,-1"});
  const std::string good = ReadBytes(Work() / "Odd.bmp");
  GroupBitmap bitmap;
  std::string error;
  EXPECT_FALSE(ReadFromGroup(good.substr(0, good.size() - 10), nullptr, false, bitmap, error, "the next entry's bytes"));
}

}  // namespace
