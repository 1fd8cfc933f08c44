// The mall controller's spine: scene start, store entry (timed in the first scene,
// immediate in the second), the supermarket and dress-mode panels, leaving the mall.
// The stores themselves live in gas_station.cpp, candy_shop.cpp, grocery_store.cpp
// (with the steps those two share in shop_steps.cpp and bill_keypad.cpp), dress_up.cpp,
// quick_mart.cpp and cashier_mode.cpp; the ground floor's own component is
// mall/pieces/ground_floor_manager.
#include "mall/mall_controller.h"

#include <algorithm>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"

namespace {
constexpr double kStoreLoading = 4;  // real seconds behind the mall loading panel
constexpr double kMachineSound = 2;
}  // namespace

// ---- small helpers -------------------------------------------------------------

void MallController::play(const std::string& sound) { AudioManager::playIn(sound); }
void MallController::stopSound(const std::string& sound) { AudioManager::stopIn(sound); }
void MallController::say(const std::string& prompt) { pf::Engine::get().audio().say(prompt); }

void MallController::sayAmount(int dollars) {
  constexpr int kSpokenAmounts = 50;  // amount_1 .. amount_50 are baked
  if (dollars < 1) return;
  if (dollars <= kSpokenAmounts)
    pf::Engine::get().audio().sayNext("amount_" + std::to_string(dollars));
  else
    sayDigits(std::to_string(dollars));
}

void MallController::sayDigits(std::string_view digits) {
  auto& audio = pf::Engine::get().audio();
  for (char c : digits)
    if (c >= '0' && c <= '9') audio.sayNext("digit_" + std::string(1, c));
}

void MallController::show(const Panel& p, bool on) {
  if (auto* o = p.get()) o->SetActive(on);
}

void MallController::setText(const pf::Ref<pf::Text>& t, const std::string& s) {
  if (auto* x = t.get()) x->setText(s);
}

void MallController::showAllBut(const Objects& goods, int keep, bool on) {
  for (size_t k = 0; k < goods.size(); ++k)
    if (int(k) != keep) show(goods[k], on);
}

bool MallController::inRange(const char* what, int i, size_t size) const {
  if (i >= 0 && size_t(i) < size) return true;
  pf::log::warn(std::string(traits_.name) + ": " + what + " index " + std::to_string(i) + " is outside its list of " +
                std::to_string(size) + "; ignored");
  return false;
}

bool MallController::acceptPress(const char* op) const {
  if (!entryPending_) return true;
  // The first store-selection press wins until its store shows (or the scene goes).
  pf::log::info(std::string(traits_.name) + ": " + op + " ignored while a store is opening");
  return false;
}

void MallController::beforeGameplayAd() const {
  if (traits_.interstitials) pf::Ads::ShowInterstitial(pf::Ads::Interstitial::BeforeGameplay);
}

void MallController::levelCompleteAd() const {
  if (traits_.interstitials) pf::Ads::ShowInterstitial(pf::Ads::Interstitial::LevelComplete);
}

void MallController::enterStore(const Panel& own) {
  for (const Panel* root : {&gasStation, &candyShop, &suoerStore, &quickMart})
    if (!(*root == own)) show(*root, false);
  for (const Panel* p : {&ModePanel, &ModePanelForDress, &groceryShoppingPanel, &groceryGroundFloorPanel,
                         &ModeCashierPanel, &CheckoutPanel, &calculatorPanel})
    show(*p, false);
  pf::Time::setTimeScale(1);
}

// ---- scene start -----------------------------------------------------------------

void MallController::Start() {
  // A scale of 0 left by a mode panel of an earlier scene would freeze every game-time
  // wait of this one.
  pf::Time::setTimeScale(1);
  entryPending_ = false;
  show(L_loadingPanel, false);
  if (!traits_.secondScene) show(levelSelection, true);
  for (const Panel* p : {&gasStation, &candyShop, &suoerStore, &quickMart, &groceryShoppingPanel})
    show(*p, false);
  if (!traits_.secondScene) show(groceryGroundFloorPanel, false);
  show(ModeCashierPanel, false);
  show(CheckoutPanel, false);
  show(ModePanel, false);
  if (!traits_.secondScene) show(ModePanelForDress, false);

  groceryShopImagesIndexes.assign(size_t(std::max(0, super_items)), 0);
  candyImagesIndexes.assign(size_t(std::max(0, items)), 0);
  currentItems.assign(size_t(std::max(0, super_items)), 0);
  Constants::complete = false;

  if (!traits_.secondScene) return;
  const std::string status = pf::Prefs::instance().GetString(Constants::LEVEL_STATUS);
  if (status == "ShoeShop")
    LoadCandyShop();
  else if (status == "DressShop")
    LoadSuperStore(0);
  else if (status == "DressCashier")
    LoadSuperStore(1);
  else if (status == "DressUp")
    LoadQuickMart();
  else
    pf::log::info(std::string(traits_.name) + ": no store for Level_Status '" + status + "'; store selection stays");
}

// ---- store entry ---------------------------------------------------------------

int MallController::beginTimedEntry(bool advert) {
  show(L_loadingPanel, true);
  if (advert) beforeGameplayAd();
  Constants::complete = false;
  entryPending_ = true;
  return beginVisit();
}

// Every store of the store selection opens through here. `timed`: behind the loading
// panel after the 4 s wait, with the before-gameplay advert when `advert` (and the scene
// shows adverts); otherwise at once. `open` shows the store when it is time.
void MallController::openStore(bool timed, bool advert, std::function<void()> open) {
  if (timed) {
    StartCoroutine(asyncLoadingStore(beginTimedEntry(advert), std::move(open)));
    return;
  }
  Constants::complete = false;
  beginVisit();
  open();
}

pf::Task MallController::asyncLoadingStore(int visit, std::function<void()> open) {
  co_await pf::WaitRealtime(kStoreLoading);
  if (!current(visit)) co_return;
  entryPending_ = false;
  open();
}

// A store button of the store selection: its sound, then the store's entry.
void MallController::pressStore(const char* op, bool timed, std::function<void()> open) {
  if (!acceptPress(op)) return;
  play(Constants::BUTTON_SOUND);
  openStore(timed, true, std::move(open));
}

// The gas station waits behind the loading panel in both scenes; in the second scene
// the bag-and-shoe shop (bags first) and the dress-up store open at once.
void MallController::LoadGasStation() { pressStore("LoadGasStation", true, [this] { openGasStation(); }); }
void MallController::LoadCandyShop() { pressStore("LoadCandyShop", traits_.timedEntry, [this] { openCandyShop(); }); }
void MallController::LoadQuickMart() { pressStore("LoadQuickMart", traits_.timedEntry, [this] { openQuickMart(); }); }

void MallController::openGasStation() {
  enterStore(gasStation);
  show(levelSelection, false);
  show(L_loadingPanel, false);
  resetGasStation();
  Constants::complete = false;
  show(gasStation, true);
  play(Constants::CAR_SOUND);
  say("type_pin");
}

// The candy shop's shelf and cart appear; in the second scene the bag shelf, with its
// own counter, and the shoe shelf waits.
void MallController::openCandyShop() {
  enterStore(candyShop);
  show(levelSelection, false);
  show(L_loadingPanel, false);
  ResetCandyShop();
  if (traits_.secondScene) {
    itemsLeft_C = items - 5;
    setText(C_leftItemsText, std::to_string(itemsLeft_C));
  }
  show(candyShop, true);
  show(candyShoppingPanel, true);
  if (traits_.secondScene) show(shoeShopPanel, false);
  play(Constants::COLLECT_SOUND);
}

// The quick mart (second scene: the dress-up store, with no entry sound of its own)
// appears with its own reset.
void MallController::openQuickMart() {
  enterStore(quickMart);
  show(L_loadingPanel, false);
  show(levelSelection, false);
  ResetQuickMart();
  show(quickMart, true);
  if (traits_.secondScene) {
    say("pick_dress");
  } else {
    play(Constants::EXPIRED_SOUND);
    say("bin_old");
  }
}

// ---- supermarket ---------------------------------------------------------------

void MallController::ActivateModePanl() {
  if (!acceptPress("ActivateModePanl")) return;
  play(Constants::BUTTON_SOUND);
  beforeGameplayAd();
  show(ModePanel, true);
  show(groceryShoppingPanel, false);
  pf::Time::setTimeScale(0);
  show(ModeCashierPanel, false);
}

void MallController::CancelMode() {
  play(Constants::BUTTON_SOUND);
  pf::Time::setTimeScale(1);
  show(ModePanel, false);
}

void MallController::Mode(int i) {
  if (!acceptPress("Mode")) return;
  play(Constants::BUTTON_SOUND);
  pf::Time::setTimeScale(1);
  LoadSuperStore(i);
}

// The supermarket's own loading panel shows through the wait as well.
void MallController::LoadSuperStore(int m) {
  if (!acceptPress("LoadSuperStore")) return;
  if (traits_.timedEntry) show(S_loadingPanel, true);
  openStore(traits_.timedEntry, false, [this, m] { openSuperStore(m); });
}

void MallController::openSuperStore(int m) {
  show(S_loadingPanel, false);
  show(L_loadingPanel, false);
  show(levelSelection, false);
  enterStore(suoerStore);
  ResetGroceryShop();
  show(suoerStore, true);
  enterSuperStore(m);
}

void MallController::enterSuperStore(int m) {
  // The second scene has no ground floor: its mode 0 is the dress shop.
  const int shopping = traits_.secondScene ? 0 : 1;
  if (m == shopping) {
    show(groceryShoppingPanel, true);
    if (!traits_.secondScene) show(groceryGroundFloorPanel, false);
    itemsLeft = super_items;
    setText(leftItemsText, std::to_string(itemsLeft));
    play(Constants::COLLECT_SOUND);
    say("fill_cart");
    show(ModePanel, false);
  } else if (m == 0) {
    show(groceryGroundFloorPanel, true);
    play(Constants::RESTOCK_SOUND);
    say("fill_empty");
    show(ModePanel, false);
  } else {
    startCashierMode();
  }
}

pf::Task MallController::asyncMachineSound() {
  const int visit = visit_;
  co_await pf::WaitRealtime(kMachineSound);
  if (!current(visit)) co_return;
  stopSound(Constants::MACHINE_SOUND);
}

// ---- dress-mode panel (first scene) ---------------------------------------------

void MallController::ActivateDressModePanl() {
  if (traits_.secondScene) return;
  if (!acceptPress("ActivateDressModePanl")) return;
  play(Constants::BUTTON_SOUND);
  beforeGameplayAd();
  show(ModePanelForDress, true);
  pf::Time::setTimeScale(0);
}

void MallController::CancelDressMode() {
  if (traits_.secondScene) return;
  play(Constants::BUTTON_SOUND);
  pf::Time::setTimeScale(1);
  show(ModePanelForDress, false);
}

void MallController::chooseDressMode(const char* op, const char* value, bool advert) {
  if (traits_.secondScene) {
    pf::log::info(std::string(traits_.name) + ": " + op + " belongs to the first mall scene; ignored");
    return;
  }
  if (!acceptPress(op)) return;
  pf::Time::setTimeScale(1);
  play(Constants::BUTTON_SOUND);
  pf::Prefs::instance().SetString(Constants::LEVEL_STATUS, value);
  show(L_loadingPanel, true);
  if (advert) beforeGameplayAd();
  entryPending_ = true;
  StartCoroutine(asyncLoadingScene(beginVisit()));
}

void MallController::ShopShoesAndBags() { chooseDressMode("ShopShoesAndBags", "ShoeShop", true); }
void MallController::ShopDresses() { chooseDressMode("ShopDresses", "DressShop", false); }
void MallController::CashierDresses() { chooseDressMode("CashierDresses", "DressCashier", false); }
void MallController::DressUp() { chooseDressMode("DressUp", "DressUp", true); }

pf::Task MallController::asyncLoadingScene(int visit) {
  co_await pf::WaitRealtime(kStoreLoading);
  if (!current(visit)) co_return;
  pf::Engine::get().LoadScene(SceneNames::GamePlayP2);
}

// ---- leaving -------------------------------------------------------------------

void MallController::Home() {
  if (!acceptPress("Home")) return;
  play(Constants::BUTTON_SOUND);
  show(L_loadingPanel, true);
  // Both scenes: the main menu must not arrive with game time stopped.
  pf::Time::setTimeScale(1);
  entryPending_ = true;
  StartCoroutine(asyncLoadingHome(beginVisit()));
}

pf::Task MallController::asyncLoadingHome(int visit) {
  co_await pf::WaitRealtime(kStoreLoading);
  if (!current(visit)) co_return;
  pf::Engine::get().LoadScene(Constants::MAINMENU);
}

void MallController::LeaveStore() {
  // A leave or an entry already on its way keeps going (its loading panel is up).
  if (!acceptPress("LeaveStore")) return;
  play(Constants::BUTTON_SOUND);
  show(L_loadingPanel, true);
  entryPending_ = true;
  StartCoroutine(asyncHomeArrow(beginVisit()));
}

pf::Task MallController::asyncHomeArrow(int visit) {
  // Nothing of the visit goes on behind the panel: its sequences are stale from here.
  stopSound(Constants::FUEL_SOUND);
  co_await pf::WaitRealtime(kStoreLoading);
  if (!current(visit)) co_return;
  if (traits_.secondScene) {
    pf::Engine::get().LoadScene(Constants::GAME_PLAY);
    co_return;
  }
  entryPending_ = false;
  enterStore(nullptr);
  show(levelSelection, true);
  show(L_loadingPanel, false);
}

void MallController::celebrate(const pf::Ref<Celebration>& c, pf::Object* bounce, float withinSeconds) {
  if (auto* x = c.get()) x->play(bounce, withinSeconds);
}

MallController* findMallController() {
  if (auto* g = pf::FindObjectOfType<Gameplay>()) return g;
  if (auto* g = pf::FindObjectOfType<Gameplays>()) return g;
  pf::log::warn("no mall controller in the scene");
  return nullptr;
}
