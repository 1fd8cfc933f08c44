// The automation script runner over every registered scene: the first byte picks the
// scene, the rest is the script. Each input runs on a fresh engine for at most six
// seconds of virtual clock, with preferences in memory and nothing written to disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/script/runner.h"
#include "platform/services/ads.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/sprite.h"
#include "scenes/registry.h"

namespace {
constexpr int kMaxFrames = 360;  // six seconds of clock an input: a store entry and a little more
constexpr double kFrame = 1.0 / 60;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pf::log::setSink([](pf::log::Level, std::string_view) {});
  if (const char* res = std::getenv("MARKET_DAY_RES")) pf::Resources::setRoot(res);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pf::Prefs::instance().DeleteAll();
  pf::clearRecordedLinks();
  pf::Ads::reset();
  pf::Random::Seed(1);
  auto engine = std::make_unique<pf::Engine>();
  scenes::registerAll();
  const int count = engine->sceneCountInBuild();
  if (count == 0) return 0;
  engine->LoadSceneNow(engine->sceneNameAt(data[0] % count));
  auto runner = pf::script::Runner::fromText(std::string(reinterpret_cast<const char*>(data + 1), size - 1), "fuzz");
  runner.screenshot = [](const std::filesystem::path&) { return true; };  // nothing is written
  for (int f = 0; f < kMaxFrames; ++f) {
    if (runner.tick(kFrame) != pf::script::Status::Running) break;
    engine->Frame(kFrame);
    if (engine->quitRequested()) break;
  }
  return 0;
}
