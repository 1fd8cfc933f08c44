// The renderer as a player sees it: headless frames of small scenes, probed pixel by
// pixel (the software renderer is exact enough for a tolerance of a few levels).
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <SDL_image.h>

#include "platform/headless/headless.h"
#include "platform/render/frame_gate.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_loader.h"
#include "platform/services/log.h"
#include "platform/ui/draw.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/render/render_fixture.h"

using namespace rt;
using pf::Color;
using pf::FillMethod;
using pf::Image;

namespace {
const Rgb kRed{230, 20, 20};
const Rgb kWhite{255, 255, 255};
Rgb background() { return rgbOf(pf::DrawList{}.background); }
}  // namespace

TEST_F(RenderTest, SmallSceneIsNotOneFlatColour) {
  bool fonts = installFonts();
  auto img = render([](pf::Scene& s) {
    place(s, "Panel", {600, 400}, {500, 300}).Add<Image>().color = Color::hex(0xffb547);
    place(s, "Round", {1300, 500}, {300, 300}).Add<Image>().cornerRadius = 150;
    place(s, "Title", {960, 900}, {1200, 150}).Add<pf::Text>("Market Day", 96);
  });
  ASSERT_EQ(img.w, 1920);
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 7)
    for (int x = 0; x < img.w; x += 7) {
      Rgb c = at(img, x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GE(colours.size(), fonts ? 5u : 3u);
  EXPECT_TRUE(near(at(img, 600, 400), {0xff, 0xb5, 0x47}));
  // Rounded: the corner of the bounding box stays background.
  EXPECT_TRUE(near(at(img, 1155, 355), background()));
  EXPECT_TRUE(near(at(img, 1300, 500), kWhite));
  if (fonts) {
    EXPECT_GT(countOther(img, 360, 825, 1200, 150, background()), 2000);
  }
}

// One picture, drawn with each way of placing it; probes say where it must and must
// not show.
TEST_F(RenderTest, PictureAppearsWhereItWasPlaced) {
  struct Case {
    const char* what;
    std::function<void(pf::Object&, Image&)> setup;
    std::vector<std::pair<int, int>> inside, outside;  // pixels of a 1920x1080 frame
    Rgb ink = kRed;                                     // expected inside
  };
  // The picture sits at (400, 300), 200 x 200: x 300..500, y 200..400.
  const std::vector<Case> cases = {
      {"plain", [](pf::Object&, Image&) {}, {{400, 300}, {305, 205}, {495, 395}}, {{295, 300}, {400, 405}}},
      {"rotated 45 degrees", [](pf::Object& o, Image&) { o.localRotation = 45; },
       {{400, 300}, {400, 170}, {530, 300}}, {{310, 210}, {490, 390}}},
      {"aspect kept (2:1 picture in a square)", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/wide");
       },
       {{400, 300}, {305, 255}}, {{400, 210}, {400, 390}}},
      {"aspect not kept", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/wide");
         i.preserveAspect = false;
       },
       {{400, 210}, {400, 390}}, {}},
      {"horizontal fill from the left", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Horizontal;
         i.fillAmount = 0.5f;
       },
       {{310, 300}, {390, 300}}, {{410, 300}, {490, 300}}},
      {"horizontal fill of a large, wide picture (a gauge bar)", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/bar");
         i.fillMethod = FillMethod::Horizontal;
         i.fillAmount = 0.5f;
       },
       {{310, 300}, {390, 300}}, {{410, 300}, {490, 300}, {310, 250}}},
      {"horizontal fill from the right", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Horizontal;
         i.fillOrigin = 1;
         i.fillAmount = 0.25f;
       },
       {{490, 300}}, {{400, 300}, {310, 300}}},
      {"vertical fill from the bottom", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Vertical;
         i.fillAmount = 0.3f;
       },
       {{400, 390}}, {{400, 300}, {400, 210}}},
      {"vertical fill from the top", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Vertical;
         i.fillOrigin = 1;
         i.fillAmount = 0.3f;
       },
       {{400, 210}}, {{400, 300}, {400, 390}}},
      {"horizontal fill cuts the picture, not squeezes it (white left half, red right)", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/whiteRed");
         i.fillMethod = FillMethod::Horizontal;
         i.fillOrigin = 1;
         i.fillAmount = 0.5f;
       },
       {{420, 300}, {495, 300}}, {{380, 300}}},
      {"vertical fill cuts the picture too (red top half, white bottom)", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/redWhite");
         i.fillMethod = FillMethod::Vertical;
         i.fillOrigin = 1;
         i.fillAmount = 0.5f;
       },
       {{400, 205}, {400, 280}}, {{400, 320}}},
      {"radial quarter from the top", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Radial360;
         i.fillAmount = 0.25f;
       },
       {{450, 250}, {495, 205}}, {{350, 250}, {450, 350}, {350, 350}}},
      {"radial three quarters", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Radial360;
         i.fillAmount = 0.75f;
       },
       {{450, 250}, {450, 350}, {350, 350}, {305, 395}}, {{350, 250}}},
      {"fill amount zero", [](pf::Object&, Image& i) {
         i.fillMethod = FillMethod::Radial360;
         i.fillAmount = 0;
       },
       {}, {{400, 300}, {450, 250}}},
      {"tinted white picture", [](pf::Object&, Image& i) {
         i.sprite = pf::Resources::sprite("test/white");
         i.color = Color::hex(0x20c040);
       },
       {{400, 300}, {305, 205}}, {{295, 300}}, {0x20, 0xc0, 0x40}},
  };
  writePicture("test/red", 16, 16, kRed);
  writePicture("test/wide", 32, 16, kRed);
  writePicture("test/bar", 920, 128, kRed);
  writePicture("test/white", 16, 16, kWhite);
  for (bool across : {true, false}) {
    SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 white = SDL_MapRGBA(two->format, 255, 255, 255, 255);
    const Uint32 red = SDL_MapRGBA(two->format, Uint8(kRed.r), Uint8(kRed.g), Uint8(kRed.b), 255);
    SDL_FillRect(two, nullptr, across ? white : red);
    SDL_Rect half = across ? SDL_Rect{8, 0, 8, 16} : SDL_Rect{0, 8, 16, 8};
    SDL_FillRect(two, &half, across ? red : white);
    const char* name = across ? "whiteRed.png" : "redWhite.png";
    ASSERT_EQ(IMG_SavePNG(two, (root / "pictures" / "test" / name).string().c_str()), 0);
    SDL_FreeSurface(two);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = render([&](pf::Scene& s) {
      pf::Object& o = place(s, "Pic", {400, 300}, {200, 200});
      auto& i = o.Add<Image>(pf::Resources::sprite("test/red"));
      c.setup(o, i);
    });
    for (auto [x, y] : c.inside) EXPECT_TRUE(near(at(img, x, y), c.ink, 8)) << x << "," << y << " " << at(img, x, y);
    for (auto [x, y] : c.outside)
      EXPECT_TRUE(near(at(img, x, y), background(), 8)) << x << "," << y << " " << at(img, x, y);
  }
}

TEST_F(RenderTest, TranslucentPictureBlendsWithWhatIsUnder) {
  writePicture("test/red", 16, 16, kRed);
  // The same colour without an alpha channel: backdrops are drawn unblended unless faded.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, Uint8(kRed.r), Uint8(kRed.g), Uint8(kRed.b)));
  ASSERT_EQ(IMG_SavePNG(rgb, (root / "pictures" / "test" / "redRgb.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  const Rgb half{(230 + 255) / 2, (20 + 255) / 2, (20 + 255) / 2};
  for (const char* key : {"test/red", "test/redRgb"})
    for (float alpha : {1.f, 0.5f}) {
      SCOPED_TRACE(std::string(key) + " alpha " + std::to_string(alpha));
      auto img = render([&](pf::Scene& s) {
        place(s, "Under", {400, 300}, {400, 400}).Add<Image>().color = Color::white();
        place(s, "Pic", {400, 300}, {200, 200}).Add<Image>(pf::Resources::sprite(key)).color = {1, 1, 1, alpha};
        auto& wipe = place(s, "Wipe", {800, 300}, {200, 200}).Add<Image>(pf::Resources::sprite(key));
        wipe.color = {1, 1, 1, alpha};
        wipe.fillMethod = FillMethod::Radial360;
        wipe.fillAmount = 0.5f;
      });
      Rgb want = alpha == 1 ? kRed : half;
      EXPECT_TRUE(near(at(img, 400, 300), want, 4)) << at(img, 400, 300);
      Rgb bg = background();
      Rgb wiped = alpha == 1 ? kRed : Rgb{(kRed.r + bg.r) / 2, (kRed.g + bg.g) / 2, (kRed.b + bg.b) / 2};
      EXPECT_TRUE(near(at(img, 850, 300), wiped, 4)) << at(img, 850, 300);  // the swept right half
      EXPECT_TRUE(near(at(img, 750, 300), bg, 4)) << at(img, 750, 300);     // the left half is not yet
    }
}

TEST_F(RenderTest, RoundedRectanglesHaveRoundCornersAndBlendOnce) {
  // Drawn at 1920 x 1080 (one design pixel, one output pixel) over a white panel: the
  // inside is the colour blended once, even where the fills meet the corners; a corner's
  // outermost pixel is left as it was; the middle of each edge is drawn.
  struct Case {
    const char* name;
    float alpha, radius;
  };
  const Case cases[] = {{"opaque", 1, 40}, {"translucent", 0.5f, 40}, {"radius beyond half the side", 0.5f, 500},
                        {"radius under a pixel", 0.5f, 0.3f}};
  const Rgb red{255, 0, 0}, half{255, 128, 128};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = render([&](pf::Scene& s) {
      place(s, "Under", {960, 540}, {1200, 600}).Add<Image>().color = Color::white();
      auto& round = place(s, "Round", {960, 540}, {400, 200}).Add<Image>();
      round.color = {1, 0, 0, c.alpha};
      round.cornerRadius = c.radius;
      // Another colour in the same frame, at the same opacity.
      place(s, "Blue", {1400, 540}, {100, 100}).Add<Image>().color = {0, 0, 1, c.alpha};
    });
    EXPECT_TRUE(near(at(img, 1400, 540), c.alpha == 1 ? Rgb{0, 0, 255} : Rgb{128, 128, 255}, 3)) << at(img, 1400, 540);
    const Rgb inside = c.alpha == 1 ? red : half;
    const bool round = c.radius >= 1;
    // The box is x 760..1160, y 440..640.
    for (auto [x, y] : {std::pair{960, 540}, {760 + 45, 440 + 45}, {960, 441}, {960, 638}, {761, 540}, {1158, 540}}) {
      if (c.radius > 100 && (x != 960)) continue;  // a pill: only its middle column is inside at the top
      EXPECT_TRUE(near(at(img, x, y), inside, 3)) << x << "," << y << " " << at(img, x, y);
    }
    for (auto [x, y] : {std::pair{760, 440}, {1159, 440}, {760, 639}, {1159, 639}})
      EXPECT_EQ(at(img, x, y) == kWhite, round) << x << "," << y << " " << at(img, x, y);
    // Along a corner's arc the colour fades in: never more than the inside's.
    if (round && c.radius < 100)
      for (int d = 0; d < 40; ++d) {
        const Rgb p = at(img, 760 + d, 440 + d);
        EXPECT_GE(p.g, inside.g - 3) << d;
      }
  }
}

TEST_F(RenderTest, MissingPictureDrawsAVisibleFallback) {
  bool fonts = installFonts();
  pf::log::Capture log;
  auto img = render([](pf::Scene& s) {
    place(s, "Lollipop", {960, 540}, {300, 300}).Add<Image>(pf::Resources::sprite("candy/not-there"));
  });
  int other = countOther(img, 810, 390, 300, 300, background());
  EXPECT_GT(other, 300 * 300 / 2);
  EXPECT_TRUE(log.contains("candy/not-there"));
  if (fonts) {
    // The caption (the object's name) is drawn in dark ink on the placeholder.
    int ink = 0;
    for (int y = 390; y < 690; ++y)
      for (int x = 810; x < 1110; ++x)
        if (near(at(img, x, y), {0x3a, 0x2a, 0x55}, 40)) ++ink;
    EXPECT_GT(ink, 100);
  }
}

TEST_F(RenderTest, PictureThatFailsToDecodeDrawsTheFallbackToo) {
  // A PNG header that claims a size but has no image data: the size probe passes, the
  // decoder does not.
  writePicture("test/broken", 8, 8, kRed);
  auto file = root / "pictures" / "test" / "broken.png";
  auto size = std::filesystem::file_size(file);
  std::filesystem::resize_file(file, size / 2);
  pf::log::Capture log;
  auto img = render([](pf::Scene& s) {
    place(s, "Broken", {960, 540}, {300, 300}).Add<Image>(pf::Resources::sprite("test/broken"));
  });
  EXPECT_GT(countOther(img, 810, 390, 300, 300, background()), 300 * 300 / 2);
}

TEST_F(RenderTest, LetterboxBarsAreTheBackgroundColour) {
  struct Case {
    int w, h;
    int barX, barY;  // a pixel inside a bar
  };
  const Case cases[] = {{1000, 1000, 500, 20}, {2400, 1080, 50, 540}, {800, 900, 400, 890}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto img = render(
        [](pf::Scene& s) {
          // Far bigger than the design area: it must still stay out of the bars.
          place(s, "Huge", {960, 540}, {6000, 6000}).Add<Image>().color = Color::hex(0x204080);
        },
        c.w, c.h);
    ASSERT_EQ(img.w, c.w);
    EXPECT_TRUE(near(at(img, c.barX, c.barY), background()));
    EXPECT_TRUE(near(at(img, c.w / 2, c.h / 2), {0x20, 0x40, 0x80}));
  }
}

// A screen's backdrop and a shade over it go on into the bars, so its edge meets them
// without a seam (a wide window shows bars left and right, a tall one above and below);
// what is merely bigger than the canvas stays out (the test above).
TEST_F(RenderTest, ABackdropAndItsShadeGoOnIntoTheBars) {
  writePicture("test/sky", 32, 18, kRed);
  struct Case {
    int w, h, barX, barY;
  };
  for (Case c : {Case{2560, 1080, 40, 540}, Case{2560, 1080, 2540, 300}, Case{1000, 1000, 500, 20},
                 Case{1000, 1000, 500, 990}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.barX));
    auto plain = render(
        [](pf::Scene& s) {
          auto& sky = place(s, "Sky", {960, 540}, {1920, 1080}).Add<Image>(pf::Resources::sprite("test/sky"));
          sky.preserveAspect = false;
        },
        c.w, c.h);
    EXPECT_TRUE(near(at(plain, c.barX, c.barY), kRed, 6)) << at(plain, c.barX, c.barY);
    auto shaded = render(
        [](pf::Scene& s) {
          auto& sky = place(s, "Sky", {960, 540}, {1920, 1080}).Add<Image>(pf::Resources::sprite("test/sky"));
          sky.preserveAspect = false;
          place(s, "Shade", {960, 540}, {1920, 1080}).Add<Image>().color = Color::hex(0x000000, 0.5f);
        },
        c.w, c.h);
    EXPECT_TRUE(near(at(shaded, c.barX, c.barY), at(shaded, c.w / 2, c.h / 2), 6)) << "the shade dims the bars too";
  }
}

TEST_F(RenderTest, LabelIsDrawnWithOutlineAndAlignment) {
  if (!installFonts()) GTEST_SKIP() << "Andika is not installed";
  auto img = render([](pf::Scene& s) {
    auto& t = place(s, "Left", {960, 200}, {1600, 160}).Add<pf::Text>("Left side", 100);
    t.align = pf::TextAlign::Left;
    t.color = Color::hex(0xffffff);
    t.outlineColor = Color::hex(0x000000);
    t.outline = 6;
    auto& r = place(s, "Right", {960, 600}, {1600, 160}).Add<pf::Text>("Right", 100);
    r.align = pf::TextAlign::Right;
    r.outline = 0;
    r.color = Color::hex(0xc00000);
  });
  // Left-aligned text starts at the rect's left edge (x 160) and ends well before the middle.
  EXPECT_GT(countOther(img, 150, 120, 250, 160, background()), 1000);
  EXPECT_EQ(countOther(img, 1100, 120, 660, 160, background()), 0);
  int black = 0, white = 0;
  for (int y = 120; y < 280; ++y)
    for (int x = 150; x < 900; ++x) {
      Rgb c = at(img, x, y);
      black += near(c, {0, 0, 0}, 10);
      white += near(c, kWhite, 10);
    }
  EXPECT_GT(black, 500);
  EXPECT_GT(white, 500);
  // Right-aligned: ink near the right edge (x 1760), none at the left.
  EXPECT_GT(countOther(img, 1500, 520, 270, 160, background()), 1000);
  EXPECT_EQ(countOther(img, 150, 520, 800, 160, background()), 0);
}

TEST_F(RenderTest, LongLabelWrapsToItsRect) {
  if (!installFonts()) GTEST_SKIP() << "Andika is not installed";
  const std::string text = "A label much wider than its rectangle wraps";
  auto img = render([&](pf::Scene& s) {
    place(s, "Narrow", {960, 540}, {400, 600}).Add<pf::Text>(text, 60).outline = 0;
  });
  // Nothing spills sideways; several lines stack vertically.
  EXPECT_EQ(countOther(img, 0, 0, 740, 1080, background()), 0);
  EXPECT_EQ(countOther(img, 1180, 0, 740, 1080, background()), 0);
  int rowsWithInk = 0;
  for (int y = 240; y < 840; ++y) rowsWithInk += countOther(img, 760, y, 400, 1, background()) > 0;
  EXPECT_GT(rowsWithInk, 150);  // one line of 60 px text has well under 80 rows of ink
}

TEST_F(RenderTest, MissingFontLogsOnceAndDrawsNoText) {
  pf::log::Capture log;
  auto img = render([](pf::Scene& s) {
    place(s, "A", {960, 300}, {800, 200}).Add<pf::Text>("Hello", 80);
    place(s, "B", {960, 700}, {800, 200}).Add<pf::Text>("Again", 80).bold = false;
  });
  EXPECT_EQ(countOther(img, 0, 0, 1920, 1080, background()), 0);
  EXPECT_EQ(log.count("font"), 1u);
}

TEST_F(RenderTest, TextCacheReusesAndStaysBounded) {
  if (!installFonts()) GTEST_SKIP() << "Andika is not installed";
  pf::OffscreenTarget target(640, 360);
  ASSERT_TRUE(target.ok());
  pf::DrawList list;
  pf::DrawItem label;
  label.kind = pf::DrawItem::Label;
  label.rect = {0, 0, 1920, 200};
  label.fontSize = 40;
  label.text = "same";
  list.items.push_back(label);
  target.render(list);
  target.render(list);
  auto* r = target.renderer();
  EXPECT_EQ(r->stats().textRenders, 1u);
  // A fade changes only the alpha: no new texture.
  list.items[0].color.a = 0.4f;
  target.render(list);
  EXPECT_EQ(r->stats().textRenders, 1u);
  for (size_t i = 0; i < pf::TextPainter::kMaxEntries + 50; ++i) {
    list.items[0].text = "n" + std::to_string(i);
    target.render(list);
  }
  EXPECT_LE(r->stats().texts, pf::TextPainter::kMaxEntries);
  EXPECT_GE(r->stats().texts, pf::TextPainter::kMaxEntries - 1);
}

TEST_F(RenderTest, ReplacedSpriteIsLoadedAfresh) {
  // Captured pictures are rewritten under the same file name; a new sprite object must
  // not show the texture of the old one.
  writePicture("test/photo", 8, 8, kRed);
  pf::OffscreenTarget target(1920, 1080);
  pf::DrawList list;
  pf::DrawItem pic;
  pic.kind = pf::DrawItem::Picture;
  pic.rect = {100, 100, 200, 200};
  auto first = std::make_shared<pf::Sprite>(*pf::Resources::sprite("test/photo"));
  pic.sprite = first;
  list.items.push_back(pic);
  target.render(list);
  EXPECT_TRUE(near(at(target.pixels(), 200, 200), kRed));
  writePicture("test/photo", 8, 8, {20, 20, 230});
  list.items[0].sprite = std::make_shared<pf::Sprite>(*first);
  target.render(list);
  EXPECT_TRUE(near(at(target.pixels(), 200, 200), {20, 20, 230}));
}

TEST_F(RenderTest, ManyNewPicturesDecodedTogetherLandInTheirPlaces) {
  // The first frame of a screen decodes its pictures on several threads at once.
  std::vector<Rgb> colours;
  for (int i = 0; i < 24; ++i) {
    colours.push_back({40 + i * 8, 220 - i * 7, (i * 53) % 256});
    writePicture("grid/p" + std::to_string(i), 64 + i, 48, colours.back());
  }
  auto img = render([](pf::Scene& s) {
    for (int i = 0; i < 24; ++i)
      place(s, "P" + std::to_string(i), {120.f + 240 * (i % 8), 180.f + 300 * (i / 8)}, {200, 200})
          .Add<Image>(pf::Resources::sprite("grid/p" + std::to_string(i)))
          .preserveAspect = false;
  });
  for (int i = 0; i < 24; ++i)
    EXPECT_TRUE(near(at(img, 120 + 240 * (i % 8), 180 + 300 * (i / 8)), colours[size_t(i)])) << i;
}

TEST(PictureLoader, TakesWhatWasAskedForAndForgetsWhatWasNot) {
  auto dir = std::filesystem::temp_directory_path() / ("md-loader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "pictures");
  pf::Resources::setRoot(dir);
  std::vector<pf::SpriteRef> sprites;
  for (int i = 0; i < 12; ++i) {
    pf::ImageRGBA img{32, 16 + i, std::vector<uint8_t>(size_t(32 * (16 + i) * 4), 200)};
    auto bytes = pf::pngEncode(img);
    std::ofstream(dir / "pictures" / ("l" + std::to_string(i) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    sprites.push_back(pf::Resources::sprite("l" + std::to_string(i)));
  }
  pf::PictureLoader loader(3);
  for (auto& s : sprites) loader.request(s);
  loader.request(sprites[0]);  // twice: one decode
  EXPECT_EQ(loader.pending(), 12u);
  std::string why;
  for (int i : {5, 0, 11}) {
    SDL_Surface* surf = loader.take(sprites[size_t(i)], why);
    ASSERT_NE(surf, nullptr) << why;
    EXPECT_EQ(surf->h, 16 + i);
    SDL_FreeSurface(surf);
  }
  // The rest is dropped, finished or not; nothing leaks and nothing is left behind.
  loader.discard();
  EXPECT_EQ(loader.pending(), 0u);
  // Never requested: decoded on the spot.
  SDL_Surface* surf = loader.take(sprites[3], why);
  ASSERT_NE(surf, nullptr);
  SDL_FreeSurface(surf);
  pf::Resources::setRoot("res");
  std::filesystem::remove_all(dir);
}

// The window's workers hand pictures over in RGBA byte order (RGBX without alpha) and
// keep their colours; left as decoded otherwise.
TEST_F(RenderTest, PictureLoaderCanHandOverRgbaBytes) {
  writePicture("layout/alpha", 6, 4, {10, 200, 30});
  // A 24-bit picture without alpha (a BMP: the decoder goes by content, not by name).
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 40, 90));
  ASSERT_EQ(SDL_SaveBMP(rgb, (pf::Resources::root() / "pictures" / "layout" / "plain.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  struct Case {
    const char* key;
    pf::PictureLoader::Layout layout;
    Uint32 want;
    Rgb colour;
    Uint32 opaque = 0, alpha = 0;  // setFormats(): a window surface's byte order
  };
  constexpr Uint32 kXrgb = SDL_PIXELFORMAT_RGB888, kArgb = SDL_PIXELFORMAT_ARGB8888;
  const Case cases[] = {
      {"layout/alpha", pf::PictureLoader::Layout::RgbaBytes, SDL_PIXELFORMAT_ABGR8888, {10, 200, 30}},
      {"layout/plain", pf::PictureLoader::Layout::RgbaBytes, SDL_PIXELFORMAT_XBGR8888, {200, 40, 90}},
      {"layout/plain", pf::PictureLoader::Layout::AsDecoded, 0, {200, 40, 90}},
      {"layout/alpha", pf::PictureLoader::Layout::RgbaBytes, kArgb, {10, 200, 30}, kXrgb, kArgb},
      {"layout/plain", pf::PictureLoader::Layout::RgbaBytes, kXrgb, {200, 40, 90}, kXrgb, kArgb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.opaque ? " in the output's order" : ""));
    pf::Resources::clearCache();
    auto sprite = pf::Resources::sprite(c.key);
    pf::PictureLoader loader(1, c.layout);
    if (c.opaque) loader.setFormats(c.opaque, c.alpha);
    loader.request(sprite);
    std::string why;
    SDL_Surface* s = loader.take(sprite, why);
    ASSERT_NE(s, nullptr) << why;
    if (c.want) EXPECT_EQ(s->format->format, c.want) << SDL_GetPixelFormatName(s->format->format);
    else EXPECT_NE(s->format->format, SDL_PIXELFORMAT_XBGR8888);
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(s);
    Uint32 px = 0;
    std::memcpy(&px, s->pixels, size_t(s->format->BytesPerPixel));
    SDL_UnlockSurface(s);
    SDL_GetRGB(px, s->format, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), c.colour);
    SDL_FreeSurface(s);
  }
}

// Labels rasterised ahead on another thread are the ones drawn: the same pixels as
// drawing them on the spot, and a miss on an adopted one uploads it instead.
TEST_F(RenderTest, LabelsRasterisedAheadAreTheOnesDrawn) {
  if (!installFonts()) GTEST_SKIP() << "Andika is not installed";
  pf::OffscreenTarget target(960, 540);
  ASSERT_TRUE(target.ok());
  pf::DrawList list;
  pf::DrawItem label;
  label.kind = pf::DrawItem::Label;
  label.rect = {100, 100, 900, 300};
  label.fontSize = 60;
  label.text = "Welcome to the shop, where every sweet has a price";
  label.outline = 4;
  label.outlineColor = Color::black();
  list.items.push_back(label);
  label.text = "Pay";
  label.rect = {100, 500, 400, 120};
  list.items.push_back(label);

  auto requests = pf::Renderer::labelRequests(list, target.viewport());
  ASSERT_EQ(requests.size(), 2u);
  pf::TextPrefetch ahead(requests);
  auto prepared = ahead.take();
  ASSERT_EQ(prepared.size(), 2u);
  pf::FontFaces faces;  // the same request drawn here, on this thread
  for (size_t i = 0; i < 2; ++i) {
    int inset = 0;
    SDL_Surface* here = faces.rasterise(requests[i], inset);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(prepared[i].key, pf::TextPainter::keyOf(requests[i]));
    EXPECT_EQ(prepared[i].surface->w, here->w);
    EXPECT_EQ(prepared[i].surface->h, here->h);
    EXPECT_EQ(prepared[i].inset, inset);
    SDL_FreeSurface(here);
  }

  // An adopted surface stands in for the label: give one of a telling size.
  for (auto& p : prepared) SDL_FreeSurface(p.surface);
  SDL_Surface* stand = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(stand, nullptr);
  auto& text = target.renderer()->text();
  text.adopt({{pf::TextPainter::keyOf(requests[1]), stand, 0}});
  const pf::TextTexture* t = text.get(requests[1]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->w, 7);
  EXPECT_EQ(t->h, 3);
}


// A software renderer drawing into a surface of its own, as the window's surface path.
struct SoftwareOutput {
  SoftwareOutput(int w, int h)
      : out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(out ? SDL_CreateSoftwareRenderer(out) : nullptr) {}
  ~SoftwareOutput() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (out) SDL_FreeSurface(out);
  }
  SoftwareOutput(const SoftwareOutput&) = delete;
  SoftwareOutput& operator=(const SoftwareOutput&) = delete;
  Rgb at(int x, int y) const {
    SDL_Color px{};
    SDL_GetRGB(static_cast<const Uint32*>(out->pixels)[y * out->w + x], out->format, &px.r, &px.g, &px.b);
    return {px.r, px.g, px.b};
  }
  SDL_Surface* out;
  SDL_Renderer* sdl;
};

// The first screen's pictures are had at the size they are drawn (a tenth to spare):
// less to decode and upload. One then drawn bigger is loaded again at full size, once.
TEST_F(RenderTest, FirstScreenPicturesComeAtTheirDrawnSizeAndFullSizeWhenDrawnBigger) {
  writePicture("fit/big", 400, 200, kRed);
  SoftwareOutput output(960, 540);
  ASSERT_NE(output.sdl, nullptr);
  {
    auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
    pf::DrawList list;
    pf::DrawItem pic;
    pic.kind = pf::DrawItem::Picture;
    pic.rect = {100, 100, 200, 150};  // taller than the picture: it keeps its shape inside
    pic.sprite = pf::Resources::sprite("fit/big");
    list.items.push_back(pic);
    const pf::Viewport half = pf::Viewport::fit(960, 540);  // drawn at 100 x 50
    pf::Renderer::prefetch(*loader, list, &half);
    pf::Renderer r(output.sdl, loader);
    r.draw(list, half);
    // The decoded picture, and the copy at the size it is drawn.
    EXPECT_EQ(r.stats().pictureBytes, size_t(110 * 55 * 4 + 100 * 50 * 4));
    EXPECT_TRUE(near(output.at(100, 87), kRed)) << output.at(100, 87);
    r.draw(list, half);
    EXPECT_EQ(r.stats().pictureLoads, 1u) << "drawn as it was had: no second load";

    const pf::Viewport full = pf::Viewport::fit(1920, 1080);  // drawn at 200 x 100
    r.draw(list, full);
    r.draw(list, full);
    EXPECT_EQ(r.stats().pictureBytes, size_t(400 * 200 * 4 + 200 * 100 * 4));
    EXPECT_EQ(r.stats().pictureLoads, 2u) << "reloaded once, then kept";
  }
}

// A frame waits for its pictures while they decode, from its first try on, a quarter
// second at most; each frame held back waits afresh.
TEST(FrameGate, HoldsAFrameForItsPicturesAQuarterSecondAtMost) {
  struct Try {
    double at;
    bool ready, drawn;
  };
  struct Case {
    const char* what;
    std::vector<Try> tries;
  };
  const Case cases[] = {
      {"ready at once", {{0, true, true}}},
      {"ready in time", {{0, false, false}, {0.1, false, false}, {0.2, true, true}}},
      {"never ready: drawn at the bound", {{0, false, false}, {0.24, false, false}, {0.25, false, true}}},
      {"the next frame waits afresh", {{0, false, false}, {0.3, false, true}, {0.31, false, false}, {0.5, true, true}}},
      {"waits from the first try, not from the last frame", {{10, false, false}, {10.2, false, false}, {10.26, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::FrameGate gate;
    for (const Try& t : c.tries) {
      EXPECT_EQ(gate.open(t.ready, t.at), t.drawn) << "at " << t.at;
      EXPECT_EQ(gate.holding(), !t.drawn);
    }
  }
}

// The window asks whether a frame's pictures are decoded before drawing it: they are
// asked for at the size they are drawn, not ready while the workers have not run, ready
// once decoded (without drawing anything), and held after the frame that drew them.
TEST_F(RenderTest, PicturesAreReadyOnceTheWorkersHaveDecodedThem) {
  writePicture("ready/big", 400, 200, kRed);
  writePicture("ready/small", 16, 16, kWhite);
  SoftwareOutput output(960, 540);
  ASSERT_NE(output.sdl, nullptr);
  {
    auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
    pf::Renderer r(output.sdl, loader);
    r.setOutputFormat(output.out->format->format, true);
    pf::DrawList list;
    pf::DrawItem pic;
    pic.kind = pf::DrawItem::Picture;
    pic.rect = {100, 100, 200, 100};
    pic.sprite = pf::Resources::sprite("ready/big");
    list.items.push_back(pic);
    pic.rect = {600, 100, 32, 32};
    pic.sprite = pf::Resources::sprite("ready/small");
    list.items.push_back(pic);
    pic.sprite = pf::Resources::sprite("ready/none");  // no such file: nothing to wait for
    list.items.push_back(pic);
    const pf::Viewport vp = pf::Viewport::fit(960, 540);

    loader->pause(true);
    EXPECT_FALSE(r.picturesReady(list, vp));
    EXPECT_EQ(loader->pending(), 2u);
    EXPECT_FALSE(r.picturesReady(list, vp)) << "asked again: still queued, not decoded twice";
    EXPECT_EQ(loader->pending(), 2u);
    loader->pause(false);
    bool ready = false;
    for (int i = 0; i < 1000000 && !ready; ++i) {
      ready = r.picturesReady(list, vp);
      if (!ready) std::this_thread::yield();
    }
    ASSERT_TRUE(ready);
    EXPECT_EQ(r.stats().pictureLoads, 0u);

    r.draw(list, vp);
    EXPECT_EQ(r.stats().pictureLoads, 3u);
    // The big one was decoded at about the size it is drawn (100 x 50), in the output's
    // byte order, and is drawn in its place.
    EXPECT_LT(r.stats().pictureBytes, size_t(400 * 200 * 4));
    EXPECT_TRUE(near(output.at(100, 75), kRed)) << output.at(100, 75);
    EXPECT_TRUE(r.picturesReady(list, vp));
    EXPECT_EQ(loader->pending(), 0u);
  }
}

// A frame got ready ahead, an item or so a call (the window's held frames), is then
// only drawn: nothing decoded, scaled or rasterised in it, and the same pixels as the
// frame drawn at once; items that stay as they were drawn are not gone over again.
TEST_F(RenderTest, AFrameGotReadyAheadOnlyDrawsAndLooksTheSame) {
  const bool fonts = installFonts();
  writePicture("ahead/big", 400, 200, kRed);
  writePicture("ahead/own", 60, 40, kWhite);
  pf::DrawList list;
  pf::DrawItem pic;
  pic.kind = pf::DrawItem::Picture;
  pic.rect = {100, 100, 200, 100};  // drawn at 100 x 50: scaled
  pic.sprite = pf::Resources::sprite("ahead/big");
  list.items.push_back(pic);
  pic.rect = {600, 100, 120, 80};  // drawn at its own size
  pic.sprite = pf::Resources::sprite("ahead/own");
  list.items.push_back(pic);
  pf::DrawItem plain;
  plain.kind = pf::DrawItem::Plain;
  plain.rect = {100, 500, 400, 200};
  plain.text = "caption";
  list.items.push_back(plain);
  if (fonts) {
    pf::DrawItem label;
    label.kind = pf::DrawItem::Label;
    label.rect = {900, 600, 600, 120};
    label.text = "Ready ahead";
    label.fontSize = 64;
    label.color = Color::white();
    list.items.push_back(label);
  }
  const pf::Viewport vp = pf::Viewport::fit(960, 540);

  SoftwareOutput ahead(960, 540), atOnce(960, 540);
  ASSERT_NE(ahead.sdl, nullptr);
  ASSERT_NE(atOnce.sdl, nullptr);
  {
    auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
    pf::Renderer r(ahead.sdl, loader);
    r.setOutputFormat(ahead.out->format->format, true);
    int calls = 0;
    bool ready = false;
    for (int i = 0; i < 1000000 && !ready; ++i, ++calls) {
      ready = r.prepare(list, vp, 0);
      if (!ready) std::this_thread::yield();
    }
    ASSERT_TRUE(ready);
    EXPECT_GT(calls, 2) << "a budget of nothing still gets one item a call";
    const auto before = r.stats();
    r.takeTiming();
    r.drawChanged(list, vp);
    SDL_RenderFlush(ahead.sdl);
    EXPECT_EQ(r.takeTiming().scaleMs, 0.0) << "nothing scaled in the frame";
    EXPECT_EQ(r.stats().pictureLoads, before.pictureLoads);
    EXPECT_EQ(r.stats().textRenders, before.textRenders);
    if (fonts) {
      EXPECT_GE(before.textRenders, 2u);  // the label and the caption
    }
    EXPECT_TRUE(r.prepare(list, vp, 0)) << "drawn as it was: nothing left to do";
    // One that grows frame by frame is scaled as it is drawn: its frames are not held.
    pf::DrawList grown = list;
    grown.items[0].rect = {100, 100, 260, 130};
    EXPECT_TRUE(r.prepare(grown, vp, 0));
    // Nor does a picture already held coming at a new size with a new screen (every
    // item new in the list): only what is had for the first time holds a frame back.
    pf::DrawList next = grown;
    next.items.insert(next.items.begin(), plain);
    next.items.front().text.clear();
    EXPECT_TRUE(r.prepare(next, vp, 0));

    pf::Renderer fresh(atOnce.sdl, std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes));
    fresh.setOutputFormat(atOnce.out->format->format, true);
    fresh.draw(list, vp);
    SDL_RenderFlush(atOnce.sdl);
    EXPECT_EQ(std::memcmp(ahead.out->pixels, atOnce.out->pixels, size_t(ahead.out->pitch) * ahead.out->h), 0);
    EXPECT_TRUE(near(ahead.at(100, 75), kRed)) << ahead.at(100, 75);
  }
}

// What an opaque backdrop over the whole canvas hides (the screens before it) is not
// got ready: never drawn, it would only be decoded, scaled and kept for nothing.
TEST_F(RenderTest, WhatAnOpaqueBackdropHidesIsNotGotReady) {
  writePicture("hidden/below", 64, 64, kRed);
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 32, 18, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 20, 120, 220));
  ASSERT_EQ(IMG_SavePNG(rgb, (root / "pictures" / "hidden" / "backdrop.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  for (float alpha : {1.f, 0.5f}) {
    SCOPED_TRACE(alpha);
    SoftwareOutput out(960, 540);
    ASSERT_NE(out.sdl, nullptr);
    auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
    pf::Renderer r(out.sdl, loader);
    r.setOutputFormat(out.out->format->format, true);
    pf::DrawList list;
    pf::DrawItem pic;
    pic.kind = pf::DrawItem::Picture;
    pic.rect = {100, 100, 200, 200};
    pic.sprite = pf::Resources::sprite("hidden/below");
    list.items.push_back(pic);
    pic.rect = {0, 0, pf::Viewport::kDesignW, pf::Viewport::kDesignH};
    pic.preserveAspect = false;
    pic.sprite = pf::Resources::sprite("hidden/backdrop");
    pic.color.a = alpha;
    list.items.push_back(pic);
    const pf::Viewport vp = pf::Viewport::fit(960, 540);
    bool ready = false;
    for (int i = 0; i < 1000000 && !ready; ++i) {
      ready = r.prepare(list, vp, 100);
      if (!ready) std::this_thread::yield();
    }
    ASSERT_TRUE(ready);
    EXPECT_EQ(r.stats().pictureLoads, alpha == 1 ? 1u : 2u);
  }
}

// A picture the loader's workers scaled to the size it is drawn is the same, pixel for
// pixel, as one scaled by the renderer when drawn.
TEST_F(RenderTest, PicturesScaledOnTheWorkersMatchThoseScaledWhenDrawn) {
  pf::ImageRGBA img{401, 203, std::vector<uint8_t>(size_t(401 * 203 * 4))};
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      uint8_t* px = &img.px[size_t(y * img.w + x) * 4];
      px[0] = uint8_t(x * 7), px[1] = uint8_t(y * 5), px[2] = uint8_t((x ^ y) * 3), px[3] = uint8_t(128 + (x + y) % 128);
    }
  auto bytes = pf::pngEncode(img);
  std::filesystem::create_directories(pf::Resources::root() / "pictures" / "scaled");
  std::ofstream(pf::Resources::root() / "pictures" / "scaled" / "grad.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  pf::DrawItem pic;
  pic.kind = pf::DrawItem::Picture;
  pic.rect = {101, 99, 333, 150};
  pic.sprite = pf::Resources::sprite("scaled/grad");
  pf::DrawList list;
  list.items.push_back(pic);
  const pf::Viewport vp = pf::Viewport::fit(1000, 600);  // a scale that is not whole
  std::vector<uint32_t> frames[2];
  for (int onWorkers = 0; onWorkers < 2; ++onWorkers) {
    SCOPED_TRACE(onWorkers ? "scaled on the workers" : "scaled when drawn");
    SoftwareOutput output(vp.windowW, vp.windowH);
    ASSERT_NE(output.sdl, nullptr);
    {
      auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
      pf::Renderer r(output.sdl, loader);
      r.setOutputFormat(output.out->format->format, true);
      if (!onWorkers) {
        // Asked for as the renderer would, fitted with a tenth to spare, without a size drawn.
        const float k = std::min(333 * vp.scale / 401, 150 * vp.scale / 203) * 1.1f;
        loader->request(pic.sprite, int(std::ceil(401 * k)), int(std::ceil(203 * k)));
      }
      for (int i = 0; i < 10000000 && !r.picturesReady(list, vp); ++i) std::this_thread::yield();
      r.draw(list, vp);
      const auto* px = static_cast<const uint32_t*>(output.out->pixels);
      frames[onWorkers].assign(px, px + size_t(output.out->w) * size_t(output.out->h));
    }
  }
  EXPECT_TRUE(frames[0] == frames[1]);
}

// In the window a picture had small and then drawn bigger is decoded again at full size
// on the workers, the small one standing in meanwhile; then it is swapped, once.
TEST_F(RenderTest, PictureDrawnBiggerIsReloadedOnTheWorkersWhenDeferred) {
  writePicture("grow/big", 400, 200, kRed);
  SoftwareOutput output(1920, 1080);
  ASSERT_NE(output.sdl, nullptr);
  {
    auto loader = std::make_shared<pf::PictureLoader>(1, pf::PictureLoader::Layout::RgbaBytes);
    pf::Renderer r(output.sdl, loader);
    r.setDeferReloads(true);
    pf::DrawList list;
    pf::DrawItem pic;
    pic.kind = pf::DrawItem::Picture;
    pic.rect = {100, 100, 100, 50};
    pic.sprite = pf::Resources::sprite("grow/big");
    list.items.push_back(pic);
    const pf::Viewport vp = pf::Viewport::fit(1920, 1080);
    pf::Renderer::prefetch(*loader, list, &vp);
    r.draw(list, vp);
    ASSERT_EQ(r.stats().pictureLoads, 1u);
    loader->pause(true);
    list.items[0].rect = {100, 100, 400, 200};  // grown to the file's own size
    r.draw(list, vp);
    EXPECT_EQ(r.stats().pictureLoads, 1u) << "the small one stands in";
    EXPECT_EQ(loader->pending(), 1u);
    EXPECT_TRUE(near(output.at(300, 200), kRed)) << output.at(300, 200);
    r.draw(list, vp);
    EXPECT_EQ(loader->pending(), 1u) << "asked for once";
    loader->pause(false);
    for (int i = 0; i < 10000000 && !loader->ready(pic.sprite); ++i) std::this_thread::yield();
    r.draw(list, vp);
    r.draw(list, vp);
    EXPECT_EQ(r.stats().pictureLoads, 2u);
    EXPECT_EQ(r.stats().pictureBytes, size_t(2 * 400 * 200 * 4)) << "the full size and its texture";
  }
}
