// input_script.h -- the input a headless run is given ahead of time, read from a text file of
// lines "F key VK", "F pad X Y BUTTONS", "F item TYPE HEX" ("-" for no data) and "F item TYPE @PATH" (blank lines
// and lines beginning with '#' ignored). F is the frame before which the input arrives: the value
// the round's frame counter has when that frame begins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/players/control_items.h"

struct InputEvent {
  enum class Kind { Key, Pad, Item };
  Kind What = Kind::Item;
  long long Frame = 0;
  int Key = 0;                 // Key: the virtual key
  int X = 0, Y = 0;            // Pad: the stick
  std::uint32_t Buttons = 0;   // Pad: bit b − 1 for button b
  Q7ControlItem Item;          // Item: type and data bytes
};

// Item data a line may give: what a control packet may carry.
inline constexpr std::size_t InputItemLimit = 64u << 20;

// Reads the file; false with the line and the reason in `error` for a line that is not one of the
// forms. An @PATH is read relative to the input file's folder. Events come in frame order, lines
// of one frame in file order.
bool ReadInputScript(const std::string& path, std::vector<InputEvent>& events, std::string& error);
