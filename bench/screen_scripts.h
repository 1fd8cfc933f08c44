// The screens the automation scripts mark, shared by the benchmarks that measure them:
// a script under tests/scripts/ marks a screen with a comment line where the screen has
// been reached,
//     # bench: candy shelf
//     # bench: candy shelf | drag candyShopItems0 to candyShoppingPanelRibbon
//     # bench: splash (still from 1 s)
// and the screen is reached by the script's lines before the marker, without its
// "expect" and "screenshot" lines, with the script's own "# args:" line.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/script/runner.h"

namespace bench {

struct Screen {
  std::string name;
  std::string script;              // file name, for the table
  std::vector<std::string> args;   // from "# args:"
  std::vector<std::string> lines;  // what reaches the screen
  std::string drag;                // empty: no drag figure
  double stillAt = 5;              // "(still from N s)": a screen that moves on by itself
  // How long reaching it may take: the script's waits play in real time, and a long
  // visit (a tour of every store) takes minutes.
  double reachWithin() const {
    double waits = 0;
    for (auto& l : lines)
      if (l.rfind("wait ", 0) == 0) waits += std::atof(l.c_str() + 5);
    return 120 + 2 * waits;
  }
};

inline std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

inline std::vector<Screen> findScreens(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Screen> out;
  for (auto& f : files) {
    std::ifstream in(f);
    std::vector<std::string> args, lines;
    for (std::string line; std::getline(in, line);) {
      std::string t = trim(line);
      if (t.rfind("# args:", 0) == 0) {
        std::istringstream words(t.substr(7));
        for (std::string w; words >> w;) args.push_back(w);
      } else if (t.rfind("# bench:", 0) == 0) {
        Screen s;
        std::string rest = trim(t.substr(8));
        size_t bar = rest.find('|');
        s.name = trim(rest.substr(0, bar));
        if (size_t p = s.name.find("(still from "); p != std::string::npos) s.stillAt = std::atof(s.name.c_str() + p + 12);
        if (bar != std::string::npos) s.drag = trim(rest.substr(bar + 1));
        s.script = f.filename().string();
        s.args = args;
        s.lines = lines;
        out.push_back(std::move(s));
      } else if (!t.empty() && t[0] != '#' && t.rfind("screenshot", 0) != 0 && t.rfind("expect", 0) != 0) {
        lines.push_back(t);
      }
    }
  }
  return out;
}

// Loads the screen's first scene (the script's --scene, else the first registered) and
// returns the runner of the lines that reach the screen.
inline pf::script::Runner startScript(pf::Engine& engine, const Screen& s) {
  std::string first = engine.sceneNameAt(0);
  for (size_t i = 0; i + 1 < s.args.size(); ++i)
    if (s.args[i] == "--scene") first = s.args[i + 1];
  engine.LoadSceneNow(first);
  std::string text;
  for (auto& l : s.lines) text += l + "\n";
  return pf::script::Runner::fromText(text, s.script);
}

}  // namespace bench
