// sdl_gamepad.h -- the gamepad read through SDL's joystick and game-controller subsystems (its
// video is never started): the first pad attached, read as a game controller when SDL's
// controller database knows it, else as a plain joystick.
#pragma once

#include <optional>

#include "engine/players/gamepad.h"

struct _SDL_GameController;
struct _SDL_Joystick;

class SdlGamepadReader : public GamepadReader {
 public:
  // Starts the subsystems; a pad attached later is found by the next Read.
  SdlGamepadReader();
  ~SdlGamepadReader() override;
  SdlGamepadReader(const SdlGamepadReader&) = delete;
  SdlGamepadReader& operator=(const SdlGamepadReader&) = delete;

  // The stick as SDL gives it (−32768 … 32767, centre 0) and buttons 1 … 10: on a controller A,
  // B, X, Y, back, guide, start, left stick, right stick, left shoulder; on a joystick its buttons
  // 0 … 9. Nothing while no pad is attached.
  std::optional<GamepadReading> Read() override;

 private:
  bool Open();
  void Close();

  bool Started = false;
  _SDL_GameController* Controller = nullptr;
  _SDL_Joystick* Joystick = nullptr;  // the controller's own, or the plain joystick
};
