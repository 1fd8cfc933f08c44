// The supermarket's shopping mode (second scene: the dress shop): the shelves with six
// kinds of food (six dresses on a rail) and the cart, the done panel, the counter with
// its conveyor and the tray the checked-out goods land in, and the bill with its
// keypad. The screens are the candy shop's (shop_setup.h) with the grocery's names.
#include <string>
#include <vector>

#include "mall/pieces/bill_area.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_setup.h"
#include "scenes/mall/shop_setup.h"

namespace mallsetup {
namespace {

// First scene: six kinds of food; groceryShopItems0 costs 3, 1 costs 5, 2 costs 2,
// 3 costs 4, 4 costs 6, 5 costs 1.
const std::vector<Good> kFood = {
    {"grocery/apple", 3}, {"grocery/bread", 5},  {"grocery/milk", 2},
    {"grocery/cheese", 4}, {"grocery/banana", 6}, {"grocery/carrot", 1},
};
// Second scene: six dresses.
const std::vector<Good> kDresses = {
    {"dresses/dress_pink", 12},  {"dresses/dress_blue", 15}, {"dresses/dress_yellow", 8},
    {"dresses/dress_purple", 20}, {"dresses/dress_green", 10}, {"dresses/dress_red", 9},
};

// Three planks of food, two kinds on each; six dresses hanging from one rail.
const ShelfLayout kFoodShelf{{120, 266, 940, 688},
                             Furniture::ShelfUnit,
                             {266 + 688 * 0.31f, 266 + 688 * 0.61f, 266 + 688 * 0.91f},
                             {2, 2, 2},
                             150};
const ShelfLayout kDressRail{{60, 290, 1140, 475}, Furniture::Rail, {589}, {6}, 160};

// The tray at the end of the conveyor takes the checked-out goods.
const BillAreaLook kTray{"groceryBillTray", "mall/bill_tray", 1400, {270, 142}, 62, {260, 130}, {0, 0},
                         {0, -12}, {40, -22}, false};

// Every kind list has an entry per shelf good and every slot list one per good of a
// visit: a shorter list would leave a good without a picture, a price or a template.
void checkLengths(const MallController& c) {
  const size_t kinds = c.groceryShopItems.size();
  const size_t slots = size_t(c.super_items);
  checkListLengths("supermarket setup", {{"groceryShopimages", c.groceryShopimages.size(), kinds},
                                         {"groceryPrices", c.groceryPrices.size(), kinds},
                                         {"groceryAllItems", c.groceryAllItems.size(), kinds},
                                         {"groceryCart", c.groceryCart.size(), slots},
                                         {"groceryCollectedItems", c.groceryCollectedItems.size(), slots},
                                         {"groceryCollectedFG", c.groceryCollectedFG.size(), slots}});
}

template <class Shelf>
void buildShelves(MallBuild& b, pf::Object& store) {
  MallController& c = b.ctrl;
  const std::vector<Good>& goods = b.second ? kDresses : kFood;
  for (auto* list : {&c.groceryShopItems, &c.groceryCollectedItems, &c.groceryCollectedFG, &c.groceryAllItems})
    list->clear();
  c.groceryCart.clear();
  wireGoods(goods, c.groceryShopimages, c.groceryPrices);
  ShelfScreen s{.panelName = "groceryShoppingPanel",
                .background = b.second ? "backgrounds/dress_shop" : "backgrounds/supermarket",
                .title = b.second ? "Dress Shop" : "Supermarket",
                .ribbonPicture = b.second ? "ui/ribbon" : "ui/ribbon_blue",
                .layout = b.second ? kDressRail : kFoodShelf,
                .first = 0,
                .count = int(goods.size()),
                .itemName = "groceryShopItems",
                .category = "Grocery",
                .addPiece = [](pf::Object& o) -> ShelfPieceBase& { return o.Add<Shelf>(); },
                .items = c.groceryShopItems,
                .cartName = "groceryShopCart",
                .slotName = "groceryCart",
                .slots = c.groceryCart,
                .leftTextName = "leftItemsText",
                .leftText = c.leftItemsText};
  pf::Object& shopping = shelfPanel(&store, s, goods);
  shopping.SetActive(false);
  c.groceryShoppingPanel = shopping.ref();
  // The done panel is the shopping panel's last child.
  c.S_donePanel = donePanel(&shopping, c, "S_donePanel", "S_Cross", &MallController::S_Cross).ref();
}

// Each copy glides from the counter into the tray in one second of game time, on a
// straight line that enters the tray once.
template <class Counter, class Area>
void buildCounter(MallBuild& b, pf::Object& store) {
  MallController& c = b.ctrl;
  TillScreen till{.panelName = "groceryCashierPanel",
                  .background = b.second ? "backgrounds/dress_shop" : "backgrounds/supermarket",
                  .title = b.second ? "Dress Till" : "Checkout",
                  .prefix = "groceryTill",
                  .slots = c.super_items,
                  .slotName = "groceryCollectedItems",
                  .handleName = "groceryCollectedFG",
                  .addCounterPiece = [](pf::Object& fg, pf::Object& item) -> CounterPieceBase& {
                    auto& piece = fg.Add<Counter>();
                    piece.groceryCollectedItem = item.ref();
                    return piece;
                  },
                  .templatesHolder = "groceryTemplates",
                  .templateName = "groceryAllItems",
                  .copyTag = "GItem",
                  .checkoutParentName = "checkoutParent",
                  .travelSeconds = 1.0f,
                  .travelEase = pf::Ease::Linear,
                  .billArea = kTray,
                  .addBillArea = [](pf::Object& area) { area.Add<Area>(); },
                  .tillSlots = c.groceryCollectedItems,
                  .handles = c.groceryCollectedFG,
                  .templates = c.groceryAllItems,
                  .checkoutParent = c.checkoutParent};
  c.groceryCashierPanel = tillPanel(&store, till, b.second ? kDresses : kFood).ref();
  BillScreen bill{.panelName = "billPanel",
                  .prefix = "grocery",
                  .amountName = "amount",
                  .paymentName = "payment",
                  .digitName = "CalculateGroceryBill",
                  .deleteName = "ClearAmount",
                  .confirmName = "EndOfGroceryStore",
                  .digit = &MallController::CalculateGroceryBill,
                  .erase = &MallController::ClearAmount,
                  .confirm = &MallController::EndOfGroceryStore,
                  .amount = c.amount,
                  .payment = c.payment,
                  .keys = c.groceryBillKeys};
  c.billPanel = billPanel(&store, c, bill).ref();
  checkLengths(c);
}

}  // namespace

void buildGroceryShelves(MallBuild& b, pf::Object& store) {
  if (b.second)
    buildShelves<DragAndDrops>(b, store);
  else
    buildShelves<DragAndDrop>(b, store);
}

void buildGroceryCounter(MallBuild& b, pf::Object& store) {
  if (b.second)
    buildCounter<DragToCounters, Bills>(b, store);
  else
    buildCounter<DragToCounter, Bill>(b, store);
}

}  // namespace mallsetup
