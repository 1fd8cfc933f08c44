// The main menu: the mall's play button in the middle, a picture button for each other
// game in the build, the store links and credits along the top, the music switch and
// the watch-a-video offer in the bottom corners.
#include <algorithm>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/ui/particles.h"
#include "scenes/gate.h"
#include "scenes/kit.h"
#include "scenes/registry.h"
#include "scenes/shell/shell_setup.h"
#include "scenes/sounds.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"
#include "shell/corvin_script.h"
#include "shell/credits_pages.h"
#include "shell/cross_promotion.h"
#include "shell/main_menu.h"
#include "shell/rewarder_ad.h"
#include "shell/show_hide_watch_video_btn.h"
#include "shell/sound_manager.h"

namespace scenes::shell {

namespace {

// Where a tile of the menu's row stands, how big it is and how wide its caption may be.
struct TileSpot {
  pf::Vec2 centre;
  float side;
  float captionWidth;
  float captionSize;
};

// The mall's tile and the tiles of `games` other games in one row centred on the
// screen, the mall in the middle (with an odd count, one more game on its left). The
// row keeps the tiles' full size while it fits between the margins and shrinks as a
// whole when it does not, so five games fit as well as one. Returns the mall's spot
// first, then the games' in their order.
std::vector<TileSpot> menuRow(size_t games) {
  constexpr float kMall = 380, kGame = 260, kGap = 90, kWidth = 1800, kY = 545;
  const float full = kMall + float(games) * (kGame + kGap);
  const float k = std::min(1.f, kWidth / full);
  const size_t left = (games + 1) / 2;  // games left of the mall
  std::vector<TileSpot> row(games + 1);
  float x = 960 - full * k / 2;
  auto place = [&](TileSpot& t, float side, float font) {
    t = {{x + side * k / 2, kY}, side * k, (side + kGap * 0.9f) * k, font * k};
    x += (side + kGap) * k;
  };
  for (size_t i = 0; i < left; ++i) place(row[1 + i], kGame, 48);
  place(row[0], kMall, 60);
  for (size_t i = left; i < games; ++i) place(row[1 + i], kGame, 48);
  return row;
}

// A big picture button with its name written under it.
pf::Button& gameTile(pf::Object& parent, const std::string& name, const std::string& picture,
                     const std::string& caption, const TileSpot& at, std::function<void()> onClick) {
  auto& b = kit::makeButton(&parent, name, at.centre, {at.side, at.side}, kit::pictureLook(picture), std::move(onClick));
  kit::label(b.object(), name + "Caption", caption, {at.centre.x, at.centre.y + at.side / 2 + 30},
             {at.captionWidth, 70}, at.captionSize);
  return b;
}

void buildSounds() {
  kit::audioManager({Constants::BUTTON_SOUND});
  auto& audio = pf::Engine::get().audio();

  pf::Object& music = kit::node(nullptr, "mSoundManager", {0, 0}, {0, 0});
  music.tag = "SoundManager";
  auto& src = music.Add<pf::AudioSource>();
  src.loop = true;
  src.volume = 0.6f;
  auto& sm = music.Add<SoundManager>();
  sm.Menu = audio.clip("MenuMusic");
  sm.GamePlay = audio.clip("GameMusic");
}

pf::Object& buildCredits(MainMenu& menu, CrossPromotion& promo) {
  pf::Object& panel = kit::node(nullptr, "CreditsPanel", kit::kCentre, kit::kScreen);
  kit::tapBlocker(&panel, "CreditsShade");
  // Everything stays inside the card's face: x 220-1700, y 120-940.
  kit::panelAround(&panel, "CreditsCard", "ui/panel", {220, 120, 1480, 820});
  auto& title = kit::label(&panel, "CreditsTitle", "Thank you!", {960, 170}, {900, 80}, 56, style::kInk);
  title.outline = 0;
  // One section a page: its heading, then its paragraphs.
  auto& heading = kit::label(&panel, "CreditsHeading", "", {960, 250}, {1300, 70}, 38, style::kBlue);
  heading.outline = 0;
  auto& text = kit::label(&panel, "CreditsText", "", {960, 548}, {1360, 506}, 28, style::kInk);
  text.outline = 0;
  text.bold = false;
  text.align = pf::TextAlign::Left;
  auto& number = kit::label(&panel, "CreditsPageNumber", "", {740, 868}, {200, 80}, 40, style::kInk);
  number.outline = 0;

  auto& pages = panel.Add<CreditsPages>();
  pages.charsPerLine = 88;
  pages.linesPerPage = 11;
  pages.pageText = text.ref<pf::Text>();
  pages.pageNumber = number.ref<pf::Text>();
  pages.pageHeading = heading.ref<pf::Text>();

  kit::makeButton(&panel, "PreviousPage", {560, 868}, {124, 132}, kit::pictureLook("ui/icon_back"),
                  kit::call(pages, &CreditsPages::PreviousPage));
  kit::makeButton(&panel, "NextPage", {920, 868}, {124, 132}, kit::pictureLook("ui/icon_next"),
                  kit::call(pages, &CreditsPages::NextPage));
  std::string privacy = privacyLink();
  kit::makeButton(&panel, "OpenUrlPrivacy", {1400, 868}, {380, 132},
                  {"ui/button_blue", style::kBlue, "ui/icon_privacy", "Privacy", style::kLabelSize},
                  kit::gated(kit::call(promo, &CrossPromotion::OpenUrl, privacy)));
  pf::Ref<pf::Object> self = panel.ref();
  kit::makeButton(&panel, "HidePanelCreditsPanel", {1620, 190}, {124, 132}, kit::pictureLook("ui/icon_close"),
                  kit::call(menu, &MainMenu::HidePanel, self));
  panel.SetActive(false);
  return panel;
}

}  // namespace

void buildMainMenu(pf::Scene&) {
  buildSounds();

  pf::Object& root = kit::screen(nullptr, "MenuBackground", "backgrounds/main_menu");
  auto& menu = root.Add<MainMenu>();
  auto& offer = root.Add<Show_Hide_WatchVideoBtn>();
  auto& reward = root.Add<Rewarder_Ad>();
  auto& corvin = root.Add<CorvinScript>();
  auto& promo = root.Add<CrossPromotion>();

  kit::picture(&root, "MenuLogo", "title/market_day", {960, 190}, {800, 338});
  pf::Object& sparkle = kit::node(&root, "particle", {960, 150}, {40, 40});
  auto& fx = sparkle.Add<pf::ParticleBurst>();
  fx.loop = true;
  fx.decorative = true;
  fx.count = 14;
  fx.speed = 420;
  fx.gravity = 260;
  fx.lifetime = 2.2f;
  fx.particleSize = 34;
  fx.sprite = pf::Resources::sprite("deco/sparkles");
  fx.colors = {pf::Color::white()};
  corvin.particle = sparkle.ref();

  // The mall, and around it every registered game whose scene is in this build. Which
  // games are in the build is fixed when the scene is built, so each load of the menu
  // shows exactly the games that can be opened; a game without its scene gets a hidden
  // button and no place in the row.
  std::vector<const MenuGame*> present;
  for (auto& g : menuGames())
    if (pf::Engine::get().hasScene(g.scene)) present.push_back(&g);
  const std::vector<TileSpot> row = menuRow(present.size());
  gameTile(root, "PlayBtn", "games/mall", "Market", row[0], kit::call(menu, &MainMenu::PlayBtn));
  for (auto& g : menuGames()) {
    const auto at = std::find(present.begin(), present.end(), &g);
    const bool shown = at != present.end();
    std::string scene = g.scene;
    auto& b = gameTile(root, gameButtonName(g.scene), g.picture, g.caption,
                       shown ? row[size_t(1 + (at - present.begin()))] : row[0],
                       kit::call(menu, &MainMenu::LoadScene, scene));
    b.object()->SetActive(shown);
  }

  kit::makeButton(&root, "RateUs", {120, 110}, {150, 160}, kit::pictureLook("ui/icon_rate"),
                  kit::gated(kit::call(menu, &MainMenu::RateUs)));
  kit::makeButton(&root, "MoreApps", {300, 110}, {150, 160}, kit::pictureLook("ui/icon_more_apps"),
                  kit::gated(kit::call(menu, &MainMenu::MoreApps)));

  auto& onButton = kit::makeButton(&root, "soundOn", {120, 920}, {150, 160}, kit::pictureLook("ui/icon_sound_on"),
                              kit::call(menu, &MainMenu::SoundOn));
  auto& offButton = kit::makeButton(&root, "soundOff", {120, 920}, {150, 160}, kit::pictureLook("ui/icon_sound_off"),
                               kit::call(menu, &MainMenu::SoundOff));
  offButton.object()->SetActive(false);  // as the menu's start leaves it, from the first frame
  menu.soundOn = onButton.object()->ref();
  menu.soundOff = offButton.object()->ref();

  auto& frame = kit::picture(&root, "videoPanel", "ui/panel_orange", {1730, 880}, {340, 260});
  auto& cue = kit::label(frame.object(), "videoPanelLabel", "Free video!", {1730, 795}, {300, 60}, 38, style::kInk);
  cue.outline = 0;
  auto& watch = kit::makeButton(&root, "watchVideoBtn", {1730, 905}, {150, 160}, kit::pictureLook("ui/icon_video"),
                                kit::gated(kit::call(reward, &Rewarder_Ad::ShowRewardedAd)));
  offer.watchVideoBtn = watch.object()->ref();
  offer.videoPanel = frame.object()->ref();

  pf::Object& credits = buildCredits(menu, promo);
  pf::Ref<pf::Object> creditsRef = credits.ref();
  kit::makeButton(&root, "ShowPanelCreditsPanel", {1800, 110}, {150, 160}, kit::pictureLook("ui/icon_info"),
                  kit::call(menu, &MainMenu::ShowPanel, creditsRef));

  menu.loadingPanel = kit::loadingPanel(nullptr, "loadingPanel", "deco/cart").ref();
}

}  // namespace scenes::shell
