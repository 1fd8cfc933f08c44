// What the dress counter's components share: pictures looked up by key without ever
// leaving the baked resources, images that show a picture or nothing at all, outside
// text made safe for the log, a pointing hand's swing, and spoken prompts.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace dresscounter {

// The baked picture under `key` ("CounterGirlClothes/Froks/1"), or nothing. A key is a
// name inside the resources, never a path: one that is empty, starts with '/', holds
// "..", a backslash, an empty part or a control character is refused, and so is one
// that names no baked picture. Either way it is logged and no placeholder is made.
pf::SpriteRef findPicture(const std::string& key);

// Gives `img` the picture, or takes it away: an image without a picture draws nothing
// and takes no taps (where a plain image would draw a box of its colour).
void setPicture(pf::Image& img, pf::SpriteRef picture);
inline bool hasPicture(const pf::Image& img) { return img.sprite != nullptr && !img.sprite->missing; }

// Stored or other outside text for a log line: control characters and broken UTF-8
// escaped, cut to kLogChars characters (pf::log::printable).
inline constexpr size_t kLogChars = 64;
std::string forLog(std::string_view text);

// A pointing hand that swings to a local position and back for ever. A new swing of
// the same hand ends the one running and starts again from the hand's rest, so swings
// never pile up and the hand never drifts.
class HandSwing {
 public:
  void start(pf::Object& hand, pf::Vec3 to, float seconds = 1);
  void stop();
  bool running() const { return tween_ && tween_->active(); }

 private:
  pf::TweenRef tween_;
  pf::Ref<pf::Object> hand_;
  pf::Vec3 rest_;
};

// Speaks a prompt on the voice channel (res/voice/<id>.wav).
void say(const std::string& id);

// The way home from any screen of the dress counter: `loading` shows at once and the
// main menu loads at the end of the frame.
void goHome(const pf::Ref<pf::Object>& loading);

}  // namespace dresscounter
