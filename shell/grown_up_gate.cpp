/*
 * Puts a multiplication question between a press and the action it guards. guard wraps an action
 * so that a press calls Open, which draws the factors, deals the values over the buttons, tags the
 * right one and keeps the action in pending_. Answer reads that tag back, closes the panel and
 * runs the action only for the right button. The answers and answerLabels lists must match in
 * length.
 */
#include "shell/grown_up_gate.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"

namespace {

const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Three wrong answers near the right one, so that none stands out by its size: the
// neighbouring rows and columns of the table, then off-by-one and off-by-ten.
std::vector<int> nearMisses(int a, int b) {
  const int right = a * b;
  // For 3 times 4 the pool is 15, 9, 16, 8, 13, 11 and 22. Equal factors give duplicates (3 times
  // 3 yields 12 and 6 twice), which the filter below skips.
  std::vector<int> pool = {a * (b + 1), a * (b - 1), (a + 1) * b, (a - 1) * b, right + 1, right - 1, right + 10};
  std::vector<int> picked;
  while (picked.size() < 3 && !pool.empty()) {
    const size_t i = size_t(pf::Random::Range(0, int(pool.size())));
    const int v = pool[i];
    pool.erase(pool.begin() + std::ptrdiff_t(i));
    if (v > 0 && v != right && std::find(picked.begin(), picked.end(), v) == picked.end()) picked.push_back(v);
  }
  return picked;
}

}  // namespace

std::string GrownUpGate::promptFor(int a, int b) {
  return "gate_" + std::to_string(a) + "x" + std::to_string(b);
}

bool GrownUpGate::isOpen() const { return object()->activeSelf(); }

void GrownUpGate::Open(std::function<void()> step) {
  if (pressSound)
    pressSound();
  else
    AudioManager::playIn(Constants::BUTTON_SOUND);
  // Also keeps size() - 1 below from wrapping round on an empty list; the step is dropped.
  if (answers.size() != answerLabels.size() || answers.size() < 2) {
    pf::log::warn("GrownUpGate: answer buttons not set up; the gate stays shut");
    return;
  }
  // The upper bound is exclusive, hence the + 1; kWords has no entry past nine.
  a_ = pf::Random::Range(kMinFactor, kMaxFactor + 1);
  b_ = pf::Random::Range(kMinFactor, kMaxFactor + 1);
  std::vector<int> values = nearMisses(a_, b_);
  values.resize(answers.size() - 1, a_ * b_ + 20);  // never short of wrong answers
  const int rightAt = pf::Random::Range(0, int(answers.size()));
  values.insert(values.begin() + rightAt, a_ * b_);
  for (size_t i = 0; i < answers.size(); ++i) {
    if (auto* o = answers[i].get()) o->tag = int(i) == rightAt ? kRightTag : kWrongTag;
    if (auto* t = answerLabels[i].get()) t->setText(std::to_string(values[i]));
  }
  if (auto* q = question.get())
    q->setText(std::string("What is ") + kWords[a_] + " times " + kWords[b_] + "?");
  pending_ = std::move(step);
  object()->SetActive(true);
  object()->SetAsLastSibling();  // above whatever the scene showed since it was built
  pf::Engine::get().audio().say(promptFor(a_, b_));
}

void GrownUpGate::Answer(int index) {
  if (index < 0 || size_t(index) >= answers.size()) {
    pf::log::warn("GrownUpGate: no answer " + std::to_string(index));
    return;
  }
  const pf::Object* button = answers[size_t(index)].get();
  const bool right = button && button->tag == kRightTag;
  // Taken out first because close() clears pending_. Running it last lets a step open the gate
  // again without this call shutting it.
  std::function<void()> step = std::move(pending_);
  close();
  if (!right) {
    pf::Engine::get().audio().say("gate_wrong");
    return;
  }
  if (step) step();
}

void GrownUpGate::GateClose() { close(); }

void GrownUpGate::close() {
  pending_ = nullptr;
  object()->SetActive(false);
}

std::function<void()> GrownUpGate::guard(pf::Ref<GrownUpGate> gate, std::function<void()> step) {
  // Open gets a copy of the step, so the same button works again after a wrong answer.
  return [gate, step = std::move(step)] {
    if (auto* g = gate.get()) g->Open(step);
  };
}
