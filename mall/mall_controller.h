// The mall's store controller. One implementation serves both mall scenes: Gameplay
// (scene "Gameplay": store selection, gas station, candy shop, quick mart, supermarket
// modes, dress-mode hand-over) and Gameplays (scene "GamePlayP2": the dress-shop
// variants, entered at once by the stored "Level_Status"). What differs between the two
// is in MallTraits; the process-wide store state of each twin is its own MallStatics.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/types.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "mall/dress_model.h"
#include "shell/base_bhaviour.h"
#include "shell/screen/celebration.h"
#include "shell/screen/pulse_in_turn.h"

namespace pf {
class Object;
}

// The differences between the two mall scenes, in one place.
struct MallTraits {
  bool secondScene;              // Gameplays
  bool interstitials;            // before-gameplay and level-complete adverts
  bool timedEntry;               // stores open after the 4 s loading wait
  int candyBillAt;               // copies that open the candy bill
  const char* name;              // for log lines
};
inline constexpr MallTraits kFirstMall{false, true, true, 5, "Gameplay"};
inline constexpr MallTraits kSecondMall{true, false, false, 10, "Gameplays"};

// Store state that outlives scenes; each store's reset puts its own back. There is one
// set per scene class, shared by every controller of that class: each Gameplay (every
// load of "Gameplay") works on Gameplay::S, each Gameplays on Gameplays::S, through the
// reference statics_ that the class's constructor hands to MallController.
struct MallStatics {
  int pinIndex = 0;
  int cartIndex = 0;
  int candy_sum = 0;
  std::string shoppingState;
  int shoeCartIndex = 0;
  int binIndex = 0;
  int placed = 0;
  int currentIndex = 0;
  int currentShoesIndex = 0;
  int currentBagIndex = 0;
  int sum = 0;
  int groceryCartIndex = 0;
  int currentItem = 0;
  int rand = 0;
  int r = 0;
  int cashierSum = 0;
};

class MallController : public BaseBhaviour {
 public:
  using Panel = pf::Ref<pf::Object>;
  using Images = std::vector<pf::Ref<pf::Image>>;
  using Objects = std::vector<pf::Ref<pf::Object>>;
  using Texts = std::vector<pf::Ref<pf::Text>>;
  using Pictures = std::vector<pf::SpriteRef>;

  // ---- every store ----
  Panel levelSelection, gasStation, candyShop, suoerStore, quickMart, L_loadingPanel, ModePanel,
      ModePanelForDress, groceryGroundFloorPanel;

  // ---- gas station ----
  Images pinSpace;
  Texts pin;
  Panel pinPanel, textPanel, fillingPanel, G_loadingPanel;
  pf::Ref<pf::Image> enterPin, greenLight;
  pf::Ref<pf::Text> grade;
  pf::Ref<pf::Button> grade1, grade2, grade3;
  Images fuelHandles;

  // ---- candy shop (second scene: bag-and-shoe shop) ----
  int itemsLeft_C = 0;
  Panel C_loadingPanel, C_donePanel;
  int items = 5;
  Panel candyShoppingPanel, cashierPanel;
  Objects candyShopItems, candyCollectedItems, candyCollectedFG;
  Images cart;
  Pictures candyShopimages;
  Panel candycheckoutParent, candyBillPanel;
  pf::Ref<pf::Text> candy_payment, candy_amount;
  std::vector<int> candyImagesIndexes;
  Objects candyAllItems;
  std::vector<int> candyPrices;
  pf::Ref<pf::Text> C_leftItemsText;
  Panel shoeShopPanel;  // second scene
  Images shoeCart;      // second scene
  pf::Ref<pf::Text> C_shoeLeftItemsText;

  // ---- quick mart (first scene) / dress-up (second scene) ----
  Panel Q_loadingPanel;
  Images quickItemsBG, quickMartItems;
  Panel fungusPanel, placementPanel, congratsPanel;
  Images binItems;
  Pictures quickMartimages;
  Images blackItems, panelItems;
  Images dressItemsBG, shoesItemsBG, bagItemsBG, dresses, shoes, bags;
  Panel dressupPanel;

  // ---- grocery ----
  int itemsLeft = 0;
  Panel checkoutParent, billPanel;
  pf::Ref<pf::Text> payment, amount;
  Panel S_donePanel, S_loadingPanel;
  int super_items = 5;
  Panel groceryShoppingPanel, CheckoutPanel, groceryCashierPanel;
  Objects groceryShopItems, groceryCollectedItems, groceryCollectedFG;
  Images groceryCart;
  Pictures groceryShopimages;
  std::vector<int> groceryShopImagesIndexes;
  Objects groceryAllItems;
  std::vector<int> groceryPrices;
  pf::Ref<pf::Text> leftItemsText;

  // ---- cashier mode ----
  Panel ModeCashierPanel;
  Objects groceryM2Items, machineItems;
  std::vector<int> currentItems;
  Pictures machineIcons;
  std::vector<pf::Ref<pf::Button>> machineLocations;
  Objects taggedItems;
  pf::Ref<pf::Image> priceTag;
  Objects checkoutItems, list2Items, shoppedItems;
  std::vector<pf::Ref<pf::Button>> cashMachine, weightMachine;
  pf::Ref<pf::Text> checkoutAmount, itemAmount, amountText_C, payText_C;
  Panel bag, cashMachineObj, tagMachineObj, calculatorPanel;

  // ---- store selection, modes, leaving ----
  void Start() override;
  void LoadGasStation();
  void LoadCandyShop();
  void LoadQuickMart();
  void ActivateModePanl();
  void CancelMode();
  void Mode(int i);
  void LoadSuperStore(int m);
  void ActivateDressModePanl();
  void CancelDressMode();
  void ShopShoesAndBags();
  void ShopDresses();
  void CashierDresses();
  void DressUp();
  void Home();
  // The home arrow of a store screen that has no way back of its own: ends the visit
  // behind the mall loading panel and, 4 s later, shows the store selection (second
  // scene: loads "Gameplay"). Sequences of the visit stop; the next entry starts clean.
  void LeaveStore();

  // ---- gas station ----
  void resetGasStation();
  void SetPin(int num);
  void Clear();
  void Cancel();
  void Done();
  void Grade();

  // ---- candy shop ----
  void ResetCandyShop();
  void GetCandy(int i);
  void GetShoe(int i);
  void DeactivateCandies(int c);
  void ActivateCandies(int c);
  void CandyBill(int i);
  void C_Cross();
  void CandyCheckout(int own, int item);
  void CandyPayBill();
  void CalculateCandyBill(int i);
  void ClearCandyAmount();
  void EndOfCandyShop();
  void BackFromCandy();

  // ---- quick mart (first scene) / dress-up (second scene) ----
  void ResetQuickMart();
  void Dump(int i);
  void Placement(int i);
  void DeactivateQuickItems(int c);
  void ActivateQuickItems(int c);
  void DressUp(int i);
  void Shoes(int i);
  void Bags(int i);
  void ShowDressedUp();
  void BackFromQuick();

  // ---- grocery (second scene: the dress shop); the supermarket's shared close ----
  void ResetGroceryShop();
  void GetGrocery(int i);
  void GroceryBill(int i);
  void DeactivateGroceryItems(int c);
  void ActivateGroceryItems(int c);
  void S_Cross();
  void Checkout(int own, int item);
  void PayBill();
  void CalculateGroceryBill(int i);
  void ClearAmount();
  void EndOfGroceryStore();
  // The supermarket's back button, shown in every mode: closes it 4 s later from
  // whatever is showing (first scene: the store selection; second: loads "Gameplay").
  void BackFromGrocery();
  // Ends a supermarket visit after a right bill (shopping, and cashier mode's
  // EndOfCashierStore): the loading panel at 2.3 s, the supermarket closed at 4 s.
  void S_BackFromMode2();

  // ---- cashier mode (second scene: the dress cashier), cashier_mode.cpp ----
  void MachineIems(int i);
  void Icon(int i);
  void ActivateTagged(int i);
  void ModeTwo(int i);
  void CheckoutItems(int i);
  void SetAmount(int i);
  void Total();
  void ShoppingBag(int i);
  void CalculateCashierBill(int i);
  void ClearAmount_C();
  void EndOfCashierStore();

  // ---- decoration wired by the scene (no store logic reads it) ----
  pf::Ref<pf::Image> fuelGauge;  // fills while the car is fuelled
  // The rewards: stars and a bounce after a finished fuelling (the car), a right
  // payment (the goods on the counter), the dress-up result (the outfit) and each
  // stage of the quick mart (the bin, then the congratulations).
  pf::Ref<Celebration> fuelCelebration, paidCelebration, dressCelebration, quickCelebration;
  pf::Ref<pf::Object> gasCar;
  pf::Ref<Celebration> cashierCelebration;  // cashier mode's paid bill
  pf::Ref<DressModel> dressModel;  // dress-up: the girl who wears the picks
  // The keys and the display of a bill: a wrong payment shakes the display, and from
  // the second wrong one in a visit the amount is said digit by digit while the keys
  // to press (delete first, for the digits typed) are ringed in turn.
  struct BillKeys {
    Objects digits;  // 0 .. 9
    Panel erase, confirm, display;
    pf::Ref<PulseInTurn> pulses;
  };
  BillKeys candyBillKeys, groceryBillKeys, cashierBillKeys;
  static constexpr int kHelpAfterWrong = 2;  // wrong payments in a visit before the help
  static void celebrate(const pf::Ref<Celebration>& c, pf::Object* bounce, float withinSeconds);
  // A picture that has just changed grows in from small, so the child sees which one.
  static void popIn(pf::Object& o);

  const MallTraits& traits() const { return traits_; }
  MallStatics& statics() { return statics_; }
  const MallStatics& statics() const { return statics_; }

 protected:
  MallController(const MallTraits& t, MallStatics& s) : traits_(t), statics_(s) {}
  MallController(const MallController& o) = default;

  const MallTraits& traits_;
  MallStatics& statics_;
  // Helpers shared by the store files are declared here as the stores need them.
  // Each store entry starts a new visit; sequences of an earlier visit stop.
  int visit_ = 0;
  bool entryPending_ = false;

  pf::Task asyncMachineSound();

  // ---- shared helpers (mall_controller.cpp) ----
  // Starts a new visit: sequences of earlier visits do nothing when they resume.
  int beginVisit() { return ++visit_; }
  // The start every timed store entry shares: loading panel, advert (when asked and the
  // scene shows them), `complete` cleared, presses held off; returns the new visit.
  int beginTimedEntry(bool advert);
  // The one store entry: timed (loading panel, 4 s, advert) or at once, then `open`.
  void openStore(bool timed, bool advert, std::function<void()> open);
  void pressStore(const char* op, bool timed, std::function<void()> open);
  pf::Task asyncLoadingStore(int visit, std::function<void()> open);
  // What each store shows once it is time to open it.
  void openGasStation();
  void openCandyShop();
  void openQuickMart();
  void openSuperStore(int m);
  bool current(int visit) const { return visit == visit_; }
  // Whether a store-selection press may go ahead (the first press wins until its store shows).
  bool acceptPress(const char* op) const;
  // Hides every store root but `own` and every mode and supermarket sub-panel, and
  // restarts game time, so one store is open at a time.
  void enterStore(const Panel& own);
  void beforeGameplayAd() const;
  void levelCompleteAd() const;
  static void play(const std::string& sound);
  static void stopSound(const std::string& sound);
  static void show(const Panel& p, bool on);
  template <class T>
  static void show(const pf::Ref<T>& c, bool on) {
    if (auto* x = c.get()) x->object()->SetActive(on);
  }
  static void setText(const pf::Ref<pf::Text>& t, const std::string& s);
  // Shows or hides every good of a shelf but the one at `keep` (the one held).
  static void showAllBut(const Objects& goods, int keep, bool on);
  // An index into a list of `size` entries, or false with a log line.
  bool inRange(const char* what, int i, size_t size) const;
  void startCashierMode();
  void enterSuperStore(int m);
  // The four dress-mode choices: store the choice and leave for "GamePlayP2".
  void chooseDressMode(const char* op, const char* value, bool advert);
  static void say(const std::string& prompt);
  // After the prompt speaking, a bill's amount in dollars: "17 dollars" up to the last
  // baked phrase, digit by digit ("one, five, four") beyond it.
  static void sayAmount(int dollars);
  // After the prompt speaking, each digit of the text ("one, seven"); other characters
  // are skipped.
  static void sayDigits(std::string_view digits);

  pf::Task asyncLoadingScene(int visit);
  pf::Task asyncLoadingHome(int visit);
  pf::Task asyncHomeArrow(int visit);  // LeaveStore's wait and close

  // ---- gas station (gas_station.cpp) ----
  void blinkLight();
  pf::Task asyncLight();
  pf::Task asyncFuel(int visit);
  bool fuelling_ = false;                // a grade was pressed in this visit
  std::optional<pf::Vec3> nozzleInCar_;  // where fuelHandles[1] sits in the filler

  // ---- quick mart (quick_mart.cpp) and dress-up (dress_up.cpp) ----
  void resetQuickMartStore();
  void resetDressUp();
  pf::Task asyncQuickWait(int visit);
  void dressModelWears() const;  // what the picks are now
  pf::Task asyncQkWait(int visit);
  // The end of both stores of the slot: 2 s of the result, the loading panel, the close.
  pf::Task asyncResetQuick(int visit);

  // ---- the bill keypads (bill_keypad.cpp) ----
  // One keypad of a bill: the texts it types into and compares with, how it answers
  // refused input, and its state. The candy bill, the grocery bill and cashier mode's
  // calculator each have one; their operations only pick the keypad.
  struct Keypad {
    pf::Ref<pf::Text> MallController::*payment;  // "$" and the typed digits
    pf::Ref<pf::Text> MallController::*bill;     // "$" and the total
    bool warnsOnEmptyDelete;                     // "Warning" when delete finds only "$"
    bool flashesOnEmptyDelete;                   // ... and the red flash
    bool warnsOnWrong;                           // "Warning" with a wrong amount's red flash
    bool cheersWhenRight;                        // a right amount turns green, "Success", "well done"
    BillKeys MallController::*keys;              // a bill's keys: "Try again", the shake, the help; or none
    bool paid = false;                           // a right amount locks the keys until the next reset
    int session = 0;                             // a reset drops the last visit's flashes
    int wrong = 0;                               // wrong payments since the reset
  };
  // "$" in white, unlocked.
  void resetKeypad(Keypad& k);
  // A digit key: appended, or (four digits typed already) refused with a silent red flash.
  void typeDigit(Keypad& k, int i);
  // The delete key: the last digit goes; with nothing typed, as the keypad's rules say.
  void deleteDigit(Keypad& k);
  // The confirm key. True for a right amount (exactly the bill's text, and at least one
  // digit): the keypad locks and the caller ends the visit. A wrong one flashes red.
  bool confirmPayment(Keypad& k);
  void flashPayment(Keypad& k);
  // A wrong payment on a bill with keys: "Try again", the display shakes, and from the
  // kHelpAfterWrong-th one the help (the typed digits stay as they are).
  void answerWrong(Keypad& k);
  void helpWithBill(const Keypad& k, const BillKeys& keys);
  // The red flash's end (the candy's asyncCandyBill, the grocery's asyncBill, cashier
  // mode's asyncBill_C): white again 0.5 s later, unless a later visit or a right
  // amount owns the colour by then.
  pf::Task asyncBill(Keypad& k, int session);
  Keypad candyKeypad_{&MallController::candy_payment, &MallController::candy_amount, true, true, true, true,
                      &MallController::candyBillKeys};
  Keypad groceryKeypad_{&MallController::payment, &MallController::amount, true, false, true, true,
                        &MallController::groceryBillKeys};

  // ---- shelf, cart, till and bill steps of the candy shop and the grocery (shop_steps.cpp) ----
  // One shop's lists, as the shared steps see them: the candy shop's (second scene: bags
  // and shoes) or the grocery's (second scene: the dress shop). Made of the controller's
  // own fields each time it is asked for, so it never outlives them.
  struct Shop {
    const char* name;                // for log lines
    Objects& shelf;                  // the shelf goods, each with a shelf piece
    Pictures& pictures;              // per kind
    std::vector<int>& prices;        // per kind
    Objects& templates;              // per kind: what is copied onto the counter
    Images& cart;                    // per slot: the cart
    Objects& tillSlots;              // per slot: the picked good waiting at the till
    Objects& tillHandles;            // per slot: the counter piece over it
    std::vector<int>& kinds;         // per slot: the kind picked into it
    Panel& checkoutParent;           // holds the copies on the counter
    Panel& donePanel;
    Panel& billPanel;
    pf::Ref<pf::Text>& amount;       // the bill
    int& sum;                        // the bill's total
    int& picked;                     // the next till slot
    int& left;                       // goods still to pick
  };
  Shop candyShopLists();
  Shop groceryLists();
  enum class ShelfGoods { All, Shoes, NotShoes };
  static void setDragging(const Objects& shelf, bool on, ShelfGoods which = ShelfGoods::All);
  // Cart slots emptied, from the last to the first: no picture, hidden.
  static void emptySlots(const Images& slots);
  // The price of kind i onto the shop's bill (CandyBill, GroceryBill).
  void addToBill(const Shop& s, int i);
  // What both resets put back: the shelf on and full, no highlight, the cart empty, the
  // till slots back, no copy on the counter, the done panel and the bill closed, the
  // bill and payment "$", `complete` cleared, the total and the pick count at 0.
  void emptyShop(const Shop& s, Keypad& k);
  // One good of kind i into the next slot of `slots` (the cart; `filled` counts its
  // slots) and the next till slot (`s.picked`), its price onto the bill. `nativeSize`:
  // the pictures take the good's own size. False when the cart is full or a list is
  // too short (logged); nothing changes then.
  bool pickIntoCart(const Shop& s, int i, const Images& slots, const char* slotsName, int& filled, int capacity,
                    const pf::Ref<pf::Text>& leftText, bool nativeSize);
  // The cart is full: the shelf goes off and `wait` brings the done panel.
  void finishShelf(const Objects& shelf, bool logDone, pf::Task wait);
  // A till slot dropped on the counter: the machine sound, the slot and its piece gone,
  // a copy of its kind on the counter (which travels on to the bill area by itself).
  void putOnCounter(const Shop& s, int own);
  // The bill area has counted the last copy: the bill reads "$" and the total.
  void openBill(const Shop& s);
  // The done panel's button: the loading panel, 4 s, then the till instead of the shelf.
  // `prompt`, when given, is said as the till shows.
  pf::Task asyncToTill(int visit, Panel& loading, Panel& done, Panel& shelfPanel, Panel& till,
                       const char* prompt = nullptr);
  pf::Task asyncShowAfter(int visit, double seconds, Panel& p);
  // The close after a right bill or a back button: 4 s, then the store root (and its
  // `loading` panel) goes and the store selection shows (second scene: "Gameplay"
  // loads); the visit ends there.
  pf::Task asyncLeaveStore(int visit, Panel& root, Panel* loading = nullptr);

  // ---- candy shop and bag-and-shoe shop (candy_shop.cpp) ----
  pf::Task asyncCandywait(int visit);
  pf::Task asyncCandyCashier(int visit);
  pf::Task asyncShopShoes(int visit);
  pf::Task asyncCandyCashierwait(int visit);
  pf::Task asyncFromCandy(int visit);

  // ---- grocery and dress shop (grocery_store.cpp) ----
  pf::Task asyncGrocerywait(int visit);
  pf::Task asyncGroceryCashier(int visit);
  pf::Task asyncGroceryCashierwait(int visit);
  pf::Task asyncFromGrocery(int visit);
  // The supermarket is closing (a right bill or its back button): nothing of the visit
  // comes up any more until the next reset.
  bool groceryClosing_ = false;

  // ---- cashier mode (cashier_mode.cpp) ----
  // Puts the machines, the tag and the goods as a new visit finds them, whatever the
  // last one left.
  void resetCashierDesk();
  // A good of a random kind arrives at the weighing machine.
  void presentGood();
  // The next good of the tagging phase's order arrives beside the till.
  void bringToTill();
  bool cashierGoing(int visit) const { return current(visit) && !groceryClosing_; }
  pf::Task asyncLoadCashier2(int visit);
  pf::Task asyncCheckoutAmount(int visit);
  pf::Task asyncEnd(int visit);
  Keypad cashierKeypad_{&MallController::payText_C, &MallController::amountText_C, false, false, false, false,
                        &MallController::cashierBillKeys};
};

class Gameplay : public MallController {
  PF_COMPONENT(Gameplay)
 public:
  Gameplay() : MallController(kFirstMall, S) {}
  Gameplay(const Gameplay& o) : MallController(o) {}
  static inline MallStatics S{};
  static inline int& pinIndex = S.pinIndex;
  static inline int& cartIndex = S.cartIndex;
  static inline int& candy_sum = S.candy_sum;
  static inline int& binIndex = S.binIndex;
  static inline int& placed = S.placed;
  static inline int& sum = S.sum;
  static inline int& groceryCartIndex = S.groceryCartIndex;
  static inline int& currentItem = S.currentItem;
  static inline int& rand = S.rand;
  static inline int& r = S.r;
  static inline int& cashierSum = S.cashierSum;
};

class Gameplays : public MallController {
  PF_COMPONENT(Gameplays)
 public:
  Gameplays() : MallController(kSecondMall, S) {}
  Gameplays(const Gameplays& o) : MallController(o) {}
  static inline MallStatics S = [] {
    MallStatics s;
    s.shoppingState = "State";
    s.currentShoesIndex = -1;
    s.currentBagIndex = -1;
    return s;
  }();
  static inline int& pinIndex = S.pinIndex;
  static inline int& cartIndex = S.cartIndex;
  static inline std::string& shoppingState = S.shoppingState;
  static inline int& shoeCartIndex = S.shoeCartIndex;
  static inline int& candy_sum = S.candy_sum;
  static inline int& currentShoesIndex = S.currentShoesIndex;
  static inline int& currentBagIndex = S.currentBagIndex;
  static inline int& currentIndex = S.currentIndex;
  static inline int& sum = S.sum;
  static inline int& groceryCartIndex = S.groceryCartIndex;
  static inline int& currentItem = S.currentItem;
  static inline int& rand = S.rand;
  static inline int& r = S.r;
  static inline int& cashierSum = S.cashierSum;
};

// The controller of the loaded mall scene (first Gameplay, else Gameplays), or nullptr.
MallController* findMallController();
