// The puzzle choice "LevelSelection 1": four size tabs along the top, the twelve
// puzzles of the size on show in a 4 x 3 grid (each a picture of the puzzle with its
// star once completed), home in the top-left corner, and the loading overlay over
// everything once a puzzle is chosen.
#include <array>

#include "platform/audio/audio.h"
#include "platform/tween/tween.h"
#include "puzzle/level_selection_manager.h"
#include "puzzle/puzzle_sizes.h"
#include "scenes/puzzle/puzzle_glue.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "scenes/screen_kit.h"

namespace scenes::puzzle {

namespace {

using ::puzzle::kSizes;
using ::puzzle::PuzzleSize;

constexpr float kThumbHigh = 180;           // every puzzle picture is this high on its button
constexpr pf::Vec2 kFirstCell{660, 400};    // grid cells of 200 x 200, x 560..1360, y 300..900
constexpr float kCellStep = 200;
constexpr float kTabY = 120;
constexpr pf::Vec2 kTab{240, 130};

struct TabLook {
  const char* name;      // the button, after the operation and the list it opens
  const char* list;      // the list object's name
  const char* button;    // the button's picture
  const char* icon;      // a little board of as many tiles as the size has pieces
  const char* count;     // the number of pieces, written on the tab
  const char* voice;     // said when the tab is pressed
  void (LevelSelectionManager::*op)(pf::Object*);
};
const std::array<TabLook, 4> kTabs{{
    {"DefaultButtonRecentActive", "RecentActive", "ui/button_pink", "puzzle/grid_2by3", "6", "pieces_6",
     &LevelSelectionManager::DefaultButton},
    {"ThreeByThreeButtonList3by4", "List3by4", "ui/button_orange", "puzzle/grid_3by4", "12", "pieces_12",
     &LevelSelectionManager::ThreeByThreeButton},
    {"FourByFourButtonList4by4", "List4by4", "ui/button_green", "puzzle/grid_4by4", "16", "pieces_16",
     &LevelSelectionManager::FourByFourButton},
    {"FiveByFiveButtonList5by5", "List5by5", "ui/button_blue", "puzzle/grid_4by5", "20", "pieces_20",
     &LevelSelectionManager::FiveByFiveButton},
}};

// The twelve puzzle buttons of one size, each a picture of its puzzle on a white card.
void puzzleButtons(LevelSelectionManager& m, pf::Object& list, const PuzzleSize& s) {
  const float wide = kThumbHigh * float(s.columns) / float(s.rows);
  for (int n = 1; n <= ::puzzle::kFolders; ++n) {
    const pf::Vec2 at{kFirstCell.x + kCellStep * float((n - 1) % 4), kFirstCell.y + kCellStep * float((n - 1) / 4)};
    auto& card = kit::card(&list, "Card" + std::to_string(n), at, {wide + 14, kThumbHigh + 14}, pf::Color::white(), 18);
    card.raycastTarget = false;
    pf::Button& b =
        kit::makeButton(&list, std::to_string(n), at, {wide, kThumbHigh}, kit::pictureLook(thumbnail(s.tag, n)), {});
    pf::Object& button = *b.object();
    button.tag = std::string(s.tag);
    b.AddListener(kit::call(m, &LevelSelectionManager::ButtonClicked, button.ref()));
    auto& star = kit::picture(&button, LevelSelectionManager::kCompletedStar, "deco/star",
                              {at.x + wide / 2 - 6, at.y - kThumbHigh / 2 + 6}, {70, 70});
    star.raycastTarget = false;
    star.object()->SetActive(false);
    m.AllPuzzles.push_back(button.ref());
  }
}

void loadingOverlay(LevelSelectionManager& m) {
  pf::Object& o = kit::node(nullptr, "Loading", kit::kCentre, kit::kScreen);
  auto& shade = o.Add<pf::Image>();
  shade.color = pf::Color::hex(0x6a4fc8);  // nothing of the choice shows through
  shade.raycastTarget = true;  // swallows taps while it shows
  auto& piece = kit::picture(&o, "LoadingPiece", "puzzle/piece", {960, 330}, {220, 220});
  piece.raycastTarget = false;
  pf::tween::MoveY(*piece.object(), 300, 0.5f)
      ->SetEase(pf::Ease::InOutQuad)
      .SetLoops(-1, pf::LoopType::Yoyo)
      .SetDecorative();
  auto& circle = kit::picture(&o, "ProgressCircle", "ui/spinner", {960, 620}, {220, 220});
  circle.raycastTarget = false;
  m.Loading = o.ref();
  m.ProgressCircle = circle.ref<pf::Image>();
}

}  // namespace

std::string thumbnail(std::string_view tag, int folder) {
  return "puzzle/thumb_" + std::string(tag) + "_" + std::to_string(folder);
}

void buildSelection(pf::Scene&) {
  pf::Object& root = kit::screen(nullptr, "LevelSelection", "puzzle/selection_bg");
  kit::backgroundMusic("PuzzleChoiceMusic");
  auto& m = kit::node(&root, "LevelSelectionManager", {0, 0}, {0, 0}).Add<LevelSelectionManager>();
  kit::makeButton(&root, "Back", kit::kHomeArrowAt, kit::kHomeArrowSize, kit::pictureLook("ui/icon_home"),
                  kit::call(m, &LevelSelectionManager::Back));

  std::array<pf::Object*, 4> lists{};
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    pf::Object& list = kit::node(&root, kTabs[i].list, kit::kCentre, {800, 600});
    puzzleButtons(m, list, kSizes[i]);
    lists[i] = &list;
  }
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const TabLook& tab = kTabs[i];
    const pf::Vec2 at{570 + 260 * float(i), kTabY};
    // The tab of the list on show stands on a yellow glow.
    auto& mark = kit::card(&root, std::string("Shown") + tab.list, at, kTab + pf::Vec2{28, 28}, style::kYellow, 44);
    mark.raycastTarget = false;
    mark.object()->SetActive(false);
    lists[i]->Add<ShownMark>().mark = mark.object()->ref();
    kit::ButtonSpec look = kit::pictureLook(tab.button);
    look.icon = tab.icon;
    look.caption = tab.count;
    look.fontSize = 60;
    pf::Button& b = kit::makeButton(&root, tab.name, at, kTab, look, kit::call(m, tab.op, lists[i]->ref()));
    b.AddListener([voice = std::string(tab.voice)] { pf::Engine::get().audio().say(voice); });
  }
  m.RecentActive = lists[0]->ref();
  for (std::size_t i = 1; i < lists.size(); ++i) lists[i]->SetActive(false);

  pf::Object& gamePlay = kit::node(&root, "gamePlay", {0, 0}, {0, 0});
  auto& glue = gamePlay.Add<LoadSceneOnEnable>();
  glue.manager = m.ref<LevelSelectionManager>();
  glue.scene = kBoardScene;
  gamePlay.SetActive(false);
  m.gamePlay = gamePlay.ref();

  kit::screenPrompt(&root, "pick_puzzle");
  // The idle hint points at a puzzle of the list on show, the first without a star.
  kit::idleHint(&root).next = [mr = m.ref<LevelSelectionManager>()]() -> IdleHint::Target {
    const LevelSelectionManager* sel = mr.get();
    pf::Object* list = sel ? sel->RecentActive.get() : nullptr;
    if (!list) return {};
    pf::Object* first = nullptr;
    for (const auto& b : sel->AllPuzzles) {
      pf::Object* button = b.get();
      if (!button || button->parent() != list) continue;
      if (!first) first = button;
      const pf::Object* star = button->FindChild(LevelSelectionManager::kCompletedStar);
      if (!star || !star->activeSelf()) return {button, nullptr, "pick_puzzle"};
    }
    return {first, nullptr, "pick_puzzle"};
  };
  loadingOverlay(m);
}

}  // namespace scenes::puzzle
