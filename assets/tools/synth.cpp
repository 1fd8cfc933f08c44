// Build-time synthesiser for the game's sound effects and music loops.
// Writes 16-bit 44.1 kHz WAV files; the output depends only on this file, so
// every build produces the same bytes. Usage:
//   md_synth <Name> <out.wav>     render one sound
//   md_synth --list               print the names it knows
//   md_synth --check              self-test: determinism, levels, lengths, loop seams

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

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

size_t samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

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
double env(double t, double attack, double tau, double dur, double release = 0.03) {
  if (t < 0 || t >= dur) return 0.0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  a = a * a * (3 - 2 * a);  // smoothstep attack: softer than linear
  double d = tau > 0 ? std::exp(-std::max(0.0, t - attack) / tau) : 1.0;
  double r = 1.0;
  if (t > dur - release) r = std::max(0.0, (dur - t) / release);
  return a * d * r;
}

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
void filterCircular(Buf& b, Biquad f) {
  for (double x : b) f(x);
  for (double& x : b) x = f(x);
}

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
void addReverb(Buf& b, double wet, double room, double damp, double tail) {
  b.resize(b.size() + samples(tail), 0.0);
  Reverb r(room, damp, 0);
  for (double& x : b) x += wet * r(x);
}

// Scales to a loudness target and keeps the peaks below `ceiling` with a
// look-ahead limiter, so short clicks and long chimes sound equally loud.
void normalise(Buf& b, double targetDb, double ceiling) {
  if (b.empty()) return;
  // Loudness = RMS of the loudest 50 ms window: close to how loud a short
  // effect seems, where whole-file RMS would punish effects with a tail.
  size_t win = samples(0.05);
  double best = 0, acc = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    acc += b[i] * b[i];
    if (i >= win) acc -= b[i - win] * b[i - win];
    best = std::max(best, acc);
  }
  double rms = std::sqrt(std::max(best, 1e-12) / static_cast<double>(std::min(win, b.size())));
  double gain = std::pow(10.0, targetDb / 20.0) / rms;
  for (double& x : b) x *= gain;

  size_t look = samples(0.003);
  std::vector<double> want(b.size(), 1.0);
  for (size_t i = 0; i < b.size(); ++i) {
    double a = std::fabs(b[i]);
    if (a > ceiling) want[i] = ceiling / a;
  }
  // Gain follows the minimum of the coming look-ahead window, then recovers slowly.
  double g = 1.0;
  double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
  std::vector<double> gains(b.size());
  for (size_t i = b.size(); i-- > 0;) {
    // backwards pass spreads each reduction over the look-ahead before it
    double w = want[i];
    if (i + 1 < b.size()) w = std::min(w, gains[i + 1] + (1.0 - gains[i + 1]) * (1.0 / look));
    gains[i] = w;
  }
  for (size_t i = 0; i < b.size(); ++i) {
    g = gains[i] < g ? gains[i] : g + (gains[i] - g) * release;
    g = std::min(g, gains[i]);
    b[i] *= g;
  }
}

void fadeOut(Buf& b, double seconds) {
  size_t n = std::min(b.size(), samples(seconds));
  for (size_t i = 0; i < n; ++i) {
    double k = static_cast<double>(i) / n;
    b[b.size() - 1 - i] *= k * k;
  }
}

// Trims trailing near-silence (below -70 dBFS relative to the peak).
void trimTail(Buf& b) {
  double peak = 0;
  for (double x : b) peak = std::max(peak, std::fabs(x));
  double floor = peak * 3e-4;
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
  b.resize(std::min(b.size(), end + samples(0.01)));
  fadeOut(b, 0.01);
}

// ---------------------------------------------------------------------------
// Instruments

// Soft bell: a few inharmonic partials, higher ones dying first.
void bell(Buf& b, double t0, double f, double amp, double dur, double tau = 0.6) {
  static constexpr std::array<std::pair<double, double>, 5> partials{
      {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.22}, {5.40, 0.08}, {8.93, 0.03}}};
  render(b, t0, dur, [=](double t) {
    double s = 0;
    for (auto [ratio, a] : partials) {
      if (f * ratio > kRate * 0.45) continue;
      s += a * std::sin(kTwoPi * f * ratio * t) * std::exp(-t * ratio / tau);
    }
    return amp * s * env(t, 0.002, 0, dur, 0.05);
  });
}

// Electric-piano-like FM voice: bright attack that mellows.
void epiano(Buf& b, double t0, double f, double amp, double dur) {
  render(b, t0, dur + 0.25, [=](double t) {
    double index = 0.3 + 1.8 * std::exp(-t / 0.12);
    double mod = std::sin(kTwoPi * f * t) * index;
    double s = std::sin(kTwoPi * f * t + mod) + 0.15 * std::sin(kTwoPi * 4 * f * t) * std::exp(-t / 0.05);
    return amp * s * env(t, 0.004, 0.55, dur + 0.25, 0.2);
  });
}

// Marimba: sine bar with its fourth partial and a tiny mallet knock.
void marimba(Buf& b, double t0, double f, double amp, double dur, uint32_t seed) {
  Rng rng(seed);
  Biquad knock(Biquad::BandPass, f * 3, 1.2);
  render(b, t0, dur, [=](double t) mutable {
    double s = std::sin(kTwoPi * f * t) * std::exp(-t / 0.35);
    s += 0.25 * std::sin(kTwoPi * 3.98 * f * t) * std::exp(-t / 0.04);
    s += 0.4 * knock(rng.bipolar()) * std::exp(-t / 0.004);
    return amp * s * env(t, 0.0015, 0, dur, 0.04);
  });
}

// Karplus-Strong string: a noise burst in a damped delay line.
void pluck(Buf& b, double t0, double f, double amp, double dur, uint32_t seed, double bright = 0.5) {
  Rng rng(seed);
  size_t n = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / f - 0.5)));
  Buf line(n);
  Biquad soft(Biquad::LowPass, 800 + 5000 * bright, 0.7);
  for (double& x : line) x = soft(rng.bipolar());
  size_t pos = 0;
  double decay = 0.996;
  render(b, t0, dur, [&](double t) {
    double y = line[pos];
    size_t nextPos = (pos + 1) % n;
    line[pos] = decay * 0.5 * (y + line[nextPos]);
    pos = nextPos;
    return amp * y * env(t, 0.001, 0, dur, 0.06);
  });
}

// Warm pad: detuned band-limited saws through a low pass.
void pad(Buf& b, double t0, const std::vector<double>& freqs, double amp, double dur) {
  Biquad lp(Biquad::LowPass, 1400, 0.6);
  render(b, t0, dur, [&](double t) {
    double s = 0;
    for (double f : freqs) {
      for (double det : {-0.003, 0.003}) {
        double ff = f * (1 + det);
        for (int h = 1; h <= 6; ++h) s += std::sin(kTwoPi * ff * h * t) / h;
      }
    }
    double a = std::min(1.0, t / 0.4) * std::min(1.0, std::max(0.0, (dur - t) / 0.4));
    return amp * lp(s) * a / freqs.size();
  });
}

void kick(Buf& b, double t0, double amp) {
  double phase = 0;
  render(b, t0, 0.35, [&](double t) {
    double f = 48 + 110 * std::exp(-t / 0.035);
    phase += kTwoPi * f / kRate;
    return amp * std::sin(phase) * env(t, 0.001, 0.12, 0.35);
  });
}

void shaker(Buf& b, double t0, double amp, uint32_t seed) {
  Rng rng(seed);
  Biquad hp(Biquad::HighPass, 6500, 0.7);
  render(b, t0, 0.09, [&](double t) { return amp * hp(rng.bipolar()) * env(t, 0.006, 0.025, 0.09); });
}

void snap(Buf& b, double t0, double amp, uint32_t seed) {
  Rng rng(seed);
  Biquad bp(Biquad::BandPass, 1800, 0.9);
  render(b, t0, 0.2, [&](double t) {
    return amp * (bp(rng.bipolar()) * 1.6 + 0.3 * std::sin(kTwoPi * 210 * t)) * env(t, 0.001, 0.045, 0.2);
  });
}

// ---------------------------------------------------------------------------
// Effects. Each returns mono samples before normalisation.

Buf button() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.12, [&](double t) {
    double f = 520 + 420 * std::exp(-t / 0.018);
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t, 0.0015, 0.028, 0.12);
  });
  Rng rng(7);
  Biquad bp(Biquad::BandPass, 3200, 1.5);
  render(b, 0, 0.012, [&](double t) { return 0.25 * bp(rng.bipolar()) * env(t, 0.0005, 0.003, 0.012, 0.004); });
  addReverb(b, 0.25, 0.2, 0.5, 0.15);
  return b;
}

Buf calculator() {
  Buf b;
  render(b, 0, 0.13, [](double t) {
    double s = std::sin(kTwoPi * 1320 * t) + 0.2 * std::sin(kTwoPi * 2640 * t);
    return s * env(t, 0.003, 0.06, 0.13, 0.03);
  });
  Rng rng(11);
  Biquad bp(Biquad::BandPass, 4500, 2.0);
  render(b, 0, 0.008, [&](double t) { return 0.2 * bp(rng.bipolar()) * env(t, 0.0003, 0.002, 0.008, 0.003); });
  addReverb(b, 0.15, 0.2, 0.5, 0.1);
  return b;
}

Buf warning() {
  Buf b;
  // A soft two-note "uh-oh": rounded square tone, slight vibrato.
  auto buzz = [&](double t0, double f, double dur) {
    Biquad lp(Biquad::LowPass, 1600, 0.7);
    double phase = 0;
    render(b, t0, dur, [&, f, dur](double t) mutable {
      double ff = f * (1 + 0.006 * std::sin(kTwoPi * 7 * t));
      phase += kTwoPi * ff / kRate;
      double s = 0;
      for (int h = 1; h <= 9; h += 2) s += std::sin(h * phase) / h;
      return lp(s) * env(t, 0.02, 0, dur, 0.08);
    });
  };
  buzz(0.0, midiHz(64), 0.22);
  buzz(0.24, midiHz(59), 0.34);
  addReverb(b, 0.2, 0.3, 0.5, 0.2);
  return b;
}

Buf done() {
  Buf b;
  bell(b, 0.0, midiHz(79), 0.8, 1.2);   // G5
  bell(b, 0.14, midiHz(84), 1.0, 1.3);  // C6
  addReverb(b, 0.35, 0.5, 0.4, 0.6);
  return b;
}

Buf success() {
  Buf b;
  const int notes[] = {72, 76, 79, 84};  // C E G C: a happy rising arpeggio
  for (int i = 0; i < 4; ++i) {
    marimba(b, i * 0.11, midiHz(notes[i]), 0.8, 0.6, 100 + i);
    bell(b, i * 0.11, midiHz(notes[i] + 12), 0.25, 0.6, 0.3);
  }
  for (int n : {72, 76, 79, 84}) bell(b, 0.46, midiHz(n), 0.35, 1.1, 0.5);
  // sparkle on top
  Rng rng(5);
  for (int i = 0; i < 6; ++i) bell(b, 0.5 + i * 0.06, midiHz(96 + (rng.next() % 5) * 2), 0.12, 0.3, 0.15);
  addReverb(b, 0.35, 0.55, 0.4, 0.6);
  return b;
}

Buf collect() {
  Buf b;
  const int notes[] = {84, 88, 91, 96, 100, 103};
  for (int i = 0; i < 6; ++i) bell(b, i * 0.055, midiHz(notes[i]), 0.6 - i * 0.05, 0.5, 0.25);
  Rng rng(21);
  Biquad hp(Biquad::HighPass, 7000, 0.7);
  render(b, 0, 0.6, [&](double t) { return 0.12 * hp(rng.bipolar()) * env(t, 0.05, 0.15, 0.6, 0.1); });
  addReverb(b, 0.4, 0.6, 0.3, 0.6);
  return b;
}

Buf cart() {
  Buf b;
  Rng rng(31);
  // wheel rattle: fast irregular ticks, then two clacks as the item lands
  for (int i = 0; i < 14; ++i) {
    double t0 = i * 0.022 + rng.unit() * 0.006;
    double a = 0.25 * (1 - i / 16.0);
    Biquad bp(Biquad::BandPass, 2200 + rng.unit() * 1500, 3.0);
    Rng n(100 + i);
    render(b, t0, 0.02, [&, a](double t) mutable { return a * bp(n.bipolar()) * env(t, 0.0005, 0.004, 0.02, 0.005); });
  }
  auto clack = [&](double t0, double a, double f) {
    Biquad bp(Biquad::BandPass, f, 4.0);
    Rng n(static_cast<uint32_t>(f));
    render(b, t0, 0.12, [&, a, f](double t) mutable {
      double body = std::sin(kTwoPi * f * 0.25 * t) * std::exp(-t / 0.03);
      return a * (1.5 * bp(n.bipolar()) + 0.5 * body) * env(t, 0.0005, 0.025, 0.12);
    });
  };
  clack(0.30, 1.0, 1400);
  clack(0.37, 0.6, 1900);
  // soft thunk of the goods in the basket
  render(b, 0.30, 0.2, [](double t) { return 0.5 * std::sin(kTwoPi * 150 * t) * env(t, 0.002, 0.04, 0.2); });
  addReverb(b, 0.2, 0.3, 0.5, 0.2);
  return b;
}

Buf bin() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.45, [&](double t) {
    double f = 48 + 70 * std::exp(-t / 0.05);
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t, 0.002, 0.12, 0.45);
  });
  Rng rng(41);
  Biquad lp(Biquad::LowPass, 700, 0.8);
  render(b, 0, 0.2, [&](double t) { return 0.8 * lp(rng.bipolar()) * env(t, 0.001, 0.03, 0.2); });
  // the lid's little rattle
  static constexpr std::array<std::pair<double, double>, 3> lid{{{312.0, 0.12}, {487.0, 0.09}, {781.0, 0.06}}};
  for (const auto& p : lid) {
    double f = p.first, a = p.second;
    render(b, 0.02, 0.4, [f, a](double t) { return a * std::sin(kTwoPi * f * t) * env(t, 0.001, 0.07, 0.4); });
  }
  addReverb(b, 0.2, 0.4, 0.5, 0.3);
  return b;
}

Buf quick1() {
  Buf b;
  // playful "ta-da-da-dum"
  const std::pair<int, double> notes[] = {{79, 0.0}, {76, 0.13}, {79, 0.26}, {84, 0.42}};
  uint32_t seed = 200;
  for (auto [n, t] : notes) {
    marimba(b, t, midiHz(n), 0.9, 0.5, seed++);
    pluck(b, t, midiHz(n - 12), 0.3, 0.5, seed++, 0.6);
  }
  bell(b, 0.42, midiHz(91), 0.25, 0.8, 0.4);
  addReverb(b, 0.3, 0.5, 0.4, 0.5);
  return b;
}

Buf quick2() {
  Buf b;
  // rising "let's tidy up" run
  const int notes[] = {72, 74, 76, 79, 81, 84};
  uint32_t seed = 300;
  for (int i = 0; i < 6; ++i) {
    double t = i * 0.09;
    marimba(b, t, midiHz(notes[i]), 0.8, 0.45, seed++);
  }
  epiano(b, 0.54, midiHz(79), 0.35, 0.5);
  epiano(b, 0.54, midiHz(84), 0.35, 0.5);
  addReverb(b, 0.3, 0.5, 0.4, 0.5);
  return b;
}

Buf priceTag() {
  Buf b;
  Rng rng(51);
  // printer: stepping ticks with a rising whirr, then the tag tears off
  for (int i = 0; i < 16; ++i) {
    double t0 = i * 0.028;
    Biquad bp(Biquad::BandPass, 2600, 2.5);
    Rng n(500 + i);
    render(b, t0, 0.02, [&](double t) mutable { return 0.35 * bp(n.bipolar()) * env(t, 0.0005, 0.004, 0.02, 0.004); });
  }
  double phase = 0;
  render(b, 0, 0.46, [&](double t) {
    double f = 900 + 900 * (t / 0.46);
    phase += kTwoPi * f / kRate;
    double s = std::sin(phase) * (0.6 + 0.4 * std::sin(kTwoPi * 36 * t));
    return 0.25 * s * env(t, 0.02, 0, 0.46, 0.05);
  });
  Biquad hp(Biquad::HighPass, 2500, 0.7);
  render(b, 0.5, 0.12, [&](double t) { return 0.5 * hp(rng.bipolar()) * env(t, 0.01, 0.04, 0.12); });
  // cheerful chirp: the tag is ready
  render(b, 0.62, 0.12, [](double t) {
    double f = 1800 + 1200 * t / 0.12;
    return 0.4 * std::sin(kTwoPi * f * t) * env(t, 0.003, 0.05, 0.12);
  });
  addReverb(b, 0.15, 0.3, 0.5, 0.2);
  return b;
}

Buf machine() {
  Buf b;
  // two till beeps, the drawer slides out, the bell rings
  for (double t0 : {0.0, 0.16}) {
    render(b, t0, 0.11, [](double t) {
      return (std::sin(kTwoPi * 1568 * t) + 0.15 * std::sin(kTwoPi * 3136 * t)) * env(t, 0.003, 0, 0.11, 0.02) * 0.6;
    });
  }
  Rng rng(61);
  // the drawer rolls out: rumbling low noise rather than hiss
  Biquad lp(Biquad::LowPass, 700, 0.9), bp(Biquad::BandPass, 350, 1.5);
  render(b, 0.38, 0.45, [&](double t) {
    double sweep = std::sin(kPi * t / 0.45);
    double n = lp(rng.bipolar());
    return (0.6 * n + 0.8 * bp(n)) * sweep * sweep * (0.8 + 0.2 * std::sin(kTwoPi * 45 * t));
  });
  render(b, 0.82, 0.08, [](double t) { return 0.6 * std::sin(kTwoPi * 120 * t) * env(t, 0.001, 0.02, 0.08); });
  // cash-register bell: bright, two strikes
  for (double t0 : {0.86, 1.0}) {
    bell(b, t0, 2093, 0.55, 1.0, 0.35);
    bell(b, t0, 2637, 0.3, 1.0, 0.3);
  }
  addReverb(b, 0.25, 0.45, 0.4, 0.0);
  b.resize(samples(2.0), 0.0);
  fadeOut(b, 0.25);
  return b;
}

Buf car() {
  Buf b;
  // engine: pulse train at the firing rate through resonant low passes,
  // revving up from idle
  Rng rng(71);
  Biquad lp1(Biquad::LowPass, 380, 1.4);
  Biquad lp2(Biquad::LowPass, 900, 0.7);
  double phase = 0;
  render(b, 0, 1.35, [&](double t) {
    double rev = t < 0.3 ? 0 : std::sin(kPi * std::min(1.0, (t - 0.3) / 0.8));
    double f = 32 + 22 * rev;
    phase += kTwoPi * f / kRate;
    double pulse = std::pow(0.5 + 0.5 * std::cos(phase), 6.0);
    double s = lp2(lp1(pulse * 2 - 0.3 + 0.15 * rng.bipolar()));
    return 1.2 * s * env(t, 0.08, 0, 1.35, 0.25);
  });
  // horn: two toots of a friendly two-tone horn
  auto toot = [&](double t0, double dur) {
    Biquad lp(Biquad::LowPass, 2400, 0.9);
    render(b, t0, dur, [&, dur](double t) mutable {
      double s = 0;
      for (double f : {415.0, 523.0}) {
        for (int h = 1; h <= 7; ++h) s += std::sin(kTwoPi * f * h * t) * (h % 2 ? 1.0 : 0.6) / h;
      }
      return 0.32 * lp(s) * env(t, 0.015, 0, dur, 0.04);
    });
  };
  toot(1.3, 0.16);
  toot(1.55, 0.3);
  addReverb(b, 0.2, 0.4, 0.5, 0.3);
  return b;
}

// Fuel pump hum: exactly 4 s and periodic, so it also loops without a seam.
// Every tone completes whole cycles in the loop; the noise is filtered
// circularly.
Buf fueling() {
  const double len = 4.0;
  Buf b(samples(len), 0.0);
  render(b, 0, len, [](double t) {
    double am = 0.85 + 0.15 * std::sin(kTwoPi * 5.0 * t);  // 20 cycles in 4 s
    double s = 0.6 * std::sin(kTwoPi * 100 * t) + 0.35 * std::sin(kTwoPi * 200 * t) +
               0.15 * std::sin(kTwoPi * 300 * t) + 0.08 * std::sin(kTwoPi * 50 * t);
    return 0.5 * s * am;
  });
  Buf flow(b.size());
  Rng rng(81);
  for (double& x : flow) x = rng.bipolar();
  filterCircular(flow, Biquad(Biquad::BandPass, 450, 1.2));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / kRate;
    double gurgle = 0.7 + 0.3 * std::sin(kTwoPi * 2.5 * t) * std::sin(kTwoPi * 1.75 * t);
    b[i] += 0.6 * flow[i] * gurgle;
  }
  // bubbles at fixed places in the loop
  Rng br(82);
  Buf bubbles(b.size(), 0.0);
  for (int i = 0; i < 10; ++i) {
    double t0 = i * 0.4 + br.unit() * 0.2;
    double f0 = 500 + br.unit() * 300;
    double phase = 0;
    render(bubbles, t0, 0.07, [&](double t) {
      phase += kTwoPi * f0 * (1 + 6 * t) / kRate;
      return 0.18 * std::sin(phase) * env(t, 0.005, 0.02, 0.07);
    });
  }
  for (size_t i = 0; i < bubbles.size(); ++i) b[i % b.size()] += bubbles[i];
  filterCircular(b, Biquad(Biquad::LowPass, 3000, 0.7));
  return b;
}

// ---------------------------------------------------------------------------
// Music

struct Stereo {
  Buf l, r;
};

struct Note {
  int midi;      // 0 = rest
  int eighths;
};

int noteNumber(const std::string& name) {
  static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name == "R") return 0;
  int n = base.at(name[0]);
  size_t i = 1;
  if (name[i] == 'b') { --n; ++i; }
  if (name[i] == 's') { ++n; ++i; }
  return 12 * (std::stoi(name.substr(i)) + 1) + n;
}

// "E5:1 G5:1 C6:2" -> notes with lengths in eighths.
std::vector<Note> parseTune(const char* text) {
  std::vector<Note> out;
  std::string s(text);
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    size_t j = s.find(' ', i);
    if (j == std::string::npos) j = s.size();
    std::string tok = s.substr(i, j - i);
    size_t c = tok.find(':');
    out.push_back({noteNumber(tok.substr(0, c)), std::stoi(tok.substr(c + 1))});
    i = j;
  }
  return out;
}

struct Song {
  double bpm;
  std::vector<std::vector<int>> chords;  // per bar, midi notes of the triad (root first)
  const char* melody;
  bool menu;  // menu: bright and bouncy; game: calmer, under the play
};

void panMix(Stereo& out, const Buf& src, double pan, double gain) {
  double gl = std::cos((pan + 1) * kPi / 4) * gain;
  double gr = std::sin((pan + 1) * kPi / 4) * gain;
  size_t n = std::min(src.size(), out.l.size());
  for (size_t i = 0; i < n; ++i) {
    out.l[i] += src[i] * gl;
    out.r[i] += src[i] * gr;
  }
}

// Renders two passes of the song and keeps the second: its start then holds
// the tails of the first pass's last notes, exactly as when the loop wraps.
Stereo renderSong(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double eighth = beat / 2;
  const double barLen = beat * 4;
  const size_t bars = song.chords.size();
  const double loopLen = barLen * bars;
  const size_t loopN = samples(loopLen);
  const size_t total = 2 * loopN;
  Buf melody(total, 0.0), chords(total, 0.0), bass(total, 0.0), drums(total, 0.0), shakers(total, 0.0), pads(total, 0.0);
  std::vector<Note> tune = parseTune(song.melody);

  for (int pass = 0; pass < 2; ++pass) {
    double base = pass * loopLen;
    uint32_t seed = 1000;
    double t = base;
    for (const Note& n : tune) {
      double dur = n.eighths * eighth;
      if (n.midi) {
        if (song.menu) {
          epiano(melody, t, midiHz(n.midi), 0.5, dur * 0.9);
          bell(melody, t, midiHz(n.midi + 12), 0.06, dur, 0.3);
        } else {
          marimba(melody, t, midiHz(n.midi), 0.7, std::max(0.5, dur), seed);
        }
      }
      ++seed;
      t += dur;
    }
    for (size_t bar = 0; bar < bars; ++bar) {
      double tb = base + bar * barLen;
      const auto& ch = song.chords[bar];
      int root = ch[0];
      // bass: root on 1, fifth on 3, a pick-up on the last eighth
      pluck(bass, tb, midiHz(root - 24), 0.9, beat * 1.8, seed++, 0.35);
      pluck(bass, tb + 2 * beat, midiHz(root - 17), 0.8, beat * 1.3, seed++, 0.35);
      pluck(bass, tb + 3.5 * beat, midiHz(root - 12), 0.5, beat * 0.5, seed++, 0.35);
      if (song.menu) {
        // strummed chords on 2 and 4, each string a little after the last
        for (int b2 : {1, 3}) {
          for (size_t k = 0; k < ch.size(); ++k)
            pluck(chords, tb + b2 * beat + k * 0.012, midiHz(ch[k]), 0.35, beat * 0.9, seed++, 0.7);
        }
        kick(drums, tb, 0.8);
        kick(drums, tb + 2 * beat, 0.6);
        snap(drums, tb + beat, 0.25, seed++);
        snap(drums, tb + 3 * beat, 0.25, seed++);
      } else {
        std::vector<double> fs;
        for (int m : ch) fs.push_back(midiHz(m));
        pad(pads, tb, fs, 0.25, barLen + 0.3);
        for (int b2 : {0, 2}) {
          for (size_t k = 0; k < ch.size(); ++k)
            pluck(chords, tb + b2 * beat + 0.5 * beat + k * 0.015, midiHz(ch[k]), 0.25, beat * 0.6, seed++, 0.5);
        }
        kick(drums, tb, 0.55);
      }
      for (int e = 0; e < 8; ++e) shaker(shakers, tb + e * eighth, e % 2 ? 0.12 : 0.2, seed++);
    }
  }
  for (Buf* b : {&melody, &chords, &bass, &drums, &shakers, &pads}) b->resize(total, 0.0);

  Stereo mix{Buf(total, 0.0), Buf(total, 0.0)};
  panMix(mix, melody, song.menu ? 0.1 : -0.1, 0.55);
  panMix(mix, chords, song.menu ? -0.35 : 0.35, 0.45);
  panMix(mix, bass, 0.0, 0.7);
  panMix(mix, drums, 0.0, 0.5);
  panMix(mix, shakers, 0.4, 0.35);
  panMix(mix, pads, 0.0, 0.5);

  // stereo room: different comb spreads for the two sides
  Reverb rl(0.6, 0.45, 0), rr(0.6, 0.45, 23);
  Biquad tone_l(Biquad::LowPass, 9000, 0.7), tone_r(Biquad::LowPass, 9000, 0.7);
  for (size_t i = 0; i < total; ++i) {
    double m = (mix.l[i] + mix.r[i]) * 0.5;
    double l = mix.l[i] + 0.25 * rl(m);
    double r = mix.r[i] + 0.25 * rr(m);
    mix.l[i] = tone_l(l);
    mix.r[i] = tone_r(r);
  }
  Stereo out{Buf(mix.l.begin() + loopN, mix.l.end()), Buf(mix.r.begin() + loopN, mix.r.end())};
  return out;
}

Song menuSong() {
  // C G Am F | C G F G | Am F C G, 120 BPM: 12 bars, 24 s
  return {120,
          {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
           {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62},
           {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
          "E5:1 G5:1 C6:2 G5:1 E5:1 G5:2 "
          "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2 "
          "C5:1 E5:1 A5:2 G5:1 E5:1 C5:2 "
          "F5:2 A5:2 G5:1 F5:1 E5:1 D5:1 "
          "E5:1 G5:1 C6:2 D6:1 C6:1 G5:2 "
          "B5:1 A5:1 G5:2 D5:2 R:2 "
          "A5:1 G5:1 F5:2 C6:2 A5:2 "
          "G5:3 F5:1 E5:2 D5:2 "
          "E5:1 A5:1 C6:2 B5:1 A5:1 E5:2 "
          "F5:1 A5:1 C6:2 A5:1 F5:1 C6:2 "
          "G5:1 E5:1 G5:1 C6:1 E6:2 C6:2 "
          "D6:2 B5:2 G5:2 R:2",
          true};
}

Song gameSong() {
  // F C Dm Bb | F C Bb C | Dm Bb F C, 100 BPM: 12 bars, 28.8 s
  return {100,
          {{53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53},
           {53, 57, 60}, {48, 52, 55}, {46, 50, 53}, {48, 52, 55},
           {50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}},
          "C5:2 A4:1 C5:1 F5:2 E5:1 F5:1 "
          "G5:2 E5:2 C5:2 R:2 "
          "D5:1 F5:1 A5:2 G5:1 F5:1 D5:2 "
          "D5:2 F5:2 Bb5:2 A5:1 G5:1 "
          "A5:2 F5:1 A5:1 C6:2 A5:2 "
          "G5:1 A5:1 G5:1 E5:1 C5:2 R:2 "
          "F5:1 G5:1 F5:1 D5:1 Bb4:2 D5:2 "
          "E5:2 G5:2 C6:2 Bb5:2 "
          "A5:2 F5:1 A5:1 D6:2 A5:2 "
          "Bb5:1 A5:1 G5:1 F5:1 D5:2 F5:2 "
          "C5:1 F5:1 A5:1 C6:1 A5:2 F5:2 "
          "G5:2 E5:2 C5:2 R:2",
          false};
}

// Music is normalised as a whole (one gain for both channels) and quieter
// than the effects so that effects and the voice stay on top.
void normaliseStereo(Stereo& s, double targetRmsDb, double ceiling) {
  double acc = 0, peak = 0;
  for (size_t i = 0; i < s.l.size(); ++i) {
    acc += s.l[i] * s.l[i] + s.r[i] * s.r[i];
    peak = std::max({peak, std::fabs(s.l[i]), std::fabs(s.r[i])});
  }
  double rms = std::sqrt(acc / (2.0 * s.l.size()));
  double gain = std::pow(10.0, targetRmsDb / 20.0) / std::max(rms, 1e-9);
  if (peak * gain > ceiling) gain = ceiling / peak;
  for (size_t i = 0; i < s.l.size(); ++i) {
    s.l[i] *= gain;
    s.r[i] *= gain;
  }
}

// ---------------------------------------------------------------------------

struct Sound {
  int channels = 1;
  Buf l, r;  // r used only in stereo
};

constexpr double kEffectLoudnessDb = -12.0;
constexpr double kCeiling = 0.89;  // -1 dBFS
constexpr double kMusicRmsDb = -21.0;

struct Recipe {
  Buf (*fn)();
  bool loop;  // rendered as an exact loop: no trimming, no fades
};

const std::map<std::string, Recipe>& effects() {
  static const std::map<std::string, Recipe> table{
      {"Button", {button, false}},       {"Calculator", {calculator, false}},
      {"Warning", {warning, false}},     {"Done", {done, false}},
      {"Success", {success, false}},     {"Collect", {collect, false}},
      {"Cart", {cart, false}},           {"Bin", {bin, false}},
      {"Quick1", {quick1, false}},       {"Quick2", {quick2, false}},
      {"PriceTag", {priceTag, false}},   {"Machine", {machine, false}},
      {"Car", {car, false}},             {"Fueling", {fueling, true}},
  };
  return table;
}

bool isMusic(const std::string& name) { return name == "MenuMusic" || name == "GameMusic"; }

bool known(const std::string& name) { return effects().count(name) || isMusic(name); }

Sound make(const std::string& name) {
  Sound s;
  if (isMusic(name)) {
    Stereo st = renderSong(name == "MenuMusic" ? menuSong() : gameSong());
    normaliseStereo(st, kMusicRmsDb, kCeiling);
    s.channels = 2;
    s.l = std::move(st.l);
    s.r = std::move(st.r);
    return s;
  }
  const Recipe& r = effects().at(name);
  s.l = r.fn();
  // a gentle top roll-off: bright partials are tiring for small ears
  Biquad soft(Biquad::LowPass, 10000, 0.6);
  if (r.loop) filterCircular(s.l, soft);
  else for (double& x : s.l) x = soft(x);
  normalise(s.l, kEffectLoudnessDb, kCeiling);
  if (!r.loop) trimTail(s.l);
  return s;
}

int16_t toPcm(double x) {
  double c = std::clamp(x, -1.0, 1.0);
  return static_cast<int16_t>(std::lround(c * 32767.0));
}

std::vector<uint8_t> encodeWav(const Sound& s) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff); };
  auto u16 = [&](uint16_t v) { out.push_back(v & 0xff); out.push_back(v >> 8); };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  uint32_t frames = static_cast<uint32_t>(s.l.size());
  uint32_t dataBytes = frames * s.channels * 2;
  tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(s.channels); u32(44100); u32(44100 * s.channels * 2);
  u16(s.channels * 2); u16(16);
  tag("data"); u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    u16(static_cast<uint16_t>(toPcm(s.l[i])));
    if (s.channels == 2) u16(static_cast<uint16_t>(toPcm(s.r[i])));
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<std::string> allNames() {
  std::vector<std::string> names;
  for (auto& [k, v] : effects()) names.push_back(k);
  names.push_back("MenuMusic");
  names.push_back("GameMusic");
  return names;
}

// Self-test run by CTest. Each failure prints a line; returns non-zero on any.
int check() {
  int failures = 0, passes = 0;
  auto expect = [&](bool ok, const std::string& name, const std::string& what) {
    if (ok) { ++passes; return; }
    ++failures;
    std::printf("FAIL %s: %s\n", name.c_str(), what.c_str());
  };
  for (const std::string& name : allNames()) {
    Sound a = make(name);
    Sound b = make(name);
    expect(encodeWav(a) == encodeWav(b), name, "two renders differ");
    double seconds = a.l.size() / kRate;
    double peak = 0;
    bool finite = true;
    for (const Buf* ch : {&a.l, &a.r}) {
      for (double x : *ch) {
        finite = finite && std::isfinite(x);
        peak = std::max(peak, std::fabs(x));
      }
    }
    expect(finite, name, "non-finite sample");
    expect(peak <= kCeiling + 1e-6, name, "peak " + std::to_string(peak) + " above the ceiling");
    expect(peak > 0.2, name, "peak " + std::to_string(peak) + " too quiet");
    double lo = 0.05, hi = 2.5;
    if (name == "Fueling") lo = 3.9, hi = 4.1;
    if (name == "Machine") lo = 1.8, hi = 2.2;
    if (isMusic(name)) lo = 15, hi = 30;
    expect(seconds >= lo && seconds <= hi, name, "length " + std::to_string(seconds) + " s outside [" +
                                                     std::to_string(lo) + ", " + std::to_string(hi) + "]");
    bool loops = isMusic(name) || name == "Fueling";
    for (const Buf* ch : {&a.l, &a.r}) {
      if (ch->size() < 2) continue;
      // a click at a loop seam or at the very end is a jump far bigger than
      // the sound's usual sample-to-sample steps
      std::vector<double> steps;
      for (size_t i = 1; i < ch->size(); ++i) steps.push_back(std::fabs((*ch)[i] - (*ch)[i - 1]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      double typical = steps[steps.size() * 99 / 100] + 1e-4;
      if (loops) {
        double seam = std::fabs(ch->front() - ch->back());
        expect(seam <= 2 * typical, name, "loop seam jump " + std::to_string(seam));
      } else {
        expect(std::fabs(ch->back()) <= 2 * typical, name, "ends on a click");
      }
    }
  }
  std::vector<uint8_t> wav = encodeWav(make("Button"));
  expect(wav.size() > 44 && std::memcmp(wav.data(), "RIFF", 4) == 0 && std::memcmp(wav.data() + 8, "WAVE", 4) == 0,
         "Button", "bad WAV header");
  expect(!known("button") && !known(""), "names", "lookup must be exact");
  std::printf("%d passed, %d failed\n", passes, failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check();
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto& n : allNames()) std::printf("%s\n", n.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: md_synth <Name> <out.wav> | --list | --check\n");
    return 2;
  }
  std::string name = argv[1];
  if (!known(name)) {
    std::fprintf(stderr, "md_synth: unknown sound '%s' (see --list)\n", name.c_str());
    return 2;
  }
  if (!writeFile(argv[2], encodeWav(make(name)))) {
    std::fprintf(stderr, "md_synth: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
