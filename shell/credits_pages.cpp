/*
 * Turns the licence text into pages and shows one at a time. Awake reads the file, sections()
 * groups its lines under headings, and paginate() wraps each section's body and cuts it into
 * pages. The result stays in pages_, and the page buttons only move page_ within its bounds and
 * call show() to refresh the labels.
 */
#include "shell/credits_pages.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/services/log.h"
#include "platform/ui/sprite.h"

std::vector<std::string> CreditsPages::paginate(const std::string& text, size_t charsPerLine,
                                                size_t linesPerPage) {
  // The minimums keep both loops advancing: a zero width would cut empty pieces for ever.
  charsPerLine = std::max<size_t>(charsPerLine, 8);
  linesPerPage = std::max<size_t>(linesPerPage, 1);
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Wrap at the last space that fits; a word longer than a line is cut.
    while (raw.size() > charsPerLine) {
      // The search includes index charsPerLine, so a word ending exactly at the limit stays whole:
      // at width 8, "abcdefgh ij" gives "abcdefgh" and "ij".
      size_t cut = raw.rfind(' ', charsPerLine);
      if (cut == std::string::npos || cut == 0) cut = charsPerLine;
      lines.push_back(raw.substr(0, cut));
      // The space at the break is dropped, but a word cut in the middle loses no character.
      raw.erase(0, raw[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(raw);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();

  std::vector<std::string> pages;
  std::string cur;
  size_t n = 0;
  for (auto& l : lines) {
    // A page never opens on a blank line.
    if (n == 0 && l.empty()) continue;
    cur += (n ? "\n" : "") + l;
    if (++n == linesPerPage) {
      pages.push_back(cur);
      cur.clear();
      n = 0;
    }
  }
  if (n) pages.push_back(cur);
  // Gives a section without a body one blank page, so its heading is still shown.
  if (pages.empty()) pages.push_back("");
  return pages;
}

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A line of "=" or "-" only, at least three.
char underline(const std::string& line) {
  // Returns the underline character, or 0 when the line is not an underline.
  std::string t = trim(line);
  if (t.size() < 3) return 0;
  const char c = t[0];
  if (c != '=' && c != '-') return 0;
  return t.find_first_not_of(c) == std::string::npos ? c : 0;
}

// "2. Andika font": a heading that starts a section.
bool numbered(const std::string& heading) {
  size_t i = 0;
  while (i < heading.size() && std::isdigit(static_cast<unsigned char>(heading[i]))) ++i;
  return i > 0 && i + 1 < heading.size() && heading[i] == '.' && heading[i + 1] == ' ';
}

// A list item keeps a line of its own: "- ...", "1. ...", "1) ...".
bool listItem(const std::string& t) {
  if (t.rfind("- ", 0) == 0) return true;
  size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  return i > 0 && i + 1 < t.size() && (t[i] == '.' || t[i] == ')') && t[i + 1] == ' ';
}

}  // namespace

std::vector<CreditsPages::Page> CreditsPages::sections(const std::string& text, size_t charsPerLine,
                                                       size_t linesPerPage) {
  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) lines.push_back(raw);
  }
  struct Section {
    std::string heading, body;
  };
  std::vector<Section> found;
  std::string para;  // the paragraph being joined
  // Closes the joined paragraph and appends it to the latest section after a blank line. Text
  // before the first heading gets a section with an empty heading.
  auto endParagraph = [&] {
    if (para.empty()) return;
    if (found.empty()) found.push_back({});
    std::string& body = found.back().body;
    body += (body.empty() ? "" : "\n\n") + para;
    para.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string t = trim(lines[i]);
    if (underline(t)) continue;  // an underline whose heading was taken, or a stray one
    // A heading is recognised by the line after it, so each line looks one ahead.
    const char under = i + 1 < lines.size() ? underline(lines[i + 1]) : 0;
    if (!t.empty() && under) {
      // Pending text must go to the previous section before a new one is pushed.
      endParagraph();
      // After the first section, "2. Andika font" over dashes opens a new one, while "Licence"
      // over dashes becomes a paragraph in the current one.
      if (found.empty() || under == '=' || numbered(t))
        found.push_back({t, ""});
      else
        para = t;  // a sub-heading: a paragraph of its own
      endParagraph();
      continue;
    }
    if (t.empty()) {
      endParagraph();
      continue;
    }
    // Source line breaks become spaces, so paginate() can wrap the paragraph afresh to the label's
    // width.
    if (para.empty())
      para = t;
    else
      para += (listItem(t) ? "\n" : " ") + t;
  }
  endParagraph();

  std::vector<Page> pages;
  for (const Section& sec : found)
    for (std::string& body : paginate(sec.body, charsPerLine, linesPerPage)) pages.push_back({sec.heading, body});
  if (pages.empty()) pages.push_back({"", ""});
  return pages;
}

void CreditsPages::Awake() {
  auto file = pf::Resources::file("NOTICE.txt");
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  } else {
    pf::log::warn("credits: cannot read " + file.string());
    text = "Market Day by Pebble Moon.\nThe licences of the pictures, fonts and sounds are in the file NOTICE.";
  }
  // The two limits are read here, so changing them later does not split the text again.
  pages_ = sections(text, charsPerLine, linesPerPage);
  page_ = 0;
  show();
}

void CreditsPages::NextPage() {
  if (page_ + 1 < pages_.size()) ++page_;
  show();
}

void CreditsPages::PreviousPage() {
  if (page_ > 0) --page_;
  show();
}

void CreditsPages::show() {
  if (pages_.empty()) return;
  if (auto* t = pageText.get()) {
    // Filled up to a whole page, so a short page starts at the top of the label too.
    std::string body = pages_[page_].body;
    // With 11 lines a page, a 3-line body has 2 line breaks, so n starts at 3 and 8 filler lines
    // are added.
    for (size_t n = size_t(std::count(body.begin(), body.end(), '\n')) + 1; n < linesPerPage; ++n) body += "\n ";
    t->setText(body);
  }
  if (auto* t = pageHeading.get()) t->setText(pages_[page_].heading);
  if (auto* t = pageNumber.get())
    t->setText(std::to_string(page_ + 1) + " / " + std::to_string(pages_.size()));
}
