// The quick-mart slot: in the first scene the quick mart (spoilt goods into the bin,
// then fresh goods onto their outlines), in the second the dress-up store.
#include <cmath>
#include <memory>

#include "mall/pieces/sorting_piece.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

namespace {

// The quick mart's goods: spoilt on the shelf in stage 1, fresh in the crate in stage 2.
const char* const kGoods[] = {"grocery/apple", "grocery/bread", "grocery/banana", "grocery/cheese"};
constexpr int kGoodCount = 4;
constexpr pf::Color kSpoilt = pf::Color::hex(0x8f9c6a);  // grey-green: gone off

// The shelf: two wall boards with two places each, the same in both stages.
constexpr float kBoardTops[2] = {470, 730};
constexpr float kPlaceX[2] = {570, 1050};
constexpr float kGoodSide = 170;
pf::Vec2 place(int k) { return {kPlaceX[k % 2], kBoardTops[k / 2] - kGoodSide / 2 - 6}; }
// Where each fresh good belongs on the shelf: not in the crate's order, so the child
// matches shapes rather than positions.
constexpr int kFreshPlace[kGoodCount] = {2, 0, 3, 1};

void shelfBoards(pf::Object* panel, const std::string& prefix) {
  for (int r = 0; r < 2; ++r) {
    auto& board = deco(panel, prefix + "Board" + std::to_string(r), "mall/shelf_board", {810, kBoardTops[r] + 30},
                       {1000, 70});
    board.preserveAspect = false;
  }
}

// A wobble in place (a rotation about the good's centre), each good a little out of
// step with the others.
std::shared_ptr<const pf::AnimatorController> wobble(int k) {
  auto c = std::make_shared<pf::AnimatorController>();
  c->name = "QuickWobble" + std::to_string(k);
  const float phase = 0.27f * float(k);
  c->clips.push_back({"Wobble", 1.0f, true, [phase](pf::Object& o, float t) {
                        o.localRotation = 7.f * std::sin(6.2831853f * (t + phase));
                      }});
  c->defaultState = "Wobble";
  return c;
}

// Stage 1: the spoilt goods on the shelf, each on a smelly cloud with mould and a fly,
// and the bin (its area tagged "Bin") with the binned goods peeking out of it.
void buildBinning(MallController& c, pf::Object& panel) {
  ribbon(&panel, "QuickMartTitle", "Quick Mart", {960, 104}, {820, 205}, "ui/ribbon", 68);
  shelfBoards(&panel, "fungusShelf");
  const pf::Vec2 binAt{1560, 660};
  for (int k = 0; k < kGoodCount; ++k) {
    auto& binned = deco(&panel, "binItems" + std::to_string(k), kGoods[k], {1470.f + 60.f * float(k), 540}, {110, 110});
    binned.color = kSpoilt;
    binned.object()->SetActive(false);
    c.binItems.push_back(binned.ref<pf::Image>());
  }
  pf::Object& bin = kit::node(&panel, "QuickMartBin", binAt, {320, 405});
  bin.Add<pf::Image>(pf::Resources::sprite("mall/bin")).raycastTarget = false;
  bin.tag = "Bin";
  auto& mouth = bin.Add<pf::Collider2D>();
  mouth.size = {280, 330};
  mouth.offset = {0, 30};

  for (int k = 0; k < kGoodCount; ++k) {
    const std::string n = std::to_string(k);
    const pf::Vec2 at = place(k);
    c.quickItemsBG.push_back(deco(&panel, "quickItemsBG" + n, "mall/stink_cloud", at, {230, 230}).ref<pf::Image>());
  }
  for (int k = 0; k < kGoodCount; ++k) {
    const std::string n = std::to_string(k);
    const pf::Vec2 at = place(k);
    c.quickMartimages.push_back(pf::Resources::sprite(kGoods[k]));
    auto& good = kit::picture(&panel, "quickMartItems" + n, kGoods[k], at, {kGoodSide, kGoodSide});
    good.color = kSpoilt;
    pf::Object& o = *good.object();
    auto& mould = deco(&o, "quickMartItems" + n + "Mould", "mall/mould", {at.x + 10, at.y + 14}, {140, 140});
    mould.color = pf::Color::hex(0xffffff, 0.9f);
    auto& fly = deco(&o, "quickMartItems" + n + "Fly", "mall/fly", {at.x + 62, at.y - 70}, {62, 62});
    pf::tween::MoveLocal(*fly.object(), fly.object()->localPosition + pf::Vec3{-26, 14, 0}, 0.35f + 0.05f * float(k))
        ->SetEase(pf::Ease::InOutQuad)
        .SetLoops(-1, pf::LoopType::Yoyo)
        .SetDecorative();
    o.Add<pf::Animator>().setController(wobble(k));
    o.Add<pf::Collider2D>();
    auto& piece = o.Add<DragToBin>();
    piece.index = k;
    piece.enlargingVal = 0.1f;
    c.quickMartItems.push_back(good.ref<pf::Image>());
  }
}

// Stage 2: the same shelf with a dark outline where each fresh good goes (its area
// tagged "Place" + its number), and the fresh goods in a crate on the floor below.
void buildPlacing(MallController& c, pf::Object& panel) {
  ribbon(&panel, "PlacementTitle", "Fresh Food", {960, 104}, {820, 205}, "ui/ribbon_blue", 68);
  shelfBoards(&panel, "placementShelf");
  c.blackItems.resize(kGoodCount);
  for (int k = 0; k < kGoodCount; ++k) {
    const std::string n = std::to_string(k);
    auto& outline = deco(&panel, "blackItems" + n, kGoods[k], place(kFreshPlace[k]), {kGoodSide, kGoodSide});
    outline.color = pf::Color::black();
    outline.object()->tag = "Place" + n;
    outline.object()->Add<pf::Collider2D>();
    c.blackItems[size_t(k)] = outline.ref<pf::Image>();
  }
  for (int k = 0; k < kGoodCount; ++k) {
    const std::string n = std::to_string(k);
    auto& fresh = kit::picture(&panel, "panelItems" + n, kGoods[k], {510.f + 200.f * float(k), 812}, {160, 160});
    pf::Object& o = *fresh.object();
    o.Add<pf::Collider2D>();
    auto& piece = o.Add<DragToBin>();
    piece.index = k;
    piece.enlargingVal = 0.1f;
    piece.category = "Place" + n;
    c.panelItems.push_back(fresh.ref<pf::Image>());
  }
  // The crate's front, drawn over the goods' feet: they stand in it. It takes no taps.
  deco(&panel, "QuickMartCrate", "mall/crate", {810, 968}, {920, 210}).preserveAspect = false;
}

// The end of the visit: a star and the fresh goods on a card; the close is timed.
void buildCongrats(pf::Object& panel) {
  auto& card = deco(&panel, "QuickMartDoneCard", "ui/panel_green", {960, 540}, {1000, 700});
  card.preserveAspect = false;
  deco(&panel, "QuickMartDoneStar", "ui/star", {960, 420}, {320, 320});
  for (int i = 0; i < 2; ++i)
    deco(&panel, "QuickMartDoneSparkles" + std::to_string(i), "deco/sparkles", {700.f + 520.f * float(i), 330},
         {150, 150});
  for (int k = 0; k < kGoodCount; ++k)
    deco(&panel, "QuickMartDoneGood" + std::to_string(k), kGoods[k], {690.f + 180.f * float(k), 650}, {140, 140});
  kit::label(&panel, "QuickMartDoneText", "Well done!", {960, 790}, {700, 110}, 72);
}

void buildQuickMartStore(MallBuild& b, pf::Object& root) {
  MallController& c = b.ctrl;
  for (auto* list : {&c.quickItemsBG, &c.quickMartItems, &c.binItems, &c.blackItems, &c.panelItems}) list->clear();
  c.quickMartimages.clear();

  pf::Object& binning = panel(&root, "fungusPanel");
  c.fungusPanel = binning.ref();
  buildBinning(c, binning);

  pf::Object& placing = panel(&root, "placementPanel");
  c.placementPanel = placing.ref();
  buildPlacing(c, placing);
  placing.SetActive(false);

  pf::Object& congrats = panel(&root, "congratsPanel");
  c.congratsPanel = congrats.ref();
  buildCongrats(congrats);
  congrats.SetActive(false);

  c.quickCelebration = kit::celebration(&root, "quickCelebration", {960, 540}).ref<Celebration>();
  leaveStore(&root, c);
  c.Q_loadingPanel = kit::loadingPanel(&root, "Q_loadingPanel", "mall/bin").ref();
}

struct Row {
  const char* what;  // button name and op
  std::vector<std::string> pictures;
  MallController::Images MallController::*highlights;
  MallController::Images MallController::*result;
  void (MallController::*op)(int);
  const char* resultName;
  float y;
};

// The girl, drawn kModelScale design px to a unit of her 400 x 740 pictures, and where
// her layers sit from her centre (200, 370): the dress over her vest, a shoe on each
// foot, the bag in her right hand. The result pictures take the same places, so they
// lie exactly on her.
constexpr float kModelScale = 1.05f;
constexpr pf::Vec2 kModelSize{400 * kModelScale, 740 * kModelScale};
struct Layer {
  pf::Vec2 offset;  // in her units, from her centre
  float side;       // in her units
};
constexpr Layer kDressLayer{{0, -10}, 270}, kShoeLeft{{-32, 292}, 100}, kShoeRight{{30, 292}, 100},
    kBagLayer{{100, 185}, 150};
pf::Vec2 at(pf::Vec2 centre, const Layer& l) {
  return {centre.x + l.offset.x * kModelScale, centre.y + l.offset.y * kModelScale};
}
pf::Vec2 size(const Layer& l) { return {l.side * kModelScale, l.side * kModelScale}; }

// She stands at the same spot on both screens, in front of the room's mirror.
constexpr pf::Vec2 kModelAt{1440, 585};

DressModel& buildModel(pf::Object* stage, const Row (&rows)[3]) {
  pf::Object& model = kit::node(stage, "Model", kModelAt, kModelSize);
  auto& m = model.Add<DressModel>();
  kit::picture(&model, "ModelBody", "mall/model_body", kModelAt, kModelSize).raycastTarget = false;
  auto layer = [&](const std::string& name, const Layer& l) -> pf::Ref<pf::Image> {
    auto& img = kit::picture(&model, name, rows[0].pictures[0], at(kModelAt, l), size(l));
    img.raycastTarget = false;
    img.object()->SetActive(false);
    return img.ref<pf::Image>();
  };
  m.dress = layer("ModelDress", kDressLayer);
  m.shoeRight = layer("ModelShoeRight", kShoeRight);  // the far foot first
  m.shoeLeft = layer("ModelShoeLeft", kShoeLeft);
  auto& arms = kit::picture(&model, "ModelArms", "mall/model_arms", kModelAt, kModelSize);
  arms.raycastTarget = false;
  m.arms = arms.object()->ref();
  m.bag = layer("ModelBag", kBagLayer);
  for (auto* list : {&m.dressPictures, &m.shoePictures, &m.bagPictures}) list->clear();
  for (auto& p : rows[0].pictures) m.dressPictures.push_back(pf::Resources::sprite(p));
  for (auto& p : rows[1].pictures) m.shoePictures.push_back(pf::Resources::sprite(p));
  for (auto& p : rows[2].pictures) m.bagPictures.push_back(pf::Resources::sprite(p));
  return m;
}

void buildDressUp(MallBuild& b, pf::Object& root) {
  MallController& c = b.ctrl;
  pf::Object& pick = panel(&root, "dressupPanel");
  c.dressupPanel = pick.ref();
  ribbon(&pick, "DressUpTitle", "Pick a dress, shoes and a bag", {620, 105}, {1120, 200}, "ui/ribbon", 46);

  const Row rows[] = {
      {"DressUp",
       {"dresses/dress_pink", "dresses/dress_yellow", "dresses/dress_purple", "dresses/dress_green"},
       &MallController::dressItemsBG,
       &MallController::dresses,
       &MallController::DressUp,
       "dresses",
       330},
      {"Shoes",
       {"shoes/sneaker", "shoes/high_heel", "shoes/ballet_shoes", "shoes/boot"},
       &MallController::shoesItemsBG,
       &MallController::shoes,
       &MallController::Shoes,
       "shoes",
       590},
      {"Bags",
       {"bags/handbag", "bags/purse", "bags/backpack", "bags/clutch"},
       &MallController::bagItemsBG,
       &MallController::bags,
       &MallController::Bags,
       "bags",
       850},
  };
  const std::string bgNames[] = {"dressItemsBG", "shoesItemsBG", "bagItemsBG"};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    auto& shelf = kit::card(&pick, bgNames[r] + "Shelf", {590, row.y}, {1120, 240}, pf::Color::hex(0xffffff, 0.55f), 40);
    shelf.raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
      pf::Vec2 spot{200.f + 260.f * float(i), row.y};
      auto& glow = kit::picture(&pick, bgNames[r] + std::to_string(i), "ui/highlight", spot, {280, 280});
      glow.raycastTarget = false;
      (c.*row.highlights).push_back(glow.ref<pf::Image>());
      auto& btn = pictureButton(&pick, row.what + std::to_string(i), spot, {210, 210}, row.pictures[size_t(i)],
                                kit::call(c, row.op, i));
      if (auto* img = btn.object()->Get<pf::Image>()) img->preserveAspect = true;
    }
  }
  // The girl stands on this spot while the child picks; each pick shows on her at once.
  pf::Object& spot = kit::node(&pick, "ModelPickSpot", kModelAt, {0, 0});
  pictureButton(&pick, "ShowDressedUp", {1805, 585}, {200, 212}, "ui/icon_ok",
                kit::call(c, &MallController::ShowDressedUp));
  leaveStore(&pick, c);

  // The result: the girl again, with the picked dress, shoes and bag on her (the result
  // pictures, exactly over her own layers), stars and the way on at the left.
  pf::Object& congrats = panel(&root, "congratsPanel");
  c.congratsPanel = congrats.ref();
  ribbon(&congrats, "DressedUpTitle", "You look lovely!", {620, 170}, {1000, 200}, "ui/ribbon", 60);
  kit::picture(&congrats, "DressedUpGlow", "ui/highlight", kModelAt, {760, 900}).raycastTarget = false;
  const pf::Vec2 starAt[4] = {{250, 420}, {470, 560}, {770, 430}, {990, 560}};
  for (int i = 0; i < 4; ++i)
    kit::picture(&congrats, "DressedUpStar" + std::to_string(i), "ui/star", starAt[i], {150, 150}).raycastTarget =
        false;
  pf::Object& outfit = kit::node(&congrats, "DressedUpOutfit", kModelAt, kModelSize);
  const Layer* resultLayer[3] = {&kDressLayer, &kShoeLeft, &kBagLayer};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    for (int i = 0; i < 4; ++i) {
      auto& img = kit::picture(&outfit, row.resultName + std::to_string(i), row.pictures[size_t(i)],
                               at(kModelAt, *resultLayer[r]), size(*resultLayer[r]));
      img.raycastTarget = false;
      img.object()->SetActive(false);
      (c.*row.result).push_back(img.ref<pf::Image>());
    }
  }
  pictureButton(&congrats, "BackFromQuick", {620, 790}, {220, 234}, "ui/icon_next",
                kit::call(c, &MallController::BackFromQuick));
  c.dressCelebration = kit::celebration(&congrats, "dressCelebration", {kModelAt.x, 470}).ref<Celebration>();
  congrats.SetActive(false);

  DressModel& model = buildModel(&spot, rows);
  model.pickStage = spot.ref();
  model.resultStage = outfit.ref();
  c.dressModel = model.ref<DressModel>();

  c.Q_loadingPanel = kit::loadingPanel(&root, "Q_loadingPanel", "clothes/crown").ref();
}

}  // namespace

void buildQuickMart(MallBuild& b) {
  pf::Object& root =
      kit::screen(b.canvas, "quickMart", b.second ? "backgrounds/dressup_room" : "backgrounds/quick_mart");
  b.ctrl.quickMart = root.ref();
  if (b.second)
    buildDressUp(b, root);
  else
    buildQuickMartStore(b, root);
  root.SetActive(false);
}

}  // namespace mallsetup
