// The wardrobe, scene "CounterGirl". Drawing order: the three screens as siblings
// ("ClothesScreen" shown, "MakeUpScreen" and "NailsScreen" hidden; a later one covers an
// earlier one), then the girl in her layers over whichever screen shows, then the
// loading panel. Each screen holds its chooser, its category buttons in the cabinet on
// the left, its furniture, its pop-up with six entries, its forward button at the
// bottom right, the home arrow and its spoken guide with the idle hint.
#include <vector>

#include "dresscounter/dress_support.h"
#include "dresscounter/load_baby_dresses.h"
#include "dresscounter/load_baby_makeup.h"
#include "dresscounter/load_baby_nails.h"
#include "scenes/dresscounter/dresscounter_setup.h"
#include "scenes/screen_kit.h"
#include "shell/constants.h"

namespace dresssetup {

namespace {

using pf::Object;
using pf::Vec2;

constexpr Vec2 kCategoryAt{150, 200};
constexpr float kCategoryStep = 160;
constexpr Vec2 kCategorySize{150, 160};
constexpr Vec2 kPopUpAt{1475, 430}, kPopUpSize{750, 700};
// The pop-up's 3 x 2 cells of 220 x 220, as its picture draws them.
constexpr Vec2 kCells[] = {{1235, 330}, {1475, 330}, {1715, 330}, {1235, 570}, {1475, 570}, {1715, 570}};
constexpr Vec2 kCloseAt{1790, 128};
constexpr Vec2 kForwardAt{1750, 930}, kForwardSize{200, 212};
constexpr Vec2 kDecorAt{1470, 505}, kDecorSize{820, 730};
// Out of the cabinet's way: the category buttons stand where the corner arrow would.
constexpr Vec2 kHomeAt{330, 100};

// Where each layer of the girl sits: the centre of its pictures' canvas.
constexpr Vec2 kBodyAt{700, 555}, kBodySize{500, 910};
constexpr Vec2 kShirtAt{700, 500}, kPentAt{700, 790}, kFrokAt{700, 590}, kShoesAt{700, 960};
constexpr Vec2 kArmsAt{700, 465}, kArmsSize{320, 210};
constexpr Vec2 kEyesAt{700, 238}, kEyesSize{180, 70};
constexpr Vec2 kBlushAt{700, 295}, kBlushSize{220, 80};
constexpr Vec2 kLipsAt{700, 322}, kLipsSize{80, 44};
constexpr Vec2 kNailsAt{700, 430}, kNailsSize{200, 130};

struct Category {
  const char* button;
  const char* icon;
};

struct ScreenLook {
  const char* name;
  const char* room;
  const char* decor;
  std::vector<Category> categories;
  Vec2 entrySize;        // as the scene sets it (the clothes chooser resizes its entries)
  const char* entryTag;  // as the scene sets it (only the nails chooser keeps it)
};

const ScreenLook kClothes{"ClothesScreen",
                          "dresscounter/room_clothes",
                          "dresscounter/clothes_rail",
                          {{"Froks", "dresscounter/cat_froks"},
                           {"Shirts", "dresscounter/cat_shirts"},
                           {"Pents", "dresscounter/cat_pents"},
                           {"Shoes", "dresscounter/cat_shoes"}},
                          {220, 220},
                          "Untagged"};
const ScreenLook kMakeUp{"MakeUpScreen",
                         "dresscounter/room_makeup",
                         "dresscounter/vanity",
                         {{"EyeShead", "dresscounter/cat_eye_shadow"},
                          {"Blush", "dresscounter/cat_blush"},
                          {"LipsStick", "dresscounter/cat_lipstick"},
                          {"Shoes", "dresscounter/cat_party_shoes"}},
                         {360, 360},  // 126 to 216 across at the categories' scales
                         "Untagged"};
const ScreenLook kNails{"NailsScreen",
                        "dresscounter/room_nails",
                        "dresscounter/polish_shelf",
                        {{"Nail1", "dresscounter/cat_nails1"}, {"Nail2", "dresscounter/cat_nails2"}},
                        {210, 210},
                        "Nail"};

// Both "Shoes" buttons carry this tag: of the two shown, the later screen's is on top.
constexpr const char* kShoesTag = "ShoesChoice";

// The girl's layers, wired into the choosers.
struct Girl {
  pf::Ref<Object> root;
  pf::Ref<pf::Image> frok, shirt, pent, shoes, eyeShead, blush, lipStick, nails;
};

pf::Image& layer(Object& girl, const std::string& name, Vec2 at, Vec2 size, const std::string& picture) {
  Object& o = kit::node(&girl, name, at, size);
  auto& img = o.Add<pf::Image>();
  img.raycastTarget = false;
  dresscounter::setPicture(img, picture.empty() ? nullptr : dresscounter::findPicture(picture));
  if (!picture.empty()) img.SetNativeSize();
  return img;
}

Girl buildGirl() {
  Girl g;
  Object& root = kit::node(nullptr, "Girl", kBodyAt, kBodySize);
  g.root = root.ref();
  art(&root, "GirlBody", "dresscounter/girl_body", kBodyAt, kBodySize);
  g.pent = layer(root, "Pent", kPentAt, {300, 360}, "CounterGirlClothes/Pents/1").ref<pf::Image>();
  g.shirt = layer(root, "Shirt", kShirtAt, {360, 360}, "CounterGirlClothes/Shirts/1").ref<pf::Image>();
  pf::Image& frok = layer(root, "Frok", kFrokAt, {320, 440}, "");
  frok.object()->SetActive(false);
  g.frok = frok.ref<pf::Image>();
  g.shoes = layer(root, "Shoes", kShoesAt, {240, 200}, "CounterGirlClothes/Shoes/1").ref<pf::Image>();
  art(&root, "GirlArms", "dresscounter/girl_arms", kArmsAt, kArmsSize);
  // Make-up layers are there from the start with no picture: choosing one only gives
  // it a picture.
  g.eyeShead = layer(root, "eyeShead", kEyesAt, kEyesSize, "").ref<pf::Image>();
  g.blush = layer(root, "blush", kBlushAt, kBlushSize, "").ref<pf::Image>();
  g.lipStick = layer(root, "lipStick", kLipsAt, kLipsSize, "").ref<pf::Image>();
  // The nails chooser's layer keeps its field's name.
  pf::Image& nails = layer(root, "Shirt", kNailsAt, kNailsSize, "");
  nails.object()->SetActive(false);
  g.nails = nails.ref<pf::Image>();
  return g;
}

// The first entry of an open pop-up that holds a picture.
Object* firstEntry(const WardrobeChooser& c) {
  if (!c.popUpOpen()) return nullptr;
  for (auto& e : c.PopUpImages)
    if (pf::Image* img = e.get(); img && dresscounter::hasPicture(*img)) return img->object();
  return nullptr;
}

// What a screen's hint points at: the open pop-up's first picture, else what
// `category` says to open next.
template <class Chooser, class Category>
std::function<Object*()> nextTouch(pf::Ref<Chooser> chooser, Category category) {
  return [chooser, category]() -> Object* {
    const Chooser* c = chooser.get();
    if (!c) return nullptr;
    if (Object* e = firstEntry(*c)) return e;
    return category(*c);
  };
}

// Fills one screen: furniture, category buttons, the pop-up with its entries and close
// button, and the home arrow. Returns the category buttons by name.
std::vector<pf::Ref<Object>> fillScreen(Object& screen, WardrobeChooser& chooser, const ScreenLook& look,
                                        const pf::Ref<Object>& loading) {
  art(&screen, std::string(look.name) + "Decor", look.decor, kDecorAt, kDecorSize);
  std::vector<pf::Ref<Object>> buttons;
  for (size_t i = 0; i < look.categories.size(); ++i) {
    const Category& c = look.categories[i];
    Vec2 at{kCategoryAt.x, kCategoryAt.y + kCategoryStep * float(i)};
    pf::Button& b = pictureButton(&screen, c.button, at, kCategorySize, c.icon,
                                  kit::call(chooser, &WardrobeChooser::LoadDresses));
    if (std::string(c.button) == "Shoes") b.object()->tag = kShoesTag;
    buttons.push_back(b.object()->ref());
  }

  Object& pop = kit::node(&screen, "PopUpPanel", kPopUpAt, kPopUpSize);
  auto& card = pop.Add<pf::Image>(pf::Resources::sprite("dresscounter/popup"));
  card.preserveAspect = false;  // the card takes the taps that miss an entry
  for (size_t i = 0; i < std::size(kCells); ++i) {
    Object& entry = kit::node(&pop, "PopUpImages" + std::to_string(i), kCells[i], look.entrySize);
    entry.tag = look.entryTag;
    auto& img = entry.Add<pf::Image>();
    dresscounter::setPicture(img, nullptr);  // filled when a category opens
    auto& button = entry.Add<pf::Button>();
    button.interactable = false;
    button.AddListener(kit::call(chooser, &WardrobeChooser::SelectedDress, entry.ref()));
    chooser.PopUpImages.push_back(img.ref<pf::Image>());
  }
  pictureButton(&pop, "ClosePopUpPanel", kCloseAt, {130, 138}, "ui/icon_close",
                kit::call(chooser, &WardrobeChooser::ClosePopUpPanel));
  pop.localScale = {0, 0, 0};  // closed: there, but of no size
  chooser.PopUpPanel = pop.ref();

  pf::Button& home = kit::homeArrow(&screen, [loading] { dresscounter::goHome(loading); });
  home.object()->setPosition({kHomeAt.x, kHomeAt.y, 0});
  return buttons;
}

// The screen's spoken guide: the task (pick something, or make every choice the
// forward button waits for), a celebration on the girl when it is done, then the way on.
void guide(Object& screen, const std::string& name, const std::string& prompt, std::function<Object*()> pointAt,
           std::function<bool()> done, const pf::Ref<Object>& forward, const std::string& forwardPrompt,
           const Girl& girl, Celebration& reward) {
  ScreenGuide::Step task;
  task.prompt = prompt;
  task.pointAt = std::move(pointAt);
  task.done = std::move(done);
  auto cel = reward.ref<Celebration>();
  auto who = girl.root;
  task.then = [cel, who] {
    if (auto* c = cel.get()) c->play(who.get(), 1.2f);
  };
  ScreenGuide::Step on;
  on.prompt = forwardPrompt;
  on.hint = forward;
  kit::screenGuide(&screen, name, {task, on});
}

bool shown(const pf::Ref<Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void buildCounterGirl(pf::Scene&) {
  Object& clothes = kit::screen(nullptr, kClothes.name, kClothes.room);
  Object& makeUp = kit::screen(nullptr, kMakeUp.name, kMakeUp.room);
  Object& nails = kit::screen(nullptr, kNails.name, kNails.room);
  makeUp.SetActive(false);
  nails.SetActive(false);
  auto& dresses = clothes.Add<LoadBabyDresses>();
  auto& makeUpChooser = makeUp.Add<LoadBabyMakeUp>();
  auto& nailsChooser = nails.Add<LoadBabyNails>();

  // Made first so that the buttons can be wired; drawn last (moved to the top below).
  pf::Ref<Object> loading = kit::loadingPanel(nullptr, "loadingPanel", "OriginalDresses/Default").ref();
  makeUpChooser.loadingPanel = loading;
  nailsChooser.loadingPanel = loading;

  auto clothesButtons = fillScreen(clothes, dresses, kClothes, loading);
  auto makeUpButtons = fillScreen(makeUp, makeUpChooser, kMakeUp, loading);
  auto nailButtons = fillScreen(nails, nailsChooser, kNails, loading);

  pf::Button& toMakeUp = pictureButton(&clothes, "nextMakeUpScreen", kForwardAt, kForwardSize, "dresscounter/forward",
                                       kit::call(makeUpChooser, &WardrobeStepper::next, makeUp.ref()));
  pf::Button& toNails = pictureButton(&makeUp, "nextBtn", kForwardAt, kForwardSize, "dresscounter/forward",
                                      kit::call(makeUpChooser, &WardrobeStepper::next, nails.ref()));
  toNails.object()->SetActive(false);
  makeUpChooser.nextBtn = toNails.object()->ref();
  pf::Button& toTill = pictureButton(&nails, "nextBtn", kForwardAt, kForwardSize, "dresscounter/forward",
                                     kit::call(nailsChooser, &WardrobeStepper::LoadScene, SceneNames::DressCounter));
  toTill.object()->SetActive(false);
  nailsChooser.nextBtn = toTill.object()->ref();

  Girl girl = buildGirl();
  dresses.Frok = girl.frok;
  dresses.Shirt = girl.shirt;
  dresses.Pent = girl.pent;
  dresses.Shoes = girl.shoes;
  makeUpChooser.eyeShead = girl.eyeShead;
  makeUpChooser.blush = girl.blush;
  makeUpChooser.lipStick = girl.lipStick;
  makeUpChooser.Shoes = girl.shoes;
  nailsChooser.Shirt = girl.nails;
  Celebration& reward = kit::celebration(girl.root.get(), "girlCelebration", {700, 520});

  // The guides: the first entry while a pop-up is open, else the category to try next.
  auto clothesFirst = clothesButtons[0];
  guide(clothes, "clothesGuide", "counter_dress_up",
        nextTouch(dresses.ref<LoadBabyDresses>(), [clothesFirst](const LoadBabyDresses&) { return clothesFirst.get(); }),
        [c = dresses.ref<LoadBabyDresses>()] { return c && c->choices() > 0; }, toMakeUp.object()->ref(), "counter_dress_next",
        girl, reward);

  auto toNailsRef = toNails.object()->ref();
  guide(makeUp, "makeUpGuide", "counter_makeup",
        nextTouch(makeUpChooser.ref<LoadBabyMakeUp>(),
                  [makeUpButtons](const LoadBabyMakeUp& c) -> Object* {
                    const bool chosen[] = {c.isEyeShead, c.isBlush, c.isLipStick};
                    for (size_t i = 0; i < std::size(chosen); ++i)
                      if (!chosen[i]) return makeUpButtons[i].get();
                    return nullptr;
                  }),
        [toNailsRef] { return shown(toNailsRef); }, toNailsRef, "counter_makeup_next", girl, reward);

  auto toTillRef = toTill.object()->ref();
  auto nailsFirst = nailButtons[0];
  guide(nails, "nailsGuide", "counter_nails",
        nextTouch(nailsChooser.ref<LoadBabyNails>(), [nailsFirst](const LoadBabyNails&) { return nailsFirst.get(); }),
        [toTillRef] { return shown(toTillRef); }, toTillRef, "counter_nails_next", girl, reward);

  // The loading panel covers every screen and the girl.
  loading->SetAsLastSibling();
}

}  // namespace dresssetup
