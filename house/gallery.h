// Gallery: the gallery screen, a grid of every stored picture (PopulateGrid on its
// grid container). Choosing an entry (OpenImage) opens that picture on the share
// screen; Back leads to the share screen, Home to the home screen.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/services/background.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

class Gallery : public pf::Component {
  PF_COMPONENT(Gallery)
 public:
  float LoadingTime = 2;  // not read
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> ShareScreen, HomeScreen;
  pf::Ref<pf::Object> CaptureImage;  // not read

  void OnEnable() override;
  void ButtonClick_Back();
  void ButtonClick_Home();
  // Opens the share screen on the picture an entry has just loaded.
  void OpenThisImage();

  static Gallery* find();

 private:
  int ButtonIndex = 3;
  house::ScreenSwitch switch_;
};

// One entry of the grid: its picture and the file it came from.
class OpenImage : public pf::Component {
  PF_COMPONENT(OpenImage)
 public:
  pf::Ref<pf::Object> CaptureImage;  // not read
  pf::SpriteRef ImageSprite;
  std::string ImagePath;

  void OnEnable() override { opening_ = false; }  // a read cut short by leaving ends with it
  void ButtonClick_OpenImage();

 private:
  pf::Task openOnceRead(std::shared_ptr<std::optional<pf::ImageRGBA>> read, std::shared_ptr<const pf::BackgroundJob> job);
  void opened(std::optional<pf::ImageRGBA> image);

  int ButtonIndex = 3;
  bool opening_ = false;
};

// The grid container. Each time it is shown it adds an entry for every stored picture
// not listed yet, oldest first, laid out in rows; a picture whose file is missing or
// broken gets no entry (and is tried again next time).
class PopulateGrid : public pf::Component {
  PF_COMPONENT(PopulateGrid)
 public:
  pf::Ref<pf::Object> ImagePrefab;  // one entry: a picture with OpenImage and a button
  pf::Ref<pf::Object> Frame;        // its image takes a random colour per new entry
  // Ours: where the entries go. Cell n (from 0) is centred at firstCell plus its column
  // and row times pitch.
  int columns = 5;
  pf::Vec2 firstCell{0, 0};
  pf::Vec2 pitch{0, 0};
  pf::Vec2 cellSize{300, 170};

  void OnEnable() override;
  void Populate();
  void CreateImage(int n);
  // Starts reading the pictures not listed yet, ahead of the grid being shown (the
  // share screen asks as its gallery button starts the switch), so that the entries
  // are there in its first frame.
  void prepare();
  void Populate1();

  int entries() const { return made_; }
  bool listed(int n) const { return listed_.count(n) > 0; }

 private:
  // A copy of the template in the next cell, its frame coloured; nullptr without one.
  pf::Object* newEntry();
  struct Newest;
  struct Read;
  // The read of picture n, started now unless it already was.
  std::shared_ptr<Read> read(int n);
  pf::Task entryOnceRead(std::shared_ptr<Read> r);
  void addEntry(const Read& r);

  std::set<int> listed_;
  std::map<int, std::shared_ptr<Read>> reads_;  // started, not an entry yet
  std::set<int> awaited_;                        // entries this showing waits to make
  std::shared_ptr<Newest> newest_;
  int made_ = 0;
};
