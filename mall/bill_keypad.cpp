// The keypads of the mall's bills: digits typed after a "$" and compared as text with
// the bill, so a leading zero is wrong. The candy bill, the grocery bill and cashier
// mode's calculator differ only in how they answer refused input (MallController::Keypad).
#include <string>

#include "mall/mall_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"
#include "shell/screen/shake.h"

namespace {
constexpr double kRedFlash = 0.5;  // refused keypad input
constexpr size_t kMostTyped = 5;   // "$" and four digits
constexpr double kHelpRings = 0.3; // the help's first ring, after the wrong payment

void paint(pf::Text& t, pf::Color c) {
  t.color = c;
  pf::Engine::get().markDirty();
}
}  // namespace

void MallController::resetKeypad(Keypad& k) {
  setText(this->*k.payment, "$");
  if (auto* t = (this->*k.payment).get()) paint(*t, pf::Color::white());
  k.paid = false;
  k.wrong = 0;
  ++k.session;  // a flash of the last visit must not touch this one
}

void MallController::flashPayment(Keypad& k) {
  if (auto* t = (this->*k.payment).get()) paint(*t, pf::Color::red());
  StartCoroutine(asyncBill(k, k.session));
}

// Every flash runs its own 0.5 s; the first to end turns the text white. Never over a
// right amount's green, and never in a later visit.
pf::Task MallController::asyncBill(Keypad& k, int session) {
  co_await pf::WaitRealtime(kRedFlash);
  if (session != k.session) co_return;
  if (auto* t = (this->*k.payment).get(); t && t->color == pf::Color::red()) paint(*t, pf::Color::white());
}

void MallController::typeDigit(Keypad& k, int i) {
  if (k.paid) return;
  pf::Text* t = (this->*k.payment).get();
  if (!t) {
    pf::log::warn(std::string(traits_.name) + ": the keypad has no payment text");
    return;
  }
  if (t->text.size() >= kMostTyped) {  // no room for a fifth digit
    flashPayment(k);
    return;
  }
  if (i < 0 || i > 9) {
    pf::log::warn(std::string(traits_.name) + ": keypad digit " + std::to_string(i) + " ignored");
    return;
  }
  play(Constants::CAL_SOUND);
  t->setText(t->text + std::to_string(i));
}

void MallController::deleteDigit(Keypad& k) {
  if (k.paid) return;
  pf::Text* t = (this->*k.payment).get();
  if (!t) return;
  if (t->text.size() >= 2) {
    std::string s = t->text;
    s.pop_back();
    t->setText(s);
    return;
  }
  if (k.flashesOnEmptyDelete) flashPayment(k);
  if (k.warnsOnEmptyDelete) play(Constants::WARNING_SOUND);
}

bool MallController::confirmPayment(Keypad& k) {
  if (k.paid) return false;
  pf::Text* pay = (this->*k.payment).get();
  pf::Text* bill = (this->*k.bill).get();
  if (!pay || !bill) {
    pf::log::warn(std::string(traits_.name) + ": the keypad has no payment or bill text");
    return false;
  }
  // A payment with no digit never matches, even a bill that has not opened yet.
  if (pay->text.size() > 1 && pay->text == bill->text) {
    k.paid = true;
    if (k.cheersWhenRight) {
      paint(*pay, pf::Color::green());
      play(Constants::SUCCESS_SOUND);
      say("well_done");
    }
    return true;
  }
  if (k.warnsOnWrong) play(Constants::WARNING_SOUND);
  flashPayment(k);
  if (k.keys) answerWrong(k);
  return false;
}

void MallController::answerWrong(Keypad& k) {
  ++k.wrong;
  const BillKeys& keys = this->*k.keys;
  if (pf::Object* d = keys.display.get())
    if (auto* s = d->Get<Shake>()) s->play();
  say("try_again");
  if (k.wrong >= kHelpAfterWrong) helpWithBill(k, keys);
}

// "One, seven" after the "Try again", and the keys in the order a child presses them:
// delete once for each digit typed, each digit of the amount, then confirm.
void MallController::helpWithBill(const Keypad& k, const BillKeys& keys) {
  const pf::Text* pay = (this->*k.payment).get();
  const pf::Text* bill = (this->*k.bill).get();
  if (!pay || !bill || bill->text.size() < 2) return;  // no amount to say
  std::vector<pf::Object*> inTurn;
  for (size_t i = 1; i < pay->text.size(); ++i) inTurn.push_back(keys.erase.get());
  sayDigits(bill->text);
  for (char c : bill->text.substr(1)) {
    if (c < '0' || c > '9') continue;
    const size_t d = size_t(c - '0');
    if (d < keys.digits.size()) inTurn.push_back(keys.digits[d].get());
  }
  inTurn.push_back(keys.confirm.get());
  if (PulseInTurn* p = keys.pulses.get()) p->play(inTurn, kHelpRings);
}
