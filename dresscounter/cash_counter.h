// CashCounter: the dress counter's cashier game. Three digits on the till's keypad open
// the cash drawer; the nine money pieces go into its compartments; from the ninth the
// receipt slip prints, and the slip handed over (dragged onto a drop area) completes
// the level: 50 coins, the end panel bouncing in and out, then the main menu. Pointing
// hands show each step. The first counter of a scene is `instance`, which the drop
// areas report to.
#pragma once
#include <string>

#include "dresscounter/dress_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CashCounter : public pf::Component {
  PF_COMPONENT(CashCounter)
 public:
  pf::Ref<pf::Object> MachineHand, CashHand, SlipHand, PackageHand;
  pf::Vec3 MachineHandPosition, CashHandPosition, SlipHandPosition, PackageHandPosition;
  pf::Ref<pf::Object> Slip;            // the receipt, a UI element that grows in height
  pf::Ref<pf::Object> Galla;           // the cash drawer; children 0..2 its compartments
  pf::Ref<pf::Object> EndScreenPanel;  // level complete
  pf::Ref<pf::Object> Package;         // carries a DragChalk
  pf::Ref<pf::Object> loadingPanel;
  pf::Ref<pf::Text> RandomText;  // every digit typed, appended
  pf::Ref<pf::Image> DressIcon;  // the dress the customer asks for
  // What the till's display shows of RandomText: its last kDisplayChars characters,
  // so a child who mashes the keys never pushes the digits off the display.
  pf::Ref<pf::Text> display;
  int counter = 0;      // digits since the drawer last opened, 0 to 2
  int ItemCounter = 0;  // money pieces taken by the compartments

  static inline pf::Ref<CashCounter> instance;

  static constexpr int kDigitsToOpen = 3;
  static constexpr int kPieces = 9;  // the slip prints from this piece on
  static constexpr int kReward = 50;
  static constexpr float kDrawerSeconds = 1;
  static constexpr float kSlipHeight = 215;
  static constexpr float kSlipY = 25;
  static constexpr double kSlipWait = 1;
  static constexpr float kPanelSeconds = 1;
  static constexpr double kPanelStays = 2.5;
  static constexpr size_t kDisplayChars = 12;
  // Where the drawer puts its compartments when it has sprung open.
  static constexpr pf::Vec3 kCompartments[] = {{-6.7f, 70, 0}, {197, 70, 0}, {-213, 70, 0}};

  // The four dress folders "DressName" may ask for; any other value asks for none.
  static std::string folderOf(const std::string& dressName);

  void Awake() override;
  void Start() override;

  void ButtonCount(int no);
  void PackageDeDo();
  void IncreaseCounter();
  void GiveSlip();
  void LevelComplete();
  // Shows the requested dress: the first picture of `path` (a folder of the table),
  // or the default dress when there is none. `DressName` is only ever logged.
  void ShowDressInIcon(const std::string& path, const std::string& DressName);

  // Our own readings for the screen's guide.
  bool drawerOpen() const;
  bool slipGiven() const { return slipGiven_; }
  bool levelDone() const { return levelDone_; }

 private:
  void GetRequestedDress();
  void openDrawer();
  pf::Task SlipDeDo();
  pf::Task WaitAndReload();
  static void show(const pf::Ref<pf::Object>& o, bool on);

  dresscounter::HandSwing machineSwing_, cashSwing_, slipSwing_, packageSwing_;
  pf::TweenRef drawerTween_;
  bool slipGiven_ = false;
  bool levelDone_ = false;
};

namespace dresscounter {
// "PlayerCoins" after a level: the stored count (a negative one as 0) plus `reward`,
// held at the largest int instead of overflowing.
int addCoins(int stored, int reward);
}  // namespace dresscounter
