// viewport_layout_test.cpp -- the split screen's cells for one to five players, the order by
// keyboard, a narrow landscape centred, and views kept on the landscape.
#include "engine/presentation/viewport_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/presentation/viewport.h"

namespace {

struct Cell {
  int X, Y, Width, Height;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> Layout(int count, int areaWidth, int areaHeight, int landWidth, int landHeight, bool dividers) {
  std::vector<Q7Viewport> views(static_cast<std::size_t>(count));
  std::vector<Q7Viewport*> order;
  for (Q7Viewport& view : views) order.push_back(&view);
  LayoutViewports(order, areaWidth, areaHeight, landWidth, landHeight, dividers);
  std::vector<Cell> cells;
  for (const Q7Viewport& view : views) {
    EXPECT_EQ(view.DrawX, view.OutX);
    EXPECT_EQ(view.DrawY, view.OutY);
    cells.push_back({view.OutX, view.OutY, view.OutWdt, view.OutHgt});
  }
  return cells;
}

TEST(ViewportLayout, OneToFivePlayersOnA640By464Area) {
  const struct {
    int Count;
    std::vector<Cell> Cells;
  } cases[] = {
      {1, {{0, 0, 640, 464}}},
      {2, {{0, 0, 316, 464}, {320, 0, 320, 464}}},
      // √3 gives one row.
      {3, {{0, 0, 209, 464}, {213, 0, 209, 464}, {426, 0, 213, 464}}},
      {4, {{0, 0, 316, 228}, {320, 0, 320, 228}, {0, 232, 316, 232}, {320, 232, 320, 232}}},
      // Three over two.
      {5, {{0, 0, 209, 228}, {213, 0, 209, 228}, {426, 0, 213, 228}, {0, 232, 316, 232}, {320, 232, 320, 232}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Layout(c.Count, 640, 464, 4000, 800, true), c.Cells) << c.Count;
  // Without dividers the cells touch.
  EXPECT_EQ(Layout(2, 640, 464, 4000, 800, false), (std::vector<Cell>{{0, 0, 320, 464}, {320, 0, 320, 464}}));
}

TEST(ViewportLayout, ANarrowLandscapeIsCentred) {
  // The exact island at 1024 × 768 minus a 16-row board.
  EXPECT_EQ(Layout(1, 1024, 752, 960, 400, true), (std::vector<Cell>{{32, 176, 960, 400}}));
  // Two players side by side each get half the screen, no more than the landscape.
  EXPECT_EQ(Layout(2, 1024, 752, 300, 400, false), (std::vector<Cell>{{212, 176, 300, 400}, {512, 176, 300, 400}}));
}

TEST(ViewportLayout, DegenerateAreasMakeEmptyCells) {
  EXPECT_EQ(Layout(1, 0, 0, 100, 100, true), (std::vector<Cell>{{0, 0, 0, 0}}));
  EXPECT_EQ(Layout(3, 5, 1, 100, 100, true), (std::vector<Cell>{{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 1, 1}}));
  Layout(0, 640, 480, 100, 100, true);  // nothing to lay out
}

TEST(ViewportLayout, KeyboardSetsSortLeftToRightAndOthersKeepTheirPlace) {
  // Players 1 … 5 use control sets 1, 0, -1 (none), 3, 2.
  const std::map<int, int> sets = {{1, 1}, {2, 0}, {3, -1}, {4, 3}, {5, 2}};
  std::vector<Q7Viewport> views(5);
  std::vector<Q7Viewport*> order;
  for (int i = 0; i < 5; ++i) {
    views[static_cast<std::size_t>(i)].Player = i + 1;
    order.push_back(&views[static_cast<std::size_t>(i)]);
  }
  SortByControlSet(order, [&](int player) { return sets.at(player); });
  std::vector<int> players;
  for (const Q7Viewport* view : order) players.push_back(view->Player);
  // Sets 0, 2, 3, 1 by the keys 0, 1, 2, 3; the viewport without a set stays third.
  EXPECT_EQ(players, (std::vector<int>{2, 5, 3, 4, 1}));
}

TEST(ViewportLayout, ViewsFollowTheirTargetAndStayOnTheLandscape) {
  const struct {
    int OutW, OutH, TargetX, TargetY;
    bool Follow;
    int ViewX, ViewY, ViewW, ViewH;
  } cases[] = {
      {400, 300, 1000, 400, true, 800, 250, 400, 300},        // centred on the target
      {400, 300, 10, 10, true, 0, 0, 400, 300},               // at the upper left corner
      {400, 300, 3990, 790, true, 3600, 500, 400, 300},       // at the lower right corner
      {2000, 1000, 2000, 400, true, 1488, 16, 1024, 768},     // limited to 1024 × 768
      {400, 300, INT_MAX, INT_MIN, true, 3600, 0, 400, 300},  // far off the map
      {400, 300, 1000, 400, false, 77, 66, 400, 300},         // free scrolling keeps its place
  };
  for (const auto& c : cases) {
    Q7Viewport view;
    view.OutWdt = c.OutW, view.OutHgt = c.OutH, view.Follow = c.Follow, view.ViewX = 77, view.ViewY = 66;
    const ViewTarget target{c.TargetX, c.TargetY};
    UpdateViewPosition(view, 4000, 800, &target);
    EXPECT_EQ(view.ViewX, c.ViewX) << c.TargetX;
    EXPECT_EQ(view.ViewY, c.ViewY) << c.TargetY;
    EXPECT_EQ(view.ViewWdt, c.ViewW);
    EXPECT_EQ(view.ViewHgt, c.ViewH);
  }
  // A landscape smaller than the output: the view is the whole landscape.
  Q7Viewport small;
  small.OutWdt = 640, small.OutHgt = 480;
  UpdateViewPosition(small, 300, 200, nullptr);
  EXPECT_EQ(small.ViewWdt, 300);
  EXPECT_EQ(small.ViewHgt, 200);
  EXPECT_EQ(small.ViewX, 0);
}

}  // namespace
