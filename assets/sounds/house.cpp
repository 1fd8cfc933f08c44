// The house game's sounds: the soft click of its buttons, the camera, a piece dropping
// into the bin, the brush scrubbing a crack, and the catching game's pop and bonk.
// A task's item done is the shell's "Done".
#include "tools/synth/synth.h"

using namespace synth;

namespace {

// A soft wooden knock, rounder than the mall's button.
Buf click() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.1, [&](double t) {
    double f = 380 + 260 * std::exp(-t / 0.012);
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t, 0.001, 0.022, 0.1);
  });
  Rng rng(61);
  Biquad bp(Biquad::BandPass, 1800, 2.0);
  render(b, 0, 0.015, [&](double t) { return 0.35 * bp(rng.bipolar()) * env(t, 0.0005, 0.004, 0.015, 0.005); });
  addReverb(b, 0.2, 0.3, 0.5, 0.12);
  return b;
}

// A shutter: a sharp click, the whirr of the wind-on, a second click.
Buf camera() {
  Buf b;
  auto snap = [&](double t0, double a, uint32_t seed) {
    Rng n(seed);
    Biquad bp(Biquad::BandPass, 3000, 1.8);
    render(b, t0, 0.03, [&, a](double t) mutable { return a * bp(n.bipolar()) * env(t, 0.0003, 0.006, 0.03, 0.006); });
    render(b, t0, 0.05, [a](double t) { return 0.4 * a * std::sin(kTwoPi * 220 * t) * env(t, 0.0005, 0.012, 0.05); });
  };
  snap(0, 1.0, 71);
  Rng rng(72);
  Biquad bp(Biquad::BandPass, 1400, 1.2);
  double phase = 0;
  render(b, 0.06, 0.26, [&](double t) {
    double f = 90 + 60 * t / 0.26;
    phase += kTwoPi * f / kRate;
    double buzz = std::sin(phase) > 0 ? 1 : -1;
    return (0.18 * bp(rng.bipolar()) + 0.06 * buzz) * env(t, 0.02, 0, 0.26, 0.05);
  });
  snap(0.34, 0.7, 73);
  addReverb(b, 0.15, 0.3, 0.5, 0.12);
  return b;
}

// Something dropped into the bin: a rubbery plop and a soft landing.
Buf pick() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.22, [&](double t) {
    double f = 700 * std::exp(-t / 0.05) + 160;
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t, 0.002, 0.06, 0.22);
  });
  Rng rng(81);
  Biquad lp(Biquad::LowPass, 900, 0.8);
  render(b, 0.09, 0.14, [&](double t) { return 0.6 * lp(rng.bipolar()) * env(t, 0.001, 0.03, 0.14); });
  addReverb(b, 0.2, 0.35, 0.5, 0.2);
  return b;
}

// A brush stroke across plaster: two short swishes of filtered noise.
Buf scrub() {
  Buf b;
  for (int i = 0; i < 2; ++i) {
    Rng rng(91 + i);
    Biquad bp(Biquad::BandPass, 2600 + 900 * i, 1.4);
    render(b, i * 0.16, 0.15, [&](double t) {
      double sweep = 0.5 + 0.5 * std::sin(kPi * t / 0.15);
      return 0.9 * bp(rng.bipolar()) * sweep * env(t, 0.01, 0, 0.15, 0.04);
    });
  }
  addReverb(b, 0.15, 0.3, 0.5, 0.1);
  return b;
}

// The wrong thing caught: a low, wobbly bonk going down.
Buf wrong() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.42, [&](double t) {
    double f = 240 - 110 * t / 0.42 + 12 * std::sin(kTwoPi * 14 * t);
    phase += kTwoPi * f / kRate;
    double s = std::sin(phase) + 0.3 * std::sin(3 * phase);
    return s * env(t, 0.005, 0, 0.42, 0.08);
  });
  addReverb(b, 0.2, 0.4, 0.5, 0.2);
  return b;
}

// A catch: a bright pop with a little sparkle on top.
Buf catchPop() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.12, [&](double t) {
    double f = 500 + 900 * t / 0.12;
    phase += kTwoPi * f / kRate;
    return std::sin(phase) * env(t, 0.001, 0.04, 0.12);
  });
  bell(b, 0.06, midiHz(88), 0.5, 0.4, 0.25);
  bell(b, 0.11, midiHz(95), 0.35, 0.4, 0.25);
  addReverb(b, 0.3, 0.45, 0.4, 0.35);
  return b;
}

}  // namespace

MD_EFFECT(Click, click);
MD_EFFECT(Camera, camera);
MD_EFFECT(Pick, pick);
MD_EFFECT(Scrub, scrub);
MD_EFFECT(Wrong, wrong);
MD_EFFECT(Catch, catchPop);
