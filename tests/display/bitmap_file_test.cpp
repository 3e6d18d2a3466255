// bitmap_file_test.cpp -- 8-bit bitmap files against Python's imaging library: what we write it
// reads back pixel for pixel with our palette, what it writes we read, and malformed files are
// refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/little_endian.h"
#include "common/graphics/bitmap_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

// Debian's interpreter: the imaging library is its package.
const char* const Python = "/usr/bin/python3";

// Builds the command line "-c script arg…", so the script sees the arguments as sys.argv[1:]. It
// returns the child's exit status from Wait; 0 means the script ran to the end without raising.
int RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"-c", script};
  all.insert(all.end(), arguments.begin(), arguments.end());
  ChildProcess child(Python, all, {});
  return child.Wait();
}

// Probes by importing the imaging module in a child process. Any nonzero status counts as
// unavailable, and the fixture's SetUp then skips the test.
bool ImagingAvailable() {
  ChildProcess child(Python, {"-c", "from PIL import Image"}, {});
  return child.Wait() == 0;
}

// Reads the whole file in binary mode. A missing file gives an empty vector rather than an error,
// so the size checks that follow catch it.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Deterministic pixel index, the same formula WriteScript feeds to putdata, so both directions
// compare against one pattern. For example, (3, 2) gives 21 + 26 + 6 = 53.
std::uint8_t PixelAt(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 13 + x * y) % 256); }
// Packs palette entry i as 0xRRGGBB from the same three formulas WriteScript uses for its palette
// list; entry 0 is red 3, green 255, blue 0.
std::uint32_t ColourAt(int i) {
  return static_cast<std::uint32_t>((i * 5 + 3) % 256) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
         static_cast<std::uint32_t>((i * 11) % 256);
}

// Row-major surface with pixel (x, y) at y * width + x and all 256 palette entries filled from
// ColourAt.
Q7Surface8 Picture(int width, int height) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  surface.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.Pixels[static_cast<std::size_t>(y) * width + x] = PixelAt(x, y);
  for (int i = 0; i < 256; ++i) surface.Palette[static_cast<std::size_t>(i)] = ColourAt(i);
  return surface;
}

// Each test gets its own TempFolder for the files it writes.
class BitmapFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ImagingAvailable()) GTEST_SKIP() << "Python's imaging library (python3-pil) is not installed";
  }
  TempFolder Temp;
};

TEST_F(BitmapFile, OursAreReadByTheImagingLibrary) {
  // For each file: its mode, size, pixel indices and the 768-byte palette, written raw.
  static const char* const script = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path)
    im.load()
    palette = bytes(im.getpalette()[:768])
    with open(path + '.raw', 'wb') as out:
        out.write(('%s %d %d\n' % (im.mode, im.width, im.height)).encode())
        out.write(im.tobytes())
        out.write(palette)
)";
  // Widths 13 and 1 need row padding (strides 16 and 4), width 16 needs none, and 4000 × 800 is a
  // large file.
  const struct {
    int Width, Height;
  } sizes[] = {{13, 5}, {1, 1}, {4000, 800}, {16, 3}};
  std::vector<std::string> paths;
  for (const auto& size : sizes) {
    paths.push_back(Temp / (std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".bmp"));
    ASSERT_TRUE(SaveBitmap8(paths.back(), Picture(size.Width, size.Height)));
  }
  // The script writes path + ".raw" beside each bitmap, and a nonzero status fails before any .raw
  // file is read.
  ASSERT_EQ(RunPython(script, paths), 0);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    const int width = sizes[i].Width, height = sizes[i].Height;
    // The stored image size is the padded one.
    const std::vector<std::uint8_t> file = ReadFile(paths[i]);
    // BMP rows are padded to a multiple of 4 bytes, e.g. (13 + 3) / 4 * 4 = 16.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    // 1078 is the 14-byte file header, the 40-byte info header and 256 four-byte palette entries;
    // for 13 × 5 the file is 1078 + 16 * 5 = 1158 bytes.
    ASSERT_EQ(file.size(), 1078 + stride * static_cast<std::size_t>(height));
    // Offset 2 is the file-size field of the file header; offset 34 is the info header's image
    // size, which counts the padding.
    EXPECT_EQ(ReadLE32(file.data() + 2), file.size());
    EXPECT_EQ(ReadLE32(file.data() + 34), stride * static_cast<std::size_t>(height));

    const std::vector<std::uint8_t> raw = ReadFile(paths[i] + ".raw");
    // Mode "P" is palette-indexed; the line matches the script's '%s %d %d\n'.
    const std::string header = "P " + std::to_string(width) + " " + std::to_string(height) + "\n";
    // tobytes returns unpadded rows, so exactly width * height index bytes follow the header, then
    // the 768 palette bytes.
    ASSERT_EQ(raw.size(), header.size() + static_cast<std::size_t>(width) * height + 768);
    ASSERT_EQ(std::string(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
    const std::uint8_t* pixels = raw.data() + header.size();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(pixels[static_cast<std::size_t>(y) * width + x], PixelAt(x, y)) << x << "," << y;
    const std::uint8_t* palette = pixels + static_cast<std::size_t>(width) * height;
    for (int c = 0; c < 256; ++c) {
      // Reassembles the script's R, G, B bytes into ColourAt's 0xRRGGBB layout.
      const std::uint32_t rgb = static_cast<std::uint32_t>(palette[3 * c]) << 16 |
                                static_cast<std::uint32_t>(palette[3 * c + 1]) << 8 | palette[3 * c + 2];
      ASSERT_EQ(rgb, ColourAt(c)) << "palette entry " << c;
    }
  }
}

// Writes "P" pictures (and one in true colour) with the imaging library.
const char* const WriteScript = R"(
import sys
from PIL import Image
folder = sys.argv[1]
palette = []
for i in range(256):
    palette += [(i * 5 + 3) % 256, 255 - i, (i * 11) % 256]
for width, height in ((13, 5), (1, 1), (64, 2)):
    im = Image.new('P', (width, height))
    im.putpalette(palette)
    im.putdata([(x * 7 + y * 13 + x * y) % 256 for y in range(height) for x in range(width)])
    im.save('%s/%dx%d.bmp' % (folder, width, height))
Image.new('RGB', (5, 3), (10, 20, 30)).save(folder + '/rgb.bmp')
)";

TEST_F(BitmapFile, TheImagingLibrarysAreReadByUs) {
  // The script takes the folder as sys.argv[1] and writes the three palette pictures plus rgb.bmp
  // there.
  ASSERT_EQ(RunPython(WriteScript, {Temp.Path().string()}), 0);
  const struct {
    int Width, Height;
  } sizes[] = {{13, 5}, {1, 1}, {64, 2}};
  for (const auto& size : sizes) {
    const std::string path = Temp / (std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".bmp");
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    Q7Surface8 surface;
    std::string error;
    ASSERT_TRUE(DecodeBitmap8(bytes.data(), bytes.size(), surface, error)) << error;
    ASSERT_EQ(surface.Width, size.Width);
    ASSERT_EQ(surface.Height, size.Height);
    for (int y = 0; y < size.Height; ++y)
      for (int x = 0; x < size.Width; ++x) ASSERT_EQ(surface.At(x, y), PixelAt(x, y)) << x << "," << y;
    for (int c = 0; c < 256; ++c) ASSERT_EQ(surface.Palette[static_cast<std::size_t>(c)], ColourAt(c)) << c;
  }
  // rgb.bmp is a true-colour file, so the 8-bit decoder has to refuse it and say why.
  const std::vector<std::uint8_t> trueColour = ReadFile(Temp / "rgb.bmp");
  Q7Surface8 surface;
  std::string error;
  EXPECT_FALSE(DecodeBitmap8(trueColour.data(), trueColour.size(), surface, error));
  EXPECT_FALSE(error.empty());
}

// Each case changes a single field of a valid encoding, or cuts it short, so the refusal can only
// come from that change.
TEST(BitmapFileRefused, MalformedFiles) {
  const std::vector<std::uint8_t> good = EncodeBitmap8(Picture(13, 5));
  // Copies the good file and overwrites one little-endian 32-bit field; patched16 does the same
  // for a 16-bit field.
  const auto patched32 = [&](std::size_t offset, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = good;
    WriteLE32(bytes.data() + offset, value);
    return bytes;
  };
  const auto patched16 = [&](std::size_t offset, std::uint16_t value) {
    std::vector<std::uint8_t> bytes = good;
    WriteLE16(bytes.data() + offset, value);
    return bytes;
  };
  // Field offsets follow the BMP layout: 0 signature, 10 pixel-data offset, 18 width, 22 height,
  // 28 bits per pixel, 30 compression. 1077 is one byte before the pixels start at 1078, and 54
  // leaves no room for the palette.
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"24 bits per pixel", patched16(28, 24)},
      {"RLE8 compressed", patched32(30, 1)},
      {"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"only the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 54)},
      {"pixel offset inside the palette", patched32(10, 1077)},
      {"pixel offset right after the headers", patched32(10, 54)},
      {"negative height", patched32(22, static_cast<std::uint32_t>(-5))},
      {"zero width", patched32(18, 0)},
      {"not BM", patched16(0, 0x4142)},
  };
  Q7Surface8 surface;
  std::string error;
  // Control case: the unpatched bytes must decode, so every failure below is due to its own
  // change.
  ASSERT_TRUE(DecodeBitmap8(good.data(), good.size(), surface, error)) << error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing first makes each case produce its own message instead of passing on the previous
    // one.
    error.clear();
    EXPECT_FALSE(DecodeBitmap8(c.Bytes.data(), c.Bytes.size(), surface, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
