// The gas station: a car at the pump on the left, the PIN keypad on the right; after the
// PIN the keypad gives way to the grade buttons and the fuel gauge.
#include "platform/core/engine.h"
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

namespace {
constexpr float kKeyW = 130, kKeyH = 125;
constexpr float kColX[] = {1390, 1530, 1670, 1810};
constexpr float kRowY[] = {445, 580, 715, 850};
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
  auto& inUse = kit::picture(&root, "fuelHandles1", "mall/nozzle_in_use", {531, 684}, {680, 470});
  inUse.object()->SetActive(false);
  auto& pump = kit::picture(&root, "GasPump", "mall/fuel_pump", {1000, 560}, {420, 760});
  pump.raycastTarget = false;
  // Pump picture: 420 x 760 with its top-left at (790, 180); the car's flap is at (204, 775).
  c.greenLight = kit::picture(&root, "greenLight", "mall/pump_light_on", {790 + 210, 180 + 118}, {70, 70}).ref<pf::Image>();
  auto& rest = kit::picture(&root, "fuelHandles0", "mall/nozzle_rest", {790 + 385 + 20, 180 + 340}, {150, 244});
  c.fuelHandles = {rest.ref<pf::Image>(), inUse.ref<pf::Image>()};

  // ---- keypad ----
  pf::Object& text = kit::node(&root, "textPanel", {1600, 115}, {640, 190});
  ribbon(&text, "textPanelRibbon", "Type your PIN", {1600, 115}, {640, 190}, "ui/ribbon_blue", 56);
  c.textPanel = text.ref();
  auto& display = kit::card(&root, "enterPin", {1600, 268}, {560, 150}, style::kInk, 30);
  display.raycastTarget = false;
  c.enterPin = display.ref<pf::Image>();

  pf::Object& keypad = kit::node(&root, "pinPanel", {1600, 600}, {600, 780});
  c.pinPanel = keypad.ref();
  auto& card = kit::picture(&keypad, "pinPanelCard", "ui/panel", {1600, 642}, {600, 584});
  card.preserveAspect = false;
  card.raycastTarget = false;
  for (int i = 0; i < 4; ++i) {
    pf::Vec2 at{1600 + (float(i) - 1.5f) * 124, 268};
    c.pinSpace.push_back(kit::picture(&keypad, "pinSpace" + std::to_string(i), "ui/pin_slot", at, {100, 118})
                             .ref<pf::Image>());
    auto& digit = kit::label(&keypad, "pin" + std::to_string(i), "", at, {100, 118}, 92, style::kYellow);
    digit.object()->SetActive(false);
    c.pin.push_back(digit.ref<pf::Text>());
  }
  for (int d = 1; d <= 9; ++d) {
    int row = (d - 1) / 3, col = (d - 1) % 3;
    keypadKey(&keypad, "SetPin" + std::to_string(d), {kColX[col], kRowY[row]}, {kKeyW, kKeyH}, "ui/key",
              std::to_string(d), kit::call(c, &MallController::SetPin, d));
  }
  keypadKey(&keypad, "SetPin0", {kColX[1], kRowY[3]}, {410, kKeyH}, "ui/key", "0",
            kit::call(c, &MallController::SetPin, 0));
  // Delete-last and delete-all keys carry pictures; the confirm key is tall and green.
  pictureButton(&keypad, "Clear", {kColX[3], kRowY[0]}, {kKeyW, kKeyH}, "ui/icon_delete",
                kit::call(c, &MallController::Clear));
  pictureButton(&keypad, "Cancel", {kColX[3], kRowY[1]}, {kKeyW, kKeyH}, "ui/icon_close",
                kit::call(c, &MallController::Cancel));
  pictureButton(&keypad, "Done", {kColX[3], (kRowY[2] + kRowY[3]) / 2}, {kKeyW, 2 * kKeyH + 10}, "ui/key_green",
                kit::call(c, &MallController::Done));
  kit::picture(keypad.FindChild("Done"), "DoneTick", "ui/check", {kColX[3], (kRowY[2] + kRowY[3]) / 2}, {110, 110})
      .raycastTarget = false;

  // ---- grade choice and fuelling ----
  pf::Object& filling = kit::node(&root, "fillingPanel", {1600, 600}, {600, 780});
  c.fillingPanel = filling.ref();
  auto& fcard = kit::picture(&filling, "fillingPanelCard", "ui/panel_green", {1600, 580}, {600, 820});
  fcard.preserveAspect = false;
  fcard.raycastTarget = false;
  auto& gaugeFrame = kit::picture(&filling, "FuelGaugeFrame", "mall/fuel_gauge", {1600, 430}, {520, 104});
  gaugeFrame.raycastTarget = false;
  // The bar lies in the frame's track (x 110-570, y 28-92 of its 600 x 120).
  const float k = 520.f / 600.f;
  // A plain rounded bar: it fills from the left while the car is fuelled.
  auto& bar = kit::card(&filling, "fuelGauge", {1340 + 340 * k, 378 + 60 * k}, {460 * k, 64 * k},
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
  for (int i = 0; i < 3; ++i) {
    auto& g = captionButton(&filling, grades[i].name, {1600, 580 + 140 * float(i)}, {470, 128}, grades[i].picture,
                            grades[i].caption, 56, kit::call(c, &MallController::Grade));
    kit::picture(g.object(), std::string(grades[i].name) + "Drop", "deco/fuel", {1422, 580 + 140 * float(i)},
                 {84, 84})
        .raycastTarget = false;
    c.*(grades[i].field) = g.ref<pf::Button>();
  }
  filling.SetActive(false);
  auto& gradeText =
      kit::label(&root, "grade", "Select a Grade of Gasoline", {1600, 290}, {540, 150}, 50, style::kInk);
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
