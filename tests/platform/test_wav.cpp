// Our WAV reader and converter: what the window's mixer plays for every sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/wav.h"
#include "tests/support/temp_dir.h"

namespace {
void put16(std::string& s, int v) { s += char(v & 255), s += char((v >> 8) & 255); }
void put32(std::string& s, uint32_t v) { put16(s, int(v & 0xffff)), put16(s, int(v >> 16)); }

std::string wav(int format, int channels, int rate, int bits, const std::vector<int16_t>& samples) {
  std::string data;
  for (auto v : samples) put16(data, v);
  std::string s = "RIFF";
  put32(s, uint32_t(36 + data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, format), put16(s, channels), put32(s, uint32_t(rate));
  put32(s, uint32_t(rate * channels * bits / 8)), put16(s, channels * bits / 8), put16(s, bits);
  s += "data";
  put32(s, uint32_t(data.size()));
  return s + data;
}

std::string write(const std::string& name, const std::string& bytes) {
  static TempDir dir{"md-wav"};
  auto p = dir.path() / (name + ".wav");
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}
}  // namespace

TEST(Wav, ReadsPcm16AndRefusesEverythingElse) {
  auto ok = pf::decodeWavFile(write("mono", wav(1, 1, 22050, 16, {1, -2, 300})));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->rate, 22050);
  EXPECT_EQ(ok->channels, 1);
  EXPECT_EQ(ok->samples, (std::vector<int16_t>{1, -2, 300}));

  struct Bad {
    const char* name;
    std::string bytes;
  };
  const std::vector<Bad> bad = {
      {"empty", ""},
      {"garbage", "RIFX1234WAVEfmt nonsense"},
      {"float", wav(3, 1, 44100, 16, {1, 2})},
      {"eight_bit", wav(1, 1, 44100, 8, {1, 2})},
      {"six_channels", wav(1, 6, 44100, 16, {1, 2, 3, 4, 5, 6})},
      {"no_data", wav(1, 1, 44100, 16, {}).substr(0, 36)},
      // A rate outside 8-192 kHz: at 1 Hz a converter would ask for gigabytes.
      {"one_hertz", wav(1, 1, 1, 16, {1, 2})},
      {"below_8k", wav(1, 1, 7999, 16, {1, 2})},
      {"above_192k", wav(1, 2, 192001, 16, {1, 2})},
      {"zero_rate", wav(1, 1, 0, 16, {1, 2})},
  };
  for (auto& b : bad) {
    EXPECT_FALSE(pf::decodeWavFile(write(b.name, b.bytes))) << b.name;
    EXPECT_FALSE(pf::readWavInfo(write(b.name, b.bytes))) << b.name;
  }
  for (int rate : {8000, 192000}) EXPECT_TRUE(pf::decodeWavFile(write("edge", wav(1, 1, rate, 16, {1}))));
  EXPECT_FALSE(pf::decodeWavFile("/nonexistent/x.wav"));
}

TEST(Wav, TruncatedDataChunkKeepsWhatIsThere) {
  std::string w = wav(1, 2, 44100, 16, {10, 20, 30, 40});
  auto pcm = pf::decodeWavFile(write("cut", w.substr(0, w.size() - 3)));  // half a frame cut off
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{10, 20}));
}

TEST(Wav, ConvertsRateAndChannels) {
  pf::Pcm16 mono{22050, 1, {0, 1000, 2000}};
  auto up = pf::convertPcm(mono, 44100, 2);
  ASSERT_EQ(up.frames(), 6u);
  // Doubled rate: every other frame lies halfway; mono goes to both sides.
  EXPECT_EQ(up.samples, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}));
  pf::Pcm16 stereo{44100, 2, {100, 300, -100, -300}};
  auto down = pf::convertPcm(stereo, 44100, 1);
  EXPECT_EQ(down.samples, (std::vector<int16_t>{200, -200}));
  EXPECT_TRUE(pf::convertPcm(pf::Pcm16{}, 44100, 2).samples.empty());
}

TEST(Wav, SizesBeyondTheLimitsAreRefused) {
  // A file larger than the limit is not read; a data chunk claiming more is refused by
  // the header check that decides whether a sound is playable at all.
  std::string big = wav(1, 2, 44100, 16, {1, 2});
  big.resize(pf::kMaxWavBytes + 2, '\0');
  EXPECT_FALSE(pf::decodeWavFile(write("big", big)));
  std::string claims = wav(1, 2, 44100, 16, {1, 2});
  claims.replace(40, 4, "\xff\xff\xff\x7f");
  EXPECT_FALSE(pf::readWavInfo(write("claims", claims)));
  auto info = pf::readWavInfo(write("ok", wav(1, 2, 8000, 16, std::vector<int16_t>(16000))));
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->seconds(), 1.0);

  // The converter keeps to the same rates and to a bounded result.
  pf::Pcm16 second{8000, 1, std::vector<int16_t>(8000, 7)};
  EXPECT_TRUE(pf::convertPcm(second, 1, 2).samples.empty());
  EXPECT_TRUE(pf::convertPcm(second, 48000, 9).samples.empty());
  EXPECT_TRUE(pf::convertPcm(pf::Pcm16{1, 1, {1, 2, 3}}, 48000, 2).samples.empty());
  pf::Pcm16 long8k{8000, 1, std::vector<int16_t>(pf::kMaxPcmSamples / 8, 1)};
  EXPECT_TRUE(pf::convertPcm(long8k, 192000, 2).samples.empty()) << "48 times the samples";
  EXPECT_EQ(pf::convertPcm(second, 48000, 2).frames(), 48000u);
}
