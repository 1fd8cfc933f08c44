/*
 * Gives the game's screens and pieces their shared helpers for sound, pointer position, screen
 * changes and sharing. A screen switch has two halves: start() refuses the request or claims the
 * pending flag, then runSwitch() works through the waits as the owner's coroutine and frees the
 * flag just before the screens change.
 */
#include "house/house_support.h"

#include <sys/stat.h>

#include "house/game_variables.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "platform/services/share.h"
#include "shell/constants.h"

namespace house {

void playEffect(int n) {
  if (auto* gv = GameVariables::find()) gv->PlayAudioClip(n);
}

void say(const std::string& id) { pf::Engine::get().audio().say(id); }

pf::Vec3 pointerWorld() {
  pf::Vec2 m = pf::Engine::get().input().mousePosition();
  return pf::Camera::main().ScreenToWorldPoint({m.x, m.y, kDragDepth});
}

void setShown(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

namespace {

// The pending pointer leads into the ScreenSwitch, which must outlive the sequence. The references
// and the list are taken by value because the sequence goes on after start() has returned.
pf::Task runSwitch(bool* pending, double firstWait, pf::Ref<pf::Object> loading, pf::Ref<pf::Object> from,
                   pf::Ref<pf::Object> to, std::vector<pf::Ref<pf::Object>> alsoHide) {
  co_await pf::WaitSeconds(firstWait);
  setShown(loading, true);
  co_await pf::WaitSeconds(ScreenSwitch::kOverlaySeconds);
  // The owner may be among what is hidden here; this step still runs to its end.
  *pending = false;
  setShown(loading, false);
  setShown(from, false);
  for (auto& o : alsoHide) setShown(o, false);
  // Shown last, so a screen that is also among the hidden ones still ends up visible.
  setShown(to, true);
}

}  // namespace

bool ScreenSwitch::start(pf::Component& owner, double firstWait, pf::Ref<pf::Object> loading,
                         pf::Ref<pf::Object> from, pf::Ref<pf::Object> to, std::vector<pf::Ref<pf::Object>> alsoHide) {
  if (pending_) {
    pf::log::info(std::string(owner.typeName()) + ": a screen switch is already under way; press ignored");
    return false;
  }
  pending_ = true;
  owner.StartCoroutine(runSwitch(&pending_, firstWait, std::move(loading), std::move(from), std::move(to),
                                 std::move(alsoHide)));
  return true;
}

bool sharePicture() {
  namespace fs = std::filesystem;
  // The checks below stop at the first failure, so the disk is asked only about a path whose
  // parent is the cache folder. With /data/cache as that folder, /data/cache/a.png gets that far,
  // while /data/cache/sub/a.png fails on its parent.
  const fs::path file(Constants1::FILEPATH);
  const fs::path cache = pf::paths().cacheDir;
  struct stat st {};
  // lstat: a link planted in the cache folder is not followed out of it.
  bool ok = file.is_absolute() && !cache.empty() && file.parent_path().lexically_normal() == cache.lexically_normal() &&
            ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    pf::log::warn("share: \"" + Constants1::FILEPATH + "\" is no picture of the cache folder; nothing shared");
    return false;
  }
  return pf::shareFile(file, kShareSubject, kDetailsLink);
}

}  // namespace house
