// The screens a shop of the mall is made of, shared by the candy shop (second scene:
// the bag-and-shoe shop) and the grocery (second scene: the dress shop): a shelf screen
// with priced goods and a cart, the done panel, the till with its counter and bill
// area, and the bill with its keypad. Each builder takes the names its objects carry
// (the controller's field names), the pieces to put on them and the controller fields
// it wires; what a shop looks like is data in its own builder.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "mall/mall_controller.h"
#include "mall/pieces/counter_piece.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/tween/easing.h"

namespace mallsetup {

struct Good {
  const char* picture;
  int price;  // whole units
};

// The per-kind picture and price lists of a shop, from its goods.
void wireGoods(const std::vector<Good>& goods, MallController::Pictures& pictures, std::vector<int>& prices);

// A list's length against the length the store needs; each that differs is a warning
// naming `setup` and the list.
struct ListLength {
  const char* list;
  size_t size, want;
};
void checkListLengths(const char* setup, std::initializer_list<ListLength> lists);

// ---- shelf screen ----------------------------------------------------------------

// What the goods stand on: a wooden shelf unit with three planks, boards on the wall,
// or a clothes rail (the goods hang from it; "plank" is then the line of their hems).
enum class Furniture { ShelfUnit, WallBoards, Rail };

struct ShelfLayout {
  pf::Rect area;                 // the furniture
  Furniture furniture;
  std::vector<float> plankTops;  // design y of each plank's top (the goods stand on it)
  std::vector<int> perRow;       // goods on each plank
  float side;                    // goods' size
};

struct ShelfScreen {
  std::string panelName, background, title, ribbonPicture;
  ShelfLayout layout;
  // The goods: entries first .. first + count - 1 of `goods`, named itemName + index,
  // each with a shelf piece of `category` (made by addPiece) and listed in `items`.
  int first, count;
  std::string itemName, category;
  std::function<ShelfPieceBase&(pf::Object&)> addPiece;
  MallController::Objects& items;
  // The cart (tagged "Cart") and its five slots, named slotName + index.
  std::string cartName, slotName;
  MallController::Images& slots;
  // The badge with the goods still to pick.
  std::string leftTextName;
  pf::Ref<pf::Text>& leftText;
};
pf::Object& shelfPanel(pf::Object* parent, const ShelfScreen& s, const std::vector<Good>& goods);

// ---- done panel ------------------------------------------------------------------

// The full cart's panel: a star and a tick, and the button that goes on to the till.
pf::Object& donePanel(pf::Object* parent, MallController& ctrl, const std::string& name,
                      const std::string& buttonName, void (MallController::*op)());

// ---- till ------------------------------------------------------------------------

// The bill area at the end of the counter, where the copies land and are counted.
struct BillAreaLook {
  std::string name, picture;
  float x;                        // its centre; it stands on the counter
  pf::Vec2 size;
  float standsAbove;              // from its centre down to the bottom of what it shows
  pf::Vec2 areaSize, areaOffset;  // its trigger area
  pf::Vec2 pileOffset, pileStep;  // where the landed copies pile up, from its centre
  bool copiesSinkIn;              // drawn over the copies (a bag), or under them (a tray)
};

struct TillScreen {
  std::string panelName, background, title;
  std::string prefix;  // of the furniture's names: prefix + "Counter", + "Register", ...
  int slots;           // goods in the cart
  // Till slots slotName + k with counter pieces handleName + k over them (made by
  // addCounterPiece, which wires the slot's picture into the piece).
  std::string slotName, handleName;
  std::function<CounterPieceBase&(pf::Object& handle, pf::Object& slot)> addCounterPiece;
  // Templates templateName + kind under a hidden holder, tagged copyTag; their copies
  // go under the object checkoutParentName on the counter and travel to the bill area.
  std::string templatesHolder, templateName, copyTag, checkoutParentName;
  float travelSeconds;
  pf::Ease travelEase;
  BillAreaLook billArea;
  std::function<void(pf::Object&)> addBillArea;
  // The controller fields wired here.
  MallController::Objects &tillSlots, &handles, &templates;
  MallController::Panel& checkoutParent;
};
pf::Object& tillPanel(pf::Object* parent, const TillScreen& t, const std::vector<Good>& goods);

// ---- bill ------------------------------------------------------------------------

// The bill on a paper slip and a keypad (digits, delete, confirm); the keys are named
// after their operations.
struct BillScreen {
  std::string panelName;
  std::string prefix;  // of the decoration's names: prefix + "BillSlip", ...
  std::string amountName, paymentName;
  std::string digitName, deleteName, confirmName;
  void (MallController::*digit)(int);
  void (MallController::*erase)();
  void (MallController::*confirm)();
  pf::Ref<pf::Text>& amount;
  pf::Ref<pf::Text>& payment;
  MallController::BillKeys& keys;  // the keys, the display and the help's rings
};
pf::Object& billPanel(pf::Object* parent, MallController& ctrl, const BillScreen& b);

}  // namespace mallsetup
