/*
 * Start launches a coroutine that waits 3 s, then LoadingTime, before loading NextScene.
 */
#include "shell/company_splash.h"

#include "platform/core/engine.h"

void CompanySplash::Start() { StartCoroutine(showThenLoad()); }

pf::Task CompanySplash::showThenLoad() {
  co_await pf::WaitSeconds(3);
  co_await pf::WaitSeconds(LoadingTime);
  pf::Engine::get().LoadScene(NextScene);
}
