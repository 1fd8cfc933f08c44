// The candy shop's part of a mall scene, and in the second scene the bag-and-shoe
// shop in the same slot: shelves with priced goods and a cart, the done panel, the
// till (the cart's goods, the counter, the bag the checked-out goods land in), and the
// bill with its keypad. Every object a controller field refers to carries its name.
#include <string>
#include <vector>

#include "mall/pieces/bill_area.h"
#include "scenes/kit.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"
#include "scenes/mall/shop_setup.h"

namespace mallsetup {
namespace {

// First scene: candyShopItems0 costs 2, so five of it make "$10".
const std::vector<Good> kCandies = {
    {"candy/lollipop", 2},   {"candy/candy", 1},     {"candy/chocolate_bar", 3}, {"candy/doughnut", 2},
    {"candy/cookie", 1},     {"candy/cupcake", 3},   {"candy/ice_cream", 4},     {"candy/cake_slice", 5},
    {"candy/dango", 2},      {"candy/custard", 4},   {"candy/honey_pot", 5},     {"candy/popcorn", 3},
};
// Second scene: five bags (0..4) on the first shelf, five shoes (5..9) on the second;
// one picture and price list for both, and each shelf starts at a price of 2.
const std::vector<Good> kBagsAndShoes = {
    {"bags/handbag", 2},  {"bags/purse", 3},       {"bags/backpack", 4}, {"bags/briefcase", 5},
    {"bags/clutch", 1},   {"shoes/sneaker", 2},    {"shoes/high_heel", 4}, {"shoes/sandal", 1},
    {"shoes/boot", 5},    {"shoes/ballet_shoes", 3},
};
constexpr int kBags = 5;

// A wooden shelf unit with three planks of candy; two boards on the boutique wall with
// fewer, bigger bags and shoes.
const ShelfLayout kCandyShelf{{50, 266, 1180, 688},
                              Furniture::ShelfUnit,
                              {266 + 688 * 0.31f, 266 + 688 * 0.61f, 266 + 688 * 0.91f},
                              {4, 4, 4},
                              140};
const ShelfLayout kBoutiqueWall{{90, 300, 1100, 640}, Furniture::WallBoards, {560, 900}, {3, 2}, 200};

// The paper bag beside the register takes the checked-out candy.
const BillAreaLook kCandyBag{"tillBag", "mall/paper_bag", 1400, {230, 276}, 127, {260, 400}, {0, -60},
                             {0, -95}, {40, -26}, true};

template <class Shelf, class Counter, class Area>
void build(MallBuild& b) {
  MallController& c = b.ctrl;
  pf::Object* root = c.candyShop.get();
  if (!root) {
    root = &kit::node(b.canvas, "candyShop", kit::kCentre, kit::kScreen);
    c.candyShop = root->ref();
  }
  const std::vector<Good>& goods = b.second ? kBagsAndShoes : kCandies;
  wireGoods(goods, c.candyShopimages, c.candyPrices);
  c.candyShopItems.clear();
  c.cart.clear();
  c.shoeCart.clear();
  c.candyCollectedItems.clear();
  c.candyCollectedFG.clear();
  c.candyAllItems.clear();

  auto addShelfPiece = [](pf::Object& o) -> ShelfPieceBase& { return o.Add<Shelf>(); };
  const std::string background = b.second ? "backgrounds/dress_shop" : "backgrounds/candy_shop";
  auto shelf = [&](const char* panel, const char* title, const char* ribbon, const ShelfLayout& layout, int first,
                   int count, const char* category, const char* cartName, const char* slotName,
                   MallController::Images& slots, const char* leftName, pf::Ref<pf::Text>& left) {
    ShelfScreen s{.panelName = panel, .background = background, .title = title, .ribbonPicture = ribbon,
                  .layout = layout, .first = first, .count = count, .itemName = "candyShopItems",
                  .category = category, .addPiece = addShelfPiece, .items = c.candyShopItems,
                  .cartName = cartName, .slotName = slotName, .slots = slots, .leftTextName = leftName,
                  .leftText = left};
    return shelfPanel(root, s, goods).ref();
  };
  if (!b.second) {
    c.items = 5;
    c.candyShoppingPanel = shelf("candyShoppingPanel", "Candy Shop", "ui/ribbon", kCandyShelf, 0, int(goods.size()),
                                 "Candy", "candyShopCart", "cart", c.cart, "C_leftItemsText", c.C_leftItemsText);
  } else {
    c.items = 10;
    c.candyShoppingPanel = shelf("candyShoppingPanel", "Bags", "ui/ribbon", kBoutiqueWall, 0, kBags, "Candy",
                                 "bagShopCart", "cart", c.cart, "C_leftItemsText", c.C_leftItemsText);
    c.shoeShopPanel = shelf("shoeShopPanel", "Shoes", "ui/ribbon_blue", kBoutiqueWall, kBags, int(goods.size()) - kBags,
                            "Shoe", "shoeShopCart", "shoeCart", c.shoeCart, "C_shoeLeftItemsText",
                            c.C_shoeLeftItemsText);
    c.shoeShopPanel->SetActive(false);
  }

  TillScreen till{.panelName = "cashierPanel",
                  .background = background,
                  .title = "Till",
                  .prefix = "till",
                  .slots = c.items,
                  .slotName = "candyCollectedItems",
                  .handleName = "candyCollectedFG",
                  .addCounterPiece = [](pf::Object& fg, pf::Object& item) -> CounterPieceBase& {
                    auto& piece = fg.Add<Counter>();
                    piece.candyCollectedItem = item.ref();
                    return piece;
                  },
                  .templatesHolder = "candyTemplates",
                  .templateName = "candyAllItems",
                  .copyTag = "CItem",
                  .checkoutParentName = "candycheckoutParent",
                  .travelSeconds = 0.7f,
                  .travelEase = pf::Ease::OutQuad,
                  .billArea = kCandyBag,
                  .addBillArea = [](pf::Object& area) { area.Add<Area>(); },
                  .tillSlots = c.candyCollectedItems,
                  .handles = c.candyCollectedFG,
                  .templates = c.candyAllItems,
                  .checkoutParent = c.candycheckoutParent};
  c.cashierPanel = tillPanel(root, till, goods).ref();
  BillScreen bill{.panelName = "candyBillPanel",
                  .prefix = "candy",
                  .amountName = "candy_amount",
                  .paymentName = "candy_payment",
                  .digitName = "CalculateCandyBill",
                  .deleteName = "ClearCandyAmount",
                  .confirmName = "EndOfCandyShop",
                  .digit = &MallController::CalculateCandyBill,
                  .erase = &MallController::ClearCandyAmount,
                  .confirm = &MallController::EndOfCandyShop,
                  .amount = c.candy_amount,
                  .payment = c.candy_payment,
                  .keys = c.candyBillKeys};
  c.candyBillPanel = billPanel(root, c, bill).ref();
  // Above the shelves, till and bill, under the done and loading panels.
  leaveStore(root, c);
  c.C_donePanel = donePanel(root, c, "C_donePanel", "C_Cross", &MallController::C_Cross).ref();
  c.C_loadingPanel = kit::loadingPanel(root, "C_loadingPanel", "deco/cart").ref();
}

}  // namespace

void buildCandyShop(MallBuild& b) {
  if (b.second)
    build<DragAndDrops, DragToCandyCounters, CandyBills>(b);
  else
    build<DragAndDrop, DragToCandyCounter, CandyBill>(b);
}

}  // namespace mallsetup
