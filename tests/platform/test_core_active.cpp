// "Active in the hierarchy" is kept per object rather than walked up the parents each
// time; every way of changing it must leave the same answer as the walk would give.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

// The answer the definition gives: shown, not destroyed, and so are all ancestors.
bool walked(const pf::Object& o) {
  for (const pf::Object* a = &o; a; a = a->parent())
    if (!a->activeSelf() || a->destroyed()) return false;
  return true;
}

void expectConsistent(pf::Engine& e) {
  e.forEachObject([](pf::Object& o) {
    EXPECT_EQ(o.activeInHierarchy(), walked(o)) << o.name;
    return true;
  });
}

struct Watcher : pf::Component {
  PF_COMPONENT(Watcher)
 public:
  pf::Object* child = nullptr;
  int* mismatches = nullptr;
  void OnDestroy() override {
    if (child && mismatches && child->activeInHierarchy() != walked(*child)) ++*mismatches;
  }
};

}  // namespace

TEST(ActiveInHierarchy, FollowsShowHideReparentCopyAndDestroy) {
  pf::Engine e;
  pf::Object& shown = e.Create("Shown");
  pf::Object& hidden = e.Create("Hidden");
  hidden.SetActive(false);
  pf::Object& item = e.Create("Item", &shown);
  pf::Object& leaf = e.Create("Leaf", &item);
  expectConsistent(e);
  EXPECT_TRUE(leaf.activeInHierarchy());

  // Under a hidden parent and back.
  item.SetParent(&hidden);
  expectConsistent(e);
  EXPECT_FALSE(leaf.activeInHierarchy());
  item.SetParent(&shown);
  expectConsistent(e);
  EXPECT_TRUE(leaf.activeInHierarchy());
  item.SetParent(nullptr);
  expectConsistent(e);

  // Hiding and showing a middle object, while a child is hidden on its own.
  leaf.SetActive(false);
  item.SetActive(false);
  item.SetActive(true);
  expectConsistent(e);
  EXPECT_FALSE(leaf.activeInHierarchy());
  leaf.SetActive(true);
  expectConsistent(e);

  // A copy of a hidden template under a shown parent stays hidden; its children too.
  pf::Object& tmpl = e.Create("Template", &hidden);
  e.Create("TemplateChild", &tmpl);
  tmpl.SetActive(false);
  hidden.SetActive(true);
  pf::Object* copy = e.Instantiate(tmpl, &shown);
  ASSERT_TRUE(copy);
  expectConsistent(e);
  EXPECT_FALSE(copy->activeInHierarchy());
  copy->SetActive(true);
  expectConsistent(e);
  EXPECT_TRUE(copy->child(0)->activeInHierarchy());

  // Destroying a parent: what its OnDestroy reads of a child agrees with the definition.
  int mismatches = 0;
  auto& w = shown.Add<Watcher>();
  w.child = copy->child(0);
  w.mismatches = &mismatches;
  e.Destroy(&shown);
  e.Frame(1.0 / 60);
  EXPECT_EQ(mismatches, 0);
  expectConsistent(e);
}
