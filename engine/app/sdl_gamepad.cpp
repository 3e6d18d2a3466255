// sdl_gamepad.cpp -- reads the first pad through SDL without an SDL window: the subsystems' state is
// brought up to date by hand on each read, since no event loop of SDL runs.
#include "engine/app/sdl_gamepad.h"

#include <SDL.h>

namespace {

constexpr Uint32 PadSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

}  // namespace

SdlGamepadReader::SdlGamepadReader() {
  // Pads are read while another program's window has the focus, too.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  Started = SDL_InitSubSystem(PadSubsystems) == 0;
}

SdlGamepadReader::~SdlGamepadReader() {
  Close();
  if (Started) SDL_QuitSubSystem(PadSubsystems);
}

bool SdlGamepadReader::Open() {
  if (SDL_NumJoysticks() < 1) return false;
  if (SDL_IsGameController(0)) {
    Controller = SDL_GameControllerOpen(0);
    Joystick = Controller ? SDL_GameControllerGetJoystick(Controller) : nullptr;
  } else {
    Joystick = SDL_JoystickOpen(0);
  }
  return Joystick != nullptr;
}

void SdlGamepadReader::Close() {
  if (Controller)
    SDL_GameControllerClose(Controller);
  else if (Joystick)
    SDL_JoystickClose(Joystick);
  Controller = nullptr;
  Joystick = nullptr;
}

std::optional<GamepadReading> SdlGamepadReader::Read() {
  if (!Started) return std::nullopt;
  SDL_GameControllerUpdate();  // updates the joysticks as well
  if (Joystick && !SDL_JoystickGetAttached(Joystick)) Close();
  if (!Joystick && !Open()) return std::nullopt;

  GamepadReading reading;
  for (int button = 1; button <= GamepadButtons; ++button) {
    const bool down = Controller ? SDL_GameControllerGetButton(Controller, static_cast<SDL_GameControllerButton>(button - 1))
                                 : SDL_JoystickGetButton(Joystick, button - 1);
    if (down) reading.Buttons |= 1u << (button - 1);
  }
  if (Controller) {
    reading.X = SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX);
    reading.Y = SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY);
  } else {
    reading.X = SDL_JoystickGetAxis(Joystick, 0);
    reading.Y = SDL_JoystickGetAxis(Joystick, 1);
  }
  return reading;
}
