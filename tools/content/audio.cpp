// audio.cpp -- wave and MIDI files.
#include "tools/content/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Appends the low `bytes` bytes of value, lowest first by default or highest first when bigEndian;
// 0x1234 in two big-endian bytes becomes 12 34.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes, bool bigEndian = false) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void PutText(std::vector<std::uint8_t>& out, const char* text) {
  while (*text) out.push_back(static_cast<std::uint8_t>(*text++));
}

// Writes a MIDI variable-length number: seven bits per byte, every byte but the last with its top
// bit set. Groups are gathered lowest first and then written in reverse. For example, 200 (0xC8)
// gives 0x48 and then 0x81, and is written as 81 48. Five slots cover 32 bits.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[5];
  int count = 0;
  bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
  while (value >>= 7) bytes[count++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
  while (count > 0) out.push_back(bytes[--count]);
}

// Gain is zero outside 0 … length, rises linearly to 1 over the attack, then falls quadratically
// to 0 at length. The max keeps the division finite when the attack is as long as the sound.
double Envelope(double t, double length, double attack) {
  if (t < 0 || t > length) return 0;
  if (t < attack) return t / attack;
  const double rest = (t - attack) / std::max(length - attack, 1e-6);
  return (1 - rest) * (1 - rest);
}

}  // namespace

std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  PutText(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the rest of the 44-byte header (36)
  // plus the samples.
  Put(out, 36 + dataSize, 4);
  PutText(out, "WAVEfmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, SoundRate, 4);
  // Byte rate and block align for one channel of 2-byte samples.
  Put(out, SoundRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  PutText(out, "data");
  Put(out, dataSize, 4);
  // Each sample is written as its two's-complement bit pattern, little-endian.
  for (const std::int16_t sample : samples) Put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

// The length is truncated to whole samples, so 0.5 s gives 11025 silent samples.
SoundMix::SoundMix(double seconds) : Buffer(static_cast<std::size_t>(seconds * SoundRate), 0.0) {}

void SoundMix::Tone(double start, double length, double fromHz, double toHz, double volume, double attack,
                    int harmonics) {
  // The phase is accumulated sample by sample rather than computed as hz * t, so the gliding pitch
  // stays continuous.
  double phase = 0;
  const auto first = static_cast<std::size_t>(start * SoundRate);
  const auto count = static_cast<std::size_t>(length * SoundRate);
  // Samples past the end of the buffer are dropped, and the tone is added to what is already
  // there.
  for (std::size_t i = 0; i < count && first + i < Buffer.size(); ++i) {
    const double t = static_cast<double>(i) / SoundRate;
    const double hz = fromHz + (toHz - fromHz) * t / length;
    phase += 2 * std::numbers::pi * hz / SoundRate;
    double wave = 0;
    // Harmonic h has amplitude 1/h, so more harmonics give a brighter, saw-like tone.
    for (int h = 1; h <= harmonics; ++h) wave += std::sin(phase * h) / h;
    Buffer[first + i] += volume * wave * Envelope(t, length, attack);
  }
}

void SoundMix::Noise(double start, double length, double volume, double smooth, LocalRandom& random, double attack) {
  double value = 0;
  const auto first = static_cast<std::size_t>(start * SoundRate);
  const auto count = static_cast<std::size_t>(length * SoundRate);
  for (std::size_t i = 0; i < count && first + i < Buffer.size(); ++i) {
    const double white = random.Next(65536) / 32768.0 - 1.0;
    // One-pole low-pass filter: smooth 0 passes the white noise unchanged, and values near 1 let
    // it drift slowly.
    value = smooth * value + (1 - smooth) * white;
    Buffer[first + i] += volume * value * Envelope(static_cast<double>(i) / SoundRate, length, attack);
  }
}

std::vector<std::int16_t> SoundMix::Samples() const {
  std::vector<std::int16_t> samples(Buffer.size());
  for (std::size_t i = 0; i < Buffer.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::clamp(Buffer[i], -1.0, 1.0) * 32767);
  return samples;
}

std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int ticksPerQuarter, int microsecondsPerQuarter) {
  std::vector<std::uint8_t> out;
  PutText(out, "MThd");
  Put(out, 6, 4, true);
  Put(out, 1, 2, true);
  // The track count includes the extra tempo track written first.
  Put(out, static_cast<std::uint32_t>(tracks.size() + 1), 2, true);
  Put(out, static_cast<std::uint32_t>(ticksPerQuarter), 2, true);

  const auto writeTrack = [&](const std::vector<std::uint8_t>& events) {
    PutText(out, "MTrk");
    Put(out, static_cast<std::uint32_t>(events.size()), 4, true);
    out.insert(out.end(), events.begin(), events.end());
  };
  // Delta 0, set-tempo meta event with three big-endian bytes of microseconds per quarter (500000
  // is 120 beats a minute), then end of track.
  std::vector<std::uint8_t> tempo = {0x00, 0xFF, 0x51, 0x03};
  Put(tempo, static_cast<std::uint32_t>(microsecondsPerQuarter), 3, true);
  tempo.insert(tempo.end(), {0x00, 0xFF, 0x2F, 0x00});
  writeTrack(tempo);

  for (const MidiTrack& track : tracks) {
    struct Event {
      int Tick;
      // A note-off ending at a tick where the same key starts again must come first, or it would
      // silence the new note.
      int Order;  // note-offs before note-ons at the same tick
      std::uint8_t Status, Data1, Data2;
    };
    std::vector<Event> events;
    for (const MidiNote& note : track.Notes) {
      const auto channel = static_cast<std::uint8_t>(note.Channel & 0x0F);
      events.push_back({note.StartTick, 1, static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note.Key),
                        static_cast<std::uint8_t>(note.Velocity)});
      events.push_back({note.StartTick + note.LengthTicks, 0, static_cast<std::uint8_t>(0x80 | channel),
                        static_cast<std::uint8_t>(note.Key), 0});
    }
    // Stable, so events at the same tick and order keep the order of the notes.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    // Each track opens with a program change on the track's channel at delta 0.
    std::vector<std::uint8_t> bytes = {0x00, static_cast<std::uint8_t>(0xC0 | (track.Channel & 0x0F)),
                                       static_cast<std::uint8_t>(track.Program)};
    int now = 0;
    for (const Event& event : events) {
      // Delta times are measured from the previous event, and every event carries its full status
      // byte.
      PutVariable(bytes, static_cast<std::uint32_t>(event.Tick - now));
      now = event.Tick;
      bytes.insert(bytes.end(), {event.Status, event.Data1, event.Data2});
    }
    bytes.insert(bytes.end(), {0x00, 0xFF, 0x2F, 0x00});
    writeTrack(bytes);
  }
  return out;
}
