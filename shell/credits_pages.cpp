#include "shell/credits_pages.h"

#include <fstream>
#include <sstream>

#include "platform/services/log.h"
#include "platform/ui/sprite.h"

std::vector<std::string> CreditsPages::paginate(const std::string& text, size_t charsPerLine,
                                                size_t linesPerPage) {
  charsPerLine = std::max<size_t>(charsPerLine, 8);
  linesPerPage = std::max<size_t>(linesPerPage, 1);
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Wrap at the last space that fits; a word longer than a line is cut.
    while (raw.size() > charsPerLine) {
      size_t cut = raw.rfind(' ', charsPerLine);
      if (cut == std::string::npos || cut == 0) cut = charsPerLine;
      lines.push_back(raw.substr(0, cut));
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
  if (pages.empty()) pages.push_back("");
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
  pages_ = paginate(text, charsPerLine, linesPerPage);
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
  if (auto* t = pageText.get()) t->setText(pages_[page_]);
  if (auto* t = pageNumber.get())
    t->setText(std::to_string(page_ + 1) + " / " + std::to_string(pages_.size()));
}
