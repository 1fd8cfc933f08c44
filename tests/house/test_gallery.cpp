// The share screen and the gallery grid over a cache folder that holds good, missing
// and broken pictures, and a stored count that may be anything.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "house/gallery.h"
#include "house/picture_files.h"
#include "house/share_screen.h"
#include "platform/prefs/prefs.h"
#include "platform/services/background.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "shell/constants.h"
#include "tests/house/house_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the share screen and the gallery grid through real picture files and a stored count, and
// checks what ends up on screen and in the shared FILEPATH and TEXTURE. open() builds both screens
// and has to come first, since the component pointers stay null until then. A test next writes
// files, sets the count and shows a screen; showing the gallery is what makes the grid look for
// pictures. File reads can run on a BackgroundWorker, so several tests hold one up with a blocking
// job to fix the order of reads and frames.
class GalleryTest : public HouseTest {
 protected:
  // The share and gallery screens, both hidden; the grid's entry is a picture with a
  // border (two images) and the OpenImage button.
  void open() {
    rig([&] {
      pf::Object& s = *shareScreen;
      share = &s.Add<Share>();
      share->Loading = loading;  // set once the overlay exists, below
      share->Capture = captureImage;
      share->Next = node(&s, "Next", {1700, 540}, {150, 150}).Add<pf::Button>().ref<pf::Button>();
      share->Previous = node(&s, "Previous", {220, 540}, {150, 150}).Add<pf::Button>().ref<pf::Button>();
      share->BackScreen = backScreen;
      galleryScreen = node(nullptr, "GalleryScreen", {960, 540}, {1920, 1080}).ref();
      // Hidden before its components are added, so the grid has not been shown by the time a test
      // writes its files and count.
      galleryScreen->SetActive(false);
      share->GalleryScreen = galleryScreen;
      gallery = &galleryScreen->Add<Gallery>();
      gallery->ShareScreen = shareScreen;
      gallery->HomeScreen = homeScreen;
      pf::Object& grid = node(galleryScreen.get(), "GalleryGrid", {960, 560}, {1700, 800});
      populate = &grid.Add<PopulateGrid>();
      // Cells step 330 across: the second entry stands at x = 300 + 330 = 630, the fifth at 300 +
      // 4 * 330 = 1620.
      populate->firstCell = {300, 300};
      populate->pitch = {330, 200};
      pf::Object& frame = node(galleryScreen.get(), "Frame", {960, 540}, {1800, 1000});
      // The frame is made after the grid and covers the cells, so it must not take touches or a
      // tap meant for an entry would stop here.
      frame.Get<pf::Image>()->raycastTarget = false;
      populate->Frame = frame.ref();
      pf::Object& tmpl = node(galleryScreen.get(), "ImagePrefab", {0, 0}, {300, 170});
      tmpl.SetActive(false);
      // The factory builds each entry afresh under the parent it is given; the hidden template
      // only stands for it.
      engine->SetPrefab(tmpl, [this](pf::Object* parent) -> pf::Object& {
        pf::Object& e = node(parent, "ImagePrefab", {0, 0}, {300, 170});
        node(&e, "ImagePrefabBorder", {0, 0}, {320, 190}).Get<pf::Image>()->raycastTarget = false;
        // OpenImage is added after this listener, so it is looked up at the press. Holding a ref
        // instead of a pointer lets a press on an entry that is gone do nothing.
        e.Add<pf::Button>().AddListener([r = e.ref()] {
          if (auto* o = r.get()) o->Get<OpenImage>()->ButtonClick_OpenImage();
        });
        e.Add<OpenImage>();
        e.SetActive(false);
        return e;
      });
      populate->ImagePrefab = tmpl.ref();
    });
    // Only now, after rig() has returned, does the overlay exist for both screens to refer to.
    share->Loading = loading;
    gallery->Loading = loading;
  }
  // One flat shade per picture lets a test tell from px[0] alone which file was loaded. Writing
  // the same number again replaces a broken file.
  void putPicture(int n, std::uint8_t shade = 100) {
    WriteBytes(cache() / house::archiveName(n), PngOf(SolidImage(40, 30, shade, shade, shade)));
  }
  // Sets the count without touching the files, so the two can disagree on purpose.
  void count(int n) { pf::Prefs::instance().SetInt("IMAGESCOUNT", n); }
  void showGallery() {
    // Off first, so that a gallery already on show goes through a fresh showing; without it the
    // second call in a row would change nothing.
    galleryScreen->SetActive(false);
    galleryScreen->SetActive(true);
    frames(1);
  }
  std::vector<OpenImage*> entries() { return engine->FindObjectsOfType<OpenImage>(); }
  // File names only, so the expected lists don't depend on where the cache folder is.
  std::vector<std::string> entryPaths() {
    std::vector<std::string> out;
    for (auto* e : entries()) out.push_back(fs::path(e->ImagePath).filename().string());
    return out;
  }

  Share* share = nullptr;
  Gallery* gallery = nullptr;
  PopulateGrid* populate = nullptr;
  pf::Ref<pf::Object> galleryScreen;
};

using Names = std::vector<std::string>;

TEST_F(GalleryTest, TheGridListsTheGoodPicturesAndSkipsMissingAndBrokenOnes) {
  open();
  putPicture(1);
  // 2 is missing, 3 is not a picture, 4 is cut short, 5 is fine.
  WriteBytes(cache() / "Image3.png", {'n', 'o', 'p', 'e'});
  std::vector<std::uint8_t> png = PngOf(SolidImage(40, 30, 9, 9, 9));
  // A PNG ends in a 12-byte IEND chunk, so losing 20 bytes also eats 8 bytes of the chunk before
  // it, while the signature and header at the front stay intact.
  png.resize(png.size() - 20);
  WriteBytes(cache() / "Image4.png", png);
  putPicture(5);
  count(5);
  pf::log::Capture logs;
  showGallery();
  EXPECT_EQ(entryPaths(), (Names{"Image1.png", "Image5.png"}));
  // One line each for pictures 2, 3 and 4; the capture has to start before the gallery is shown.
  EXPECT_EQ(logs.count("skipped"), 3u);
  for (auto* e : entries()) {
    ASSERT_TRUE(e->ImageSprite);
    EXPECT_LE(e->ImageSprite->width, 300);
    EXPECT_EQ(e->object()->Get<pf::Image>()->sprite, e->ImageSprite);
  }
}

TEST_F(GalleryTest, PicturesReadBesideTheFramesBecomeEntriesInOrderOnceAndOnlyOnce) {
  open();
  for (int n = 1; n <= 3; ++n) putPicture(n, std::uint8_t(50 * n));
  count(3);
  // A worker held up by an earlier job until the test lets it go: the grid's reads
  // queue behind it.
  auto worker = std::make_unique<pf::BackgroundWorker>();
  std::promise<void> go;
  // The shared future keeps the lambda copyable.
  pf::runInBackground([wait = go.get_future().share()] { wait.wait(); });
  showGallery();
  EXPECT_TRUE(entries().empty());
  // Left and shown again while the reads wait: they are asked for again, and the
  // earlier showing's, when they come, make no second entries.
  showGallery();
  frames(3);
  EXPECT_TRUE(entries().empty());
  // Must come before the worker is reset: the reset waits for the queue, and the job at its head
  // waits for this.
  go.set_value();
  worker.reset();  // runs what is queued
  frames(1);
  EXPECT_EQ(entryPaths(), (Names{"Image1.png", "Image2.png", "Image3.png"}));
  // Two showings asked for three pictures each, yet the grid counts 3 and not 6.
  EXPECT_EQ(populate->entries(), 3);
  ASSERT_TRUE(Constants1::TEXTURE);
  EXPECT_EQ(Constants1::TEXTURE->px[0], 150);  // the newest, whole
  EXPECT_EQ(Constants1::TEXTURE->w, 40);
}

TEST_F(GalleryTest, ShowingItAgainAddsOnlyWhatIsNewEvenSeveralAtOnce) {
  open();
  putPicture(1);
  count(1);
  showGallery();
  EXPECT_EQ(entryPaths(), (Names{"Image1.png"}));
  showGallery();
  EXPECT_EQ(entries().size(), 1u);
  putPicture(2);
  putPicture(3);
  count(3);  // two rooms finished since
  showGallery();
  EXPECT_EQ(entryPaths(), (Names{"Image1.png", "Image2.png", "Image3.png"}));
  // A picture that was broken and has been written since joins next time.
  WriteBytes(cache() / "Image4.png", {1, 2, 3});
  count(4);
  showGallery();
  EXPECT_EQ(entries().size(), 3u);
  putPicture(4);
  showGallery();
  EXPECT_EQ(entries().size(), 4u);
  // Laid out in rows of five from the first cell.
  EXPECT_EQ(entries()[1]->object()->position().xy(), (pf::Vec2{630, 300}));
}

TEST_F(GalleryTest, AHugeStoredCountNeitherHangsNorListsMoreThanIsThere) {
  open();
  for (int n = 1; n <= 3; ++n) putPicture(n);
  // Still fits an int, but trying every number up to it would mean nearly two billion missing
  // files.
  count(2000000000);
  auto t0 = std::chrono::steady_clock::now();
  showGallery();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_EQ(entries().size(), 3u);
}

TEST_F(GalleryTest, OpeningAnEntryMakesItShownAndSharedOnTheShareScreen) {
  open();
  putPicture(1, 10);
  putPicture(2, 220);
  count(2);
  showGallery();
  pf::Object* second = entries()[1]->object();
  tapOn(*second);
  EXPECT_TRUE(has(effects(), clip(3)));
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image2.png").string());
  ASSERT_TRUE(Constants1::TEXTURE);
  EXPECT_EQ(Constants1::TEXTURE->px[0], 220);
  EXPECT_EQ(Constants1::TEXTURE->w, 40);  // the whole picture, not the grid's copy
  // The switch takes 2 s; the extra 0.05 s steps past it.
  run(2.05);
  EXPECT_FALSE(shown(galleryScreen));
  EXPECT_TRUE(shown(shareScreen));
  // Compares pointers: the screen shows the very pixels held in TEXTURE, not an equal copy.
  EXPECT_EQ(captureImage->sprite->pixels.get(), Constants1::TEXTURE.get());
}

TEST_F(GalleryTest, TheGalleryButtonHasThePicturesReadAheadSoTheGridShowsThemAtOnce) {
  open();
  putPicture(1);
  putPicture(2);
  count(2);
  shareScreen->SetActive(true);
  frames(1);
  auto worker = std::make_unique<pf::BackgroundWorker>();
  share->ButtonClick_Gallery();
  // The worker done with the reads asked for so far, then held up: no read asked for
  // later could finish.
  std::promise<void> reached, go;
  pf::runInBackground([&reached, wait = go.get_future().share()] {
    reached.set_value();
    wait.wait();
  });
  // Jobs run in the order they were queued, so once this one has started the button's reads are
  // finished.
  reached.get_future().wait();
  run(2.05);
  // If this fails and returns early, go is destroyed before worker, and a broken promise also ends
  // the wait, so the worker can still finish.
  ASSERT_TRUE(shown(galleryScreen));
  EXPECT_EQ(entryPaths(), (Names{"Image1.png", "Image2.png"}));
  go.set_value();
  worker.reset();
}

TEST_F(GalleryTest, AnEntryReadBesideTheFramesOpensTheShareScreenOnceRead) {
  open();
  putPicture(1, 10);
  putPicture(2, 220);
  count(2);
  showGallery();
  auto worker = std::make_unique<pf::BackgroundWorker>();
  std::promise<void> go;
  pf::runInBackground([wait = go.get_future().share()] { wait.wait(); });
  tapOn(*entries()[1]->object());
  // A second tap while the first read is still waiting.
  tapOn(*entries()[1]->object());
  // Longer than the 2 s switch, which shows that the switch doesn't start before the picture is
  // read.
  run(2.5);
  EXPECT_TRUE(shown(galleryScreen));
  EXPECT_EQ(Constants1::FILEPATH, "FILEPATH");
  go.set_value();
  worker.reset();
  frames(1);
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image2.png").string());
  EXPECT_EQ(Constants1::TEXTURE->px[0], 220);
  // The 2 s count from the frame that took in the finished read, not from the tap.
  run(2.05);
  EXPECT_TRUE(shown(shareScreen));
  EXPECT_EQ(captureImage->sprite->pixels.get(), Constants1::TEXTURE.get());
}

TEST_F(GalleryTest, AnEntryWhoseFileWentSinceKeepsTheGalleryOpen) {
  open();
  putPicture(1);
  count(1);
  showGallery();
  fs::remove(cache() / "Image1.png");
  // A marker value, to show that a failed opening leaves the path alone.
  Constants1::FILEPATH = "before";
  tapOn(*entries()[0]->object());
  run(2.5);
  EXPECT_TRUE(shown(galleryScreen));
  EXPECT_FALSE(shown(shareScreen));
  EXPECT_EQ(Constants1::FILEPATH, "before");
}

TEST_F(GalleryTest, TheShareScreenOpensWithBrowseButtonsHiddenAndCountsFromTheStore) {
  open();
  for (int n = 1; n <= 3; ++n) putPicture(n, std::uint8_t(n * 50));
  count(3);
  shareScreen->SetActive(true);
  frames(1);
  EXPECT_FALSE(share->Next->object()->activeSelf());
  EXPECT_FALSE(share->Previous->object()->activeSelf());
  // Starts at the newest picture, whose number equals the stored count.
  EXPECT_EQ(share->CurrentImage, 3);
  EXPECT_EQ(share->TotalImages, 3);
  EXPECT_EQ(spoken().back(), "house_photo");
  // Browsing back: each step loads its picture and shows the other button.
  share->ButtonClick_Previous();
  EXPECT_EQ(share->CurrentImage, 2);
  EXPECT_TRUE(share->Next->object()->activeSelf());
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image2.png").string());
  share->ButtonClick_Previous();
  EXPECT_EQ(share->CurrentImage, 1);
  EXPECT_FALSE(share->Previous->object()->activeSelf());
  // Already at the first picture, so this press changes nothing.
  share->ButtonClick_Previous();
  EXPECT_EQ(share->CurrentImage, 1);
  // A broken picture on the way keeps the one on show and the counters.
  WriteBytes(cache() / "Image2.png", {0});
  share->ButtonClick_Next();
  EXPECT_EQ(share->CurrentImage, 1);
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image1.png").string());
}

TEST_F(GalleryTest, WithNoTextureTheShareScreenKeepsItsOwnPicture) {
  open();
  auto own = pf::Resources::spriteFromPixels("own", std::make_shared<pf::ImageRGBA>(SolidImage(2, 2, 1, 1, 1)));
  captureImage->sprite = own;
  shareScreen->SetActive(true);
  frames(1);
  EXPECT_EQ(captureImage->sprite, own);
  EXPECT_EQ(share->CurrentImage, 0);
  EXPECT_EQ(share->TotalImages, 0);
}

TEST_F(GalleryTest, ShareBackAndGalleryButtonsSwitchAfterTwoSecondsTheFirstPressWinning) {
  open();
  shareScreen->SetActive(true);
  frames(1);
  // Empties the list of sounds heard so far, so the check below sees just the two presses.
  effects();
  share->ButtonClick_Gallery();
  share->ButtonClick_Back();
  // Both presses click, though only the first decides where to go.
  EXPECT_EQ(effects(), (Names{clip(3), clip(3)}));
  // The overlay comes at 1 s: still hidden at 0.95, shown at 1.05. The next run reaches 2.05, past
  // the switch at 2 s.
  run(0.95);
  EXPECT_FALSE(shown(loading));
  run(0.1);
  EXPECT_TRUE(shown(loading));
  run(1);
  EXPECT_TRUE(shown(galleryScreen));
  EXPECT_FALSE(shown(backScreen));
  EXPECT_FALSE(shown(shareScreen));
  EXPECT_FALSE(shown(loading));
  gallery->ButtonClick_Home();
  run(2.05);
  EXPECT_TRUE(shown(homeScreen));
}

TEST_F(GalleryTest, EachNewEntryGivesTheFrameAColour) {
  open();
  putPicture(1);
  putPicture(2);
  count(2);
  pf::Color before = obj("Frame")->Get<pf::Image>()->color;
  showGallery();
  pf::Color after = obj("Frame")->Get<pf::Image>()->color;
  EXPECT_FALSE(before == after);
  EXPECT_EQ(after.a, 1);
  // Called directly, this adds ten entries to the two made from pictures, giving 12.
  populate->Populate1();
  EXPECT_EQ(populate->entries(), 12);
}

}  // namespace
