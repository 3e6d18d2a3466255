// sounds_synth.h -- the small synthesiser behind the game's sound effects: band-limited
// oscillators, noise and crackle sources, state-variable filters driven by curves of time,
// envelopes, and the finishing steps that turn a signal into a clean one-shot or a seamless loop.
//
// A signal is a vector of floating samples at SoundRate. Every curve is a function of the time in
// seconds since the start of the signal it shapes. All randomness comes from LocalRandom seeded
// with constants, so every build gives the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/core/random.h"

namespace sfx {

using Signal = std::vector<double>;
using Curve = std::function<double(double)>;

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

int SampleCount(double seconds);
Signal Silence(double seconds);
double Seconds(const Signal& signal);

// --- Curves -------------------------------------------------------------------------------------

Curve Constant(double value);
// Straight lines between points (time, value); the ends hold.
Curve Lines(std::initializer_list<std::pair<double, double>> points);
// Like Lines, but every stretch is an exponential glide (for pitch and cutoff); values must be > 0.
Curve Glide(std::initializer_list<std::pair<double, double>> points);
// A linear attack to 1, then an exponential fall with time constant `decay`.
Curve Strike(double attack, double decay);
// A linear attack, a hold at 1 and a linear release to 0 at `attack + hold + release`.
Curve Gate(double attack, double hold, double release);
// value × (1 + depth × sin(2π × rate × t + phase)).
Curve Wobble(Curve base, double rate, double depth, double phase = 0);
// The product of two curves.
Curve Times(Curve a, Curve b);

// --- Sources ------------------------------------------------------------------------------------

// An oscillator whose frequency follows `hz`; Pulse takes its duty cycle from `width`.
Signal Oscillator(double seconds, Wave wave, const Curve& hz, double width = 0.5);
// Uniform white noise in -1 … 1.
Signal WhiteNoise(double seconds, LocalRandom& random);
// Random impulses, `perSecond` on average, of random size and sign; each one rings for a few
// samples (a tiny decaying burst), as the pops of a fire or the grit of soil.
Signal Crackle(double seconds, double perSecond, double ring, LocalRandom& random);

// --- Processing (in place) ----------------------------------------------------------------------

// State-variable filters; q 0.5 … 20 (0.707 is flat).
void LowPass(Signal& signal, const Curve& cutoff, double q = 0.707);
void HighPass(Signal& signal, const Curve& cutoff, double q = 0.707);
void BandPass(Signal& signal, const Curve& centre, double q = 1.0);
// Multiplies by a curve (an envelope or a tremolo).
void Shape(Signal& signal, const Curve& gain);
// A soft saturation: tanh(drive × x) / tanh(drive).
void Saturate(Signal& signal, double drive);
// Feedback echoes: `delay` seconds apart, each `feedback` times the last (a small room).
void Echo(Signal& signal, double delay, double feedback, double wet);
// Fades the last `seconds` of a signal out (a part cut off while still sounding would click).
void Taper(Signal& signal, double seconds = 0.01);
// Adds `source` × gain into `target` from `at` seconds on (cut at the target's end).
void MixInto(Signal& target, const Signal& source, double at, double gain = 1.0);

// --- Composite voices ---------------------------------------------------------------------------

// A struck bell or chime: sine partials at the given ratios of `hz`, each with its own level and
// decay time, plus a short bright strike.
struct Partial {
  double Ratio;
  double Level;
  double Decay;
};
Signal Chime(double seconds, double hz, std::initializer_list<Partial> partials);
// A brassy note: a saw through a low-pass that opens with the envelope, with a gentle vibrato.
Signal Brass(double seconds, double hz, double attack, double release);

// --- Finishing ----------------------------------------------------------------------------------

// Levels are set by loudness: the loudest 50 ms of a sound are brought to `loudness` (RMS in dB
// below full scale), unless that would lift its peak above 0.95 of full scale.

// A one-shot: DC removed, a few milliseconds of fade at both ends, brought to its level, as a
// RIFF/WAVE file.
std::vector<std::uint8_t> FinishOneShot(Signal signal, double loudness);
// A loop: the signal must be `loopSeconds + fadeSeconds` long; its tail is cross-faded into its
// head, so the result is `loopSeconds` long and runs on from its last sample into its first
// without a seam.
std::vector<std::uint8_t> FinishLoop(Signal signal, double loopSeconds, double fadeSeconds, double loudness);
// A loop of separate events (blows, knocks): whatever rings on past `loopSeconds` is wrapped
// round and added to the start, as it would sound when the loop repeats.
std::vector<std::uint8_t> FinishWrapped(const Signal& signal, double loopSeconds, double loudness);

}  // namespace sfx
