// The picture puzzle's sounds: a piece clicking into its slot, and the little fanfare
// when the whole picture is done.
#include "tools/synth/synth.h"

using namespace synth;

namespace {

// A wooden piece settling into its slot: a soft knock, then a bright little chime.
Buf snapIn() {
  Buf b;
  double phase = 0;
  render(b, 0, 0.09, [&](double t) {
    double f = 180 + 260 * std::exp(-t / 0.012);
    phase += kTwoPi * f / kRate;
    return 0.9 * std::sin(phase) * env(t, 0.001, 0.02, 0.09);
  });
  Rng rng(61);
  Biquad bp(Biquad::BandPass, 1900, 1.4);
  render(b, 0, 0.03, [&](double t) { return 0.45 * bp(rng.bipolar()) * env(t, 0.0005, 0.006, 0.03, 0.008); });
  marimba(b, 0.05, midiHz(84), 0.45, 0.35, 67);
  bell(b, 0.05, midiHz(96), 0.18, 0.4, 0.25);
  addReverb(b, 0.2, 0.25, 0.5, 0.15);
  return b;
}

// The finished picture: a rising run on the marimba and a held major chord of bells.
Buf winFanfare() {
  Buf b;
  const int run[] = {67, 72, 76, 79, 84};
  for (int i = 0; i < 5; ++i) marimba(b, i * 0.09, midiHz(run[i]), 0.7, 0.5, 80 + i);
  for (int n : {72, 76, 79, 84}) bell(b, 0.48, midiHz(n), 0.3, 1.2, 0.55);
  bell(b, 0.62, midiHz(91), 0.25, 0.8, 0.3);
  addReverb(b, 0.35, 0.5, 0.4, 0.5);
  return b;
}

}  // namespace

MD_EFFECT(Snap, snapIn);
MD_EFFECT(Win, winFanfare);
