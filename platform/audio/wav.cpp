#include "platform/audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace pf {

namespace {
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::optional<Pcm16> decodeWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Pcm16 out;
  bool haveFmt = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    uint32_t size = le32(&d[at + 4]);
    size_t body = at + 8;
    if (size > d.size() - body) size = uint32_t(d.size() - body);  // a cut-off last chunk
    if (std::memcmp(&d[at], "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      if (le16(&d[body]) != 1 || le16(&d[body + 14]) != 16) return std::nullopt;  // PCM, 16 bit
      out.channels = le16(&d[body + 2]);
      out.rate = int(le32(&d[body + 4]));
      if (out.channels < 1 || out.channels > 2 || out.rate <= 0) return std::nullopt;
      haveFmt = true;
    } else if (std::memcmp(&d[at], "data", 4) == 0) {
      if (!haveFmt) return std::nullopt;
      size_t n = size / 2 / size_t(out.channels) * size_t(out.channels);
      out.samples.resize(n);
      for (size_t i = 0; i < n; ++i) out.samples[i] = int16_t(le16(&d[body + 2 * i]));
      return out;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

Pcm16 convertPcm(const Pcm16& in, int rate, int channels) {
  Pcm16 out;
  out.rate = rate;
  out.channels = channels;
  size_t inFrames = in.frames();
  if (inFrames == 0 || rate <= 0 || channels <= 0 || in.rate <= 0) return out;
  size_t outFrames = size_t((unsigned long long)inFrames * unsigned(rate) / unsigned(in.rate));
  out.samples.assign(outFrames * size_t(channels), 0);
  auto sampleAt = [&](size_t frame, int ch) -> float {
    if (in.channels == 1) return in.samples[frame];
    if (channels == 1) return (float(in.samples[frame * 2]) + in.samples[frame * 2 + 1]) / 2;
    return ch < 2 ? in.samples[frame * 2 + size_t(ch)] : 0.f;
  };
  double step = double(in.rate) / rate;
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = f * step;
    size_t i = size_t(pos);
    size_t j = std::min(i + 1, inFrames - 1);
    float k = float(pos - double(i));
    for (int ch = 0; ch < channels; ++ch) {
      if (in.channels == 2 && channels > 2 && ch >= 2) continue;
      float v = sampleAt(i, ch) * (1 - k) + sampleAt(j, ch) * k;
      out.samples[f * size_t(channels) + size_t(ch)] = int16_t(v);
    }
  }
  return out;
}

}  // namespace pf
