// font_test.cpp -- the game font: glyphs rasterised with Qt (offscreen), the font surface built
// from them, text widths and text drawn with its shadow, compared with pictures made from the
// glyph masks.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/graphics/raster_font.h"
#include "common/qtui/font_raster.h"
#include "engine/presentation/font.h"
#include "common/graphics/surface_draw.h"

namespace {

// A glyph counts as inked when any mask entry equals 1.
bool Inked(const RasterGlyph& glyph) { return std::find(glyph.Mask.begin(), glyph.Mask.end(), 1) != glyph.Mask.end(); }

Q7Surface8 Blank(int width, int height) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  surface.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return surface;
}

// The glyphs are rasterised once for the whole suite and shared. Each test rebuilds Font from them
// in SetUp, so a failed rasterisation or build fails each test rather than crashing the suite.
class FontTest : public ::testing::Test {
 protected:
  // The result is stored, not asserted, so that SetUp can report it in every test.
  static void SetUpTestSuite() {
    Glyphs = new RasterFont;
    Rasterised = RasteriseFont("Arial", 16, *Glyphs);
  }
  static void TearDownTestSuite() {
    delete Glyphs;
    Glyphs = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(Rasterised);
    ASSERT_TRUE(Font.Build(*Glyphs));
  }
  // Indexes the 256-entry glyph table by byte value, so codes above 127 such as 0xE4 work.
  const RasterGlyph& Glyph(unsigned char c) const { return Glyphs->Glyphs[c]; }
  // The picture of one glyph drawn at (x, y) in a colour, from its mask.
  void Stamp(Q7Surface8& surface, unsigned char c, int x, int y, std::uint8_t colour) const {
    // Only the right and bottom edges are clipped; the callers here pass non-negative positions.
    const RasterGlyph& glyph = Glyph(c);
    for (int gy = 0; gy < Glyphs->Height; ++gy)
      for (int gx = 0; gx < glyph.Width; ++gx)
        if (glyph.Mask[static_cast<std::size_t>(gy) * glyph.Width + gx] && x + gx < surface.Width &&
            y + gy < surface.Height)
          surface.Pixels[static_cast<std::size_t>(y + gy) * surface.Width + x + gx] = colour;
  }

  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
  static RasterFont* Glyphs;
  static bool Rasterised;
  Q7Font Font;
  SurfaceDraw Draw;
};

RasterFont* FontTest::Glyphs = nullptr;
bool FontTest::Rasterised = false;

TEST_F(FontTest, GlyphsAreInkedAndTheSameEveryTime) {
  EXPECT_GT(Glyphs->Height, 0);
  EXPECT_LE(Glyphs->Height, 24);
  // Letters, a digit and the high bytes 0xE4, 0xFF and 0x80 must all produce ink, while the space
  // has width but no ink.
  const unsigned char inked[] = {'A', 'g', '0', 0xE4, 0xFF, 0x80};
  for (unsigned char c : inked) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_GT(Glyph(c).Width, 0);
    EXPECT_EQ(Glyph(c).Mask.size(), static_cast<std::size_t>(Glyph(c).Width * Glyphs->Height));
    EXPECT_TRUE(Inked(Glyph(c)));
  }
  EXPECT_GT(Glyph(' ').Width, 0);
  EXPECT_FALSE(Inked(Glyph(' ')));
  EXPECT_NE(Glyph('A').Mask, Glyph(0xE4).Mask);

  // A second rasterisation must match width and mask for all 256 codes, so the output does not
  // vary between runs.
  RasterFont again;
  ASSERT_TRUE(RasteriseFont("Arial", 16, again));
  ASSERT_EQ(again.Height, Glyphs->Height);
  for (std::size_t c = 0; c < 256; ++c) {
    ASSERT_EQ(again.Glyphs[c].Width, Glyphs->Glyphs[c].Width) << c;
    ASSERT_EQ(again.Glyphs[c].Mask, Glyphs->Glyphs[c].Mask) << c;
  }
}

TEST_F(FontTest, SurfaceHoldsTenColourVariants) {
  const Q7Surface8& surface = Font.Surface();
  // Ten glyph rows plus 20 extra rows; for a glyph height of 16 this is 180.
  EXPECT_EQ(surface.Height, 10 * Glyphs->Height + 20);
  const std::uint8_t colours[10] = {31, 16, 39, 47, 55, 63, 71, 79, 87, 95};
  for (int j = 0; j < 10; ++j) {
    // The expected palette colour for variant j, e.g. j = 1 gives red 50, green 10, blue 5 at
    // index 16.
    const std::uint32_t ramp = static_cast<std::uint32_t>(30 + 20 * j) << 16 | static_cast<std::uint32_t>(10 * j) << 8 |
                               static_cast<std::uint32_t>(5 * j);
    EXPECT_EQ(surface.Palette[colours[j]], ramp) << j;
    // Row j holds only its colour (and 0).
    for (int y = j * Glyphs->Height; y < (j + 1) * Glyphs->Height; ++y)
      for (int x = 0; x < surface.Width; ++x) {
        const std::uint8_t pixel = surface.At(x, y);
        ASSERT_TRUE(pixel == 0 || pixel == colours[j]) << j << ": " << x << "," << y;
      }
  }
}

// '|' separates lines. Width is the widest line and height is lines × glyph height, so "|" is two
// empty lines and "x||Wide line" is three lines with an empty middle.
TEST_F(FontTest, WidthsAndHeights) {
  const auto width = [&](const std::string& text) {
    int sum = 0;
    for (char c : text) sum += Glyph(static_cast<unsigned char>(c)).Width;
    return sum;
  };
  const struct {
    std::string Text;
    int Width, Lines;
  } cases[] = {{"ab|abc", width("abc"), 2},
               {"abc|ab", width("abc"), 2},
               {"", 0, 1},
               {"|", 0, 2},
               {"W", width("W"), 1},
               {"\xFF\xE4", width("\xFF\xE4"), 1},
               {"x||Wide line", width("Wide line"), 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Font.TextWidth(c.Text), c.Width);
    EXPECT_EQ(Font.TextHeight(c.Text), c.Lines * Glyphs->Height);
  }
  EXPECT_GT(width("\xFF"), 0);
}

// The shadow is stamped first, one pixel right and down, so the text covers it wherever they
// overlap.
TEST_F(FontTest, TextWithShadowOneDownRight) {
  const struct {
    const char* Name;
    std::string Text;
    int Colour, Shadow;
    TextAlign Align;
    int X;  // where the text starts
  } cases[] = {
      {"A in variant 0 with shadow 1", "A", 0, 1, TextAlign::Left, 5},
      {"character 0xFF and 'ä', no shadow", "\xFF\xE4", 3, -1, TextAlign::Left, 5},
      {"right aligned, colour limited to 9", "Ab", 12, 0, TextAlign::Right, 40 - Font.TextWidth("Ab")},
  };
  const std::uint8_t colours[10] = {31, 16, 39, 47, 55, 63, 71, 79, 87, 95};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Q7Surface8 drawn = Blank(48, Glyphs->Height + 4);
    // Right-aligned text ends at the anchor 40, which is why that case starts at 40 minus its
    // width.
    const int anchor = c.Align == TextAlign::Right ? 40 : c.X;
    Font.DrawText(Draw, drawn, c.Text, anchor, 1, c.Colour, c.Shadow, c.Align);

    Q7Surface8 expected = Blank(48, Glyphs->Height + 4);
    // Colour variants above 9 are limited to 9; the case with 12 checks that.
    const std::uint8_t colour = colours[std::min(c.Colour, 9)];
    int x = c.X;
    // A negative shadow draws none.
    if (c.Shadow >= 0)
      for (char ch : c.Text) {
        Stamp(expected, static_cast<unsigned char>(ch), x + 1, 2, colours[c.Shadow]);
        x += Glyph(static_cast<unsigned char>(ch)).Width;
      }
    x = c.X;
    for (char ch : c.Text) {
      Stamp(expected, static_cast<unsigned char>(ch), x, 1, colour);
      x += Glyph(static_cast<unsigned char>(ch)).Width;
    }
    EXPECT_EQ(drawn.Pixels, expected.Pixels);
    // Guards against both pictures being equally blank.
    EXPECT_NE(std::count(drawn.Pixels.begin(), drawn.Pixels.end(), colour), 0);
  }
}

}  // namespace

// The offscreen platform is set before QGuiApplication exists, so no display is needed. The
// application also exists before RUN_ALL_TESTS runs SetUpTestSuite, which rasterises with Qt.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
