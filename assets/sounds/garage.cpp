// The garage's sounds: the background loop, the buttons, the horn beep of the
// carousel, the spray arch and the dryer, the sticker pop, the air wrench on a wheel,
// and the soap and the brush on the car.
#include "tools/synth/synth.h"

using namespace synth;

namespace {

// A short wooden "tock" for the garage buttons.
Buf garageButton() {
  Buf b;
  marimba(b, 0, midiHz(79), 0.9, 0.16, 21);
  Rng rng(23);
  Biquad bp(Biquad::BandPass, 2400, 2.0);
  render(b, 0, 0.02, [&](double t) { return 0.35 * bp(rng.bipolar()) * env(t, 0.0005, 0.004, 0.02, 0.006); });
  addReverb(b, 0.15, 0.2, 0.5, 0.1);
  return b;
}

// A friendly two-tone car horn.
Buf beep() {
  Buf b;
  for (double f : {466.0, 587.0}) {
    double ph = 0;
    render(b, 0, 0.22, [&](double t) {
      ph += kTwoPi * f / kRate;
      double s = std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.12 * std::sin(5 * ph);
      return 0.5 * s * env(t, 0.006, 0, 0.22, 0.05);
    });
  }
  Biquad lp(Biquad::LowPass, 3200, 0.7);
  for (double& x : b) x = lp(x);
  return b;
}

// The spray arch: a hiss of water that swells and settles, with drops.
Buf autoWash() {
  Buf b;
  Rng rng(31);
  Biquad hp(Biquad::HighPass, 1800, 0.7), lp(Biquad::LowPass, 7000, 0.7);
  const double dur = 2.0;
  render(b, 0, dur, [&](double t) {
    double swell = std::min(1.0, t / 0.25) * (0.75 + 0.25 * std::sin(kTwoPi * 3 * t));
    return 0.6 * lp(hp(rng.bipolar())) * swell * env(t, 0.01, 0, dur, 0.3);
  });
  Rng drops(37);
  for (int i = 0; i < 14; ++i) {
    double t0 = 0.1 + drops.unit() * 1.7, f = 900 + drops.unit() * 900;
    render(b, t0, 0.06, [=](double t) { return 0.25 * std::sin(kTwoPi * (f + 3000 * t) * t) * env(t, 0.001, 0.015, 0.06); });
  }
  return b;
}

// The dryer: a warm whoosh of air over a low fan hum.
Buf autoDrying() {
  Buf b;
  Rng rng(41);
  Biquad bp(Biquad::BandPass, 700, 0.6);
  const double dur = 1.6;
  render(b, 0, dur, [&](double t) {
    double air = bp(rng.bipolar()) * (0.8 + 0.2 * std::sin(kTwoPi * 5 * t));
    double hum = 0.35 * std::sin(kTwoPi * 110 * t) + 0.15 * std::sin(kTwoPi * 220 * t);
    return (0.9 * air + hum) * env(t, 0.15, 0, dur, 0.35);
  });
  return b;
}

// A sticker: a soft pop, then a little sparkle going up.
Buf sticker() {
  Buf b;
  double ph = 0;
  render(b, 0, 0.08, [&](double t) {
    ph += kTwoPi * (300 + 900 * t / 0.08) / kRate;
    return 0.8 * std::sin(ph) * env(t, 0.001, 0.02, 0.08);
  });
  const double notes[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i) bell(b, 0.06 + 0.05 * i, midiHz(notes[i]), 0.35, 0.35, 0.2);
  addReverb(b, 0.25, 0.4, 0.4, 0.2);
  return b;
}

// The air wrench on a wheel: a rattling burst.
Buf tyreCenter() {
  Buf b;
  Rng rng(43);
  Biquad bp(Biquad::BandPass, 1600, 1.2);
  const double dur = 0.6;
  render(b, 0, dur, [&](double t) {
    double rattle = 0.5 + 0.5 * std::sin(kTwoPi * 38 * t);
    double motor = 0.3 * std::sin(kTwoPi * (180 + 60 * t) * t);
    return (bp(rng.bipolar()) * rattle + motor) * env(t, 0.01, 0, dur, 0.08);
  });
  return b;
}

// Soap on the car: squishy bubbles.
Buf soapSquish() {
  Buf b;
  const double at[] = {0.0, 0.07, 0.13, 0.2};
  for (int i = 0; i < 4; ++i) {
    double f0 = 500 + 140 * i;
    render(b, at[i], 0.08, [=](double t) { return 0.6 * std::sin(kTwoPi * (f0 + 2500 * t) * t) * env(t, 0.002, 0.02, 0.08); });
  }
  Rng rng(47);
  Biquad lp(Biquad::LowPass, 900, 0.8);
  render(b, 0, 0.3, [&](double t) { return 0.2 * lp(rng.bipolar()) * env(t, 0.02, 0, 0.3, 0.1); });
  return b;
}

// The brush on the car: two quick scrubs.
Buf brushScrub() {
  Buf b;
  Rng rng(53);
  Biquad bp(Biquad::BandPass, 3500, 0.9);
  for (double t0 : {0.0, 0.16}) {
    render(b, t0, 0.14, [&](double t) { return 0.7 * bp(rng.bipolar()) * std::sin(3.14159 * t / 0.14); });
  }
  return b;
}

// Background loop of the garage: a light marimba tune over soft plucked bass,
// exactly 8 s; tails past the end are folded back onto the start, so it loops clean.
Buf garageLoop() {
  const double beat = 0.5, len = 16 * beat;
  Buf b(samples(2 * len), 0.0);
  const int melody[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71};
  const int bass[] = {48, 53, 48, 55};
  for (int i = 0; i < 16; ++i) marimba(b, i * beat, midiHz(melody[i]), 0.35, 0.5, 60 + i);
  for (int i = 0; i < 4; ++i) pluck(b, i * 4 * beat, midiHz(bass[i]), 0.5, 1.8, 90 + i, 0.3);
  Buf loop(samples(len), 0.0);
  for (size_t i = 0; i < b.size(); ++i) loop[i % loop.size()] += b[i];
  return loop;
}

}  // namespace

MD_LOOP(BGSound, garageLoop, 7.9, 8.1);
MD_EFFECT(ButtonSound, garageButton);
MD_EFFECT(Beep, beep);
MD_EFFECT(AutoWash, autoWash);
MD_EFFECT(AutoDrying, autoDrying);
MD_EFFECT(Sticker, sticker);
MD_EFFECT(TyreCenter, tyreCenter);
MD_EFFECT(Soap, soapSquish);
MD_EFFECT(Brush, brushScrub);
