// sound_effect.h -- one cached sound effect: the WAVE file as it came from its group and the
// mixer's sample made from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/os/audio/sound_sample.h"

inline constexpr std::size_t SoundEffectNameLimit = 100;

struct Q7SoundEffect {
  std::string Name;          // the entry's name with its extension
  std::int64_t Started = 0;  // the round's Time (seconds) of the last start
  std::size_t Length = 0;    // bytes of the file
  std::vector<std::uint8_t> Data;
  std::unique_ptr<os::SoundSample> Sample;
  int Loops = 0;        // loop requests running
  bool Static = false;  // a definition's sound: stays cached for the whole round

  // Reads the file in `Data` and makes the sample; false with the reason in `error`.
  bool Make(std::string& error);
  bool Playing() const { return Sample && Sample->Playing(); }
};

// The mixer's volume (0 … 128) of an effect volume 0 … 100, which spans −25 dB … 0 dB in steps
// of a quarter decibel: 0 is quiet, not silent.
int MixerVolume(int volume);
