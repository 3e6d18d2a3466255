// music_tunes.cpp -- the five tunes of Music.q7g, written note by note.
//
// Each has a short introduction, a main theme (A), a contrasting middle (B), the theme again and
// a close. Instruments are General MIDI; drums are on channel 10 (index 9).
#include "tools/content/music_tunes.h"

#include "tools/content/music_score.h"

using namespace score;

namespace {

// General MIDI instruments.
enum Instrument {
  // General MIDI program numbers counted from 0.
  Piano = 0,
  Vibraphone = 11,
  Marimba = 12,
  NylonGuitar = 24,
  AcousticBass = 32,
  FingerBass = 33,
  FretlessBass = 35,
  SynthBass = 38,
  Contrabass = 43,
  Pizzicato = 45,
  Harp = 46,
  Timpani = 47,
  Strings = 48,
  SlowStrings = 49,
  Trumpet = 56,
  Trombone = 57,
  FrenchHorn = 60,
  Oboe = 68,
  Flute = 73,
  SquareLead = 80,
  SawLead = 81,
};

// Channel index 9 is General MIDI's percussion channel 10.
constexpr int DrumChannel = 9;

}  // namespace

// --- Frontend: D major, 104 beats a minute, 30 bars ---------------------------------------------

std::vector<std::uint8_t> TuneFrontend() {
  // D major (two sharps), 4/4: 16 steps and 1920 ticks to a bar.
  Score song("Frontend", 104, 4, 4, 2, false);
  // AddTrack takes the name, channel, program, volume, pan and reverb; each melodic track has its
  // own channel, so its settings stay apart.
  const int lead = song.AddTrack("Trumpet", 0, Trumpet, 100, 70, 50);
  const int horns = song.AddTrack("Horns", 1, FrenchHorn, 90, 50, 60);
  const int strings = song.AddTrack("Strings", 2, Strings, 80, 80, 70);
  const int harp = song.AddTrack("Harp", 3, Harp, 85, 40, 50);
  const int bass = song.AddTrack("Bass", 4, FingerBass, 100, 64, 20);
  const int timpani = song.AddTrack("Timpani", 5, Timpani, 100, 64, 50);
  const int drums = song.AddTrack("Drums", DrumChannel, 0, 90, 64, 40);

  // The sections lie at bars 0–3, 4–11, 12–19, 20–27 and 28–29, and Encode(30) ends the piece
  // right after them. "Em A" gives each chord half of bar 26.
  const auto intro = song.Chords(0, "D | G | Bm | A");
  const auto themeA = song.Chords(4, "D | A | Bm | G | D | G | Em | A");
  const auto middle = song.Chords(12, "G | A | F#m | Bm | G | A | Bm | A");
  const auto themeEnd = song.Chords(20, "D | A | Bm | G | D | G | Em A | D");
  const auto close = song.Chords(28, "G A | D");

  // Introduction: a horn call over held strings, the timpani rolling into the theme.
  song.Melody(horns, 0, "A3:4 D4:12 | B3:4 G4:12 | F#4:6 E4:2 D4:4 B3:4 | C#4:8 A3:8 |", 84, 0.97);
  song.Pad(strings, intro, 57, 58);
  // One root held through each bar: 16 × 120 - 20 = 1900 ticks. Low 36 places D at 38 and G at 43.
  song.Bass(bass, intro, "R---------------", 36, 70);
  // Sixteen one-step A1 notes (key 33) make the roll. Each sounds 110 ticks (120 × 0.92), and the
  // metrical accents shape it.
  song.Melody(timpani, 0, "D2:4 r:12 | G1:4 r:12 | B1:4 r:12 | A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 |", 80);

  // Eight bars that Melody places from bar 4, so it returns 12.
  const char* const melodyA =
      "A4:6 F#4:2 A4:4 D5:4 | C#5:6 B4:2 A4:4 E4:4 | F#4:4 B4:4 D5:4 C#5:2 B4:2 | B4:6 A4:2 G4:4 B4:4 |"
      "A4:6 F#4:2 A4:4 D5:4 | E5:6 D5:2 B4:4 G5:4 | G5:4 E5:2 D5:2 E5:4 B4:4 | C#5:4 E5:4 A4:8 |";
  const char* const melodyB =
      "D5:4 G5:4 F#5:4 E5:4 | E5:6 C#5:2 A4:8 | C#5:4 F#5:4 E5:4 C#5:4 | D5:6 C#5:2 B4:8 |"
      "G5:4 F#5:2 E5:2 D5:4 B4:4 | C#5:4 E5:4 A5:8 | F#5:4 D5:4 B4:4 D5:4 | E5:8 E5:2 F#5:2 G5:2 E5:2 |";
  const char* const melodyEnd =
      "A4:6 F#4:2 A4:4 D5:4 | C#5:6 B4:2 A4:4 E4:4 | F#4:4 B4:4 D5:4 C#5:2 B4:2 | B4:6 A4:2 G4:4 B4:4 |"
      "A4:6 F#4:2 A4:4 D5:4 | E5:6 D5:2 B4:4 G5:4 | G5:4 E5:2 D5:2 E5:4 C#5:4 | D5:12 r:4 |";

  // Theme.
  song.Melody(lead, 4, melodyA, 88);
  song.Pad(strings, themeA, 57, 52);
  // From low 50 a D chord voices 50, 54, 57, 62, 66 …, and each digit is held for two steps.
  song.Broken(harp, themeA, "0-1-2-3-4-3-2-1-", 50, 62);
  // Root, root, fifth, then the octave above the root, with holds, over 16 steps; each chord in
  // theme A fills a whole bar, so the pattern plays once per chord.
  song.Bass(bass, themeA, "R---R-5-O---5---", 36, 84);
  // Seven bars of groove, then a one-bar snare fill in bar 11 leading into the middle.
  song.Drums(drums, 4, 7, {{Kick, "X.......x.x....."}, {Snare, "....x.......x..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}}, 64);
  song.Drums(drums, 11, 1, {{Kick, "X.......x......."}, {Snare, "....x...x.x.xxxx"}, {ClosedHat, "x.x.x.x........."}}, 64);
  // Bar 4 lands on tick 7680, the first beat of the theme.
  song.Hit(drums, 4, Crash, 86);

  // Middle: the tune climbs, the horns hold the chords, the ride drives.
  song.Melody(lead, 12, melodyB, 94);
  // In the middle the horns turn from melody to chords, voiced from G3 (55).
  song.Pad(horns, middle, 55, 60);
  song.Pad(strings, middle, 62, 60);
  song.Broken(harp, middle, "0-2-4-2-1-3-5-3-", 50, 62);
  song.Bass(bass, middle, "R-R-5-R-O-R-5-R-", 36, 84);
  song.Drums(drums, 12, 7, {{Kick, "X..x..x...x....."}, {Snare, "....x.......x..."}, {Ride, "x.x.x.x.x.x.x.x."}}, 66);
  // The toms step down from high to low through the second half of bar 19.
  song.Drums(drums, 19, 1, {{Kick, "X..x..x........."}, {Snare, "....x..........."}, {HighTom, "........x.x....."},
                            {MidTom, "............x.x."}, {LowTom, ".............x.x"}}, 70);
  song.Hit(drums, 12, Crash, 86);

  // Theme again, fuller, then the close.
  song.Melody(lead, 20, melodyEnd, 96);
  // The horns double the closing theme an octave below, softer, on their own channel.
  song.Melody(horns, 20, melodyEnd, 62, 0.92, -12);
  song.Pad(strings, themeEnd, 57, 60);
  song.Broken(harp, themeEnd, "0-1-2-3-4-3-2-1-", 50, 62);
  song.Bass(bass, themeEnd, "R---R-5-O---5---", 36, 88);
  song.Drums(drums, 20, 8, {{Kick, "X.......x.x....."}, {Snare, "....x.......x..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}}, 68);
  song.Hit(drums, 20, Crash, 90);

  // The accent adds 14 to the last D, and the rest fills the final bar.
  song.Melody(lead, 28, "B4:8 C#5:8 | >D5:12 r:4 |", 98);
  song.Pad(horns, close, 55, 70);
  song.Pad(strings, close, 57, 66);
  song.Melody(bass, 28, "G2:8 A2:8 | >D2:4 r:12 |", 90);
  song.Melody(timpani, 28, "G1:8 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 | >D2:4 r:12 |", 84);
  song.Hit(drums, 29, Crash, 96);
  song.Hit(drums, 29, Kick, 96);
  // The tempo slows at bars 28 and 29; Encode sorts these marks after the first.
  song.SetTempo(28, 100);
  song.SetTempo(29, 92);
  // EndTick is 30 × 1920 = 57600.
  return song.Encode(30);
}

// --- Credits: B flat major, 80 beats a minute, 22 bars ------------------------------------------

std::vector<std::uint8_t> TuneCredits() {
  // B flat major (two flats) at 80 quarters a minute.
  Score song("Credits", 80, 4, 4, -2, false);
  const int right = song.AddTrack("Piano", 0, Piano, 100, 58, 50);
  const int left = song.AddTrack("Piano left hand", 1, Piano, 84, 70, 50);
  const int strings = song.AddTrack("Strings", 2, SlowStrings, 72, 84, 80);
  const int bass = song.AddTrack("Fretless bass", 3, FretlessBass, 92, 64, 30);
  const int vibes = song.AddTrack("Vibraphone", 4, Vibraphone, 70, 40, 70);

  const auto intro = song.Chords(0, "Bb | Eb");
  const auto themeA = song.Chords(2, "Bb | F | Gm | Eb | Bb | Eb | Cm | F");
  const auto middle = song.Chords(10, "Gm | Eb | Bb | F | Gm | Cm | Eb | F");
  const auto close = song.Chords(18, "Bb | Eb | Cm F | Bb");

  // From low 46 (Bb2) a Bb chord voices 46, 50, 53, 58, 62 …; the pattern rises to index 5 and
  // falls back.
  song.Broken(left, intro, "0-2-3-4-5-4-3-2-", 46, 60);
  song.Pad(strings, intro, 58, 48);

  // Eight bars from bar 2, ending at bar 10 where the middle starts.
  song.Melody(right, 2,
              "D5:6 C5:2 Bb4:4 F5:4 | F5:6 Eb5:2 C5:8 | D5:4 G5:4 F5:4 D5:4 | Eb5:6 D5:2 Bb4:8 |"
              "D5:6 C5:2 Bb4:4 F5:4 | G5:6 F5:2 Eb5:4 G5:4 | F5:4 Eb5:4 D5:4 C5:4 | C5:12 r:4 |",
              76, 0.97);
  song.Broken(left, themeA, "0-2-3-4-5-4-3-2-", 46, 56);
  song.Pad(strings, themeA, 58, 46);
  song.Bass(bass, themeA, "R-------5-------", 34, 74);

  song.Melody(right, 10,
              "Bb5:6 A5:2 G5:8 | G5:6 F5:2 Eb5:8 | F5:4 D5:4 Bb4:4 D5:4 | C5:12 F5:4 |"
              "G5:6 F5:2 D5:4 G5:4 | Eb5:6 D5:2 C5:4 Eb5:4 | G5:4 F5:4 Eb5:4 G5:4 | F5:8 A4:4 C5:4 |",
              82, 0.97);
  song.Broken(left, middle, "0-2-4-2-3-2-4-2-", 46, 58);
  song.Pad(strings, middle, 62, 56);
  song.Bass(bass, middle, "R-----5-O-------", 34, 78);
  // One held note per bar, 16 steps.
  song.Melody(vibes, 10, "D5:16 | Bb4:16 | D5:16 | A4:16 | Bb4:16 | G4:16 | Bb4:16 | C5:16 |", 52);

  // "Bb4+D5:16" sounds both keys together for the last bar.
  song.Melody(right, 18, "D5:6 C5:2 Bb4:4 F5:4 | G5:6 F5:2 Eb5:4 G5:4 | F5:4 Eb5:4 D5:4 C5:4 | Bb4+D5:16 |", 78, 0.97);
  song.Melody(vibes, 18, "D6:6 C6:2 Bb5:4 F6:4 | G6:6 F6:2 Eb6:4 G6:4 | F6:4 Eb6:4 D6:4 C6:4 | Bb5:16 |", 44);
  // The broken chords and the bass use only bars 18–20 here, so bar 21 carries just the held chord
  // and low note given below.
  song.Broken(left, song.Chords(18, "Bb | Eb | Cm F"), "0-2-3-4-5-4-3-2-", 46, 54);
  song.Melody(left, 21, "Bb2+F3+Bb3:16 |", 56);
  song.Pad(strings, close, 58, 50);
  song.Bass(bass, song.Chords(18, "Bb | Eb | Cm F"), "R-------5-------", 34, 72);
  song.Melody(bass, 21, "Bb1:16 |", 70);
  // The tempo eases to 74 at bar 20 and to 64 at bar 21.
  song.SetTempo(20, 74);
  song.SetTempo(21, 64);
  return song.Encode(22);
}

// --- Digging: F major, 6/8, 84 quarters (56 dotted quarters) a minute, 32 bars -------------------

std::vector<std::uint8_t> TuneDigging() {
  // 6/8 gives 12 steps and 1440 ticks to a bar. The tempo counts quarters, so 84 quarters are 56
  // dotted quarters.
  Score song("Digging", 84, 6, 8, -1, false);
  const int flute = song.AddTrack("Flute", 0, Flute, 96, 56, 60);
  const int marimba = song.AddTrack("Marimba", 1, Marimba, 86, 80, 40);
  const int guitar = song.AddTrack("Guitar", 2, NylonGuitar, 92, 44, 40);
  const int bass = song.AddTrack("Bass", 3, AcousticBass, 96, 64, 20);
  const int drums = song.AddTrack("Percussion", DrumChannel, 0, 72, 64, 40);

  const auto intro = song.Chords(0, "F | Bb | F | C");
  const auto themeA = song.Chords(4, "F | Dm | Bb | C | F | Am | Bb | C");
  const auto middle = song.Chords(12, "Dm | Bb | C | F | Dm | Gm | Bb | C");
  const auto themeEnd = song.Chords(20, "F | Dm | Bb | C | F | Am | Bb C | F");
  const auto close = song.Chords(28, "Bb | C | F | F");

  // A 12-character pattern covers one 6/8 bar per chord.
  song.Broken(guitar, intro, "0-2-4-5-4-2-", 48, 66);
  song.Melody(marimba, 0, "F4:2 A4:2 C5:2 F5:4 r:2 | D5:2 F5:2 D5:2 Bb4:6 | A4:2 C5:2 F5:2 A5:4 G5:2 | E5:6 C5:6 |", 70);
  // The bass begins at bar 2 with its own two chords, and the intro's first two bars go without
  // it.
  song.Bass(bass, song.Chords(2, "F | C"), "R-----5-----", 36, 70);

  const char* const melodyA =
      "A4:4 C5:2 F5:4 E5:2 | D5:4 C5:2 A4:6 | Bb4:4 D5:2 F5:4 D5:2 | E5:4 D5:2 C5:6 |"
      "A4:4 C5:2 F5:4 G5:2 | A5:4 G5:2 E5:6 | D5:4 Bb4:2 G4:4 Bb4:2 | C5:6 r:6 |";
  const char* const melodyB =
      "F5:4 E5:2 D5:6 | D5:4 F5:2 Bb5:4 A5:2 | G5:4 E5:2 C5:6 | A5:4 G5:2 F5:4 C5:2 |"
      "D5:4 E5:2 F5:4 A5:2 | G5:4 F5:2 D5:6 | F5:4 D5:2 Bb4:4 D5:2 | C5:4 D5:2 E5:4 G5:2 |";
  const char* const melodyEnd =
      "A4:4 C5:2 F5:4 E5:2 | D5:4 C5:2 A4:6 | Bb4:4 D5:2 F5:4 D5:2 | E5:4 D5:2 C5:6 |"
      "A4:4 C5:2 F5:4 G5:2 | A5:4 G5:2 E5:6 | D5:4 Bb4:2 C5:4 E5:2 | F5:6 r:6 |";

  // Each line has 12 steps, as Drums requires in 6/8. The shaker's ghosts fall between its hits on
  // steps 0 and 6.
  const DrumLine shaker{Shaker, "x.o.o.x.o.o."};
  const DrumLine stick{SideStick, "......x....."};
  const DrumLine kick{Kick, "x..........."};

  song.Melody(flute, 4, melodyA, 84, 0.95);
  song.Broken(guitar, themeA, "0-2-4-5-4-2-", 48, 62);
  song.Bass(bass, themeA, "R-----5-----", 36, 80);
  song.Drums(drums, 4, 8, {shaker, kick}, 58);

  song.Melody(flute, 12, melodyB, 88, 0.95);
  // The marimba doubles the flute an octave lower, softer and shorter.
  song.Melody(marimba, 12, melodyB, 58, 0.9, -12);
  song.Broken(guitar, middle, "0-2-4-3-5-4-", 48, 62);
  // Root on the first step, fifth on the fourth, then the octave above the root on the seventh,
  // the second dotted quarter.
  song.Bass(bass, middle, "R---5-O---5-", 36, 80);
  song.Drums(drums, 12, 8, {shaker, stick, kick}, 60);

  song.Melody(flute, 20, melodyEnd, 86, 0.95);
  song.Melody(marimba, 20, melodyEnd, 54, 0.9, -12);
  song.Broken(guitar, themeEnd, "0-2-4-5-4-2-", 48, 62);
  song.Bass(bass, themeEnd, "R-----5-----", 36, 80);
  song.Drums(drums, 20, 8, {shaker, stick, kick}, 58);

  song.Melody(flute, 28, "D5:6 F5:6 | E5:6 G5:6 | A5:12 | F5:12 |", 78, 0.97);
  song.Melody(marimba, 28, "F4:2 A4:2 Bb4:2 D5:6 | E4:2 G4:2 C5:2 E5:6 | F4:2 A4:2 C5:2 F5:6 | r:12 |", 60);
  song.Broken(guitar, song.Chords(28, "Bb | C | F"), "0-2-4-5-4-2-", 48, 58);
  // A held four-note F chord fills the last bar; the broken chords stop at bar 30.
  song.Melody(guitar, 31, "F3+C4+F4+A4:12 |", 56);
  song.Bass(bass, close, "R-----------", 36, 74);
  // Only two bars of shaker in the close, so the last two bars have no percussion.
  song.Drums(drums, 28, 2, {shaker}, 52);
  // The tempo falls to 76 at bar 30 and to 66 at bar 31.
  song.SetTempo(30, 76);
  song.SetTempo(31, 66);
  return song.Encode(32);
}

// --- Expedition: E minor, 138 beats a minute, 38 bars -------------------------------------------

std::vector<std::uint8_t> TuneExpedition() {
  // E minor (one sharp) at 138 quarters a minute.
  Score song("Expedition", 138, 4, 4, 1, true);
  const int lead = song.AddTrack("Lead", 0, SquareLead, 92, 64, 30);
  const int second = song.AddTrack("Second", 1, SquareLead, 70, 36, 30);
  const int arp = song.AddTrack("Arpeggio", 2, SawLead, 54, 96, 40);
  const int bass = song.AddTrack("Bass", 3, SynthBass, 100, 64, 10);
  const int drums = song.AddTrack("Drums", DrumChannel, 0, 96, 64, 30);

  const auto intro = song.Chords(0, "Em | Em | C | D");
  // The chord text is shared so that bars 4 and 12 get the same progression.
  const char* const themeChords = "Em | C | G | D | Em | C | D | B";
  const auto themeA = song.Chords(4, themeChords);
  const auto themeA2 = song.Chords(12, themeChords);
  const auto middle = song.Chords(20, "C | D | G | Em | C | D | B | B");
  const auto themeEnd = song.Chords(28, "Em | C | G | D | Em | C | D | Em");

  const char* const melodyA =
      "E5:2 E5:2 B4:2 E5:2 G5:4 F#5:2 E5:2 | D5:2 E5:2 C5:4 G4:4 r:2 G4:2 | B4:2 D5:2 G5:4 F#5:2 G5:2 A5:4 |"
      "F#5:6 E5:2 D5:4 A4:4 | E5:2 E5:2 B4:2 E5:2 G5:4 A5:2 B5:2 | C6:4 B5:2 A5:2 G5:4 E5:4 |"
      "F#5:4 A5:4 D6:4 C6:2 A5:2 | B5:6 A5:2 F#5:4 D#5:4 |";
  const char* const melodyB =
      "G5:6 E5:2 C5:4 E5:4 | F#5:6 D5:2 A4:4 D5:4 | G5:4 B5:4 D6:4 B5:4 | G5:6 F#5:2 E5:8 |"
      "E5:4 G5:4 C6:6 B5:2 | A5:4 F#5:4 D5:4 A5:4 | B5:4 A5:2 G5:2 F#5:4 D#5:4 | B4:2 D#5:2 F#5:2 A5:2 B5:8 |";
  const char* const melodyEnd =
      "E5:2 E5:2 B4:2 E5:2 G5:4 F#5:2 E5:2 | D5:2 E5:2 C5:4 G4:4 r:2 G4:2 | B4:2 D5:2 G5:4 F#5:2 G5:2 A5:4 |"
      "F#5:6 E5:2 D5:4 A4:4 | E5:2 E5:2 B4:2 E5:2 G5:4 A5:2 B5:2 | C6:4 B5:2 A5:2 G5:4 E5:4 |"
      "F#5:4 A5:4 D6:4 C6:2 A5:2 | E5:8 B4:4 E5:4 |";

  // Named lines are reused across sections; each is one 16-step bar.
  const DrumLine kickA{Kick, "X.....x.x......."};
  const DrumLine snareA{Snare, "....X.......X..."};
  const DrumLine hats{ClosedHat, "x.x.x.x.x.x.x.x."};
  const DrumLine kickB{Kick, "X.....x.X.....x."};
  const DrumLine snareB{Snare, "....X.......X..x"};
  const DrumLine openHat{OpenHat, "..x...x...x...x."};
  const DrumLine fillSnare{Snare, "....X...x.xxXXXX"};

  // Introduction: the beat and the bass, then the arpeggio.
  song.Bass(bass, intro, "R-O-R-O-R-O-R-O-", 33, 86);
  song.Drums(drums, 0, 2, {kickA, hats}, 70);
  song.Drums(drums, 2, 1, {kickA, snareA, hats}, 70);
  song.Drums(drums, 3, 1, {kickA, fillSnare}, 70);
  // The arpeggio enters only for bars 2–3. From low 64 an Em chord voices 64, 67, 71, 76, so
  // "0123" climbs to the octave.
  song.Broken(arp, song.Chords(2, "C | D"), "0123012301230123", 64, 56);

  // Theme, then the theme with a second voice.
  song.Melody(lead, 4, melodyA, 90, 0.85);
  song.Bass(bass, themeA, "R-O-R-O-R-O-R-O-", 33, 90);
  song.Drums(drums, 4, 7, {kickA, snareA, hats}, 74);
  song.Drums(drums, 11, 1, {kickA, fillSnare, hats}, 74);
  song.Hit(drums, 4, Crash, 92);

  song.Melody(lead, 12, melodyA, 92, 0.85);
  // The same melody text gives the second voice its rhythm. themeA2 covers bars 12–19 to match,
  // since Harmony fails on a note without a chord.
  song.Harmony(second, 12, melodyA, themeA2, 74, 0.85);
  // "Rb" adds a tone below the root, leading back to it on the last beat.
  song.Bass(bass, themeA2, "R-O-R-O-R-O-RbR-", 33, 90);
  song.Broken(arp, themeA2, "0123012301230123", 64, 46);
  song.Drums(drums, 12, 7, {kickA, snareA, hats}, 76);
  song.Drums(drums, 19, 1, {kickA, fillSnare}, 78);
  song.Hit(drums, 12, Crash, 92);

  // Middle: the relative major, a driving beat.
  song.Melody(lead, 20, melodyB, 96, 0.9);
  song.Harmony(second, 20, melodyB, middle, 74, 0.9);
  song.Bass(bass, middle, "R-R-O-R-R-R-O-R-", 33, 92);
  song.Broken(arp, middle, "0124210124210124", 64, 50);
  // The open hat sits on the off-beats of the middle's groove.
  song.Drums(drums, 20, 7, {kickB, snareB, hats, openHat}, 78);
  song.Drums(drums, 27, 1, {kickB, fillSnare, hats}, 80);
  song.Hit(drums, 20, Crash, 96);

  // Theme again and the close.
  song.Melody(lead, 28, melodyEnd, 94, 0.85);
  song.Harmony(second, 28, melodyEnd, themeEnd, 72, 0.85);
  song.Bass(bass, themeEnd, "R-O-R-O-R-O-R-O-", 33, 92);
  song.Broken(arp, themeEnd, "0123012301230123", 64, 46);
  song.Drums(drums, 28, 8, {kickA, snareA, hats}, 76);
  song.Hit(drums, 28, Crash, 96);

  song.Melody(lead, 36, "G5:4 E5:4 A5:4 F#5:4 | >E5:4 r:12 |", 96, 0.9);
  song.Melody(second, 36, "E5:4 C5:4 F#5:4 D5:4 | >B4:4 r:12 |", 76, 0.9);
  // "C D" splits bar 36 into two 8-step chords, so an 8-step pattern plays once over each.
  song.Bass(bass, song.Chords(36, "C D"), "R-O-R-O-", 33, 92);
  // The last E of the bass fills bar 37, the last bar before Encode(38).
  song.Melody(bass, 37, ">E2:4 r:12 |", 96);
  // The snare turns to straight sixteenths in the second half of the fill bar.
  song.Drums(drums, 36, 1, {{Kick, "X...X...X...X..."}, {Snare, "X...X...XXXXXXXX"}}, 80);
  song.Hit(drums, 37, Crash, 100);
  song.Hit(drums, 37, Kick, 100);
  return song.Encode(38);
}

// --- Stormfront: D minor, 100 beats a minute, 32 bars -------------------------------------------

std::vector<std::uint8_t> TuneStormfront() {
  // D minor (one flat) at 100 quarters a minute, eight tracks.
  Score song("Stormfront", 100, 4, 4, -1, true);
  const int oboe = song.AddTrack("Oboe", 0, Oboe, 96, 52, 50);
  const int strings = song.AddTrack("Strings", 1, Strings, 80, 76, 70);
  const int pizz = song.AddTrack("Pizzicato", 2, Pizzicato, 92, 40, 40);
  const int brass = song.AddTrack("Trombones", 3, Trombone, 88, 84, 50);
  const int bass = song.AddTrack("Contrabass", 4, Contrabass, 96, 64, 40);
  const int timpani = song.AddTrack("Timpani", 5, Timpani, 100, 64, 50);
  const int violins = song.AddTrack("Violins", 6, Strings, 84, 30, 70);
  const int drums = song.AddTrack("Drums", DrumChannel, 0, 86, 64, 40);

  const auto intro = song.Chords(0, "Dm | Dm | Eb | Dm");
  const char* const themeChords = "Dm | Dm | Eb | Dm | Bb | Gm | Eb | A";
  const auto themeA = song.Chords(4, themeChords);
  const auto middle = song.Chords(12, "Bb | C | A | Dm | Bb | Gm | A | A");
  const auto themeEnd = song.Chords(20, themeChords);

  const char* const melodyA =
      "A4:4 D5:4 F5:6 E5:2 | D5:8 A4:4 C5:4 | Bb4:4 Eb5:4 G5:6 F5:2 | F5:4 E5:4 D5:8 |"
      "D5:4 F5:4 Bb5:6 A5:2 | G5:4 F5:2 E5:2 D5:4 Bb4:4 | C5:4 Eb5:4 G5:4 F5:2 Eb5:2 | C#5:6 D5:2 E5:8 |";
  const char* const melodyB =
      "F5:8 D5:8 | E5:8 G5:8 | A5:12 G5:2 F5:2 | E5:4 D5:4 F5:4 A5:4 |"
      "Bb5:8 F5:4 D5:4 | A5:6 G5:2 F5:4 D5:4 | E5:4 A5:4 G5:4 C#5:4 | E5:16 |";

  // Chord tones 0, 1 and 2 from low 50 (D3), with the lowest repeated between the others.
  const char* const ostinato = "0-0-1-0-2-0-1-0-";
  // Every step is sounded, which doubles the ostinato's pace.
  const char* const urgent = "0102010201020102";

  // Introduction: plucked strings and distant drums.
  song.Broken(pizz, intro, ostinato, 50, 70);
  // The timpani bars add up to 16 steps each; the last bar speeds from eighths to sixteenths.
  song.Melody(timpani, 0, "D2:4 r:4 D2:2 D2:2 D2:4 | r:16 | Eb2:4 r:4 Eb2:2 Eb2:2 Eb2:4 | A1:2 A1:2 A1:2 A1:2 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 |", 78);
  // The strings enter at bar 2 with their own two chords.
  song.Pad(strings, song.Chords(2, "Eb | Dm"), 50, 44);

  // Theme on the oboe.
  song.Melody(oboe, 4, melodyA, 88, 0.95);
  song.Broken(pizz, themeA, ostinato, 50, 72);
  song.Pad(strings, themeA, 50, 50);
  song.Bass(bass, themeA, "R-------R-------", 28, 76);
  song.Melody(timpani, 4, "D2:16 | r:16 | Eb2:16 | D2:16 | Bb1:16 | r:16 | Eb2:16 | A1:4 A1:4 A1:2 A1:2 A1:2 A1:2 |", 72);
  song.Drums(drums, 4, 8, {{Kick, "x.......x......."}, {LowTom, "..............o."}}, 64);

  // Middle: the trombones answer, the ostinato hurries.
  song.Melody(violins, 12, melodyB, 82, 0.97);
  song.Melody(oboe, 12, melodyB, 70, 0.95, -12);
  song.Broken(pizz, middle, urgent, 50, 68);
  song.Pad(strings, middle, 53, 60);
  // Three Broken calls, each naming one voicing index on the same steps, build three-note trombone
  // stabs.
  for (const char* stabs : {"..0...0...0..0.0", "..1...1...1..1.1", "..2...2...2..2.2"})
    song.Broken(brass, middle, stabs, 48, 76);
  song.Bass(bass, middle, "R---R---R---R---", 28, 82);
  song.Melody(timpani, 12, "Bb1:4 r:12 | C2:4 r:12 | A1:4 r:12 | D2:4 r:12 | Bb1:4 r:12 | G1:4 r:12 | A1:4 r:12 | A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 A1:1 |", 80);
  song.Drums(drums, 12, 7, {{Kick, "X.......X......."}, {LowTom, "x.....x...x....."}, {MidTom, "....x.......x..."}}, 70);
  song.Drums(drums, 19, 1, {{Kick, "X.......X......."}, {Snare, "..x.x.x.xxxxXXXX"}}, 72);
  song.Hit(drums, 12, Crash, 84);

  // The theme once more, the violins an octave above the oboe.
  song.Melody(oboe, 20, melodyA, 90, 0.95);
  // The violins play the theme an octave above the oboe.
  song.Melody(violins, 20, melodyA, 74, 0.97, 12);
  song.Broken(pizz, themeEnd, urgent, 50, 70);
  song.Pad(strings, themeEnd, 50, 56);
  song.Bass(bass, themeEnd, "R-------R---R---", 28, 80);
  song.Melody(timpani, 20, "D2:16 | r:16 | Eb2:16 | D2:16 | Bb1:16 | r:16 | Eb2:16 | A1:4 A1:4 A1:2 A1:2 A1:2 A1:2 |", 76);
  song.Drums(drums, 20, 8, {{Kick, "X.......x......."}, {LowTom, "......x.......x."}, {Snare, "....x.......x..."}}, 68);
  song.Hit(drums, 20, Crash, 86);

  // Close: the theme's first notes fade over the ostinato, then one hit.
  song.Melody(oboe, 28, "D5:16 | Eb5:16 | D5:8 A4:8 | >D4:4 r:12 |", 80, 0.97);
  // The ostinato and the pad stop after bar 30, and the held chords and the hit below take the
  // last bar.
  song.Broken(pizz, song.Chords(28, "Dm | Eb | Dm"), ostinato, 50, 62);
  song.Pad(strings, song.Chords(28, "Dm | Eb | Dm"), 50, 50);
  // ">" accents the whole chord token, so every key gets +14.
  song.Melody(brass, 31, ">D3+A3+D4:4 r:12 |", 90);
  song.Melody(strings, 31, ">D3+A3+D4+F4:4 r:12 |", 84);
  song.Bass(bass, song.Chords(28, "Dm | Eb | Dm"), "R-------R-------", 28, 76);
  song.Melody(bass, 31, ">D2:4 r:12 |", 90);
  // A one-step D2 roll through bar 30 leads to the accented last note.
  song.Melody(timpani, 28, "D2:16 | Eb2:16 | D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 D2:1 | >D2:4 r:12 |", 74);
  song.Hit(drums, 31, Crash, 92);
  song.Hit(drums, 31, Kick, 100);
  // EndTick is 32 × 1920 = 61440.
  return song.Encode(32);
}
