#include "house/room.h"

#include "house/picture_files.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/services/ads.h"
#include "platform/services/background.h"
#include "platform/services/capture.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"
#include "shell/pref_keys.h"

namespace {

using house::setShown;

// Voice prompts: each line of the conversation is spoken, so a child who cannot read
// follows it, and each task is announced when it starts.
std::string lineVoice(int i) { return "house_line" + std::to_string(i); }

const char* taskVoice(int task) {
  switch (task) {
    case Room::kGarbage: return "house_rubbish";
    case Room::kCracks: return "house_cracks";
    case Room::kPainting: return "house_paint";
    case Room::kDecoration: return "house_decorate";
    default: return nullptr;
  }
}

void switchCollider(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get())
    if (auto* c = p->Get<pf::Collider2D>()) c->SetEnabled(on);
}

}  // namespace

int Room::lineAfter(int task) {
  switch (task) {
    case kGarbage: return 5;
    case kCracks: return 7;
    case kPainting: return 9;
    case kDecoration: return 11;
    default: return 0;
  }
}

Room* Room::find() {
  auto* r = pf::FindObjectOfType<Room>();
  if (!r) pf::log::warn("no Room in the scene; progress not reported");
  return r;
}

void Room::OnEnable() {
  switch_.reset();
  activeTask_ = kNone;
  finishing_ = false;
  shownLine_ = 0;
  Dialogues = kLines;
  showLine(DialogueIndex);
  TotalGarbage = int(GarbageObjects.size());
  TotalCracks = int(WallCracks.size());
  TotalDecor = int(DecorDarkObjects.size());
  TotalPaint = int(PaintObjects.size()) - 1;
  switch (DialogueIndex) {
    case 5: startTask(kGarbage); break;
    case 7: startTask(kCracks); break;
    case 9: startTask(kPainting); break;
    case 11: startTask(kDecoration); break;
    default: break;
  }
}

void Room::showLine(int i) {
  // One test decides: a number outside the conversation hides both bubbles and reads
  // no line at all.
  if (i < 1 || i > int(Dialogues.size())) {
    hideBubbles();
    return;
  }
  const std::string& line = Dialogues[size_t(i - 1)];
  bool master = i % 2 == 1;
  if (auto* t = (master ? MasterDialogue : SweeperDialogue).get()) t->setText(line);
  setShown(Master, master);
  setShown(Sweeper, !master);
  shownLine_ = i;
  house::say(lineVoice(i));
}

void Room::hideBubbles() {
  setShown(Master, false);
  setShown(Sweeper, false);
  shownLine_ = 0;
}

std::string Room::prompt() const {
  if (const char* v = taskVoice(activeTask_)) return v;
  return shownLine_ > 0 && !finishing_ ? lineVoice(shownLine_) : std::string();
}

void Room::ButtonClick_DialogueOk() {
  house::playEffect(Constants1::AUDIOBUTTON);
  int old = DialogueIndex;
  DialogueIndex = old + 1;
  int task = old == 4 ? kGarbage : old == 6 ? kCracks : old == 8 ? kPainting : old == 10 ? kDecoration : kNone;
  if (task != kNone) {
    startTask(task);
    hideBubbles();
  } else if (old == 12) {
    if (finishing_) return;
    finishing_ = true;
    house::playEffect(Constants1::AUDIOCAPTURE);
    setShown(UIControls, false);
    StartCoroutine(CaptureScreen());
  } else {
    showLine(DialogueIndex);
  }
}

void Room::showHand(const std::vector<pf::Ref<pf::Object>>& hands, size_t i) {
  if (i >= hands.size()) {
    pf::log::warn("Room: no pointing hand " + std::to_string(i));
    CurrentHand.reset();
    return;
  }
  CurrentHand = hands[i];
  setShown(CurrentHand, true);
}

void Room::startTask(int task) {
  activeTask_ = task;
  switch (task) {
    case kGarbage:
      setShown(Bin, true);
      showHand(GarbageHands, 0);
      for (auto& g : GarbageObjects) setShown(g, true);
      break;
    case kCracks:
      setShown(Brush, true);
      showHand(CrackHands, 0);
      for (auto& c : WallCracks) {
        setShown(c, true);
        switchCollider(c, true);
      }
      break;
    case kPainting:
      setShown(ColorPicker, true);
      for (auto& p : PaintObjects) setShown(p, true);
      break;
    case kDecoration:
      setShown(DecorPanel, true);
      for (auto& d : DecorDarkObjects) {
        setShown(d, true);
        switchCollider(d, true);
      }
      break;
    default:
      break;
  }
  if (const char* v = taskVoice(task)) house::say(v);
}

bool Room::takeReport(int task, int total, const char* what) {
  if (activeTask_ == task && total > 0) return true;
  pf::log::info(std::string("Room: ") + what + " reported while that task is not running; ignored");
  return false;
}

void Room::nextHand(const std::vector<pf::Ref<pf::Object>>& items, const std::vector<pf::Ref<pf::Object>>& hands,
                    int task) {
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* o = items[i].get(); o && o->activeSelf()) {
      showHand(hands, i);
      return;
    }
  // The total said more were left, but none is shown: end the task rather than point
  // at nothing and wait for ever.
  HideHand();
  finishTask(task);
}

void Room::progress(int task, int& total, int sound, const char* what, const std::vector<pf::Ref<pf::Object>>* items,
                    const std::vector<pf::Ref<pf::Object>>* hands) {
  if (!takeReport(task, total, what)) return;
  house::playEffect(sound);
  if (total-- == 1) {
    finishTask(task);
    return;
  }
  if (items && hands) nextHand(*items, *hands, task);
}

void Room::GrabagePicked() {
  progress(kGarbage, TotalGarbage, Constants1::AUDIOPICK, "garbage", &GarbageObjects, &GarbageHands);
}

void Room::CrackFixed() {
  progress(kCracks, TotalCracks, Constants1::AUDIOBASKET, "a crack", &WallCracks, &CrackHands);
}

void Room::ObjectDecorated() { progress(kDecoration, TotalDecor, Constants1::AUDIOBASKET, "a decoration"); }

void Room::ObjectPainted() { progress(kPainting, TotalPaint, Constants1::AUDIOBASKET, "paint"); }

void Room::ButtonClick_SetColor(pf::Object* obj) {
  house::playEffect(Constants1::AUDIOBUTTON);
  Colorable = obj ? obj->ref() : pf::Ref<pf::Object>();
  setShown(ColorDone, true);
}

void Room::ButtonClick_ColorDone() {
  house::playEffect(Constants1::AUDIOBUTTON);
  // Only while painting: a second tap, or one after a paint drop ended the task,
  // would start a second next-task sequence.
  if (activeTask_ == kPainting) {
    TotalPaint = 1;
    ObjectPainted();
  }
  setShown(ColorDone, false);
}

void Room::finishTask(int task) {
  activeTask_ = kNone;
  // Stars over the task's tool, put away when the next line shows. The tool hops too,
  // but not the brush: a child may still pick it up, and the hop would then undo the
  // growth of the pick-up.
  if (auto* c = taskDone.get()) {
    pf::Object* tool = toolOf(task).get();
    c->play(task == kCracks ? nullptr : tool, float(kNextTaskWait), tool);
  }
  StartCoroutine(nextTaskSequence(task));
}

pf::Ref<pf::Object> Room::toolOf(int task) const {
  switch (task) {
    case kGarbage: return Bin;
    case kCracks: return Brush;
    case kDecoration: return DecorPanel;
    case kPainting: return ColorPicker;
    default: return {};
  }
}

pf::Task Room::nextTaskSequence(int task) {
  co_await pf::WaitSeconds(kNextTaskWait);
  setShown(toolOf(task), false);
  // The task's own line, whatever the index says by now.
  showLine(lineAfter(task));
}

void Room::HideHand() { setShown(CurrentHand, false); }

void Room::ButtonClick_Home() {
  house::playEffect(Constants1::AUDIOBUTTON);
  switch_.start(*this, LoadingTime, Loading, object()->ref(), HomeScreen);
}

void Room::ButtonClick_Back() {
  house::playEffect(Constants1::AUDIOBUTTON);
  switch_.start(*this, LoadingTime, Loading, object()->ref(), BackScreen);
}

void Room::LoadScene(const std::string& name) {
  setShown(Loading, true);
  pf::Engine::get().LoadScene(name);
}

namespace {

// What saving a photo did, written by the background job and read on the engine thread
// once it is done.
struct PhotoSave {
  std::shared_ptr<const pf::ImageRGBA> picture;
  int number = 0;         // the gallery number it is archived as; 0: the gallery is full
  bool stored = false;    // "Image.png" written whole
  bool archived = false;  // "Image<number>.png" written whole
};

// Encoding a 1080p frame and writing it twice takes a few hundred milliseconds: in the
// window it runs beside the frames (platform/services/background.h).
void savePhoto(PhotoSave& s) {
  std::vector<std::uint8_t> png = pf::pngEncode(*s.picture);
  s.picture.reset();
  // The picture is archived only once "Image.png" is on disk whole.
  s.stored = !png.empty() && house::storePicture(house::kCaptureName, png);
  s.archived = s.stored && s.number > 0 && house::storePicture(house::archiveName(s.number), png);
}

// Gallery numbers given to photos whose saving has not ended yet: a photo taken while
// another is still being saved takes the number after it, not the same one.
int numbersBeingSaved = 0;

// Keeps the path and the gallery count of a saved photo, on the engine thread.
void keepSaved(const PhotoSave& s) {
  if (s.number > 0) --numbersBeingSaved;
  if (!s.stored) {
    pf::log::warn("Room: the captured room could not be saved; the last saved picture stays the shared one");
    return;
  }
  // The path is kept only once the file is whole.
  Constants1::FILEPATH = house::cacheFile(house::kCaptureName).string();
  if (s.number == 0)
    pf::log::info("Room: the gallery holds " + std::to_string(house::kMaxArchived) + " pictures; this one is not added");
  else if (s.archived)
    PrefKeys::setInt(PrefKeys::ImagesCount, s.number);
}

}  // namespace

void Room::flash() {
  pf::Object* f = cameraFlash.get();
  auto* img = f ? f->Get<pf::Image>() : nullptr;
  if (!img) return;
  img->color.a = 1;
  f->SetActive(true);
  pf::Ref<pf::Object> self = cameraFlash;
  pf::tween::Fade(*img, 0, 0.45f)->OnComplete([self] { setShown(self, false); });
}

pf::Task Room::CaptureScreen() {
  co_await pf::EndOfFrame();
  if (std::optional<pf::ImageRGBA> frame = pf::captureScreen()) {
    // A very large screen is kept at a size the gallery reads back.
    if (frame->w > house::kMaxPictureSide || frame->h > house::kMaxPictureSide)
      *frame = house::shrink(*frame, house::kMaxPictureSide, house::kMaxPictureSide);
    auto texture = std::make_shared<pf::ImageRGBA>(std::move(*frame));
    Constants1::TEXTURE = texture;
    auto save = std::make_shared<PhotoSave>();
    save->picture = texture;
    const int count = house::storedPictureCount() + numbersBeingSaved;
    save->number = count < house::kMaxArchived ? count + 1 : 0;
    if (save->number > 0) ++numbersBeingSaved;
    // The path and the count are kept once the files are whole, whether or not the
    // room is still there then (the share screen has usually long opened).
    pf::runInBackground([save] { savePhoto(*save); }, [save] { keepSaved(*save); });
    if (auto* img = CaptureImage.get()) img->setSprite(house::pictureSprite(texture, "house/capture"));
    flash();
  } else {
    pf::log::warn("Room: nothing to capture; the share screen keeps its picture");
  }
  co_await pf::WaitSeconds(kShareWait);
  switch_.start(*this, LoadingTime, Loading, object()->ref(), ShareScreen);
  pf::Ads::ShowInterstitial(pf::Ads::Interstitial::LevelComplete);
}
