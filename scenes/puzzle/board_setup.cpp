// The puzzle board "PuzzleBoard": the boards of the four sizes on the left (only the
// one played is shown: a wooden frame, the complete picture faint under dashed slot
// outlines, the slots "Puzzle1".."PuzzleN"), the piece trays on the green mat on the
// right, drawn after the boards so that a piece is always above the slots, back and
// reset above the tray, the complete picture that fades in over the board, and
// the win and leave panels above everything.
#include "garage/drag_objects.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/ui/particles.h"
#include "puzzle/test_script.h"
#include "puzzle/trigger_handler.h"
#include "scenes/puzzle/puzzle_glue.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "scenes/screen_kit.h"

namespace scenes::puzzle {

namespace {

using ::puzzle::kSizes;
using ::puzzle::PuzzleSize;

constexpr pf::Vec2 kBoardAt{520, 540};
constexpr pf::Vec2 kTrayAt{1470, 595};  // x 1060..1880, y 200..990
constexpr pf::Vec2 kTraySize{820, 790};
// Back and reset stand in the strip above the tray: the widest board leaves no room
// for them at its left.
constexpr pf::Vec2 kBackAt{1150, 105};
constexpr pf::Vec2 kResetAt{1330, 105};
constexpr float kTrayScale = 0.8f;      // a piece in the tray, of its size on the board
constexpr float kTriggerShare = 0.6f;   // trigger boxes of slots and pieces, of their side
constexpr float kFaint = 0.35f;         // the complete picture under the slots
constexpr float kFrame = 26;            // the board's wooden edge

// What differs between the sizes in the scene: the field names and the tray grid.
struct SizeLook {
  const char* board;
  int trayColumns, trayRows;
};
constexpr SizeLook kLooks[] = {{"TwoBy3", 3, 2}, {"ThreeBy4", 4, 3}, {"FourBy4", 4, 4}, {"FiveBy5", 5, 4}};

pf::Vec2 boardSize(const PuzzleSize& s) { return {s.cell * float(s.columns), s.cell * float(s.rows)}; }

// Centre of piece k (1..N) on the board, counted left to right from the top.
pf::Vec2 cellCentre(const PuzzleSize& s, int k) {
  const pf::Vec2 size = boardSize(s);
  return {kBoardAt.x - size.x / 2 + s.cell * (float((k - 1) % s.columns) + 0.5f),
          kBoardAt.y - size.y / 2 + s.cell * (float((k - 1) / s.columns) + 0.5f)};
}

// A piece as the logic copies it: a picture (given at the copy) that can be dragged,
// with a trigger box; built in the next free cell of the tray it is made in.
pf::Object& piece(pf::Object* parent, const PuzzleSize& s, const std::string& name) {
  pf::Object& o = pf::Engine::get().Create(name, parent);
  o.size = {s.cell, s.cell};
  o.localScale = {kTrayScale, kTrayScale, 1};
  o.Add<pf::Image>().preserveAspect = false;
  o.Add<pf::Collider2D>().size = {s.cell * kTriggerShare, s.cell * kTriggerShare};
  o.Add<DragObject2>();
  o.Add<PieceToFront>();
  if (auto* grid = parent ? parent->Get<TrayGrid>() : nullptr) o.localPosition = grid->nextCell();
  return o;
}

// Slot k: transparent until its piece arrives, with its trigger box, snap sound and
// sparkles; a dashed outline under it shows where a piece goes.
void slot(pf::Object& board, const PuzzleSize& s, int k) {
  const std::string n = std::to_string(k);
  const pf::Vec2 at = cellCentre(s, k);
  auto& outline = kit::picture(&board, "Outline" + n, "puzzle/slot_outline", at, {s.cell, s.cell});
  outline.raycastTarget = false;
  outline.preserveAspect = false;
  pf::Object& o = kit::node(&board, "Puzzle" + n, at, {s.cell, s.cell});
  auto& img = o.Add<pf::Image>();
  img.color.a = 0;
  img.raycastTarget = false;
  img.preserveAspect = false;
  o.Add<pf::Collider2D>().size = {s.cell * kTriggerShare, s.cell * kTriggerShare};
  o.Add<pf::AudioSource>().clip = pf::Engine::get().audio().clip("Snap");
  o.Add<TriggerHandler>();
  auto& sparkle = kit::node(&o, TriggerHandler::kParticles, at, {0, 0}).Add<pf::ParticleBurst>();
  sparkle.count = 16;
  sparkle.lifetime = 0.9f;
  sparkle.speed = 420;
  sparkle.gravity = 500;
  sparkle.particleSize = 44;
  sparkle.sprite = pf::Resources::sprite("deco/sparkles");
  sparkle.colors = {pf::Color::white()};
  // Its own sequence: decoration never moves the draws of the next puzzle's shuffle.
  sparkle.seed = 0x5107u + std::uint32_t(k) * 7919u;
}

void board(TestScript& t, pf::Object& root, std::size_t i) {
  const PuzzleSize& s = kSizes[i];
  const pf::Vec2 size = boardSize(s);
  // The frame shows with its board: a wooden edge round a cream face.
  auto& frame = kit::card(&root, std::string("Frame") + std::string(s.tag), kBoardAt,
                          size + pf::Vec2{2 * kFrame, 2 * kFrame}, pf::Color::hex(0x8a5a2e), 30);
  frame.raycastTarget = false;
  kit::card(frame.object(), std::string("Face") + std::string(s.tag), kBoardAt, size, style::kPanel, 8).raycastTarget =
      false;
  frame.object()->SetActive(false);

  auto& faint = kit::card(&root, kLooks[i].board, kBoardAt, size, pf::Color::white(), 0);
  faint.color.a = kFaint;
  faint.raycastTarget = false;
  faint.preserveAspect = false;
  pf::Object& b = *faint.object();
  b.Add<ShownMark>().mark = frame.object()->ref();
  for (int k = 1; k <= s.pieces; ++k) slot(b, s, k);
  b.SetActive(false);
  pf::Ref<pf::Object>* boards[] = {&t.TwoBy3, &t.ThreeBy4, &t.FourBy4, &t.FiveBy5};
  *boards[i] = b.ref();
}

void tray(TestScript& t, pf::Object& root, std::size_t i) {
  const PuzzleSize& s = kSizes[i];
  const std::string tag(s.tag);
  pf::Object& o = kit::node(&root, "Puzzles" + tag + "Obj", kTrayAt, kTraySize);
  pf::Object& content = kit::node(&o, "content" + tag, kTrayAt, kTraySize);
  auto& grid = content.Add<TrayGrid>();
  grid.columns = kLooks[i].trayColumns;
  grid.rows = kLooks[i].trayRows;
  grid.cell = {kTraySize.x / float(grid.columns), kTraySize.y / float(grid.rows)};
  o.SetActive(false);
  // The template: a builder makes each copy afresh, in the next cell of its tray.
  const std::string name = "imagePrefab" + tag;
  pf::Object& tmpl = piece(&root, s, name);
  tmpl.SetActive(false);
  pf::Engine::get().SetPrefab(tmpl, [&s, name](pf::Object* parent) -> pf::Object& { return piece(parent, s, name); });

  pf::Ref<pf::Object>* trays[] = {&t.Puzzles2by3Obj, &t.Puzzles3by4Obj, &t.Puzzles4by4Obj, &t.Puzzles5by5Obj};
  pf::Ref<pf::Object>* contents[] = {&t.content2by3, &t.content3by4, &t.content4by4, &t.content5by5};
  pf::Ref<pf::Object>* prefabs[] = {&t.imagePrefab2by3, &t.imagePrefab3by4, &t.imagePrefab4by4, &t.imagePrefab5by5};
  *trays[i] = o.ref();
  *contents[i] = content.ref();
  *prefabs[i] = tmpl.ref();
}

// The complete picture over the board, hidden, clear and unfilled until the end.
void finalImage(TestScript& t, pf::Object& root) {
  pf::Object& o = kit::node(&root, "FinalImage", kBoardAt, {900, 900});
  auto& img = o.Add<pf::Image>();
  img.preserveAspect = true;  // every board is 900 high: the picture covers the one played
  img.raycastTarget = false;
  img.color.a = 0;
  img.fillMethod = pf::FillMethod::Horizontal;
  img.fillAmount = 0;
  o.Add<pf::AudioSource>().clip = pf::Engine::get().audio().clip("Win");
  o.SetActive(false);
  t.FinalImage = img.ref<pf::Image>();
}

void winPanel(TestScript& t) {
  pf::Object& o = kit::node(nullptr, "WinPanel", kTrayAt, {760, 820});
  auto& face = o.Add<pf::Image>(pf::Resources::sprite("ui/panel_green"));
  face.preserveAspect = false;
  auto& star = kit::picture(&o, "WinStar", "deco/star", {kTrayAt.x, kTrayAt.y - 100}, {340, 340});
  star.raycastTarget = false;
  pf::Button& next = kit::makeButton(&o, "NextLevelButton", {kTrayAt.x, kTrayAt.y + 220}, {240, 255},
                                     kit::pictureLook("ui/icon_next"), kit::call(t, &TestScript::NextPuzzle));
  next.object()->SetActive(false);
  kit::screenPrompt(&o, "well_done");
  kit::idleHint(&o).point(next.object(), "next_puzzle");
  o.localScale = {0, 0, 1};
  o.SetActive(false);
  t.WinPanel = o.ref();
  t.WinStar = star.object()->ref();
  t.NextLevelButton = next.object()->ref();
}

void leavePanel(TestScript& t) {
  pf::Object& o = kit::node(nullptr, "LeavePanel", kit::kCentre, kit::kScreen);
  auto& shade = o.Add<pf::Image>();
  shade.color = style::kShade;  // swallows every tap around the panel
  auto& card = kit::picture(&o, "LeaveCard", "ui/panel_orange", {960, 540}, {900, 630});
  card.preserveAspect = false;
  kit::picture(&o, "LeavePicture", "puzzle/piece", {960, 400}, {220, 220}).raycastTarget = false;
  pf::Button& yes = kit::makeButton(&o, "YesLeaveBtn", {800, 650}, {200, 212}, kit::pictureLook("ui/icon_ok"),
                                    kit::call(t, &TestScript::YesLeaveBtn));
  kit::makeButton(&o, "NoLeaveBtn", {1120, 650}, {200, 212}, kit::pictureLook("ui/icon_close"),
                  kit::call(t, &TestScript::NoLeaveBtn));
  kit::screenPrompt(&o, "leave_puzzle");
  // The child asked to leave: a child who stops is shown the way out.
  kit::idleHint(&o).point(yes.object(), "leave_puzzle");
  o.localScale = {0, 0, 1};
  o.SetActive(false);
  t.LeavePanel = o.ref();
}

}  // namespace

void buildBoard(pf::Scene&) {
  pf::Object& root = kit::screen(nullptr, kBoardScene, "puzzle/board_bg");
  kit::backgroundMusic("PuzzleBoardMusic");
  auto& t = kit::node(&root, "TestScript", {0, 0}, {0, 0}).Add<TestScript>();
  for (std::size_t i = 0; i < kSizes.size(); ++i) board(t, root, i);
  finalImage(t, root);
  for (std::size_t i = 0; i < kSizes.size(); ++i) tray(t, root, i);
  t.ResetButton = kit::makeButton(&root, "ResetButton", kResetAt, kit::kHomeArrowSize, kit::pictureLook("ui/icon_retry"),
                                  kit::call(t, &TestScript::ResetPuzzle))
                      .object()
                      ->ref();
  kit::makeButton(&root, "BackToLevelSelection", kBackAt, kit::kHomeArrowSize,
                  kit::pictureLook("ui/icon_back"), kit::call(t, &TestScript::BackToLevelSelection));
  t.winCelebration = kit::celebration(&root, "winCelebration", kBoardAt).ref<Celebration>();
  kit::screenPrompt(&root, "place_pieces");
  // A child who stops is shown a piece still in the tray travelling to its slot.
  kit::idleHint(&root).next = [tr = t.ref<TestScript>()]() -> IdleHint::Target {
    const TestScript* b = tr.get();
    pf::Object* p = b ? b->pieceToPlace() : nullptr;
    if (!p) return {};
    return {p, b->slotFor(p), "place_pieces"};
  };
  winPanel(t);
  leavePanel(t);
}

}  // namespace scenes::puzzle
