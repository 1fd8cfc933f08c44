// The gas station: a car at the pump on the left, the PIN keypad on the right; after the
// PIN the keypad gives way to the grade buttons and the fuel gauge.
#include "platform/core/engine.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"
#include "shell/screen/choice_marks.h"

namespace mallsetup {

namespace {
// The right-hand column: the PIN display over the keypad's card, then the grade card.
constexpr float kX = 1570;
constexpr float kKey = 120, kGap = 10, kMargin = 14;
constexpr float keyX(int c) { return kX + (float(c) - 1.5f) * (kKey + kGap); }
constexpr float kKeysTop = 410 + kMargin;
constexpr float keyY(int r) { return kKeysTop + kKey / 2 + float(r) * (kKey + kGap); }
}  // namespace

void buildGasStation(MallBuild& b) {
  MallController& c = b.ctrl;
  pf::Object& root = kit::screen(b.canvas, "gasStation", "backgrounds/gas_station");
  c.gasStation = root.ref();

  // The car waits beside the pump, its fuel flap at the rear.
  auto& car = kit::picture(&root, "GasCar", b.second ? "mall/car_side_blue" : "mall/car_side", {470, 770}, {760, 380});
  car.raycastTarget = false;
  c.gasCar = car.object()->ref();
  // Entry 1 sits in the car's filler, its hose running back behind the pump (so it is
  // made first); entry 0 hangs in the holster on the pump's right.
  // Entry 1 is drawn at entry 0's scale (0.94 design px to a unit of either picture), with
  // its spout's tip (20, 250 of its 720 x 440 from -80) in the filler.
  auto& inUse = kit::picture(&root, "fuelHandles1", "mall/nozzle_in_use", {523, 672}, {675, 412.5f});
  inUse.object()->SetActive(false);
  auto& pump = kit::picture(&root, "GasPump", "mall/fuel_pump", {1000, 560}, {420, 760});
  pump.raycastTarget = false;
  // Pump picture: 420 x 760 with its top-left at (790, 180); the car's flap is at (204, 775).
  c.greenLight = kit::picture(&root, "greenLight", "mall/pump_light_on", {790 + 210, 180 + 118}, {70, 70}).ref<pf::Image>();
  auto& rest = kit::picture(&root, "fuelHandles0", "mall/nozzle_rest", {790 + 385 + 20, 180 + 340}, {150, 244});
  c.fuelHandles = {rest.ref<pf::Image>(), inUse.ref<pf::Image>()};

  // ---- keypad ----
  pf::Object& text = kit::node(&root, "textPanel", {kX, 100}, {600, 170});
  ribbon(&text, "textPanelRibbon", "Type your PIN", {kX, 100}, {600, 170}, "ui/ribbon_blue", 54);
  c.textPanel = text.ref();
  auto& display = kit::card(&root, "enterPin", {kX, 262}, {540, 140}, style::kInk, 30);
  display.raycastTarget = false;
  c.enterPin = display.ref<pf::Image>();

  pf::Object& keypad = kit::node(&root, "pinPanel", {kX, 620}, {600, 760});
  c.pinPanel = keypad.ref();
  // The keys' block and a margin make the card's face; no key reaches its rim.
  const float block = 4 * kKey + 3 * kGap;
  kit::panelAround(&keypad, "pinPanelCard", "ui/panel",
                   {kX - block / 2 - kMargin, kKeysTop - kMargin, block + 2 * kMargin, block + 2 * kMargin});
  for (int i = 0; i < 4; ++i) {
    pf::Vec2 at{kX + (float(i) - 1.5f) * 120, 262};
    c.pinSpace.push_back(kit::picture(&keypad, "pinSpace" + std::to_string(i), "ui/pin_slot", at, {96, 112})
                             .ref<pf::Image>());
    auto& digit = kit::label(&keypad, "pin" + std::to_string(i), "", at, {96, 112}, 88, style::kYellow);
    digit.object()->SetActive(false);
    c.pin.push_back(digit.ref<pf::Text>());
  }
  for (int d = 1; d <= 9; ++d) {
    int row = (d - 1) / 3, col = (d - 1) % 3;
    keypadKey(&keypad, "SetPin" + std::to_string(d), {keyX(col), keyY(row)}, {kKey, kKey}, "ui/key",
              std::to_string(d), kit::call(c, &MallController::SetPin, d));
  }
  keypadKey(&keypad, "SetPin0", {keyX(1), keyY(3)}, {3 * kKey + 2 * kGap, kKey}, "ui/key", "0",
            kit::call(c, &MallController::SetPin, 0));
  // Delete-last and delete-all (an arrow back over every digit) carry pictures; the
  // confirm key is tall and green.
  pictureButton(&keypad, "Clear", {keyX(3), keyY(0)}, {kKey, kKey}, "ui/icon_delete",
                kit::call(c, &MallController::Clear));
  pictureButton(&keypad, "Cancel", {keyX(3), keyY(1)}, {kKey, kKey}, "ui/icon_clear_all",
                kit::call(c, &MallController::Cancel));
  const pf::Vec2 doneAt{keyX(3), (keyY(2) + keyY(3)) / 2};
  pictureButton(&keypad, "Done", doneAt, {kKey, 2 * kKey + kGap}, "ui/key_green", kit::call(c, &MallController::Done));
  kit::picture(keypad.FindChild("Done"), "DoneTick", "ui/check", doneAt, {100, 100}).raycastTarget = false;

  // ---- grade choice and fuelling ----
  pf::Object& filling = kit::node(&root, "fillingPanel", {kX, 585}, {600, 760});
  c.fillingPanel = filling.ref();
  kit::panelAround(&filling, "fillingPanelCard", "ui/panel_green", {kX - 269, 222, 538, 718});
  auto& gaugeFrame = kit::picture(&filling, "FuelGaugeFrame", "mall/fuel_gauge", {kX, 430}, {500, 100});
  gaugeFrame.raycastTarget = false;
  // The bar lies in the frame's track (x 110-570, y 28-92 of its 600 x 120).
  const float k = 500.f / 600.f;
  const float frameLeft = kX - 250, frameTop = 430 - 50;
  // A plain rounded bar: it fills from the left while the car is fuelled.
  auto& bar = kit::card(&filling, "fuelGauge", {frameLeft + 340 * k, frameTop + 60 * k}, {460 * k, 64 * k},
                        style::kGreen, 26);
  bar.raycastTarget = false;
  bar.fillMethod = pf::FillMethod::Horizontal;
  bar.fillAmount = 0;
  c.fuelGauge = bar.ref<pf::Image>();
  struct GradeSpec {
    const char* name;
    const char* picture;
    const char* caption;
    pf::Ref<pf::Button> MallController::*field;
  };
  const GradeSpec grades[] = {{"grade1", "ui/button_green", "Regular", &MallController::grade1},
                              {"grade2", "ui/button_orange", "Super", &MallController::grade2},
                              {"grade3", "ui/button_purple", "Premium", &MallController::grade3}};
  // The grade pressed shows a tick; the two left over fade once the three lock.
  auto& marks = filling.Add<ChoiceMarks>();
  for (int i = 0; i < 3; ++i) {
    const float y = 580 + 140 * float(i);
    auto& g = captionButton(&filling, grades[i].name, {kX, y}, {470, 128}, grades[i].picture, grades[i].caption, 56,
                            kit::call(c, &MallController::Grade));
    kit::picture(g.object(), std::string(grades[i].name) + "Drop", "deco/fuel", {kX - 178, y}, {84, 84})
        .raycastTarget = false;
    auto& tick = kit::picture(g.object(), std::string(grades[i].name) + "Chosen", "ui/check", {kX + 205, y - 34},
                              {96, 96});
    tick.raycastTarget = false;
    marks.add(g, *tick.object());
    c.*(grades[i].field) = g.ref<pf::Button>();
  }
  filling.SetActive(false);
  auto& gradeText = kit::label(&root, "grade", "Select a Grade of Gasoline", {kX, 300}, {500, 130}, 48, style::kInk);
  gradeText.outline = 0;
  gradeText.object()->SetActive(false);
  c.grade = gradeText.ref<pf::Text>();

  // Under the closing loading panel: the way out and the reward of a full tank.
  leaveStore(&root, c);
  c.fuelCelebration = kit::celebration(&root, "fuelCelebration", {470, 700}).ref<Celebration>();
  c.G_loadingPanel = kit::loadingPanel(&root, "G_loadingPanel", "deco/fuel").ref();
  root.SetActive(false);
}

}  // namespace mallsetup
