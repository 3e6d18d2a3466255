// placement_search_test.cpp -- the column and area searches on small drawn landscapes: which row and
// run each finds, which scan wins a tie, the map's open and closed sides, starts on the map's edges,
// above it and far beyond it, and positions left alone when nothing is found.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "engine/objects/area_search.h"
#include "engine/objects/column_search.h"
#include "tests/objects/search_fixture.h"

namespace objecttest {
namespace {

// Eight columns, twelve rows: 0 flat ground, 1 a ledge above ground, 2 a pond on earth, 3 sky down to
// the bottom, 4 earth up to the top, 5 a pond six deep, 6 a pond reaching the bottom, 7 earth in the
// bottom row only.
const Drawing Columns = {
    "....E...",  //
    "....E...",  //
    "....E...",  //
    ".E..E...",  //
    "..W.EW..",  //
    "..W.EW..",  //
    "E.W.EW..",  //
    "E.W.EW..",  //
    "EEE.EWW.",  //
    "EEE.EWW.",  //
    "EEE.EEW.",  //
    "EEE.EEWE",  //
};

// Rows of the area maps: forty columns each.
Drawing Rows(int count, const std::string& row) { return Drawing(static_cast<std::size_t>(count), row); }
Drawing Stack(std::initializer_list<Drawing> parts) {
  Drawing rows;
  for (const Drawing& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}
const std::string Sky40(40, '.'), Earth40(40, 'E');
// Sky down to row 5, earth from row 6.
const Drawing Plain = Stack({Rows(6, Sky40), Rows(6, Earth40)});
// The plain, with the ground three rows higher left of column 15.
const Drawing Step = Stack({Rows(3, Sky40), Rows(3, std::string(15, 'E') + std::string(25, '.')), Rows(6, Earth40)});
// The plain, with earth up to the top left of column 15.
const Drawing Wall = Stack({Rows(6, std::string(15, 'E') + std::string(25, '.')), Rows(6, Earth40)});
// The plain with two ponds four deep, columns 1 … 4 and 20 … 31, and earth up to the top in columns 5
// and 6 between them.
const Drawing Ponds =
    Stack({Rows(6, std::string(5, '.') + "EE" + std::string(33, '.')),
           Rows(4, "E" + std::string(4, 'W') + std::string(15, 'E') + std::string(12, 'W') + std::string(8, 'E')),
           Rows(2, Earth40)});

enum class ColumnSearch { Surface, SolidGround, Floor, LiquidColumn };
enum class AreaSearch { GroundRange, LiquidSurface, LiquidArea, LevelGround };

const char* NameOf(ColumnSearch search) {
  static const char* const names[] = {"FindSurface", "FindSolidGround", "FindFloor", "FindLiquidColumn"};
  return names[static_cast<int>(search)];
}
const char* NameOf(AreaSearch search) {
  static const char* const names[] = {"FindGroundRange", "FindLiquidSurface", "FindLiquidArea", "FindLevelGround"};
  return names[static_cast<int>(search)];
}

// Rows to which each side of the map is open (0: closed); the top and bottom open when non-zero.
struct Sides {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

class PlacementSearchTest : public SearchRound {
 protected:
  void Open(const Sides& sides) {
    Land().LeftOpen = sides.Left;
    Land().RightOpen = sides.Right;
    Land().TopOpen = sides.Top;
    Land().BottomOpen = sides.Bottom;
  }
  // `depth` is FindLiquidColumn's only.
  bool Search(ColumnSearch search, int x, int& y, int depth = 0) {
    switch (search) {
      case ColumnSearch::Surface:
        return FindSurface(Land(), x, y);
      case ColumnSearch::SolidGround:
        return FindSolidGround(Land(), x, y);
      case ColumnSearch::Floor:
        return FindFloor(Land(), x, y);
      case ColumnSearch::LiquidColumn:
        return FindLiquidColumn(Land(), x, y, depth);
    }
    return false;
  }
  // `extra` is the depth of the liquid searches and the tolerance of FindLevelGround.
  bool Search(AreaSearch search, int& x, int& y, int width, int extra) {
    switch (search) {
      case AreaSearch::GroundRange:
        return FindGroundRange(Land(), x, y, width);
      case AreaSearch::LiquidSurface:
        return FindLiquidSurface(Land(), x, y, width, extra);
      case AreaSearch::LiquidArea:
        return FindLiquidArea(Land(), x, y, width, extra);
      case AreaSearch::LevelGround:
        return FindLevelGround(Land(), x, y, width, extra);
    }
    return false;
  }
};

constexpr ColumnSearch Surface = ColumnSearch::Surface, Ground = ColumnSearch::SolidGround, Floor = ColumnSearch::Floor,
                       Liquid = ColumnSearch::LiquidColumn;
constexpr int None = INT_MIN;  // the expected row of a search that finds nothing

TEST_F(PlacementSearchTest, ColumnSearchesFindTheNearestRowOfTheirKind) {
  Draw(Columns);
  const struct {
    ColumnSearch Search;
    int X, Y, Depth;
    Sides Open;
    int Row;  // found, or None
    const char* What;
  } cases[] = {
      {Surface, 0, 5, 0, {}, 6, "from the free pixel above the ground: the ground's top row"},
      {Surface, 0, 6, 0, {}, 5, "from the ground's top pixel: the free row above it"},
      {Surface, 0, 0, 0, {}, 6, "from row 0"},
      {Surface, 0, 11, 0, {}, 5, "from the bottom row, inside the ground"},
      {Surface, 1, 5, 0, {}, 2, "above the ledge and on the ground three rows off: the upward scan wins"},
      {Surface, 2, 1, 0, {}, 4, "water is a surface"},
      {Surface, 3, 5, 0, {}, None, "sky down to the bottom: the border below is never read"},
      {Surface, 4, 5, 0, {}, None, "earth up to the top, top closed"},
      {Surface, 4, -1, 0, {0, 0, 1, 0}, 0, "from above the open top: the earth's top row"},
      {Surface, 4, -1, 0, {}, None, "from above the closed top"},
      {Surface, -1, 0, 0, {5, 0, 0, 0}, 5, "beside the left side open down to row 5"},
      {Surface, -1, 0, 0, {}, None, "beside the closed left side"},
      {Surface, 8, 11, 0, {0, 5, 0, 0}, 4, "beside the right side open down to row 5, from below"},
      {Surface, 8, 11, 0, {}, None, "beside the closed right side"},
      {Surface, 7, 5, 0, {}, 11, "the downward scan reads the bottom row"},
      {Ground, 0, 0, 0, {}, 5, "from row 0"},
      {Ground, 0, 11, 0, {}, 5, "from the bottom row"},
      {Ground, 1, 5, 0, {}, 7, "the ground three rows down beats the ledge three rows up"},
      {Ground, 2, 1, 0, {}, None, "water on earth is no free pixel on solid"},
      {Ground, 3, 11, 0, {}, 11, "the upward scan reads the closed bottom below the bottom row"},
      {Ground, 3, 11, 0, {0, 0, 0, 1}, None, "the open bottom is free"},
      {Ground, 3, 10, 0, {}, None, "the downward scan stops above the bottom row"},
      {Ground, 7, 5, 0, {}, 10, "the downward scan tests the row above the bottom row"},
      {Floor, 2, 1, 0, {}, 7, "under water: the bottom"},
      {Floor, 0, 0, 0, {}, 5, "on dry ground as solid ground"},
      {Floor, 4, 5, 0, {}, None, "earth up to the top"},
      {Liquid, 5, 2, 4, {}, 5, "from above: four rows reached at row 7, less half the depth"},
      {Liquid, 5, 11, 4, {}, 8, "from below: four rows reached at row 6, plus half the depth"},
      {Liquid, 5, 2, 3, {}, 5, "odd depth from above: row 6 less one"},
      {Liquid, 5, 11, 3, {}, 8, "odd depth from below: row 7 plus one"},
      {Liquid, 5, 6, 4, {}, 7, "from inside: each scan counts the start row; the upward one meets the sky"},
      {Liquid, 5, 2, 7, {}, None, "deeper than the pond"},
      {Liquid, 6, 5, 4, {}, None, "the downward scan never tests the bottom row"},
      {Liquid, 6, 11, 4, {}, 10, "the upward scan from the bottom row"},
  };
  for (const auto& c : cases) {
    Open(c.Open);
    int y = c.Y;
    const bool found = Search(c.Search, c.X, y, c.Depth);
    EXPECT_EQ(found, c.Row != None) << NameOf(c.Search) << " at " << c.X << "," << c.Y << ": " << c.What;
    EXPECT_EQ(y, found ? c.Row : c.Y) << NameOf(c.Search) << " at " << c.X << "," << c.Y << ": " << c.What;
  }
}

TEST_F(PlacementSearchTest, AreaSearchesFindTheNearestRunOfColumns) {
  constexpr AreaSearch Range = AreaSearch::GroundRange, LiquidTop = AreaSearch::LiquidSurface,
                       LiquidRun = AreaSearch::LiquidArea, Level = AreaSearch::LevelGround;
  const struct {
    const Drawing* Map;
    AreaSearch Search;
    int X, Y, Width, Extra;
    int FoundX, FoundY;  // FoundX None: nothing found
    const char* What;
  } cases[] = {
      {&Plain, Range, 20, 5, 10, 0, 16, 6, "the left scanner starts at x itself: x - 4"},
      {&Plain, Level, 20, 5, 10, 6, 15, 6, "column x is never tested: x - 5"},
      {&Plain, Range, 20, 0, 10, 0, 16, 6, "from row 0"},
      {&Plain, Range, 20, 11, 10, 0, 16, 6, "from the bottom row"},
      {&Plain, Level, 20, 11, 10, 6, 14, 6, "the first column is six rows off the start row; the run starts anew"},
      {&Plain, Range, 20, 5, 41, 0, None, 0, "wider than the map"},
      {&Plain, Level, 20, 5, 41, 6, None, 0, "wider than the map"},
      {&Wall, Range, 20, 5, 10, 0, 24, 6, "the wall breaks the left run: the right run, x = R - 5"},
      {&Wall, Range, 20, 5, 5, 0, 18, 6, "an odd width: x = L + 2"},
      {&Step, Level, 20, 5, 10, 3, 25, 6, "three rows up is not within tolerance 3: the right run"},
      {&Step, Level, 20, 5, 10, 6, 15, 6, "three rows up is within tolerance 6"},
      {&Ponds, Level, 26, 5, 5, 6, 34, 6, "a water surface is not level ground"},
      {&Ponds, LiquidTop, 8, 5, 3, 3, 21, 5, "the earth up to the top stops the left scanner before the near pond"},
      {&Ponds, LiquidRun, 8, 5, 3, 3, 3, 7, "the earth up to the top only breaks the left run: the near pond"},
      {&Ponds, LiquidRun, 8, 5, 3, 5, None, 0, "deeper than the ponds"},
  };
  for (const auto& c : cases) {
    Draw(*c.Map);
    int x = c.X, y = c.Y;
    const bool found = Search(c.Search, x, y, c.Width, c.Extra);
    const auto expected = found ? std::pair{c.FoundX, c.FoundY} : std::pair{c.X, c.Y};
    EXPECT_EQ(found, c.FoundX != None) << NameOf(c.Search) << ": " << c.What;
    EXPECT_EQ(std::pair(x, y), expected) << NameOf(c.Search) << ": " << c.What;
  }
}

// Starts far off the map find nothing at once (a scan row by row would not end in time); rows above
// the map all read alike, so a start anywhere above it searches as one at row -1.
TEST_F(PlacementSearchTest, StartsFarOffTheMapEndAtOnceAndStartsAboveItSearchFromRowMinusOne) {
  Draw(Ponds);
  const std::pair<int, int> farOff[] = {{INT_MAX, 5}, {INT_MIN, 5}, {20, INT_MAX}};
  for (const auto& [startX, startY] : farOff) {
    for (const ColumnSearch search : {Surface, Ground, Floor, Liquid}) {
      int y = startY;
      EXPECT_FALSE(Search(search, startX, y, 3)) << NameOf(search) << " at " << startX << "," << startY;
      EXPECT_EQ(y, startY);
    }
    for (const AreaSearch search :
         {AreaSearch::GroundRange, AreaSearch::LiquidSurface, AreaSearch::LiquidArea, AreaSearch::LevelGround}) {
      int x = startX, y = startY;
      EXPECT_FALSE(Search(search, x, y, 3, 3)) << NameOf(search) << " at " << startX << "," << startY;
      EXPECT_EQ(std::pair(x, y), std::pair(startX, startY));
    }
  }
  for (const int top : {0, 1}) {
    Land().TopOpen = top;
    for (const int above : {-1000, INT_MIN}) {
      for (const ColumnSearch search : {Surface, Ground, Floor, Liquid})
        for (const int x : {0, 3, 5, 22}) {
          int fromAbove = above, fromRowMinusOne = -1;
          const bool found = Search(search, x, fromAbove, 3);
          EXPECT_EQ(found, Search(search, x, fromRowMinusOne, 3)) << NameOf(search) << " " << x << " top " << top;
          if (found) {
            EXPECT_EQ(fromAbove, fromRowMinusOne) << NameOf(search) << " " << x << " top " << top;
          }
        }
      // The searches that keep no reference row.
      for (const AreaSearch search : {AreaSearch::GroundRange, AreaSearch::LiquidSurface, AreaSearch::LiquidArea})
        for (const int x : {8, 25}) {
          int aboveX = x, aboveY = above, rowX = x, rowY = -1;
          const bool found = Search(search, aboveX, aboveY, 3, 3);
          EXPECT_EQ(found, Search(search, rowX, rowY, 3, 3)) << NameOf(search) << " " << x << " top " << top;
          if (found) {
            EXPECT_EQ(std::pair(aboveX, aboveY), std::pair(rowX, rowY)) << NameOf(search) << " " << x;
          }
        }
    }
  }
}

}  // namespace
}  // namespace objecttest
