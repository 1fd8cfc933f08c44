// The automation script runner: its reading of lines, its messages, its timing, and a
// whole visit of the sample board through the real input path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/front_end.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/particles.h"
#include "platform/ui/text.h"
#include "tests/sample/sample_driver.h"

using pf::Object;
using pf::Scene;
using pf::script::Runner;
using pf::script::Status;

// The full message is compared, so the wording, the quoting and the line number are all part of
// what the runner promises. A script given as text is reported under the name script.txt.
TEST(Script, BadLinesStopTheRunWithTheirLineAndReason) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frobnicate x", "script.txt:1: unknown command \"frobnicate\""},
      {"\n# a comment\n\n  tap", "script.txt:4: tap: missing object name"},
      {"tap Nowhere", "script.txt:1: tap Nowhere: no object named \"Nowhere\""},
      {"tap Badge", "script.txt:1: tap Badge: \"Badge\" is not visible"},
      {"tap tag:Nothing", "script.txt:1: tap tag:Nothing: no object tagged \"Nothing\""},
      {"drag Piece", "script.txt:1: drag: want \"drag NAME to TARGET\""},
      {"drag Piece to ", "script.txt:1: drag: want \"drag NAME to TARGET\""},
      {"drag Piece to Nowhere", "script.txt:1: drag Piece to Nowhere: no object named \"Nowhere\""},
      {"drag Piece to Piece", "script.txt:1: drag Piece to Piece: \"Piece\" names only the dragged object"},
      {"drag Badge to Basket", "script.txt:1: drag Badge: \"Badge\" is not visible"},
      {"wait", "script.txt:1: wait: missing seconds"},
      {"wait soon", "script.txt:1: wait soon: not a number of seconds"},
      {"wait -1", "script.txt:1: wait -1: not a number of seconds"},
      {"wait 1s", "script.txt:1: wait 1s: not a number of seconds"},
      {"wait 1e9", "script.txt:1: wait 1e9: longer than an hour (3600 seconds at most)"},
      {"wait 3600.01", "script.txt:1: wait 3600.01: longer than an hour (3600 seconds at most)"},
      // What the script says is echoed with its control bytes escaped.
      {"tap \x1b[2Jcleared", "script.txt:1: tap \\x1b[2Jcleared: no object named \"\\x1b[2Jcleared\""},
      {"expect text Count \"\x07\xff\"", "script.txt:1: expect text Count: got \"0\", want \"\\x07\\xff\""},
      {"expect", "script.txt:1: expect: missing what (visible, hidden, text, scene, pref or sound)"},
      {"expect colour Star", "script.txt:1: unknown expectation \"colour\""},
      {"expect visible", "script.txt:1: expect visible: missing object name"},
      {"expect visible Badge", "script.txt:1: expect visible Badge: \"Badge\" is hidden"},
      {"expect hidden Count", "script.txt:1: expect hidden Count: \"Count\" is visible"},
      {"expect hidden Nowhere", "script.txt:1: expect hidden Nowhere: no object named \"Nowhere\""},
      {"expect text Count \"7\"", "script.txt:1: expect text Count: got \"0\", want \"7\""},
      {"expect text Count 7", "script.txt:1: expect text: want expect text NAME \"TEXT\""},
      {"expect text Count \"0\" extra", "script.txt:1: expect text Count: text after the closing quote"},
      {"expect text Star \"x\"", "script.txt:1: expect text Star: \"Star\" shows no text"},
      {"expect text Badge \"Later!\"", "script.txt:1: expect text Badge: \"Badge\" is not visible"},
      {"expect scene Sample2", "script.txt:1: expect scene Sample2: got \"Sample\", want \"Sample2\""},
      {"expect pref sample.count 1", "script.txt:1: expect pref sample.count: not set, want \"1\""},
      {"expect pref sample.count", "script.txt:1: expect pref: want expect pref KEY VALUE"},
      {"expect sound Button", "script.txt:1: expect sound Button: not started since the script start (no sound started)"},
      {"tap Ding\nexpect sound Button\nexpect sound Button",
       "script.txt:3: expect sound Button: not started since line 2 (no sound started)"},
      {"tap CountUp\ntap Ding\nexpect sound Pop", "script.txt:3: expect sound Pop: not started since the script start "
                                                  "(started: Button)"},
      {"screenshot", "script.txt:1: screenshot: missing file name"},
      {"screenshot shot.png", "script.txt:1: screenshot shot.png: this front end takes no screenshots"},
      {"tap CountUp\nexpect text Count \"2\"", "script.txt:2: expect text Count: got \"1\", want \"2\""},
      {"tap CountUp\nexpect pref sample.count 2", "script.txt:2: expect pref sample.count: got \"1\", want \"2\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A new driver for each row keeps taps from adding up. Several rows tap CountUp and still
    // expect a count and a stored value of 1.
    sample::Driver d;
    EXPECT_EQ(d.run(c.script), Status::Failed);
    EXPECT_EQ(d.error(), c.error);
  }
}

TEST(Script, AFailedRunStaysStoppedAndRunsNoFurtherLine) {
  sample::Driver d;
  ASSERT_EQ(d.run("expect scene Elsewhere\ntap CountUp\nexpect text Count \"1\""), Status::Failed);
  // The runner is ticked by hand with real frames in between, so a tap that slipped through after
  // the failure would have time to reach the button and change the count.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.runner->tick(1.0 / 60), Status::Failed);
    d.frames(1);
  }
  EXPECT_EQ(d.engine->Find("Count")->Get<pf::Text>()->text, "0");
  EXPECT_EQ(d.runner->error(), "script.txt:1: expect scene Elsewhere: got \"Sample\", want \"Elsewhere\"");
}

TEST(Script, EchoedTextIsCutShort) {
  const std::string name(10000, 'x');
  // The long text goes in as an object name, an expected value, both ends of a drag and an unknown
  // command, since each of these is echoed by a different message. The whole message must stay
  // under 500 characters, yet keep the first 200 of the text followed by dots.
  for (const std::string& line : {"tap " + name, "expect scene " + name, "drag " + name + " to " + name,
                                  name + " command"}) {
    sample::Driver d;
    EXPECT_EQ(d.run(line), Status::Failed);
    EXPECT_LT(d.error().size(), 500u) << d.error().substr(0, 300);
    EXPECT_NE(d.error().find(std::string(200, 'x') + "..."), std::string::npos) << d.error().substr(0, 300);
  }
}

TEST(Script, FilesAreNamedAsGivenAndUnreadableOnesRefused) {
  auto dir = std::filesystem::temp_directory_path() / ("md-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto big = dir / "big.txt";
  // The newline after kMaxScriptBytes characters makes the file one byte larger than the limit.
  std::ofstream(big) << std::string(Runner::kMaxScriptBytes, '#') << "\n";
  auto fifo = dir / "fifo";
  // Opening a pipe for reading normally blocks until a writer appears, so a load that simply
  // opened it would hang this test instead of failing it. /dev/zero is a similar trap, because
  // reading it never reaches an end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Refused {
    std::filesystem::path file;
    const char* why;
  };
  for (const Refused& c : {Refused{"/nonexistent/dir/script.txt", "no such file"}, Refused{dir, "not a regular file"},
                           Refused{"/dev/zero", "not a regular file"}, Refused{fifo, "not a regular file"},
                           Refused{big, "file too large"}}) {
    SCOPED_TRACE(c.file);
    std::string why;
    EXPECT_FALSE(Runner::load(c.file, &why).has_value());
    // Searching backwards from position 0 is a prefix test, so the reason may carry further detail
    // after the expected words.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }

  auto file = dir / "visit.txt";
  // If the carriage return were kept as part of the line, it would end up in the scene name, and
  // even the first expectation would fail.
  std::ofstream(file) << "# first line\r\nexpect scene Sample\r\nexpect scene Nope\r\n";  // CRLF too
  sample::Driver d;
  auto r = Runner::load(file);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(d.run(*r), Status::Failed);
  EXPECT_EQ(r->error(), file.string() + ":3: expect scene Nope: got \"Sample\", want \"Nope\"");
  std::filesystem::remove_all(dir);
}

TEST(Script, ScreenshotGoesThroughTheFrontEnd) {
  sample::Driver d;
  std::vector<std::string> shots;
  auto r = Runner::fromText("screenshot out/first.png\nscreenshot /nowhere/second.png");
  // The callback's result decides whether the script goes on. The first path returns true, so the
  // second line runs; the second path starts with /nowhere and returns false, which the runner
  // reports as a file it cannot write. Both paths must arrive exactly as the script spells them.
  r.screenshot = [&](const std::filesystem::path& p) {
    shots.push_back(p.string());
    return p.string().rfind("/nowhere", 0) != 0;
  };
  EXPECT_EQ(d.run(r), Status::Failed);
  EXPECT_EQ(shots, (std::vector<std::string>{"out/first.png", "/nowhere/second.png"}));
  EXPECT_EQ(r.error(), "script.txt:2: screenshot /nowhere/second.png: cannot write \"/nowhere/second.png\"");
}

// Frames each command takes on the fixed 1/60 s clock, and where the pointer ends up.
TEST(Script, CommandsTakeTheirFramesAndNoMore) {
  struct Case {
    const char* script;
    int frames;
  };
  // Expectations and a zero wait finish without using a frame, and a wait takes its seconds times
  // 60. Two waits of 0.5 must add up to the same 60 frames as a single wait of 1, so no frame may
  // be lost between one command and the next.
  const Case cases[] = {
      {"expect scene Sample", 0},
      {"wait 0", 0},
      {"wait 1", 60},
      {"wait 0.5\nwait 0.5", 60},
      {"wait 2.5", 150},
      {"tap CountUp", 2},
      {"drag Piece to Basket", 12},  // press, 8 moves, 2 frames held, release
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.script);
    sample::Driver d;
    ASSERT_EQ(d.run(c.script), Status::Done) << d.error();
    EXPECT_EQ(d.ran, c.frames);
    EXPECT_LE(d.ran, 60 * 3 + 0.5) << "a drag stays within 0.3 s";
  }
}

TEST(Script, AWaitInTheFrontEndsLoopFollowsTheGameClockThroughLongFrames) {
  sample::Driver d;
  auto r = Runner::fromText("wait 1");
  // The loop ticks the runner itself, so nothing here calls tick, and beforeFrame returns false
  // once the script has ended.
  pf::FrontEndLoop loop(*d.engine, &r, nullptr, pf::FrontEndLoop::Mode::UntilScriptEnds, nullptr);
  int frames = 0;
  // The limit of 10 turns a wait that never ends into a failed count instead of a hang. If the
  // wait counted the full second passed in, it would end after one frame and not three.
  for (; frames < 10 && loop.beforeFrame(1.0); ++frames) d.engine->Frame(1.0);
  EXPECT_EQ(r.status(), Status::Done);
  // Each frame of a second moves the game on by a third of one.
  EXPECT_EQ(frames, 3);
}

TEST(Script, DragLandsBeforeTheDropAtAnyFrameRate) {
  for (double dt : {1.0 / 60, 1.0 / 144, 1.0 / 50}) {
    SCOPED_TRACE(dt);
    sample::Driver d;
    auto r = Runner::fromText("drag Piece to Basket\nexpect text Drops \"1\"");
    int frames = 0;
    // The tick comes before the frame, so the pointer state it sets is handled by the frame that
    // follows, and both must be given the same dt.
    while (r.tick(dt) == Status::Running) {
      d.engine->Frame(dt);
      ++frames;
    }
    EXPECT_EQ(r.status(), Status::Done) << r.error();
    // At least 8 moves and two held frames, and never less than one physics step held.
    int held = std::max(2, int(std::ceil(0.02 / dt - 1e-9)));
    // At 1/60 s the hold is 0.02 * 60 = 1.2, rounded up to 2 frames, for a total of 12. At 1/144 s
    // it is 2.88, rounded up to 3, for a total of 13. At 1/50 s a single frame would cover the
    // step, but the minimum of 2 applies and the total is again 12, or 0.24 s.
    EXPECT_EQ(frames, 1 + 8 + held + 1);
    EXPECT_LE(frames * dt, 0.3 + 1e-9);
    pf::Vec2 basket = d.engine->Find("Basket")->worldRect().center();
    // The mouse position is converted to design coordinates because the basket's rectangle is in
    // those.
    pf::Vec2 pointer = d.engine->input().viewport().toDesign(d.engine->input().mousePosition());
    EXPECT_NEAR(pointer.x, basket.x, 1e-3) << "the pointer stays where it was released";
    EXPECT_NEAR(pointer.y, basket.y, 1e-3);
  }
}

TEST(Script, AWholeVisitOfTheSampleBoard) {
  sample::Driver d;
  // The steps share one driver and build on each other, so a line added midway can shift the
  // counts expected later. The drag onto Ghost must leave Drops at 2, and the count of 2 must
  // survive the trip to Sample2 and back. Waits come in pairs to bracket a moment: the badge is
  // still hidden 0.5 s after the tap and visible after another 0.5 s, and the asynchronous load is
  // still pending at 0.25 s but finished by 0.75 s.
  const char* visit = R"(# the sample board through the real input path
expect scene Sample
expect text Count "0"
tap CountUp
tap CountUp
expect text Count "2"
expect pref sample.count 2
tap Ding
expect sound Button

drag Piece to Basket
expect text Drops "1"
drag Piece to tag:Basket
expect text Drops "2"
drag Piece to Ghost
expect text Drops "2"

tap Later
wait 0.5
expect hidden Badge
wait 0.5
expect visible Badge
expect text Badge "Later!"

tap Wave
expect text AnimState "Wave"
tap Wave
expect text AnimState "Idle"

tap Sequence
expect text SeqStatus "waiting"
wait 1
expect text SeqStatus "game"
wait 1
expect text SeqStatus "real"
wait 0.05
expect text SeqStatus "done"

tap Fade
wait 0.5
expect hidden Ghost

tap Next
expect scene Sample2
wait 0.05
expect text Hud "Loads: 2"
tap Back
expect scene Sample
expect text Count "2"

tap LoadAsync
wait 0.25
expect scene Sample
wait 0.5
expect scene Sample2
)";
  EXPECT_EQ(d.run(visit), Status::Done) << d.error();
}

TEST(Script, PauseStopsGameTimeButTheScriptGoesOn) {
  sample::Driver d;
  // The paused wait of 2 s is longer than the badge's delay, so the badge would show if game time
  // still ran. It also proves that a wait can end while the game clock stands still. The second
  // tap on Pause has to work during the pause, and the last second then lets the delay run out.
  EXPECT_EQ(d.run("tap Later\ntap Pause\nwait 2\nexpect hidden Badge\ntap Pause\nwait 1\nexpect visible Badge"),
            Status::Done)
      << d.error();
}

namespace {
// Several objects named "Twin" (one hidden, one of scale 0, two shown) tagged "Goods",
// each a button that records its letter.
struct Twins {
  // The null scene lets the constructor register and load a small scene of its own.
  sample::Driver d{nullptr};
  std::string tapped;
  Twins() {
    d.engine->RegisterScene("T", [this](Scene& s) {
      // Shown twins sit 100 apart and are 300 wide, so B and C overlap and the letter recorded
      // tells which of them really received the press.
      auto twin = [&](const char* letter, float x, bool shown, float scale) {
        Object& o = s.Create("Twin");
        o.tag = "Goods";
        o.localPosition = {x, 500, 0};
        o.localScale = {scale, scale, 1};
        o.size = {300, 300};
        o.Add<pf::Image>();
        // Capturing the bare pointer is fine because the letters are string literals, which live
        // as long as the program.
        o.Add<pf::Button>().AddListener([this, letter] { tapped += letter; });
        // The twin has no text component of its own, so an expectation about its text has to be
        // answered from this child.
        s.Create("Label", &o).Add<pf::Text>(letter);
        o.SetActive(shown);
      };
      twin("A", 400, false, 1);
      twin("B", 500, true, 1);
      twin("C", 600, true, 1);  // drawn after B, so on top where they overlap
      twin("D", 1500, true, 0);
    });
    d.engine->LoadSceneNow("T");
  }
};
}  // namespace

TEST(Script, SharedNamesPickTheTopmostShownOne) {
  Twins t;
  EXPECT_EQ(t.d.run("tap Twin\nexpect text Twin \"C\"\nexpect visible Twin\ntap tag:Goods"), Status::Done)
      << t.d.error();
  // One C comes from the tap by name and one from the tap by tag, and the string keeps growing
  // over the later runs because they share this engine.
  EXPECT_EQ(t.tapped, "CC");
  EXPECT_EQ(pf::script::Runner::resolve("Twin")->FindChild("Label")->Get<pf::Text>()->text, "C");

  // Passing true includes hidden objects, so A is counted and the list holds all four. The code
  // below relies on creation order: index 1 is B and index 2 is C.
  auto all = t.d.engine->FindAllNamed("Twin", true);
  ASSERT_EQ(all.size(), 4u);
  all[1]->SetActive(false);
  EXPECT_EQ(t.d.run("tap Twin"), Status::Done);
  EXPECT_EQ(t.tapped, "CCC") << "B hidden: C is the one shown";
  all[2]->SetActive(false);
  // Now only A (hidden) and D (scale 0) are left.
  EXPECT_EQ(t.d.run("expect hidden Twin"), Status::Done) << t.d.error();
  EXPECT_EQ(t.d.run("tap Twin"), Status::Failed);
  EXPECT_EQ(t.d.error(), "script.txt:1: tap Twin: \"Twin\" is not visible");
  EXPECT_EQ(t.d.run("expect visible tag:Goods"), Status::Failed);
}

TEST(Script, VisibleMeansShownWithAnAreaOnTheCanvas) {
  struct Case {
    const char* what;
    // The first argument is the object under test and the second is its parent.
    std::function<void(Object&, Object&)> set;
    bool visible;
  };
  // Positions are relative to the parent at x 200. An offset of -400 puts the 100 wide object at
  // -200, wholly left of the canvas, while -160 puts it at 40, where part of it still shows.
  // Transparency and a disabled graphic do not matter, since visibility depends on the active
  // state and the area.
  const Case cases[] = {
      {"shown", [](Object&, Object&) {}, true},
      {"transparent still counts", [](Object& o, Object&) { o.Get<pf::Image>()->color.a = 0; }, true},
      {"hidden itself", [](Object& o, Object&) { o.SetActive(false); }, false},
      {"parent hidden", [](Object&, Object& p) { p.SetActive(false); }, false},
      {"scale 0", [](Object& o, Object&) { o.localScale = {0, 0, 1}; }, false},
      {"parent scaled flat", [](Object&, Object& p) { p.localScale = {1, 0, 1}; }, false},
      {"no size", [](Object& o, Object&) { o.size = {0, 50}; }, false},
      {"off the canvas", [](Object& o, Object&) { o.localPosition = {-400, 0, 0}; }, false},
      {"half off the canvas", [](Object& o, Object&) { o.localPosition = {-160, 0, 0}; }, true},
      {"graphic switched off", [](Object& o, Object&) { o.Get<pf::Image>()->SetEnabled(false); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    sample::Driver d(nullptr);
    Object *o = nullptr, *p = nullptr;
    d.engine->RegisterScene("T", [&](Scene& s) {
      p = &s.Create("Parent");
      p->localPosition = {200, 200, 0};
      o = &s.Create("Thing", p);
      o->size = {100, 100};
      o->Add<pf::Image>();
    });
    d.engine->LoadSceneNow("T");
    // The change is made after the scene has loaded, so it acts on live objects.
    c.set(*o, *p);
    EXPECT_EQ(Runner::visible(*o), c.visible);
    // Resolving the name must agree with the visibility test, so an invisible object must not be
    // handed back.
    EXPECT_EQ(Runner::resolve("Thing") == o, c.visible);
  }
}

TEST(Script, ScaledSampleSharesTileNamesAndStillRuns) {
  sample::Driver d(kSampleScene, SampleScale{200, 50, 50});
  EXPECT_EQ(d.engine->FindAllNamed("Tile", false).size(), 200u);
  // With 200 objects sharing one name, the lookup has to settle on a visible one. The wait also
  // gives the drifters a second of movement, which the count below depends on.
  EXPECT_EQ(d.run("expect visible Tile\nwait 1\ndrag Piece to Basket\nexpect text Drops \"1\""), Status::Done)
      << d.error();
  size_t enters = 0;
  // The entries are summed because a single drifter may meet no other.
  for (auto* o : d.engine->FindAllNamed("Drifter", false)) enters += o->Get<sample::Drifter>()->enters;
  EXPECT_GT(enters, 0u) << "the drifting areas meet";
}

TEST(Script, SampleAsyncLoadFillsTheGaugeThenWaitsHalfASecond) {
  sample::Driver d;
  ASSERT_EQ(d.run("tap LoadAsync\nwait 0.1"), Status::Done) << d.error();
  // The gauge stops at 0.9 while the switch is pending, so a full gauge is not the sign of a
  // finished load.
  EXPECT_FLOAT_EQ(d.engine->Find("Gauge")->Get<pf::Image>()->fillAmount, 0.9f);
  EXPECT_EQ(d.engine->activeScene().name(), kSampleScene);
  ASSERT_EQ(d.run("tap LoadAsync\nwait 0.5\nexpect scene Sample2"), Status::Done) << d.error()
      << " (a second press while loading changes nothing)";
}

TEST(Script, SampleConfettiBurstsAndSettles) {
  sample::Driver d;
  ASSERT_EQ(d.run("tap Confetti"), Status::Done);
  // The pointer stays valid across the second run because no scene is loaded in between.
  auto* burst = d.engine->Find("Sparkles")->Get<pf::ParticleBurst>();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->particles().size(), 30u);
  ASSERT_EQ(d.run("wait 2"), Status::Done);
  EXPECT_FALSE(burst->isPlaying());
  // Settling means that the particles are removed as well as the playing flag cleared, so a
  // finished burst leaves nothing to draw.
  EXPECT_TRUE(burst->particles().empty());
}
