// audio.h -- synthesised sounds and tunes: RIFF/WAVE PCM files and Standard MIDI files.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/core/random.h"

inline constexpr int SoundRate = 22050;

// 16-bit mono samples (-32768 … 32767) at SoundRate as a RIFF/WAVE file.
std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& samples);

// A mix buffer of floating samples (-1 … 1), turned into 16-bit samples with clipping. The
// generators below add into it; time is in seconds.
class SoundMix {
 public:
  explicit SoundMix(double seconds);
  // A tone with a pitch that glides from one frequency to another, with an attack-decay envelope.
  void Tone(double start, double length, double fromHz, double toHz, double volume, double attack = 0.01,
            int harmonics = 1);
  // Noise, low-passed by `smooth` (0 … 1, higher is duller), with an attack-decay envelope.
  void Noise(double start, double length, double volume, double smooth, LocalRandom& random, double attack = 0.005);
  std::vector<std::int16_t> Samples() const;

 private:
  std::vector<double> Buffer;
};

struct MidiNote {
  int StartTick;
  int LengthTicks;
  int Channel;
  int Key;
  int Velocity;
};

struct MidiTrack {
  int Channel;
  int Program;  // General MIDI instrument
  std::vector<MidiNote> Notes;
};

// A format-1 Standard MIDI file with a tempo track and one track per instrument.
std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int ticksPerQuarter, int microsecondsPerQuarter);
