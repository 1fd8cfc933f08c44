// The mall's sounds: the car and the fuel pump, the keypad, the cart and the till, the
// bin and the quick mart's tunes, the price-tag printer.
#include "tools/synth/synth.h"

using namespace synth;

namespace {

// A 1320 Hz beep with a quieter octave above it, and 8 ms of filtered noise at the start as the
// click of the key.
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

// Six bells climb a C major chord over two octaves, 55 ms apart, each 0.05 softer than the last,
// so gains run from 0.6 down to 0.35. High-passed noise shimmers underneath for 0.6 s.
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
    // Ticks are 22 ms apart plus up to 6 ms of jitter, and fade from 0.25 to about 0.05. The last
    // starts at 0.286 s or just after, so the rattle runs into the first clack at 0.30 s. This
    // random draw comes before the one for the filter; swapping them changes the sound.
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
      // The body sits two octaves below the noise band: 350 Hz under 1400, 475 Hz under 1900.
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
    // The pitch drops from 118 Hz towards 48 Hz, passing about 74 Hz after 50 ms. Because it
    // moves, the phase is summed sample by sample; multiplying a moving f by t would give a pitch
    // other than f.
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
  // Each note uses two seeds, one for the marimba and one for the pluck an octave below, so no two
  // strokes share one.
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
  // The chord lands at 0.54 s, where a seventh note of the run would have come (6 x 0.09).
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
    // Sixteen ticks, the last at 0.42 s, stay inside the 0.46 s whirr. Its 36 Hz wobble is close
    // to the tick rate of 1/0.028, about 35.7 a second, so the two go together as one motor.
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
    // Squared below, this rises from zero and returns to it at 0.45 s, so the layer needs no
    // envelope.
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
  // Fixes the length at 2 s whatever tail the reverb leaves. The fade has to follow the resize, so
  // that it ends exactly at the new end and a cut through a ringing bell makes no click.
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
    // Idle until 0.3 s, then half a sine over 0.8 s: the pulse rate climbs from 32 Hz to 54 at 0.7
    // s and is back at 32 by 1.1 s.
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

// A 4 s loop built so that its end meets its start: each steady frequency makes a whole number of
// cycles in that time, for example 10 at 2.5 Hz and 7 at 1.75 Hz. A new frequency or length must
// keep to this, or the seam can be heard.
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
    // The last bubble starts by 3.8 s and lasts 0.07 s, so none crosses the seam; the modulo in
    // the mix below would fold one that did.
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

}  // namespace

MD_EFFECT(Calculator, calculator);
MD_EFFECT(Collect, collect);
MD_EFFECT(Cart, cart);
MD_EFFECT(Bin, bin);
MD_EFFECT(Quick1, quick1);
MD_EFFECT(Quick2, quick2);
MD_EFFECT(PriceTag, priceTag);
MD_EFFECT(Machine, machine, 1.8, 2.2);
MD_EFFECT(Car, car);
// The two numbers bracket the 4 s set by len in fueling(), so change them together.
MD_LOOP(Fueling, fueling, 3.9, 4.1);
