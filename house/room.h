// Room: one room level of the house game. A scripted conversation between the master
// of the house and John, the sweeper, alternates with four tasks the child does by
// dragging: garbage into the bin, cracks brushed away, the wall painted, decorations
// put in place. The draggables (DragObject) report their progress here; after the last
// line the finished room is captured and the share screen opens.
#pragma once
#include <string>
#include <vector>

#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/screen/celebration.h"

class Room : public pf::Component {
  PF_COMPONENT(Room)
 public:
  float LoadingTime = 2;  // first wait of a screen switch, seconds
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> HomeScreen, BackScreen, ShareScreen;
  pf::Ref<pf::Object> Master, Sweeper;  // the two speech bubbles
  pf::Ref<pf::Text> MasterDialogue, SweeperDialogue;
  std::vector<pf::Ref<pf::Object>> GarbageObjects;
  std::vector<pf::Ref<pf::Object>> GarbageHands;  // entry i points at garbage piece i
  std::vector<pf::Ref<pf::Object>> WallCracks;
  std::vector<pf::Ref<pf::Object>> CrackHands;  // entry i points at crack i
  std::vector<pf::Ref<pf::Object>> DecorDarkObjects;  // where each decoration belongs
  std::vector<pf::Ref<pf::Object>> PaintObjects;
  pf::Ref<pf::Object> Bin, Brush, DecorPanel, ColorPicker, ColorDone;
  pf::Ref<pf::Image> CaptureImage;  // receives the captured picture
  pf::Ref<pf::Object> UIControls;   // the buttons layer, hidden before the capture
  pf::Ref<pf::Object> Colorable;    // the object last chosen for colouring
  pf::Ref<pf::Object> CurrentHand;  // the pointing hand on show
  int DialogueIndex = 9;            // 1-based number of the line on show
  std::vector<std::string> Dialogues;
  int TotalGarbage = 0, TotalCracks = 0, TotalDecor = 0, TotalPaint = 0;
  int CurrentTask = 1;

  // Ours, not the conversation's: a white sheet that flashes after the capture, and the
  // celebration over a task's tool when the task is done. Either may be left unset.
  pf::Ref<pf::Object> cameraFlash;
  pf::Ref<Celebration> taskDone;

  static inline const std::vector<std::string> kLines = {
      "Hey John! How are you ?",
      "I'm Fine Sir! What should I do ?",
      "Collect the Garbage first. Room is too messy.",
      "Ok Sire",
      "Good Job! Now Fix the Walls. There are too many cracks.",
      "No problem at all!",
      "Great! Lets paint the room now",
      "Sure, lets do it",
      "It looks Beautiful! Now Decorate the room please.",
      "Okay, I like doing that.",
      "Good Job! You are Awesome John! :-)",
      "Thankyou Sire! Always my pleasure :-)",
  };
  // Task numbers of the next-task sequence, and the line each one leads to.
  enum TaskNo { kNone = 0, kGarbage = 1, kCracks = 2, kDecoration = 3, kPainting = 4 };
  static int lineAfter(int task);  // 5, 7, 11 or 9; 0 for no task
  static constexpr double kNextTaskWait = 1;
  static constexpr double kShareWait = 0.1;

  void OnEnable() override;

  void ButtonClick_DialogueOk();
  void ButtonClick_Home();
  void ButtonClick_Back();
  void ButtonClick_SetColor(pf::Object* obj);
  void ButtonClick_ColorDone();
  void GrabagePicked();
  void CrackFixed();
  void ObjectDecorated();
  void ObjectPainted();
  void HideHand();
  void LoadScene(const std::string& name);
  // The capture sequence: the finished room becomes "Image.png" and the share screen.
  pf::Task CaptureScreen();

  // The task whose progress reports are taken now (kNone between tasks).
  int activeTask() const { return activeTask_; }
  // The voice prompt of what the room asks for now: the running task's, else the line
  // on show; empty between a task and its line, and for the photo.
  std::string prompt() const;

  // The first live Room of the loaded scene, or nullptr with a log line.
  static Room* find();

 private:
  void showLine(int i);
  void hideBubbles();
  void startTask(int task);
  // A progress report of `task`: false (logged) when that task is not running or its
  // total has already reached 0, so a late or doubled report changes nothing.
  bool takeReport(int task, int total, const char* what);
  void finishTask(int task);
  // One piece of a task done: its sound, one less to go, and either the next-task
  // sequence or (garbage and cracks) the hand moved on.
  void progress(int task, int& total, int sound, const char* what,
                const std::vector<pf::Ref<pf::Object>>* items = nullptr,
                const std::vector<pf::Ref<pf::Object>>* hands = nullptr);
  // After one garbage piece or crack: the hand moves to the first one still shown.
  void nextHand(const std::vector<pf::Ref<pf::Object>>& items, const std::vector<pf::Ref<pf::Object>>& hands,
                int task);
  void showHand(const std::vector<pf::Ref<pf::Object>>& hands, size_t i);
  pf::Ref<pf::Object> toolOf(int task) const;
  pf::Task nextTaskSequence(int task);
  void flash();

  int activeTask_ = kNone;
  int shownLine_ = 0;  // the line in a bubble, 0 while both are hidden
  bool finishing_ = false;
  house::ScreenSwitch switch_;
};
