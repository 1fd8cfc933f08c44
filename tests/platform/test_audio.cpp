// Sounds that are missing or broken stay silent with one log line; sources record what
// started (the script's 'expect sound') and hand real files to the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/sprite.h"
#include "tests/support/temp_dir.h"

namespace {
// Plays clips through the engine's audio in a temporary resource folder holding one readable and
// one malformed WAV, with an output that notes clip names instead of making sound. A test looks a
// clip up by name, gives it to a source and plays it, then compares two records: the engine's own
// log of starts and the names that got as far as the output. Time moves through Frame, so the end
// of a clip is reached by counting frames. The output writes into a vector owned by the fixture,
// which must outlive the engine holding that output.
struct FakeOutput : pf::AudioOutput {
  std::vector<std::string>* played;
  explicit FakeOutput(std::vector<std::string>* p) : played(p) {}
  int play(const pf::AudioClip& c, float, float, bool) override {
    played->push_back(c.name);
    // The number returned is the count of plays so far, so the first play gives 1 and none is
    // repeated.
    return int(played->size());
  }
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tmp.path();
    std::filesystem::create_directories(root / "sounds");
    std::ofstream(root / "sounds" / "Broken.wav", std::ios::binary) << "RIFF\x04\0\0\0WAVEjunk";
    // A valid, silent 0.5 s clip.
    std::ofstream f(root / "sounds" / "Good.wav", std::ios::binary);
    // Writes the n low bytes of v, lowest first, as WAV fields need: put(44100, 4) gives 44 AC 00
    // 00.
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) f.put(char((v >> (8 * i)) & 255));
    };
    f << "RIFF";
    // The RIFF size counts what follows it: 36 bytes of headers and 44100 of samples.
    put(36 + 44100, 4);
    f << "WAVEfmt ";
    // PCM, one channel, 44100 samples a second at 16 bits, so 88200 bytes a second; the 44100 data
    // bytes are half a second.
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    f << "data";
    put(44100, 4);
    for (int i = 0; i < 44100; ++i) f.put(0);
    f.close();
    // The root is shared by the whole process, so the old one is kept for TearDown to put back.
    previousRoot = pf::Resources::root();
    pf::Resources::setRoot(root);
    engine = std::make_unique<pf::Engine>();
    engine->audio().setOutput(std::make_unique<FakeOutput>(&played));
  }
  void TearDown() override {
    // `played` is declared after the engine and would be destroyed before it; ending the engine
    // here keeps the output's pointer valid for as long as the output lives.
    engine.reset();
    pf::Resources::setRoot(previousRoot);
  }
  TempDir tmp{"md-audio"};
  std::filesystem::path root, previousRoot;
  std::unique_ptr<pf::Engine> engine;
  std::vector<std::string> played;
};
}  // namespace

TEST_F(AudioTest, MissingAndBrokenSoundsAreSilentWithOneLogLineEach) {
  pf::log::Capture log;
  auto& obj = engine->Create("Speaker");
  auto& src = obj.Add<pf::AudioSource>();
  for (const char* name : {"NoSuchSound", "Broken", "../etc/passwd"}) {
    src.clip = engine->audio().clip(name);
    ASSERT_TRUE(src.clip);
    EXPECT_TRUE(src.clip->missing) << name;
    src.Play();  // recorded, never handed to the output
    src.clip = engine->audio().clip(name);  // cached: no second log line
  }
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(log.count("'NoSuchSound'"), 1u);
  EXPECT_EQ(log.count("'Broken'"), 1u);
  // One entry for each Play of the three names; looking a clip up again adds none.
  ASSERT_EQ(engine->audio().log().size(), 3u);
  EXPECT_EQ(engine->audio().log()[0].name, "NoSuchSound");
}

TEST_F(AudioTest, ASourceNeverPlayedIsNotPlayingEvenWhenItLoops) {
  auto& src = engine->Create("Speaker").Add<pf::AudioSource>();
  src.clip = engine->audio().clip("Good");
  src.loop = true;
  EXPECT_FALSE(src.isPlaying());
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, GoodSoundPlaysRecordsAndEndsAfterItsLength) {
  auto& obj = engine->Create("Speaker");
  auto& src = obj.Add<pf::AudioSource>();
  src.clip = engine->audio().clip("Good");
  ASSERT_FALSE(src.clip->missing);
  EXPECT_NEAR(src.clip->length, 0.5, 1e-6);
  src.label = "Button";
  src.Play();
  EXPECT_EQ(played, (std::vector<std::string>{"Good"}));
  ASSERT_EQ(engine->audio().log().size(), 1u);
  EXPECT_EQ(engine->audio().log()[0].name, "Button");
  EXPECT_EQ(engine->audio().log()[0].clip, "Good");
  EXPECT_TRUE(src.isPlaying());
  // 31 frames of 1/60 s make about 0.517 s, just past the clip's 0.5 s.
  for (int i = 0; i < 31; ++i) engine->Frame(1.0 / 60);
  EXPECT_FALSE(src.isPlaying());
  // Muted: recorded for the scripts, nothing reaches the output.
  engine->audio().setMuted(true);
  src.Play();
  EXPECT_EQ(played.size(), 1u);
  EXPECT_EQ(engine->audio().log().size(), 2u);
}
