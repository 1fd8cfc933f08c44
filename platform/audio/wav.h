// Reading 16-bit PCM WAV files (the format of every baked sound and voice prompt) and
// converting them to an output's rate and channel count, without the sound library.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

struct Pcm16 {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// nullopt for anything but uncompressed 16-bit PCM with 1 or 2 channels.
std::optional<Pcm16> decodeWav(const std::string& file);
// Linear resampling and channel mapping (mono is copied to every channel, stereo is
// averaged into mono; further channels stay silent).
Pcm16 convertPcm(const Pcm16& in, int rate, int channels);

}  // namespace pf
