// The shell's sounds, shared by every game: the button press, refused input, a task
// done, a success, and the two music loops of the main menu and of play.
#include "tools/synth/synth.h"

using namespace synth;

namespace {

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

Song menuMusic() {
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

Song gameMusic() {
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

}  // namespace

MD_EFFECT(Button, button);
MD_EFFECT(Warning, warning);
MD_EFFECT(Done, done);
MD_EFFECT(Success, success);
MD_MUSIC(MenuMusic, menuMusic);
MD_MUSIC(GameMusic, gameMusic);
