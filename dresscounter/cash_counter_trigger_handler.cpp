#include "dresscounter/cash_counter_trigger_handler.h"

#include "dresscounter/cash_counter.h"
#include "dresscounter/put_coins.h"
#include "house/drag_chalk.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"

namespace {

CashCounter* counter(const char* what) {
  CashCounter* c = CashCounter::instance.get();
  if (!c) pf::log::warn(std::string("drop area: no counter in the scene; ") + what + " not reported");
  return c;
}

}  // namespace

void CashCounterTriggerHandler::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o) return;
  if (o->name == "Slip") takeSlip(*o);
  for (const char* kind : kMoneyTags)
    if (object()->tag == kind && o->tag == kind) takeMoney(*o);
}

// The slip is taken out of play at its first touch: no drag, no trigger, so neither a
// child still dragging it nor a second area it crosses can start the end again.
void CashCounterTriggerHandler::takeSlip(pf::Object& slip) {
  auto* area = slip.Get<pf::Collider2D>();
  if (area && !area->enabled()) return;  // another area took it in this same step
  if (area) area->SetEnabled(false);
  if (auto* drag = slip.Get<DragChalk>()) drag->SetEnabled(false);
  pf::tween::Kill(slip);  // a tap's glide towards the spike ends here
  pf::tween::Scale(slip, 0, kShrinkSeconds)->SetEase(pf::Ease::InBack).OnComplete([] {
    if (CashCounter* c = counter("the slip")) c->LevelComplete();
  });
}

void CashCounterTriggerHandler::takeMoney(pf::Object& piece) {
  // Only a live money piece is taken: something else with a money tag (a PutBack, a
  // compartment's own copy) or a piece already on its way in is left alone.
  auto* coins = piece.Get<PutCoins>();
  if (!coins || !coins->enabled()) return;
  coins->SetEnabled(false);
  auto self = ref<CashCounterTriggerHandler>();
  auto taken = piece.ref();
  pf::tween::Scale(piece, 0, kShrinkSeconds)->SetEase(pf::Ease::InBack).OnComplete([self, taken] {
    pf::Object* p = taken.get();
    if (!p) return;
    p->SetActive(false);
    if (auto* h = self.get()) {
      if (pf::Object* copy = h->object()->FindChild(p->name))
        copy->SetActive(true);
      else
        pf::log::warn(h->object()->name + " holds no \"" + p->name + "\" to show; the piece still counts");
    }
    // The piece counts whether or not the compartment could show it, so the slip
    // always comes after the last piece.
    if (CashCounter* c = counter("a money piece")) c->IncreaseCounter();
  });
}
