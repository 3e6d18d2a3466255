// message_draw_test.cpp -- the on-screen messages in a viewport, with a font of solid blocks whose
// sizes make every position countable by hand: which view shows which message, wrapping long texts
// at blanks, keeping them inside the view, and views too small or fonts too poor to measure.
#include "engine/presentation/message_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "common/graphics/raster_font.h"
#include "common/graphics/surface_draw.h"

namespace {

constexpr int GlyphHeight = 8, GlyphWidth = 6, LetterM = 10;

// Every character a solid block GlyphWidth wide, "m" `mWidth` wide.
Q7Font BlockFont(int mWidth = LetterM) {
  RasterFont glyphs;
  glyphs.Height = GlyphHeight;
  for (int code = 0; code < 256; ++code) {
    RasterGlyph& glyph = glyphs.Glyphs[static_cast<std::size_t>(code)];
    glyph.Width = code == 'm' ? mWidth : GlyphWidth;
    glyph.Mask.assign(static_cast<std::size_t>(glyph.Width * GlyphHeight), 1);
  }
  Q7Font font;
  EXPECT_TRUE(font.Build(glyphs));
  return font;
}

// A view of 200 × 120 landscape pixels from (100, 50), drawn at (10, 20) for player 1.
Q7Viewport View(int width = 200, int height = 120) {
  Q7Viewport view;
  view.Player = 1;
  view.ViewX = 100;
  view.ViewY = 50;
  view.ViewWdt = width;
  view.ViewHgt = height;
  view.DrawX = 10;
  view.DrawY = 20;
  return view;
}

Q7TextMessage Message(std::string text, int player, int x = -1, int y = -1) {
  Q7TextMessage message;
  message.Text = std::move(text);
  message.Player = player;
  message.X = x;
  message.Y = y;
  return message;
}

// Twelve words of four letters: 59 characters.
const std::string Words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll";

TEST(MessageDrawTest, WrapTurnsTheLastBlankOfALongLineIntoABreak) {
  const struct {
    const char* Text;
    int Length;
    const char* Wrapped;
  } cases[] = {
      {"one two three", 5, "one|two|three"},
      {"abcdefghij", 5, "abcdefghij"},        // no blank: the line runs on
      {"abcdefgh ij", 5, "abcdefgh|ij"},      // to its first blank
      {"ab|cdef gh", 5, "ab|cdef|gh"},        // a break of its own starts the count again
      {"a b c d e f", 3, "a|b|c|d|e|f"},      // the count goes on from the blank
      {"one two three", 0, "one two three"},  // no length: nothing wrapped
      {"", 20, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapMessage(c.Text, c.Length), c.Wrapped) << c.Text << " at " << c.Length;
  EXPECT_EQ(WrapMessage(Words, 20), "aaaa bbbb cccc dddd|eeee ffff gggg hhhh|iiii jjjj kkkk llll");
}

TEST(MessageDrawTest, LineLengthIsTheViewInLettersMAtLeastTwenty) {
  const Q7Font font = BlockFont(), noM = BlockFont(0), notReady;
  const struct {
    const Q7Font* Font;
    int ViewWidth, Length;
  } cases[] = {
      {&font, 300, 30},    {&font, 309, 30}, {&font, 100, 20},
      {&font, 0, 20},      {&noM, 300, 0},  // nothing to measure with: no wrapping, no division
      {&notReady, 300, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageLineLength(*c.Font, c.ViewWidth), c.Length) << c.ViewWidth;
}

TEST(MessageDrawTest, PlacesEachMessageAsItsViewersAndTheViewDecide) {
  const Q7Font font = BlockFont();
  constexpr int None = INT_MIN;
  const struct {
    Q7TextMessage Message;
    int ViewPlayer;
    int X, Y;  // None: not shown
    const char* Text;
    const char* What;
  } cases[] = {
      {Message("All", MessageForEveryone), 1, 110, 100, "All", "everyone's: centred, two thirds down"},
      {Message(Words, MessageForEveryone), 1, 110, 100, Words.c_str(), "everyone's are not wrapped"},
      {Message("Mine", 1), 1, 110, 100, "Mine", "the view's player's"},
      {Message("Yours", 2), 1, None, 0, "", "another player's"},
      {Message("Nobody's", MessageAtPlace), -1, None, 0, "", "a view without player"},
      {Message("Hi", MessageAtPlace, 200, 100), -1, 110, 62, "Hi", "at a place, lower centre"},
      {Message("Hi", MessageAtPlace, 101, 100), 1, 16, 62, "Hi", "kept inside on the left"},
      {Message("Hi", MessageAtPlace, 200, 50), 1, 110, 20, "Hi", "kept inside at the top"},
      {Message("Hi", MessageAtPlace, 99, 100), 1, None, 0, "", "left of the view"},
      {Message("Hi", MessageAtPlace, 300, 100), 1, None, 0, "", "right of the view"},
      {Message("Hi", MessageAtPlace, 200, 170), 1, None, 0, "", "below the view"},
      {Message(Words, MessageAtPlace, 299, 100), 1, 153, 46,
       "aaaa bbbb cccc dddd|eeee ffff gggg hhhh|iiii jjjj kkkk llll", "wrapped and kept inside on the right"},
  };
  for (const auto& c : cases) {
    const std::optional<PlacedMessage> placed = PlaceMessage(c.Message, font, View(), c.ViewPlayer);
    ASSERT_EQ(placed.has_value(), c.X != None) << c.What;
    if (!placed) continue;
    EXPECT_EQ(placed->X, c.X) << c.What;
    EXPECT_EQ(placed->Y, c.Y) << c.What;
    EXPECT_EQ(placed->Text, c.Text) << c.What;
  }
}

// Views too small for the text, and fonts that cannot measure, place without dividing by zero.
TEST(MessageDrawTest, TinyViewsAndPoorFontsPlaceInsideTheViewOrNotAtAll) {
  const Q7Font font = BlockFont(), noM = BlockFont(0), notReady;
  const Q7TextMessage long_ = Message(Words, MessageAtPlace, 100, 50);
  // One pixel high and narrower than the text: the text starts at the view's top left corner.
  std::optional<PlacedMessage> placed = PlaceMessage(long_, font, View(60, 1), 1);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->Y, 20);
  EXPECT_EQ(placed->X, 10 + 19 * GlyphWidth / 2);
  // No width: nothing is at a place in it; everyone's text stands at its left edge.
  EXPECT_FALSE(PlaceMessage(long_, font, View(0, 120), 1));
  placed = PlaceMessage(Message("All", MessageForEveryone), font, View(0, 1), 1);
  ASSERT_TRUE(placed);
  EXPECT_EQ(std::pair(placed->X, placed->Y), std::pair(10, 20));
  // Fonts that cannot measure an "m" wrap nothing.
  for (const Q7Font* poor : {&noM, &notReady}) {
    placed = PlaceMessage(long_, *poor, View(), 1);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Text, Words);
  }
}

// The drawn picture: the text's own colour covers exactly the lines' blocks, each line centred on
// the placed x, with the shadow in colour 1 one pixel to the lower right.
TEST(MessageDrawTest, DrawsTheTextsCentredInTheirColourWithShadow) {
  const Q7Font font = BlockFont();
  Q7Surface8 screen;
  screen.Width = 240;
  screen.Height = 160;
  screen.Pixels.assign(static_cast<std::size_t>(screen.Width * screen.Height), 0);
  Q7MessageList list;
  list.New(Words, 0, MessageAtPlace, 299, 100, 4);
  list.New("All", 0, MessageForEveryone, -1, -1, 7);
  SurfaceDraw draw;
  DrawMessages(list, draw, font, screen, View(), 1);

  const auto pixel = [&](int x, int y) { return screen.Pixels[static_cast<std::size_t>(y * screen.Width + x)]; };
  const auto expected = [&](int x, int y) -> int {
    // "All": 18 wide, centred at 110, top 100.
    if (y >= 100 && y < 108 && x >= 101 && x < 119) return FontVariantColours[7];
    if (y >= 101 && y < 109 && x >= 102 && x < 120) return FontVariantColours[1];
    // Three lines of 19 characters, 114 wide, centred at 153 from row 46.
    if (y >= 46 && y < 70 && x >= 96 && x < 210) return FontVariantColours[4];
    if (y >= 47 && y < 71 && x >= 97 && x < 211) return FontVariantColours[1];
    return 0;
  };
  int wrong = 0;
  for (int y = 0; y < screen.Height; ++y)
    for (int x = 0; x < screen.Width; ++x)
      if (pixel(x, y) != expected(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
  EXPECT_EQ(wrong, 0);

  // Views of one row and of no width draw without harm.
  for (const Q7Viewport& tiny : {View(200, 1), View(0, 1), View(0, 0)}) {
    Q7MessageList small;
    small.New(Words, 0, MessageAtPlace, 100, 50, 0);
    small.New("All", 0, MessageForEveryone, -1, -1, 0);
    DrawMessages(small, draw, font, screen, tiny, 1);
    DrawMessages(small, draw, BlockFont(0), screen, tiny, 1);
  }
}

}  // namespace
