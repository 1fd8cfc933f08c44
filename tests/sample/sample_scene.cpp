/*
 * Builds two small scenes out of code and supplies the components that make them respond.
 * registerSampleScene hands the engine a builder for each scene name. The first builder lays out
 * the board, then gives a Controller handles to the objects it must change, and binds each button
 * to one Controller operation. A press therefore runs from the button's listener through a handle
 * to the Controller, and from there through another handle to a label, image, sound or tween.
 * Handles are looked up at each use, so an object that is gone is skipped. The stored count and
 * the Hud object outlive a scene change.
 */
#include "tests/sample/sample_scene.h"

#include <cmath>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/services/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/particles.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

using pf::Color;
using pf::Object;
using pf::Ref;
using pf::Vec2;
using pf::Vec3;

namespace sample {

// ---- Controller ----------------------------------------------------------------------

// The stored count shows from the first drawn frame on, so it is set here, not in Start.
void Controller::Awake() {
  // Later passes this same name to Invoke, so the two strings must stay equal.
  RegisterMethod("ShowBadge", [this] { ShowBadge(); });
  setText(countLabel, std::to_string(pf::Prefs::instance().GetInt(kSampleCountKey, 0)));
}

// An empty handle, or an object without a Text, is passed over silently.
void Controller::setText(const Ref<Object>& o, const std::string& t) {
  if (auto* obj = o.get())
    if (auto* text = obj->Get<pf::Text>()) text->setText(t);
}

// The stored number is the master and the label only a copy: with 4 stored, a press writes 5 and
// then shows "5". A missing key counts as 0.
void Controller::CountUp() {
  auto& prefs = pf::Prefs::instance();
  int n = prefs.GetInt(kSampleCountKey, 0) + 1;
  prefs.SetInt(kSampleCountKey, n);
  setText(countLabel, std::to_string(n));
}

void Controller::Ding() {
  if (auto* o = ding.get())
    if (auto* src = o->Get<pf::AudioSource>()) src->Play();
}

void Controller::Later() { Invoke("ShowBadge", 1); }

void Controller::ShowBadge() {
  if (auto* o = badge.get()) o->SetActive(true);
}

void Controller::Wave() {
  auto* o = animated.get();
  auto* anim = o ? o->Get<pf::Animator>() : nullptr;
  if (!anim) return;
  // Any state other than "Wave" leads to "Wave". The label is read back from the animator after
  // Play, so it shows the state actually reached, not the one requested.
  anim->Play(anim->currentState() == "Wave" ? "Idle" : "Wave");
  setText(animLabel, anim->currentState());
}

void Controller::Fade() {
  auto* o = ghost.get();
  auto* img = o ? o->Get<pf::Image>() : nullptr;
  if (!img) return;
  // The callback runs half a second later, so it captures the handle rather than the object or
  // image pointer, and looks the object up again before switching it off.
  pf::tween::Fade(*img, 0, 0.5f)->OnComplete([g = ghost] {
    if (auto* obj = g.get()) obj->SetActive(false);
  });
}

void Controller::Sequence() { StartCoroutine(sequence()); }

pf::Task Controller::sequence() {
  // A complete run adds 5 to sequenceSteps but sets only four texts: the step after NextFrame is
  // counted without changing the label.
  ++sequenceSteps;
  setText(seqStatus, "waiting");
  co_await pf::WaitSeconds(1);
  ++sequenceSteps;
  setText(seqStatus, "game");
  co_await pf::WaitRealtime(1);
  ++sequenceSteps;
  setText(seqStatus, "real");
  co_await pf::NextFrame();
  ++sequenceSteps;
  co_await pf::EndOfFrame();
  ++sequenceSteps;
  setText(seqStatus, "done");
}

void Controller::Confetti() {
  if (auto* o = confetti.get())
    if (auto* p = o->Get<pf::ParticleBurst>()) p->Play();
}

void Controller::Next() { pf::Engine::get().LoadScene(kSampleSecondScene); }

void Controller::LoadAsync() {
  if (pending) return;  // one load at a time
  pending = pf::Engine::get().LoadSceneAsync(kSampleSecondScene);
  // A refused load leaves pending empty, so a later press can try again.
  if (!pending) return;
  // Activation is held back before the coroutine starts, otherwise the scene could change before
  // the gauge has been shown. asyncLoad gives the permission at its end.
  pending->allowSceneActivation = false;
  StartCoroutine(asyncLoad(pending));
}

void Controller::showProgress(float p) {
  if (auto* o = gauge.get())
    if (auto* img = o->Get<pf::Image>()) img->fillAmount = p;
}

// No lambda in here: clang 14 crashes at -O2 splitting a coroutine that loops and
// holds one.
pf::Task Controller::asyncLoad(std::shared_ptr<pf::AsyncOperation> op) {
  // The operation is taken by value, so the coroutine keeps its own share of it across every wait.
  // The loop ends at 0.9, not 1, because activation is allowed only further down: the load must be
  // able to get this far while still held back.
  while (op->progress() < 0.9f) {
    showProgress(op->progress());
    co_await pf::NextFrame();
  }
  // The value that ends the loop has not been drawn yet, so it is shown once more and left visible
  // for half a second before the switch.
  showProgress(op->progress());
  co_await pf::WaitRealtime(0.5);
  op->allowSceneActivation = true;
}

// Any positive scale becomes 0 and 0 becomes 1, so a scale of 2 comes back as 1 after two presses.
void Controller::Pause() { pf::Time::setTimeScale(pf::Time::timeScale() > 0 ? 0.f : 1.f); }

// ---- DragPiece ------------------------------------------------------------------------

void DragPiece::OnBeginDrag(pf::PointerEventData& e) {
  // The grip is measured from where the press began, not from where the drag was noticed, so the
  // piece does not jump. Piece at (900, 520), press at (910, 500): grab_ is (-10, 20), and a
  // pointer at (1000, 600) puts the piece at (990, 620).
  home_ = object()->position();
  Vec2 press = pf::Engine::get().input().viewport().toDesign(e.pressPosition);
  grab_ = home_.xy() - press;
}

void DragPiece::OnDrag(pf::PointerEventData& e) {
  Vec2 p = e.designPosition + grab_;
  object()->setPosition({p.x, p.y, home_.z});
}

void DragPiece::OnEndDrag(pf::PointerEventData&) {
  // The basket is checked before the piece moves home, while it still lies where it was let go. It
  // returns home whether or not the drop counted.
  if (overBasket()) {
    ++drops;
    if (auto* o = dropsLabel.get())
      if (auto* t = o->Get<pf::Text>()) t->setText(std::to_string(drops));
  }
  object()->setPosition(home_);
}

void DragPiece::OnTriggerEnter2D(pf::Collider2D& other) {
  // A count rather than a flag: after entering two basket colliders and leaving one, touching_ is
  // still 1.
  if (other.object() && other.object()->tag == basketTag) ++touching_;
}

void DragPiece::OnTriggerExit2D(pf::Collider2D& other) {
  // The check against 0 keeps an exit without a matching enter from making the count negative,
  // which would swallow the next enter.
  if (other.object() && other.object()->tag == basketTag && touching_ > 0) --touching_;
}

// ---- small components -------------------------------------------------------------------

void LoadCounter::Update() {
  // Polled each frame, but the text is rewritten only when the number has changed.
  uint64_t n = pf::Engine::get().sceneLoads();
  if (n == shown_) return;
  shown_ = n;
  if (auto* t = object()->Get<pf::Text>()) t->setText("Loads: " + std::to_string(n));
}

void Spinner::Update() { object()->localRotation += degreesPerSecond * pf::Time::deltaTime(); }

void Drifter::Update() {
  // The place is computed from the clock instead of being added up, so frame length causes no
  // drift. With the vertical swing at 0.7 of the horizontal rate, the path closes only after 10
  // swings across and 7 up and down.
  float t = float(pf::Time::time()) * speed + phase;
  object()->localPosition = {centre.x + radius.x * std::sin(t), centre.y + radius.y * std::cos(0.7f * t), 0};
}

}  // namespace sample

// ---- building -------------------------------------------------------------------------

namespace {

// pos is given in design coordinates whatever the parent; the parent's position is subtracted to
// get the local one. On the board at (960, 540), a box at (200, 250) gets (-760, -290). Only the
// offset is removed, so a parent must not be turned or scaled while its children are being placed.
Object& box(pf::Scene& s, Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
  Object& o = s.Create(name, parent);
  o.localPosition = {pos.x, pos.y, 0};
  if (parent) {
    Vec3 pp = parent->position();
    o.localPosition = {pos.x - pp.x, pos.y - pp.y, 0};
  }
  o.size = size;
  return o;
}

pf::Image& plain(Object& o, Color c, float radius = 0) {
  auto& img = o.Add<pf::Image>();
  img.color = c;
  img.cornerRadius = radius;
  return img;
}

pf::Text& label(Object& o, const std::string& text, float size = 44) {
  auto& t = o.Add<pf::Text>(text, size);
  return t;
}

// A button named after what it calls, with its caption on a child label.
Object& button(pf::Scene& s, Object* parent, const std::string& name, const std::string& caption, Vec2 pos,
               std::function<void()> action) {
  Object& o = box(s, parent, name, pos, {240, 120});
  plain(o, Color::hex(0xffb547), 28);
  o.Add<pf::Button>().AddListener(std::move(action));
  // Using the button's own pos gives a local offset of zero, which centres the caption.
  Object& cap = box(s, &o, "Label", pos, {230, 110});
  label(cap, caption, 40);
  return o;
}

// Calls a Controller operation through a handle, so a stale button does nothing.
std::function<void()> call(sample::Controller& c, void (sample::Controller::*op)()) {
  return [r = c.ref<sample::Controller>(), op] {
    if (auto* p = r.get()) (p->*op)();
  };
}

std::shared_ptr<const pf::AnimatorController> blinkerStates() {
  auto c = std::make_shared<pf::AnimatorController>();
  c->name = "Blinker";
  c->defaultState = "Idle";
  // Both clips write scale and rotation, so switching leaves nothing behind from the other one.
  // Idle swings the scale between 0.95 and 1.05; Wave makes one full swing of 15 degrees either
  // way in 0.5 seconds.
  c->clips.push_back({"Idle", 1.f, true, [](Object& o, float t) {
                        float k = 1 + 0.05f * std::sin(t * 6.2831853f);
                        o.localScale = {k, k, 1};
                        o.localRotation = 0;
                      }});
  c->clips.push_back({"Wave", 0.5f, true, [](Object& o, float t) {
                        o.localScale = {1, 1, 1};
                        o.localRotation = 15 * std::sin(t / 0.5f * 6.2831853f);
                      }});
  return c;
}

void addScaledLoad(pf::Scene& s, Object& board, const SampleScale& scale) {
  std::vector<Object*> tiles;
  if (scale.objects > 0) {
    Object& layer = box(s, &board, "Tiles", {960, 540}, {1920, 1080});
    // Picks a column count that makes square cells suit a 16:9 board. For 144 tiles the root is
    // 16, so step is 120 and the 9 rows fill 1080.
    int cols = std::max(1, int(std::ceil(std::sqrt(scale.objects * 16.0 / 9.0))));
    float step = 1920.f / cols;
    for (int i = 0; i < scale.objects; ++i) {
      Vec2 p{step * (i % cols + 0.5f), step * (i / cols + 0.5f)};
      Object& t = box(s, &layer, "Tile", p, {step * 0.6f, step * 0.6f});
      auto& img = plain(t, pf::Random::ColorHSV(0, 1, 0.3f, 0.5f, 0.9f, 1), 4);
      img.color.a = 0.35f;
      img.raycastTarget = false;
      if (i % 4 == 0) t.Add<sample::Spinner>().degreesPerSecond = pf::Random::Range(-120.f, 120.f);
      tiles.push_back(&t);
    }
  }
  for (int i = 0; i < scale.tweens; ++i) {
    // Tweens are dealt out to the tiles in turn, so with 3 tiles the fourth tween lands on the
    // first tile again. Without tiles each tween gets a small box of its own.
    Object* o = tiles.empty() ? nullptr : tiles[size_t(i) % tiles.size()];
    if (!o) {
      o = &box(s, &board, "Tweener", {pf::Random::Range(40.f, 1880.f), pf::Random::Range(40.f, 1040.f)}, {24, 24});
      plain(*o, Color::hex(0x5e60ce, 0.4f)).raycastTarget = false;
    }
    // Durations run from 0.5 to 1.1 seconds in seven steps, so neighbours do not move in unison.
    pf::tween::MoveLocalY(*o, o->localPosition.y + 20, 0.5f + 0.1f * float(i % 7))
        ->SetLoops(-1, pf::LoopType::Yoyo)
        .SetEase(pf::Ease::InOutQuad);
  }
  if (scale.triggers > 0) {
    Object& layer = box(s, &board, "Drifters", {960, 540}, {1920, 1080});
    for (int i = 0; i < scale.triggers; ++i) {
      Object& d = box(s, &layer, "Drifter", {960, 540}, {36, 36});
      plain(d, Color::hex(0x3bceac, 0.6f), 8).raycastTarget = false;
      d.Add<pf::Collider2D>();
      auto& dr = d.Add<sample::Drifter>();
      // Paths in the layer's own frame, which sits on the board's centre.
      dr.centre = {pf::Random::Range(-760.f, 760.f), pf::Random::Range(-340.f, 340.f)};
      // The largest centre plus the largest radius is 960 across and 500 down, so a drifter's
      // middle stays within the 1920 x 1080 layer.
      dr.radius = {pf::Random::Range(40.f, 200.f), pf::Random::Range(40.f, 160.f)};
      dr.phase = pf::Random::Range(0.f, 6.2831853f);
      dr.speed = pf::Random::Range(0.5f, 2.f);
    }
  }
}

// The top bar survives scene loads; it is made once, by whichever sample scene comes first.
void ensureHud(pf::Scene& s) {
  bool have = false;
  // have is overwritten at each object, so the walk has to stop at the match, which is why the
  // callback then returns false. Only a root object counts as the Hud.
  pf::Engine::get().forEachObject([&](Object& o) {
    have = o.name == "Hud" && !o.parent();
    return !have;
  });
  if (have) return;
  Object& hud = box(s, nullptr, "Hud", {1720, 60}, {360, 80});
  label(hud, "Loads: 0", 36);
  hud.Add<sample::LoadCounter>();
  pf::Engine::get().DontDestroyOnLoad(hud);
}

}  // namespace

void buildSampleScene(pf::Scene& s) { buildSampleScene(s, SampleScale{}); }

void buildSampleScene(pf::Scene& s, const SampleScale& scale) {
  Object& board = box(s, nullptr, "Board", {960, 540}, {1920, 1080});
  plain(board, Color::hex(0xfff4e0)).raycastTarget = false;
  addScaledLoad(s, board, scale);

  label(box(s, &board, "Title", {960, 70}, {1000, 90}), "Sample board", 60);

  Object& star = box(s, &board, "Star", {200, 250}, {160, 160});
  star.Add<pf::Image>(pf::Resources::sprite("sample/star"));

  Object& panel = box(s, &board, "Panel", {520, 250}, {260, 160});
  plain(panel, Color::hex(0x8ecae6), 24);
  Object& count = box(s, &panel, "Count", {520, 250}, {240, 140});
  label(count, "0", 64);

  Object& gaugeBack = box(s, &board, "GaugeBack", {960, 200}, {420, 60});
  plain(gaugeBack, Color::hex(0x3a2a55, 0.3f), 30);
  Object& gauge = box(s, &board, "Gauge", {960, 200}, {400, 44});
  auto& gaugeImg = plain(gauge, Color::hex(0x3bceac), 22);
  // With a horizontal fill, fillAmount is the share of the width shown: 0.45 shows 180 of 400. It
  // stays at 0 until LoadAsync reports progress.
  gaugeImg.fillMethod = pf::FillMethod::Horizontal;
  gaugeImg.fillAmount = 0;

  Object& seq = box(s, &board, "SeqStatus", {960, 310}, {500, 70});
  label(seq, "idle", 44);

  Object& badge = box(s, &board, "Badge", {1300, 250}, {220, 110});
  plain(badge, Color::hex(0xff5d8f), 40);
  label(box(s, &badge, "BadgeLabel", {1300, 250}, {200, 100}), "Later!", 44);
  badge.SetActive(false);

  Object& ghost = box(s, &board, "Ghost", {1620, 250}, {160, 160});
  plain(ghost, Color::hex(0x5e60ce), 80);

  Object& bouncer = box(s, &board, "Bouncer", {200, 520}, {120, 120});
  plain(bouncer, Color::hex(0xffd23f), 60);
  // The board's centre is the origin here, so the bouncer goes from -20 to -100, which is upwards
  // because y grows downwards.
  pf::tween::MoveLocalY(bouncer, bouncer.localPosition.y - 80, 0.8f)
      ->SetLoops(-1, pf::LoopType::Yoyo)
      .SetEase(pf::Ease::OutBounce);

  Object& blinker = box(s, &board, "Blinker", {520, 500}, {140, 140});
  plain(blinker, Color::hex(0xff8fab), 30);
  blinker.Add<pf::Animator>().runtimeAnimatorController = blinkerStates();
  Object& animLabel = box(s, &board, "AnimState", {520, 620}, {260, 60});
  label(animLabel, "Idle", 40);

  Object& basket = box(s, &board, "Basket", {1400, 520}, {280, 200});
  // DragPiece compares this tag with its basketTag, which is not set here, so its default has to
  // match.
  basket.tag = "Basket";
  plain(basket, Color::hex(0xa0522d), 24);
  basket.Add<pf::Collider2D>();
  Object& drops = box(s, &board, "Drops", {1400, 660}, {200, 60});
  label(drops, "0", 48);

  Object& piece = box(s, &board, "Piece", {900, 520}, {140, 140});
  piece.tag = "Piece";
  plain(piece, Color::hex(0xe63946), 70);
  piece.Add<pf::Collider2D>();
  piece.Add<sample::DragPiece>().dropsLabel = drops.ref();

  Object& sparkles = box(s, &board, "Sparkles", {960, 540}, {10, 10});
  auto& burst = sparkles.Add<pf::ParticleBurst>();
  burst.count = 30;

  Object& dingSource = box(s, &board, "DingSource", {0, 0}, {0, 0});
  auto& src = dingSource.Add<pf::AudioSource>();
  src.clip = pf::Engine::get().audio().clip("Button");

  auto& c = board.Add<sample::Controller>();
  // Awake writes the stored count through countLabel, so this handle must be set by the time it
  // runs.
  c.countLabel = count.ref();
  c.badge = badge.ref();
  c.ghost = ghost.ref();
  c.animated = blinker.ref();
  c.animLabel = animLabel.ref();
  c.seqStatus = seq.ref();
  c.gauge = gauge.ref();
  c.confetti = sparkles.ref();
  c.ding = dingSource.ref();

  using C = sample::Controller;
  // Five columns 300 apart leave a gap of 60 between buttons 240 wide.
  const float row1 = 770, row2 = 920;
  button(s, &board, "CountUp", "Count", {360, row1}, call(c, &C::CountUp));
  button(s, &board, "Ding", "Ding", {660, row1}, call(c, &C::Ding));
  button(s, &board, "Later", "Later", {960, row1}, call(c, &C::Later));
  button(s, &board, "Wave", "Wave", {1260, row1}, call(c, &C::Wave));
  button(s, &board, "Fade", "Fade", {1560, row1}, call(c, &C::Fade));
  button(s, &board, "Sequence", "Wait", {360, row2}, call(c, &C::Sequence));
  button(s, &board, "Confetti", "Confetti", {660, row2}, call(c, &C::Confetti));
  button(s, &board, "Next", "Next", {960, row2}, call(c, &C::Next));
  button(s, &board, "LoadAsync", "Load", {1260, row2}, call(c, &C::LoadAsync));
  button(s, &board, "Pause", "Pause", {1560, row2}, call(c, &C::Pause));

  ensureHud(s);
}

void buildSampleSecondScene(pf::Scene& s) {
  Object& board = box(s, nullptr, "Board", {960, 540}, {1920, 1080});
  plain(board, Color::hex(0xe0f4ff)).raycastTarget = false;
  label(box(s, &board, "Title", {960, 70}, {1000, 90}), "Second board", 60);
  button(s, &board, "Back", "Back", {960, 600}, [] { pf::Engine::get().LoadScene(kSampleScene); });
  ensureHud(s);
}

void registerSampleScene(const SampleScale& scale) {
  auto& e = pf::Engine::get();
  // The scale is copied into the builder, because the builder runs at each later load, when the
  // caller's argument may be gone. Coming back from the second scene thus rebuilds the first with
  // the same load.
  e.RegisterScene(kSampleScene, [scale](pf::Scene& s) { buildSampleScene(s, scale); });
  e.RegisterScene(kSampleSecondScene, buildSampleSecondScene);
}
