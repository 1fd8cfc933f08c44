// The synthesiser's envelopes, filters, levelling and instruments (see synth.h).
#include "synth.h"

namespace synth {

// Product of a smoothstep attack, an exponential decay that starts once the attack ends, and a
// linear release over the last release seconds. A tau of 0 means no decay. A quarter of the way
// into the attack, a goes from 0.25 to 0.0625 * 2.5 = 0.156.
double env(double t, double attack, double tau, double dur, double release) {
  if (t < 0 || t >= dur) return 0.0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  a = a * a * (3 - 2 * a);  // smoothstep attack: softer than linear
  double d = tau > 0 ? std::exp(-std::max(0.0, t - attack) / tau) : 1.0;
  double r = 1.0;
  if (t > dur - release) r = std::max(0.0, (dur - t) / release);
  return a * d * r;
}

// The first pass discards its output and only winds up the filter state, so the second starts as
// if the loop had already been playing and the seam stays continuous.
void filterCircular(Buf& b, Biquad f) {
  for (double x : b) f(x);
  for (double& x : b) x = f(x);
}

void addReverb(Buf& b, double wet, double room, double damp, double tail) {
  // Room for the ring-out must exist before filtering; the added zeros feed the reverb while it
  // decays.
  b.resize(b.size() + samples(tail), 0.0);
  Reverb r(room, damp, 0);
  for (double& x : b) x += wet * r(x);
}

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
  // A buffer shorter than the window is averaged over its own length. The 1e-12 keeps the gain
  // finite for silence.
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
    // Going back in time, the reduction shrinks by 1/look of itself per sample, and w never
    // exceeds want[i].
    if (i + 1 < b.size()) w = std::min(w, gains[i + 1] + (1.0 - gains[i + 1]) * (1.0 / look));
    gains[i] = w;
  }
  for (size_t i = 0; i < b.size(); ++i) {
    // Drops at once but recovers with an 80 ms time constant. Since g stays at or below gains[i],
    // no output sample passes the ceiling.
    g = gains[i] < g ? gains[i] : g + (gains[i] - g) * release;
    g = std::min(g, gains[i]);
    b[i] *= g;
  }
}

void fadeOut(Buf& b, double seconds) {
  size_t n = std::min(b.size(), samples(seconds));
  for (size_t i = 0; i < n; ++i) {
    // i counts back from the end, so the last sample becomes exactly 0 and the halfway point is
    // scaled by 0.25.
    double k = static_cast<double>(i) / n;
    b[b.size() - 1 - i] *= k * k;
  }
}

void trimTail(Buf& b) {
  double peak = 0;
  for (double x : b) peak = std::max(peak, std::fabs(x));
  // Relative to the peak, about -70 dB. In an all-zero buffer nothing is below 0, so nothing is
  // trimmed.
  double floor = peak * 3e-4;
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
  b.resize(std::min(b.size(), end + samples(0.01)));
  fadeOut(b, 0.01);
}

// ---------------------------------------------------------------------------
// Instruments

void bell(Buf& b, double t0, double f, double amp, double dur, double tau) {
  static constexpr std::array<std::pair<double, double>, 5> partials{
      {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.22}, {5.40, 0.08}, {8.93, 0.03}}};
  render(b, t0, dur, [=](double t) {
    double s = 0;
    for (auto [ratio, a] : partials) {
      // Partials near half the sample rate would alias; at f = 3000 the 8.93 partial (26790 Hz) is
      // dropped.
      if (f * ratio > kRate * 0.45) continue;
      s += a * std::sin(kTwoPi * f * ratio * t) * std::exp(-t * ratio / tau);
    }
    // Decay is 0 here because each partial already fades by itself, higher ones faster.
    return amp * s * env(t, 0.002, 0, dur, 0.05);
  });
}

void epiano(Buf& b, double t0, double f, double amp, double dur) {
  render(b, t0, dur + 0.25, [=](double t) {
    // The modulation index falls from 2.1 towards 0.3, so the note starts bright and mellows.
    double index = 0.3 + 1.8 * std::exp(-t / 0.12);
    double mod = std::sin(kTwoPi * f * t) * index;
    double s = std::sin(kTwoPi * f * t + mod) + 0.15 * std::sin(kTwoPi * 4 * f * t) * std::exp(-t / 0.05);
    return amp * s * env(t, 0.004, 0.55, dur + 0.25, 0.2);
  });
}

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

void pluck(Buf& b, double t0, double f, double amp, double dur, uint32_t seed, double bright) {
  Rng rng(seed);
  // Averaging two neighbours in the loop adds half a sample of delay, hence the - 0.5. At 44.1
  // kHz, 440 Hz gives 99.7, rounded to 100.
  size_t n = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / f - 0.5)));
  Buf line(n);
  Biquad soft(Biquad::LowPass, 800 + 5000 * bright, 0.7);
  for (double& x : line) x = soft(rng.bipolar());
  size_t pos = 0;
  double decay = 0.996;
  render(b, t0, dur, [&](double t) {
    double y = line[pos];
    size_t nextPos = (pos + 1) % n;
    // line[nextPos] still holds the previous round's value; the averaging makes high harmonics die
    // first.
    line[pos] = decay * 0.5 * (y + line[nextPos]);
    pos = nextPos;
    return amp * y * env(t, 0.001, 0, dur, 0.06);
  });
}

void pad(Buf& b, double t0, const std::vector<double>& freqs, double amp, double dur) {
  Biquad lp(Biquad::LowPass, 1400, 0.6);
  render(b, t0, dur, [&](double t) {
    double s = 0;
    for (double f : freqs) {
      // The two detuned copies beat slowly: 200 Hz becomes 199.4 and 200.6, a 1.2 Hz shimmer.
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
    // Phase is accumulated because the pitch glides from 158 Hz towards 48 Hz; this relies on one
    // call per sample, in order.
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

}  // namespace synth
