// menu_strip_test.cpp -- where a viewport's menu strip lies and which entries it shows.
#include <gtest/gtest.h>

#include "engine/presentation/menu_draw.h"
#include "engine/presentation/viewport.h"

namespace {

TEST(MenuStrip, SquaresFitTheViewAndKeepTheSelectionInTheMiddle) {
  const struct {
    int Width, Height;
    MenuStrip Strip;
  } strips[] = {
      // 35-pixel squares, seven in all (the symbol and six entries), centred near the bottom.
      {640, 480, {100 + 197, 50 + 428, 35, 6}},
      // A low view makes the squares a third of its height.
      {640, 60, {100 + 250, 50 + 30, 20, 6}},
      // A narrow view takes four fifths of its width.
      {100, 480, {100 + 10, 50 + 428, 35, 1}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : strips) {
    Q7Viewport view;
    view.DrawX = 100, view.DrawY = 50, view.ViewWdt = c.Width, view.ViewHgt = c.Height;
    const MenuStrip strip = MenuStripOf(view);
    EXPECT_EQ(strip.Size, c.Strip.Size) << c.Width << "x" << c.Height;
    EXPECT_EQ(strip.Squares, c.Strip.Squares) << c.Width << "x" << c.Height;
    if (c.Strip.Size > 0) {
      EXPECT_EQ(strip.X, c.Strip.X) << c.Width << "x" << c.Height;
      EXPECT_EQ(strip.Y, c.Strip.Y) << c.Width << "x" << c.Height;
    }
  }
  const struct {
    int Selection, Count, Squares, First;
  } shown[] = {{0, 10, 6, 0}, {3, 10, 6, 0}, {5, 10, 6, 2}, {9, 10, 6, 4}, {2, 3, 6, 0}, {-1, 0, 6, 0}, {4, 10, 0, 4}};
  for (const auto& c : shown)
    EXPECT_EQ(FirstShownEntry(c.Selection, c.Count, c.Squares), c.First) << c.Selection << " of " << c.Count;
}

}  // namespace
