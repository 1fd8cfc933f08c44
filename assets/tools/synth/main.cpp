// Build-time synthesiser for the game's sound effects and music loops: the recipes of
// assets/sounds/*.cpp, rendered to 16-bit 44.1 kHz WAV files. The output depends only
// on the sources, so every build produces the same bytes. Usage:
//   md_synth <Name> <out.wav>     render one sound
//   md_synth --list               print the names it knows
//   md_synth --check [Name...]    self-test: determinism, levels, lengths, loop seams; with
//                                 names, also that they are exactly the recipes' names
//   md_synth --voice <in.wav> <out.wav>
//                                 levels a spoken prompt made by the speech tool: silence
//                                 trimmed at both ends, loudness matched to the effects,
//                                 same sample rate, mono

#include <cstring>

#include "synth.h"

namespace synth {

namespace {
struct Registry {
  std::map<std::string, Recipe> recipes;
  std::vector<std::string> duplicates;
};
Registry& registry() {
  static Registry r;
  return r;
}
bool add(const char* name, const Recipe& r) {
  if (!registry().recipes.emplace(name, r).second) registry().duplicates.push_back(name);
  return true;
}
}  // namespace

bool addEffect(const char* name, Buf (*fn)(), double minSeconds, double maxSeconds) {
  return add(name, {Kind::Effect, fn, nullptr, minSeconds, maxSeconds});
}
bool addLoop(const char* name, Buf (*fn)(), double minSeconds, double maxSeconds) {
  return add(name, {Kind::Loop, fn, nullptr, minSeconds, maxSeconds});
}
bool addMusic(const char* name, Song (*fn)()) { return add(name, {Kind::Music, nullptr, fn, 15, 30}); }

const std::map<std::string, Recipe>& recipes() { return registry().recipes; }
const std::vector<std::string>& duplicates() { return registry().duplicates; }

}  // namespace synth

namespace {

using namespace synth;

struct Sound {
  int channels = 1;
  int rate = 44100;
  Buf l, r;  // r used only in stereo
};

constexpr double kEffectLoudnessDb = -12.0;
constexpr double kCeiling = 0.89;  // -1 dBFS
constexpr double kMusicRmsDb = -21.0;

bool known(const std::string& name) { return recipes().count(name) > 0; }

Sound make(const std::string& name) {
  Sound s;
  const Recipe& r = recipes().at(name);
  if (r.kind == Kind::Music) {
    // Quieter than the effects, so that effects and the voice stay on top.
    Stereo st = renderSong(r.song());
    normaliseStereo(st, kMusicRmsDb, kCeiling);
    s.channels = 2;
    s.l = std::move(st.l);
    s.r = std::move(st.r);
    return s;
  }
  const bool loop = r.kind == Kind::Loop;  // rendered as an exact loop: no trimming, no fades
  s.l = r.effect();
  // a gentle top roll-off: bright partials are tiring for small ears
  Biquad soft(Biquad::LowPass, 10000, 0.6);
  if (loop) filterCircular(s.l, soft);
  else for (double& x : s.l) x = soft(x);
  normalise(s.l, kEffectLoudnessDb, kCeiling);
  if (!loop) trimTail(s.l);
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
  tag("fmt "); u32(16); u16(1); u16(s.channels); u32(uint32_t(s.rate)); u32(uint32_t(s.rate) * s.channels * 2);
  u16(s.channels * 2); u16(16);
  tag("data"); u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    u16(static_cast<uint16_t>(toPcm(s.l[i])));
    if (s.channels == 2) u16(static_cast<uint16_t>(toPcm(s.r[i])));
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A 16-bit PCM WAV (any rate, one or two channels) as mono; false when it is not one.
bool decodeWav(const std::vector<uint8_t>& b, Sound& out) {
  auto u16 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  int channels = 0, bits = 0, rate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= b.size()) {
      if (u16(body) != 1) return false;  // PCM only
      channels = int(u16(body + 2));
      rate = int(u32(body + 4));
      bits = int(u16(body + 14));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) return false;
      // Speech tools write 0 or a stream length here; read what is there.
      const size_t end = std::min(b.size(), size == 0 || size == 0xffffffffu ? b.size() : body + size);
      const size_t frame = size_t(channels) * 2;
      out = Sound{};
      out.rate = rate;
      for (size_t i = body; i + frame <= end; i += frame) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) sum += int16_t(u16(i + 2 * size_t(c))) / 32768.0;
        out.l.push_back(sum / channels);
      }
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  return bytes;
}

// A spoken prompt as the game plays it: what the speech tool put before and after the
// words is cut (a little air kept), and it is as loud as the effects, so every prompt,
// from either speech tool, sits at one level over the music.
constexpr double kVoiceLoudnessDb = kEffectLoudnessDb;
void levelVoice(Sound& v) {
  Buf& x = v.l;
  double peak = 0;
  for (double s : x) peak = std::max(peak, std::fabs(s));
  if (peak <= 0) return;
  const double floor = peak * 0.02;
  size_t begin = 0, end = x.size();
  while (begin < end && std::fabs(x[begin]) < floor) ++begin;
  while (end > begin && std::fabs(x[end - 1]) < floor) --end;
  const size_t air = size_t(v.rate * 0.04);
  begin = begin > air ? begin - air : 0;
  end = std::min(x.size(), end + air);
  x = Buf(x.begin() + long(begin), x.begin() + long(end));
  normalise(x, kVoiceLoudnessDb, kCeiling);
  const size_t fade = std::min(x.size() / 2, size_t(v.rate * 0.005));
  for (size_t i = 0; i < fade; ++i) {
    const double g = double(i) / double(fade);
    x[i] *= g;
    x[x.size() - 1 - i] *= g;
  }
}

int voice(const std::string& in, const std::string& out) {
  Sound v;
  if (!decodeWav(readFile(in), v) || v.l.empty()) {
    std::fprintf(stderr, "md_synth: %s is not a 16-bit PCM WAV with sound in it\n", in.c_str());
    return 1;
  }
  levelVoice(v);
  if (!writeFile(out, encodeWav(v))) {
    std::fprintf(stderr, "md_synth: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<std::string> allNames() {
  std::vector<std::string> names;
  for (auto& [k, v] : recipes()) names.push_back(k);
  return names;
}

// Self-test run by CTest. Each failure prints a line; returns non-zero on any.
int check(const std::vector<std::string>& expected) {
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
    const Recipe& r = recipes().at(name);
    const double lo = r.minSeconds, hi = r.maxSeconds;
    expect(seconds >= lo && seconds <= hi, name, "length " + std::to_string(seconds) + " s outside [" +
                                                     std::to_string(lo) + ", " + std::to_string(hi) + "]");
    const bool loops = r.kind != Kind::Effect;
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
  // The voice leveller: a quiet 32 kHz "prompt" padded with silence comes out trimmed,
  // at the effects' loudness, at its own rate.
  {
    Sound quiet;
    quiet.rate = 32000;
    quiet.l.assign(32000, 0.0);
    for (size_t i = 8000; i < 24000; ++i) quiet.l[i] = 0.05 * std::sin(kTwoPi * 220.0 * double(i) / 32000.0);
    Sound back;
    expect(decodeWav(encodeWav(quiet), back) && back.rate == 32000 && back.l.size() == 32000, "voice", "WAV round trip");
    levelVoice(back);
    double seconds = double(back.l.size()) / back.rate, loud = 0;
    for (double x : back.l) loud = std::max(loud, std::fabs(x));
    expect(seconds > 0.5 && seconds < 0.6, "voice", "silence not trimmed: " + std::to_string(seconds) + " s");
    expect(loud > 0.3 && loud <= kCeiling + 1e-6, "voice", "not levelled: peak " + std::to_string(loud));
    expect(std::fabs(back.l.front()) < 1e-3 && std::fabs(back.l.back()) < 1e-3, "voice", "ends on a click");
  }
  std::vector<uint8_t> wav = encodeWav(make("Button"));
  expect(wav.size() > 44 && std::memcmp(wav.data(), "RIFF", 4) == 0 && std::memcmp(wav.data() + 8, "WAVE", 4) == 0,
         "Button", "bad WAV header");
  expect(!known("button") && !known(""), "names", "lookup must be exact");
  for (const std::string& d : duplicates()) expect(false, d, "entered by two recipes");
  // The build bakes the names it reads from the recipe files; they must be exactly
  // the ones the recipes enter.
  if (!expected.empty()) {
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    std::vector<std::string> have = allNames();
    std::sort(have.begin(), have.end());
    expect(want == have, "names", "the build's sound list differs from the recipes' (see --list)");
  }
  std::printf("%d passed, %d failed\n", passes, failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) return check(std::vector<std::string>(argv + 2, argv + argc));
  if (argc == 4 && std::strcmp(argv[1], "--voice") == 0) return voice(argv[2], argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto& n : allNames()) std::printf("%s\n", n.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: md_synth <Name> <out.wav> | --list | --check [Name...] | --voice <in.wav> <out.wav>\n");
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
