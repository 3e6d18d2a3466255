// wave_file.h -- reading a sound effect's WAVE file held in memory. Effects come from groups of any
// origin (the program's, a scenario's, a definition's), so the reader trusts nothing in the file:
// it accepts only plain PCM that it can hand to the mixer as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The largest effect file taken (an effect of a few seconds is well below a megabyte).
inline constexpr std::size_t WaveFileLimit = 16u << 20;
// Chunks looked at before giving up on a file that never names "fmt " and "data".
inline constexpr int WaveChunkLimit = 64;

struct WaveSound {
  int Channels = 0;       // 1 or 2
  int Frequency = 0;      // samples a second, 1000 … 192000
  int BitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  // The samples: a part of the file's bytes, whole sample frames only.
  std::span<const std::uint8_t> Samples;
};

// Reads the RIFF "WAVE" form in `file`; false with the reason in `error`. The samples point into
// `file`, which must outlive them.
bool ReadWaveFile(std::span<const std::uint8_t> file, WaveSound& sound, std::string& error);
