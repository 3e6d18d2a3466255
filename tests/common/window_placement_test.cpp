// window_placement_test.cpp -- the stored text form of window placements.
#include "common/config/window_placement.h"

#include <gtest/gtest.h>

namespace {

using State = WindowPlacement::State;

// State words match case-sensitively. Two numbers give a position and all four give a size, with
// spaces around numbers allowed. Any text that fails to parse leaves Normal and zeros; for
// example, "1,b" yields no position, and "10,20,30" yields a position without a size.
TEST(WindowPlacement, Parse) {
  const struct {
    const char* Text;
    State Shown;
    bool HasPosition;
    bool HasSize;
    int Left, Top, Width, Height;
  } cases[] = {
      {"Maximized", State::Maximized, false, false, 0, 0, 0, 0},
      {"Minimized", State::Minimized, false, false, 0, 0, 0, 0},
      {"10,20,300,400", State::Normal, true, true, 10, 20, 300, 400},
      {"-8,-6,1280,1024", State::Normal, true, true, -8, -6, 1280, 1024},
      {"10,20", State::Normal, true, false, 10, 20, 0, 0},
      {"10,20,30", State::Normal, true, false, 10, 20, 0, 0},
      {"10", State::Normal, false, false, 0, 0, 0, 0},
      {"", State::Normal, false, false, 0, 0, 0, 0},
      {"a,b", State::Normal, false, false, 0, 0, 0, 0},
      {"1,b", State::Normal, false, false, 0, 0, 0, 0},
      {" 5 , 6 ", State::Normal, true, false, 5, 6, 0, 0},
      {"maximized", State::Normal, false, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.Text + "\"");
    const WindowPlacement p = ParseWindowPlacement(c.Text);
    EXPECT_EQ(p.Shown, c.Shown);
    EXPECT_EQ(p.HasPosition, c.HasPosition);
    EXPECT_EQ(p.HasSize, c.HasSize);
    EXPECT_EQ(p.Left, c.Left);
    EXPECT_EQ(p.Top, c.Top);
    EXPECT_EQ(p.Width, c.Width);
    EXPECT_EQ(p.Height, c.Height);
  }
}

// Passing true writes all four numbers and false only the position. A Maximized or Minimized state
// is written as its word alone.
TEST(WindowPlacement, FormatAndReadBack) {
  WindowPlacement p;
  p.Left = -8;
  p.Top = 20;
  p.Width = 300;
  p.Height = 400;
  EXPECT_EQ(FormatWindowPlacement(p, true), "-8,20,300,400");
  EXPECT_EQ(FormatWindowPlacement(p, false), "-8,20");

  // Parsing the four-number form restores every field and sets HasSize, so format and parse are
  // inverse for a normal window.
  const WindowPlacement back = ParseWindowPlacement(FormatWindowPlacement(p, true));
  EXPECT_TRUE(back.HasSize);
  EXPECT_EQ(back.Left, -8);
  EXPECT_EQ(back.Top, 20);
  EXPECT_EQ(back.Width, 300);
  EXPECT_EQ(back.Height, 400);

  // The state word survives the round trip just as the numbers do.
  p.Shown = State::Maximized;
  EXPECT_EQ(FormatWindowPlacement(p, true), "Maximized");
  EXPECT_EQ(ParseWindowPlacement(FormatWindowPlacement(p, true)).Shown, State::Maximized);
  p.Shown = State::Minimized;
  EXPECT_EQ(FormatWindowPlacement(p, false), "Minimized");
}

}  // namespace
