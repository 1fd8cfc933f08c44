/*
 * Loads the two dress counter scenes and turns test steps into script lines such as "tap
 * ButtonCount7". The money helpers share one naming scheme: pieceNames() lists the pieces and
 * trayOf() finds the compartment from the start of a name.
 */
#include "tests/dresscounter/dress_fixture.h"

void DressTest::wardrobe() {
  load(SceneNames::CounterGirl);
  frames(2);
}

void DressTest::cashier() {
  load(SceneNames::DressCounter);
  frames(2);
}

pf::Object* DressTest::obj(const std::string& name) const {
  auto all = engine->FindAllNamed(name, true);
  return all.empty() ? nullptr : all.front();
}

pf::Object* DressTest::in(const std::string& parent, const std::string& name) const {
  pf::Object* p = obj(parent);
  return p ? p->FindChild(name) : nullptr;
}

std::string DressTest::pictureOf(const pf::Image& img) {
  // A disabled image, one without a sprite and one whose sprite is missing all read as no picture.
  if (!img.enabled() || !img.sprite || img.sprite->missing) return "";
  return img.sprite->key;
}

void DressTest::type(const std::string& digits) {
  for (char d : digits) act(std::string("tap ButtonCount") + d);
}

std::vector<std::string> DressTest::pieceNames() {
  std::vector<std::string> out;
  for (const char* kind : {"Cash", "Silver", "Gold"})
    for (int i = 1; i <= 3; ++i) out.push_back(kind + std::to_string(i));
  return out;
}

std::string DressTest::trayOf(const std::string& piece) {
  if (piece.rfind("Cash", 0) == 0) return "CashTray";
  if (piece.rfind("Silver", 0) == 0) return "SilverTray";
  // Any name that starts with neither Cash nor Silver lands here.
  return "GoldTray";
}

void DressTest::payPieces(int n) {
  auto names = pieceNames();
  // n may be at most 9, the length of the list; payPieces(4) pays Cash1 to Cash3, then Silver1.
  for (int i = 0; i < n; ++i) act("drag " + names[size_t(i)] + " to " + trayOf(names[size_t(i)]));
  run(1.1);  // the last piece shrinks into its compartment
}
