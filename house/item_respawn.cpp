#include "house/item_respawn.h"

#include "house/collect_items.h"
#include "house/game_variables.h"
#include "platform/core/engine.h"
#include "platform/services/random.h"

void ItemRespawn::Start() {
  GameVariables* gv = GameVariables::find();
  ScreenNo = gv ? gv->CurrentScreen : 0;
  if (!hasStart_) start_ = object()->position(), hasStart_ = true;
}

void ItemRespawn::Update() {
  if (!Move) return;
  CollectItems* game = game_.get();
  if (!game) {
    if (!(game = pf::FindObjectOfType<CollectItems>())) return;
    game_ = game->ref<CollectItems>();
  }
  pf::Vec3 p = object()->position();
  p.y += game->Speed * pf::Time::deltaTime();  // down the screen
  object()->setPosition(p);
}

void ItemRespawn::Respawn() {
  if (CollectItems* game = CollectItems::find()) game->IncSpeed(false);
  pf::Vec3 at = start_;
  size_t n = SpawnPoints.size();
  size_t pick = n <= 1 ? 0 : size_t(pf::Random::Range(0, int(n) - 1));
  if (n > 0)
    if (auto* p = SpawnPoints[pick].get()) at = p->position();
  object()->setPosition(at);
  object()->localRotation = 0;
  Move = true;
  pf::Engine::get().markDirty();
}

// Stops the item, sends it up, and lets it go again after a moment; the respawn has
// already set it going, so the pause is never seen.
pf::Task ItemRespawn::pauseAndGo() {
  Move = false;
  Respawn();
  co_await pf::WaitSeconds(pf::Random::Range(0.5f, 1.f));
  Move = true;
}

void ItemRespawn::OnTriggerEnter2D(pf::Collider2D& other) {
  pf::Object* o = other.object();
  if (!o) return;
  if (o->tag.find("Basket") == std::string::npos) {
    StartCoroutine(pauseAndGo());
    return;
  }
  GameVariables* gv = GameVariables::find();
  int wanted = !gv ? 1 : ScreenNo == 2 ? gv->CurrentlyFinishedDecor : ScreenNo == 1 ? gv->CurrentlyFinishedMixture : 1;
  CollectItems* game = CollectItems::find();
  if (ItemIndex == wanted) {
    // The last catch ends the game: the items are back at their places and the speed
    // at its start, so this catch must not respawn anything or raise the speed again.
    if (game && game->SetCount(1)) {
      if (gv) gv->PlayAudioClip(ButtonIndex);
      return;
    }
  } else if (ItemIndex == 0) {
    ButtonIndex = kWrongSound;
    if (game) game->SetCount(-2);
  }
  if (gv) gv->PlayAudioClip(ButtonIndex);
  Respawn();
}
