// A small screen built in the test on the real engine and virtual clock, for the shared
// screen pieces: buttons and pieces where the test puts them, the baked pictures, and a
// recording sound card so the voice channel can be looked at.
#pragma once
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "tests/support/game_fixture.h"

// The sound card: the clip of every voice started, in order.
class VoiceCard : public pf::AudioOutput {
 public:
  std::vector<std::string> started;
  int play(const pf::AudioClip& clip, float, float, bool) override {
    started.push_back(clip.name);
    return int(started.size()) - 1;
  }
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}
};

class ScreenLab : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto out = std::make_unique<VoiceCard>();
    card = out.get();
    engine->audio().setOutput(std::move(out));
  }

  // Registers and loads a scene built by `build` and runs its first frame.
  void lab(std::function<void()> build) {
    std::string name = "ScreenLab" + std::to_string(++labs_);
    engine->RegisterScene(name, [build](pf::Scene&) { build(); });
    load(name);
    frames(1);
  }
  // A shown box that takes taps, centred at `at` (design pixels).
  static pf::Object& box(const std::string& name, pf::Vec2 at, pf::Object* parent = nullptr, pf::Vec2 size = {200, 200}) {
    auto& o = pf::Engine::get().Create(name, parent);
    o.size = size;
    o.setPosition({at.x, at.y, 0});
    o.Add<pf::Image>();
    return o;
  }
  // A tap on an empty spot of the screen (input, but on nothing).
  void touch(pf::Vec2 at = {5, 1075}) {
    engine->input().pointerDown(at);
    frames(1);
    engine->input().pointerUp(at);
    frames(1);
  }
  // Voice prompts the sound card started, oldest first (effects are named in
  // capitals, prompt ids in lower case).
  std::vector<std::string> voiceStarts() const {
    std::vector<std::string> out;
    for (auto& c : card->started)
      if (!c.empty() && std::islower(static_cast<unsigned char>(c[0]))) out.push_back(c);
    return out;
  }

  VoiceCard* card = nullptr;
  int labs_ = 0;
};
