// gamepad.h -- the gamepad of this machine: a reading of its stick and buttons, the reader that
// takes one (the program supplies it: a real pad, or a script of readings), and the poll that
// turns readings into the control codes of the player who uses the gamepad.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/config/config.h"

inline constexpr int GamepadButtons = 10;  // buttons 1 … 10 can be given to the keys
inline constexpr int GamepadControl = 4;   // the control set of a player who uses the gamepad

struct GamepadReading {
  int X = 0, Y = 0;
  std::uint32_t Buttons = 0;  // bit b − 1 for button b
};

class GamepadReader {
 public:
  virtual ~GamepadReader() = default;
  // The pad's state now; nothing when there is no pad or it cannot be read.
  virtual std::optional<GamepadReading> Read() = 0;
};

// The poll's memory between frames. It belongs to this machine alone: other machines see only the
// codes it queues, so it is neither saved nor part of the round's state.
class Q7Gamepad {
 public:
  // Calibration from the settings; the last directions and buttons forgotten.
  void Reset(const Q7ConfigControls& config);
  // The codes one reading queues, in order: the direction codes when the directions changed, then
  // the key codes of the buttons newly pressed.
  std::vector<int> Poll(const GamepadReading& reading, const Q7ConfigControls& config);

 private:
  // The range of readings seen on one axis; empty until the first reading when the settings give
  // none that makes sense (a minimum above the maximum).
  struct AxisRange {
    int Min = 0, Max = 0;
    bool Empty = false;
    void Reset(int min, int max);
    void Widen(int value);
    // -1 below the dead zone around the centre, +1 above it, else 0.
    int Side(int value) const;
  };
  AxisRange RangeX, RangeY;
  unsigned LastDirections = 0;
  std::uint32_t LastButtons = 0;
};
