/*
 * Plays a text script against the running engine, one command a line, by feeding pointer events
 * and then checking what the engine shows. Each frame, tick() first continues the action in
 * progress through feedAction(), then runs further lines until one needs frames to pass, one fails
 * or the script ends. runLine() turns object names into points on the design canvas and resets the
 * counters that feedAction() then advances. Checks take no frame of their own, so they see the
 * state left by the frames before them. Failed lines go through fail(), which sets the final
 * status and the message.
 */
#include "platform/script/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/services/atomic_file.h"
#include "platform/services/log.h"
#include "platform/ui/draw.h"
#include "platform/ui/text.h"

namespace pf::script {

namespace {

// A wait ends once less than this is left, so that 60 frames of 1/60 s make `wait 1`
// although their float sum falls a hair short.
constexpr double kWaitTolerance = 1e-6;

// Echoed script text (names, texts, commands) is cut here in messages, so that a
// runaway line cannot flood the terminal.
constexpr std::size_t kMaxEcho = 200;

// Script text as a message shows it: escaped, cut at kMaxEcho characters.
std::string shown(const std::string& s) { return log::printable(s, kMaxEcho); }
std::string inQuotes(const std::string& s) { return "\"" + shown(s) + "\""; }

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string firstWord(const std::string& s, std::string& rest) {
  // The text must come in trimmed, or a leading blank yields an empty word. `rest` is written
  // before `s` is last read, so the two must be different strings.
  size_t sp = s.find_first_of(" \t");
  if (sp == std::string::npos) {
    rest.clear();
    return s;
  }
  rest = trim(s.substr(sp + 1));
  return s.substr(0, sp);
}

bool isTagSelector(const std::string& sel) { return sel.rfind("tag:", 0) == 0; }

// The prefix decides: "tag:coin" compares "coin" with the tag and never looks at names.
bool matches(const Object& o, const std::string& sel) {
  return isTagSelector(sel) ? o.tag == sel.substr(4) : o.name == sel;
}

// Any object the selector names, shown or not.
bool exists(const std::string& sel) {
  // `found` is overwritten for each object, so the false return at the first match has to end the
  // walk; otherwise a later object would reset it.
  bool found = false;
  Engine::get().forEachObject([&](Object& o) {
    found = matches(o, sel);
    return !found;
  });
  return found;
}

bool anyVisible(const std::string& sel) {
  bool found = false;
  Engine::get().forEachObject([&](Object& o) {
    found = matches(o, sel) && Runner::visible(o);
    return !found;
  });
  return found;
}

std::string missingMessage(const std::string& sel) {
  return isTagSelector(sel) ? "no object tagged " + inQuotes(sel.substr(4)) : "no object named " + inQuotes(sel);
}

// The label an object shows: its own Text, else the nearest descendant's (children
// before grandchildren), so a button is read through its caption.
const Text* labelOf(const Object& o) {
  if (auto* t = o.Get<Text>()) return t;
  std::vector<const Object*> level{&o};
  while (!level.empty()) {
    std::vector<const Object*> next;
    for (auto* p : level)
      for (auto& c : p->children()) {
        // A destroyed child is skipped together with everything below it, since it never enters
        // the next level.
        if (c->destroyed()) continue;
        if (auto* t = c->Get<Text>()) return t;
        next.push_back(c.get());
      }
    level = std::move(next);
  }
  return nullptr;
}

std::string prefAsText(const std::string& key, bool& found) {
  Prefs& p = Prefs::instance();
  found = p.HasKey(key);
  if (!found) return {};
  // The store reads a key of the other type as the default: two different defaults
  // both coming back means the value is an int.
  std::string a = p.GetString(key, "a"), b = p.GetString(key, "b");
  // A stored int 7 reads back as "a" and "b" and becomes "7". A stored string "a" reads as "a"
  // both times, fails the second comparison and is returned as text.
  if (a == "a" && b == "b") return std::to_string(p.GetInt(key));
  return a;
}

Vec2 centreOf(const Object& o) { return o.worldRect().center(); }

// Points stay in design pixels until the moment they are fed, so each event uses the viewport as
// it is then.
Vec2 toScreen(Vec2 design) { return Engine::get().input().viewport().toScreen(design); }

}  // namespace

// ---- loading -----------------------------------------------------------------------

Runner Runner::fromText(std::string text, std::string displayName) {
  Runner r;
  r.name_ = std::move(displayName);
  // trim() would not remove the mark, so it would stick to the first line and spoil its command or
  // its '#'.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte-order mark from an editor
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are dropped, so messages give the line an editor
    // shows: a command after one comment and one blank line is number 3.
    ++number;
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    r.lines_.push_back({number, std::move(t)});
  }
  return r;
}

std::optional<Runner> Runner::load(const std::filesystem::path& file, std::string* error) {
  std::string why;
  auto bytes = readWholeFile(file, kMaxScriptBytes, why);
  if (!bytes) {
    if (error) *error = why == "missing" ? std::string("no such file") : why;
    return std::nullopt;
  }
  return fromText(std::string(bytes->begin(), bytes->end()), file.string());
}

// ---- finding objects -------------------------------------------------------------

bool Runner::visible(const Object& o) {
  if (o.destroyed() || !o.activeInHierarchy()) return false;
  Rect r = o.worldRect();
  // Written as a negated "greater than" so that a NaN size counts as not visible too.
  if (!(r.w > 0) || !(r.h > 0)) return false;
  // Width of the overlap with the canvas. A rect at x = -30 with width 20 gives -10 - 0 = -10, so
  // it is off the canvas; one that merely touches the edge gives 0 and is not visible either.
  float w = std::min(r.x + r.w, Viewport::kDesignW) - std::max(r.x, 0.f);
  float h = std::min(r.y + r.h, Viewport::kDesignH) - std::max(r.y, 0.f);
  return w > 0 && h > 0;
}

Object* Runner::resolve(const std::string& selector, const Object* exclude) {
  Object* top = nullptr;
  // Later matches overwrite earlier ones, so the last one drawn, which lies on top, wins.
  ForEachDrawn(Engine::get(), [&](Object& o, float) {
    if (&o != exclude && matches(o, selector) && visible(o)) top = &o;
  });
  return top;
}

// Everything after the first line only works out why nothing was found. Since fail() has then been
// called, a caller getting nullptr just returns false.
Object* Runner::pick(const Line& l, const std::string& what, const std::string& selector, const Object* exclude) {
  if (Object* o = resolve(selector, exclude)) return o;
  bool other = false;  // only the excluded object itself fits
  if (exclude && matches(*exclude, selector)) {
    other = true;
    // Stops at the first other match, visible or not; the cause is then visibility, not the
    // exclusion.
    Engine::get().forEachObject([&](Object& o) {
      if (&o != exclude && matches(o, selector)) other = false;
      return other;
    });
  }
  if (other)
    fail(l, what + ": " + inQuotes(selector) + " names only the dragged object");
  else if (!exists(selector))
    fail(l, what + ": " + missingMessage(selector));
  else
    fail(l, what + ": " + inQuotes(selector) + " is not visible");
  return nullptr;
}

// ---- running -----------------------------------------------------------------------

bool Runner::fail(const Line& l, const std::string& msg) {
  status_ = Status::Failed;
  // Everything echoed was cut already; this catches what the game itself put in.
  error_ = log::printable(name_) + ":" + std::to_string(l.number) + ": " + log::printable(msg);
  action_ = Action::None;
  return false;
}

Status Runner::tick(double frameDt) {
  // Done and Failed are final: later ticks do nothing.
  if (status_ != Status::Running) return status_;
  if (!begun_) {
    begun_ = true;
    // Marked at the first tick, not at loading, so sounds started before the script ran do not
    // satisfy `expect sound`.
    soundMark_ = Engine::get().audio().log().size();
  }
  // An action that has ended feeds no input on this call, so the next line may run in the same
  // frame.
  if (action_ != Action::None && feedAction(frameDt)) return status_;
  while (next_ < lines_.size()) {
    const Line& l = lines_[next_++];
    if (!runLine(l)) return status_;
    // A new action takes its first step at once: a tap presses in the tick that reads its line,
    // and `wait 0` falls straight through to the next line.
    if (action_ != Action::None && feedAction(frameDt)) return status_;
  }
  status_ = Status::Done;
  return status_;
}

bool Runner::feedAction(double frameDt) {
  InputSystem& in = Engine::get().input();
  switch (action_) {
    case Action::None: return false;
    case Action::Wait:
      // Tested before subtracting, so the frames waited for have run by the time the next line
      // does. `wait 0.05` with 0.02 s frames goes 0.03, 0.01, -0.01, and the fourth tick moves on.
      if (waitLeft_ <= kWaitTolerance) break;
      waitLeft_ -= std::max(0.0, frameDt);
      return true;
    case Action::Tap:
      // Press and release go in separate ticks, so a frame runs between them. The action ends one
      // tick later still, when the release has had its frame.
      if (step_ == 0) {
        in.pointerDown(toScreen(from_));
        step_ = 1;
        return true;
      }
      if (step_ == 1) {
        in.pointerUp(toScreen(from_));
        step_ = 2;
        return true;
      }
      break;
    case Action::Drag:
      if (step_ == 0) {
        in.pointerDown(toScreen(from_));
        last_ = from_;
        step_ = 1;
        return true;
      }
      if (step_ <= kDragMoves) {
        // Follow a target that moves while the piece travels.
        if (auto t = target_.lock(); t && visible(*t)) to_ = centreOf(*t);
        // Steps 1 to 8 give 1/8 to 8/8 of the way, so the last move lands on the target: from 0 to
        // 80 the stops are 10, 20 and so on up to 80. If the target has moved, the fraction
        // applies to the new line from the start point.
        float k = float(step_) / kDragMoves;
        last_ = from_ + (to_ - from_) * k;
        in.pointerMove(toScreen(last_));
        ++step_;
        return true;
      }
      // Both the frame count and the time must be reached. Frames of 1/60 s need two, while frames
      // of 0.005 s need four; the tiny allowance absorbs rounding in the sum.
      if (heldFrames_ < kDragHoldFrames || held_ + 1e-9 < kDragHoldSeconds) {
        held_ += std::max(0.0, frameDt);
        ++heldFrames_;
        return true;
      }
      // The step stays at 9 throughout the hold, so the release happens once, at the last point
      // moved to.
      if (step_ == kDragMoves + 1) {
        in.pointerUp(toScreen(last_));
        ++step_;
        return true;
      }
      break;
  }
  action_ = Action::None;
  return false;
}

bool Runner::runLine(const Line& l) {
  std::string rest;
  std::string cmd = firstWord(l.text, rest);
  if (cmd == "tap") {
    if (rest.empty()) return fail(l, "tap: missing object name");
    Object* o = pick(l, "tap " + shown(rest), rest);
    if (!o) return false;
    from_ = centreOf(*o);
    action_ = Action::Tap;
    step_ = 0;
    return true;
  }
  if (cmd == "drag") {
    const std::string sep = " to ";
    if (rest.empty() || rest.find(sep) == std::string::npos)
      return fail(l, "drag: want \"drag NAME to TARGET\"");
    // Names may hold " to " themselves: take the first split whose two sides both
    // name something, else the first split for the message.
    size_t at = rest.find(sep), chosen = at;
    // Searching on from p + 1 also finds separators that share a blank, as in "a to to b". "walk
    // to school to bag" is tried as "walk" and "school to bag", then as "walk to school" and
    // "bag".
    for (size_t p = at; p != std::string::npos; p = rest.find(sep, p + 1)) {
      // Existence is enough here, so a hidden object still gives the right split and pick() can
      // report that it is not visible.
      if (exists(trim(rest.substr(0, p))) && exists(trim(rest.substr(p + sep.size())))) {
        chosen = p;
        break;
      }
    }
    std::string name = trim(rest.substr(0, chosen)), target = trim(rest.substr(chosen + sep.size()));
    if (name.empty() || target.empty()) return fail(l, "drag: want \"drag NAME to TARGET\"");
    Object* piece = pick(l, "drag " + shown(name), name);
    if (!piece) return false;
    // The piece is excluded, so `drag tag:card to tag:card` looks for a second card rather than
    // dropping the first on itself.
    Object* onto = pick(l, "drag " + shown(name) + " to " + shown(target), target, piece);
    if (!onto) return false;
    from_ = centreOf(*piece);
    to_ = centreOf(*onto);
    // Held weakly: if the target is destroyed during the drag, the piece travels on to its last
    // known centre.
    target_ = onto->weak_from_this();
    held_ = 0;
    heldFrames_ = 0;
    step_ = 0;
    action_ = Action::Drag;
    return true;
  }
  if (cmd == "wait") {
    if (rest.empty()) return fail(l, "wait: missing seconds");
    char* end = nullptr;
    double s = std::strtod(rest.c_str(), &end);
    // Rejects text without a number, trailing text such as "1s", the "inf" and "nan" that strtod
    // accepts, and negative values.
    if (end == rest.c_str() || *end != '\0' || !std::isfinite(s) || s < 0)
      return fail(l, "wait " + shown(rest) + ": not a number of seconds");
    if (s > kMaxWaitSeconds)
      return fail(l, "wait " + shown(rest) + ": longer than an hour (" + std::to_string(int(kMaxWaitSeconds)) +
                         " seconds at most)");
    waitLeft_ = s;
    action_ = Action::Wait;
    return true;
  }
  if (cmd == "screenshot") {
    if (rest.empty()) return fail(l, "screenshot: missing file name");
    // Calling an empty std::function would throw, so a front end that sets none gets a failed line
    // instead.
    if (!screenshot) return fail(l, "screenshot " + shown(rest) + ": this front end takes no screenshots");
    if (!screenshot(rest)) return fail(l, "screenshot " + shown(rest) + ": cannot write " + inQuotes(rest));
    return true;
  }
  if (cmd == "expect") return runExpect(l, rest);
  return fail(l, "unknown command " + inQuotes(cmd));
}

bool Runner::runExpect(const Line& l, const std::string& args) {
  std::string rest;
  std::string kind = firstWord(args, rest);
  if (kind.empty()) return fail(l, "expect: missing what (visible, hidden, text, scene, pref or sound)");
  const std::string head = "expect " + shown(kind);
  if (kind == "visible" || kind == "hidden") {
    if (rest.empty()) return fail(l, head + ": missing object name");
    const std::string what = head + " " + shown(rest) + ": ";
    // Applies to `hidden` as well, so a misspelt name fails instead of passing as hidden.
    if (!exists(rest)) return fail(l, what + missingMessage(rest));
    // With a tag, one visible object satisfies `visible`, while `hidden` needs all of them out of
    // sight.
    bool seen = anyVisible(rest);
    if (kind == "visible" && !seen) return fail(l, what + inQuotes(rest) + " is hidden");
    if (kind == "hidden" && seen) return fail(l, what + inQuotes(rest) + " is visible");
    return true;
  }
  if (kind == "text") {
    // The first and last quotes are the delimiters, so the text may hold quotes itself but the
    // name may not. One lone quote makes both positions equal and is refused.
    size_t q1 = rest.find('"'), q2 = rest.rfind('"');
    if (q1 == std::string::npos || q2 == q1) return fail(l, head + ": want expect text NAME \"TEXT\"");
    std::string name = trim(rest.substr(0, q1));
    // Not trimmed: blanks inside the quotes count in the comparison.
    std::string want = rest.substr(q1 + 1, q2 - q1 - 1);
    if (name.empty()) return fail(l, head + ": missing object name");
    const std::string what = head + " " + shown(name);
    if (!trim(rest.substr(q2 + 1)).empty()) return fail(l, what + ": text after the closing quote");
    Object* o = pick(l, what, name);
    if (!o) return false;
    const Text* t = labelOf(*o);
    if (!t) return fail(l, what + ": " + inQuotes(name) + " shows no text");
    if (t->text != want) return fail(l, what + ": got " + inQuotes(t->text) + ", want " + inQuotes(want));
    return true;
  }
  if (kind == "scene") {
    if (rest.empty()) return fail(l, head + ": missing scene name");
    const std::string& got = Engine::get().activeScene().name();
    if (got != rest) return fail(l, head + " " + shown(rest) + ": got " + inQuotes(got) + ", want " + inQuotes(rest));
    return true;
  }
  if (kind == "pref") {
    std::string want;
    std::string key = firstWord(rest, want);
    if (key.empty() || want.empty()) return fail(l, head + ": want expect pref KEY VALUE");
    // Quotes are stripped after the emptiness check above, which lets `""` stand for an empty
    // value. The size test keeps a lone quote from being taken as a pair.
    if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
    bool found = false;
    std::string got = prefAsText(key, found);
    if (!found) return fail(l, head + " " + shown(key) + ": not set, want " + inQuotes(want));
    if (got != want) return fail(l, head + " " + shown(key) + ": got " + inQuotes(got) + ", want " + inQuotes(want));
    return true;
  }
  if (kind == "sound") {
    if (rest.empty()) return fail(l, head + ": missing sound name");
    const auto& log = Engine::get().audio().log();
    size_t from = std::min(soundMark_, log.size());
    bool heard = false;
    std::string others;
    for (size_t i = from; i < log.size(); ++i) {
      if (log[i].name == rest || log[i].clip == rest) heard = true;
      // The length is tested before adding, so the list can pass 200 by its last name.
      if (others.size() < 200) others += (others.empty() ? "" : ", ") + log[i].name;
    }
    // Built before the mark moves below, because the message must name the previous check's line,
    // not this one.
    std::string since = soundMarkLine_ ? "line " + std::to_string(soundMarkLine_) : std::string("the script start");
    // The mark moves whether or not the sound was heard, so each check covers only what started
    // since the one before. Two checks in a row with no frame between them do not share the same
    // sounds.
    soundMark_ = log.size();
    soundMarkLine_ = l.number;
    if (!heard)
      return fail(l, head + " " + shown(rest) + ": not started since " + since +
                         (others.empty() ? " (no sound started)" : " (started: " + others + ")"));
    return true;
  }
  return fail(l, "unknown expectation " + inQuotes(kind));
}

}  // namespace pf::script
