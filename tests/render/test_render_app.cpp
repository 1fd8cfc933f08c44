// The command line and the whole app run headless (and once in a dummy-driver window):
// exit statuses, scene choice, scripts, screenshots and the data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/app.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/capture.h"
#include "platform/services/files.h"
#include "platform/services/paths.h"
#include "platform/services/png.h"
#include "platform/services/share.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fs = std::filesystem;
using app::AppOptions;

namespace {

// Checks the option parser on its own, then calls the app's real main function in this process
// with small scenes registered here. The parser tests look at the returned options or error text.
// The app tests derive from one fixture that gives each test its own temporary folder, writes
// script files there, and keeps the exit status and printed text of a run. What a run leaves
// behind, such as preferences and pictures, is then read back from that folder. Captured text is
// replaced by the next run, so it must be checked or copied before running again.
app::ParsedOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "market-day");
  // The array has no null pointer after its last argument, so the count is the only thing that
  // bounds it.
  return app::parseOptions(int(args.size()), args.data());
}

}  // namespace

TEST(Options, AcceptsEveryFlag) {
  auto r = parse({"--headless", "--script", "a.txt", "--scene", "Main Menu", "--data-dir", "/tmp/d", "--seed", "42",
                  "--mute", "--fullscreen", "--kiosk"});
  // Stops the test here on failure, because the next line dereferences the result.
  ASSERT_TRUE(r.options) << r.error;
  const AppOptions& o = *r.options;
  EXPECT_TRUE(o.headless && o.mute && o.fullscreen && o.kiosk);
  EXPECT_FALSE(o.monkey);
  // A value may follow as the next argument or after an equals sign; both forms are tried, with a
  // whole number and a fraction.
  EXPECT_EQ(parse({"--monkey", "600"}).options->monkey, 600.0);
  EXPECT_EQ(parse({"--monkey=0.5"}).options->monkey, 0.5);
  EXPECT_EQ(o.script, fs::path("a.txt"));
  EXPECT_EQ(o.scene, "Main Menu");
  EXPECT_EQ(o.dataDir, fs::path("/tmp/d"));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_FALSE(o.help || o.version);

  auto none = parse({});
  ASSERT_TRUE(none.options);
  // A seed or script that was not given tests as false, which tells "absent" apart from a value.
  EXPECT_FALSE(none.options->headless || none.options->seed || none.options->script);

  // This is 2^64 - 1, the largest unsigned 64-bit number, so a seed that passed through a signed
  // or floating-point type would not come back intact.
  auto eq = parse({"--seed=18446744073709551615", "--scene=Gameplay"});
  ASSERT_TRUE(eq.options) << eq.error;
  EXPECT_EQ(eq.options->seed, 18446744073709551615u);
  EXPECT_EQ(eq.options->scene, "Gameplay");

  EXPECT_TRUE(parse({"--version"}).options->version);
  EXPECT_TRUE(parse({"--help"}).options->help);
}

TEST(Options, RejectsBadCommandLines) {
  struct Case {
    std::vector<const char*> args;
    // Text that the error must contain, so that the user sees which argument was refused.
    const char* mentions;
  };
  // Covers unknown flags, stray words, missing or empty values, malformed numbers and values given
  // to plain switches. "--scene" followed by "--headless" must fail rather than take the flag as a
  // scene name. A monkey time of 100000 is refused although 600 is accepted above, so the length
  // has an upper limit.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--seed"}, "--seed"},
      {{"--script"}, "--script"},
      {{"--scene", "--headless"}, "--scene"},
      {{"--data-dir="}, "--data-dir"},
      {{"--seed", "abc"}, "abc"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "+3"}, "+3"},
      {{"--seed", "12x"}, "12x"},
      {{"--seed", "99999999999999999999999"}, "9999"},
      {{"--mute=1"}, "--mute"},
      {{"--monkey", "soon"}, "soon"},
      {{"--monkey", "-5"}, "-5"},
      {{"--monkey", "1e9"}, "1e9"},
      {{"--monkey", "100000"}, "100000"},
      {{"--kiosk=yes"}, "--kiosk"},
  };
  for (const auto& c : cases) {
    // Passed by value, so the program name is inserted into a copy and args[0] in the message
    // below is still the bad argument.
    auto r = parse(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
  // Every flag has its line in the usage.
  for (const char* flag : {"--headless", "--script", "--scene", "--data-dir", "--seed", "--mute", "--fullscreen",
                           "--kiosk", "--monkey", "--help", "--version"})
    EXPECT_NE(app::usage().find(flag), std::string::npos) << flag;
}

// ---- the whole app -------------------------------------------------------------

namespace {

// A one-scene game: a button that writes a label and a preference, and one that quits.
void registerTinyGame() {
  // The scene is laid out on a 1920 by 1080 canvas. Scripts find objects by the names given here,
  // and a pixel check further down relies on the place and colour of "Go", so change them
  // together.
  pf::Engine::get().RegisterScene("Tiny", [](pf::Scene& s) {
    auto& bg = s.Create("Board");
    bg.localPosition = {960, 540, 0};
    bg.size = {1920, 1080};
    bg.Add<pf::Image>().color = pf::Color::hex(0xfff4e0);
    auto& label = s.Create("Label");
    label.localPosition = {960, 200, 0};
    label.size = {800, 120};
    auto& text = label.Add<pf::Text>("Ready", 60);
    auto& go = s.Create("Go");
    go.localPosition = {700, 600, 0};
    go.size = {240, 160};
    go.Add<pf::Image>().color = pf::Color::hex(0xffb547);
    // The listener holds a reference to the text and tests what it yields before use. The tap is
    // counted even when the label cannot be written.
    go.Add<pf::Button>().AddListener([t = text.ref<pf::Text>()] {
      if (auto* p = t.get()) p->setText("Tapped");
      // A preference that was never set reads as 0, so the first tap in a fresh data folder stores
      // 1.
      pf::Prefs::instance().SetInt("tiny.taps", pf::Prefs::instance().GetInt("tiny.taps") + 1);
    });
    auto& quit = s.Create("Quit");
    quit.localPosition = {1200, 600, 0};
    quit.size = {240, 160};
    quit.Add<pf::Image>().color = pf::Color::hex(0x8ecae6);
    quit.Add<pf::Button>().AddListener([] { pf::Engine::get().Quit(); });
    // Captures the screen as the front end draws it, keeps it in the cache and shares it.
    auto& snap = s.Create("Snap");
    snap.localPosition = {1500, 900, 0};
    snap.size = {200, 140};
    snap.Add<pf::Image>().color = pf::Color::hex(0x2a9d8f);
    snap.Add<pf::Button>().AddListener([] {
      auto frame = pf::captureScreen();
      // Without a captured frame nothing is written or shared.
      if (!frame) return;
      const fs::path file = pf::paths().cacheDir / "Snap.png";
      // Sharing happens only after the whole file has been written.
      if (pf::writeFileFull(file, pf::pngEncode(*frame))) pf::shareFile(file, "subject", "text");
    });
  });
  // Registered second, so "Tiny" is the scene that runs when none is named. It has no button,
  // which the monkey test depends on.
  pf::Engine::get().RegisterScene("Other", [](pf::Scene& s) { s.Create("Nothing"); });
}

// Fixture for whole-app runs. Runs within one test that use the same data folder see each other's
// preferences; separate tests do not, as each has its own folder.
class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "md-app-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the name is
    // copied to dir only once the folder exists.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up without throwing out of the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path writeScript(const std::string& text) {
    // The counter rises before use, giving script1.txt, script2.txt and so on, so a later script
    // never overwrites an earlier one.
    fs::path f = dir / ("script" + std::to_string(++scripts) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // app reads it.
    std::ofstream(f) << text;
    return f;
  }
  // Runs the app; its stderr lands in `err`.
  int run(std::vector<std::string> args, void (*scenes)() = registerTinyGame) {
    // The pointers refer to strings owned by args, which lives until this function returns and so
    // outlasts the app's run.
    std::vector<const char*> argv{"market-day"};
    for (auto& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int rc = app::main(int(argv.size()), argv.data(), scenes);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return rc;
  }
  // The fixed seed makes runs repeatable, and the data folder lies inside the test's own folder.
  // Extra arguments go last.
  std::vector<std::string> headless(std::initializer_list<std::string> more) {
    std::vector<std::string> a{"--headless", "--mute", "--seed", "1", "--data-dir", (dir / "data").string()};
    a.insert(a.end(), more);
    return a;
  }

  fs::path dir;
  int scripts = 0;
  std::string out, err;
};

}  // namespace

TEST_F(AppRun, ExitStatuses) {
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(out, std::string("market-day ") + MD_VERSION + "\n");
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out.find("--data-dir"), std::string::npos);
  EXPECT_EQ(run({"--nope"}), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
  EXPECT_EQ(run(headless({"--script", (dir / "absent.txt").string()})), 2);
  EXPECT_EQ(run(headless({"--script", dir.string()})), 2) << "a folder is not an empty script";
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  EXPECT_EQ(run(headless({"--scene", "Nowhere"})), 2);
  EXPECT_NE(err.find("Tiny"), std::string::npos) << "names the known scenes: " << err;
  // A usable command line with no scene registered gives 1, whereas a scene or script that cannot
  // be found gives 2.
  EXPECT_EQ(run(headless({}), [] {}), 1);
  EXPECT_NE(err.find("no scenes"), std::string::npos);
  // With neither script nor monkey, a headless run still ends by itself and succeeds.
  EXPECT_EQ(run(headless({})), 0);
  EXPECT_EQ(run(headless({"--scene", "Other"})), 0);
}

TEST_F(AppRun, ScriptDrivesTheGameAndTakesScreenshots) {
  fs::path shot = dir / "shot.png";
  // Checks the label before and after the tap, so a tap that did nothing would fail. The expected
  // count of 1 relies on the data folder being new.
  auto script = writeScript("# taps the button\n"
                            "expect scene Tiny\n"
                            "expect text Label \"Ready\"\n"
                            "tap Go\n"
                            "expect text Label \"Tapped\"\n"
                            "expect pref tiny.taps 1\n"
                            "screenshot " + shot.string() + "\n");
  ASSERT_EQ(run(headless({"--script", script.string()})), 0) << err;
  std::ifstream in(shot, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration; the empty braces
  // are the end-of-stream iterator.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto img = pf::pngDecode(bytes);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->w, 1920);
  EXPECT_EQ(img->h, 1080);
  // The button's orange shows at its place.
  const uint8_t* p = img->px.data() + (size_t(600) * 1920 + 700) * 4;
  // Compares red and green of 0xffb547, allowing a difference of 3 for drawing and encoding.
  EXPECT_NEAR(p[0], 0xff, 3);
  EXPECT_NEAR(p[1], 0xb5, 3);
  // Preferences went to the data folder.
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.txt"));
}

// Headless, the game's screen capture is the frame as the player would see it, and a
// shared picture is copied into the data folder, never the user's pictures.
TEST_F(AppRun, CapturesShowWhatIsDrawnAndSharesStayInTheDataFolder) {
  // Tapping "Snap" runs the capture, cache and share chain in the scene's listener; no script
  // command takes the picture.
  auto script = writeScript("tap Go\ntap Snap\n");
  ASSERT_EQ(run(headless({"--script", script.string()})), 0) << err;
  std::ifstream in(dir / "data" / "shared" / "Snap.png", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto img = pf::pngDecode(bytes);
  ASSERT_TRUE(img) << "shared copy missing";
  EXPECT_EQ(img->w, 1920);
  // Four bytes a pixel, rows from the top: (600 * 1920 + 700) * 4 = 4610800 is the first byte of
  // the pixel at 700, 600.
  const uint8_t* p = img->px.data() + (size_t(600) * 1920 + 700) * 4;  // the orange button
  EXPECT_NEAR(p[0], 0xff, 3);
  EXPECT_NEAR(p[1], 0xb5, 3);
  EXPECT_TRUE(fs::exists(dir / "data" / "cache" / "Snap.png"));
}

TEST_F(AppRun, FailedLineIsReportedWithExitOne) {
  auto script = writeScript("tap Go\nexpect text Label \"Wrong\"\ntap Go\n");
  EXPECT_EQ(run(headless({"--script", script.string()})), 1);
  EXPECT_NE(err.find(":2:"), std::string::npos) << err;
  // The line after the failure never ran.
  pf::Prefs p(dir / "data" / "prefs.txt");
  // Read from the file by a separate object: the first tap was saved although the run failed, and
  // a second would have made this 2.
  EXPECT_EQ(p.GetInt("tiny.taps"), 1);
}

TEST_F(AppRun, QuittingBeforeTheScriptEndsFailsTheRun) {
  EXPECT_EQ(run(headless({"--script", writeScript("tap Quit\n").string()})), 0) << err;
  // Quitting is fine on the last line, as above, but here "tap Go" is still waiting, so the run
  // fails.
  EXPECT_EQ(run(headless({"--script", writeScript("tap Quit\ntap Go\n").string()})), 1);
  EXPECT_NE(err.find("quit"), std::string::npos) << err;
}

TEST_F(AppRun, WindowPlaysTheScriptInRealTime) {
  // SDL's dummy video driver: the real window loop and the software fallback, no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Both runs below share this folder. The first never taps, so the count of 1 at the end comes
  // from the second alone.
  std::string data = (dir / "data").string();

  // A failed line is printed and the game goes on: here until its first frame is shown.
  // With sound: the device opens beside the window (on a machine without a sound card
  // through the silent dummy driver).
  setenv("MARKET_DAY_EXIT_AFTER_FIRST_FRAME", "1", 1);
  auto failing = writeScript("expect text Label \"Wrong\"\n");
  EXPECT_EQ(run({"--data-dir", data, "--script", failing.string()}), 0) << err;
  // Must be cleared before the next run, which has to last beyond its first frame to play its
  // script.
  unsetenv("MARKET_DAY_EXIT_AFTER_FIRST_FRAME");
  EXPECT_NE(err.find(":1:"), std::string::npos) << err;
  EXPECT_NE(out.find("first-frame-ms"), std::string::npos) << out;

  // The script's taps reach the game through the window's input path; Quit ends it.
  auto quitter = writeScript("tap Go\ntap Quit\n");
  EXPECT_EQ(run({"--mute", "--data-dir", data, "--script", quitter.string()}), 0) << err;
  pf::Prefs p(dir / "data" / "prefs.txt");
  EXPECT_EQ(p.GetInt("tiny.taps"), 1);
  // The checks above do not end the test when they fail, so this is reached and later tests do not
  // inherit the driver.
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(AppRun, DataFolderThatCannotBeUsedIsOneLineAtStart) {
  // A folder cannot be created beneath a plain file, whatever rights the user running the test
  // has.
  std::ofstream(dir / "plain") << "a file, not a folder";
  // The count must still reach 2 within the run, so preferences work in memory when they cannot be
  // saved.
  auto script = writeScript("tap Go\ntap Go\nexpect pref tiny.taps 2\n");
  ASSERT_EQ(run({"--headless", "--mute", "--data-dir", (dir / "plain" / "data").string(), "--script",
                 script.string()}),
            0)
      << err;
  size_t lines = 0;
  for (char c : err) lines += c == '\n';
  // Two taps change a preference twice, yet the warning must appear only once.
  EXPECT_EQ(lines, 1u) << err;
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // test.
  EXPECT_EQ(err.rfind("[warn] settings will not be kept: ", 0), 0u) << err;
}

TEST_F(AppRun, MonkeyRunsEveryRegisteredSceneAndSurvivesQuit) {
  // "Other" has nothing to press, but its stretch ends before the minute that fails a run.
  ASSERT_EQ(run(headless({"--monkey", "100"})), 0) << err;
  // The time is shared equally among the scenes: 100 s over two gives 50 s each.
  EXPECT_NE(out.find("monkey: Tiny for 50.0 s (1 of 2)"), std::string::npos) << out.substr(0, 400);
  EXPECT_NE(out.find("monkey: Other for 50.0 s (2 of 2)"), std::string::npos);
  EXPECT_NE(out.find("monkey: the game quit at step"), std::string::npos) << "Quit was pressed and the run went on";
  EXPECT_NE(out.find("monkey: done after"), std::string::npos);
  // Copied because the next run overwrites out. That run starts with the preferences left by this
  // one, and its output must still match.
  std::string again = out;
  ASSERT_EQ(run(headless({"--monkey", "100"})), 0) << err;
  EXPECT_EQ(out, again) << "the same seed makes the same run";
  EXPECT_EQ(run(headless({"--monkey", "120", "--script", "x.txt"})), 2);
  // Named alone, "Other" gets the full 120 s instead of 50, which passes the minute without
  // anything to press.
  EXPECT_EQ(run(headless({"--monkey", "120", "--scene", "Other"})), 1);
  EXPECT_NE(err.find("nothing to press"), std::string::npos) << err;
  EXPECT_EQ(run(headless({"--monkey", "0"})), 2);
}

TEST_F(AppRun, MonkeyReportsAGameThatThrows) {
  auto scenes = [] {
    pf::Engine::get().RegisterScene("Throws", [](pf::Scene& s) {
      auto& b = s.Create("Boom");
      b.localPosition = {960, 540, 0};
      // Covers nearly the whole canvas, so the monkey's presses can hardly miss it.
      b.size = {1900, 1060};
      b.Add<pf::Image>();
      b.Add<pf::Button>().AddListener([] { throw std::runtime_error("broken button"); });
    });
  };
  EXPECT_EQ(run(headless({"--monkey", "60"}), scenes), 1);
  // The text stops before the step number, so the test does not depend on when the first press
  // lands.
  EXPECT_NE(err.find("monkey: the game threw \"broken button\" at step "), std::string::npos) << err;
  EXPECT_NE(err.find("replay: market-day --headless --mute --data-dir "), std::string::npos) << err;
  // The replay line repeats the seed and length, which together reproduce the same presses.
  EXPECT_NE(err.find("--seed 1 --monkey 60"), std::string::npos) << err;
}

// Classroom mode in the window: a request to close it (the window manager's, or
// Escape) changes nothing, where it ends the game otherwise. The game's own quit still
// ends it.
TEST_F(AppRun, ClassroomWindowIgnoresTheCloseRequest) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto scenes = [] {
    pf::Engine::get().RegisterScene("Closer", [](pf::Scene& s) {
      auto button = [&](const char* name, float x, std::function<void()> onClick) {
        auto& b = s.Create(name);
        b.localPosition = {x, 540, 0};
        b.size = {300, 300};
        b.Add<pf::Image>();
        b.Add<pf::Button>().AddListener(std::move(onClick));
      };
      button("Close", 400, [] {
        // Both events are copied into SDL's queue and handled after this listener returns, so
        // local variables are enough.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
      });
      // Shows whether the game outlived the close request: the preference is stored only if the
      // script gets this far.
      button("Count", 960, [] { pf::Prefs::instance().SetInt("closer.count", 1); });
      button("Quit", 1500, [] { pf::Engine::get().Quit(); });
    });
  };
  auto script = writeScript("tap Close\ntap Count\ntap Quit\n");
  for (bool kiosk : {false, true}) {
    SCOPED_TRACE(kiosk ? "classroom" : "normal");
    // Each mode has its own folder, so a count stored by one cannot be mistaken for the other's.
    const std::string data = (dir / (kiosk ? "kiosk" : "normal")).string();
    std::vector<std::string> args = {"--mute", "--data-dir", data, "--script", script.string()};
    if (kiosk) args.push_back("--kiosk");
    // Both modes exit with 0. In the normal window the close request ends the game with script
    // lines left, and that is not a failure.
    EXPECT_EQ(run(args, scenes), 0) << err;
    EXPECT_EQ(pf::Prefs(fs::path(data) / "prefs.txt").GetInt("closer.count"), kiosk ? 1 : 0);
    // Compared with the mode itself, so the message must be present in classroom mode and absent
    // otherwise.
    EXPECT_EQ(err.find("classroom mode: the close request is ignored") != std::string::npos, kiosk) << err;
  }
  unsetenv("SDL_VIDEODRIVER");
}
