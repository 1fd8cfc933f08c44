// The music renderer: a melody, strummed or padded chords, bass and drums over a
// chord loop, mixed in stereo with a room (see synth.h).
#include "synth.h"

namespace synth {

namespace {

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

void panMix(Stereo& out, const Buf& src, double pan, double gain) {
  double gl = std::cos((pan + 1) * kPi / 4) * gain;
  double gr = std::sin((pan + 1) * kPi / 4) * gain;
  size_t n = std::min(src.size(), out.l.size());
  for (size_t i = 0; i < n; ++i) {
    out.l[i] += src[i] * gl;
    out.r[i] += src[i] * gr;
  }
}

}  // namespace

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

}  // namespace synth
