// music_score.h -- writing tunes note by note: melodies from a compact note text, accompaniment
// (pads, bass lines, broken chords) from chord symbols and rhythm patterns, and drum grooves from
// step patterns. A Score collects the tracks and becomes a Standard MIDI file.
//
// Note text: tokens separated by blanks.
//   C4 F#5 Bb3      a note (C4 is middle C, key 60); "r" is a rest
//   C4:4            with a length in steps (a step is a sixteenth; 4 = a quarter, 6 = a dotted
//                   quarter); without a length the previous one holds
//   C4+E4+G4:8      notes sounding together
//   >D5:2           an accented note
//   D5:2'           a detached (short) note
//   |               a bar line: checked to fall on a bar boundary, so mistakes stop the build
//
// Chord text: chords separated by blanks, bars by "|"; the chords of a bar share it equally.
// Symbols: root (C, F#, Bb …) then "", "m", "7", "m7", "maj7", "sus2", "sus4", "dim", "5", and an
// optional "/bass", as in "Dm", "A7", "Bbmaj7", "C/E".
//
// Patterns are strings of one character per step, repeated through each chord:
//   bass       R root, 3 third, 5 fifth, O octave, b the note below the root (a step down),
//              - hold, . rest
//   broken     0 … 9 the n-th chord tone counted upward from the lowest of the voicing, - hold, . rest
//   drums      X accent, x hit, o ghost, . rest
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/music_midi.h"

namespace score {

inline constexpr int TicksPerQuarter = 480;
inline constexpr int StepTicks = TicksPerQuarter / 4;

// General MIDI percussion keys (channel 10).
enum Drum {
  Kick = 36,
  SideStick = 37,
  Snare = 38,
  Clap = 39,
  LowTom = 45,
  ClosedHat = 42,
  PedalHat = 44,
  OpenHat = 46,
  MidTom = 47,
  HighTom = 50,
  Crash = 49,
  Ride = 51,
  Tambourine = 54,
  Cowbell = 56,
  Shaker = 70,
  Triangle = 81,
};

int Pitch(std::string_view name);

struct Chord {
  int StartTick;
  int LengthTicks;
  int Root;   // pitch class 0 … 11
  int Bass;   // pitch class of the bass note
  std::vector<int> Intervals;
};

struct DrumLine {
  int Key;
  std::string_view Pattern;
};

class Score {
 public:
  // The time signature numerator / denominator sets the bar: 4 / 4 has 16 steps, 6 / 8 has 12.
  Score(std::string title, double quartersPerMinute, int numerator, int denominator, int keySharps, bool minor);

  int BarTicks() const { return StepsPerBar * StepTicks; }
  int Bar(int bar) const { return bar * BarTicks(); }  // the tick of a bar (counted from 0)

  int AddTrack(std::string name, int channel, int program, int volume, int pan, int reverb);
  // A tempo change at a bar (fractional bars allowed), for a closing slow-down.
  void SetTempo(double bar, double quartersPerMinute);

  // A melody from note text starting at a bar; returns the bar after its end. `gate` is the
  // sounding share of each written length; `transpose` in semitones.
  int Melody(int track, int bar, std::string_view text, int velocity, double gate = 0.92, int transpose = 0);
  // A second voice under a melody: every note of the text is answered by the highest tone of the
  // chord sounding then that lies at least a minor third below it.
  void Harmony(int track, int bar, std::string_view text, const std::vector<Chord>& chords, int velocity,
               double gate = 0.92);
  // The chords of consecutive bars from a bar on.
  std::vector<Chord> Chords(int bar, std::string_view text) const;

  // Sustained chords voiced in the octave from `low` up.
  void Pad(int track, const std::vector<Chord>& chords, int low, int velocity);
  // A bass line; the bass note lies in the octave from `low` up.
  void Bass(int track, const std::vector<Chord>& chords, std::string_view pattern, int low, int velocity);
  // Broken chords over the chord tones from `low` up (two octaves and more).
  void Broken(int track, const std::vector<Chord>& chords, std::string_view pattern, int low, int velocity);
  // A drum groove repeated over `bars` bars from `bar` on.
  void Drums(int track, int bar, int bars, std::initializer_list<DrumLine> lines, int velocity);
  // One drum hit (a crash at a section start, a fill).
  void Hit(int track, double bar, int key, int velocity);

  std::vector<std::uint8_t> Encode(int bars) const;

 private:
  struct Written {
    int Tick;
    int Length;  // sounding length
    std::vector<int> Keys;
    int Velocity;
  };
  // The notes of a note text from a bar on; `end` receives the bar after the last.
  std::vector<Written> Read(int bar, std::string_view text, int velocity, double gate, int& end) const;
  void Add(int track, int tick, int length, int key, int velocity);

  SongHeader Header;
  std::vector<SongTrack> Tracks;
  int StepsPerBar;
};

}  // namespace score
