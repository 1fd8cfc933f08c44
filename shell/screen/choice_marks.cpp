/*
 * Shows which of several buttons was picked once they lock. add records each button's graphics and
 * hooks its click; the click stores the index and calls refresh, which derives marks and opacity
 * from the buttons' interactable flags.
 */
#include "shell/screen/choice_marks.h"

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"

namespace {
bool inside(const pf::Object* o, const pf::Object* outer) {
  for (; o; o = o->parent())
    if (o == outer) return true;
  return false;
}
}  // namespace

void ChoiceMarks::add(pf::Button& button, pf::Object& mark) {
  Choice c{button.ref<pf::Button>(), mark.ref(), {}};
  std::vector<pf::Graphic*> gs;
  button.object()->GetAllInChildren(gs);
  // The mark's own graphics are left out so that fading never touches them. The opacity is
  // recorded once, here, as the base for every refresh.
  for (pf::Graphic* g : gs)
    if (!inside(g->object(), &mark)) c.graphics.push_back({g->ref<pf::Graphic>(), g->color.a});
  const int index = int(choices_.size());
  choices_.push_back(std::move(c));
  mark.SetActive(false);
  // After the button's own action, which locks the set.
  button.AddListener([self = ref<ChoiceMarks>(), index] {
    if (ChoiceMarks* m = self.get()) {
      m->picked_ = index;
      m->refresh();
    }
  });
}

void ChoiceMarks::refresh() {
  bool anyLocked = false;
  for (auto& c : choices_)
    if (pf::Button* b = c.button.get(); b && !b->interactable) anyLocked = true;
  // With nothing locked there is no pick to show, so an old one cannot reappear at the next lock.
  if (!anyLocked) picked_ = -1;
  for (size_t i = 0; i < choices_.size(); ++i) {
    Choice& c = choices_[i];
    const bool isPick = anyLocked && int(i) == picked_;
    const bool faded = anyLocked && !isPick;
    if (pf::Object* m = c.mark.get()) m->SetActive(isPick);
    // Scaling the recorded opacity keeps repeated refreshes from compounding: 1 stays at 0.4 and
    // does not drop to 0.16.
    for (auto& [g, alpha] : c.graphics)
      if (pf::Graphic* x = g.get()) x->color.a = faded ? alpha * kFaded : alpha;
  }
  pf::Engine::get().markDirty();
}
