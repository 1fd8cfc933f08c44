// CreditsPages: the main menu's credits panel. It reads the licence text shipped with
// the game (res/NOTICE.txt) and shows it a page at a time in a small font.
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

 private:
  void show();
  std::vector<std::string> pages_;
  size_t page_ = 0;
};
