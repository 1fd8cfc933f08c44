/*
 * Drives the till level as a chain of events, with no per-frame update: key presses, pieces and
 * the slip reported by the drop areas, tween completions and two coroutines each start the next
 * step. Scene objects are held as refs that are fetched and tested at the point of use, so an
 * unset one skips its own step while the level still moves on. `counter`, `ItemCounter`,
 * `slipGiven_` and `levelDone_` record the progress and decide when a step may run. Stored
 * preferences supply the dress and the coin total, and the reward goes back there.
 */
#include "dresscounter/cash_counter.h"

#include <climits>

#include "house/drag_chalk.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "shell/constants.h"
#include "shell/pref_keys.h"

namespace dresscounter {

// Adding in long long keeps two ints from overflowing before the clamp: 2147483627 + 50 gives
// 2147483677, held at 2147483647. A negative reward stops at 0: 30 with -50 gives 0.
int addCoins(int stored, int reward) {
  long long sum = (long long)(stored < 0 ? 0 : stored) + reward;
  if (sum < 0) return 0;
  return sum > INT_MAX ? INT_MAX : int(sum);
}

}  // namespace dresscounter

namespace {

// The trailing slash matters: ShowDressInIcon appends "1" directly, so "Frok" looks for
// "OriginalDresses/Frok/1". The default below is already a whole picture path.
constexpr const char* kDressFolders[][2] = {
    {"Baby", "OriginalDresses/Baby/"},
    {"Frok", "OriginalDresses/Frok/"},
    {"Pent", "OriginalDresses/Pent/"},
    {"Skirt", "OriginalDresses/Skirt/"},
};
constexpr const char* kDefaultDress = "OriginalDresses/Default";

void setDrag(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get())
    if (auto* d = p->Get<DragChalk>()) d->SetEnabled(on);
}

// A stored "PlayerCoins" that is no number (hand-edited, or damaged) reads as 0; say so.
int storedCoins() {
  auto& prefs = pf::Prefs::instance();
  const std::string_view key = PrefKeys::PlayerCoins.name;
  // Reading with two different fallbacks exposes text that is no number, since each read returns
  // its own fallback. A real -1 gives -1 twice and a real 0 gives 0 twice, so neither warns.
  if (prefs.HasKey(key) && prefs.GetInt(key, -1) == -1 && prefs.GetInt(key, 0) == 0)
    pf::log::warn("PlayerCoins holds no number; counted as 0");
  return PrefKeys::getInt(PrefKeys::PlayerCoins);
}

}  // namespace

std::string CashCounter::folderOf(const std::string& dressName) {
  for (auto& [name, folder] : kDressFolders)
    if (dressName == name) return folder;
  return "";
}

void CashCounter::show(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

void CashCounter::Awake() {
  if (!instance) instance = ref<CashCounter>();
}

// The drawer starts at zero scale, which gives its opening tween something to grow from and makes
// drawerOpen() false. The package stays undraggable until IncreaseCounter enables it.
void CashCounter::Start() {
  if (auto* h = MachineHand.get()) machineSwing_.start(*h, MachineHandPosition);
  setDrag(Package, false);
  if (auto* g = Galla.get()) g->localScale = {0, 0, 0};
  GetRequestedDress();
  show(PackageHand, false);
  show(SlipHand, false);
}

void CashCounter::GetRequestedDress() {
  const std::string name = PrefKeys::getString(PrefKeys::DressName);
  pf::log::info(dresscounter::forLog(name) + " Drses belongs to");
  pf::log::info("Dress name: " + dresscounter::forLog(PrefKeys::getString(PrefKeys::DressFolder)));
  // The stored text only ever picks one of the four fixed folders; it never becomes
  // part of a path itself.
  const std::string folder = folderOf(name);
  pf::log::info("Path is: " + folder);
  ShowDressInIcon(folder, name);
}

// An unknown dress and a known one without a picture both end at the default; only the second is
// logged here.
void CashCounter::ShowDressInIcon(const std::string& path, const std::string& DressName) {
  pf::Image* icon = DressIcon.get();
  if (!icon) return;
  pf::SpriteRef picture = path.empty() ? nullptr : dresscounter::findPicture(path + "1");
  if (!picture) {
    if (!path.empty()) pf::log::info("no picture of \"" + dresscounter::forLog(DressName) + "\"; the default dress shows");
    picture = dresscounter::findPicture(kDefaultDress);
  }
  dresscounter::setPicture(*icon, picture);
}

// One call counts as one press, even without a text to append to. With 14 digits typed,
// "12345678901234", the display shows "345678901234".
void CashCounter::ButtonCount(int no) {
  show(MachineHand, false);
  machineSwing_.stop();
  counter += 1;
  if (auto* t = RandomText.get()) {
    t->setText(t->text + std::to_string(no));
    if (auto* d = display.get()) {
      const std::string& all = t->text;
      d->setText(all.size() > kDisplayChars ? all.substr(all.size() - kDisplayChars) : all);
    }
  }
  if (counter == kDigitsToOpen) {
    // Reset before opening, so the next three presses open the drawer again.
    counter = 0;
    openDrawer();
  }
}

void CashCounter::openDrawer() {
  pf::Object* drawer = Galla.get();
  if (!drawer) {
    pf::log::warn("CashCounter: no drawer to open");
    return;
  }
  drawer->SetActive(true);
  // Ends an earlier opening first, so two tweens never drive the same scale.
  if (drawerTween_) drawerTween_->Kill(false);
  auto self = ref<CashCounter>();
  drawerTween_ = pf::tween::Scale(*drawer, 1, kDrawerSeconds);
  // Captures a ref instead of `this`, because the counter may be gone when the tween ends.
  drawerTween_->SetEase(pf::Ease::OutBounce).OnComplete([self] {
    CashCounter* c = self.get();
    if (!c) return;
    if (pf::Object* g = c->Galla.get())
      // The compartments there are: a drawer with fewer than three places what it has.
      for (size_t i = 0; i < std::size(kCompartments); ++i)
        if (pf::Object* tray = g->child(i)) tray->localPosition = kCompartments[i];
    show(c->CashHand, true);
    if (auto* h = c->CashHand.get()) c->cashSwing_.start(*h, c->CashHandPosition);
  });
}

// True from the first growth on, not only once the drawer has fully sprung open.
bool CashCounter::drawerOpen() const {
  pf::Object* g = Galla.get();
  return g && g->activeInHierarchy() && g->localScale.x > 0;
}

void CashCounter::IncreaseCounter() {
  ItemCounter += 1;
  // The first eight pieces stop here; the ninth and later ones go on.
  if (ItemCounter < kPieces) return;
  show(CashHand, false);
  cashSwing_.stop();
  // One slip, however many pieces come after the ninth.
  if (!slipGiven_) GiveSlip();
  setDrag(Package, true);
}

// Sets the flag but does not test it; the once-only check is the caller's.
void CashCounter::GiveSlip() {
  slipGiven_ = true;
  show(Slip, true);
  show(SlipHand, true);
  if (auto* h = SlipHand.get()) slipSwing_.start(*h, SlipHandPosition);
  StartCoroutine(SlipDeDo());
}

pf::Task CashCounter::SlipDeDo() {
  co_await pf::WaitSeconds(kSlipWait);
  if (pf::Object* s = Slip.get()) {
    // The whole growth in one frame: the slip shows at its full length at once.
    while (s->size.y < kSlipHeight) {
      s->localPosition.y = kSlipY;
      s->size.y += 0.1f;
    }
    pf::Engine::get().markDirty();
  }
}

void CashCounter::PackageDeDo() {
  show(PackageHand, true);
  if (auto* h = PackageHand.get()) packageSwing_.start(*h, PackageHandPosition);
}

void CashCounter::LevelComplete() {
  // One level, one reward: whatever reports the slip again finds the level done.
  if (levelDone_) {
    pf::log::info("CashCounter: the level is already complete");
    return;
  }
  // Set before the ad, the coins and the tween, so a repeated report cannot pay twice.
  levelDone_ = true;
  show(loadingPanel, true);
  pf::Object* panel = EndScreenPanel.get();
  if (panel) {
    // Zeroed before activation, so the panel does not flash at full size.
    panel->localScale = {0, 0, 0};
    panel->SetActive(true);
  }
  pf::Ads::ShowInterstitial(pf::Ads::Interstitial::LevelComplete);
  // Stored before the animation, so the reward does not depend on the panel finishing.
  PrefKeys::setInt(PrefKeys::PlayerCoins, dresscounter::addCoins(storedCoins(), kReward));
  if (!panel) {
    StartCoroutine(WaitAndReload());
    return;
  }
  auto self = ref<CashCounter>();
  pf::tween::Scale(*panel, 1, kPanelSeconds)->SetEase(pf::Ease::InOutBounce).OnComplete([self] {
    pf::log::info("Ok");
    if (CashCounter* c = self.get()) c->StartCoroutine(c->WaitAndReload());
  });
}

// With a panel the ending lasts 1 s growing, 2.5 s staying and 1 s shrinking; without one, just
// the 2.5 s.
pf::Task CashCounter::WaitAndReload() {
  co_await pf::WaitSeconds(kPanelStays);
  // Captures nothing, so it can run as the tween's callback after this coroutine has ended.
  auto leave = [] {
    pf::log::info("ywa");
    pf::Engine::get().LoadScene(SceneNames::MainMenu);
  };
  pf::Object* panel = EndScreenPanel.get();
  if (!panel) {
    leave();
    co_return;
  }
  pf::tween::Scale(*panel, 0, kPanelSeconds)->SetEase(pf::Ease::InOutBounce).OnComplete(leave);
}
