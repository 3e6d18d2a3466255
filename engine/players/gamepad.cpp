// gamepad.cpp -- the gamepad poll: calibration widened by what the pad reports, the stick's
// direction against a dead zone, and buttons that act once per press.
#include "engine/players/gamepad.h"

#include <algorithm>
#include <iterator>

#include "engine/players/control_codes.h"

namespace {

// Direction bits in the order their codes are queued.
constexpr unsigned DirLeft = 1, DirRight = 2, DirUp = 4, DirDown = 8;
constexpr unsigned DirectionBits[] = {DirLeft, DirRight, DirUp, DirDown};
constexpr int DirectionCodes[] = {ComLeft, ComRight, ComUp, ComDown};

// Only buttons 1 … 10 can be given to keys; a bit above them is never a press.
constexpr std::uint32_t ButtonMask = (1u << GamepadButtons) - 1;

}  // namespace

void Q7Gamepad::AxisRange::Reset(int min, int max) {
  Min = min;
  Max = max;
  Empty = min > max;
}

void Q7Gamepad::AxisRange::Widen(int value) {
  if (Empty) {
    Min = Max = value;
    Empty = false;
    return;
  }
  Min = std::min(Min, value);
  Max = std::max(Max, value);
}

int Q7Gamepad::AxisRange::Side(int value) const {
  // In 64 bits: settings may give any int, and min + max must not overflow.
  const long long centre = (static_cast<long long>(Min) + Max) / 2;
  const long long dead = (Max - centre) / 3;
  if (value < centre - dead) return -1;
  if (value > centre + dead) return 1;
  return 0;
}

void Q7Gamepad::Reset(const Q7ConfigControls& config) {
  RangeX.Reset(config.MinX, config.MaxX);
  RangeY.Reset(config.MinY, config.MaxY);
  LastDirections = 0;
  LastButtons = 0;
}

std::vector<int> Q7Gamepad::Poll(const GamepadReading& reading, const Q7ConfigControls& config) {
  RangeX.Widen(reading.X);
  RangeY.Widen(reading.Y);
  const int sideX = RangeX.Side(reading.X), sideY = RangeY.Side(reading.Y);
  const unsigned directions = (sideX < 0 ? DirLeft : 0u) | (sideX > 0 ? DirRight : 0u) | (sideY < 0 ? DirUp : 0u) |
                              (sideY > 0 ? DirDown : 0u);

  std::vector<int> codes;
  if (directions != LastDirections)
    for (std::size_t i = 0; i < std::size(DirectionBits); ++i)
      if (directions & DirectionBits[i]) codes.push_back(DirectionCodes[i]);

  const std::uint32_t buttons = reading.Buttons & ButtonMask;
  const std::uint32_t pressed = buttons & ~LastButtons;
  for (int button = 1; button <= GamepadButtons; ++button) {
    if (!(pressed & (1u << (button - 1)))) continue;
    for (int key = 0; key < GamepadButtonCount; ++key)
      if (config.Button[key] == button) codes.push_back(KeyControl(key + 1));
  }

  LastDirections = directions;
  LastButtons = buttons;
  return codes;
}
