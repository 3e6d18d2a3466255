// window_placement.cpp -- the text form of window placements.
#include "common/config/window_placement.h"

#include <charconv>

// Maximized and Minimized are stored without any coordinates. Otherwise the size is appended only
// when asked: Left 10, Top 20, Width 300, Height 200 with storeSize gives "10,20,300,200", and
// without it "10,20".
std::string FormatWindowPlacement(const WindowPlacement& placement, bool storeSize) {
  if (placement.Shown == WindowPlacement::State::Maximized) return "Maximized";
  if (placement.Shown == WindowPlacement::State::Minimized) return "Minimized";
  std::string text = std::to_string(placement.Left) + "," + std::to_string(placement.Top);
  if (storeSize) text += "," + std::to_string(placement.Width) + "," + std::to_string(placement.Height);
  return text;
}

WindowPlacement ParseWindowPlacement(std::string_view text) {
  WindowPlacement placement;
  if (text == "Maximized") {
    placement.Shown = WindowPlacement::State::Maximized;
    return placement;
  }
  if (text == "Minimized") {
    placement.Shown = WindowPlacement::State::Minimized;
    return placement;
  }
  // Spaces around each number are skipped. Parsing stops at the first text that is not a number or
  // is not followed by a comma, and the numbers read so far are kept. For example, "5, 7,x" gives
  // count 2, so the position is set but not the size. Three numbers also give only a position.
  int numbers[4] = {};
  int count = 0;
  const char* pos = text.data();
  const char* end = text.data() + text.size();
  while (count < 4 && pos < end) {
    while (pos < end && *pos == ' ') ++pos;
    const auto [next, error] = std::from_chars(pos, end, numbers[count]);
    if (error != std::errc()) break;
    ++count;
    pos = next;
    while (pos < end && *pos == ' ') ++pos;
    if (pos >= end || *pos != ',') break;
    ++pos;
  }
  if (count >= 2) {
    placement.HasPosition = true;
    placement.Left = numbers[0];
    placement.Top = numbers[1];
  }
  if (count == 4) {
    placement.HasSize = true;
    placement.Width = numbers[2];
    placement.Height = numbers[3];
  }
  return placement;
}
