// Shared set-up for the tests of the mall's shops (the candy shop, the grocery and
// their second-scene variants): the real mall scenes on the virtual clock, the
// controller of the loaded scene, and short ways to look at and drive what the child sees.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "mall/mall_controller.h"
#include "mall/pieces/shelf_piece.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/ads.h"
#include "tests/support/game_fixture.h"

class ShopTest : public GameFixture {
 protected:
  MallController& ctrl() {
    MallController* c = findMallController();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  MallStatics& statics() { return ctrl().statics(); }

  pf::Object* obj(const std::string& name) {
    for (auto* o : engine->FindAllNamed(name, true)) return o;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  pf::Text& text(const std::string& name) { return *obj(name)->Get<pf::Text>(); }
  // Every object under the object named `root` (itself included), shown or not.
  void forEachUnder(const std::string& root, const std::function<void(pf::Object&)>& fn) {
    engine->forEachObject([&](pf::Object& o) {
      bool under = false;
      for (pf::Object* p = &o; p && !under; p = p->parent()) under = p->name == root;
      if (under) fn(o);
      return true;
    });
  }
  // Every picture under `root` is baked.
  void expectPicturesBaked(const std::string& root) {
    forEachUnder(root, [](pf::Object& o) {
      auto* img = o.Get<pf::Image>();
      if (img && img->sprite) {
        EXPECT_FALSE(img->sprite->missing) << o.name;
      }
    });
  }

  void drag(const std::string& name, const std::string& target) { script("drag " + name + " to " + target); }

  pf::Vec2 centre(const std::string& name) {
    pf::Vec3 p = obj(name)->position();
    return {p.x, p.y};
  }
  // A pointer held on `name` and moved to `to`, still held.
  void hold(const std::string& name, pf::Vec2 to) {
    auto& in = engine->input();
    pf::Vec2 from = centre(name);
    in.pointerDown(from);
    frames(1);
    for (int k = 1; k <= 6; ++k) {
      in.pointerMove(from + (to - from) * (float(k) / 6));
      frames(1);
    }
    frames(2);  // a physics step sees the piece where it is
  }
  void letGo(pf::Vec2 at) {
    engine->input().pointerUp(at);
    frames(1);
  }
  void tap(const std::string& name) { script("tap " + name); }

  int adverts(const std::string& kind) {
    int n = 0;
    for (auto& c : pf::Ads::calls())
      if (c == kind) ++n;
    return n;
  }
  const std::vector<std::string>& spoken() { return engine->audio().spoken(); }
  bool said(const std::string& id) {
    for (auto& s : spoken())
      if (s == id) return true;
    return false;
  }
};
