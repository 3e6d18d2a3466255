// sdl_gamepad_test.cpp -- the gamepad reader against SDL's own virtual pads: a pad SDL knows as a
// game controller and a plain joystick, their stick and buttons read as the poll numbers them, and
// no reading while no pad is attached.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/sdl_gamepad.h"

namespace {

// Keeps the joystick subsystem up for the virtual pads, apart from the reader's own start.
class SdlGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The virtual pad must be the first one.
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a pad is attached to this machine";
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }

  // Attaches a virtual pad and opens it for setting its state; its device index is 0.
  SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
    EXPECT_EQ(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    return joystick;
  }
};

TEST_F(SdlGamepad, NoPadNoReading) {
  SdlGamepadReader reader;
  EXPECT_EQ(reader.Read(), std::nullopt);
}

// SDL maps a virtual controller's axes and buttons in its own order: left stick on axes 0 and 1,
// buttons A, B, X, Y, back, guide, start, left stick, right stick, left shoulder, right shoulder.
TEST_F(SdlGamepad, ControllerStickAndButtons) {
  SdlGamepadReader reader;
  EXPECT_EQ(reader.Read(), std::nullopt);  // a pad attached later is found
  SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(SDL_IsGameController(0));
  SDL_JoystickSetVirtualAxis(pad, 0, -20000);
  SDL_JoystickSetVirtualAxis(pad, 1, 12345);
  SDL_JoystickSetVirtualAxis(pad, 2, 30000);  // the right stick is not read
  SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);   // A: button 1
  SDL_JoystickSetVirtualButton(pad, 9, SDL_PRESSED);   // left shoulder: button 10
  SDL_JoystickSetVirtualButton(pad, 10, SDL_PRESSED);  // right shoulder: no button of ours
  std::optional<GamepadReading> reading = reader.Read();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->X, -20000);
  EXPECT_EQ(reading->Y, 12345);
  EXPECT_EQ(reading->Buttons, (1u << 0) | (1u << 9));

  SDL_JoystickSetVirtualButton(pad, 0, SDL_RELEASED);
  SDL_JoystickSetVirtualButton(pad, 6, SDL_PRESSED);  // start: button 7
  reading = reader.Read();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->Buttons, (1u << 6) | (1u << 9));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(0);
  EXPECT_EQ(reader.Read(), std::nullopt);
}

// A pad SDL does not know as a controller: axes 0 and 1, buttons 0 … 9 as they come.
TEST_F(SdlGamepad, JoystickStickAndButtons) {
  SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 12);
  ASSERT_NE(pad, nullptr);
  ASSERT_FALSE(SDL_IsGameController(0));
  SdlGamepadReader reader;
  SDL_JoystickSetVirtualAxis(pad, 0, 32767);
  SDL_JoystickSetVirtualAxis(pad, 1, -32768);
  SDL_JoystickSetVirtualAxis(pad, 2, 500);
  SDL_JoystickSetVirtualButton(pad, 1, SDL_PRESSED);   // button 2
  SDL_JoystickSetVirtualButton(pad, 9, SDL_PRESSED);   // button 10
  SDL_JoystickSetVirtualButton(pad, 10, SDL_PRESSED);  // past our ten
  const std::optional<GamepadReading> reading = reader.Read();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->X, 32767);
  EXPECT_EQ(reading->Y, -32768);
  EXPECT_EQ(reading->Buttons, (1u << 1) | (1u << 9));
  SDL_JoystickClose(pad);
}

}  // namespace
