// One pointer for mouse and touch. The front end queues presses, moves and releases in
// window pixels; at the start of each frame they are hit-tested against what is drawn
// (topmost first) and turned into clicks or drags. Drags go to enabled handlers only.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/types.h"

namespace pf {

class Object;
class Component;

// Design resolution and how it is letterboxed into the window.
struct Viewport {
  static constexpr float kDesignW = 1920, kDesignH = 1080;
  int windowW = 1920, windowH = 1080;
  float scale = 1, offsetX = 0, offsetY = 0;
  static Viewport fit(int windowW, int windowH);
  Vec2 toDesign(Vec2 screen) const { return {(screen.x - offsetX) / scale, (screen.y - offsetY) / scale}; }
  Vec2 toScreen(Vec2 design) const { return {design.x * scale + offsetX, design.y * scale + offsetY}; }
  bool operator==(const Viewport&) const = default;  // the same window size and letterbox
};

struct PointerEventData {
  Vec2 position;        // window pixels
  Vec2 designPosition;  // design pixels
  Vec2 pressPosition;   // window pixels at the press
  Vec2 delta;           // window pixels since the last event
  Object* pointerPress = nullptr;
};

// Implemented by components that take drags.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
};

// Implemented by components that take presses and clicks (buttons).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  // A pressable that refuses the press lets it through to nothing (no click).
  virtual bool pressable() const { return true; }
};

// Orthographic camera: world units are design pixels; depth is carried through.
class Camera {
 public:
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  static Camera& main();
};

class InputSystem {
 public:
  float dragThreshold = 12;  // design pixels

  void setViewport(const Viewport& v) { viewport_ = v; }
  const Viewport& viewport() const { return viewport_; }

  // Queued by the front end (window pixels); a second finger while one is down is ignored.
  void pointerDown(Vec2 screen, int finger = 0);
  void pointerMove(Vec2 screen, int finger = 0);
  void pointerUp(Vec2 screen, int finger = 0);
  bool hasQueuedEvents() const { return !queue_.empty(); }

  Vec2 mousePosition() const { return pos_; }  // window pixels
  bool pointerHeld() const { return held_; }
  // The topmost drawn object under a design point that takes pointer hits.
  Object* hitTest(Vec2 design) const;

  // Called by the engine at the start of the frame.
  void process();

  // Input activity, for what waits on the child (idle hints): how many frames had
  // pointer events so far, and listeners told once in each such frame, after the events
  // were handled. A listener may add or remove listeners while it is told.
  uint64_t activity() const { return activity_; }
  int onActivity(std::function<void()> fn);
  void removeActivityListener(int id);

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    Vec2 pos;
  };
  void handle(const Event& e);
  Component* dragTargetFrom(Object* o) const;
  Object* pressTargetFrom(Object* o) const;

  Viewport viewport_;
  std::deque<Event> queue_;
  std::optional<int> finger_;
  Vec2 pos_;
  bool held_ = false;
  bool dragging_ = false;
  Vec2 pressPos_;
  std::weak_ptr<Object> pressObj_;   // the button-like handler that took the press
  std::weak_ptr<Object> dragObj_;    // the object whose handlers take the drag
  PointerEventData data_;
  uint64_t activity_ = 0;
  int nextListener_ = 1;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace pf
