/*
 * Turns picture keys into sprites and holds small helpers for the dress counter's scene. A key
 * passes a text check, then a file check under pictures/, and only then reaches the resource
 * loader. Whatever fails comes back as null, which setPicture turns into a disabled image.
 * HandSwing remembers one hand and its rest position across swings.
 */
#include "dresscounter/dress_support.h"

#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace dresscounter {

namespace {

bool isKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.back() == '/') return false;
  if (key.find("..") != std::string_view::npos || key.find("//") != std::string_view::npos) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  return true;
}

}  // namespace

pf::SpriteRef findPicture(const std::string& key) {
  if (!isKey(key)) {
    pf::log::info("picture key \"" + forLog(key) + "\" is no name inside the resources; no picture");
    return nullptr;
  }
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "not a file" instead of throwing.
  if (!std::filesystem::is_regular_file(pf::Resources::file("pictures/" + key + ".png"), ec)) {
    pf::log::info("no picture \"" + forLog(key) + "\"");
    return nullptr;
  }
  pf::SpriteRef s = pf::Resources::sprite(key);
  return s && !s->missing ? s : nullptr;
}

void setPicture(pf::Image& img, pf::SpriteRef picture) {
  img.setSprite(std::move(picture));
  img.SetEnabled(hasPicture(img));
}

std::string forLog(std::string_view text) { return pf::log::printable(text, kLogChars); }

void HandSwing::start(pf::Object& hand, pf::Vec3 to, float seconds) {
  // The rest position is read only when the hand changes. Restarting the same hand in mid-swing
  // would otherwise store a displaced point: with rest x 100 and the hand at 130, it goes back to
  // 100 first.
  if (hand_.get() != &hand) {
    stop();
    hand_ = hand.ref();
    rest_ = hand.localPosition;
  } else {
    stop();
    hand.localPosition = rest_;
  }
  tween_ = pf::tween::MoveLocal(hand, to, seconds);
  tween_->SetLoops(-1, pf::LoopType::Yoyo);
}

void HandSwing::stop() {
  if (tween_) tween_->Kill(false);
  tween_.reset();
}

void say(const std::string& id) { pf::Engine::get().audio().say(id); }

void goHome(const pf::Ref<pf::Object>& loading) {
  if (auto* l = loading.get()) l->SetActive(true);
  pf::Engine::get().LoadScene(SceneNames::MainMenu);
}

}  // namespace dresscounter
