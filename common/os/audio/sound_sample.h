// sound_sample.h -- one sound effect ready for the mixer: its samples converted to the device's
// format, playing on at most one mixer channel at a time (a second start restarts it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace os {

class SoundSample {
 public:
  // Samples of `bitsPerSample` 8 (unsigned) or 16 (signed little-endian), `channels` 1 or 2;
  // null with the reason in `error` when the device is closed or cannot take them.
  static std::unique_ptr<SoundSample> Make(std::span<const std::uint8_t> samples, int channels, int frequency,
                                           int bitsPerSample, std::string& error);
  ~SoundSample();
  SoundSample(const SoundSample&) = delete;
  SoundSample& operator=(const SoundSample&) = delete;

  void Play(bool loop);
  // Stops it; the next play starts from the beginning.
  void Stop();
  bool Playing() const;
  bool Looping() const { return Playing() && Loops; }
  // The mixer's volume, 0 … 128.
  void SetVolume(int volume);

 private:
  SoundSample() = default;

  std::vector<std::uint8_t> Converted;
  Mix_Chunk* Chunk = nullptr;
  int Channel = -1;
  bool Loops = false;
};

}  // namespace os
