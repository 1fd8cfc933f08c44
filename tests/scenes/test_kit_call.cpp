// The buttons' binding form: kit::call reaches the operation with its argument while the
// component lives, reads a handle argument at the press, and does nothing once the
// component has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "scenes/kit.h"

namespace {

class Target : public pf::Component {
  PF_COMPONENT(Target)
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("ping"); }
  void Digit(int d) { calls.push_back("digit " + std::to_string(d)); }
  void Open(const std::string& what) { calls.push_back("open " + what); }
  void Panel(pf::Object* o) { calls.push_back(o ? "panel " + o->name : "panel none"); }
  // Overloads are told apart by the argument.
  void Pick() { calls.push_back("pick"); }
  void Pick(int i) { calls.push_back("pick " + std::to_string(i)); }
};

class KitCall : public ::testing::Test {
 protected:
  pf::Engine engine;
};

TEST_F(KitCall, CallsTheOperationWithItsArgument) {
  pf::Object& o = engine.Create("Target");
  auto& t = o.Add<Target>();
  const std::vector<std::function<void()>> presses = {
      kit::call(t, &Target::Ping),          kit::call(t, &Target::Digit, 7),
      kit::call(t, &Target::Open, std::string("garage")), kit::call(t, &Target::Pick),
      kit::call(t, &Target::Pick, 3),
  };
  for (const auto& press : presses) press();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"ping", "digit 7", "open garage", "pick", "pick 3"}));
}

TEST_F(KitCall, AHandleArgumentIsReadAtThePress) {
  pf::Object& o = engine.Create("Target");
  auto& t = o.Add<Target>();
  pf::Object& panel = engine.Create("CreditsPanel");
  auto press = kit::call(t, &Target::Panel, panel.ref());
  press();
  engine.Destroy(&panel);
  engine.Frame(1.0 / 60);  // destroys take effect at the end of the frame
  press();
  EXPECT_EQ(t.calls, (std::vector<std::string>{"panel CreditsPanel", "panel none"}));
}

TEST_F(KitCall, APressAfterTheComponentHasGoneDoesNothing) {
  pf::Object& o = engine.Create("Target");
  auto press = kit::call(o.Add<Target>(), &Target::Ping);
  engine.Destroy(&o);
  engine.Frame(1.0 / 60);
  press();  // no crash, nothing to call
  EXPECT_EQ(engine.FindObjectOfType<Target>(), nullptr);
}

}  // namespace
