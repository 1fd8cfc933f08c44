// The shared vocabulary and the credits pager: the preference key table agrees with the
// constants the games use, reads of damaged values give the default, and the pager
// keeps every line on some page.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/prefs.h"
#include "shell/constants.h"
#include "shell/credits_pages.h"
#include "shell/pref_keys.h"

namespace {

TEST(PrefKeyTable, AgreesWithTheConstantsAndHasNoDuplicates) {
  std::set<std::string_view> names;
  for (auto& k : PrefKeys::kAll) {
    if (k.form != PrefKeys::Form::TagAndName) {
      EXPECT_TRUE(names.insert(k.name).second) << k.name;
    }
  }
  EXPECT_EQ(PrefKeys::LevelStatus.name, Constants::LEVEL_STATUS);
  EXPECT_EQ(PrefKeys::ImagesCount.name, Constants1::IMAGESCOUNT);
  EXPECT_EQ(PrefKeys::MixtureItemsCount.name, Constants1::MIXTUREITEMSCOUNT);
  EXPECT_EQ(PrefKeys::DecorItemsCount.name, Constants1::DECORITEMSCOUNT);
  EXPECT_EQ(PrefKeys::numbered(PrefKeys::MixtureItemsCount, 12), "MIXTUREITEMSCOUNT12");
}

TEST(PrefKeyTable, WrongTypeReadsAsTheDefault) {
  auto& p = pf::Prefs::instance();
  p.close();
  p.DeleteAll();
  p.SetString("PolicyAgreed", "1");
  p.SetInt("Level_Status", 3);
  EXPECT_EQ(PrefKeys::getInt(PrefKeys::PolicyAgreed), 0);
  EXPECT_EQ(PrefKeys::getString(PrefKeys::LevelStatus), "");
  // A fixed-key read of a prefix key is refused rather than reading the bare prefix.
  p.SetInt("MIXTUREITEMSCOUNT", 9);
  EXPECT_EQ(PrefKeys::getInt(PrefKeys::MixtureItemsCount), 0);
  p.DeleteAll();
}

std::vector<std::string> lines(const std::vector<std::string>& pages) {
  std::vector<std::string> out;
  for (auto& p : pages) {
    size_t start = 0;
    while (true) {
      size_t nl = p.find('\n', start);
      out.push_back(p.substr(start, nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  return out;
}

TEST(CreditsPager, WrapsAndPagesWithoutLosingWords) {
  std::string text = "Title\n\nThe quick brown fox jumps over the lazy dog again and again\n"
                     "Averyveryverylongwordwithoutanyspaces\nshort\n\n\n";
  auto pages = CreditsPages::paginate(text, 20, 3);
  std::string joined;
  for (auto& l : lines(pages)) {
    EXPECT_LE(l.size(), 20u) << l;
    joined += l;
  }
  for (auto& p : pages) EXPECT_LE(std::count(p.begin(), p.end(), '\n'), 2) << p;
  // Every character but spaces, line breaks and trailing blank lines survives.
  std::string expect;
  for (char c : text)
    if (c != ' ' && c != '\n') expect += c;
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  EXPECT_EQ(joined, expect);
  for (auto& p : pages) EXPECT_NE(p.substr(0, 1), "\n") << "a page opens on a blank line";
}

TEST(CreditsPager, OneSectionAPageWithHeadingsAndJoinedParagraphs) {
  const std::string notice =
      "Game - licences\n===============\n\nOur own work,\nall of it.\n\n\n"
      "1. Pictures\n-----------\nDrawn by\nsomeone.\n\n- one item\n  goes on\n- another\n\n"
      "SUB LICENCE\n-----------\n  Indented text\n  joined.\n\n"
      "2. Sounds\n---------\nMade here.\n";
  using Page = CreditsPages::Page;
  const std::vector<Page> want = {
      {"Game - licences", "Our own work, all of it."},
      {"1. Pictures", "Drawn by someone.\n\n- one item goes on\n- another\n\nSUB LICENCE\n\nIndented text joined."},
      {"2. Sounds", "Made here."},
  };
  EXPECT_EQ(CreditsPages::sections(notice, 80, 20), want);
  // A section longer than a page runs on under its own heading; none shares a page.
  auto pages = CreditsPages::sections(notice, 80, 3);
  ASSERT_GE(pages.size(), 4u);
  for (size_t i = 1; i + 1 < pages.size(); ++i) EXPECT_EQ(pages[i].heading, "1. Pictures") << i;
  EXPECT_EQ(pages.back(), (Page{"2. Sounds", "Made here."}));
  for (auto& p : pages) EXPECT_EQ(p.body.find("---"), std::string::npos) << "no underline is shown";
  EXPECT_EQ(CreditsPages::sections("", 80, 10), std::vector<Page>{Page{}});
}

TEST(CreditsPager, EmptyTextIsOneEmptyPage) {
  EXPECT_EQ(CreditsPages::paginate("", 40, 10), std::vector<std::string>{""});
  EXPECT_EQ(CreditsPages::paginate("\r\n\n", 40, 10), std::vector<std::string>{""});
}

}  // namespace
