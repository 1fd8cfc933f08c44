/*
 * Gives each test a new engine, resetting process-wide services before building it, then moves
 * virtual time in steps of 1/60 s. Timed runs and scripts both come down to engine frames. Sound
 * queries read the engine's audio log from one shared mark, so each consumes what it reads.
 */
#include "tests/support/game_fixture.h"

#include <cstdlib>

#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/kiosk.h"
#include "platform/services/links.h"
#include "platform/services/paths.h"
#include "platform/services/random.h"
#include "platform/ui/sprite.h"
#include "scenes/registry.h"

void GameFixture::SetUp() {
  const char* res = std::getenv("MARKET_DAY_RES");
  pf::Resources::setRoot(res ? res : "build/res");
  pf::DataPaths paths = pf::paths();
  paths.resourceRoot = std::filesystem::absolute(pf::Resources::root());  // file links are checked against it
  pf::setPaths(paths);
  pf::kiosk::enable(false);
  pf::clearRecordedLinks();
  pf::setLinkLauncher({});
  pf::Prefs::instance().close();
  pf::Prefs::instance().DeleteAll();
  pf::Ads::reset();
  pf::Random::Seed(1);
  engine = std::make_unique<pf::Engine>();
  engine->timeScale = 1;
  scenes::registerAll();
}

void GameFixture::TearDown() { engine.reset(); }

void GameFixture::load(const std::string& scene) {
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_TRUE(engine->LoadSceneNow(scene)) << scene;
}

void GameFixture::frames(int n) {
  for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
}

void GameFixture::run(double seconds) {
  // Rounds to the nearest frame: 1.5 s gives 90, while 0.001 s gives 0 and is raised to 1.
  int n = std::max(1, int(seconds * 60 + 0.5));
  frames(n);
}

void GameFixture::script(const std::string& text) {
  auto runner = pf::script::Runner::fromText(text, "test-script");
  play(runner);
}

void GameFixture::play(pf::script::Runner& runner) {
  // At most 36000 ticks, 600 virtual seconds, so a script that never ends fails instead of
  // hanging.
  for (int guard = 0; guard < 60 * 600; ++guard) {
    auto st = runner.tick(1.0 / 60);
    if (st == pf::script::Status::Failed) {
      ADD_FAILURE() << runner.error();
      return;
    }
    if (st == pf::script::Status::Done) return;
    engine->Frame(1.0 / 60);
  }
  ADD_FAILURE() << "script did not finish";
}

pf::Object* GameFixture::find(const std::string& name) const { return engine->Find(name); }

bool GameFixture::visible(const std::string& name) const {
  for (auto* o : engine->FindAllNamed(name, false))
    if (pf::script::Runner::visible(*o)) return true;
  return false;
}

std::vector<std::string> GameFixture::sounds() {
  std::vector<std::string> out;
  auto& log = engine->audio().log();
  for (size_t i = soundMark; i < log.size(); ++i) out.push_back(log[i].name);
  // After clearing the audio log, set soundMark to 0, or new entries below the old mark are
  // skipped.
  soundMark = log.size();
  return out;
}

bool GameFixture::played(const std::string& name) {
  // Takes every pending name, not just this one, so asking next about another sound from the same
  // stretch gives false.
  auto s = sounds();
  return std::find(s.begin(), s.end(), name) != s.end();
}
