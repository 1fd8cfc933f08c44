// CreditsPages: the main menu's credits panel. It reads the licence text shipped with
// the game (res/NOTICE.txt) and shows it as headings and short paragraphs, one section
// a page (a long one runs on over several pages under the same heading).
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text.h"

class CreditsPages : public pf::Component {
  PF_COMPONENT(CreditsPages)
 public:
  pf::Ref<pf::Text> pageText;
  pf::Ref<pf::Text> pageNumber;
  pf::Ref<pf::Text> pageHeading;  // the section's heading
  size_t charsPerLine = 90;
  size_t linesPerPage = 15;

  void NextPage();
  void PreviousPage();
  size_t page() const { return page_; }
  size_t pageCount() const { return pages_.size(); }

  void Awake() override;

  // Splits text into pages of whole lines, wrapping long lines at spaces the way the
  // label will, so no page runs off the panel. Never returns an empty list.
  static std::vector<std::string> paginate(const std::string& text, size_t charsPerLine, size_t linesPerPage);

  struct Page {
    std::string heading, body;
    friend bool operator==(const Page&, const Page&) = default;
  };
  // Reads a licence text laid out like NOTICE: a heading is a line underlined with
  // "===" or "---"; a numbered heading ("2. Andika font") or the first one starts a
  // section; other underlined lines are sub-headings inside it. Lines of a paragraph
  // are joined (list items keep a line each), the underlines dropped, and each section
  // paginated on its own. Never returns an empty list.
  static std::vector<Page> sections(const std::string& text, size_t charsPerLine, size_t linesPerPage);

 private:
  void show();
  std::vector<Page> pages_;
  size_t page_ = 0;
};
