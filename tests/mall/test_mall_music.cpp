// The mall's quiet music: GameMusic on a source of its own, out of the sound log, in
// both mall scenes; it follows the main menu's music switch for the rest of the run,
// and --mute keeps it silent.
#include "shell/background_music.h"
#include "tests/mall/test_mall_fixture.h"
#include "tests/shell/screen_lab.h"

namespace {

class MallMusic : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    BackgroundMusic::switchedOn = true;
    auto out = std::make_unique<VoiceCard>();
    card = out.get();
    engine->audio().setOutput(std::move(out));
  }
  void TearDown() override {
    BackgroundMusic::switchedOn = true;
    MallTest::TearDown();
  }
  pf::AudioSource* music() {
    pf::Object* o = find("MallMusic");
    return o ? o->Get<pf::AudioSource>() : nullptr;
  }
  int musicStarts() const { return int(std::count(card->started.begin(), card->started.end(), "GameMusic")); }
  VoiceCard* card = nullptr;
};

TEST_F(MallMusic, PlaysQuietlyUnderBothMallScenesOutOfTheSoundLog) {
  for (const std::string& scene : {SceneNames::Gameplay, SceneNames::GamePlayP2}) {
    SCOPED_TRACE(scene);
    card->started.clear();
    open(scene);
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(music()->loop);
    EXPECT_LT(music()->volume, 0.5f);
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_FALSE(played("GameMusic")) << "not an AudioManager sound: expect sound does not see it";
  }
}

TEST_F(MallMusic, FollowsTheMenusSwitchForTheRestOfTheRun) {
  load(SceneNames::MainMenu);
  frames(2);
  tap("soundOn");  // the music goes off
  ASSERT_TRUE(visible("soundOff"));
  open(SceneNames::Gameplay);
  EXPECT_FALSE(music()->isPlaying());
  open(SceneNames::GamePlayP2);
  EXPECT_FALSE(music()->isPlaying()) << "the switch holds across scenes";
  EXPECT_EQ(musicStarts(), 0);

  load(SceneNames::MainMenu);
  frames(2);
  tap("soundOn");
  tap("soundOff");  // and on again
  card->started.clear();
  open(SceneNames::Gameplay);
  EXPECT_EQ(musicStarts(), 1);
}

TEST_F(MallMusic, MuteKeepsItSilent) {
  engine->audio().setMuted(true);
  open(SceneNames::Gameplay);
  run(1);
  EXPECT_EQ(musicStarts(), 0);
}

}  // namespace
