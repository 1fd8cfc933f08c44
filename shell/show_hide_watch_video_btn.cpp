/*
 * Start() publishes both refs before checking the button, then hides the button if the stored
 * UnlockCity2 value is 1.
 */
#include "shell/show_hide_watch_video_btn.h"

#include "platform/services/log.h"
#include "shell/pref_keys.h"

void Show_Hide_WatchVideoBtn::Start() {
  watchvideoButton = watchVideoBtn;
  watchvideoPanel = videoPanel;
  auto* btn = watchVideoBtn.get();
  if (!btn) {
    pf::log::warn("Show_Hide_WatchVideoBtn: no watchVideoBtn object");
    return;
  }
  btn->SetActive(PrefKeys::getInt(PrefKeys::UnlockCity2) != 1);
}
