// Trigger areas: when contacts begin and end, who hears about them, and a broad phase
// that agrees with testing every pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/services/random.h"
#include "tests/sample/sample_driver.h"

using pf::Collider2D;
using pf::Object;
using pf::Scene;
using Lines = std::vector<std::string>;

namespace {

class Journal : public pf::Component {
  PF_COMPONENT(Journal)
 public:
  Lines* log = nullptr;
  void OnTriggerEnter2D(Collider2D& o) override { note("Enter:" + o.object()->name + "/" + o.object()->tag); }
  void OnTriggerExit2D(Collider2D& o) override { note("Exit:" + o.object()->name); }
  void note(const std::string& s) {
    if (log) log->push_back(object()->name + "." + s);
  }
};

// Two areas "a" and "b" (b under a parent "holder"), both with journals.
struct Pair {
  Lines log;
  sample::Driver d{nullptr};
  Object *a = nullptr, *b = nullptr, *holder = nullptr;
  Pair() {
    d.engine->RegisterScene("T", [this](Scene& s) {
      a = &s.Create("a");
      a->tag = "Piece";
      a->Add<Collider2D>();
      a->Add<Journal>().log = &log;
      holder = &s.Create("holder");
      holder->localPosition = {500, 0, 0};
      b = &s.Create("b", holder);
      b->tag = "Cart";
      b->Add<Collider2D>();
      b->Add<Journal>().log = &log;
    });
    d.engine->LoadSceneNow("T");
  }
  ~Pair() { d.engine.reset(); }  // before the journal goes
  void touch() { a->localPosition = {480, 0, 0}; }
  // Two frames of 1/60 s always hold a physics step of 0.02 s; one may not.
  void frame() { d.frames(2); }
  bool touching() { return d.engine->physics().touching(*a->Get<Collider2D>(), *b->Get<Collider2D>()); }
};

}  // namespace

TEST(Triggers, ContactBeginsOnceAndSeesTheOtherNameAndTag) {
  Pair p;
  p.frame();
  EXPECT_TRUE(p.log.empty());
  p.touch();
  p.frame();
  EXPECT_EQ(p.log, (Lines{"a.Enter:b/Cart", "b.Enter:a/Piece"}));
  EXPECT_TRUE(p.touching());
  p.d.frames(30);
  EXPECT_EQ(p.log.size(), 2u) << "a lasting overlap is one contact";
}

// Every way a contact can end delivers the end to whoever is still there.
TEST(Triggers, EveryWayAContactEndsIsDelivered) {
  struct Case {
    const char* what;
    std::function<void(Pair&)> end;
    Lines want;
  };
  const Case cases[] = {
      {"moved apart", [](Pair& p) { p.a->localPosition = {0, 0, 0}; }, {"a.Exit:b", "b.Exit:a"}},
      {"other hidden", [](Pair& p) { p.b->SetActive(false); }, {"a.Exit:b", "b.Exit:a"}},
      {"other's parent hidden", [](Pair& p) { p.holder->SetActive(false); }, {"a.Exit:b", "b.Exit:a"}},
      {"own area switched off", [](Pair& p) { p.a->Get<Collider2D>()->SetEnabled(false); }, {"a.Exit:b", "b.Exit:a"}},
      {"other destroyed", [](Pair& p) { p.d.engine->Destroy(p.b); }, {"a.Exit:b"}},
      {"other's parent destroyed", [](Pair& p) { p.d.engine->Destroy(p.holder); }, {"a.Exit:b"}},
      {"other's area destroyed", [](Pair& p) { p.d.engine->Destroy(p.b->Get<Collider2D>()); },
       {"a.Exit:b", "b.Exit:a"}},
      {"other moved under a hidden parent",
       [](Pair& p) {
         p.holder->SetActive(false);
         p.b->SetParent(nullptr, true);
         p.b->SetParent(p.holder, true);
       },
       {"a.Exit:b", "b.Exit:a"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    p.touch();
    p.frame();
    p.log.clear();
    c.end(p);
    p.frame();
    Lines got = p.log;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(p.d.engine->physics().contactCount(), 0u);
    p.d.frames(5);
    EXPECT_EQ(p.log.size(), c.want.size()) << "ended once, and no new contact";
  }
}

TEST(Triggers, ShownAgainTheContactBeginsAgain) {
  Pair p;
  p.touch();
  p.frame();
  p.b->SetActive(false);
  p.frame();
  p.b->SetActive(true);
  p.frame();
  EXPECT_EQ(p.log, (Lines{"a.Enter:b/Cart", "b.Enter:a/Piece", "a.Exit:b", "b.Exit:a", "a.Enter:b/Cart",
                          "b.Enter:a/Piece"}));
}

TEST(Triggers, SwitchedOffComponentsStillHearContacts) {
  Pair p;
  p.b->Get<Journal>()->SetEnabled(false);
  p.touch();
  p.frame();
  EXPECT_EQ(p.log, (Lines{"a.Enter:b/Cart", "b.Enter:a/Piece"}));
}

TEST(Triggers, ASwitchedOffAreaMakesNoContact) {
  Pair p;
  p.b->Get<Collider2D>()->SetEnabled(false);
  p.touch();
  p.d.frames(3);
  EXPECT_TRUE(p.log.empty());
  p.b->Get<Collider2D>()->SetEnabled(true);
  p.frame();
  EXPECT_EQ(p.log.size(), 2u);
}

TEST(Triggers, NoContactWhileTimeIsStopped) {
  Pair p;
  p.d.engine->timeScale = 0;
  p.touch();
  p.d.frames(30);
  EXPECT_TRUE(p.log.empty());
  EXPECT_FALSE(p.touching());
  p.d.engine->timeScale = 1;
  p.d.frames(2);
  EXPECT_EQ(p.log.size(), 2u);
}

TEST(Triggers, AreaSizeAndOffsetOverrideTheObjectRectangle) {
  Pair p;
  auto* ca = p.a->Get<Collider2D>();
  ca->size = {10, 10};
  p.a->localPosition = {420, 0, 0};  // the object rectangles overlap, the 10x10 area does not
  p.frame();
  EXPECT_FALSE(p.touching());
  ca->offset = {35, 0};  // the area now reaches b's left edge at 450
  p.frame();
  EXPECT_TRUE(p.touching());
  EXPECT_FLOAT_EQ(ca->worldRect().x, 450);
}

// The broad phase must find exactly the overlapping pairs, touching edges included,
// whatever the mix of sizes; each kind runs with few areas (sorted sweep) and with many
// (grid).
TEST(Triggers, BroadPhaseAgreesWithEveryPairTest) {
  struct Kind {
    const char* what;
    float minSize, maxSize;
    bool onGrid;  // integer positions and sizes, so many edges touch exactly
  };
  const Kind kinds[] = {
      {"small boxes", 4, 40, false},
      {"edges touching on a grid", 10, 30, true},
      {"a few huge among small", 2, 900, false},  // tens of thousands of contacts
      {"points (zero size)", 0, 0, true},
  };
  struct Case {
    const char* what;
    int count;
    float minSize, maxSize;
    bool onGrid;
  };
  std::vector<Case> cases;
  for (auto& k : kinds)
    for (int count : {300, 900}) cases.push_back({k.what, count, k.minSize, k.maxSize, k.onGrid});
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.count) + " areas");
    sample::Driver d(nullptr);
    std::vector<Collider2D*> cols;
    d.engine->RegisterScene("T", [&](Scene& s) {
      for (int i = 0; i < c.count; ++i) {
        Object& o = s.Create("o" + std::to_string(i));
        float w = pf::Random::Range(c.minSize, c.maxSize), h = pf::Random::Range(c.minSize, c.maxSize);
        float x = pf::Random::Range(0.f, 600.f), y = pf::Random::Range(0.f, 400.f);
        if (c.onGrid) {
          w = std::round(w / 10) * 10;
          h = std::round(h / 10) * 10;
          x = std::round(x / 10) * 10;
          y = std::round(y / 10) * 10;
        }
        if (i % 50 == 0) {  // now and then a really big one
          w *= 8;
          h *= 8;
        }
        o.localPosition = {x, y, 0};
        o.size = {w, h};
        cols.push_back(&o.Add<Collider2D>());
      }
    });
    d.engine->LoadSceneNow("T");
    // Every tenth is hidden, so the step has to skip it.
    for (size_t i = 0; i < cols.size(); i += 10) cols[i]->object()->SetActive(false);
    d.frames(2);
    size_t want = 0, wrong = 0;
    for (size_t i = 0; i < cols.size(); ++i)
      for (size_t j = i + 1; j < cols.size(); ++j) {
        bool live = i % 10 && j % 10;
        bool overlap = live && cols[i]->worldRect().overlaps(cols[j]->worldRect());
        want += overlap;
        wrong += overlap != d.engine->physics().touching(*cols[i], *cols[j]);
      }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(d.engine->physics().contactCount(), want);
    EXPECT_GT(want, 0u);
  }
}

// A persistent area touching one of the old scene hears the contact end when the scene
// goes, and handles to the old objects read as absent right after the load.
TEST(Triggers, SceneLoadEndsContactsWithPersistentAreas) {
  Lines log;
  sample::Driver d(nullptr);
  Object* keeper = nullptr;
  d.engine->RegisterScene("A", [&](Scene& s) {
    keeper = &s.Create("keeper");
    keeper->Add<Collider2D>();
    keeper->Add<Journal>().log = &log;
    Object& local = s.Create("local");
    local.Add<Collider2D>();
    local.Add<Journal>().log = &log;
  });
  d.engine->RegisterScene("B", [](Scene&) {});
  d.engine->LoadSceneNow("A");
  d.engine->DontDestroyOnLoad(*keeper);
  d.frames(2);
  auto local = d.engine->Find("local")->ref();
  log.clear();
  d.engine->LoadSceneNow("B");
  EXPECT_FALSE(local);
  EXPECT_EQ(log, (Lines{"keeper.Exit:local"}));
  EXPECT_EQ(d.engine->physics().contactCount(), 0u);
}
