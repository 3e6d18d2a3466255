// path_free_test.cpp -- the straight-line path test: which pixel of a line is the first solid one,
// whichever end is given first, compared with a textbook Bresenham walk; lines reaching far off
// the map.
#include "engine/objects/path_free.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "tests/objects/object_fixture.h"

namespace objecttest {
namespace {

class PathFreeTest : public ObjectRound {
 protected:
  void Fill(int x, int y, int width, int height, int material) {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) Round->Landscape.SetPix(column, row, Pix(material));
  }
  // PathFree's answer as (free, blocked pixel), the pixel (0, 0) when free.
  std::pair<bool, std::pair<int, int>> Walk(int x1, int y1, int x2, int y2) {
    Q7BlockedPixel blocked;
    const bool free = PathFree(Round->Landscape, x1, y1, x2, y2, &blocked);
    return {free, free ? std::pair{0, 0} : std::pair{blocked.X, blocked.Y}};
  }
  // The textbook walk (an error term that grows by the short side and steps at more than half),
  // from the end with the smaller coordinate on the longer axis.
  std::pair<bool, std::pair<int, int>> ReferenceWalk(int x1, int y1, int x2, int y2) {
    const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
    if (alongX ? x1 > x2 : y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int major = alongX ? x1 : y1, minor = alongX ? y1 : x1;
    const int majorEnd = alongX ? x2 : y2, longSide = majorEnd - major;
    const int shortSide = std::abs((alongX ? y2 : x2) - minor), minorStep = (alongX ? y2 : x2) < minor ? -1 : 1;
    int error = 2 * shortSide - longSide;
    for (; major <= majorEnd; ++major) {
      const int x = alongX ? major : minor, y = alongX ? minor : major;
      if (Round->Landscape.GBackSolid(x, y)) return {false, {x, y}};
      if (error > 0) {
        minor += minorStep;
        error -= 2 * longSide;
      }
      error += 2 * shortSide;
    }
    return {true, {0, 0}};
  }
};

// A wall at x = 60 … 61 from row 30 down to the earth at row 80.
TEST_F(PathFreeTest, TheFirstSolidPixelInWalkingOrderIsReportedWhicheverEndComesFirst) {
  Fill(60, 30, 2, 50, Earth);
  const struct {
    int X1, Y1, X2, Y2;
    bool Free;
    int BlockedX, BlockedY;
  } cases[] = {
      {10, 20, 190, 20, true, 0, 0},     // horizontal, above the wall
      {10, 50, 100, 50, false, 60, 50},  // horizontal into the wall: its left column
      {30, 10, 30, 95, false, 30, 80},   // vertical into the earth
      {30, 10, 30, 79, true, 0, 0},      // vertical, down to the row above the earth
      {40, 40, 80, 60, false, 60, 50},   // diagonal falling to the right
      {40, 60, 80, 40, false, 60, 50},   // diagonal rising to the right
      {20, 0, 120, 100, false, 60, 40},  // diagonal at 45°: the x axis leads
      {55, 20, 65, 70, false, 60, 43},   // steep: y leads, walked from row 20
      {155, 65, 190, 75, true, 0, 0},    // through the pond: water is not solid
      {30, 50, 30, 50, true, 0, 0},      // one free pixel
      {30, 85, 30, 85, false, 30, 85},   // one solid pixel
      {10, 50, -5, 50, false, -5, 50},   // off the closed left side: the border is solid
  };
  for (const auto& c : cases) {
    const auto expected = std::pair{c.Free, std::pair{c.BlockedX, c.BlockedY}};
    EXPECT_EQ(Walk(c.X1, c.Y1, c.X2, c.Y2), expected) << c.X1 << "," << c.Y1 << " → " << c.X2 << "," << c.Y2;
    EXPECT_EQ(Walk(c.X2, c.Y2, c.X1, c.Y1), expected) << c.X2 << "," << c.Y2 << " → " << c.X1 << "," << c.Y1;
  }
  EXPECT_TRUE(PathFree(Round->Landscape, 10, 20, 190, 20));  // the blocked pixel is optional
  EXPECT_FALSE(PathFree(Round->Landscape, 10, 50, 100, 50, nullptr));
}

TEST_F(PathFreeTest, EveryLineWalksTheTextbookPixels) {
  // Scattered single solid pixels, so that which pixel of a line is walked decides the answer.
  unsigned seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 300; ++i) Round->Landscape.SetPix(next(LandWidth), next(EarthTop), Pix(Earth));
  int blockedLines = 0;
  for (int i = 0; i < 3000; ++i) {
    const int x1 = next(LandWidth + 20) - 10, y1 = next(LandHeight + 20) - 10;
    const int x2 = x1 + next(41) - 20, y2 = y1 + next(41) - 20;
    const auto reference = ReferenceWalk(x1, y1, x2, y2);
    blockedLines += reference.first ? 0 : 1;
    ASSERT_EQ(Walk(x1, y1, x2, y2), reference) << x1 << "," << y1 << " → " << x2 << "," << y2;
  }
  EXPECT_GT(blockedLines, 300);
  EXPECT_LT(blockedLines, 2700);
}

// Scripts may set line points anywhere; the walk must neither overflow nor visit every pixel.
TEST_F(PathFreeTest, LinesReachingFarOffTheMapAreWalkedThroughTheOpenBorder) {
  Fill(60, 30, 2, 50, Earth);
  Q7Landscape& land = Round->Landscape;
  land.LeftOpen = LandHeight;  // the left side is open down to the map's bottom row
  land.RightOpen = 50;         // the right one above row 50
  land.TopOpen = 1;
  EXPECT_EQ(Walk(INT_MIN, 20, INT_MAX, 20), std::pair(true, std::pair{0, 0}));
  // Entering the map at row 55 after two thousand million pixels of open border.
  EXPECT_EQ(Walk(INT_MIN, 20, INT_MAX, 90), std::pair(false, std::pair{60, 55}));
  EXPECT_EQ(Walk(INT_MIN, INT_MIN, INT_MAX, INT_MAX), std::pair(false, std::pair{60, 60}));
  // Walked from the left end, which lies in the closed part of the left border.
  EXPECT_EQ(Walk(INT_MAX, INT_MIN, INT_MIN, INT_MAX), std::pair(false, std::pair{INT_MIN, INT_MAX}));
  // Down the sides to where they close.
  EXPECT_EQ(Walk(-10, INT_MIN, -10, INT_MAX), std::pair(false, std::pair{-10, LandHeight}));
  EXPECT_EQ(Walk(250, INT_MAX, 250, INT_MIN), std::pair(false, std::pair{250, 50}));
  EXPECT_EQ(Walk(30, INT_MIN, 30, 50), std::pair(true, std::pair{0, 0}));  // through the open top
  land.TopOpen = 0;
  EXPECT_EQ(Walk(30, INT_MIN, 30, 50), std::pair(false, std::pair{30, INT_MIN}));
}

}  // namespace
}  // namespace objecttest
