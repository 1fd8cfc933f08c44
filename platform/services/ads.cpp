/*
 * Records ad requests in one process-wide state and stands in for a rewarded video with a card
 * built from engine objects. A request joins the call list before anything else happens, so a
 * second rewarded request is recorded even when it builds nothing. Pressing the card's cross
 * destroys the card, clears the shared reference and then passes true to the listeners, which is
 * the one path here that grants a reward.
 */
#include "platform/services/ads.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf {

namespace {
struct State {
  std::vector<std::string> calls;
  std::map<int, Ads::Listener> listeners;
  int next = 1;
  Ref<Object> card;
};
State& state() {
  static State s;
  return s;
}

// Because the loop walks a copy, a listener removed during it is still called this time, and one
// added waits for the next reward. Empty listeners are skipped.
void grant() {
  auto listeners = state().listeners;  // a listener may unsubscribe
  for (auto& [token, l] : listeners)
    if (l) l(true);
}

Object& part(Object* parent, const std::string& name, Vec2 centre, Vec2 size) {
  Object& o = Engine::get().Create(name, parent);
  o.size = size;
  o.setPosition({centre.x, centre.y, 0});
  return o;
}
}  // namespace

void Ads::ShowInterstitial(Interstitial kind) {
  std::string k = kind == Interstitial::BeforeGameplay ? "before" : "complete";
  state().calls.push_back("interstitial:" + k);
  log::info("ads: interstitial (" + k + ") skipped offline");
}

void Ads::HideBanner() {
  state().calls.push_back("banner:hide");
  log::info("ads: banner hidden");
}

void Ads::ShowRewardedVideo() {
  state().calls.push_back("rewarded:show");
  // One card at a time: the stored reference doubles as the "showing" flag.
  if (cardShowing()) return;
  Engine& e = Engine::get();
  // The card lives outside the scenes, so it stays on top and survives a load.
  Object& root = part(nullptr, "RewardedCard", {960, 540}, {1920, 1080});
  e.DontDestroyOnLoad(root);
  auto& shade = root.Add<Image>();
  shade.color = Color::hex(0x1d1033, 0.7f);
  Object& card = part(&root, "RewardedCardPanel", {960, 520}, {900, 620});
  auto& bg = card.Add<Image>();
  bg.color = Color::hex(0xfff6e0);
  bg.cornerRadius = 40;
  Object& pic = part(&card, "RewardedCardPicture", {960, 420}, {300, 300});
  pic.Add<Image>(Resources::sprite("ui/star")).raycastTarget = false;
  Object& txt = part(&card, "RewardedCardText", {960, 620}, {820, 100});
  auto& t = txt.Add<Text>("Thank you!", 64);
  t.color = Color::hex(0x3a2a55);
  t.outline = 0;
  Object& close = part(&root, "CloseAd", {1340, 250}, {140, 140});
  auto& cbg = close.Add<Image>(Resources::sprite("ui/cross"));
  cbg.color = Color::white();
  auto& b = close.Add<Button>();
  b.AddListener([] {
    if (auto* c = state().card.get()) Engine::get().Destroy(c);
    // Cleared before grant(), so a listener that asks for another video straight away gets a new
    // card.
    state().card.reset();
    log::info("ads: rewarded video closed, reward granted");
    grant();
  });
  state().card = root.ref();
  log::info("ads: rewarded video card shown");
}

int Ads::Subscribe(Listener l) {
  // Tokens count up from 1 and are not reused after Unsubscribe(); reset() keeps both counter and
  // listeners.
  int t = state().next++;
  state().listeners[t] = std::move(l);
  return t;
}
void Ads::Unsubscribe(int token) { state().listeners.erase(token); }
bool Ads::cardShowing() { return bool(state().card); }
const std::vector<std::string>& Ads::calls() { return state().calls; }
void Ads::reset() {
  state().calls.clear();
  state().card.reset();
}

}  // namespace pf
