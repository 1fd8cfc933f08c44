#include "scenes/screen_kit.h"

#include "platform/audio/audio.h"
#include "platform/ui/particles.h"

namespace kit {

namespace {
constexpr pf::Vec2 kHand{170, 170};

// A hidden overlay picture of a hint (the hint sizes and shows it); a ring is stretched to its target.
pf::Ref<pf::Object> overlay(pf::Object& hint, const std::string& name, const std::string& key, pf::Vec2 size,
                            bool stretch) {
  auto& img = picture(&hint, name, key, kCentre, size);
  img.raycastTarget = false;
  img.preserveAspect = !stretch;
  img.object()->SetActive(false);
  return img.object()->ref();
}
}  // namespace

IdleHint& idleHint(pf::Object* screen, const std::string& name) {
  pf::Object& o = node(screen, name, kCentre, {0, 0});
  auto& hint = o.Add<IdleHint>();
  hint.ring = overlay(o, name + "Ring", "ui/hint_ring", {200, 200}, true);
  hint.hand = overlay(o, name + "Hand", "ui/hint_hand", kHand, false);
  return hint;
}

PulseInTurn& pulseInTurn(pf::Object* screen, const std::string& name) {
  pf::Object& o = node(screen, name, kCentre, {0, 0});
  auto& pulses = o.Add<PulseInTurn>();
  pulses.ring = overlay(o, name + "Ring", "ui/hint_ring", {200, 200}, true);
  return pulses;
}

ScreenGuide& screenGuide(pf::Object* screen, const std::string& name, std::vector<ScreenGuide::Step> steps) {
  IdleHint& hint = idleHint(screen, name);
  auto& guide = hint.object()->Add<ScreenGuide>();
  guide.steps = std::move(steps);
  guide.drive(hint);
  return guide;
}

ScreenPrompt& screenPrompt(pf::Object* screen, const std::string& prompt) {
  auto& p = screen->Add<ScreenPrompt>();
  p.prompt = prompt;
  return p;
}

pf::Button& homeArrow(pf::Object* screen, std::function<void()> leave, const std::string& name) {
  return makeButton(screen, name, kHomeArrowAt, kHomeArrowSize, pictureLook("ui/icon_home_arrow"), std::move(leave));
}

Celebration& celebration(pf::Object* parent, const std::string& name, pf::Vec2 centre) {
  pf::Object& o = node(parent, name, centre, {0, 0});
  // Gold stars over a spray of confetti; own seeds, so the game's random draws stay put.
  auto& confetti = o.Add<pf::ParticleBurst>();
  confetti.count = 46;
  confetti.particleSize = 26;
  confetti.speed = 900;
  confetti.seed = 0x5eed1u;
  // An object draws one burst: the stars fly from a child at the same spot.
  auto& stars = node(&o, name + "Stars", centre, {0, 0}).Add<pf::ParticleBurst>();
  stars.count = 14;
  stars.particleSize = 64;
  stars.speed = 760;
  stars.gravity = 700;
  stars.sprite = pf::Resources::sprite("deco/star");
  stars.seed = 0x57a25u;
  stars.colors = {pf::Color::white()};
  return o.Add<Celebration>();
}

BackgroundMusic& backgroundMusic(const std::string& name) {
  pf::Object& music = node(nullptr, name, {0, 0}, {0, 0});
  auto& src = music.Add<pf::AudioSource>();
  src.clip = pf::Engine::get().audio().clip("GameMusic");
  src.loop = true;
  src.volume = BackgroundMusic::kVolume;
  src.logged = false;
  return music.Add<BackgroundMusic>();
}

}  // namespace kit
