/*
 * Turns queued pointer events into presses, clicks and drags on scene objects. The front end's
 * calls only filter by finger and queue; process() later drains the queue through handle(), which
 * hit-tests a press, remembers its press and drag targets, and uses them for the moves and release
 * that follow. Targets are held weakly because handlers may destroy objects between events.
 * Viewport and Camera convert between window and design pixels.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/draw.h"
#include "platform/ui/graphic.h"

namespace pf {

Viewport Viewport::fit(int w, int h) {
  Viewport v;
  // At least 1 pixel each way keeps the scale above zero, since toDesign() divides by it.
  v.windowW = std::max(1, w);
  v.windowH = std::max(1, h);
  // The smaller ratio lets the whole design fit; the rest becomes equal bars. A 1920x1200 window
  // gives min(1, 1.11) = 1 and offsetY = (1200 - 1080) / 2 = 60.
  v.scale = std::min(v.windowW / kDesignW, v.windowH / kDesignH);
  v.offsetX = (v.windowW - kDesignW * v.scale) / 2;
  v.offsetY = (v.windowH - kDesignH * v.scale) / 2;
  return v;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 d = Engine::get().input().viewport().toDesign({screen.x, screen.y});
  return {d.x, d.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = Engine::get().input().viewport().toScreen({world.x, world.y});
  return {s.x, s.y, world.z};
}

Camera& Camera::main() { return Engine::get().camera(); }

void InputSystem::pointerDown(Vec2 s, int finger) {
  // The first finger down owns the pointer until it is released; events of others are dropped.
  if (finger_ && *finger_ != finger) return;
  finger_ = finger;
  queue_.push_back({Event::Down, s});
}
void InputSystem::pointerMove(Vec2 s, int finger) {
  // With no finger down the move still passes, so the position follows a hovering mouse.
  if (finger_ && *finger_ != finger) return;
  queue_.push_back({Event::Move, s});
}
void InputSystem::pointerUp(Vec2 s, int finger) {
  if (!finger_ || *finger_ != finger) return;
  finger_.reset();
  queue_.push_back({Event::Up, s});
}

// Each match overwrites the one before, so the last object visited wins.
Object* InputSystem::hitTest(Vec2 design) const {
  Object* top = nullptr;
  ForEachDrawn(Engine::get(), [&](Object& o, float k) {
    auto* g = o.Get<Graphic>();
    if (!g || !g->enabled() || !g->raycastTarget) return;
    Rect r = o.worldRect();
    // Shrinks or grows the rectangle about its centre: x = 0, w = 100 with k = 0.5 becomes x = 25,
    // w = 50.
    if (k != 1) {
      Vec2 c = r.center();
      r = {c.x - r.w * k / 2, c.y - r.h * k / 2, r.w * k, r.h * k};
    }
    if (r.w > 0 && r.h > 0 && r.contains(design)) top = &o;
  });
  return top;
}

Component* InputSystem::dragTargetFrom(Object* o) const {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (dynamic_cast<DragHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

Object* InputSystem::pressTargetFrom(Object* o) const {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

namespace {
template <class H, class F>
void sendTo(Object* o, F&& f) {
  if (!o) return;
  // Iterates over a copy, as a handler may change the object's component list; each component's
  // state is checked just before its turn.
  auto comps = o->components();
  for (auto& c : comps)
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) f(*h);
}
}  // namespace

void InputSystem::process() {
  if (queue_.empty()) return;
  // Events queued by a handler are handled in this same call.
  while (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    handle(e);
  }
  ++activity_;
  // A copy: a listener may come or go while the others are told.
  auto told = listeners_;
  for (auto& [id, fn] : told) {
    // Skips a listener removed by one told earlier; one added meanwhile is not in the copy and
    // waits for the next call.
    bool still = std::any_of(listeners_.begin(), listeners_.end(), [id = id](auto& l) { return l.first == id; });
    if (still && fn) fn();
  }
}

int InputSystem::onActivity(std::function<void()> fn) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void InputSystem::removeActivityListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                   listeners_.end());
}

void InputSystem::handle(const Event& e) {
  Engine& eng = Engine::get();
  data_.delta = e.pos - pos_;
  pos_ = e.pos;
  data_.position = e.pos;
  data_.designPosition = viewport_.toDesign(e.pos);
  eng.markDirty();
  switch (e.kind) {
    case Event::Down: {
      held_ = true;
      dragging_ = false;
      pressPos_ = e.pos;
      data_.pressPosition = e.pos;
      Object* hit = hitTest(data_.designPosition);
      // Press and drag targets are searched separately from the same hit, so a button inside a
      // draggable parent can have both.
      Object* press = pressTargetFrom(hit);
      pressObj_ = press ? press->weak_from_this() : std::weak_ptr<Object>();
      Component* drag = dragTargetFrom(hit);
      dragObj_ = drag ? drag->object()->weak_from_this() : std::weak_ptr<Object>();
      data_.pointerPress = press;
      if (press) sendTo<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerDown(data_); });
      break;
    }
    case Event::Move: {
      if (!held_) break;
      auto dragObj = dragObj_.lock();
      if (!dragging_ && dragObj) {
        // Measured in design pixels, so the threshold feels the same in any window: at scale 0.5,
        // 6 window pixels make the 12 needed.
        Vec2 d = viewport_.toDesign(e.pos) - viewport_.toDesign(pressPos_);
        if (d.length() >= dragThreshold && dragObj->activeInHierarchy()) {
          dragging_ = true;
          // If one object takes both press and drag, it keeps the press and gets its OnPointerUp
          // at the release, without a click.
          if (auto p = pressObj_.lock(); p && p != dragObj) {
            sendTo<PointerHandler>(p.get(), [&](PointerHandler& h) { h.OnPointerUp(data_); });
            pressObj_.reset();  // a drag cancels the click
          }
          sendTo<DragHandler>(dragObj.get(), [&](DragHandler& h) { h.OnBeginDrag(data_); });
        }
      }
      // The move that starts the drag also reaches OnDrag, right after OnBeginDrag.
      if (dragging_ && dragObj) sendTo<DragHandler>(dragObj.get(), [&](DragHandler& h) { h.OnDrag(data_); });
      break;
    }
    case Event::Up: {
      held_ = false;
      auto press = pressObj_.lock();
      if (press) {
        sendTo<PointerHandler>(press.get(), [&](PointerHandler& h) { h.OnPointerUp(data_); });
        if (!dragging_) {
          // Tested anew after OnPointerUp, which may have changed the scene. Comparing press
          // targets rather than hits lets a press on one child and a release on another still
          // click their shared parent.
          Object* hit = hitTest(data_.designPosition);
          if (hit && pressTargetFrom(hit) == press.get() && press->activeInHierarchy())
            sendTo<PointerHandler>(press.get(), [&](PointerHandler& h) {
              if (h.pressable()) h.OnPointerClick(data_);
            });
        }
      }
      if (dragging_)
        if (auto d = dragObj_.lock()) sendTo<DragHandler>(d.get(), [&](DragHandler& h) { h.OnEndDrag(data_); });
      dragging_ = false;
      pressObj_.reset();
      dragObj_.reset();
      break;
    }
  }
}

}  // namespace pf
