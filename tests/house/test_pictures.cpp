// The picture files: the capture that ends a room, what is shared, and how the cache
// folder's pictures are read - every kind of bad file is skipped with a log line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>

#include "house/picture_files.h"
#include "house/share_screen.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/background.h"
#include "platform/services/capture.h"
#include "platform/services/log.h"
#include "platform/services/share.h"
#include "shell/constants.h"
#include "tests/house/house_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so two files can be compared exactly. A file that cannot be
// opened gives an empty vector, the same as an empty file does.
std::vector<std::uint8_t> fileBytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Shared base of the picture tests: a cache folder from HouseTest plus the bytes of one valid PNG,
// which each test writes out under whatever name it needs.
class Pictures : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    // Encoded after the base SetUp has run. The 8 by 6 size is deliberate test data: a later test
    // recognises this picture by its width of 8.
    good_ = PngOf(SolidImage(8, 6, 10, 200, 30));
  }
  fs::path put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path f = cache() / name;
    WriteBytes(f, bytes);
    return f;
  }
  std::vector<std::uint8_t> good_;
};

// A PNG whose header claims a size; the rest is a valid tiny picture's tail.
std::vector<std::uint8_t> withSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
  // A PNG starts with an 8-byte signature, a 4-byte chunk length and the 4 letters IHDR, so the
  // width sits at bytes 16 to 19 and the height at 20 to 23, most significant byte first. For
  // 60000, which is 0xEA60, the loop writes 00 00 EA 60. The vector came in by value, so the
  // caller's good bytes stay as they were.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = std::uint8_t(w >> (24 - 8 * i));
    png[20 + i] = std::uint8_t(h >> (24 - 8 * i));
  }
  return png;
}

TEST_F(Pictures, BadFilesAreSkippedWithALogLineAndGoodOnesLoad) {
  put("good.png", good_);
  put("empty.png", {});
  // The first half of the good bytes: the signature is right but the file stops before its end.
  put("cut.png", std::vector<std::uint8_t>(good_.begin(), good_.begin() + long(good_.size() / 2)));
  put("text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!',
                   '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'});
  // Decoded at four bytes a pixel, 60000 by 60000 would need 14.4 billion bytes, so the claimed
  // size has to be refused before memory is set aside for it.
  put("bomb.png", withSize(good_, 60000, 60000));
  put("zero.png", withSize(good_, 0, 5));
  std::vector<std::uint8_t> depth = good_;
  // Byte 24 follows the height in the header and holds the bit depth; PNG knows 1, 2, 4, 8 and 16.
  depth[24] = 7;  // no such bit depth
  put("depth.png", depth);
  // The target is the picture that loads under its own name, so what gets this one refused is
  // being a link.
  fs::create_symlink(cache() / "good.png", cache() / "link.png");
  // Reading from /dev/zero never reaches an end, so a reader that followed the link and read to
  // the end would not return.
  fs::create_symlink("/dev/zero", cache() / "zero_link.png");
  // Asserted, because without the FIFO the name would merely be missing and the case below would
  // pass for another reason.
  ASSERT_EQ(::mkfifo((cache() / "fifo.png").c_str(), 0600), 0);
  {
    // The inner block closes the stream, which flushes the bytes before the file is resized.
    std::ofstream big(cache() / "big.png", std::ios::binary);
    big.write(reinterpret_cast<const char*>(good_.data()), std::streamsize(good_.size()));
  }
  // Growing the file fills it with zeros behind a complete picture, one byte over the limit, so
  // the length is what has to be noticed.
  fs::resize_file(cache() / "big.png", house::kMaxPictureBytes + 1);
  fs::create_directory(cache() / "folder.png");

  EXPECT_TRUE(house::loadPicture(cache() / "good.png"));
  auto t0 = std::chrono::steady_clock::now();
  for (const char* bad : {"missing.png", "empty.png", "cut.png", "text.png", "bomb.png", "zero.png", "depth.png",
                          "link.png", "zero_link.png", "fifo.png", "big.png", "folder.png"}) {
    // A new log capture for each file, so a line logged for an earlier one cannot satisfy the
    // check.
    pf::log::Capture logs;
    EXPECT_FALSE(house::loadPicture(cache() / bad)) << bad;
    EXPECT_TRUE(logs.contains("skipped")) << bad;
  }
  // None of them blocks (the FIFO has no writer) or reads without bound.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

// Adds the end of a room to the picture tests: the room opened on its last line, and the OK that
// starts the capture.
class Capture : public Pictures {
 protected:
  void openOnLastLine() {
    rig([&] { buildRoom(12); });
  }
  // The frame after the click lets the capture sequence begin; tests then add the frames or
  // seconds they need for what comes later.
  void finish() {
    room->ButtonClick_DialogueOk();
    frames(1);
  }
};

TEST_F(Capture, TheLastOkHidesTheButtonsCapturesTheRoomAndOpensTheShareScreen) {
  openOnLastLine();
  finish();
  // The controls are gone by the first frame, so they do not appear in the photo.
  EXPECT_FALSE(shown(room->UIControls));
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOCAPTURE)));
  frames(1);
  fs::path image = cache() / "Image.png";
  EXPECT_EQ(Constants1::FILEPATH, image.string());
  auto loaded = house::loadPicture(image);
  ASSERT_TRUE(loaded);
  // This test installs no screen capturer itself, so the 64-wide picture with a first red byte of
  // 200 is the one set up by the fixture.
  EXPECT_EQ(loaded->w, 64);
  EXPECT_EQ(loaded->px[0], 200);
  ASSERT_TRUE(Constants1::TEXTURE);
  // Compares pointers, not pixels: the sprite on the share screen and TEXTURE share one buffer.
  EXPECT_EQ(captureImage->sprite->pixels.get(), Constants1::TEXTURE.get());
  // Archived for the gallery as picture 1.
  EXPECT_EQ(pf::Prefs::instance().GetInt("IMAGESCOUNT"), 1);
  EXPECT_EQ(fileBytes(cache() / "Image1.png"), fileBytes(image));
  // 0.1 s, the 2 s wait, then the overlay's second.
  run(0.1 + 2 + 1 + 0.05);
  EXPECT_TRUE(shown(shareScreen));
  EXPECT_FALSE(room->object()->activeSelf());
  auto& calls = pf::Ads::calls();
  // Searched for instead of compared by position, so other advert calls may come before or after
  // it.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "interstitial:complete"), calls.end());
}

TEST_F(Capture, SavedBesideTheFramesThePathAndCountFollowOnceTheFilesAreWhole) {
  // A worker held up by an earlier job until the test lets it go: the photo's encoding
  // and writing queue behind it.
  auto worker = std::make_unique<pf::BackgroundWorker>();
  std::promise<void> go;
  // share() turns the future into a copyable one, so the job that holds it can be copied too.
  pf::runInBackground([wait = go.get_future().share()] { wait.wait(); });
  openOnLastLine();
  finish();
  // The sprite is set from the pixels in memory while the encoding is still queued, so showing the
  // photo does not depend on the disk.
  ASSERT_TRUE(captureImage->sprite);
  EXPECT_EQ(captureImage->sprite->pixels.get(), Constants1::TEXTURE.get());
  // The share screen opens on time, the room hidden, while the files are not written.
  run(0.1 + 2 + 1 + 0.05);
  EXPECT_TRUE(shown(shareScreen));
  EXPECT_FALSE(room->object()->activeSelf());
  // The path still has the value it holds when nothing was saved; it may not name a file that is
  // not yet complete.
  EXPECT_EQ(Constants1::FILEPATH, "FILEPATH");
  // HasKey is asked because GetInt could not tell an absent count from a stored zero.
  EXPECT_FALSE(pf::Prefs::instance().HasKey("IMAGESCOUNT"));
  // Must come before the reset: the worker finishes its queue on destruction and would wait for
  // ever on the held job.
  go.set_value();
  worker.reset();  // runs what is queued, then hands back what it found
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image.png").string());
  EXPECT_EQ(pf::Prefs::instance().GetInt("IMAGESCOUNT"), 1);
  EXPECT_EQ(fileBytes(cache() / "Image1.png"), fileBytes(cache() / "Image.png"));
  EXPECT_EQ(Constants1::TEXTURE->w, 64);  // the picture stays whole after its encoding
}

TEST_F(Capture, ASecondRoomReplacesImagePngAndAddsTheNextGalleryPicture) {
  openOnLastLine();
  finish();
  // Longer than the 3.1 seconds of the closing sequence, so the first room is finished and hidden.
  run(3.5);
  // Another size, so the width alone tells which photo ended up in which file.
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(SolidImage(32, 18, 1, 2, 3)); });
  // The index is set while the room is still hidden, so that switching it on opens it on the last
  // line again.
  room->DialogueIndex = 12;
  room->object()->SetActive(true);
  finish();
  frames(2);
  EXPECT_EQ(house::loadPicture(cache() / "Image.png")->w, 32);
  EXPECT_EQ(house::loadPicture(cache() / "Image2.png")->w, 32);
  // The first archived photo keeps its width of 64 although Image.png was overwritten.
  EXPECT_EQ(house::loadPicture(cache() / "Image1.png")->w, 64);
  EXPECT_EQ(pf::Prefs::instance().GetInt("IMAGESCOUNT"), 2);
}

// A second photo taken while the first is still being saved is archived after it, not
// over it.
TEST_F(Capture, ASecondPhotoWhileTheFirstIsSavedTakesTheNextGalleryNumber) {
  auto worker = std::make_unique<pf::BackgroundWorker>();
  std::promise<void> go;
  pf::runInBackground([wait = go.get_future().share()] { wait.wait(); });
  openOnLastLine();
  finish();
  run(3.5);
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(SolidImage(32, 18, 1, 2, 3)); });
  room->DialogueIndex = 12;
  room->object()->SetActive(true);
  finish();
  frames(2);
  // Both photos are now queued and no count is stored yet. A number taken from the stored count at
  // the moment of the photo would be 1 for both; the second file shows it is settled when the
  // saving gets its turn.
  go.set_value();
  worker.reset();
  EXPECT_EQ(house::loadPicture(cache() / "Image1.png")->w, 64);
  EXPECT_EQ(house::loadPicture(cache() / "Image2.png")->w, 32);
  EXPECT_EQ(pf::Prefs::instance().GetInt("IMAGESCOUNT"), 2);
}

TEST_F(Capture, AFailedWriteKeepsTheLastPathAndCountButStillShowsThePicture) {
  openOnLastLine();
  // A value the code would not produce itself, so finding it unchanged proves that the failed
  // write left the path alone.
  Constants1::FILEPATH = (cache() / "Image.png").string() + ".earlier";
  fs::remove_all(cache());
  WriteBytes(cache(), {1, 2, 3});  // a file where the cache folder should be
  finish();
  frames(1);
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image.png").string() + ".earlier");
  EXPECT_FALSE(pf::Prefs::instance().HasKey("IMAGESCOUNT"));
  ASSERT_TRUE(captureImage->sprite);
  // Saving failed but the captured pixels are still held in memory, so the screen has something to
  // show.
  EXPECT_TRUE(captureImage->sprite->pixels);
  run(3.2);
  EXPECT_TRUE(shown(shareScreen));
}

TEST_F(Capture, AMissingCacheFolderIsMadeAgainPrivate) {
  openOnLastLine();
  fs::remove_all(cache());
  finish();
  frames(1);
  EXPECT_TRUE(fs::is_regular_file(cache() / "Image.png"));
  // The mask keeps the nine permission bits; what remains must be 0700, access for the owner
  // alone.
  EXPECT_EQ(fs::status(cache()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(Capture, ALinkPlantedAtImagePngIsReplacedNotWrittenThrough) {
  openOnLastLine();
  // The target lies outside the cache folder. Opening Image.png for writing through the link would
  // overwrite these four bytes.
  fs::path victim = cache().parent_path() / "victim.txt";
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  fs::create_symlink(victim, cache() / "Image.png");
  finish();
  frames(1);
  EXPECT_EQ(fileBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(fs::is_symlink(cache() / "Image.png"));
  // Also proves that a file exists, since is_symlink is false for a missing one as well.
  EXPECT_TRUE(house::loadPicture(cache() / "Image.png"));
}

TEST_F(Capture, NothingToCaptureStillOpensTheShareScreenOnItsOwnPicture) {
  openOnLastLine();
  // An empty function stands for having no front end that can supply a frame.
  pf::setScreenCapturer({});
  finish();
  run(3.2);
  // Path, texture and sprite all stay untouched, yet the waits and the overlay run on to the share
  // screen.
  EXPECT_EQ(Constants1::FILEPATH, "FILEPATH");
  EXPECT_FALSE(Constants1::TEXTURE);
  EXPECT_FALSE(captureImage->sprite);
  EXPECT_TRUE(shown(shareScreen));
}

TEST_F(Capture, APictureOfAVeryLargeScreenIsKeptAtASizeTheGalleryReads) {
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(SolidImage(5120, 1440, 9, 9, 9)); });
  openOnLastLine();
  finish();
  frames(1);
  auto back = house::loadPicture(cache() / "Image1.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, house::kMaxPictureSide);
  // Both sides shrink by one factor: 5120 wide comes down to 4096, which is 0.8, and 1440 times
  // 0.8 is 1152.
  EXPECT_EQ(back->h, 1152);
}

TEST_F(Capture, AFullGalleryKeepsItsThirtyPictures) {
  // The files must exist as well as the count, because a count without files behind it is clamped.
  for (int n = 1; n <= house::kMaxArchived; ++n) put(house::archiveName(n), good_);
  pf::Prefs::instance().SetInt("IMAGESCOUNT", house::kMaxArchived);
  openOnLastLine();
  finish();
  frames(1);
  EXPECT_EQ(pf::Prefs::instance().GetInt("IMAGESCOUNT"), house::kMaxArchived);
  EXPECT_FALSE(fs::exists(cache() / house::archiveName(house::kMaxArchived + 1)));
  // Only the archiving stops when the gallery is full; the current photo is still written and can
  // be shared.
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image.png").string());
}

TEST_F(Pictures, TheStoredCountIsClampedToThePicturesOnDisk) {
  // A negative count becomes 0, a count above the files present becomes the number of files, and
  // the result stops at 30: 2000000000 stored with 40 files gives 30. With 0 stored the 3 files on
  // disk do not count.
  struct Case {
    int stored;
    int files;  // Image1..ImageN present
    int counted;
  } cases[] = {{0, 3, 0}, {-5, 3, 0}, {2, 3, 2}, {5, 3, 3}, {2000000000, 3, 3}, {2000000000, 40, 30}};
  for (const Case& c : cases) {
    // Emptied for each case, or pictures left by a case with more files would raise the next
    // result.
    fs::remove_all(cache());
    fs::create_directories(cache());
    for (int n = 1; n <= c.files; ++n) put(house::archiveName(n), good_);
    pf::Prefs::instance().SetInt("IMAGESCOUNT", c.stored);
    EXPECT_EQ(house::storedPictureCount(), c.counted) << c.stored << " stored, " << c.files << " files";
  }
}

TEST_F(Pictures, OnlyAPictureOfTheCacheFolderIsShared) {
  rig();
  put("Image.png", good_);
  fs::path outside = cache().parent_path() / "Image.png";
  // A valid picture, so the refusals below come from where it lies and not from its contents.
  WriteBytes(outside, good_);
  fs::create_symlink(outside, cache() / "linked.png");
  for (const std::string& path : {std::string("FILEPATH"), outside.string(), (cache() / "linked.png").string(),
                                  (cache() / "missing.png").string(), cache().string(),
                                  (cache() / ".." / "Image.png").string()}) {
    Constants1::FILEPATH = path;
    EXPECT_FALSE(house::sharePicture()) << path;
  }
  // The refused paths must not reach the share service at all, beyond returning false.
  EXPECT_TRUE(pf::recordedShares().empty());
  Constants1::FILEPATH = (cache() / "Image.png").string();
  EXPECT_TRUE(house::sharePicture());
  ASSERT_EQ(pf::recordedShares().size(), 1u);
  EXPECT_EQ(pf::recordedShares()[0].subject, "Tidy Nest Story");
  EXPECT_EQ(pf::recordedShares()[0].text, "market://details?id=com.pbm.tidynest.home");
}

TEST_F(Pictures, OpeningAPictureChangesTheShownAndSharedOneOnlyWhenItLoads) {
  put("Image2.png", good_);
  // The start of a PNG signature and nothing more: the file exists but cannot be decoded.
  put("Image3.png", {0x89, 'P', 'N', 'G'});
  Constants1::FILEPATH = "before";
  EXPECT_FALSE(house::openPicture((cache() / "Image3.png").string()));
  EXPECT_EQ(Constants1::FILEPATH, "before");
  EXPECT_FALSE(Constants1::TEXTURE);
  EXPECT_TRUE(house::openPicture((cache() / "Image2.png").string()));
  EXPECT_EQ(Constants1::FILEPATH, (cache() / "Image2.png").string());
  ASSERT_TRUE(Constants1::TEXTURE);
  EXPECT_EQ(Constants1::TEXTURE->w, 8);
}

TEST_F(Pictures, ShrinkKeepsTheAspectAndNeverEnlarges) {
  pf::ImageRGBA big = SolidImage(1920, 1080, 50, 60, 70);
  pf::ImageRGBA t = house::shrink(big, 300, 170);
  EXPECT_EQ(t.w, 300);
  // The tighter side sets the scale: 300 / 1920 is 0.15625 and 170 / 1080 is about 0.157, so
  // 0.15625 is used. 1080 times that is 168.75, cut down to 168.
  EXPECT_EQ(t.h, 168);
  EXPECT_EQ(t.px[0], 50);
  pf::ImageRGBA small = house::shrink(SolidImage(10, 10, 1, 1, 1), 300, 170);
  EXPECT_EQ(small.w, 10);
  // An empty picture comes back empty; its zero width and height must not be divided by.
  EXPECT_TRUE(house::shrink(pf::ImageRGBA{}, 300, 170).px.empty());
}

TEST(CaptureService, WithoutAFrontEndOrWithAnEmptyFrameThereIsNothingToCapture) {
  // This test runs without the house fixture, so it keeps the capturer it replaces and puts it
  // back at the end for the tests that follow.
  auto previous = pf::setScreenCapturer({});
  pf::log::Capture logs;
  EXPECT_FALSE(pf::captureScreen());
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(pf::ImageRGBA{}); });
  EXPECT_FALSE(pf::captureScreen());
  pf::setScreenCapturer([] {
    pf::ImageRGBA bad;
    bad.w = 4;
    bad.h = 4;
    // A 4 by 4 picture needs 64 bytes of RGBA. With 3, code trusting the stated size would read
    // past the buffer.
    bad.px.resize(3);
    return std::optional<pf::ImageRGBA>(bad);
  });
  EXPECT_FALSE(pf::captureScreen());
  // One line for each of the three failures, counted before the successful capture.
  EXPECT_EQ(logs.count("capture:"), 3u);
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(SolidImage(2, 2, 0, 0, 0)); });
  EXPECT_TRUE(pf::captureScreen());
  pf::setScreenCapturer(std::move(previous));
}

}  // namespace
