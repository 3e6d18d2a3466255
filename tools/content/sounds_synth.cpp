// sounds_synth.cpp -- the sound-effect synthesiser (see sounds_synth.h).
#include "tools/content/sounds_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/audio.h"
#include "tools/content/content.h"

namespace sfx {

namespace {

// Every sample index and time in this file is measured against this rate, so Time(SampleCount(s))
// comes back to s within half a sample.
constexpr double Rate = SoundRate;
constexpr double Pi = std::numbers::pi;

double Time(std::size_t index) { return static_cast<double>(index) / Rate; }

// The correction of a band-limited step (polynomial form) at phase t with phase step dt.
double StepCorrection(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Uniform in -1 … 1 from two draws (the generator yields 15 bits a draw).
double Uniform(LocalRandom& random) {
  const int high = random.Next(32768);
  const int low = random.Next(32768);
  return (high * 32768.0 + low + 0.5) / 536870912.0 - 1.0;
}

enum class FilterOutput { Low, High, Band };

void Filter(Signal& signal, const Curve& cutoff, double q, FilterOutput output) {
  double state1 = 0, state2 = 0;
  const double k = 1.0 / std::max(q, 0.05);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double hz = std::clamp(cutoff(Time(i)), 10.0, 0.45 * Rate);
    const double g = std::tan(Pi * hz / Rate);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v0 = signal[i];
    const double v3 = v0 - state2;
    const double v1 = a1 * state1 + a2 * v3;
    const double v2 = state2 + a2 * state1 + a3 * v3;
    state1 = 2 * v1 - state1;
    state2 = 2 * v2 - state2;
    switch (output) {
      case FilterOutput::Low: signal[i] = v2; break;
      // High-pass is the input less the damped band and low outputs.
      case FilterOutput::High: signal[i] = v0 - k * v1 - v2; break;
      case FilterOutput::Band: signal[i] = v1; break;
    }
  }
}

double Peak(const Signal& signal) {
  double peak = 0;
  for (const double value : signal) peak = std::max(peak, std::abs(value));
  return peak;
}

// The RMS of the loudest 50 ms.
double Loudest(const Signal& signal) {
  const std::size_t window = std::min<std::size_t>(signal.size(), static_cast<std::size_t>(SampleCount(0.05)));
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    sum += signal[i] * signal[i];
    if (i >= window) sum -= signal[i - window] * signal[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  // The running subtraction can drift a hair below zero, so best is floored before the root.
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(std::max<std::size_t>(window, 1)));
}

std::vector<std::uint8_t> Encode(const Signal& signal, double loudness) {
  const double peak = Peak(signal);
  const double level = Loudest(signal);
  if (peak <= 0 || level <= 0) ContentFail("a sound effect came out silent");
  // The gain is the smaller of reaching the target RMS and keeping the peak at 0.95. Example:
  // loudness -20 dB gives a target of 0.1; with level 0.2 that is 0.5, and with peak 1.5 the cap
  // is 0.633, so the gain is 0.5.
  const double gain = std::min(std::pow(10.0, loudness / 20) / level, 0.95 / peak);
  std::vector<std::int16_t> samples(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(signal[i] * gain, -1.0, 1.0) * 32767.0));
  std::vector<std::uint8_t> wave = EncodeWave(samples);
  // Checked on the encoded bytes, header included: anything of 100000 bytes or more fails the
  // build.
  if (wave.size() >= 100000) ContentFail("a sound effect is too long for the sound cache");
  return wave;
}

}  // namespace

// Rounded to the nearest sample, so 0.05 s and 0.0500001 s give the same length.
int SampleCount(double seconds) { return static_cast<int>(std::lround(seconds * Rate)); }

Signal Silence(double seconds) { return Signal(static_cast<std::size_t>(SampleCount(seconds)), 0.0); }

double Seconds(const Signal& signal) { return static_cast<double>(signal.size()) / Rate; }

// --- Curves -------------------------------------------------------------------------------------

Curve Constant(double value) {
  return [value](double) { return value; };
}

Curve Lines(std::initializer_list<std::pair<double, double>> points) {
  std::vector<std::pair<double, double>> table(points);
  // Points are taken in the order given and must rise in time. Example: {(0, 1), (1, 3)} at t =
  // 0.5 gives 2. Two points at one time make a jump to the later value.
  return [table](double t) {
    if (t <= table.front().first) return table.front().second;
    for (std::size_t i = 1; i < table.size(); ++i) {
      if (t <= table[i].first) {
        const auto& [t0, v0] = table[i - 1];
        const auto& [t1, v1] = table[i];
        return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
      }
    }
    return table.back().second;
  };
}

Curve Glide(std::initializer_list<std::pair<double, double>> points) {
  std::vector<std::pair<double, double>> table(points);
  return [table](double t) {
    if (t <= table.front().first) return table.front().second;
    for (std::size_t i = 1; i < table.size(); ++i) {
      if (t <= table[i].first) {
        const auto& [t0, v0] = table[i - 1];
        const auto& [t1, v1] = table[i];
        // Each stretch is geometric. Example: 100 → 400 over one second gives 200 at its midpoint.
        // Both ends of a stretch must be positive, or pow has nothing real to give.
        return t1 > t0 ? v0 * std::pow(v1 / v0, (t - t0) / (t1 - t0)) : v1;
      }
    }
    return table.back().second;
  };
}

Curve Strike(double attack, double decay) {
  return [attack, decay](double t) {
    // Zero before the start. An attack of 0 skips the ramp and starts the fall at 1.
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
  };
}

Curve Gate(double attack, double hold, double release) {
  return [attack, hold, release](double t) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    if (t < attack + hold + release) return 1.0 - (t - attack - hold) / release;
    return 0.0;
  };
}

Curve Wobble(Curve base, double rate, double depth, double phase) {
  return [base = std::move(base), rate, depth, phase](double t) {
    return base(t) * (1 + depth * std::sin(2 * Pi * rate * t + phase));
  };
}

Curve Times(Curve a, Curve b) {
  return [a = std::move(a), b = std::move(b)](double t) { return a(t) * b(t); };
}

// --- Sources ------------------------------------------------------------------------------------

Signal Oscillator(double seconds, Wave wave, const Curve& hz, double width) {
  Signal out = Silence(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Phase advances dt cycles a sample. The clamp keeps it below 0.45, and a negative frequency
    // freezes the phase instead of running it backwards.
    const double dt = std::clamp(hz(Time(i)) / Rate, 0.0, 0.45);
    double value = 0;
    switch (wave) {
      case Wave::Sine: value = std::sin(2 * Pi * phase); break;
      case Wave::Triangle: value = 4 * std::abs(phase - 0.5) - 1; break;
      // The correction softens only the jump at the phase wrap.
      case Wave::Saw: value = 2 * phase - 1 - StepCorrection(phase, dt); break;
      // Square is Pulse with its width forced to 0.5, whatever `width` the caller passed.
      case Wave::Square: width = 0.5; [[fallthrough]];
      case Wave::Pulse: {
        // `second` is the phase shifted so the falling edge at `width` lands on 0. This lets the
        // same correction, subtracted, soften that edge as well as the rising one at the wrap.
        double second = phase + 1 - width;
        if (second >= 1) second -= 1;
        value = (phase < width ? 1.0 : -1.0) + StepCorrection(phase, dt) - StepCorrection(second, dt);
        // A raw pulse averages 2 × width - 1; adding 1 - 2 × width centres it. Example: width 0.3
        // averages -0.4, so +0.4 is added.
        value += 1 - 2 * width;  // no offset for narrow pulses
        break;
      }
    }
    out[i] = value;
    phase += dt;
    if (phase >= 1) phase -= 1;
  }
  return out;
}

Signal WhiteNoise(double seconds, LocalRandom& random) {
  Signal out = Silence(seconds);
  for (double& value : out) value = Uniform(random);
  return out;
}

Signal Crackle(double seconds, double perSecond, double ring, LocalRandom& random) {
  Signal out = Silence(seconds);
  // The chance of an impulse starting at each sample, so `perSecond` impulses arrive per second on
  // average.
  const double chance = perSecond / Rate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if ((Uniform(random) + 1) / 2 >= chance) continue;
    // Squaring the uniform draw weights sizes toward the small end of 0.15 … 1.
    const double size = 0.15 + 0.85 * std::pow((Uniform(random) + 1) / 2, 2.0);
    const double sign = Uniform(random) < 0 ? -1.0 : 1.0;
    // Each ring lasts 0.5 … 1.5 times `ring` seconds, converted to samples.
    const double length = ring * (0.5 + (Uniform(random) + 1) / 2) * Rate;
    const auto count = static_cast<std::size_t>(length) + 1;
    for (std::size_t k = 0; k < count && i + k < out.size(); ++k) {
      const double fall = std::exp(-5.0 * static_cast<double>(k) / length);
      // The first sample is a clean impulse and the rest are noise under an envelope that falls to
      // e⁻⁵ by the ring's end. Overlapping bursts add, and any burst is cut at the end of the
      // signal.
      out[i + k] += sign * size * fall * (k == 0 ? 1.0 : Uniform(random));
    }
  }
  return out;
}

// --- Processing ---------------------------------------------------------------------------------

void LowPass(Signal& signal, const Curve& cutoff, double q) { Filter(signal, cutoff, q, FilterOutput::Low); }
void HighPass(Signal& signal, const Curve& cutoff, double q) { Filter(signal, cutoff, q, FilterOutput::High); }
void BandPass(Signal& signal, const Curve& centre, double q) { Filter(signal, centre, q, FilterOutput::Band); }

void Shape(Signal& signal, const Curve& gain) {
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= gain(Time(i));
}

void Saturate(Signal& signal, double drive) {
  // Dividing by tanh(drive) keeps an input of ±1 at ±1.
  const double norm = std::tanh(drive);
  for (double& value : signal) value = std::tanh(drive * value) / norm;
}

void Echo(Signal& signal, double delay, double feedback, double wet) {
  const auto step = static_cast<std::size_t>(SampleCount(delay));
  if (step == 0) return;
  Signal echoes(signal.size(), 0.0);
  // The first echo comes `delay` later at full strength, and each later one is `feedback` times
  // the one before. Example: feedback 0.5 gives 1, 0.5, 0.25, …, all scaled by wet. A delay under
  // half a sample rounds to zero steps and leaves the signal unchanged.
  for (std::size_t i = step; i < signal.size(); ++i) echoes[i] = signal[i - step] + feedback * echoes[i - step];
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] += wet * echoes[i];
}

void Taper(Signal& signal, double seconds) {
  const std::size_t count = std::min<std::size_t>(signal.size(), static_cast<std::size_t>(SampleCount(seconds)));
  for (std::size_t i = 0; i < count; ++i)
    signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(count);
}

void MixInto(Signal& target, const Signal& source, double at, double gain) {
  // A negative `at` is clamped to the start; the source is not shifted to drop its head.
  const auto first = static_cast<std::size_t>(std::max(SampleCount(at), 0));
  for (std::size_t i = 0; i < source.size() && first + i < target.size(); ++i) target[first + i] += gain * source[i];
}

// --- Composite voices ---------------------------------------------------------------------------

Signal Chime(double seconds, double hz, std::initializer_list<Partial> partials) {
  Signal out = Silence(seconds);
  double highest = hz;
  for (const Partial& partial : partials) {
    Signal tone = Oscillator(seconds, Wave::Sine, Constant(hz * partial.Ratio));
    Shape(tone, Strike(0.002, partial.Decay));
    MixInto(out, tone, 0, partial.Level);
    highest = std::max(highest, hz * partial.Ratio);
  }
  // Seeded from the pitch, so equal notes get the same strike noise.
  LocalRandom random(static_cast<std::uint32_t>(hz * 16));
  Signal strike = WhiteNoise(0.012, random);
  // The strike sits half again above the highest partial, capped at 9000 Hz.
  BandPass(strike, Constant(std::min(highest * 1.5, 9000.0)), 2.0);
  Shape(strike, Strike(0.0005, 0.003));
  MixInto(out, strike, 0, 0.35);
  Taper(out);
  return out;
}

Signal Brass(double seconds, double hz, double attack, double release) {
  // The attack takes at most a third of the note; the release takes what is left, and the hold
  // takes the rest.
  attack = std::min(attack, seconds / 3);
  release = std::min(release, seconds - attack);
  const double hold = std::max(seconds - attack - release, 0.0);
  const Curve envelope = Gate(attack, hold, release);
  const Curve pitch = [hz](double t) {
    const double depth = std::min(t / 0.25, 1.0) * 0.005;
    // The vibrato is 5.5 Hz, and its depth ramps from 0 to 0.5 % over the first 0.25 s. In the
    // first 30 ms the note also starts 1.5 % flat and rises to pitch (0.985 + 0.5 × 0.03 = 1.0).
    return hz * (1 + depth * std::sin(2 * Pi * 5.5 * t)) * (t < 0.03 ? 0.985 + 0.5 * t : 1.0);
  };
  Signal tone = Oscillator(seconds, Wave::Saw, pitch);
  Signal body = Oscillator(seconds, Wave::Pulse, pitch, 0.3);
  MixInto(tone, body, 0, 0.4);
  // The cutoff follows the envelope from 1.2 to 6.2 times the pitch. Example: 220 Hz gives 264 Hz
  // at rest and 1364 Hz at full level.
  LowPass(tone, [envelope, hz](double t) { return hz * (1.2 + 5.0 * envelope(t)); }, 1.1);
  Shape(tone, envelope);
  return tone;
}

// --- Finishing ----------------------------------------------------------------------------------

std::vector<std::uint8_t> FinishOneShot(Signal signal, double loudness) {
  double last = 0, kept = 0;
  for (double& value : signal) {
    // A one-pole DC blocker: y = x - x₋₁ + 0.995 y₋₁.
    kept = value - last + 0.995 * kept;
    last = value;
    value = kept;
  }
  const std::size_t fadeIn = std::min<std::size_t>(signal.size(), static_cast<std::size_t>(SampleCount(0.001)));
  const std::size_t fadeOut = std::min<std::size_t>(signal.size(), static_cast<std::size_t>(SampleCount(0.008)));
  // The fades make the first sample and the last sample exactly zero, one millisecond in and eight
  // out.
  for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
  return Encode(signal, loudness);
}

std::vector<std::uint8_t> FinishLoop(Signal signal, double loopSeconds, double fadeSeconds, double loudness) {
  const auto length = static_cast<std::size_t>(SampleCount(loopSeconds));
  const auto fade = static_cast<std::size_t>(SampleCount(fadeSeconds));
  // The samples past the loop's end supply the tail that is faded into its head.
  if (signal.size() < length + fade) ContentFail("a looping sound is shorter than its loop and fade");
  Signal loop(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t i = 0; i < fade; ++i) {
    // Equal power: the head and the tail are unrelated noise, so their powers add.
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
    // At i = 0 the cosine weight is near 1, so the loop's first sample nearly continues from
    // signal[length - 1] into signal[length]. By i = fade - 1 it is nearly the head alone.
    loop[i] = signal[i] * std::sin(Pi / 2 * x) + signal[length + i] * std::cos(Pi / 2 * x);
  }
  // The mean is removed after the cross-fade, so the loop has no DC step when it repeats.
  double mean = 0;
  for (const double value : loop) mean += value;
  mean /= static_cast<double>(loop.size());
  for (double& value : loop) value -= mean;
  return Encode(loop, loudness);
}

std::vector<std::uint8_t> FinishWrapped(const Signal& signal, double loopSeconds, double loudness) {
  const auto length = static_cast<std::size_t>(SampleCount(loopSeconds));
  Signal loop(length, 0.0);
  // Samples past the loop's end fold back onto its start. Example: a 1.3 s signal with a 1 s loop
  // adds its last 0.3 s onto its first 0.3 s.
  for (std::size_t i = 0; i < signal.size(); ++i) loop[i % length] += signal[i];
  double mean = 0;
  for (const double value : loop) mean += value;
  mean /= static_cast<double>(loop.size());
  for (double& value : loop) value -= mean;
  return Encode(loop, loudness);
}

}  // namespace sfx
