// GrownUpGate: the panel in front of everything that leaves the game or spends a
// grown-up's say (store links, the privacy page, the video offer, Quit). It asks a
// multiplication, read out in words, with four big number buttons: only the right one
// runs the step it guards; a wrong one or the close button closes it and nothing else
// happens. One panel serves the whole scene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

class GrownUpGate : public pf::Component {
  PF_COMPONENT(GrownUpGate)
 public:
  pf::Ref<pf::Text> question;
  std::vector<pf::Ref<pf::Object>> answers;  // the four answer buttons
  std::vector<pf::Ref<pf::Text>> answerLabels;
  // What a guarded press sounds like; empty: the scene's AudioManager plays "Button".
  std::function<void()> pressSound;

  static inline const std::string kRightTag = "GateRight";
  static inline const std::string kWrongTag = "GateWrong";
  // Both factors of a question lie in this range (products 9 to 81).
  static constexpr int kMinFactor = 3, kMaxFactor = 9;

  // Plays the press sound, asks a new question and keeps `step` for a right answer.
  void Open(std::function<void()> step);
  // Button targets.
  void Answer(int index);
  void GateClose();

  bool isOpen() const;
  // The factors of the question asked last.
  int first() const { return a_; }
  int second() const { return b_; }

  // A click action that opens `gate` for `step`; a press after the gate has gone
  // does nothing.
  static std::function<void()> guard(pf::Ref<GrownUpGate> gate, std::function<void()> step);
  // The voice prompt that reads a question out.
  static std::string promptFor(int a, int b);

 private:
  void close();
  std::function<void()> pending_;
  int a_ = 0, b_ = 0;
};
