// music_score.cpp -- tunes written note by note (see music_score.h).
#include "tools/content/music_score.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/content/content.h"

namespace score {

namespace {

// Every parse error stops the build with the offending text in quotes. This function does not
// return.
[[noreturn]] void Fail(std::string_view what, std::string_view where) {
  ContentFail(std::string(what) + " in \"" + std::string(where) + "\"");
}

// The pitch class of a note letter with its accidentals; `used` receives the characters read.
int PitchClass(std::string_view text, std::size_t& used) {
  // Semitones above C for the letters A to G, indexed by the letter minus 'A'.
  static constexpr int Letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') Fail("no note letter", text);
  int pitch = Letters[text[0] - 'A'];
  used = 1;
  while (used < text.size() && (text[used] == '#' || text[used] == 'b')) pitch += text[used++] == '#' ? 1 : -1;
  return (pitch + 12) % 12;
}

// Microseconds per quarter from quarters per minute, rounded; 104 gives 576923.
int Microseconds(double quartersPerMinute) { return static_cast<int>(std::lround(60000000.0 / quartersPerMinute)); }

// Tokens between blanks; a bar line is always a token of its own.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> tokens;
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    // A bar line splits off even when no blank surrounds it, so "C4:4|" yields "C4:4" and "|".
    if (i < text.size() && text[i] == '|') {
      tokens.push_back(text.substr(i++, 1));
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !blank(text[i]) && text[i] != '|') ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// The voicing of a chord: its tones from `low` up within one octave, sorted, then repeated an
// octave and two octaves higher.
std::vector<int> Voicing(const Chord& chord, int low) {
  std::vector<int> tones;
  // Each interval is placed within the octave low … low + 11. The double modulo keeps negative
  // differences in range. For Dm (root 2; intervals 0, 3, 7) with low 57: D is 2 - 57 = -55, which
  // becomes -7, then 5, giving 62; F gives 65; A gives 57. Sorted, that is 57, 62, 65.
  for (const int interval : chord.Intervals) tones.push_back(low + ((chord.Root + interval - low) % 12 + 12) % 12);
  std::sort(tones.begin(), tones.end());
  // Duplicate pitch classes are removed, so tones.size() is the count of distinct chord tones. Pad
  // relies on that count.
  tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
  const std::size_t count = tones.size();
  for (int octave = 1; octave <= 2; ++octave)
    for (std::size_t i = 0; i < count; ++i) tones.push_back(tones[i] + 12 * octave);
  return tones;
}

}  // namespace

// Pitch numbers follow MIDI: C4 is 12 × (4 + 1) + 0 = 60. Only one octave digit is read.
int Pitch(std::string_view name) {
  std::size_t used = 0;
  const int pitchClass = PitchClass(name, used);
  // The octave follows the letter; "Cb" and "B#" belong to the written octave's neighbours.
  if (used >= name.size() || name[used] < '0' || name[used] > '9') Fail("no octave", name);
  const int octave = name[used] - '0';
  int key = 12 * (octave + 1) + pitchClass;
  // "Cb4" has pitch class 11 and would be 71, so it is moved down to 59 (B3). "B#3" would be 48
  // and is moved up to 60.
  if (name[0] == 'C' && pitchClass == 11) key -= 12;
  if (name[0] == 'B' && pitchClass == 0) key += 12;
  return key;
}

// Integer steps of a sixteenth: 4/4 gives 4 × 16 / 4 = 16 steps and 1920 ticks; 6/8 gives 12 steps
// and 1440 ticks.
Score::Score(std::string title, double quartersPerMinute, int numerator, int denominator, int keySharps, bool minor)
    : StepsPerBar(numerator * 16 / denominator) {
  Header.Title = std::move(title);
  Header.TicksPerQuarter = TicksPerQuarter;
  // The tick-0 tempo that EncodeSong requires.
  Header.Tempo.push_back({0, Microseconds(quartersPerMinute)});
  Header.Numerator = numerator;
  Header.Denominator = denominator;
  Header.KeySharps = keySharps;
  Header.Minor = minor;
}

// The returned index is the `track` argument for every other method.
int Score::AddTrack(std::string name, int channel, int program, int volume, int pan, int reverb) {
  SongTrack track;
  track.Name = std::move(name);
  track.Channel = channel;
  track.Program = program;
  track.Volume = volume;
  track.Pan = pan;
  track.Reverb = reverb;
  Tracks.push_back(std::move(track));
  return static_cast<int>(Tracks.size()) - 1;
}

void Score::SetTempo(double bar, double quartersPerMinute) {
  // Fractional bars are rounded to a tick; in 4/4, bar 28.5 gives 54720. Marks are appended
  // unsorted, and Encode sorts them.
  Header.Tempo.push_back({static_cast<int>(std::lround(bar * BarTicks())), Microseconds(quartersPerMinute)});
}

// Every note passes through here. Velocity gets a metrical accent, the length becomes at least 1
// tick, and the channel is taken from the track.
void Score::Add(int track, int tick, int length, int key, int velocity) {
  // A stronger touch on the first beat of a bar and on the middle of it.
  const int step = (tick % BarTicks()) / StepTicks;
  int accent = -2;
  // Only notes on a step boundary are accented. Step 0 gets +6, the half bar +3 (step 8 in 4/4,
  // step 6 in 6/8), and other multiples of four +1. All remaining notes, off-grid ones included,
  // get -2.
  if (tick % StepTicks == 0) {
    if (step == 0) accent = 6;
    else if (step * 2 == StepsPerBar) accent = 3;
    else if (step % 4 == 0) accent = 1;
  }
  Tracks[static_cast<std::size_t>(track)].Notes.push_back(
      {tick, std::max(length, 1), Tracks[static_cast<std::size_t>(track)].Channel, key, std::clamp(velocity + accent, 1, 127)});
}

std::vector<Score::Written> Score::Read(int bar, std::string_view text, int velocity, double gate, int& end) const {
  std::vector<Written> notes;
  const int start = Bar(bar);
  int tick = start;
  // The length carries over from one token to the next and starts at a quarter, 4 steps.
  int steps = 4;
  for (std::string_view token : Split(text)) {
    if (token == "|") {
      // The bar line is checked relative to the text's own start, so a misplaced length stops the
      // build at the first bar line it shifts.
      if ((tick - start) % BarTicks() != 0) Fail("a bar line off the bar", text.substr(0, 60));
      continue;
    }
    bool accent = false, detached = false;
    // Split never yields an empty token, so front() has a character to read.
    if (token.front() == '>') {
      accent = true;
      token.remove_prefix(1);
    }
    if (!token.empty() && token.back() == '\'') {
      detached = true;
      token.remove_suffix(1);
    }
    const std::size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
      // Only digits may follow the colon; the new length in steps is kept for the tokens after it.
      steps = 0;
      for (const char digit : token.substr(colon + 1)) {
        if (digit < '0' || digit > '9') Fail("a bad length", token);
        steps = steps * 10 + (digit - '0');
      }
      token = token.substr(0, colon);
    }
    const int length = steps * StepTicks;
    // A rest only moves the tick forward.
    if (token != "r") {
      // The sounding length is the written length times the gate (0.45 if detached), truncated,
      // and never below half a step. For example C4:4 at 0.92 gives 480 × 0.92 = 441 ticks. An
      // accent adds 14 to the velocity.
      Written note{tick, std::max(static_cast<int>(length * (detached ? 0.45 : gate)), StepTicks / 2), {},
                   velocity + (accent ? 14 : 0)};
      std::size_t from = 0;
      while (from < token.size()) {
        std::size_t plus = token.find('+', from);
        if (plus == std::string_view::npos) plus = token.size();
        note.Keys.push_back(Pitch(token.substr(from, plus - from)));
        from = plus + 1;
      }
      notes.push_back(std::move(note));
    }
    tick += length;
  }
  // The text must fill whole bars. `end` is then the bar after them; eight bars from bar 4 give
  // 12.
  if ((tick - start) % BarTicks() != 0) Fail("a melody that does not fill its last bar", text.substr(0, 60));
  end = bar + (tick - start) / BarTicks();
  return notes;
}

int Score::Melody(int track, int bar, std::string_view text, int velocity, double gate, int transpose) {
  int end = 0;
  for (const Written& note : Read(bar, text, velocity, gate, end))
    for (const int key : note.Keys) Add(track, note.Tick, note.Length, key + transpose, note.Velocity);
  return end;
}

void Score::Harmony(int track, int bar, std::string_view text, const std::vector<Chord>& chords, int velocity,
                    double gate) {
  int end = 0;
  for (const Written& note : Read(bar, text, velocity, gate, end)) {
    const Chord* sounding = nullptr;
    for (const Chord& chord : chords)
      if (chord.StartTick <= note.Tick && note.Tick < chord.StartTick + chord.LengthTicks) sounding = &chord;
    if (sounding == nullptr) Fail("a harmony note without a chord", text.substr(0, 60));
    // Only the first key of a chord token is answered.
    const int top = note.Keys.front();
    int best = -1;
    // The voicing starts a tenth below the note, so its lowest octave already holds every chord
    // tone at least a minor third below. For E5 (76) over Em, with low 61: 64, 67, 71, 76 …; the
    // highest tone at or below 73 is 71, B4.
    for (const int tone : Voicing(*sounding, top - 15))
      if (tone <= top - 3) best = std::max(best, tone);
    Add(track, note.Tick, note.Length, best, note.Velocity);
  }
}

std::vector<Chord> Score::Chords(int bar, std::string_view text) const {
  std::vector<Chord> chords;
  std::vector<std::string_view> inBar;
  int current = bar;
  const auto flush = [&] {
    // An empty bar, as in two bar lines with nothing between them, adds no chord and does not
    // advance `current`.
    if (inBar.empty()) return;
    // Chords share the bar by integer division; three chords in a 1920-tick bar get 640 each.
    const int share = BarTicks() / static_cast<int>(inBar.size());
    for (std::size_t i = 0; i < inBar.size(); ++i) {
      std::string_view symbol = inBar[i];
      Chord chord;
      chord.StartTick = Bar(current) + static_cast<int>(i) * share;
      chord.LengthTicks = share;
      std::size_t used = 0;
      chord.Root = PitchClass(symbol, used);
      chord.Bass = chord.Root;
      std::string_view quality = symbol.substr(used);
      const std::size_t slash = quality.find('/');
      if (slash != std::string_view::npos) {
        std::size_t bassUsed = 0;
        // Only the pitch class after the slash is read. Bass uses it for the root; the voicings
        // ignore it.
        chord.Bass = PitchClass(quality.substr(slash + 1), bassUsed);
        quality = quality.substr(0, slash);
      }
      // Intervals in semitones above the root. The ninth (14) is folded into the octave by
      // Voicing.
      static const std::map<std::string_view, std::vector<int>> Qualities = {
          {"", {0, 4, 7}},          {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
          {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},    {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
          {"5", {0, 7}},            {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 14}}};
      const auto found = Qualities.find(quality);
      if (found == Qualities.end()) Fail("an unknown chord", symbol);
      chord.Intervals = found->second;
      chords.push_back(std::move(chord));
    }
    inBar.clear();
    ++current;
  };
  for (const std::string_view token : Split(text)) {
    if (token == "|") flush();
    else inBar.push_back(token);
  }
  flush();
  return chords;
}

void Score::Pad(int track, const std::vector<Chord>& chords, int low, int velocity) {
  for (const Chord& chord : chords) {
    const std::vector<int> tones = Voicing(chord, low);
    // tones.size() / 3 is the count of distinct chord tones, so the pad sounds only the first
    // octave of the voicing. It is shortened by a quarter step (30 ticks), so the next chord
    // strikes anew.
    for (std::size_t i = 0; i < tones.size() / 3; ++i)
      Add(track, chord.StartTick, chord.LengthTicks - StepTicks / 4, tones[i], velocity);
  }
}

void Score::Bass(int track, const std::vector<Chord>& chords, std::string_view pattern, int low, int velocity) {
  for (const Chord& chord : chords) {
    // The root takes the slash bass, if any, while the fifth and third follow the chord's root,
    // all folded into the octave from `low`. "Third" is the second interval listed, so a "5" chord
    // gives its fifth there and "sus4" gives its fourth.
    const int root = low + ((chord.Bass - low) % 12 + 12) % 12;
    const int fifth = low + ((chord.Root + 7 - low) % 12 + 12) % 12;
    const int third = low + ((chord.Root + chord.Intervals[1] - low) % 12 + 12) % 12;
    const int steps = chord.LengthTicks / StepTicks;
    for (int s = 0; s < steps; ++s) {
      // The pattern restarts at every chord and repeats through its steps.
      const char c = pattern[static_cast<std::size_t>(s) % pattern.size()];
      int key = 0;
      switch (c) {
        case 'R': key = root; break;
        case '3': key = third; break;
        case '5': key = fifth; break;
        case 'O': key = root + 12; break;
        // 'b' is two semitones below the root, a passing tone under it.
        case 'b': key = root - 2; break;
        case '-':
        case '.': continue;
        default: Fail("a bad bass step", pattern);
      }
      int length = 1;
      while (s + length < steps && pattern[static_cast<std::size_t>(s + length) % pattern.size()] == '-') ++length;
      Add(track, chord.StartTick + s * StepTicks, length * StepTicks - StepTicks / 6, key, velocity);
    }
  }
}

void Score::Broken(int track, const std::vector<Chord>& chords, std::string_view pattern, int low, int velocity) {
  for (const Chord& chord : chords) {
    const std::vector<int> tones = Voicing(chord, low);
    const int steps = chord.LengthTicks / StepTicks;
    for (int s = 0; s < steps; ++s) {
      const char c = pattern[static_cast<std::size_t>(s) % pattern.size()];
      if (c == '-' || c == '.') continue;
      if (c < '0' || c > '9') Fail("a bad broken-chord step", pattern);
      const auto index = static_cast<std::size_t>(c - '0');
      // The index counts into the whole voicing; a triad has 9 tones, so digits 0 … 8 are valid.
      if (index >= tones.size()) Fail("a broken-chord step above the voicing", pattern);
      int length = 1;
      while (s + length < steps && pattern[static_cast<std::size_t>(s + length) % pattern.size()] == '-') ++length;
      Add(track, chord.StartTick + s * StepTicks, length * StepTicks - StepTicks / 6, tones[index], velocity);
    }
  }
}

void Score::Drums(int track, int bar, int bars, std::initializer_list<DrumLine> lines, int velocity) {
  for (int b = bar; b < bar + bars; ++b) {
    for (const DrumLine& line : lines) {
      // Every line must cover exactly one bar: 16 characters in 4/4, 12 in 6/8.
      if (static_cast<int>(line.Pattern.size()) != StepsPerBar) Fail("a drum pattern not one bar long", line.Pattern);
      for (int s = 0; s < StepsPerBar; ++s) {
        const char c = line.Pattern[static_cast<std::size_t>(s)];
        if (c == '.') continue;
        // X is the velocity plus 18, x the velocity, o the velocity minus 30; any other character
        // gives -1 and fails. Add then applies the metrical accent.
        const int hit = c == 'X' ? velocity + 18 : c == 'x' ? velocity : c == 'o' ? velocity - 30 : -1;
        if (hit < 0) Fail("a bad drum step", line.Pattern);
        Add(track, Bar(b) + s * StepTicks, StepTicks, line.Key, hit);
      }
    }
  }
}

void Score::Hit(int track, double bar, int key, int velocity) {
  // One step long at a fractional bar rounded to a tick; in 4/4, bar 4 is tick 7680.
  Add(track, static_cast<int>(std::lround(bar * BarTicks())), StepTicks, key, velocity);
}

std::vector<std::uint8_t> Score::Encode(int bars) const {
  SongHeader header = Header;
  // The piece ends at the start of bar `bars`. Notes beyond that are cut or dropped by EncodeSong.
  header.EndTick = Bar(bars);
  std::sort(header.Tempo.begin(), header.Tempo.end(), [](const TempoMark& a, const TempoMark& b) { return a.Tick < b.Tick; });
  std::vector<SongTrack> tracks = Tracks;
  for (SongTrack& track : tracks) {
    // A note may not run into the next one of the same key: the second note-on would be cut by
    // the first one's note-off.
    std::stable_sort(track.Notes.begin(), track.Notes.end(), [](const MidiNote& a, const MidiNote& b) {
      return a.Key != b.Key ? a.Key < b.Key : a.StartTick < b.StartTick;
    });
    for (std::size_t i = 0; i + 1 < track.Notes.size(); ++i) {
      MidiNote& note = track.Notes[i];
      const MidiNote& next = track.Notes[i + 1];
      // An overlapping note is cut to end 10 ticks before the next one. A note starting at 0 with
      // length 500 before a note at 480 becomes 470 long. Two notes with the same start leave the
      // first at 1 tick.
      if (next.Key == note.Key && note.StartTick + note.LengthTicks > next.StartTick)
        note.LengthTicks = std::max(next.StartTick - note.StartTick - 10, 1);
    }
    // The notes are put back in time order for the encoder.
    std::stable_sort(track.Notes.begin(), track.Notes.end(),
                     [](const MidiNote& a, const MidiNote& b) { return a.StartTick < b.StartTick; });
  }
  return EncodeSong(header, tracks);
}

}  // namespace score
