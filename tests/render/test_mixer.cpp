// The window's sound output on SDL's silent dummy driver: every baked sound and voice
// prompt must load and start, as it would on a sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/sdl/mixer_output.h"
#include "platform/services/background.h"
#include "platform/services/log.h"
#include "tests/support/temp_dir.h"

namespace {
std::filesystem::path resRoot() {
  const char* r = std::getenv("MARKET_DAY_RES");
  return r ? r : MD_TEST_RES_DIR;
}
}  // namespace

TEST(MixerOutput, EveryBakedSoundAndPromptLoadsAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  auto out = pf::MixerOutput::open();
  ASSERT_TRUE(out) << SDL_GetError();
  int files = 0;
  for (const char* dir : {"sounds", "voice"}) {
    ASSERT_TRUE(std::filesystem::is_directory(resRoot() / dir)) << resRoot() / dir;
    for (auto& e : std::filesystem::directory_iterator(resRoot() / dir)) {
      if (e.path().extension() != ".wav") continue;
      auto len = pf::wavLength(e.path().string());
      ASSERT_TRUE(len) << e.path();
      pf::AudioClip clip{e.path().stem().string(), e.path().string(), *len, false};
      int voice = out->play(clip, 0.5f, 1.f, false);
      EXPECT_GE(voice, 0) << e.path() << ": " << SDL_GetError();
      out->stop(voice);
      ++files;
    }
  }
  EXPECT_GT(files, 10);
  out.reset();
  SDL_Quit();
}

// A file our reader refuses is not handed on to the sound library, which would trust
// its header: a 1 Hz rate there asks for gigabytes.
TEST(MixerOutput, RefusedWavNeverReachesTheSoundLibrary) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  auto out = pf::MixerOutput::open();
  ASSERT_TRUE(out) << SDL_GetError();
  TempDir dir("md-mixer");
  std::string w = "RIFF";
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w += char((v >> (8 * i)) & 255);
  };
  put(36 + 2000, 4);
  w += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(1, 4), put(2, 4), put(2, 2), put(16, 2);  // PCM, mono, 1 Hz
  w += "data";
  put(2000, 4);
  w += std::string(2000, '\1');
  auto file = dir.path() / "slow.wav";
  std::ofstream(file, std::ios::binary) << w;
  pf::log::Capture log;
  pf::AudioClip clip{"slow", file.string(), 1000, false};
  EXPECT_LT(out->play(clip, 0.5f, 1.f, false), 0);
  EXPECT_TRUE(log.contains("cannot decode")) << (log.size() ? log.lines()[0] : "");
  out.reset();
  SDL_Quit();
}

// Opened in the background, sounds asked for before the device is there wait for it and
// start when it is, keeping their voices; a stop or a new volume meanwhile holds.
TEST(MixerOutput, SoundsAskedForWhileOpeningStartOnceItIsOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  auto file = (resRoot() / "sounds" / "Button.wav").string();
  auto len = pf::wavLength(file);
  ASSERT_TRUE(len) << file;
  pf::AudioClip clip{"Button", file, *len, false};

  auto out = pf::MixerOutput::openInBackground();
  ASSERT_TRUE(out);
  int kept = out->play(clip, 0.5f, 1.f, true);
  int stopped = out->play(clip, 0.5f, 1.f, true);
  int quiet = out->play(clip, 0.5f, 1.f, true);
  EXPECT_TRUE(kept > 0 && stopped > 0 && quiet > 0);
  EXPECT_NE(kept, stopped);
  out->stop(stopped);
  out->setVolume(quiet, 0.25f);
  EXPECT_TRUE(out->opening());

  out->finishOpening();
  EXPECT_FALSE(out->opening());
  EXPECT_EQ(Mix_Playing(-1), 2) << "the stopped one never starts";
  EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4) << "the second to start is the quiet one";
  out->stop(quiet);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the voice id given while opening still reaches its sound";
  out->stop(kept);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_GT(out->play(clip, 0.5f, 1.f, false), quiet) << "voice ids are not reused";
  out.reset();
  SDL_Quit();
}

// A scene left gives back the sounds nothing plays; one still playing keeps on, and
// one asked for again is decoded again.
TEST(MixerOutput, IdleSoundsAreReleasedAndPlayingOnesKept) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  auto out = pf::MixerOutput::open();
  ASSERT_TRUE(out) << SDL_GetError();
  auto clipOf = [](const char* name) {
    auto file = (resRoot() / "sounds" / (std::string(name) + ".wav")).string();
    return pf::AudioClip{name, file, pf::wavLength(file).value_or(0), false};
  };
  const pf::AudioClip music = clipOf("BGSound"), click = clipOf("Button");
  int looping = out->play(music, 0.5f, 1.f, true);
  int ended = out->play(click, 0.5f, 1.f, false);
  ASSERT_TRUE(looping > 0 && ended > 0);
  out->stop(ended);
  const size_t both = out->decodedBytes();
  out->releaseIdle();
  const size_t kept = out->decodedBytes();
  EXPECT_LT(kept, both);
  EXPECT_GT(kept, 0u);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the looping music plays on";
  EXPECT_GT(out->play(click, 0.5f, 1.f, false), 0) << "decoded again";
  EXPECT_EQ(out->decodedBytes(), both);
  out->stop(looping);
  out->releaseIdle();
  out.reset();
  SDL_Quit();
}

// Music is decoded as background work: its voice starts once the samples are there,
// keeping the id it was given and what was asked of it meanwhile; a short sound starts
// at once. A result arriving after the output is gone is dropped.
TEST(MixerOutput, LongSoundsAreDecodedBesideTheFramesAndStartOnceDecoded) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  auto clipOf = [](const char* name) {
    auto file = (resRoot() / "sounds" / (std::string(name) + ".wav")).string();
    return pf::AudioClip{name, file, pf::wavLength(file).value_or(0), false};
  };
  const pf::AudioClip music = clipOf("GameMusic"), click = clipOf("Button");
  ASSERT_GE(std::filesystem::file_size(music.file), pf::MixerOutput::kDecodeBesideBytes);
  ASSERT_LT(std::filesystem::file_size(click.file), pf::MixerOutput::kDecodeBesideBytes);
  {
    auto out = pf::MixerOutput::open();
    ASSERT_TRUE(out) << SDL_GetError();
    int kept = 0, stopped = 0;
    {
      pf::BackgroundWorker worker;
      kept = out->play(music, 0.5f, 1.f, true);
      stopped = out->play(music, 0.5f, 1.f, true);
      EXPECT_TRUE(kept > 0 && stopped > kept);
      out->setVolume(kept, 0.25f);
      out->stop(stopped);
      EXPECT_EQ(Mix_Playing(-1), 0) << "the music waits for its samples";
      EXPECT_GT(out->play(click, 0.5f, 1.f, false), 0);
      EXPECT_EQ(Mix_Playing(-1), 1) << "a short sound starts at once";
      Mix_HaltChannel(-1);
    }  // the worker finishes its work and hands the result over here
    EXPECT_EQ(Mix_Playing(-1), 1) << "decoded once, the kept voice plays and the stopped one never starts";
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    out->stop(kept);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the voice id given while decoding reaches its sound";
    EXPECT_GT(out->play(music, 0.5f, 1.f, false), 0);
    EXPECT_EQ(Mix_Playing(-1), 1) << "decoded, it plays at once the next time";
  }
  {
    auto out = pf::MixerOutput::open();
    ASSERT_TRUE(out) << SDL_GetError();
    pf::BackgroundWorker worker;
    out->play(music, 0.5f, 1.f, true);
    out.reset();  // gone before its result arrives
  }
  SDL_Quit();
}
