/*
 * Speaks the stored prompt on every enabling; an empty one is skipped.
 */
#include "shell/screen/screen_prompt.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

void ScreenPrompt::OnEnable() {
  if (!prompt.empty()) pf::Engine::get().audio().say(prompt);
}
