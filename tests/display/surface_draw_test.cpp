// surface_draw_test.cpp -- the drawing primitives, pixel for pixel: each case draws on a small
// surface and compares it with a picture written out by hand as rows of characters ('.' is 0,
// '1' … '9' are 1 … 9, 'a' … 'z' are 10 … 35).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/graphics/surface_draw.h"

namespace {

// Zero-filled surface; the pixel count is multiplied in size_t, so a large width × height cannot
// overflow int.
Q7Surface8 Blank(int width, int height) {
  Q7Surface8 surface;
  surface.Width = width;
  surface.Height = height;
  surface.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return surface;
}

// Any character other than '.' or '1' … '9' is read as a letter, so 'b' gives 'b' − 'a' + 10 = 11.
std::uint8_t ValueOf(char c) {
  if (c == '.') return 0;
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  return static_cast<std::uint8_t>(c - 'a' + 10);
}

// Inverse of ValueOf for 0 … 35; any larger value prints as '#', so a stray colour shows up in a
// failing picture instead of looking like another character.
char CharOf(std::uint8_t value) {
  if (value == 0) return '.';
  if (value <= 9) return static_cast<char>('0' + value);
  if (value <= 35) return static_cast<char>('a' + value - 10);
  return '#';
}

// A surface from rows of characters.
Q7Surface8 FromRows(const std::vector<std::string>& rows) {
  // The width comes from the first row, so rows must not be empty and every row must be as long as
  // the first; each row's index uses its own length.
  Q7Surface8 surface = Blank(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) surface.Pixels[y * rows[y].size() + x] = ValueOf(rows[y][x]);
  return surface;
}

// Reads through surface.At, so the pictures check what the surface itself reports, row by row from
// the top.
std::vector<std::string> Rows(const Q7Surface8& surface) {
  std::vector<std::string> rows;
  for (int y = 0; y < surface.Height; ++y) {
    std::string row;
    for (int x = 0; x < surface.Width; ++x) row += CharOf(surface.At(x, y));
    rows.push_back(row);
  }
  return rows;
}

// One newline per row makes a failed EXPECT_EQ print both pictures as grids that can be compared
// line by line.
std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Each case gets a fresh SurfaceDraw and a blank 12 × 8 surface, and its Name is used as the trace
// label.
struct DrawCase {
  const char* Name;
  std::function<void(SurfaceDraw&, Q7Surface8&)> Draw;
  std::vector<std::string> Expected;  // 12 × 8
};

// Kept at namespace scope because the Q7Facet values in the cases hold pointers to these surfaces.
const Q7Surface8 TwoByTwo = FromRows({"12", "34"});
const Q7Surface8 FourByTwo = FromRows({"1234", "5678"});

// Built once on first call and shared by every later call.
const std::vector<DrawCase>& Cases() {
  static const std::vector<DrawCase> cases = {
      {"circle of radius 3: no row at -r, rows -2 … 2 of 2·d pixels",
       [](SurfaceDraw& d, Q7Surface8& s) { d.Circle(s, 5, 4, 3, 1); },
       {"............",
        "............",
        "...1111.....",
        "...1111.....",
        "..111111....",
        "...1111.....",
        "...1111.....",
        "............"}},
      {"box with inclusive corners, also given the other way round",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // Corners are inclusive: (1, 1) … (3, 2) fills 3 × 2 pixels, the reversed pair (10, 6) …
         // (8, 5) fills columns 8 … 10 of rows 5 … 6, and equal corners give a single pixel.
         d.Box(s, 1, 1, 3, 2, 2);
         d.Box(s, 10, 6, 8, 5, 3);
         d.Box(s, 5, 0, 5, 0, 4);
       },
       {".....4......",
        ".222........",
        ".222........",
        "............",
        "............",
        "........333.",
        "........333.",
        "............"}},
      {"frames of height 4, 2 and 1",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // Only the outline is drawn, so a frame of height 2 has no inside left and one of height
         // 1 is a single row.
         d.Frame(s, 1, 1, 5, 4, 3);
         d.Frame(s, 7, 1, 10, 2, 4);
         d.Frame(s, 7, 6, 10, 6, 5);
       },
       {"............",
        ".33333.4444.",
        ".3...3.4444.",
        ".3...3......",
        ".33333......",
        "............",
        ".......5555.",
        "............"}},
      {"triangle: spans [start, end) from 16.16 edges starting mid-pixel",
       [](SurfaceDraw& d, Q7Surface8& s) { d.Polygon(s, {{1, 1}, {9, 1}, {1, 7}}, 1); },
       {"............",
        ".11111111...",
        ".1111111....",
        ".11111......",
        ".1111.......",
        ".111........",
        ".1..........",
        "............"}},
      {"pattern 3 × 2 added at (x mod 3, y mod 2) to box and vertical line",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // The pattern value at (x mod 3, y mod 2) is added to the colour: at (2, 1) it is 10 + 5
         // = 15 ('f'), and on the line at (10, 0) it is 10 + 1 = 11 ('b').
         d.SetPattern(FromRows({".12", "345"}));
         d.Box(s, 2, 1, 7, 3, 10);
         d.VerticalLine(s, 10, 0, 3, 10);
       },
       {"..........b.",
        "..fdefde..e.",
        "..cabcab..b.",
        "..fdefde..e.",
        "............",
        "............",
        "............",
        "............"}},
      {"clip rectangle limits boxes, lines and pixels",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // The clip rectangle is inclusive, so (8, 5) is drawn and (1, 1) is not; both lines lie
         // fully outside it and leave nothing.
         d.SetClip(2, 2, 8, 5);
         d.Box(s, 0, 0, 11, 7, 1);
         d.SetPixel(s, 1, 1, 5);
         d.SetPixel(s, 8, 5, 5);
         d.VerticalLine(s, 10, 0, 7, 6);
         d.HorizontalLine(s, 0, 11, 6, 6);
       },
       {"............",
        "............",
        "..1111111...",
        "..1111111...",
        "..1111111...",
        "..1111115...",
        "............",
        "............"}},
      {"surface edges cut box, circle and polygon",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // Parts beyond the surface edge are dropped: the box keeps columns 0 … 2, and the
         // polygon's span from x = −4 to 2 keeps columns 0 and 1 of rows 3 and 4.
         d.Box(s, -5, -5, 2, 1, 2);
         d.Circle(s, 11, 7, 3, 3);
         d.Polygon(s, {{-4, 3}, {2, 3}, {2, 5}, {-4, 5}}, 4);
       },
       {"222.........",
        "222.........",
        "............",
        "44..........",
        "44..........",
        ".........333",
        ".........333",
        "........3333"}},
      {"tile repeats the source and is cut at the rectangle and the surface edge",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // The last two arguments are width and height: 7 wide from column 1 covers columns 1 … 7.
         // The second tile, 10 × 10 from (9, 6), is cut to columns 9 … 11 and rows 6 … 7.
         const Q7Surface8 source = FromRows({"123", "456"});
         d.Tile(source, s, 1, 1, 7, 5);
         d.Tile(source, s, 9, 6, 10, 10);
       },
       {"............",
        ".1231231....",
        ".4564564....",
        ".1231231....",
        ".4564564....",
        ".1231231....",
        ".........123",
        ".........456"}},
      {"rotated blit at 0: identity placement, right neighbour, clamped at the edge",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // The angle is given in hundredths of a degree, so 0 here and 9000 in the next case mean
         // 0 and 90 degrees.
         d.RotatedBlit(Q7Facet{&FourByTwo, 0, 0, 4, 2}, s, 2, 2, 4, 2, 0);
         d.RotatedBlit(Q7Facet{&FourByTwo, 0, 0, 4, 2}, s, 10, 6, 4, 2, 0);
       },
       {"............",
        "............",
        "..12344.....",
        "..56788.....",
        "............",
        "............",
        "..........14",
        "..........58"}},
      {"rotated blit at 90 degrees, each pixel also written to its right",
       [](SurfaceDraw& d, Q7Surface8& s) { d.RotatedBlit(Q7Facet{&TwoByTwo, 0, 0, 2, 2}, s, 4, 2, 2, 2, 9000); },
       {"............",
        "............",
        ".....331....",
        ".....442....",
        "............",
        "............",
        "............",
        "............"}},
      {"blit stretched 2x (transparent keeps what is below 0) and unstretched opaque",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // The source's 0 pixel is transparent only in the stretched call: there the box colour 7
         // shows through at rows 3 … 4, while the unstretched opaque call writes 0 over the box
         // colour 5 at (7, 2).
         static const Q7Surface8 source = FromRows({"12", ".3"});
         d.Box(s, 1, 3, 2, 4, 7);
         d.Box(s, 7, 1, 8, 2, 5);
         d.Blit(Q7Facet{&source, 0, 0, 2, 2}, s, 1, 1, 4, 4, true);
         d.Blit(Q7Facet{&source, 0, 0, 2, 2}, s, 7, 1, 2, 2, false);
       },
       {"............",
        ".1122..12...",
        ".1122...3...",
        ".7733.......",
        ".7733.......",
        "............",
        "............",
        "............"}},
      {"blit of a source rectangle reaching off its surface draws only the inside",
       [](SurfaceDraw& d, Q7Surface8& s) {
         // A facet at x = 1 keeps only source column 1, drawn at column 1. A facet at x = −1 keeps
         // only source column 0, drawn at column 5. The box colour 9 stays in the columns between.
         d.Box(s, 1, 5, 5, 6, 9);
         d.Blit(Q7Facet{&TwoByTwo, 1, 0, 2, 2}, s, 1, 5, 2, 2, false);
         d.Blit(Q7Facet{&TwoByTwo, -1, 0, 2, 2}, s, 4, 5, 2, 2, false);
       },
       {"............",
        "............",
        "............",
        "............",
        "............",
        ".29991......",
        ".49993......",
        "............"}},
  };
  return cases;
}

// A new SurfaceDraw per case keeps the pattern and clip set by one case from reaching the next.
TEST(SurfaceDraw, PrimitivesMatchHandDrawnPictures) {
  for (const DrawCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    SurfaceDraw draw;
    Q7Surface8 surface = Blank(12, 8);
    c.Draw(draw, surface);
    EXPECT_EQ(Joined(Rows(surface)), Joined(c.Expected));
  }
}

// Column 2 and row 2 are one step past the 2 × 2 surface, so they read 0 just like the negative
// coordinates.
TEST(SurfaceDraw, PixelsOffTheSurfaceReadZeroAndAreNotSet) {
  SurfaceDraw draw;
  Q7Surface8 surface = FromRows({"12", "34"});
  const struct {
    int X, Y;
    std::uint8_t Value;
  } cases[] = {{0, 0, 1}, {1, 1, 4}, {-1, 0, 0}, {0, -1, 0}, {2, 0, 0}, {0, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(SurfaceDraw::GetPixel(surface, c.X, c.Y), c.Value) << c.X << "," << c.Y;
  draw.SetPixel(surface, 2, 0, 9);
  draw.SetPixel(surface, -1, 1, 9);
  EXPECT_EQ(Joined(Rows(surface)), "12\n34\n");
}

// Taken from the expected strings: shifting moves only the given range, so 3 … 5 become 7 … 9.
// With the first wrap 0 stays 0, 5 becomes 2 and 10 becomes 4; the second wrap also turns 0 into
// 2.
TEST(SurfaceDraw, ShiftAndWrapColours) {
  const struct {
    const char* Name;
    std::function<void(Q7Surface8&)> Change;
    const char* Expected;
  } cases[] = {
      {"shift 3 … 5 by 4", [](Q7Surface8& s) { SurfaceDraw::ShiftColours(s, 3, 5, 4); }, ".127896789ab"},
      {"shift 10 … 11 by -9", [](Q7Surface8& s) { SurfaceDraw::ShiftColours(s, 10, 11, -9); }, ".12345678912"},
      {"wrap into 2 … 4 keeping 0", [](Q7Surface8& s) { SurfaceDraw::WrapColours(s, 2, 4, true); }, ".32344234234"},
      {"wrap into 2 … 4 including 0", [](Q7Surface8& s) { SurfaceDraw::WrapColours(s, 2, 4, false); }, "232344234234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Q7Surface8 surface = FromRows({".123456789ab"});
    c.Change(surface);
    EXPECT_EQ(Rows(surface).front(), c.Expected);
  }
}

// The 3 × 3 source rectangle starting at (1, −1) is cut to the source surface, so only source
// columns 1 … 2 of rows 0 … 1 reach target rows 1 … 2. Source row −1 would land on target row 0,
// which keeps its 9s.
TEST(SurfaceDraw, FastBlitCopiesOnlyTheSourceSurface) {
  SurfaceDraw draw;
  const Q7Surface8 source = FromRows({"123", "456"});
  Q7Surface8 target = FromRows({"99999", "99999", "99999"});
  draw.FastBlit(source, 1, -1, 3, 3, target, 1, 0);
  EXPECT_EQ(Joined(Rows(target)), "99999\n92399\n95699\n");
}

}  // namespace
