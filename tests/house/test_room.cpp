// The room's conversation and its four tasks, reported by the draggables' contacts
// and by the pointer: which line shows when, the order of the hands, brush strokes,
// the end of painting, and reports that arrive late or twice.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "shell/constants.h"
#include "tests/house/house_fixture.h"

namespace {

// Opens the room on a chosen line and drives it by button calls, direct reports or real dragging,
// so a test can enter the conversation at any task.
class RoomTest : public HouseTest {
 protected:
  void open(int dialogueIndex) {
    rig([&] { buildRoom(dialogueIndex); });
  }
  std::string masterText() { return room->MasterDialogue->text; }
  std::string sweeperText() { return room->SweeperDialogue->text; }
  void ok(int times = 1) {
    // The presses come in one go, with a single frame after the last, so each press has to advance
    // the line by itself.
    for (int i = 0; i < times; ++i) room->ButtonClick_DialogueOk();
    frames(1);
  }
  float crackAlpha(int i) { return cracks[size_t(i)]->Get<pf::Image>()->color.a; }
  // One stroke: the brush onto crack i and off it again.
  void stroke(int i) {
    dragTo(*brush->object(), centre(*cracks[size_t(i)]));
    // Back to where the brush rests. Leaving the crack ends the contact, and without that the next
    // stroke would not count.
    dragTo(*brush->object(), {1750, 880});
  }
};

TEST_F(RoomTest, LinesAlternateBetweenTheTwoBubblesAndAreSpoken) {
  struct Case {
    int index;
    bool master;
    const char* text;
  } cases[] = {{1, true, "Hey John! How are you ?"},
               {2, false, "I'm Fine Sir! What should I do ?"},
               {3, true, "Collect the Garbage first. Room is too messy."},
               {12, false, "Thankyou Sire! Always my pleasure :-)"}};
  for (const Case& c : cases) {
    open(c.index);
    EXPECT_EQ(shown(room->Master), c.master) << c.index;
    EXPECT_EQ(shown(room->Sweeper), !c.master) << c.index;
    EXPECT_EQ(c.master ? masterText() : sweeperText(), c.text) << c.index;
    // The spoken clip is named after the line's number, so text and voice are checked against the
    // same index.
    EXPECT_EQ(spoken().back(), "house_line" + std::to_string(c.index));
  }
}

TEST_F(RoomTest, AnIndexOutsideTheConversationHidesBothBubblesAndReadsNoLine) {
  for (int index : {0, -3, 13, 40}) {
    open(index);
    EXPECT_FALSE(shown(room->Master)) << index;
    EXPECT_FALSE(shown(room->Sweeper)) << index;
    EXPECT_EQ(masterText(), "") << index;
    EXPECT_EQ(sweeperText(), "") << index;
  }
}

TEST_F(RoomTest, StartingLinesFiveSevenNineAndElevenOpenWithTheirTaskRunning) {
  struct Case {
    int index, task;
    const char* tool;
  } cases[] = {{5, Room::kGarbage, "Bin"}, {7, Room::kCracks, "Brush"}, {9, Room::kPainting, "ColorPicker"},
               {11, Room::kDecoration, "DecorPanel"}, {3, Room::kNone, nullptr}};
  for (const Case& c : cases) {
    open(c.index);
    EXPECT_EQ(room->activeTask(), c.task) << c.index;
    if (c.tool) {
      EXPECT_TRUE(obj(c.tool)->activeInHierarchy()) << c.index;
    }
  }
}

TEST_F(RoomTest, TheWholeConversationRunsThroughTheFourTasksInOrder) {
  open(1);
  ok(3);
  EXPECT_EQ(sweeperText(), "Ok Sire");
  ok();  // line 4: the garbage task
  EXPECT_FALSE(shown(room->Master));
  EXPECT_FALSE(shown(room->Sweeper));
  EXPECT_EQ(room->activeTask(), Room::kGarbage);
  EXPECT_EQ(spoken().back(), "house_rubbish");
  // Reported directly, without dragging, since this test is about the order of the tasks. Three
  // pieces, three reports.
  for (int i = 0; i < 3; ++i) room->GrabagePicked();
  // The next line comes one second after a task's last report; the extra 0.05 carries the clock
  // past it.
  run(1.05);
  EXPECT_FALSE(shown(room->Bin));
  EXPECT_EQ(masterText(), "Good Job! Now Fix the Walls. There are too many cracks.");
  ok(2);  // lines 5 and 6: the crack task
  EXPECT_EQ(room->activeTask(), Room::kCracks);
  // The cracks can be touched once their task runs.
  for (auto* c : cracks) EXPECT_TRUE(c->Get<pf::Collider2D>()->enabled());
  for (int i = 0; i < 3; ++i) room->CrackFixed();
  run(1.05);
  EXPECT_EQ(masterText(), "Great! Lets paint the room now");
  ok(2);  // lines 7 and 8: painting
  EXPECT_EQ(room->activeTask(), Room::kPainting);
  // One report is enough here, because the paint total starts at 1 while the other tasks start at
  // 3.
  room->ObjectPainted();
  run(1.05);
  EXPECT_FALSE(shown(room->ColorPicker));
  EXPECT_EQ(masterText(), "It looks Beautiful! Now Decorate the room please.");
  ok(2);  // lines 9 and 10: decoration
  EXPECT_EQ(room->activeTask(), Room::kDecoration);
  for (int i = 0; i < 3; ++i) room->ObjectDecorated();
  run(1.05);
  EXPECT_EQ(masterText(), "Good Job! You are Awesome John! :-)");
  ok();
  EXPECT_EQ(sweeperText(), "Thankyou Sire! Always my pleasure :-)");
}

TEST_F(RoomTest, TheHandMovesToTheFirstGarbageStillThereAndTheLastShowsNone) {
  // Starts one line early and presses OK, so the task begins through the conversation instead of
  // being opened directly.
  open(4);
  ok();
  EXPECT_EQ(room->CurrentHand, room->GarbageHands[0]);
  EXPECT_TRUE(shown(room->GarbageHands[0]));
  // The middle piece first: the hand stays on the first.
  dragTo(*garbage[1]->object(), centre(*room->Bin));
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOPICK)));
  EXPECT_FALSE(garbage[1]->object()->activeSelf());
  EXPECT_EQ(room->CurrentHand, room->GarbageHands[0]);
  EXPECT_EQ(room->TotalGarbage, 2);
  dragTo(*garbage[0]->object(), centre(*room->Bin));
  // Piece 1 is already gone, so the hand skips from 0 to 2.
  EXPECT_EQ(room->CurrentHand, room->GarbageHands[2]);
  EXPECT_TRUE(shown(room->GarbageHands[2]));
  dragTo(*garbage[2]->object(), centre(*room->Bin));
  EXPECT_FALSE(shown(room->GarbageHands[2]));  // hidden at the drag's start, none after
  // The bin stays for the second before the next line, and the bubbles stay hidden meanwhile.
  EXPECT_TRUE(shown(room->Bin));
  EXPECT_FALSE(shown(room->Master));
  run(1.05);
  EXPECT_FALSE(shown(room->Bin));
  EXPECT_EQ(masterText(), "Good Job! Now Fix the Walls. There are too many cracks.");
}

TEST_F(RoomTest, GarbageDroppedOnTheBinReplaysTheBinAnimationWithItsPicture) {
  open(5);
  // A picture made for this test, so finding it on the animation proves it was copied from the
  // piece that was dropped.
  auto sprite = pf::Resources::spriteFromPixels("banana", std::make_shared<pf::ImageRGBA>(SolidImage(2, 2, 9, 9, 9)));
  garbage[0]->object()->Get<pf::Image>()->sprite = sprite;
  // Noted before the drag, which moves the piece.
  const pf::Vec3 start = garbage[0]->object()->position();
  dragTo(*garbage[0]->object(), centre(*room->Bin));
  EXPECT_EQ(obj("GarbageAnimSprite")->Get<pf::Image>()->sprite, sprite);
  EXPECT_TRUE(obj("GarbageAnim")->activeInHierarchy());
  EXPECT_EQ(garbage[0]->object()->position().xy(), start.xy());  // put back, hidden
}

TEST_F(RoomTest, GarbageLetGoElsewhereStaysWhereItWasReleasedAtItsOwnSize) {
  open(5);
  pf::Object& g = *garbage[0]->object();
  press(centre(g));
  moveTo({1000, 600});
  EXPECT_FLOAT_EQ(g.localScale.x, 1.2f);
  // The hint hand disappears as soon as dragging starts, not on release.
  EXPECT_FALSE(shown(room->CurrentHand));
  release();
  EXPECT_EQ(g.position().xy(), (pf::Vec2{1000, 600}));
  EXPECT_FLOAT_EQ(g.localScale.x, 1.f);
  EXPECT_TRUE(g.activeSelf());
  // Nothing was reported, so all three pieces still count.
  EXPECT_EQ(room->TotalGarbage, 3);
}

TEST_F(RoomTest, ATappedPieceGlidesIntoTheBin) {
  open(5);
  tapOn(*garbage[2]->object());
  // The tap starts a glide of kGlideSeconds to the bin; the extra 0.1 covers the contact and its
  // report.
  run(DragObject::kGlideSeconds + 0.1);
  EXPECT_FALSE(garbage[2]->object()->activeSelf());
  EXPECT_EQ(room->TotalGarbage, 2);
  EXPECT_FLOAT_EQ(garbage[2]->object()->localScale.x, 1.f);
}

TEST_F(RoomTest, TotalsOutOfStepEndTheTaskOnceInsteadOfPointingAtNothing) {
  open(5);
  for (auto* g : garbage) g->object()->SetActive(false);  // gone without a report
  // The total falls from 3 to 2, but no piece is left for the hand to point at, so the task ends
  // in spite of the total.
  room->GrabagePicked();
  EXPECT_EQ(room->TotalGarbage, 2);
  EXPECT_EQ(room->activeTask(), Room::kNone);
  EXPECT_FALSE(shown(room->CurrentHand));
  room->GrabagePicked();  // late: ignored
  EXPECT_EQ(room->TotalGarbage, 2);
  // The next line still appears once, after the usual second.
  run(1.05);
  EXPECT_EQ(masterText(), "Good Job! Now Fix the Walls. There are too many cracks.");
}

TEST_F(RoomTest, BrushStrokesFadeACrackInEqualStepsToNothing) {
  struct Case {
    int strokes;
    std::vector<float> alphas;
  } cases[] = {{1, {0.f}}, {3, {2.f / 3, 1.f / 3, 0.f}}, {2, {0.5f, 0.f}}};
  for (const Case& c : cases) {
    open(7);
    // One entry for each crack. Entry 0 is the one under test; the others keep 2.
    brush->BrushCount = {c.strokes, 2, 2};
    for (size_t s = 0; s < c.alphas.size(); ++s) {
      stroke(0);
      EXPECT_NEAR(crackAlpha(0), c.alphas[s], 1e-5) << c.strokes << " strokes, stroke " << s;
    }
    EXPECT_FALSE(cracks[0]->activeSelf()) << c.strokes;
    // The crack is reported once, by its last stroke, whatever the number of strokes: 3 down to 2.
    EXPECT_EQ(room->TotalCracks, 2) << c.strokes;
    EXPECT_EQ(brush->BrushCount[0], 0);
  }
}

TEST_F(RoomTest, AStrokeThatDoesNotFinishHidesTheHandAndOneThatDoesMovesIt) {
  open(7);
  stroke(0);
  // The crack needs two strokes here, so after the first it is still open and the hand stays
  // hidden.
  EXPECT_FALSE(shown(room->CurrentHand));
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOBRUSH)));
  stroke(0);
  EXPECT_EQ(room->CurrentHand, room->CrackHands[1]);
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOBASKET)));
}

TEST_F(RoomTest, CracksWithNoStrokesLeftOrNoListFinishAtOnceWithoutDividingByZero) {
  open(7);
  // A fourth crack that maps to list 0 after "Crack1" used it up, one with a count of 0
  // in the scene, and "Crack3" with a list too short for it.
  brush->BrushCount = {0, -2};
  for (int i : {0, 1, 2}) {
    EXPECT_TRUE(brush->CrackFixing(*cracks[size_t(i)])) << i;
    float a = crackAlpha(i);
    // Dividing by a count of 0 would give an infinite or undefined alpha, and this catches both.
    EXPECT_TRUE(std::isfinite(a)) << i;
    EXPECT_EQ(a, 0.f) << i;
  }
  // A name far beyond the list is treated like the crack whose entry is absent: finished at once.
  pf::Object& stray = node(nullptr, "Crack9", {0, 0}, {10, 10});
  EXPECT_TRUE(brush->CrackFixing(stray));
  // Counts that were used up must not be driven below zero.
  EXPECT_GE(brush->BrushCount[0], 0);
}

TEST_F(RoomTest, TheBrushHasToLeaveTheCrackForTheNextStroke) {
  open(7);
  pf::Object& b = *brush->object();
  press(centre(b));
  moveTo(centre(*cracks[0]));
  moveTo(centre(*cracks[0]) + pf::Vec2{20, 10});  // still on the crack
  release();
  // One stroke taken off the starting 2. Had the second move counted, it would be 0.
  EXPECT_EQ(brush->BrushCount[0], 1);
}

TEST_F(RoomTest, TappingTheBrushTwiceFixesTheCrackTheHandPointsAt) {
  open(7);
  tapOn(*brush->object());
  // Two glides: one to the crack and one back home.
  run(2 * DragObject::kGlideSeconds + 0.1);
  EXPECT_EQ(brush->BrushCount[0], 1);
  EXPECT_EQ(brush->object()->position().xy(), (pf::Vec2{1750, 880}));  // home again
  tapOn(*brush->object());
  // One glide is enough this time: the stroke that finishes the crack leaves the brush at home
  // without a glide back.
  run(DragObject::kGlideSeconds + 0.1);
  EXPECT_FALSE(cracks[0]->activeSelf());
  EXPECT_EQ(brush->object()->position().xy(), (pf::Vec2{1750, 880}));
}

TEST_F(RoomTest, OnePaintDropEndsPaintingWhenThereAreTwoPaintObjects) {
  open(9);
  // The total is one less than the number of paint objects: the bucket and the wall give 1.
  EXPECT_EQ(room->TotalPaint, 1);
  dragTo(*paint->object(), centre(*wall));
  EXPECT_FALSE(paint->object()->activeSelf());
  EXPECT_EQ(room->TotalPaint, 0);
  run(1.05);
  EXPECT_FALSE(shown(room->ColorPicker));
  EXPECT_EQ(masterText(), "It looks Beautiful! Now Decorate the room please.");
}

TEST_F(RoomTest, WithOnePaintObjectDropsNeverEndPaintingButColorDoneDoes) {
  rig([&] {
    // Built switched off, so the list can be shortened before the room starts and works out its
    // totals.
    buildRoom(9, false);
    room->PaintObjects.pop_back();  // the wall is no paint object here
    room->object()->SetActive(true);
  });
  EXPECT_EQ(room->TotalPaint, 0);
  // With a total of 0 from the start, this report has nothing to count down and painting goes on.
  room->ObjectPainted();
  run(1.05);
  EXPECT_TRUE(shown(room->ColorPicker));
  // Choosing something to colour brings up the ColorDone button, which is the way out of painting
  // in this setup.
  room->ButtonClick_SetColor(wall);
  EXPECT_EQ(room->Colorable.get(), wall);
  EXPECT_TRUE(shown(room->ColorDone));
  room->ButtonClick_ColorDone();
  EXPECT_FALSE(shown(room->ColorDone));
  run(1.05);
  EXPECT_FALSE(shown(room->ColorPicker));
  EXPECT_EQ(room->activeTask(), Room::kNone);
}

// A paint drop and ColorDone, or ColorDone twice, inside the next-task second used to
// start two sequences; the second showed line 11 during decoration, and two more OKs
// captured an undecorated room.
TEST_F(RoomTest, ADoubleEndOfPaintingStartsOneSequenceAndCannotSkipTheDecoration) {
  open(9);
  room->ObjectPainted();
  run(1.05);
  EXPECT_EQ(masterText(), "It looks Beautiful! Now Decorate the room please.");
  ok();  // line 9: John answers
  // Painting has ended and decoration has not begun, so no task is running and both calls must be
  // ignored.
  room->ButtonClick_ColorDone();  // a late tap on the painting's button
  room->ObjectPainted();          // and a late report
  ok();  // line 10: decoration starts, bubbles hidden
  EXPECT_EQ(room->activeTask(), Room::kDecoration);
  // Longer than the one-second delay, so a second sequence would have shown its line by now.
  run(1.5);
  EXPECT_FALSE(shown(room->Master));
  EXPECT_FALSE(shown(room->Sweeper));
  EXPECT_EQ(room->DialogueIndex, 11);
  EXPECT_EQ(room->TotalDecor, 3);
}

TEST_F(RoomTest, ADecorationOnASilhouetteOfAnotherNameIsNotTaken) {
  open(11);
  pf::Object& plant = *decor[0]->object();
  press(centre(plant));
  // The pointer is still down, so the next two checks see the piece as it is while dragged: at
  // half size and moved up to the canvas.
  moveTo(centre(*silhouettes[1]));  // the clock's place
  EXPECT_FLOAT_EQ(plant.localScale.x, 0.5f);
  EXPECT_EQ(plant.parent(), obj("Canvas"));
  release();
  EXPECT_TRUE(plant.activeSelf());
  EXPECT_FLOAT_EQ(plant.localScale.x, 1.f);
  // Refused, but not sent back: it stays where it was let go and can be dragged again from there.
  EXPECT_EQ(plant.position().xy(), centre(*silhouettes[1]));
  EXPECT_TRUE(silhouettes[1]->activeSelf());
  EXPECT_EQ(room->TotalDecor, 3);
  // Its own place takes it, and the silhouette goes.
  dragTo(plant, centre(*silhouettes[0]));
  EXPECT_FALSE(plant.activeSelf());
  EXPECT_FALSE(silhouettes[0]->activeSelf());
  EXPECT_EQ(room->TotalDecor, 2);
}

TEST_F(RoomTest, ProgressOfATaskThatIsNotRunningChangesNothing) {
  open(1);
  room->GrabagePicked();
  room->CrackFixed();
  room->ObjectDecorated();
  room->ObjectPainted();
  room->ButtonClick_ColorDone();
  // Past the one-second delay, so a wrongly started sequence would have changed the line.
  run(1.5);
  EXPECT_EQ(room->TotalGarbage, 3);
  EXPECT_EQ(room->TotalCracks, 3);
  EXPECT_EQ(room->TotalDecor, 3);
  EXPECT_EQ(room->TotalPaint, 1);
  EXPECT_EQ(masterText(), "Hey John! How are you ?");
}

TEST_F(RoomTest, HomeAndBackSwitchScreensAfterTheWaitAndTheOverlay) {
  open(3);
  room->ButtonClick_Back();
  room->ButtonClick_Home();  // the first press wins
  EXPECT_TRUE(has(effects(), clip(Constants1::AUDIOBUTTON)));
  // Just under the 2-second wait, so the overlay may not show yet; the next step crosses it.
  run(1.95);
  EXPECT_FALSE(shown(loading));
  run(0.1);
  EXPECT_TRUE(shown(loading));
  // The room stays on behind the overlay and goes off when the new screen appears, a second later.
  EXPECT_TRUE(room->object()->activeSelf());
  run(1.0);
  EXPECT_FALSE(shown(loading));
  EXPECT_FALSE(room->object()->activeSelf());
  EXPECT_TRUE(shown(backScreen));
  EXPECT_FALSE(shown(homeScreen));
}

}  // namespace
