// The synthesiser's toolbox for the sound recipes of assets/sounds/*.cpp: buffers,
// envelopes, filters, a room reverb, instruments and the music renderer, and the
// registry a recipe file enters its sounds in. Everything is deterministic (own PRNG,
// no library randomness), so every build writes the same bytes.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace synth {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buf = std::vector<double>;

// Small fixed PRNG: std::uniform_real_distribution differs between standard
// libraries, and the sounds must not change with the compiler.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double bipolar() { return (next() / 4294967295.0) * 2.0 - 1.0; }
  double unit() { return next() / 4294967295.0; }
};

inline size_t samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Adds fn(local time) to b over [t0, t0 + dur). fn may keep state (phases),
// since it is called once per sample in order.
template <class F>
void render(Buf& b, double t0, double dur, F&& fn) {
  size_t start = samples(t0);
  size_t n = samples(dur);
  if (b.size() < start + n) b.resize(start + n, 0.0);
  for (size_t i = 0; i < n; ++i) b[start + i] += fn(i / kRate);
}

// Attack, then exponential decay with time constant tau, then a short
// release ending at dur so notes never end in a click.
double env(double t, double attack, double tau, double dur, double release = 0.03);

// RBJ cookbook biquad; enough for the low, high and band passes used here.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  enum Kind { LowPass, HighPass, BandPass };
  Biquad() = default;
  Biquad(Kind k, double freq, double q) { set(k, freq, q); }
  void set(Kind k, double freq, double q) {
    double w = kTwoPi * std::clamp(freq, 10.0, kRate * 0.49) / kRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2 * q);
    double a0 = 1 + alpha;
    switch (k) {
      case LowPass:
        b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
        break;
      case HighPass:
        b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
        break;
      case BandPass:
        b0 = alpha; b1 = 0; b2 = -alpha;
        break;
    }
    a1 = -2 * cw;
    a2 = 1 - alpha;
    b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
  }
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

// Runs the filter over the buffer twice and keeps the second pass, so the
// filter state at the start equals the state at the end: needed for loops.
void filterCircular(Buf& b, Biquad f);

// Freeverb-style room: parallel damped combs into series all-passes.
class Reverb {
 public:
  Reverb(double room, double damp, int spread) {
    static constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> alls{556, 441, 341, 225};
    for (int c : combs) comb_.push_back({Buf(c + spread, 0.0), 0, 0.0});
    for (int a : alls) all_.push_back({Buf(a + spread, 0.0), 0, 0.0});
    feedback_ = 0.7 + 0.28 * room;
    damp_ = damp;
  }
  double operator()(double x) {
    double in = x * 0.015;
    double out = 0;
    for (auto& c : comb_) {
      double y = c.buf[c.pos];
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buf[c.pos] = in + c.store * feedback_;
      c.pos = (c.pos + 1) % c.buf.size();
      out += y;
    }
    for (auto& a : all_) {
      double bufout = a.buf[a.pos];
      double y = -out + bufout;
      a.buf[a.pos] = out + bufout * 0.5;
      a.pos = (a.pos + 1) % a.buf.size();
      out = y;
    }
    return out;
  }

 private:
  struct Line {
    Buf buf;
    size_t pos;
    double store;
  };
  std::vector<Line> comb_, all_;
  double feedback_ = 0.84, damp_ = 0.3;
};

// Mixes in a reverb of the buffer (extending it by `tail` seconds).
void addReverb(Buf& b, double wet, double room, double damp, double tail);

// Scales to a loudness target and keeps the peaks below `ceiling` with a
// look-ahead limiter, so short clicks and long chimes sound equally loud.
void normalise(Buf& b, double targetDb, double ceiling);
void fadeOut(Buf& b, double seconds);
// Trims trailing near-silence (below -70 dBFS relative to the peak).
void trimTail(Buf& b);

// ---------------------------------------------------------------------------
// Instruments: each adds one note to b at t0.

// Soft bell: a few inharmonic partials, higher ones dying first.
void bell(Buf& b, double t0, double f, double amp, double dur, double tau = 0.6);
// Electric-piano-like FM voice: bright attack that mellows.
void epiano(Buf& b, double t0, double f, double amp, double dur);
// Marimba: sine bar with its fourth partial and a tiny mallet knock.
void marimba(Buf& b, double t0, double f, double amp, double dur, uint32_t seed);
// Karplus-Strong string: a noise burst in a damped delay line.
void pluck(Buf& b, double t0, double f, double amp, double dur, uint32_t seed, double bright = 0.5);
// Warm pad: detuned band-limited saws through a low pass.
void pad(Buf& b, double t0, const std::vector<double>& freqs, double amp, double dur);
void kick(Buf& b, double t0, double amp);
void shaker(Buf& b, double t0, double amp, uint32_t seed);
void snap(Buf& b, double t0, double amp, uint32_t seed);

// ---------------------------------------------------------------------------
// Music

struct Stereo {
  Buf l, r;
};

struct Song {
  double bpm;
  std::vector<std::vector<int>> chords;  // per bar, midi notes of the triad (root first)
  const char* melody;                    // "E5:1 G5:1 C6:2 ...": note and length in eighths
  bool menu;  // menu: bright and bouncy; game: calmer, under the play
};

// Renders the song as an exact loop (two passes, the second kept, so the loop start
// already holds the tails of the last notes).
Stereo renderSong(const Song& song);
// Music is normalised as a whole (one gain for both channels).
void normaliseStereo(Stereo& s, double targetRmsDb, double ceiling);

// ---------------------------------------------------------------------------
// The sound registry. A recipe file enters each of its sounds with one line at the
// start of a line, which the build also reads to know the sound names:
//   MD_EFFECT(Name, fn);              an effect, 0.05 to 2.5 s (fn returns Buf)
//   MD_EFFECT(Name, fn, min, max);    an effect of min to max seconds
//   MD_LOOP(Name, fn, min, max);      an exact loop (no trimming or fades)
//   MD_MUSIC(Name, fn);               a stereo music loop of 15 to 30 s (fn returns Song)
// The name is the file res/sounds/<Name>.wav and the name the game plays it by.

enum class Kind { Effect, Loop, Music };

struct Recipe {
  Kind kind = Kind::Effect;
  Buf (*effect)() = nullptr;
  Song (*song)() = nullptr;
  double minSeconds = 0.05, maxSeconds = 2.5;  // the self-test's bounds on the length
};

bool addEffect(const char* name, Buf (*fn)(), double minSeconds = 0.05, double maxSeconds = 2.5);
bool addLoop(const char* name, Buf (*fn)(), double minSeconds, double maxSeconds);
bool addMusic(const char* name, Song (*fn)());

// Every registered sound by name; a name entered twice is kept in duplicates().
const std::map<std::string, Recipe>& recipes();
const std::vector<std::string>& duplicates();

}  // namespace synth

#define MD_EFFECT(Name, ...) [[maybe_unused]] static const bool mdSound##Name = ::synth::addEffect(#Name, __VA_ARGS__)
#define MD_LOOP(Name, ...) [[maybe_unused]] static const bool mdSound##Name = ::synth::addLoop(#Name, __VA_ARGS__)
#define MD_MUSIC(Name, fn) [[maybe_unused]] static const bool mdSound##Name = ::synth::addMusic(#Name, fn)
