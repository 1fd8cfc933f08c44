/*
 * Turns a touch between a piece and its slot into a placed piece. The slot takes over the picture
 * at the piece's position and glides home; the glide's end starts waitAndDo(), which reports to
 * the board, and the board destroys the piece and counts it.
 */
#include "puzzle/trigger_handler.h"

#include "garage/drag_objects.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/particles.h"
#include "puzzle/test_script.h"

void TriggerHandler::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* piece = other.object();
  pf::Object* slot = object();
  if (filled_ || !piece || !slot || piece->name != slot->name) return;
  // Something else of the same name, or a piece already taken elsewhere, is no piece.
  auto* drag = piece->Get<DragObject2>();
  if (!drag || !drag->enabled()) return;
  // Set before any effect starts, so a further contact during the glide is ignored.
  filled_ = true;
  drag->SetEnabled(false);

  const pf::Vec3 p = piece->position();
  // Read before the slot is moved, as this is where the glide must end.
  const pf::Vec3 s = slot->position();
  auto* pieceImage = piece->Get<pf::Image>();
  auto* slotImage = slot->Get<pf::Image>();
  if (slotImage && pieceImage) slotImage->setSprite(pieceImage->sprite);
  slot->setPosition({p.x, p.y, s.z});
  // Only made invisible: the board still needs the piece's Image to find it in its list.
  if (pieceImage) pieceImage->color.a = 0;
  if (slotImage) slotImage->color.a = 1;
  pf::Engine::get().markDirty();

  if (pf::Object* sparkle = slot->FindChild(kParticles))
    if (auto* burst = sparkle->Get<pf::ParticleBurst>()) burst->Play();
  if (auto* snap = slot->Get<pf::AudioSource>()) snap->Play();

  pf::tween::Move(*slot, s, kGlideSeconds)->OnComplete([self = ref<TriggerHandler>(), taken = piece->ref()] {
    if (TriggerHandler* h = self.get()) h->StartCoroutine(h->waitAndDo(taken));
  });
}

pf::Task TriggerHandler::waitAndDo(pf::Ref<pf::Object> piece) {
  co_await pf::NextFrame();
  if (TestScript* board = TestScript::instance.get()) board->CheckActivatedPuzzles(piece.get());
}
