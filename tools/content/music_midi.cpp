// music_midi.cpp -- Standard MIDI files of the game's tunes (see music_midi.h).
#include "tools/content/music_midi.h"

#include <algorithm>

#include "tools/content/content.h"

namespace {

// Writes the low `bytes` bytes of `value`, most significant first, as the MIDI header and chunk
// lengths need; for example 6 with 4 bytes gives 00 00 00 06. Any higher bytes are dropped.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Writes a MIDI variable-length quantity of seven bits per byte. The groups are collected lowest
// first in a five-byte buffer, which fits any 32-bit value, and then written back to front. Every
// group but the last carries the top bit. For example 480 gives the low group 0x60, then 3 | 0x80
// = 0x83, so the output is 83 60.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[5];
  int count = 0;
  bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
  while (value >>= 7) bytes[count++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
  while (count > 0) out.push_back(bytes[--count]);
}

// Copies the characters without the terminating zero, as chunk tags such as "MTrk" need.
void PutText(std::vector<std::uint8_t>& out, const char* text) {
  while (*text) out.push_back(static_cast<std::uint8_t>(*text++));
}

// One track event at an absolute tick. Bytes hold the status and data only; TrackBytes adds the
// delta time in front when the track is written.
struct Event {
  int Tick;
  int Order;  // meta and controllers first, then note-offs, then note-ons
  std::vector<std::uint8_t> Bytes;
};

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// A meta event: FF, the type, the data length as a variable quantity, then the data. It has Order
// 0, so it sorts before any note at the same tick.
Event Meta(int tick, int type, const std::vector<std::uint8_t>& data) {
  Event event{tick, 0, {0xFF, Byte(type)}};
  PutVariable(event.Bytes, static_cast<std::uint32_t>(data.size()));
  event.Bytes.insert(event.Bytes.end(), data.begin(), data.end());
  return event;
}

// A track-name meta event (type 3) at tick 0.
Event Name(const std::string& name) { return Meta(0, 0x03, std::vector<std::uint8_t>(name.begin(), name.end())); }

// The sort is stable and orders by tick, then Order, so events of equal tick and order keep the
// order they were pushed. At a shared tick a note-off (1) comes before a note-on (2), so a key
// that ends where it starts again is released before it sounds anew. Ticks are written as deltas
// from the previous event.
std::vector<std::uint8_t> TrackBytes(std::vector<Event> events, int endTick) {
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::vector<std::uint8_t> bytes;
  int now = 0;
  for (const Event& event : events) {
    PutVariable(bytes, static_cast<std::uint32_t>(event.Tick - now));
    now = event.Tick;
    bytes.insert(bytes.end(), event.Bytes.begin(), event.Bytes.end());
  }
  // End of track (FF 2F 00) falls at endTick, so every track is exactly the length of the piece.
  PutVariable(bytes, static_cast<std::uint32_t>(endTick - now));
  bytes.insert(bytes.end(), {0xFF, 0x2F, 0x00});
  return bytes;
}

void PutTrack(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
  PutText(out, "MTrk");
  PutBig(out, static_cast<std::uint32_t>(bytes.size()), 4);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The smallest power with 2^power >= value. The time-signature event stores the denominator this
// way, so 4 gives 2 and 8 gives 3.
int Log2(int value) {
  int power = 0;
  while ((1 << power) < value) ++power;
  return power;
}

}  // namespace

// Writes format 1: a conductor track for the title, signatures and tempo, then one track per
// SongTrack.
std::vector<std::uint8_t> EncodeSong(const SongHeader& header, const std::vector<SongTrack>& tracks) {
  // A tempo at tick 0 is required, and the caller must sort the marks, because TrackBytes takes
  // deltas from the last written tick.
  if (header.Tempo.empty() || header.Tempo.front().Tick != 0) ContentFail("a tune has no starting tempo");
  if (header.EndTick <= 0) ContentFail("a tune has no length");

  std::vector<std::uint8_t> out;
  PutText(out, "MThd");
  PutBig(out, 6, 4);
  PutBig(out, 1, 2);
  // One more track than given, for the conductor track.
  PutBig(out, static_cast<std::uint32_t>(tracks.size() + 1), 2);
  PutBig(out, static_cast<std::uint32_t>(header.TicksPerQuarter), 2);

  // The tempo track: title, time signature, key signature and the tempo marks.
  std::vector<Event> conductor;
  conductor.push_back(Name(header.Title));
  // Compound meters such as 6/8 click on the dotted quarter: 36 MIDI clocks, that is 24 per
  // quarter times 1.5. All others click on 24. The last data byte, 8, is the count of 32nd notes
  // per quarter.
  const int clocksPerClick = header.Denominator == 8 && header.Numerator % 3 == 0 ? 36 : 24;
  conductor.push_back(Meta(0, 0x58, {Byte(header.Numerator), Byte(Log2(header.Denominator)), Byte(clocksPerClick), 8}));
  // Byte keeps the low eight bits, so a flat key such as -2 is written as 0xFE, the signed byte
  // the key-signature event expects.
  conductor.push_back(Meta(0, 0x59, {Byte(header.KeySharps), Byte(header.Minor ? 1 : 0)}));
  for (const TempoMark& mark : header.Tempo) {
    std::vector<std::uint8_t> data;
    PutBig(data, static_cast<std::uint32_t>(mark.MicrosecondsPerQuarter), 3);
    conductor.push_back(Meta(mark.Tick, 0x51, data));
  }
  PutTrack(out, TrackBytes(conductor, header.EndTick));

  for (const SongTrack& track : tracks) {
    const std::uint8_t channel = Byte(track.Channel & 0x0F);
    std::vector<Event> events;
    events.push_back(Name(track.Name));
    // These setup events all have tick 0 and Order 0, so the stable sort keeps them in this order.
    // The controller reset (121) therefore comes before the volume, pan, reverb and program
    // settings that follow it.
    events.push_back({0, 0, {Byte(0xB0 | channel), 121, 0}});  // reset controllers
    events.push_back({0, 0, {Byte(0xB0 | channel), 7, Byte(track.Volume)}});
    events.push_back({0, 0, {Byte(0xB0 | channel), 10, Byte(track.Pan)}});
    events.push_back({0, 0, {Byte(0xB0 | channel), 91, Byte(track.Reverb)}});
    events.push_back({0, 0, {Byte(0xC0 | channel), Byte(track.Program)}});
    for (const MidiNote& note : track.Notes) {
      // Notes that start at or after the end, or that have no length, are left out without an
      // error.
      if (note.StartTick >= header.EndTick || note.LengthTicks <= 0) continue;
      if (note.Key < 0 || note.Key > 127 || note.Velocity < 1 || note.Velocity > 127)
        ContentFail("a tune has a note out of range in track " + track.Name);
      // A note that runs past the end of the piece is cut at EndTick, so its note-off is never
      // later than the end-of-track event.
      const int end = std::min(note.StartTick + note.LengthTicks, header.EndTick);
      events.push_back({note.StartTick, 2, {Byte(0x90 | channel), Byte(note.Key), Byte(note.Velocity)}});
      // The note-off uses release velocity 64. Its Order of 1 sorts it ahead of a note-on at the
      // same tick.
      events.push_back({end, 1, {Byte(0x80 | channel), Byte(note.Key), 64}});
    }
    PutTrack(out, TrackBytes(events, header.EndTick));
  }
  return out;
}
