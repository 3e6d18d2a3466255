// window_placement.h -- the stored form of a window's place: "Maximized", "Minimized",
// "left,top,width,height" or "left,top".
#pragma once

#include <string>
#include <string_view>

struct WindowPlacement {
  enum class State { Normal, Maximized, Minimized };
  State Shown = State::Normal;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool HasSize = false;  // all four numbers were given
  bool HasPosition = false;  // at least left and top were given
};

std::string FormatWindowPlacement(const WindowPlacement& placement, bool storeSize);
// Reads up to four comma-separated integers; fewer than two leave the position unset.
WindowPlacement ParseWindowPlacement(std::string_view text);
