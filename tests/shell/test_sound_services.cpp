// The three sound services: AudioManager's one shared source, SoundManager1's source
// per entry and its single instance, and SoundManager's music source, including the
// duplicates and missing objects that must stay quiet rather than break.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/services/log.h"
#include "shell/audio_manager.h"
#include "shell/sound_manager.h"
#include "shell/sound_manager1.h"
#include "tests/support/game_fixture.h"

namespace {

// A clip with no file: it is "playing" for its length on the real clock.
pf::ClipRef clip(const std::string& name, double seconds = 3) {
  auto c = std::make_shared<pf::AudioClip>();
  c->name = name;
  c->length = seconds;
  return c;
}

class SoundServices : public GameFixture {
 protected:
  // Registers and loads a scene built by `build`.
  void lab(std::function<void(pf::Scene&)> build) {
    engine->RegisterScene("SoundLab" + std::to_string(++labs_), std::move(build));
    load("SoundLab" + std::to_string(labs_));
    frames(1);
    sounds();
  }
  int labs_ = 0;
};

AudioManager& makeAudioManager(std::vector<Sound> table) {
  auto& o = pf::Engine::get().Create("AudioManager");
  o.Add<pf::AudioSource>();
  auto& m = o.Add<AudioManager>();
  m.sounds = std::move(table);
  return m;
}

Sound sound(const std::string& name, pf::ClipRef c) { return Sound{name, std::move(c), 1, 1, false, false, {}}; }

TEST_F(SoundServices, AudioManagerCutsTheSoundPlayingAndStopIsShared) {
  AudioManager* m = nullptr;
  lab([&](pf::Scene&) {
    m = &makeAudioManager({sound("Fueling", clip("fuel", 10)), sound("Button", clip("click", 10))});
  });
  auto* src = m->object()->Get<pf::AudioSource>();
  m->Play("Fueling");
  m->Play("Button");
  EXPECT_EQ(src->clip->name, "click") << "one source: Button replaced Fueling";
  EXPECT_TRUE(src->isPlaying());
  // Fueling's entry still points at the shared source, so stopping it stops Button.
  m->Stop("Fueling");
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ((std::vector<std::string>{"Fueling", "Button"}), sounds());
}

TEST_F(SoundServices, AudioManagerLookupAndRestart) {
  AudioManager* m = nullptr;
  lab([&](pf::Scene&) {
    m = &makeAudioManager({sound("Soap", clip("first", 2)), sound("Soap", clip("second", 2)),
                           sound("Never", clip("never", 2))});
  });
  auto* src = m->object()->Get<pf::AudioSource>();
  m->Play("Soap");
  EXPECT_EQ(src->clip->name, "first") << "the first entry of a name wins";
  run(1.5);
  m->Play("Soap");  // restarts from the beginning
  run(1.0);
  EXPECT_TRUE(src->isPlaying()) << "a restart plays the whole clip again";

  pf::log::Capture log;
  m->Play("soap");  // names are case-sensitive
  EXPECT_TRUE(log.contains("soap"));
  m->Stop("Never");  // never played: its source was never filled, nothing happens
  m->Stop("Missing");
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ((std::vector<std::string>{"Soap", "Soap"}), sounds());
}

TEST_F(SoundServices, CallersOfAMissingManagerGetALogLineNotACrash) {
  lab([](pf::Scene&) {});
  pf::log::Capture log;
  AudioManager::playIn("Button");
  AudioManager::stopIn("Button");
  SoundManager1::playIn("Beep");
  SoundManager1::stopIn("Beep");
  EXPECT_EQ(log.count("no AudioManager"), 2u);
  EXPECT_EQ(log.count("no SoundManager1"), 2u);
  EXPECT_TRUE(sounds().empty());
}

std::vector<Sound1> garageTable() {
  return {{"BGSound", clip("bg", 30), 0.5f, true, false, {}},
          {"Beep", clip("beep", 2), 1, false, false, {}},
          {"Soap", clip("soap", 2), 1, false, false, {}}};
}

TEST_F(SoundServices, SoundManager1OverlapsAndStartsTheBackgroundLoop) {
  pf::log::Capture log;
  SoundManager1* m = nullptr;
  lab([&](pf::Scene&) {
    m = &pf::Engine::get().Create("SoundManager1").Add<SoundManager1>();
    m->soundsArray = garageTable();
  });
  EXPECT_EQ(SoundManager1::instance.get(), m);
  EXPECT_TRUE(m->isPlaying("BGSound"));
  EXPECT_TRUE(log.contains("running"));
  SoundManager1::playIn("Beep");
  SoundManager1::playIn("Soap");
  EXPECT_TRUE(m->isPlaying("BGSound") && m->isPlaying("Beep") && m->isPlaying("Soap"));
  m->StopSound("Soap");
  EXPECT_FALSE(m->isPlaying("Soap"));
  EXPECT_TRUE(m->isPlaying("Beep"));

  m->PlaySound("Brush");
  EXPECT_TRUE(log.contains("Sound1: Brush not found."));
  EXPECT_EQ((std::vector<std::string>{"Beep", "Soap"}), sounds());
}

// The second manager to wake goes; the first keeps the instance and every sound. On
// one shared object only the duplicate component goes, or it would take the first.
TEST_F(SoundServices, SecondSoundManager1StandsDown) {
  for (bool sameObject : {false, true}) {
    SCOPED_TRACE(sameObject ? "same object" : "own object");
    SoundManager1 *first = nullptr, *second = nullptr;
    lab([&](pf::Scene&) {
      auto& a = pf::Engine::get().Create("SoundManager1");
      first = &a.Add<SoundManager1>();
      first->soundsArray = garageTable();
      auto& b = sameObject ? a : pf::Engine::get().Create("SecondManager");
      second = &b.Add<SoundManager1>();
      second->soundsArray = garageTable();
    });
    frames(1);  // the duplicate's destroy takes effect at the end of a frame
    EXPECT_TRUE(find("SoundManager1"));
    EXPECT_EQ(find("SecondManager"), nullptr);
    EXPECT_EQ(SoundManager1::instance.get(), first);
    EXPECT_EQ(first->object()->GetAll<SoundManager1>().size(), 1u);
    // Three sources of the first, none of the duplicate's, one background loop.
    EXPECT_EQ(first->object()->GetAll<pf::AudioSource>().size(), 3u);
    SoundManager1::playIn("Beep");
    EXPECT_TRUE(first->isPlaying("Beep") && first->isPlaying("BGSound"));
    auto& log = engine->audio().log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& p) { return p.name == "BGSound"; }), 1)
        << "the duplicate starts no second background loop";
    engine->audio().clearLog();
    soundMark = 0;
  }
}

TEST_F(SoundServices, NextSceneManagerTakesTheEmptySlot) {
  SoundManager1* first = nullptr;
  lab([&](pf::Scene&) {
    first = &pf::Engine::get().Create("SoundManager1").Add<SoundManager1>();
    first->soundsArray = garageTable();
  });
  ASSERT_EQ(SoundManager1::instance.get(), first);
  SoundManager1* next = nullptr;
  lab([&](pf::Scene&) {
    next = &pf::Engine::get().Create("SoundManager1").Add<SoundManager1>();
    next->soundsArray = garageTable();
  });
  EXPECT_EQ(SoundManager1::instance.get(), next);
  EXPECT_TRUE(next->isPlaying("BGSound"));
}

SoundManager& makeMusic(pf::Object& o) {
  o.tag = "SoundManager";
  auto& src = o.Add<pf::AudioSource>();
  src.loop = true;
  auto& sm = o.Add<SoundManager>();
  sm.Menu = clip("menu-music", 20);
  sm.GamePlay = clip("game-music", 20);
  return sm;
}

TEST_F(SoundServices, SecondSoundManagerStandsDownAndTheFirstKeepsPlaying) {
  for (bool sameObject : {false, true}) {
    SCOPED_TRACE(sameObject ? "same object" : "own object");
    SoundManager* first = nullptr;
    pf::Ref<SoundManager> second;
    lab([&](pf::Scene&) {
      auto& a = pf::Engine::get().Create("Music");
      first = &makeMusic(a);
      auto& b = sameObject ? a : pf::Engine::get().Create("MoreMusic");
      second = (sameObject ? b.Add<SoundManager>() : makeMusic(b)).ref<SoundManager>();
    });
    EXPECT_FALSE(second) << "the duplicate is gone";
    EXPECT_FALSE(first->standingDown());
    ASSERT_TRUE(find("Music"));
    EXPECT_EQ(find("MoreMusic"), nullptr);
    EXPECT_EQ(find("Music")->GetAll<SoundManager>().size(), 1u);
    first->setMenuClip();
    first->playAudio();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->audioSource()->clip->name, "menu-music");
  }
}

// The music works even when a caller asks for it before the manager's own Start.
TEST_F(SoundServices, SoundManagerTakesItsSourceOnFirstNeed) {
  SoundManager* sm = nullptr;
  lab([&](pf::Scene&) {
    auto& o = pf::Engine::get().Create("Music");
    sm = &o.Add<SoundManager>();  // no audio source set up: it makes its own
    sm->Menu = clip("menu-music", 20);
  });
  sm->setMenuClip();
  sm->playAudio();
  EXPECT_TRUE(sm->isPlaying());
  sm->pauseAudio();
  EXPECT_FALSE(sm->isPlaying());
  sm->playAudio();
  sm->stopAudio();
  EXPECT_FALSE(sm->isPlaying());
}

}  // namespace
