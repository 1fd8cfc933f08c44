// The window's sound output on SDL's silent dummy driver: every baked sound and voice
// prompt must load and start, as it would on a sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/sdl/mixer_output.h"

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
