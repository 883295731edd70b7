// Synthesis of the game's sounds: enveloped oscillators with pitch sweeps,
// filtered noise, a small stone-room echo. Everything is computed with IEEE
// basic arithmetic and our own series for sine, exp2 and log2, so the bytes
// do not depend on the C library.
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace sound {

namespace {

// The only math library calls used with these constants are floor, frexp, ldexp and fabs, which
// are exact. Calling std::sin or std::pow anywhere in the synthesis would bring back results that
// vary between C libraries.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
// Every file peaks at −1 dBFS; the game sets the balance between them.
constexpr double kPeak = 0.891;

// sin(2π·x), x in cycles.
double Sine(double x) {
  // Whole cycles are dropped, so phase may grow without limit or be negative; f ends in [−0.5,
  // 0.5) and t in [−π, π).
  double f = x - std::floor(x);
  if (f >= 0.5) f -= 1.0;
  double t = 2 * kPi * f;
  // Folds t into [−π/2, π/2] through sin(π − t) = sin t, because the short series is accurate only
  // near zero. For x = 0.4, t = 0.8π becomes 0.2π.
  if (t > kPi / 2) {
    t = kPi - t;
  } else if (t < -kPi / 2) {
    t = -kPi - t;
  }
  const double t2 = t * t;
  // Nested Taylor series up to t^15; each divisor is the product of two successive integers, 6 =
  // 2·3, 20 = 4·5, up to 210 = 14·15.
  return t *
         (1 -
          t2 / 6 *
              (1 - t2 / 20 *
                       (1 - t2 / 42 *
                                (1 - t2 / 72 * (1 - t2 / 110 * (1 - t2 / 156 * (1 - t2 / 210)))))));
}

// Splits x into a whole power of two and a fraction, so the series for e^y only sees y in [0, ln
// 2). For x = −1.5, n = −2 and y = 0.5·ln 2, the sum is about 1.4142, and ldexp scales it by 1/4
// to about 0.3536.
double Exp2(double x) {
  const double n = std::floor(x);
  const double y = (x - n) * kLn2;
  double term = 1, sum = 1;
  for (int k = 1; k < 18; ++k) {
    term *= y / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

// Needs x > 0. frexp gives x = m·2^e with m in [0.5, 1), and ln m = 2·(y + y³/3 + y⁵/5 + …) with y
// between −1/3 and 0, so 24 terms suffice. For x = 8, m = 0.5 and e = 4, the sum yields −1, and
// the result is 3.
double Log2(double x) {
  int e = 0;
  const double m = std::frexp(x, &e);
  const double y = (m - 1) / (m + 1);
  const double y2 = y * y;
  double p = y, sum = 0;
  for (int k = 1; k < 48; k += 2) {
    sum += p / k;
    p *= y2;
  }
  return e + 2 * sum / kLn2;
}

// The guard keeps zero and negative bases away from Log2; Envelope relies on it when its falling
// part reaches 0.
double Pow(double v, double power) { return v <= 0 ? 0 : Exp2(power * Log2(v)); }

// Exponential glide from f0 to f1 as u goes from 0 to 1.
double Glide(double f0, double f1, double u) {
  // Equal ends return f0 exactly, with no rounding from the two series. Otherwise both ends must
  // be positive, as their ratio goes to Log2. Equal steps of u give equal pitch ratios: 1400 to
  // 500 passes about 837 at u = 0.5, not 950.
  return f0 == f1 ? f0 : f0 * Exp2(u * Log2(f1 / f0));
}

// Our own fixed-seed generator (xorshift32).
class TNoise {
public:
  // An all-zero state would stay zero forever under shifts and xors, so seed 0 is replaced by 1.
  explicit TNoise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [−1, 1).
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, 0 to 16777215; dividing by 2^23 gives [0, 2), then the shift by −1
    // centres the range.
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

private:
  std::uint32_t state_;
};

// A sound under construction, in seconds and linear amplitude.
class TBuffer {
public:
  // Writing past the end grows the buffer with silence, so layers may start anywhere and leave
  // gaps. The index must not be negative, and a reference from an earlier call may dangle once a
  // later call grows the vector.
  double& At(int i) {
    if (i >= static_cast<int>(s.size())) s.resize(static_cast<std::size_t>(i) + 1, 0.0);
    return s[static_cast<std::size_t>(i)];
  }
  std::vector<double> s;
};

// Rounds to the nearest sample, so a length such as 0.07 s is not cut short by one when its
// product lands just under a whole number.
int Sample(double seconds) { return static_cast<int>(std::floor(seconds * kRate + 0.5)); }

// Rises linearly over `attack`, then falls as (1 − u)^power to 0 at `len`.
double Envelope(double t, double len, double attack, double power) {
  // Needs attack < len. With len 0.2, attack 0.005 and power 2, t = 0.1025 is halfway down the
  // fall, u = 0.5, and gives 0.25. A higher power drops faster at first and leaves a thinner tail.
  if (t < 0 || t >= len) return 0;
  if (t < attack) return t / attack;
  return Pow(1 - (t - attack) / (len - attack), power);
}

enum class Wave { kSine, kTriangle, kSaw, kSquare };

// Only the fraction of the phase counts, so callers can let it run on. Triangle goes from −1 at f
// = 0 to 1 at f = 0.5 and back; square swings to ±0.7 where the other shapes reach 1.
double Shape(Wave wave, double phase) {
  const double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return Sine(f);
    case Wave::kTriangle:
      return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
    case Wave::kSaw:
      return 2 * f - 1;
    case Wave::kSquare:
      return f < 0.5 ? 0.7 : -0.7;
  }
  return 0;
}

// The recipes fill this with designated initialisers, so fields they leave out take these
// defaults. The initialisers must follow declaration order: moving a field stops the recipes
// compiling, and changing a default alters each sound that leaves it out.
struct TTone {
  double start = 0, len = 0.2;
  double f0 = 440, f1 = 440;  // pitch glide
  double amp = 0.5;
  double attack = 0.005, power = 2;
  Wave wave = Wave::kSine;
  double vibrato_hz = 0, vibrato = 0;  // depth as a fraction of the pitch
};

// Adds its samples to what the buffer already holds, so tones layer in any order and overlap
// freely.
void AddTone(TBuffer& b, const TTone& t) {
  const int first = Sample(t.start);
  const int count = Sample(t.len);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double tt = static_cast<double>(i) / kRate;
    double f = Glide(t.f0, t.f1, tt / t.len);
    // The vibrato swings the pitch both ways around the glide: 0.05 on 400 Hz moves between 380
    // and 420 Hz.
    if (t.vibrato != 0) f *= 1 + t.vibrato * Sine(t.vibrato_hz * tt);
    // The phase is summed step by step rather than computed as f·t. With a moving pitch, f·t would
    // also shift the phase already passed, and the tone would sweep by more than the glide asks.
    phase += f / kRate;
    b.At(first + i) += t.amp * Envelope(tt, t.len, t.attack, t.power) * Shape(t.wave, phase);
  }
}

enum class Pass { kLow, kBand, kHigh };

// Filled the same way as TTone, so field order and defaults matter here too. The filter glide
// follows Glide, hence both fc values must be positive.
struct TNoiseBand {
  double start = 0, len = 0.2;
  double fc0 = 1000, fc1 = 1000;  // filter glide
  Pass pass = Pass::kLow;
  double damping = 0.7;  // lower rings more
  double amp = 0.5;
  double attack = 0.002, power = 2;
  double sparse = 0;  // > 0: crackle, an impulse with this chance per sample
  // Each AddNoise call starts its own generator from this seed, so editing one layer leaves the
  // noise of the others unchanged. Two layers with the same seed draw the same sequence.
  std::uint32_t seed = 1;
};

void AddNoise(TBuffer& b, const TNoiseBand& n) {
  TNoise rng(n.seed);
  const int first = Sample(n.start);
  const int count = Sample(n.len);
  double low = 0, band = 0;
  for (int i = 0; i < count; ++i) {
    const double tt = static_cast<double>(i) / kRate;
    double in = rng.Next();
    // The first draw, mapped to [0, 1), decides whether this sample carries an impulse; a second
    // draw sets its height in [−4, 4). With sparse = 0.02 about one sample in 50 fires, and the
    // filter rings on through the zeros between.
    if (n.sparse > 0) in = (in + 1) / 2 < n.sparse ? rng.Next() * 4 : 0.0;
    // State-variable filter, run twice per sample to stay stable up high.
    const double f = 2 * Sine(Glide(n.fc0, n.fc1, tt / n.len) / (4.0 * kRate));
    // The input is held for both passes, and 4·kRate in the coefficient matches that doubled rate.
    // low must be updated before high, and high before band, since each uses the value just
    // computed; the outputs are those after the second pass.
    double high = 0;
    for (int k = 0; k < 2; ++k) {
      low += f * band;
      high = in - low - n.damping * band;
      band += f * high;
    }
    const double out = n.pass == Pass::kLow ? low : n.pass == Pass::kBand ? band : high;
    b.At(first + i) += n.amp * Envelope(tt, n.len, n.attack, n.power) * out;
  }
}

// One-pole low-pass over the whole buffer: softens square and saw edges.
void Soften(TBuffer& b, double fc) {
  // The usual coefficient 1 − e^(−2π·fc/rate); dividing by ln 2 turns the base-2 exponential into
  // base e.
  const double a = 1 - Exp2(-2 * kPi * fc / kRate / kLn2);
  double y = 0;
  // Filters in place everything added so far. Layers that should keep their edges are therefore
  // added after this call, or the rough part is built in its own buffer, softened and then mixed
  // in.
  for (double& v : b.s) {
    y += a * (v - y);
    v = y;
  }
}

// Aligns both buffers at sample 0 and lengthens the target when the part is longer.
void Mix(TBuffer& into, const TBuffer& part, double gain = 1.0) {
  for (std::size_t i = 0; i < part.s.size(); ++i) into.At(static_cast<int>(i)) += gain * part.s[i];
}

// A short stone-room echo: four damped feedback delays in parallel.
void Room(TBuffer& b, double wet) {
  const std::size_t dry_size = b.s.size();
  // Called only for its growth: it appends a little over 0.4 s of silence for the echoes to die
  // away in. The dry copy is taken afterwards so that it covers this tail as well.
  b.At(static_cast<int>(dry_size) + Sample(0.4));
  const std::vector<double> dry = b.s;
  // Lengths in samples. They have no common factor, so the repeats of different delays rarely fall
  // together and ring as one pitch.
  const int delays[] = {1123, 1579, 2011, 2539};
  for (const int d : delays) {
    std::vector<double> y(dry.size(), 0.0);
    double damp = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      const double back = i >= static_cast<std::size_t>(d) ? y[i - static_cast<std::size_t>(d)] : 0;
      // A one-pole low-pass inside the loop makes each repeat duller than the last, and the gain
      // of 0.5 below makes it quieter, so the feedback dies out.
      damp += 0.45 * (back - damp);
      y[i] = dry[i] + 0.5 * damp;
      // Subtracting the dry input leaves only the echoes, averaged over the four delays. The
      // direct sound in b keeps its level whatever wet is.
      b.s[i] += wet * 0.25 * (y[i] - dry[i]);
    }
  }
}

// Short fades against clicks, peak at kPeak, rounded to 16 bits.
std::vector<std::int16_t> Finish(TBuffer& b) {
  const int n = static_cast<int>(b.s.size());
  const int fade_in = Sample(0.001), fade_out = Sample(0.006);
  // The fades come before the peak is measured, so the scaling fits the samples actually written.
  // The first sample is multiplied by 0 and so is the last, where n − i − 1 = 0.
  for (int i = 0; i < n; ++i) {
    if (i < fade_in) b.s[static_cast<std::size_t>(i)] *= static_cast<double>(i) / fade_in;
    if (n - i <= fade_out)
      b.s[static_cast<std::size_t>(i)] *= static_cast<double>(n - i - 1) / fade_out;
  }
  double peak = 0;
  for (const double v : b.s) peak = std::max(peak, std::fabs(v));
  // The loudest sample lands near ±29195 (0.891·32767), so the 16-bit cast cannot overflow; a
  // silent or empty buffer gets scale 0 instead of a division by zero. As each sound is scaled by
  // its own peak, amp values in a recipe only set the balance of its layers, not the loudness of
  // the file.
  const double scale = peak > 0 ? kPeak * 32767.0 / peak : 0;
  std::vector<std::int16_t> out;
  out.reserve(b.s.size());
  for (const double v : b.s) out.push_back(static_cast<std::int16_t>(std::floor(v * scale + 0.5)));
  return out;
}

// A tone with a softer octave above it, for bells and fanfares.
void AddBell(TBuffer& b, double start, double len, double freq, double amp, Wave wave) {
  AddTone(b, {.start = start,
              .len = len,
              .f0 = freq,
              .f1 = freq,
              .amp = amp,
              .attack = 0.004,
              .power = 2.5,
              .wave = wave});
  // The octave is a sine whatever wave was asked for, lasts 0.6 of the length and has 0.3 of the
  // level, so it fades out first.
  AddTone(b, {.start = start, .len = len * 0.6, .f0 = freq * 2, .f1 = freq * 2, .amp = amp * 0.3});
}

// Light attack: a quick bright zap.
TBuffer CastAttack() {
  TBuffer b;
  // Seeds are fixed in the recipes, so the noise is the same on every run.
  AddNoise(b, {.len = 0.18,
               .fc0 = 4000,
               .fc1 = 1200,
               .pass = Pass::kBand,
               .damping = 0.5,
               .amp = 1.2,
               .seed = 11});
  AddTone(b, {.len = 0.12, .f0 = 1400, .f1 = 500, .amp = 0.25, .wave = Wave::kSquare});
  AddTone(b, {.len = 0.15, .f0 = 700, .f1 = 300, .amp = 0.3});
  Soften(b, 6000);
  return b;
}

// Heavy attack: a low growling whoosh with a thump.
TBuffer CastHeavy() {
  // The two saws start 3 Hz apart and end 1 Hz apart, which makes a slow beat. They sit in their
  // own buffer so that the 900 Hz softening dulls them but not the noise and thump added later.
  TBuffer growl;
  AddTone(growl, {.len = 0.6,
                  .f0 = 120,
                  .f1 = 60,
                  .amp = 0.5,
                  .attack = 0.04,
                  .power = 1.5,
                  .wave = Wave::kSaw,
                  .vibrato_hz = 7,
                  .vibrato = 0.03});
  AddTone(growl, {.len = 0.6,
                  .f0 = 123,
                  .f1 = 61,
                  .amp = 0.4,
                  .attack = 0.04,
                  .power = 1.5,
                  .wave = Wave::kSaw});
  Soften(growl, 900);
  TBuffer b;
  Mix(b, growl);
  AddNoise(
      b, {.len = 0.6, .fc0 = 800, .fc1 = 200, .amp = 0.8, .attack = 0.05, .power = 2, .seed = 12});
  AddTone(b, {.len = 0.4, .f0 = 90, .f1 = 45, .amp = 0.6, .attack = 0.01});
  // The echo comes last because it works on what the buffer holds at that moment; a layer added
  // afterwards would stay dry.
  Room(b, 0.3);
  return b;
}

// Freeze: icy high chimes over a cold hiss.
TBuffer CastFreeze() {
  TBuffer b;
  const double chimes[] = {1760, 2217, 2637};
  // The chimes enter 0.03 s apart, and each slides up by 6 percent, the first from 1760 to about
  // 1866 Hz.
  for (int i = 0; i < 3; ++i) {
    AddTone(b, {.start = 0.03 * i,
                .len = 0.4,
                .f0 = chimes[i],
                .f1 = chimes[i] * 1.06,
                .amp = 0.2,
                .attack = 0.003,
                .power = 3,
                .vibrato_hz = 9,
                .vibrato = 0.01});
  }
  AddNoise(b, {.len = 0.3,
               .fc0 = 6000,
               .fc1 = 8000,
               .pass = Pass::kHigh,
               .damping = 0.3,
               .amp = 0.25,
               .power = 3,
               .seed = 13});
  AddNoise(b, {.len = 0.25,
               .fc0 = 3000,
               .fc1 = 5000,
               .pass = Pass::kBand,
               .amp = 0.5,
               .sparse = 0.02,
               .seed = 14});
  Room(b, 0.25);
  return b;
}

// Weaken: a sickly, wobbling pair of tones sinking.
TBuffer CastWeaken() {
  TBuffer b;
  // The pair starts 12 Hz apart and ends 8 Hz apart, and its vibratos run at 11 and 13 Hz, so the
  // two keep drifting against each other.
  AddTone(b, {.len = 0.45,
              .f0 = 340,
              .f1 = 220,
              .amp = 0.45,
              .attack = 0.02,
              .power = 1.5,
              .wave = Wave::kTriangle,
              .vibrato_hz = 11,
              .vibrato = 0.06});
  AddTone(b, {.len = 0.45,
              .f0 = 352,
              .f1 = 228,
              .amp = 0.35,
              .attack = 0.02,
              .power = 1.5,
              .wave = Wave::kTriangle,
              .vibrato_hz = 13,
              .vibrato = 0.05});
  AddNoise(b, {.len = 0.35,
               .fc0 = 900,
               .fc1 = 500,
               .pass = Pass::kBand,
               .damping = 0.2,
               .amp = 0.2,
               .seed = 15});
  return b;
}

// Bomb: a sputtering fuse and a hollow launch thump.
TBuffer CastBomb() {
  TBuffer b;
  // A chance of 0.08 gives roughly one impulse in 12 samples, dense enough to sputter; power 1
  // lets it fade in a straight line.
  AddNoise(b, {.len = 0.35,
               .fc0 = 3000,
               .fc1 = 2000,
               .pass = Pass::kHigh,
               .amp = 0.5,
               .power = 1,
               .sparse = 0.08,
               .seed = 16});
  AddTone(b, {.len = 0.25, .f0 = 220, .f1 = 70, .amp = 0.6, .attack = 0.003});
  AddNoise(b, {.len = 0.2, .fc0 = 1200, .fc1 = 300, .amp = 0.5, .seed = 17});
  return b;
}

// A projectile striking a figure: a dull punch.
TBuffer Hit() {
  TBuffer b;
  AddNoise(
      b,
      {.len = 0.12, .fc0 = 3000, .fc1 = 400, .amp = 1.0, .attack = 0.001, .power = 3, .seed = 18});
  // The pitch drop from 180 to 55 Hz gives the blow its body, while the noise and the 0.04 s
  // square only mark its start.
  AddTone(b, {.len = 0.18, .f0 = 180, .f1 = 55, .amp = 0.8, .attack = 0.002});
  AddTone(b, {.len = 0.04, .f0 = 900, .f1 = 300, .amp = 0.1, .wave = Wave::kSquare});
  return b;
}

// The bomb's burst: a rumbling blast with crackle.
TBuffer Burst() {
  TBuffer b;
  AddNoise(
      b,
      {.len = 1.0, .fc0 = 2500, .fc1 = 150, .amp = 1.0, .attack = 0.003, .power = 2.2, .seed = 19});
  AddTone(b, {.len = 0.6, .f0 = 90, .f1 = 30, .amp = 0.9, .attack = 0.004, .power = 1.7});
  AddNoise(b, {.len = 0.7,
               .fc0 = 4000,
               .fc1 = 2500,
               .pass = Pass::kBand,
               .amp = 0.4,
               .sparse = 0.03,
               .seed = 20});
  Room(b, 0.3);
  return b;
}

// Heal: a warm rising major arpeggio.
TBuffer Heal() {
  TBuffer b;
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};
  // Notes enter every 0.07 s and last 0.5 s, so they overlap into a chord. The last one ends at
  // 0.71 s, and the echo tail brings the sound to about 1.11 s.
  for (int i = 0; i < 4; ++i) AddBell(b, 0.07 * i, 0.5, notes[i], 0.3, Wave::kSine);
  AddNoise(b, {.len = 0.6,
               .fc0 = 5000,
               .fc1 = 7000,
               .pass = Pass::kHigh,
               .amp = 0.06,
               .attack = 0.1,
               .seed = 21});
  Room(b, 0.3);
  return b;
}

// Mana: a bubbling glide upwards.
TBuffer Mana() {
  TBuffer b;
  AddTone(b, {.len = 0.55,
              .f0 = 260,
              .f1 = 780,
              .amp = 0.5,
              .attack = 0.02,
              .power = 1.5,
              .vibrato_hz = 14,
              .vibrato = 0.04});
  // Exactly an octave above the main glide at both ends, but without vibrato, so the main tone
  // wavers against it.
  AddTone(b, {.len = 0.55, .f0 = 520, .f1 = 1560, .amp = 0.15, .attack = 0.02, .power = 1.5});
  const double bubbles[] = {900, 1100, 1300, 1500};
  for (int i = 0; i < 4; ++i) {
    // Each bubble rises by half its pitch. The last starts at 0.37 s and ends at 0.45 s, inside
    // the 0.55 s glide, so the bubbles do not lengthen the sound.
    AddTone(b, {.start = 0.1 + 0.09 * i,
                .len = 0.08,
                .f0 = bubbles[i],
                .f1 = bubbles[i] * 1.5,
                .amp = 0.2,
                .attack = 0.003});
  }
  Room(b, 0.25);
  return b;
}

// Cleanse: a rising swoosh into two clear bells.
TBuffer Cleanse() {
  TBuffer b;
  // The swoosh takes 0.15 s to reach full level, which is the moment the first bell starts;
  // changing one of the two times pulls them apart.
  AddNoise(b, {.len = 0.45,
               .fc0 = 1500,
               .fc1 = 7000,
               .pass = Pass::kBand,
               .damping = 0.3,
               .amp = 0.6,
               .attack = 0.15,
               .seed = 22});
  const double bells[] = {1568, 2093};
  for (int i = 0; i < 2; ++i) {
    const double f = bells[i];
    const double start = 0.15 + 0.1 * i;
    AddTone(b, {.start = start, .len = 0.6, .f0 = f, .f1 = f, .amp = 0.3, .power = 3});
    // The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the
    // metallic ring, and the higher they are the sooner they stop.
    AddTone(b,
            {.start = start, .len = 0.4, .f0 = f * 2.76, .f1 = f * 2.76, .amp = 0.12, .power = 3});
    AddTone(b,
            {.start = start, .len = 0.25, .f0 = f * 5.4, .f1 = f * 5.4, .amp = 0.05, .power = 3});
  }
  Room(b, 0.3);
  return b;
}

// Frozen: ice cracking and a falling glassy ring.
TBuffer Frozen() {
  TBuffer b;
  AddNoise(b, {.len = 0.2,
               .fc0 = 5000,
               .fc1 = 5000,
               .pass = Pass::kHigh,
               .amp = 0.6,
               .power = 1,
               .sparse = 0.05,
               .seed = 23});
  AddTone(b, {.len = 0.5, .f0 = 2600, .f1 = 1900, .amp = 0.3, .power = 3});
  // Both ends are 1.5 times those of the tone above (3900/2600 and 2850/1900), so the interval
  // stays fixed all the way down.
  AddTone(b, {.len = 0.5, .f0 = 3900, .f1 = 2850, .amp = 0.15, .power = 3});
  AddNoise(b, {.len = 0.15, .fc0 = 2000, .fc1 = 2000, .pass = Pass::kBand, .amp = 0.3, .seed = 24});
  return b;
}

// Weakened: two tones a tritone apart, sagging.
TBuffer Weakened() {
  TBuffer b;
  AddTone(b, {.len = 0.6,
              .f0 = 400,
              .f1 = 180,
              .amp = 0.4,
              .attack = 0.01,
              .power = 1.5,
              .wave = Wave::kTriangle,
              .vibrato_hz = 6,
              .vibrato = 0.05});
  // 566/400 and 255/180 are both close to √2, the tritone. The vibrato has the same rate and depth
  // as in the first tone, so the interval holds while both waver.
  AddTone(b, {.len = 0.6,
              .f0 = 566,
              .f1 = 255,
              .amp = 0.3,
              .attack = 0.01,
              .power = 1.5,
              .wave = Wave::kTriangle,
              .vibrato_hz = 6,
              .vibrato = 0.05});
  AddNoise(b, {.len = 0.5, .fc0 = 600, .fc1 = 600, .amp = 0.15, .seed = 25});
  return b;
}

// A minion falls: a short croak and a thud.
TBuffer DeathMinion() {
  TBuffer croak;
  // Vibrato at 25 Hz is too fast to hear as wavering and roughens the tone instead. Only this saw
  // is softened; the noise and thud go into the second buffer.
  AddTone(croak, {.len = 0.4,
                  .f0 = 520,
                  .f1 = 130,
                  .amp = 0.35,
                  .attack = 0.005,
                  .power = 1.5,
                  .wave = Wave::kSaw,
                  .vibrato_hz = 25,
                  .vibrato = 0.05});
  Soften(croak, 2500);
  TBuffer b;
  Mix(b, croak);
  AddNoise(b, {.len = 0.3, .fc0 = 1500, .fc1 = 300, .amp = 0.5, .seed = 26});
  AddTone(b, {.start = 0.05, .len = 0.2, .f0 = 120, .f1 = 50, .amp = 0.5});
  return b;
}

// The boss falls: a long sinking roar over rumble.
TBuffer DeathBoss() {
  TBuffer roar;
  AddTone(roar, {.len = 1.6,
                 .f0 = 150,
                 .f1 = 38,
                 .amp = 0.5,
                 .attack = 0.05,
                 .power = 1.2,
                 .wave = Wave::kSaw,
                 .vibrato_hz = 5,
                 .vibrato = 0.04});
  // Without vibrato and slightly sharp of the first saw, this one beats against it; at 1.6 s it
  // lasts as long as the rumble below.
  AddTone(roar, {.len = 1.6,
                 .f0 = 153,
                 .f1 = 39,
                 .amp = 0.4,
                 .attack = 0.05,
                 .power = 1.2,
                 .wave = Wave::kSaw});
  Soften(roar, 1200);
  TBuffer b;
  Mix(b, roar);
  AddNoise(
      b,
      {.len = 1.6, .fc0 = 900, .fc1 = 100, .amp = 0.9, .attack = 0.02, .power = 1.5, .seed = 27});
  AddTone(b, {.len = 1.0, .f0 = 60, .f1 = 30, .amp = 0.7, .attack = 0.01});
  Room(b, 0.35);
  return b;
}

// The player falls: a drooping, wavering tone.
TBuffer DeathPlayer() {
  TBuffer b;
  AddTone(b, {.len = 1.0,
              .f0 = 440,
              .f1 = 110,
              .amp = 0.45,
              .attack = 0.01,
              .power = 1.5,
              .vibrato_hz = 5,
              .vibrato = 0.08});
  // Starts and ends an octave below the first tone but holds a steady glide, so only the upper
  // voice wavers.
  AddTone(b, {.len = 1.0,
              .f0 = 220,
              .f1 = 55,
              .amp = 0.3,
              .attack = 0.01,
              .power = 1.5,
              .wave = Wave::kTriangle});
  AddNoise(b, {.len = 0.8, .fc0 = 700, .fc1 = 150, .amp = 0.3, .seed = 28});
  Room(b, 0.3);
  return b;
}

// The player's health is low: a heartbeat, two dull thumps, the second
// softer, low enough to sit under the fight without hiding it.
TBuffer LowHealth() {
  TBuffer b;
  // Both thumps use the same pitches and the same noise seed, so the second is the first again at
  // 0.7 of its level, 0.24 s later.
  for (const auto& [start, amp] : {std::pair{0.0, 1.0}, std::pair{0.24, 0.7}}) {
    AddTone(b, {.start = start,
                .len = 0.16,
                .f0 = 75,
                .f1 = 42,
                .amp = 0.9 * amp,
                .attack = 0.008,
                .power = 2.5});
    AddNoise(b, {.start = start,
                 .len = 0.08,
                 .fc0 = 400,
                 .fc1 = 120,
                 .amp = 0.35 * amp,
                 .attack = 0.004,
                 .power = 2,
                 .seed = 41});
  }
  Soften(b, 900);
  return b;
}

// A drop collected: two bright notes up.
TBuffer Pickup() {
  TBuffer b;
  AddTone(b,
          {.len = 0.07, .f0 = 1318.5, .f1 = 1318.5, .amp = 0.3, .power = 1, .wave = Wave::kSquare});
  // The second note starts 0.01 s before the first ends, so there is no gap between them, and lies
  // about a fifth higher.
  AddTone(
      b,
      {.start = 0.06, .len = 0.15, .f0 = 1975.5, .f1 = 1975.5, .amp = 0.3, .wave = Wave::kSquare});
  AddTone(b, {.start = 0.06, .len = 0.15, .f0 = 3951, .f1 = 3951, .amp = 0.08});
  Soften(b, 6000);
  return b;
}

// A spell that cannot be cast: a soft, low "uh-uh".
TBuffer Denied() {
  TBuffer b;
  AddTone(b,
          {.len = 0.09, .f0 = 233, .f1 = 233, .amp = 0.5, .power = 1.5, .wave = Wave::kTriangle});
  // Starts 0.03 s after the first note ends; the buffer fills that gap with zeros, which separates
  // the two syllables.
  AddTone(b, {.start = 0.12,
              .len = 0.13,
              .f0 = 196,
              .f1 = 196,
              .amp = 0.5,
              .power = 1.5,
              .wave = Wave::kTriangle});
  Soften(b, 1500);
  return b;
}

// A menu button: a small wooden click.
TBuffer Button() {
  TBuffer b;
  AddNoise(b, {.len = 0.012,
               .fc0 = 2500,
               .fc1 = 2500,
               .pass = Pass::kBand,
               .damping = 0.5,
               .amp = 1.0,
               .attack = 0.0005,
               .seed = 29});
  // The noise lasts only 0.012 s, so this tone sets the length of the click.
  AddTone(b, {.len = 0.05, .f0 = 1200, .f1 = 900, .amp = 0.35, .attack = 0.001, .power = 3});
  return b;
}

// Won: a rising fanfare ending on a bright chord.
TBuffer Win() {
  TBuffer brass;
  const double notes[] = {523.25, 659.26, 783.99};
  // Each note lasts twice the 0.15 s step, so it rings under the next, and the chord enters at
  // 0.45 s as the fourth step.
  for (int i = 0; i < 3; ++i) AddBell(brass, 0.15 * i, 0.3, notes[i], 0.35, Wave::kSaw);
  const double chord[] = {1046.5, 1318.5, 1568};
  for (const double f : chord) {
    AddTone(brass, {.start = 0.45,
                    .len = 1.3,
                    .f0 = f,
                    .f1 = f,
                    .amp = 0.22,
                    .attack = 0.02,
                    .power = 2,
                    .wave = Wave::kSaw,
                    .vibrato_hz = 5,
                    .vibrato = 0.006});
  }
  Soften(brass, 3500);
  TBuffer b;
  Mix(b, brass);
  // An octave below the root of the chord, added after the softening and therefore not dulled with
  // the saws.
  AddTone(b, {.start = 0.45, .len = 1.3, .f0 = 523.25, .f1 = 523.25, .amp = 0.3, .attack = 0.02});
  Room(b, 0.3);
  return b;
}

// Lost: a slow falling minor line.
TBuffer Loss() {
  TBuffer b;
  const double notes[] = {392, 311.13, 261.63};
  const double lens[] = {0.45, 0.45, 1.5};
  for (int i = 0; i < 3; ++i) {
    AddTone(b, {.start = 0.32 * i,
                .len = lens[i],
                .f0 = notes[i],
                .f1 = notes[i] * (i == 2 ? 0.97 : 1.0),
                .amp = 0.4,
                .attack = 0.02,
                .power = 1.8,
                .wave = Wave::kTriangle,
                .vibrato_hz = 4.5,
                .vibrato = 0.01});
    AddTone(b, {.start = 0.32 * i,
                .len = lens[i],
                .f0 = notes[i] / 2,
                .f1 = notes[i] / 2,
                .amp = 0.3,
                .attack = 0.02,
                .power = 1.8});
  }
  Soften(b, 2500);
  Room(b, 0.35);
  return b;
}

// The dungeon's air, 8 s that loop seamlessly: a low drone whose partials
// fit the loop exactly, a slowly breathing draught and a few distant drips.
// The last second is faded into the first.
TBuffer Ambient() {
  constexpr double kLoop = 8.0, kCross = 1.0;
  TBuffer b;
  const int total = Sample(kLoop + kCross);
  TNoise rng(30);
  double low = 0, band = 0;
  for (int i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double swell = 0.75 + 0.25 * Sine(t / kLoop);
    // 55, 82.5 and 110 Hz make 440, 660 and 880 whole cycles in 8 s, and the swell makes one. A
    // new partial has to be a multiple of 1/8 Hz to fit as well.
    double v = swell * (0.35 * Sine(55 * t) + 0.2 * Sine(82.5 * t) + 0.08 * Sine(110 * t));
    const double fc = 300 + 200 * Sine(t / kLoop + 0.25);
    const double f = 2 * Sine(fc / (4.0 * kRate));
    const double in = rng.Next();
    // The same two-pass filter as in AddNoise, written out here because its cutoff swings between
    // 100 and 500 Hz once per loop instead of gliding one way.
    for (int k = 0; k < 2; ++k) {
      low += f * band;
      band += f * (in - low - 0.6 * band);
    }
    v += 0.6 * (0.6 + 0.4 * Sine(2 * t / kLoop + 0.3)) * band;
    b.At(i) += v;
  }
  TBuffer drips;
  // With their echoes the drips lie between 1.3 s and about 6.6 s, clear of the first second and
  // of the ninth, so the crossfade doubles none of them.
  const double at[] = {1.3, 3.9, 6.1};
  for (const double t0 : at) {
    AddTone(drips, {.start = t0, .len = 0.08, .f0 = 1800, .f1 = 900, .amp = 0.25, .attack = 0.002});
  }
  // Echoed in their own buffer so that the drone and draught stay dry.
  Room(drips, 0.8);
  Mix(b, drips);
  // The crossfade reads up to index loop + cross − 1, so the buffer must hold the full nine
  // seconds whatever was mixed in.
  b.s.resize(static_cast<std::size_t>(total), 0.0);

  const int loop = Sample(kLoop), cross = Sample(kCross);
  for (int i = 0; i < cross; ++i) {
    const double u = static_cast<double>(i) / cross;
    // Equal power: the draught is noise, so the two halves do not correlate.
    const double in = Sine(u / 4), out = Sine((1 - u) / 4);
    b.s[static_cast<std::size_t>(i)] =
        b.s[static_cast<std::size_t>(i)] * in + b.s[static_cast<std::size_t>(loop + i)] * out;
  }
  b.s.resize(static_cast<std::size_t>(loop));
  return b;
}

// Lowest byte first on any machine: 0x1234 in 2 bytes gives 34 12. bytes must not exceed 4, the
// width of v.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The tag must have at least four characters, as exactly four are copied without the terminator;
// hence the trailing space in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<TSoundFile> MakeSounds() {
  struct Maker {
    const char* name;
    TBuffer (*make)();
  };
  // The order here is the order of the result and of the files written. A new sound needs its
  // recipe above and an entry in this table.
  const Maker makers[] = {
      {"CastAttack.wav", CastAttack},
      {"CastHeavy.wav", CastHeavy},
      {"CastFreeze.wav", CastFreeze},
      {"CastWeaken.wav", CastWeaken},
      {"CastBomb.wav", CastBomb},
      {"Hit.wav", Hit},
      {"Burst.wav", Burst},
      {"Heal.wav", Heal},
      {"Mana.wav", Mana},
      {"Cleanse.wav", Cleanse},
      {"Frozen.wav", Frozen},
      {"Weakened.wav", Weakened},
      {"DeathMinion.wav", DeathMinion},
      {"DeathBoss.wav", DeathBoss},
      {"DeathPlayer.wav", DeathPlayer},
      {"Pickup.wav", Pickup},
      {"Denied.wav", Denied},
      {"Button.wav", Button},
      {"Win.wav", Win},
      {"Loss.wav", Loss},
      {"Ambient.wav", Ambient},
      {"LowHealth.wav", LowHealth},
  };
  std::vector<TSoundFile> sounds;
  for (const Maker& m : makers) {
    // Finish changes the buffer in place and takes it by non-const reference, so the recipe's
    // result needs a name first.
    TBuffer b = m.make();
    sounds.push_back({m.name, Finish(b)});
  }
  return sounds;
}

// Builds the whole file in memory: a 44-byte header, then the samples. For 1000 samples the data
// size is 2000, the RIFF size 2036 and the file 2044 bytes long.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples) {
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_size);
  PutTag(out, "RIFF");
  // Counts what follows this field, so the 44 header bytes less the first 8.
  PutLe(out, 36 + data_size, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // Length of the format fields that follow, up to and including the bits per sample.
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
  // together if the sample width or channel count does.
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, data_size, 4);
  // The cast keeps the two's complement bits, so −2 is written as FE FF.
  for (const std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

// All sounds are made before the first file is opened. The directory must already exist, since
// opening a file does not create it, and files written before a failure stay behind.
void WriteSounds(const std::filesystem::path& dir) {
  for (const TSoundFile& sound : MakeSounds()) {
    const std::filesystem::path path = dir / sound.name;
    const std::vector<std::uint8_t> bytes = WavBytes(sound.samples);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first forces buffered bytes out, so the one check below catches a failed open, a
    // failed write and a full disk alike.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    std::printf("wrote %s (%.2f s)\n", path.string().c_str(),
                static_cast<double>(sound.samples.size()) / kRate);
  }
}

}  // namespace sound
