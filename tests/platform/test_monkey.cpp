// Monkey mode on the sample board: repeatable runs from a seed, the time shared between
// scenes, the game's own buttons as the only way between them, and a screen left with
// nothing to press reported with what it takes to replay it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/script/monkey.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/sample/sample_driver.h"

using pf::script::Monkey;
using pf::script::Status;

namespace {

struct MonkeyRun {
  Status status = Status::Running;
  std::string error;
  std::vector<std::string> lines;
  std::vector<std::string> scenesSeen;
};

// Runs a monkey to its end on the driver's engine, as the headless front end does.
MonkeyRun runMonkey(sample::Driver& d, Monkey::Config cfg) {
  MonkeyRun r;
  cfg.print = [&](const std::string& line) { r.lines.push_back(line); };
  Monkey m(cfg);
  for (int frame = 0; frame < 60 * 3600 && r.status == Status::Running; ++frame) {
    r.status = m.tick(1.0 / 60);
    d.engine->Frame(1.0 / 60);
    const std::string& now = d.engine->activeScene().name();
    if (r.scenesSeen.empty() || r.scenesSeen.back() != now) r.scenesSeen.push_back(now);
    if (d.engine->quitRequested()) m.gameQuit();
  }
  r.error = m.error();
  return r;
}

Monkey::Config config(std::uint64_t seed, double seconds, std::vector<std::string> scenes = {kSampleScene}) {
  Monkey::Config c;
  c.seed = seed;
  c.seconds = seconds;
  c.scenes = std::move(scenes);
  c.replayCommand = "market-day --headless";
  return c;
}

// A board whose one button takes every target away: after it, nothing can be pressed.
void registerTrap() {
  pf::Engine::get().RegisterScene("Trap", [](pf::Scene& s) {
    auto& board = s.Create("TrapBoard");
    board.localPosition = {960, 540, 0};
    board.size = {1920, 1080};
    board.Add<pf::Image>();
    auto& button = s.Create("Spring", &board);
    button.localPosition = {960, 540, 0};
    button.size = {1600, 900};  // hard to miss
    button.Add<pf::Image>();
    button.Add<pf::Button>().AddListener([] { pf::Engine::get().Find("Spring")->SetActive(false); });
  });
}

}  // namespace

TEST(Monkey, SameSeedSameRunAndTheTimeIsSharedByTheScenes) {
  std::vector<std::string> first;
  for (int round = 0; round < 2; ++round) {
    sample::Driver d;
    MonkeyRun r = runMonkey(d, config(7, 120, {kSampleScene, kSampleSecondScene}));
    ASSERT_EQ(r.status, Status::Done) << r.error;
    if (round == 0) first = r.lines;
    else EXPECT_EQ(r.lines, first);
  }
  ASSERT_GT(first.size(), 100u) << "taps, drags and holds all along";
  EXPECT_EQ(first[1].rfind("monkey: Sample for 60.0 s (1 of 2)", 0), 0u) << first[1];
  bool second = false, tapped = false, dragged = false, held = false;
  for (const std::string& l : first) {
    second |= l.rfind("monkey: Sample2 for 60.0 s (2 of 2)", 0) == 0;
    tapped |= l.find(": tap ") != std::string::npos;
    dragged |= l.find(": drag ") != std::string::npos;
    held |= l.find(": hold ") != std::string::npos;
  }
  EXPECT_TRUE(second && tapped && dragged && held);
  EXPECT_EQ(first.back().rfind("monkey: done after ", 0), 0u) << first.back();

  sample::Driver d;
  EXPECT_NE(runMonkey(d, config(8, 120, {kSampleScene, kSampleSecondScene})).lines, first);
}

// Within a stretch the monkey changes scene only through the game: the sample's Next
// button and the second board's Back button, never to a scene no button leads to.
TEST(Monkey, ScenesChangeOnlyThroughTheGame) {
  sample::Driver d;
  d.engine->RegisterScene("Elsewhere", [](pf::Scene& s) { s.Create("NoWayHere"); });
  MonkeyRun r = runMonkey(d, config(3, 300));
  ASSERT_EQ(r.status, Status::Done) << r.error;
  EXPECT_GT(r.scenesSeen.size(), 2u) << "Next and Back were found and pressed";
  for (const std::string& s : r.scenesSeen) EXPECT_TRUE(s == kSampleScene || s == kSampleSecondScene) << s;
}

TEST(Monkey, NothingToPressForAMinuteFailsWithTheSeedAndTheStep) {
  sample::Driver d(nullptr);
  registerTrap();
  d.engine->LoadSceneNow("Trap");
  MonkeyRun r = runMonkey(d, config(11, 600, {"Trap"}));
  ASSERT_EQ(r.status, Status::Failed);
  EXPECT_NE(r.error.find("nothing to press for 60."), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("(seed 11, scene Trap)"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("replay: market-day --headless --seed 11 --monkey 600 --scene Trap"), std::string::npos)
      << r.error;
  EXPECT_NE(r.error.find(" at step "), std::string::npos) << r.error;

  // The sample board itself always has something to press.
  sample::Driver fine;
  EXPECT_EQ(runMonkey(fine, config(11, 200)).status, Status::Done);
}

TEST(Monkey, TargetsAreWhatAPressWouldReach) {
  sample::Driver d;
  std::vector<std::string> names;
  for (pf::Object* o : Monkey::targets()) names.push_back(o->name);
  auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  EXPECT_TRUE(has("CountUp") && has("Next") && has("Piece")) << ::testing::PrintToString(names);
  EXPECT_FALSE(has("Badge")) << "hidden";
  EXPECT_FALSE(has("Board")) << "not pressable";
}

// A crash (here a fatal signal) prints the replay line of the monkey alive at the time
// and exits 1, in a plain build through a signal handler and in a sanitizer build
// after the sanitizer's own report.
TEST(Monkey, ACrashPrintsTheReplayLine) {
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(err[1], 2);
    sample::Driver d;
    Monkey m(config(5, 90));
    Monkey::reportCrashes();
    ::raise(SIGSEGV);
    ::_exit(0);
  }
  ::close(err[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(text.find("monkey: crashed at step 0 (seed 5, scene Sample); replay: market-day --headless --seed 5 "
                      "--monkey 90 --scene Sample"),
            std::string::npos)
      << text;
}

// Each stretch starts as a fresh start would: with game time running, even when the
// last one left it stopped (the sample's Pause, a mall mode panel).
TEST(Monkey, EachStretchStartsWithGameTimeRunning) {
  sample::Driver d;
  Monkey::Config cfg = config(4, 20, {kSampleScene, kSampleSecondScene});
  std::vector<float> scales;
  cfg.print = [&](const std::string& line) {
    if (line.rfind("monkey: Sample", 0) == 0) scales.push_back(d.engine->timeScale);
  };
  d.engine->timeScale = 0;
  Monkey m(cfg);
  for (int f = 0; f < 60 * 30 && m.status() == Status::Running; ++f) {
    d.engine->timeScale = 0;
    m.tick(1.0 / 60);
    d.engine->Frame(1.0 / 60);
  }
  ASSERT_EQ(m.status(), Status::Done);
  EXPECT_EQ(scales, (std::vector<float>{0, 1})) << "the first stretch is the scene as the app started it";
}
