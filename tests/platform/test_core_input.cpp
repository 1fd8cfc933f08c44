// Pointer input: hit testing, clicks against drags, and which handlers hear a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/selection.h"
#include "tests/sample/sample_driver.h"

using pf::Object;
using pf::Scene;
using pf::Vec2;
using Lines = std::vector<std::string>;

namespace {

class DragLog : public pf::Component, public pf::DragHandler {
  PF_COMPONENT(DragLog)
 public:
  std::string id;
  Lines* log = nullptr;
  void OnBeginDrag(pf::PointerEventData&) override { log->push_back(id + ".begin"); }
  void OnDrag(pf::PointerEventData&) override {
    if (log->empty() || log->back() != id + ".drag") log->push_back(id + ".drag");
  }
  void OnEndDrag(pf::PointerEventData&) override { log->push_back(id + ".end"); }
};

Object& target(Scene& s, const std::string& name, Vec2 at, Object* parent = nullptr) {
  Object& o = s.Create(name, parent);
  o.localPosition = {at.x, at.y, 0};
  if (parent) o.localPosition = {at.x - parent->position().x, at.y - parent->position().y, 0};
  o.size = {200, 200};
  o.Add<pf::Image>();
  return o;
}

struct Board {
  Lines log;
  sample::Driver d{nullptr};
  ~Board() { d.engine.reset(); }
  pf::InputSystem& in() { return d.engine->input(); }
  // Press, move by `path` (one frame each), release; all in design pixels (window = design).
  void gesture(Vec2 from, const std::vector<Vec2>& path) {
    in().pointerDown(from);
    d.frames(1);
    Vec2 at = from;
    for (Vec2 p : path) {
      at = p;
      in().pointerMove(at);
      d.frames(1);
    }
    in().pointerUp(at);
    d.frames(1);
  }
};

}  // namespace

// A press that moves less than the threshold stays a click; beyond it, a drag begins
// and the click is cancelled.
TEST(Pointer, ClickOrDragByDistanceMoved) {
  struct Case {
    float moved;
    Lines want;
  };
  const Case cases[] = {
      {0, {"click"}},
      {11, {"click"}},
      {12, {"card.begin", "card.drag", "card.end"}},
      {150, {"card.begin", "card.drag", "card.end"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.moved);
    Board b;
    b.d.engine->RegisterScene("T", [&](Scene& s) {
      Object& card = target(s, "Card", {500, 500});
      card.Add<pf::Button>().AddListener([&] { b.log.push_back("click"); });
      auto& dl = card.Add<DragLog>();
      dl.id = "card";
      dl.log = &b.log;
    });
    b.d.engine->LoadSceneNow("T");
    b.gesture({500, 500}, {{500 + c.moved / 2, 500}, {500 + c.moved, 500}});
    EXPECT_EQ(b.log, c.want);
  }
}

TEST(Pointer, DragReachesOnlyEnabledHandlers) {
  Board b;
  Object *child = nullptr, *parent = nullptr;
  b.d.engine->RegisterScene("T", [&](Scene& s) {
    parent = &target(s, "Parent", {500, 500});
    for (auto* id : {"parentOn", "parentOff"}) {
      auto& h = parent->Add<DragLog>();
      h.id = id;
      h.log = &b.log;
    }
    parent->GetAll<DragLog>()[1]->SetEnabled(false);
    child = &target(s, "Child", {500, 500}, parent);
    auto& ch = child->Add<DragLog>();
    ch.id = "childOff";
    ch.log = &b.log;
    ch.SetEnabled(false);
  });
  b.d.engine->LoadSceneNow("T");
  // The child is hit; its only handler is off, so the drag goes up to the parent's
  // switched-on handler and nowhere else.
  b.gesture({500, 500}, {{540, 500}, {600, 500}});
  EXPECT_EQ(b.log, (Lines{"parentOn.begin", "parentOn.drag", "parentOn.end"}));

  b.log.clear();
  child->Get<DragLog>()->SetEnabled(true);
  b.gesture({500, 500}, {{600, 500}});
  EXPECT_EQ(b.log, (Lines{"childOff.begin", "childOff.drag", "childOff.end"}));

  b.log.clear();
  b.in().pointerDown({500, 500});
  b.d.frames(1);
  b.in().pointerMove({600, 500});
  b.d.frames(1);
  child->Get<DragLog>()->SetEnabled(false);  // switched off in the middle of the drag
  b.in().pointerMove({700, 500});
  b.in().pointerUp({700, 500});
  b.d.frames(1);
  EXPECT_EQ(b.log, (Lines{"childOff.begin", "childOff.drag"}));
}

TEST(Pointer, TopmostShownTargetTakesTheClick) {
  Board b;
  Object *under = nullptr, *over = nullptr, *off = nullptr;
  pf::Button* locked = nullptr;
  b.d.engine->RegisterScene("T", [&](Scene& s) {
    under = &target(s, "Under", {500, 500});
    under->Add<pf::Button>().AddListener([&] { b.log.push_back("under"); });
    over = &target(s, "Over", {550, 500});  // drawn later, so on top where they overlap
    over->Add<pf::Button>().AddListener([&] { b.log.push_back("over"); });
    off = &target(s, "Off", {300, 500});
    off->Add<pf::Button>().AddListener([&] { b.log.push_back("off"); });
    off->SetActive(false);
    Object& lk = target(s, "Locked", {1000, 500});
    locked = &lk.Add<pf::Button>();
    locked->AddListener([&] { b.log.push_back("locked"); });
    locked->interactable = false;
  });
  b.d.engine->LoadSceneNow("T");
  b.gesture({520, 500}, {});  // the overlap
  b.gesture({420, 500}, {});  // only the lower one
  b.gesture({300, 500}, {});  // hidden: nothing
  b.gesture({1000, 500}, {});  // not interactable: nothing
  EXPECT_EQ(b.log, (Lines{"over", "under"}));

  b.log.clear();
  b.in().pointerDown({420, 500});  // released off the button: no click
  b.d.frames(1);
  b.in().pointerUp({1500, 500});
  b.d.frames(1);
  EXPECT_TRUE(b.log.empty());
  EXPECT_EQ(b.in().hitTest({520, 500}), over);
  EXPECT_EQ(b.in().hitTest({300, 500}), nullptr);
}

TEST(Pointer, PressedButtonShrinksOnlyInTheDrawing) {
  Board b;
  Object* btn = nullptr;
  b.d.engine->RegisterScene("T", [&](Scene& s) {
    btn = &target(s, "Btn", {500, 500});
    btn->Add<pf::Button>();
  });
  b.d.engine->LoadSceneNow("T");
  b.in().pointerDown({500, 500});
  b.d.frames(1);
  EXPECT_TRUE(btn->Get<pf::Button>()->pressed());
  EXPECT_EQ(btn->localScale.x, 1) << "feedback must not touch the transform";
  // Inside the shrunk picture still hits; the edge that shrank away does not.
  EXPECT_EQ(b.in().hitTest({500, 590}), btn);
  EXPECT_EQ(b.in().hitTest({500, 598}), nullptr);
  b.in().pointerUp({500, 500});
  b.d.frames(1);
  EXPECT_FALSE(btn->Get<pf::Button>()->pressed());
}

// A handler bound to several buttons learns from the event system which one was
// pressed; a refused press selects nothing, and a button that is gone reads as none.
TEST(Pointer, PressedButtonBecomesTheSelectedElement) {
  Board b;
  Object *left = nullptr, *right = nullptr;
  std::vector<std::string> heard;
  b.d.engine->RegisterScene("T", [&](Scene& s) {
    auto report = [&] {
      Object* sel = pf::EventSystem::currentSelectedGameObject();
      heard.push_back(sel ? sel->name : "none");
    };
    left = &target(s, "Left", {300, 500});
    left->Add<pf::Button>().AddListener(report);
    right = &target(s, "Right", {800, 500});
    right->Add<pf::Button>().AddListener(report);
    Object& lk = target(s, "Locked", {1300, 500});
    lk.Add<pf::Button>().interactable = false;
  });
  b.d.engine->LoadSceneNow("T");
  pf::EventSystem::SetSelectedGameObject(nullptr);
  b.gesture({300, 500}, {});
  b.gesture({800, 500}, {});
  b.gesture({1300, 500}, {});
  EXPECT_EQ(heard, (Lines{"Left", "Right"}));
  EXPECT_EQ(pf::EventSystem::currentSelectedGameObject(), right);
  b.d.engine->Destroy(right);
  b.d.frames(1);
  EXPECT_EQ(pf::EventSystem::currentSelectedGameObject(), nullptr);
}

TEST(Viewport, LetterboxMapsBothWays) {
  struct Case {
    int w, h;
    float scale, offX, offY;
  };
  const Case cases[] = {
      {1920, 1080, 1, 0, 0},
      {960, 540, 0.5f, 0, 0},
      {2560, 1080, 1, 320, 0},    // wider: bars left and right
      {1920, 1440, 1, 0, 180},    // taller: bars above and below
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto v = pf::Viewport::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, c.offX);
    EXPECT_FLOAT_EQ(v.offsetY, c.offY);
    Vec2 s = v.toScreen({1920, 1080});
    EXPECT_FLOAT_EQ(s.x, c.offX + 1920 * c.scale);
    Vec2 back = v.toDesign(s);
    EXPECT_NEAR(back.x, 1920, 1e-3);
    EXPECT_NEAR(back.y, 1080, 1e-3);
  }
}
