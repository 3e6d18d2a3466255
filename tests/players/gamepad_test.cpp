// gamepad_test.cpp -- the gamepad poll: the stick's directions against the calibrated centre and
// dead zone, calibration widened by readings, buttons giving the codes of the keys that listen to
// them once per press, and settings that make no sense handled soundly.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/players/control_codes.h"
#include "engine/players/gamepad.h"

namespace {

// Calibration 0 … 600 on both axes: centre 300, dead zone 100 (directions below 200, above 400).
Q7ConfigControls Controls() {
  Q7ConfigControls config{};
  for (int& button : config.Button) button = -1;
  config.MinX = config.MinY = 0;
  config.MaxX = config.MaxY = 600;
  return config;
}

struct Step {
  GamepadReading Reading;
  std::vector<int> Codes;
};

void ExpectCodes(Q7Gamepad& pad, const Q7ConfigControls& config, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(pad.Poll(steps[i].Reading, config), steps[i].Codes) << "reading " << i;
}

TEST(Gamepad, DirectionsQueueEachSetBitWhenTheyChange) {
  const Q7ConfigControls config = Controls();
  Q7Gamepad pad;
  pad.Reset(config);
  ExpectCodes(pad, config,
      {
          {{300, 300, 0}, {}},                       // centre
          {{250, 350, 0}, {}},                       // inside the dead zone
          {{199, 300, 0}, {ComLeft}},                // just past it
          {{100, 300, 0}, {}},                       // still left: nothing new
          {{100, 500, 0}, {ComLeft, ComDown}},       // bits changed: every set bit again
          {{401, 199, 0}, {ComRight, ComUp}},
          {{300, 300, 0}, {}},                       // back to the centre queues nothing
          {{300, 401, 0}, {ComDown}},
      });
}

TEST(Gamepad, ReadingsWidenTheCalibration) {
  Q7ConfigControls config = Controls();
  config.MinX = config.MaxX = 0;  // the settings' defaults: nothing seen yet
  Q7Gamepad pad;
  pad.Reset(config);
  ExpectCodes(pad, config,
      {
          {{0, 300, 0}, {}},
          {{900, 300, 0}, {ComRight}},  // X now 0 … 900: centre 450, dead zone 150
          {{500, 300, 0}, {}},          // right of 0 … 0's centre, inside the widened dead zone
          {{299, 300, 0}, {ComLeft}},
      });
}

// A minimum above the maximum in the settings is no range: the first reading starts it, so a pad
// resting far from the settings' numbers steers nowhere.
TEST(Gamepad, CalibrationAboveItsMaximumStartsAtTheReading) {
  Q7ConfigControls config = Controls();
  config.MinX = 1000;
  config.MaxX = 0;
  config.MinY = 5000;
  config.MaxY = -5000;
  Q7Gamepad pad;
  pad.Reset(config);
  ExpectCodes(pad, config,
      {
          {{1200, -6000, 0}, {}},
          {{1200, -6000, 0}, {}},
          {{600, -6000, 0}, {ComLeft}},   // X 600 … 1200
          {{600, 0, 0}, {ComLeft, ComDown}},  // Y -6000 … 0
      });
}

// The whole int range as calibration: centre and dead zone come out without overflow.
TEST(Gamepad, ExtremeCalibrationStaysInRange) {
  Q7ConfigControls config = Controls();
  config.MinX = config.MinY = INT_MIN;
  config.MaxX = config.MaxY = INT_MAX;
  Q7Gamepad pad;
  pad.Reset(config);
  ExpectCodes(pad, config,
      {
          {{0, 0, 0}, {}},
          {{INT_MAX, INT_MIN, 0}, {ComRight, ComUp}},
      });
}

TEST(Gamepad, ButtonPressesQueueTheKeysListeningToThem) {
  Q7ConfigControls config = Controls();
  config.Button[3] = 2;   // key 4: Throw
  config.Button[10] = 2;  // key 11: Special
  config.Button[5] = 1;   // key 6: Dig
  config.Button[0] = 11;  // no such button
  config.Button[1] = 0;   // nor this
  config.Button[2] = 10;  // key 3: next crew member
  Q7Gamepad pad;
  pad.Reset(config);
  const std::uint32_t b1 = 1u << 0, b2 = 1u << 1, b10 = 1u << 9, b11 = 1u << 10;
  ExpectCodes(pad, config,
      {
          {{300, 300, b1}, {ComDig}},
          {{300, 300, b1}, {}},  // held: one press
          {{300, 300, b1 | b2}, {ComThrow, ComSpecial}},
          {{300, 300, b2}, {}},
          {{300, 300, 0}, {}},
          {{300, 300, b2}, {ComThrow, ComSpecial}},  // pressed again
          {{300, 300, b11}, {}},                      // buttons past 10 are never pressed
          {{300, 300, ~0u}, {ComDig, ComThrow, ComSpecial, ComNext}},  // nor is a button 0
          {{100, 300, b10}, {ComLeft}},               // directions first; 10 still held
      });
}

}  // namespace
