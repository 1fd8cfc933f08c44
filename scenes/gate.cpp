/*
 * Puts one shared question panel in front of button actions. Wrapping an action looks the panel up
 * by name and builds it if none is found, so it exists once a builder wraps a button, before any
 * press. Its answer and close buttons call the gate component, which holds refs to the question,
 * answers and captions.
 */
#include "scenes/gate.h"

#include <string>

#include "platform/core/engine.h"
#include "scenes/kit.h"

namespace kit {

namespace {

constexpr const char* kGateName = "GrownUpGate";
constexpr float kAnswerY = 720, kAnswerGap = 285;
constexpr pf::Vec2 kAnswerSize{245, 220};

GrownUpGate& build() {
  pf::Object& panel = kit::node(nullptr, kGateName, kCentre, kScreen);
  auto& gate = panel.Add<GrownUpGate>();
  kit::tapBlocker(&panel, "GrownUpGateShade");
  kit::picture(&panel, "GrownUpGateCard", "ui/panel", {960, 560}, {1440, 900});
  kit::picture(&panel, "GrownUpGatePicture", "ui/gate_lock", {960, 250}, {170, 170});
  auto& title = kit::label(&panel, "GrownUpGateTitle", "For grown-ups", {960, 370}, {1000, 90}, 60, style::kInk);
  title.outline = 0;
  auto& question = kit::label(&panel, "GrownUpGateQuestion", "", {960, 480}, {1200, 100}, 64, style::kInk);
  question.outline = 0;
  gate.question = question.ref<pf::Text>();

  pf::Ref<GrownUpGate> self = gate.ref<GrownUpGate>();
  for (int i = 0; i < 4; ++i) {
    // Offsets of -1.5 to 1.5 gaps centre the row on 960: x = 532.5, 817.5, 1102.5 and 1387.5,
    // leaving 40 between buttons.
    const pf::Vec2 at{960 + (float(i) - 1.5f) * kAnswerGap, kAnswerY};
    const std::string name = "GateAnswer" + std::to_string(i);
    auto& b = kit::makeButton(&panel, name, at, kAnswerSize, {"ui/button_blue", style::kBlue, "", "?", 96},
                              kit::call(gate, &GrownUpGate::Answer, i));
    b.object()->tag = GrownUpGate::kWrongTag;
    gate.answers.push_back(b.object()->ref());
    // Relies on the button's caption child being named this way; pushed in step with answers, so
    // index i matches in both lists.
    gate.answerLabels.push_back(b.object()->FindChild(name + "Caption")->Get<pf::Text>()->ref<pf::Text>());
  }
  kit::makeButton(&panel, "GateClose", {1590, 200}, {150, 160}, kit::pictureLook("ui/icon_close"),
                  kit::call(gate, &GrownUpGate::GateClose));
  panel.SetActive(false);
  return gate;
}

}  // namespace

GrownUpGate& grownUpGate() {
  // The panel is hidden once built, so a search of active objects alone would miss it and build
  // another.
  for (pf::Object* o : pf::Engine::get().FindAllNamed(kGateName, /*includeInactive=*/true))
    if (auto* g = o->Get<GrownUpGate>()) return *g;
  return build();
}

std::function<void()> gated(std::function<void()> step) {
  return GrownUpGate::guard(grownUpGate().ref<GrownUpGate>(), std::move(step));
}

}  // namespace kit
