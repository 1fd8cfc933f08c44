/*
 * Turns argv into an AppOptions or a one-line error. parseOptions() walks the arguments once,
 * splits each into a name and perhaps a value, settles whether that name may have one, and only
 * then stores it, with parseSeed() and parseSeconds() checking the numbers. The first problem ends
 * the walk. Options are handed back only after the last check, so a caller can tell success by
 * their presence.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

namespace {

// The whole text must be digits that fit 64 bits: "12x" fails because reading stops at the x, and
// 18446744073709551616 fails as out of range.
bool parseSeed(std::string_view s, std::uint64_t& out) {
  if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A number of seconds above 0 and at most a day, written as a plain decimal.
bool parseSeconds(const std::string& s, double& out) {
  // strtod alone would also take "1e3", "inf" and leading spaces, so the characters are limited
  // first. "1.2.3" passes this test, but strtod stops at the second dot and the end check below
  // rejects it.
  if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && out > 0 && out <= 86400;
}

}  // namespace

std::string usage() {
  return "usage: market-day [options]\n"
         "  --headless        run without a window on a virtual clock (1/60 s a frame)\n"
         "  --script FILE     play an automation script (headless: exit when it ends)\n"
         "  --scene NAME      start in scene NAME instead of the first one\n"
         "  --data-dir DIR    keep preferences in DIR and the cache in DIR/cache\n"
         "  --seed N          seed the random source with N (a whole number)\n"
         "  --mute            no sound at all\n"
         "  --fullscreen      fill the screen\n"
         "  --kiosk           classroom mode: fullscreen, no Quit button, the window's close\n"
         "                    request ignored, every link out disabled (logged)\n"
         "  --monkey SECONDS  random taps and drags for SECONDS (headless: game seconds), in\n"
         "                    every scene in turn or only in --scene; exit 1 on a crash or a\n"
         "                    screen with nothing to press for 60 s; replay with the same --seed\n"
         "  --help            show this help\n"
         "  --version         show the version\n";
}

ParsedOptions parseOptions(int argc, const char* const argv[]) {
  ParsedOptions r;
  AppOptions o;
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return r;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    std::string_view name = arg, inlineValue;
    bool hasInline = false;
    // Splits at the first '=' only, so --scene=a=b names the scene "a=b". Single-dash arguments
    // are not split.
    if (auto eq = arg.find('='); arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
      hasInline = true;
    }
    // A new option with a value must be listed here as well as in the chain below; otherwise its
    // value stays empty and --name=value is refused.
    bool takesValue =
        name == "--script" || name == "--scene" || name == "--data-dir" || name == "--seed" || name == "--monkey";
    std::string value;
    if (takesValue) {
      if (hasInline) {
        value = std::string(inlineValue);
      } else if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
        // "--script --headless" is a forgotten value, not a script named "--headless";
        // such a name can still be given as --script=--headless.
        value = argv[++i];
      } else {
        return fail(std::string(name) + " needs a value");
      }
      // Catches "--seed=" and an empty argument after the name.
      if (value.empty()) return fail(std::string(name) + " needs a value");
    } else if (hasInline) {
      return fail(std::string(name) + " takes no value");
    }

    if (name == "--headless") o.headless = true;
    else if (name == "--mute") o.mute = true;
    else if (name == "--fullscreen") o.fullscreen = true;
    else if (name == "--kiosk") o.kiosk = true;
    else if (name == "--help" || name == "-h") o.help = true;
    else if (name == "--version") o.version = true;
    else if (name == "--script") o.script = value;
    else if (name == "--scene") o.scene = value;
    else if (name == "--data-dir") o.dataDir = value;
    else if (name == "--seed") {
      std::uint64_t seed = 0;
      // "--seed -5" gets this far, since only a following "--" counts as a forgotten value, so the
      // message can quote the -5.
      if (!parseSeed(value, seed)) return fail("--seed needs a whole number >= 0, not '" + value + "'");
      o.seed = seed;
    } else if (name == "--monkey") {
      double seconds = 0;
      if (!parseSeconds(value, seconds)) return fail("--monkey needs a number of seconds above 0, not '" + value + "'");
      o.monkey = seconds;
    } else if (arg.substr(0, 1) == "-") {
      return fail("unknown option " + std::string(arg));
    } else {
      return fail("unexpected argument " + std::string(arg));
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (o.monkey && o.script) return fail("--monkey and --script do not go together");
  r.options = o;
  return r;
}

}  // namespace app
