// Reading 16-bit PCM WAV files (the format of every baked sound and voice prompt) and
// converting them to an output's rate and channel count, without the sound library.
// Whatever a file claims, the reader and the converter keep to the limits below, so a
// damaged or hostile file can cost neither gigabytes nor minutes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pf {

inline constexpr int kMinWavRate = 8000;
inline constexpr int kMaxWavRate = 192000;
// Largest file read: minutes of CD-quality stereo, far above the longest music loop.
inline constexpr std::size_t kMaxWavBytes = 32u << 20;
// Largest conversion result, in samples (all channels).
inline constexpr std::size_t kMaxPcmSamples = 32u << 20;

struct Pcm16 {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// What a WAV header says, once it has passed the checks.
struct WavInfo {
  int rate = 0;
  int channels = 0;
  std::size_t dataBytes = 0;  // as the data chunk claims (the file may be cut shorter)
  double seconds() const { return double(dataBytes) / (double(rate) * channels * 2); }
};

// nullopt for anything but uncompressed 16-bit PCM with 1 or 2 channels at
// kMinWavRate..kMaxWavRate, and for files over kMaxWavBytes.
std::optional<Pcm16> decodeWav(std::span<const std::uint8_t> bytes);
std::optional<Pcm16> decodeWavFile(const std::string& file);
// The same checks on the header alone, without reading the samples.
std::optional<WavInfo> readWavInfo(const std::string& file);

// Linear resampling and channel mapping (mono is copied to every channel, stereo is
// averaged into mono; further channels stay silent). Empty for a rate outside
// kMinWavRate..kMaxWavRate on either side, for more than 8 channels, or when the
// result would hold more than kMaxPcmSamples.
Pcm16 convertPcm(const Pcm16& in, int rate, int channels);

}  // namespace pf
