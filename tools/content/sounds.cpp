// sounds.cpp -- the sound effects of Sound.q7g, every one synthesised here.
//
// The engine asks for effects by name (the extension ".wav" is added, and a '*' picks one of the
// numbered variants 1 … 9 at random):
//   Blast1, Blast2, Blast3   explosions by size (pattern "Blast*")
//   Wind                     looping; its volume follows the wind strength
//   Fire                     looping while a heavy object burns
//   Inflame                  a large object catches fire
//   Pshshsh                  fire meets water (a burning object, burning loose pixels)
//   Corrode                  acid eats material
//   CloseViewport            a viewport opens or closes
//   Trumpet                  promotion, change of hostility, a base taken over by a flag
//   Error                    a refused purchase, sale, spell or line connection
//   Connect                  a line is connected, moved or picked up
//   Cash, UnCash             wealth gained or lost
//   Winning                  the player reaches the scenario's value goal
//   Eliminated               a player is out of the round
//   Ding                     the whole crew is selected
//   ControlRate              the host changes the control rate
//   SyncError                a network client is out of sync
// and, for the scripts and action maps of definitions and scenarios (a definition's own sound of
// the same name takes precedence):
//   Punch, Hurt, Breath, Die     the crew's fists and voice
//   Dig, Build, Chop             looping sounds of working actions
//   Thunder, Splash, Earthquake, Arrival, Click
//   Fuse                         looping while a blasting charge's fuse burns
//   Growl                        a monster
//   DoorOpen, DoorClose          the door of a wooden hut
//   TreeDown                     a tree breaks and falls
//
// Levels: blasts and thunder are the loudest, the interface sounds sit well below them; looping
// sounds are quieter still, since they run for long stretches.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/sounds_synth.h"

using namespace sfx;

namespace {

Signal Noise(double seconds, std::uint32_t seed) {
  LocalRandom random(seed);
  return WhiteNoise(seconds, random);
}

// A sine chirp of a small bubble: rising quickly while it dies away.
Signal Bubble(double hz, double length) {
  Signal bubble = Oscillator(length, Wave::Sine, Glide({{0, hz}, {length, hz * 1.9}}));
  Shape(bubble, Strike(0.002, length / 3));
  Taper(bubble, 0.005);
  return bubble;
}

// --- Explosions ---------------------------------------------------------------------------------

// size 0 … 1: the length, depth and debris of the blast grow with it.
Signal Explosion(double seconds, double size, std::uint32_t seed) {
  Signal out = Silence(seconds);

  // The crack: bright noise whose low-pass falls quickly.
  Signal crack = Noise(seconds, seed);
  LowPass(crack, Glide({{0, 8000}, {0.04, 3000 - 800 * size}, {0.35 + 0.3 * size, 500}, {seconds, 120}}), 0.8);
  Shape(crack, Strike(0.002, 0.10 + 0.12 * size));
  MixInto(out, crack, 0, 1.0);

  // The thump: a falling sine deep in the bass.
  Signal thump = Oscillator(seconds, Wave::Sine, Glide({{0, 150 - 40 * size}, {0.3 + 0.2 * size, 38}}));
  Shape(thump, Strike(0.003, 0.14 + 0.18 * size));
  MixInto(out, thump, 0, 0.9 + 0.3 * size);

  // The body: low rumbling noise that outlasts the crack.
  Signal body = Noise(seconds, seed + 1);
  LowPass(body, Glide({{0, 420}, {seconds, 70}}), 1.2);
  Shape(body, Strike(0.015, 0.25 + 0.45 * size));
  MixInto(out, body, 0, 0.9 + 0.6 * size);

  // Debris: stones and clods falling back, thinning out.
  LocalRandom random(seed + 2);
  Signal debris = Crackle(seconds, 30 + 50 * size, 0.004, random);
  LowPass(debris, Constant(2500 + 1500 * size), 0.7);
  Shape(debris, Lines({{0, 0}, {0.12, 0.0}, {0.25, 1.0}, {seconds * 0.9, 0.0}}));
  MixInto(out, debris, 0, 0.25 + 0.25 * size);

  if (size > 0.7) {
    // A second, deeper boom just after the first.
    Signal second = Oscillator(seconds, Wave::Sine, Glide({{0, 90}, {0.6, 30}}));
    Shape(second, Strike(0.02, 0.35));
    MixInto(out, second, 0.06, 0.9);
  }
  Echo(out, 0.07 + 0.05 * size, 0.35, 0.25 + 0.1 * size);
  Saturate(out, 1.2 + size);
  return out;
}

// --- Weather and fire ---------------------------------------------------------------------------

constexpr double WindLoop = 2.0;
constexpr double WindFade = 0.4;

Signal Wind() {
  const double total = WindLoop + WindFade;
  const double base = 2 * std::numbers::pi / WindLoop;  // every modulation repeats with the loop
  Signal out = Silence(total);

  Signal gust = Noise(total, 101);
  BandPass(gust, [base](double t) { return 520 * (1 + 0.45 * std::sin(base * t) + 0.18 * std::sin(3 * base * t + 1.3)); },
           1.4);
  Shape(gust, [base](double t) { return 0.7 + 0.3 * std::sin(base * t + 0.4); });
  MixInto(out, gust, 0, 1.0);

  Signal whistle = Noise(total, 102);
  BandPass(whistle, [base](double t) { return 1150 * (1 + 0.12 * std::sin(2 * base * t + 2.0)); }, 14);
  Shape(whistle, [base](double t) { return 0.5 + 0.5 * std::sin(base * t + 0.9); });
  MixInto(out, whistle, 0, 1.4);

  Signal rumble = Noise(total, 103);
  LowPass(rumble, Constant(160), 0.8);
  MixInto(out, rumble, 0, 1.2);
  return out;
}

constexpr double FireLoop = 1.6;
constexpr double FireFade = 0.3;

Signal Fire() {
  const double total = FireLoop + FireFade;
  const double base = 2 * std::numbers::pi / FireLoop;
  Signal out = Silence(total);

  Signal roar = Noise(total, 201);
  LowPass(roar, Constant(380), 0.7);
  Shape(roar, [base](double t) { return 1 + 0.25 * std::sin(3 * base * t) + 0.15 * std::sin(7 * base * t + 0.5); });
  MixInto(out, roar, 0, 1.6);

  Signal hiss = Noise(total, 202);
  BandPass(hiss, Constant(3200), 0.8);
  MixInto(out, hiss, 0, 0.12);

  LocalRandom random(203);
  Signal crackle = Crackle(total, 28, 0.003, random);
  HighPass(crackle, Constant(900), 0.7);
  MixInto(out, crackle, 0, 0.8);

  Signal pops = Crackle(total, 5, 0.009, random);
  LowPass(pops, Constant(2400), 0.9);
  MixInto(out, pops, 0, 1.0);
  return out;
}

Signal Inflame() {
  const double seconds = 0.8;
  Signal out = Silence(seconds);
  Signal whoosh = Noise(seconds, 301);
  BandPass(whoosh, Glide({{0, 250}, {0.22, 2600}, {seconds, 700}}), 0.9);
  Shape(whoosh, Lines({{0, 0}, {0.12, 1}, {0.3, 0.7}, {seconds, 0}}));
  MixInto(out, whoosh, 0, 1.0);

  Signal fwump = Oscillator(seconds, Wave::Sine, Glide({{0, 95}, {0.3, 48}}));
  Shape(fwump, Strike(0.03, 0.12));
  MixInto(out, fwump, 0, 0.6);

  LocalRandom random(302);
  Signal sparks = Crackle(seconds, 30, 0.003, random);
  HighPass(sparks, Constant(1200), 0.7);
  Shape(sparks, Lines({{0, 0}, {0.15, 1}, {seconds, 0}}));
  MixInto(out, sparks, 0, 0.5);
  return out;
}

Signal Pshshsh() {
  const double seconds = 0.9;
  Signal hiss = Noise(seconds, 401);
  HighPass(hiss, Constant(2300), 0.7);
  LowPass(hiss, Constant(9000), 0.7);
  Shape(hiss, Wobble(Lines({{0, 0}, {0.02, 1}, {0.25, 0.7}, {seconds, 0}}), 23, 0.25));
  Signal steam = Noise(seconds, 402);
  BandPass(steam, Glide({{0, 5200}, {seconds, 3800}}), 3);
  Shape(steam, Lines({{0, 0}, {0.05, 1}, {seconds, 0}}));
  MixInto(hiss, steam, 0, 0.6);
  return hiss;
}

Signal Corrode() {
  const double seconds = 0.7;
  Signal out = Noise(seconds, 501);
  HighPass(out, Constant(4200), 0.7);
  Shape(out, Lines({{0, 0}, {0.05, 0.35}, {0.5, 0.25}, {seconds, 0}}));
  LocalRandom random(502);
  for (int i = 0; i < 14; ++i) {
    const double at = random.Next(580) / 1000.0;
    const double hz = 500 + random.Next(900);
    const double gain = 0.5 + random.Next(50) / 100.0;
    const double length = 0.025 + random.Next(20) / 1000.0;
    MixInto(out, Bubble(hz, length), at, gain);
  }
  return out;
}

Signal Thunder() {
  const double seconds = 2.1;
  Signal out = Silence(seconds);

  Signal crack = Noise(seconds, 601);
  LowPass(crack, Glide({{0, 9000}, {0.08, 2000}, {0.5, 600}, {seconds, 300}}), 0.7);
  Shape(crack, Strike(0.001, 0.06));
  MixInto(out, crack, 0, 1.3);

  // The roll: low noise, its level driven by a slowly wandering curve.
  Signal roll = Noise(seconds, 602);
  LowPass(roll, Glide({{0, 600}, {0.4, 260}, {seconds, 110}}), 0.9);
  Signal wander = Noise(seconds, 603);
  LowPass(wander, Constant(6), 0.7);
  double biggest = 0;
  for (const double value : wander) biggest = std::max(biggest, std::abs(value));
  Shape(roll, Lines({{0, 0}, {0.06, 1}, {0.4, 0.65}, {0.75, 0.85}, {1.2, 0.45}, {1.6, 0.3}, {seconds, 0}}));
  for (std::size_t i = 0; i < roll.size(); ++i) roll[i] *= 0.55 + 0.45 * wander[i] / biggest;
  MixInto(out, roll, 0, 2.2);

  Signal boom = Oscillator(seconds, Wave::Sine, Glide({{0, 70}, {0.8, 35}}));
  Shape(boom, Strike(0.03, 0.4));
  MixInto(out, boom, 0.03, 0.7);
  Echo(out, 0.11, 0.4, 0.3);
  Saturate(out, 1.5);
  return out;
}

Signal Earthquake() {
  const double seconds = 2.0;
  Signal out = Noise(seconds, 701);
  LowPass(out, Constant(110), 1.0);
  Shape(out, Wobble(Lines({{0, 0}, {0.3, 1}, {1.4, 0.8}, {seconds, 0}}), 7, 0.4));
  LocalRandom random(702);
  Signal rattle = Crackle(seconds, 35, 0.005, random);
  LowPass(rattle, Constant(1800), 0.8);
  Shape(rattle, Lines({{0, 0}, {0.3, 1}, {1.5, 0.6}, {seconds, 0}}));
  MixInto(out, rattle, 0, 0.18);
  Saturate(out, 1.4);
  return out;
}

Signal Splash() {
  const double seconds = 0.7;
  Signal out = Noise(seconds, 801);
  BandPass(out, Glide({{0, 800}, {0.08, 2600}, {seconds, 1200}}), 0.8);
  Shape(out, Strike(0.005, 0.14));
  Signal plop = Oscillator(seconds, Wave::Sine, Glide({{0, 320}, {0.08, 150}}));
  Shape(plop, Strike(0.002, 0.04));
  MixInto(out, plop, 0, 0.6);
  LocalRandom random(802);
  for (int i = 0; i < 9; ++i) {
    const double at = 0.05 + random.Next(450) / 1000.0;
    const double gain = 0.15 + random.Next(30) / 100.0;
    const double length = 0.02 + random.Next(20) / 1000.0;
    const double hz = 700 + random.Next(1300);
    MixInto(out, Bubble(hz, length), at, gain);
  }
  return out;
}

// --- Work and fight -----------------------------------------------------------------------------

constexpr double DigLoop = 0.9;

Signal Dig() {
  Signal out = Silence(DigLoop + 0.1);
  // Two strokes of the spade per loop.
  for (int stroke = 0; stroke < 2; ++stroke) {
    const double at = 0.05 + stroke * DigLoop / 2;
    const double length = 0.36;
    Signal scrape = Noise(length, 901 + static_cast<std::uint32_t>(stroke));
    BandPass(scrape, Glide({{0, 1900}, {length, 1100}}), 1.2);
    LocalRandom random(911 + static_cast<std::uint32_t>(stroke));
    Signal grit = Crackle(length, 220, 0.002, random);
    LowPass(grit, Constant(4000), 0.7);
    MixInto(scrape, grit, 0, 0.7);
    Shape(scrape, Lines({{0, 0}, {0.03, 1}, {0.22, 0.35}, {length, 0}}));
    MixInto(out, scrape, at, stroke % 2 == 0 ? 1.0 : 0.85);
    Signal thud = Oscillator(0.1, Wave::Sine, Glide({{0, 150}, {0.1, 90}}));
    Shape(thud, Strike(0.003, 0.035));
    Taper(thud);
    MixInto(out, thud, at, 0.7);
  }
  return out;
}

constexpr double BuildLoop = 0.8;

Signal Build() {
  Signal out = Silence(BuildLoop + 0.2);
  // Two knocks of the hammer per loop, the first the heavier.
  for (int knock = 0; knock < 2; ++knock) {
    const double at = 0.02 + knock * BuildLoop / 2;
    const bool heavy = knock % 2 == 0;
    Signal wood = Chime(0.2, heavy ? 520 : 610, {{1.0, 1.0, 0.035}, {2.32, 0.5, 0.02}, {3.95, 0.3, 0.012}});
    Signal thud = Oscillator(0.15, Wave::Sine, Glide({{0, 190}, {0.15, 110}}));
    Shape(thud, Strike(0.002, 0.04));
    Taper(thud);
    MixInto(wood, thud, 0, 0.8);
    MixInto(out, wood, at, heavy ? 1.0 : 0.75);
  }
  return out;
}

constexpr double ChopLoop = 0.9;

Signal Chop() {
  Signal out = Silence(ChopLoop + 0.2);
  // Two blows of the axe per loop.
  for (int blow = 0; blow < 2; ++blow) {
    const double at = 0.02 + blow * ChopLoop / 2;
    const bool first = blow % 2 == 0;
    // The blade biting into wood: a dry knock, a splintering crack and a dull thud.
    Signal knock = Chime(0.18, first ? 330 : 300, {{1.0, 1.0, 0.03}, {1.58, 0.6, 0.02}, {2.31, 0.4, 0.012}});
    Signal crack = Noise(0.06, 1401 + static_cast<std::uint32_t>(blow));
    BandPass(crack, Constant(2600), 1.5);
    Shape(crack, Strike(0.0005, 0.008));
    MixInto(knock, crack, 0, 0.9);
    Signal thud = Oscillator(0.12, Wave::Sine, Glide({{0, 140}, {0.12, 80}}));
    Shape(thud, Strike(0.002, 0.03));
    Taper(thud);
    MixInto(knock, thud, 0, 0.8);
    MixInto(out, knock, at, first ? 1.0 : 0.85);
  }
  return out;
}

// A small creature's voice: a buzzing pulse shaped by two vocal resonances.
Signal Voice(double seconds, const Curve& pitch, const Curve& first, const Curve& second, const Curve& level) {
  Signal source = Oscillator(seconds, Wave::Saw, pitch);
  Signal open = source;
  BandPass(source, first, 6);
  BandPass(open, second, 8);
  MixInto(source, open, 0, 0.6);
  Shape(source, level);
  return source;
}

Signal Hurt() {
  const double seconds = 0.28;
  Signal out = Voice(seconds, Glide({{0, 420}, {0.06, 470}, {seconds, 280}}), Glide({{0, 750}, {seconds, 520}}),
                     Glide({{0, 1250}, {seconds, 950}}), Lines({{0, 0}, {0.015, 1}, {0.12, 0.7}, {seconds, 0}}));
  Signal puff = Noise(0.05, 1501);
  BandPass(puff, Constant(1800), 1);
  Shape(puff, Strike(0.002, 0.012));
  MixInto(out, puff, 0, 0.3);
  return out;
}

Signal Die() {
  const double seconds = 0.95;
  const Curve pitch = [](double t) {
    return 400 * std::pow(150.0 / 400.0, std::min(t / 0.85, 1.0)) * (1 + 0.03 * std::sin(2 * std::numbers::pi * 7 * t));
  };
  return Voice(seconds, pitch, Glide({{0, 850}, {seconds, 480}}), Glide({{0, 1300}, {seconds, 850}}),
               Lines({{0, 0}, {0.03, 1}, {0.4, 0.8}, {seconds, 0}}));
}

Signal Breath() {
  const double seconds = 0.6;
  // A gasp: breath noise through the same resonances, swelling in and falling away.
  Signal out = Noise(seconds, 1601);
  Signal open = out;
  BandPass(out, Glide({{0, 650}, {seconds, 800}}), 4);
  BandPass(open, Glide({{0, 1150}, {seconds, 1350}}), 5);
  MixInto(out, open, 0, 0.7);
  Signal air = Noise(seconds, 1602);
  HighPass(air, Constant(3500), 0.7);
  MixInto(out, air, 0, 0.15);
  Shape(out, Lines({{0, 0}, {0.32, 1}, {0.42, 0.7}, {seconds, 0}}));
  return out;
}

Signal Punch(double hz, std::uint32_t seed) {
  const double seconds = 0.2;
  Signal out = Oscillator(seconds, Wave::Sine, Glide({{0, hz}, {0.12, hz * 0.4}}));
  Shape(out, Strike(0.002, 0.05));
  Signal slap = Noise(seconds, seed);
  LowPass(slap, Glide({{0, 3500}, {0.05, 900}}), 0.8);
  Shape(slap, Strike(0.001, 0.02));
  MixInto(out, slap, 0, 0.9);
  Saturate(out, 1.5);
  return out;
}

// --- Interface and game events ------------------------------------------------------------------

// One note of a small square-wave voice, softened by a low-pass.
Signal Beep(double seconds, double hz, double decay, double width = 0.5, double cutoff = 4500) {
  Signal note = Oscillator(seconds, Wave::Pulse, Constant(hz), width);
  LowPass(note, Constant(cutoff), 0.7);
  Shape(note, Times(Gate(0.004, seconds - 0.02, 0.016), Strike(0.0, decay)));
  return note;
}

Signal CloseViewport() {
  const double seconds = 0.3;
  Signal out = Noise(seconds, 1001);
  BandPass(out, Glide({{0, 3000}, {0.25, 400}}), 2);
  Shape(out, Lines({{0, 0}, {0.05, 1}, {seconds, 0}}));
  Signal tone = Oscillator(seconds, Wave::Square, Glide({{0, 880}, {0.2, 220}}));
  LowPass(tone, Constant(2500), 0.7);
  Shape(tone, Strike(0.005, 0.06));
  MixInto(out, tone, 0, 0.25);
  return out;
}

Signal Trumpet() {
  const double seconds = 1.35;
  Signal out = Silence(seconds);
  struct Note {
    double At, Length, Hz;
  };
  // D5 D5 G5, then a held G major chord.
  const Note notes[] = {{0.00, 0.10, 587.33}, {0.12, 0.10, 587.33}, {0.24, 0.20, 783.99},
                        {0.46, 0.85, 987.77}, {0.46, 0.85, 783.99}, {0.46, 0.85, 587.33}};
  for (const Note& note : notes) MixInto(out, Brass(note.Length, note.Hz, 0.025, 0.08), note.At, 0.5);
  Echo(out, 0.09, 0.3, 0.2);
  return out;
}

Signal Error() {
  const double seconds = 0.4;
  Signal out = Silence(seconds);
  for (const double at : {0.0, 0.19}) {
    Signal buzz = Oscillator(0.14, Wave::Square, Constant(140));
    Signal beat = Oscillator(0.14, Wave::Saw, Constant(147));
    MixInto(buzz, beat, 0, 0.7);
    LowPass(buzz, Constant(1800), 0.9);
    Shape(buzz, Gate(0.005, 0.115, 0.02));
    MixInto(out, buzz, at, 1.0);
  }
  return out;
}

Signal Connect() {
  const double seconds = 0.3;
  Signal out = Noise(0.01, 1101);
  HighPass(out, Constant(2000), 0.7);
  Shape(out, Strike(0.0005, 0.002));
  out.resize(static_cast<std::size_t>(SampleCount(seconds)), 0.0);
  MixInto(out, Chime(0.1, 1800, {{1.0, 1.0, 0.03}, {2.7, 0.4, 0.015}}), 0, 0.6);
  MixInto(out, Chime(0.2, 900, {{1.0, 1.0, 0.05}, {2.4, 0.5, 0.025}, {4.1, 0.2, 0.01}}), 0.07, 0.8);
  Signal thud = Oscillator(0.12, Wave::Sine, Glide({{0, 190}, {0.12, 120}}));
  Shape(thud, Strike(0.002, 0.04));
  Taper(thud);
  MixInto(out, thud, 0.07, 0.7);
  return out;
}

Signal Coin(double hz, double seconds) {
  return Chime(seconds, hz, {{1.0, 1.0, 0.22}, {2.76, 0.35, 0.09}, {5.4, 0.15, 0.04}, {2.0, 0.2, 0.12}});
}

Signal Cash() {
  const double seconds = 0.65;
  Signal out = Silence(seconds);
  MixInto(out, Coin(1318.51, 0.1), 0, 0.8);      // E6, cut short by the next
  MixInto(out, Coin(1760.00, 0.55), 0.08, 1.0);  // A6
  return out;
}

Signal UnCash() {
  const double seconds = 0.55;
  Signal out = Silence(seconds);
  MixInto(out, Chime(0.14, 880.0, {{1.0, 1.0, 0.08}, {2.0, 0.3, 0.04}, {3.0, 0.15, 0.02}}), 0, 0.9);
  Signal down = Oscillator(0.4, Wave::Triangle, Glide({{0, 659.26}, {0.4, 587.33}}));
  Shape(down, Strike(0.004, 0.12));
  Taper(down, 0.03);
  MixInto(out, down, 0.12, 0.8);
  return out;
}

Signal Ding() {
  return Chime(0.9, 1567.98, {{1.0, 1.0, 0.35}, {2.0, 0.22, 0.2}, {2.76, 0.25, 0.12}, {5.4, 0.1, 0.05}, {0.5, 0.12, 0.3}});
}

Signal Winning() {
  const double seconds = 2.0;
  Signal out = Silence(seconds);
  // C5 E5 G5 C6 E6 G6 rising, then a bright held chord.
  const double rising[] = {523.25, 659.26, 783.99, 1046.50, 1318.51, 1567.98};
  for (int i = 0; i < 6; ++i) MixInto(out, Beep(0.26, rising[i], 0.12, 0.25), 0.085 * i, 0.55);
  for (const double hz : {1046.50, 1318.51, 1567.98}) {
    Signal held = Oscillator(1.4, Wave::Pulse, Constant(hz), 0.3);
    LowPass(held, Constant(5000), 0.7);
    Shape(held, Times(Wobble(Constant(1), 6, 0.2), Lines({{0, 0}, {0.02, 1}, {0.5, 0.6}, {1.4, 0}})));
    MixInto(out, held, 0.55, 0.3);
  }
  MixInto(out, Chime(1.2, 2093.0, {{1.0, 1.0, 0.3}, {2.76, 0.3, 0.1}}), 0.55, 0.35);
  Echo(out, 0.12, 0.3, 0.25);
  return out;
}

Signal Eliminated() {
  const double seconds = 1.8;
  Signal out = Silence(seconds);
  // A4 F4 D4, then a long D4 sinking to A3.
  const double falling[] = {440.00, 349.23, 293.66};
  for (int i = 0; i < 3; ++i) {
    Signal note = Oscillator(0.24, Wave::Triangle, Constant(falling[i]));
    Signal edge = Oscillator(0.24, Wave::Pulse, Constant(falling[i]), 0.2);
    MixInto(note, edge, 0, 0.3);
    LowPass(note, Constant(2200), 0.7);
    Shape(note, Gate(0.01, 0.18, 0.05));
    MixInto(out, note, 0.25 * i, 0.7);
  }
  const Curve sink = [](double t) { return 293.66 * std::pow(220.0 / 293.66, std::min(t / 0.9, 1.0)) * (1 + 0.012 * std::sin(2 * std::numbers::pi * 5 * t)); };
  Signal last = Oscillator(1.0, Wave::Triangle, sink);
  Signal edge = Oscillator(1.0, Wave::Pulse, sink, 0.2);
  MixInto(last, edge, 0, 0.3);
  LowPass(last, Glide({{0, 2200}, {1.0, 600}}), 0.7);
  Shape(last, Lines({{0, 0}, {0.02, 1}, {0.5, 0.7}, {1.0, 0}}));
  MixInto(out, last, 0.75, 0.7);
  Echo(out, 0.15, 0.25, 0.2);
  return out;
}

Signal ControlRate() {
  Signal out = Silence(0.16);
  MixInto(out, Beep(0.045, 1200, 0.05), 0, 1.0);
  MixInto(out, Beep(0.06, 1600, 0.05), 0.065, 1.0);
  return out;
}

Signal SyncError() {
  const double seconds = 0.75;
  Signal out = Silence(seconds);
  for (int i = 0; i < 6; ++i) MixInto(out, Beep(0.11, i % 2 == 0 ? 987.77 : 739.99, 1.0, 0.5, 3500), 0.12 * i, 1.0);
  return out;
}

Signal Arrival() {
  const double seconds = 1.0;
  Signal out = Silence(seconds);
  Signal sweep = Oscillator(0.35, Wave::Sine, Glide({{0, 300}, {0.3, 900}}));
  Shape(sweep, Lines({{0, 0}, {0.1, 1}, {0.35, 0}}));
  MixInto(out, sweep, 0, 0.35);
  const double notes[] = {783.99, 1046.50, 1318.51};  // G5 C6 E6
  for (int i = 0; i < 3; ++i)
    MixInto(out, Chime(seconds - 0.12 * i - 0.1, notes[i], {{1.0, 1.0, 0.25}, {2.0, 0.3, 0.1}, {3.0, 0.1, 0.05}}),
            0.1 + 0.12 * i, 0.6);
  return out;
}

Signal Click() {
  Signal out = Noise(0.05, 1201);
  HighPass(out, Constant(3000), 0.7);
  Shape(out, Strike(0.0003, 0.004));
  Signal tick = Oscillator(0.05, Wave::Sine, Constant(2000));
  Shape(tick, Strike(0.0005, 0.008));
  MixInto(out, tick, 0, 0.7);
  return out;
}

// --- Objects ------------------------------------------------------------------------------------

// A slow random curve in -1 … 1: noise low-passed at `hz`, scaled to its largest swing.
Signal Wander(double seconds, double hz, std::uint32_t seed) {
  Signal out = Noise(seconds, seed);
  LowPass(out, Constant(hz), 0.7);
  double biggest = 0;
  for (const double value : out) biggest = std::max(biggest, std::abs(value));
  for (double& value : out) value /= biggest;
  return out;
}

// The value of a signal at `t` seconds (the ends hold).
double ValueAt(const Signal& signal, double t) {
  const int index = std::clamp(SampleCount(t), 0, static_cast<int>(signal.size()) - 1);
  return signal[static_cast<std::size_t>(index)];
}

// Wood creaking under strain: the stick and slip of rubbing fibres (narrow pulses at an unsteady
// `rate`) ringing through the resonances of the boards around `body` Hz.
Signal Creak(double seconds, const Curve& rate, double body, std::uint32_t seed) {
  const Signal jitter = Wander(seconds, 25, seed);
  const Signal slips =
      Oscillator(seconds, Wave::Pulse, [rate, jitter](double t) { return rate(t) * (1 + 0.18 * ValueAt(jitter, t)); }, 0.06);
  Signal out = slips;
  BandPass(out, Constant(body), 9);
  Signal upper = slips;
  BandPass(upper, Constant(body * 2.37), 11);
  MixInto(out, upper, 0, 0.6);
  Signal lower = slips;
  BandPass(lower, Constant(body * 0.53), 6);
  MixInto(out, lower, 0, 0.5);
  return out;
}

constexpr double FuseLoop = 1.0;
constexpr double FuseFade = 0.25;

Signal Fuse() {
  const double total = FuseLoop + FuseFade;
  Signal out = Silence(total);

  // The fizz: bright noise sputtering unevenly as the powder burns.
  Signal fizz = Noise(total, 1701);
  BandPass(fizz, Constant(5200), 0.8);
  const Signal sputter = Wander(total, 40, 1702);
  Shape(fizz, [sputter](double t) { return 0.6 + 0.4 * ValueAt(sputter, t); });
  MixInto(out, fizz, 0, 1.0);

  // The glowing core: a softer, lower hiss.
  Signal core = Noise(total, 1703);
  BandPass(core, Constant(1400), 1.2);
  MixInto(out, core, 0, 0.25);

  // Sparks thrown off, and now and then a grain of powder spitting.
  LocalRandom random(1704);
  Signal sparks = Crackle(total, 90, 0.0015, random);
  HighPass(sparks, Constant(3000), 0.7);
  MixInto(out, sparks, 0, 0.5);
  Signal spits = Crackle(total, 7, 0.005, random);
  BandPass(spits, Constant(2200), 1.0);
  MixInto(out, spits, 0, 0.9);
  return out;
}

Signal Growl() {
  const double seconds = 0.8;
  // A low buzzing throat whose pitch drifts and whose level rattles unevenly.
  const Signal drift = Wander(seconds, 4, 1801);
  const Signal rasp = Wander(seconds, 32, 1802);
  const Curve contour = Glide({{0, 66}, {0.18, 86}, {0.5, 80}, {seconds, 58}});
  const Curve pitch = [contour, drift](double t) { return contour(t) * (1 + 0.05 * ValueAt(drift, t)); };
  Signal throat = Oscillator(seconds, Wave::Saw, pitch);
  MixInto(throat, Oscillator(seconds, Wave::Pulse, pitch, 0.25), 0, 0.5);
  // A subharmonic an octave down gives the growl its weight.
  MixInto(throat, Oscillator(seconds, Wave::Sine, [pitch](double t) { return pitch(t) / 2; }), 0, 0.5);

  Signal out = throat;
  LowPass(out, Constant(700), 0.8);
  Signal mouth = throat;
  BandPass(mouth, Glide({{0, 380}, {0.25, 520}, {seconds, 360}}), 3);
  MixInto(out, mouth, 0, 0.9);
  Signal snarl = throat;
  BandPass(snarl, Glide({{0, 900}, {0.25, 1150}, {seconds, 850}}), 4);
  MixInto(out, snarl, 0, 0.5);

  Signal breath = Noise(seconds, 1803);
  BandPass(breath, Constant(650), 1.5);
  MixInto(out, breath, 0, 0.35);

  Shape(out, [rasp](double t) { return 0.55 + 0.45 * ValueAt(rasp, t); });
  Shape(out, Lines({{0, 0}, {0.1, 1}, {0.55, 0.85}, {seconds, 0}}));
  Saturate(out, 2.0);
  return out;
}

// The wooden latch of the hut door.
Signal Latch(double hz) {
  Signal out = Chime(0.08, hz, {{1.0, 1.0, 0.012}, {2.3, 0.5, 0.008}, {3.7, 0.25, 0.005}});
  Signal tick = Noise(0.08, 1901);
  HighPass(tick, Constant(2500), 0.7);
  Shape(tick, Strike(0.0003, 0.003));
  MixInto(out, tick, 0, 0.5);
  return out;
}

Signal DoorOpen() {
  const double seconds = 0.5;
  Signal out = Silence(seconds);
  MixInto(out, Latch(720), 0, 0.6);
  // The hinges creak, higher as the door swings faster.
  const double length = 0.44;
  Signal creak = Creak(length, Glide({{0, 38}, {0.15, 70}, {0.32, 110}, {length, 85}}), 780, 1902);
  Shape(creak, Lines({{0, 0}, {0.04, 0.6}, {0.2, 1}, {0.36, 0.8}, {length, 0}}));
  MixInto(out, creak, 0.05, 1.0);
  // The air the door pushes.
  Signal draught = Noise(seconds, 1903);
  LowPass(draught, Constant(500), 0.7);
  Shape(draught, Lines({{0, 0}, {0.25, 1}, {seconds, 0}}));
  MixInto(out, draught, 0, 0.2);
  return out;
}

Signal DoorClose() {
  const double seconds = 0.5;
  Signal out = Silence(seconds);
  // A short creak as the door swings to, then the thud of wood on the frame and the latch falling.
  const double swing = 0.13;
  Signal creak = Creak(swing, Glide({{0, 95}, {swing, 60}}), 820, 2001);
  Shape(creak, Lines({{0, 0}, {0.02, 1}, {swing, 0}}));
  MixInto(out, creak, 0, 0.3);

  const double length = seconds - swing;
  Signal thud = Oscillator(length, Wave::Sine, Glide({{0, 125}, {0.1, 65}}));
  Shape(thud, Strike(0.002, 0.06));
  MixInto(out, thud, swing, 1.2);
  MixInto(out, Chime(0.25, 180, {{1.0, 1.0, 0.05}, {1.7, 0.6, 0.03}, {2.8, 0.4, 0.015}}), swing, 0.8);
  Signal slam = Noise(length, 2002);
  LowPass(slam, Glide({{0, 2500}, {0.06, 400}}), 0.8);
  Shape(slam, Strike(0.001, 0.02));
  MixInto(out, slam, swing, 0.9);
  MixInto(out, Latch(900), swing + 0.03, 0.3);
  Echo(out, 0.045, 0.3, 0.25);
  Saturate(out, 1.3);
  return out;
}

Signal TreeDown() {
  const double seconds = 1.5;
  Signal out = Silence(seconds);

  // The trunk gives way: fibres snapping faster and faster, under a deep groan.
  LocalRandom random(2101);
  double at = 0.0, gap = 0.09;
  for (int i = 0; i < 14; ++i, at += gap * (0.7 + random.Next(60) / 100.0), gap *= 0.85) {
    const double length = 0.05;
    Signal snap = Noise(length, 2110 + static_cast<std::uint32_t>(random.Next(1000)));
    BandPass(snap, Constant(1200 + random.Next(2000)), 1.3);
    Shape(snap, Strike(0.0005, 0.004 + random.Next(6) / 1000.0));
    MixInto(out, snap, at, 0.3 + 1.2 * at);
  }
  Signal splinter = Crackle(0.6, 150, 0.002, random);
  BandPass(splinter, Constant(2500), 0.9);
  Shape(splinter, Lines({{0, 0}, {0.4, 0.6}, {0.5, 1}, {0.6, 0}}));
  MixInto(out, splinter, 0, 0.5);
  const double groaning = 0.7;
  Signal groan = Creak(groaning, Glide({{0, 14}, {0.45, 30}, {groaning, 22}}), 320, 2102);
  Shape(groan, Lines({{0, 0}, {0.2, 0.6}, {0.45, 1}, {groaning, 0}}));
  MixInto(out, groan, 0, 0.7);

  // The last crack as the trunk breaks through.
  const double breaks = 0.48;
  Signal crack = Noise(0.3, 2103);
  LowPass(crack, Glide({{0, 7000}, {0.3, 1500}}), 0.8);
  Shape(crack, Strike(0.001, 0.03));
  MixInto(out, crack, breaks, 1.2);
  Signal knock = Oscillator(0.3, Wave::Sine, Glide({{0, 160}, {0.2, 70}}));
  Shape(knock, Strike(0.002, 0.05));
  MixInto(out, knock, breaks, 0.6);

  // The crown rushing down through the air.
  const double lands = 0.98;
  Signal rush = Noise(seconds, 2104);
  BandPass(rush, Glide({{0, 500}, {lands, 2200}}), 0.9);
  Shape(rush, Lines({{0, 0}, {breaks, 0}, {breaks + 0.05, 0.3}, {lands - 0.05, 0.8}, {lands, 0.9}, {lands + 0.1, 0}}));
  MixInto(out, rush, 0, 1.0);

  // The crash: the trunk's deep thud, branches breaking, leaves settling, one bounce.
  const double after = seconds - lands;
  Signal thud = Oscillator(after, Wave::Sine, Glide({{0, 95}, {0.3, 38}}));
  Shape(thud, Strike(0.004, 0.16));
  MixInto(out, thud, lands, 1.3);
  Signal body = Noise(after, 2105);
  LowPass(body, Glide({{0, 900}, {after, 120}}), 1.0);
  Shape(body, Strike(0.006, 0.13));
  MixInto(out, body, lands, 1.4);
  Signal branches = Crackle(after, 120, 0.004, random);
  BandPass(branches, Constant(1800), 0.8);
  Shape(branches, Strike(0.01, 0.12));
  MixInto(out, branches, lands, 0.7);
  Signal leaves = Noise(after, 2106);
  HighPass(leaves, Constant(2500), 0.7);
  Shape(leaves, Strike(0.01, 0.14));
  MixInto(out, leaves, lands, 0.25);
  Signal bounce = Oscillator(0.3, Wave::Sine, Glide({{0, 80}, {0.2, 45}}));
  Shape(bounce, Strike(0.003, 0.07));
  Taper(bounce);
  MixInto(out, bounce, lands + 0.17, 0.5);

  Echo(out, 0.09, 0.3, 0.2);
  Saturate(out, 1.5);
  return out;
}

struct Effect {
  const char* Name;
  std::function<std::vector<std::uint8_t>()> Make;
};

// `loudness`: the level of the loudest 50 ms, in dB below full scale.
std::function<std::vector<std::uint8_t>()> OneShot(std::function<Signal()> make, double loudness) {
  return [make = std::move(make), loudness] { return FinishOneShot(make(), loudness); };
}

std::function<std::vector<std::uint8_t>()> Loop(std::function<Signal()> make, double loop, double fade, double loudness) {
  return [make = std::move(make), loop, fade, loudness] { return FinishLoop(make(), loop, fade, loudness); };
}

std::function<std::vector<std::uint8_t>()> Wrapped(std::function<Signal()> make, double loop, double loudness) {
  return [make = std::move(make), loop, loudness] { return FinishWrapped(make(), loop, loudness); };
}

}  // namespace

void BuildSounds(const ContentBuild& build) {
  const Effect effects[] = {
      {"Blast1", OneShot([] { return Explosion(0.9, 0.0, 11); }, -9)},
      {"Blast2", OneShot([] { return Explosion(1.4, 0.5, 21); }, -7)},
      {"Blast3", OneShot([] { return Explosion(2.0, 1.0, 31); }, -5)},
      {"Wind", Loop(Wind, WindLoop, WindFade, -16)},
      {"Fire", Loop(Fire, FireLoop, FireFade, -17)},
      {"Inflame", OneShot(Inflame, -12)},
      {"Pshshsh", OneShot(Pshshsh, -15)},
      {"Corrode", OneShot(Corrode, -17)},
      {"CloseViewport", OneShot(CloseViewport, -18)},
      {"Trumpet", OneShot(Trumpet, -13)},
      {"Error", OneShot(Error, -16)},
      {"Connect", OneShot(Connect, -17)},
      {"Cash", OneShot(Cash, -15)},
      {"UnCash", OneShot(UnCash, -16)},
      {"Ding", OneShot(Ding, -16)},
      {"Winning", OneShot(Winning, -13)},
      {"Eliminated", OneShot(Eliminated, -13)},
      {"ControlRate", OneShot(ControlRate, -19)},
      {"SyncError", OneShot(SyncError, -15)},
      {"Thunder", OneShot(Thunder, -6)},
      {"Earthquake", OneShot(Earthquake, -8)},
      {"Splash", OneShot(Splash, -14)},
      {"Dig", Wrapped(Dig, DigLoop, -18)},
      {"Build", Wrapped(Build, BuildLoop, -18)},
      {"Chop", Wrapped(Chop, ChopLoop, -18)},
      {"Punch", OneShot([] { return Punch(170, 1301); }, -11)},
      {"Hurt", OneShot(Hurt, -14)},
      {"Breath", OneShot(Breath, -18)},
      {"Die", OneShot(Die, -14)},
      {"Arrival", OneShot(Arrival, -16)},
      {"Click", OneShot(Click, -22)},
      {"Fuse", Loop(Fuse, FuseLoop, FuseFade, -19)},
      {"Growl", OneShot(Growl, -12)},
      {"DoorOpen", OneShot(DoorOpen, -16)},
      {"DoorClose", OneShot(DoorClose, -13)},
      {"TreeDown", OneShot(TreeDown, -9)},
  };
  const std::string folder = os::JoinPath(build.StagingFolder, "Sound.q7g");
  MakeFolder(folder);
  for (const Effect& effect : effects) WriteBinaryFile(os::JoinPath(folder, std::string(effect.Name) + ".wav"), effect.Make());
}
