// sound_effect.cpp -- making an effect's sample from its file.
#include "engine/presentation/sound_effect.h"

#include <algorithm>
#include <cmath>

#include "common/sound/wave_file.h"

bool Q7SoundEffect::Make(std::string& error) {
  WaveSound wave;
  if (!ReadWaveFile(Data, wave, error)) return false;
  // Length counts the file's bytes, not the decoded samples, and the cache expiry in Execute
  // weighs effects by this count.
  Length = Data.size();
  Sample = os::SoundSample::Make(wave.Samples, wave.Channels, wave.Frequency, wave.BitsPerSample, error);
  return Sample != nullptr;
}

int MixerVolume(int volume) {
  // Hundredths of a decibel divided by 2000 give the amplitude exponent (dB / 20). Volume 100
  // gives 0 and then 128, 50 gives −1250 and 30, and 0 gives −2500 and 7.
  const int hundredthsOfDecibel = std::clamp(volume, 0, 100) * 25 - 2500;
  return static_cast<int>(std::lround(128.0 * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}
