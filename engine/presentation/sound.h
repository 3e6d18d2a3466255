// sound.h -- the engine's sound output.
#pragma once

#include <string>

class Q7SoundSystem {
 public:
  bool Active = false;

  // Opens the output device; false with the device's reason in `error`.
  bool Init(std::string& error);
  void Clear();
};
