// wave_fuzz.cpp -- the fuzz entry point for the WAVE reader: each input is an effect file as a
// group could hold it. A file read must hand out samples inside the input, whole sample frames of
// a format the mixer takes; anything else aborts.
//
// Built into the libFuzzer program wave_fuzz with clang, and with any compiler into the replay
// test that runs the seeds of wave_corpus/ (replay_main.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/sound/wave_file.h"

namespace {

void Require(bool promise) {
  if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WaveSound sound;
  std::string error;
  if (!ReadWaveFile({data, size}, sound, error)) {
    Require(!error.empty());
    return 0;
  }
  Require(sound.Channels == 1 || sound.Channels == 2);
  Require(sound.BitsPerSample == 8 || sound.BitsPerSample == 16);
  Require(sound.Frequency >= 1000 && sound.Frequency <= 192000);
  Require(sound.Samples.empty() ||
          (sound.Samples.data() >= data && sound.Samples.data() + sound.Samples.size() <= data + size));
  Require(sound.Samples.size() % (sound.Channels * sound.BitsPerSample / 8) == 0);
  return 0;
}
