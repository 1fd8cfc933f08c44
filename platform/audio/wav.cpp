/*
 * Walks the chunks of a RIFF/WAVE file and converts 16-bit samples to another rate and channel
 * count. readWavInfo() streams the headers and stops at the data chunk, while decodeWavFile()
 * loads the file and lets decodeWav() copy the samples out. Both walks share readFormat() and
 * refuse a data chunk that comes before the format chunk.
 */
#include "platform/audio/wav.h"

#include <cstring>
#include <fstream>

#include "platform/services/atomic_file.h"

namespace pf {

namespace {
// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 (hex)
// gives 44100. The top byte is widened to unsigned first because a value of 128 or more shifted by
// 24 does not fit an int.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool saneRate(long long rate) { return rate >= kMinWavRate && rate <= kMaxWavRate; }

// The 16 bytes of a "fmt " chunk: PCM, 16 bit, 1 or 2 channels, a sane rate.
bool readFormat(const unsigned char* fmt, WavInfo& info) {
  if (le16(fmt) != 1 || le16(fmt + 14) != 16) return false;
  info.channels = le16(fmt + 2);
  const uint32_t rate = le32(fmt + 4);
  if (info.channels < 1 || info.channels > 2 || !saneRate(rate)) return false;
  info.rate = int(rate);
  return true;
}

bool isWave(const unsigned char* head) {
  return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}
}  // namespace

std::optional<Pcm16> decodeWav(std::span<const std::uint8_t> d) {
  if (d.size() < 12 || d.size() > kMaxWavBytes || !isWave(d.data())) return std::nullopt;
  WavInfo info;
  bool haveFmt = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    uint32_t size = le32(&d[at + 4]);
    size_t body = at + 8;
    if (size > d.size() - body) size = uint32_t(d.size() - body);  // a cut-off last chunk
    if (std::memcmp(&d[at], "fmt ", 4) == 0) {
      if (size < 16 || !readFormat(&d[body], info)) return std::nullopt;
      haveFmt = true;
    } else if (std::memcmp(&d[at], "data", 4) == 0) {
      if (!haveFmt) return std::nullopt;
      Pcm16 out;
      out.rate = info.rate;
      out.channels = info.channels;
      // Rounds down to whole frames: 11 bytes of stereo hold 5 samples, of which 4 are kept, so
      // the channels stay paired.
      size_t n = size / 2 / size_t(out.channels) * size_t(out.channels);
      out.samples.resize(n);
      for (size_t i = 0; i < n; ++i) out.samples[i] = int16_t(le16(&d[body + 2 * i]));
      return out;
    }
    // Chunks are padded to an even length, so a 5 byte body takes up 6 bytes.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<Pcm16> decodeWavFile(const std::string& file) {
  std::string error;
  auto bytes = readWholeFile(file, kMaxWavBytes, error);
  if (!bytes) return std::nullopt;
  return decodeWav(std::span<const std::uint8_t>(bytes->data(), bytes->size()));
}

std::optional<WavInfo> readWavInfo(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || !isWave(head)) return std::nullopt;
  WavInfo info;
  bool haveFmt = false;
  // The data chunk has to be among the first 64 chunks, which bounds the time spent on a file made
  // of countless tiny ones.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    const uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16) || !readFormat(fmt, info)) return std::nullopt;
      haveFmt = true;
      // Skips what the format chunk holds beyond the 16 bytes just read: 2 bytes for a size of 18.
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFmt || size > kMaxWavBytes) return std::nullopt;
      info.dataBytes = size;
      return info;
    } else {
      in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

Pcm16 convertPcm(const Pcm16& in, int rate, int channels) {
  Pcm16 out;
  out.rate = rate;
  out.channels = channels;
  size_t inFrames = in.frames();
  if (inFrames == 0 || !saneRate(rate) || !saneRate(in.rate) || channels <= 0 || channels > 8 || in.channels < 1 ||
      in.channels > 2)
    return out;
  // The rates are bounded, so neither product can overflow.
  size_t outFrames = size_t((unsigned long long)inFrames * unsigned(rate) / unsigned(in.rate));
  // Dividing the limit avoids a product that could overflow; for stereo it allows 16777216 frames.
  if (outFrames > kMaxPcmSamples / size_t(channels)) return out;
  out.samples.assign(outFrames * size_t(channels), 0);
  auto sampleAt = [&](size_t frame, int ch) -> float {
    if (in.channels == 1) return in.samples[frame];
    if (channels == 1) return (float(in.samples[frame * 2]) + in.samples[frame * 2 + 1]) / 2;
    return ch < 2 ? in.samples[frame * 2 + size_t(ch)] : 0.f;
  };
  // Input frames per output frame. From 22050 to 44100 the step is 0.5, so output frame 3 sits at
  // 1.5 and mixes input frames 1 and 2 equally. Past the last input frame, j is clamped and that
  // frame is blended with itself.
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
