// Room 1's arming rows and uses, its props restored from the flags, the
// views that forward, the dial lock and the colour swap, and the steps that
// must not run twice or act on an item that has left the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room1_fixture.h"

namespace {

using room1_test::Room1;

// Builds n tap lines with no waits between them. Each line ends in a newline, so results can be
// joined to each other or to further script steps.
std::string clicks(const std::string& path, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "tap " + path + "\n";
  return s;
}

// The stick's panel open, items 3 and 1 used on it, its last step reached.
void burnTheStick(Room1& r) {
  // Items 2, 3 and 1 must already be held. The 1300 ms wait is the time the candle burns; before
  // that the book has not reached the frame that the last tap needs. A failed ASSERT here leaves
  // only this helper, and the calling test goes on.
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj2\nwait 500\n"
            "tap bgClip.inventory.obj3\ntap bgClip.stick_mc.book_mc.strick_hit3\n"
            "tap bgClip.inventory.obj1\ntap bgClip.stick_mc.book_mc.strick_hit4\nwait 1300\n"
            "tap bgClip.stick_mc.book_mc.strick_hit\n"));
}

TEST(Room1Room, ArmingRowsActOnlyInTheirView) {
  struct Case {
    int item;
    const char* view;
    const char* flag;
    bool armed;
  } cases[] = {
      {5, "v4", "d11", true},  {5, "v1", "d11", false}, {6, "v1", "d12", true},
      {6, "v4", "d12", false}, {9, "v13", "i4", true},  {9, "v12", "i4", false},
      {10, "v2", "i11", true}, {11, "v3", "t2", true},  {3, "bg1", "d7", true},
  };
  // Pairs such as item 5 in v4 and in v1 press the same icon and differ only in the view, so the
  // view alone decides whether the flag is set. A new room per row keeps an earlier arm from
  // showing up in a later one.
  for (auto& c : cases) {
    Room1 r;
    r.hold(c.item);
    r.show(c.view);
    EXPECT_TRUE(r.run("tap bgClip.inventory.obj" + std::to_string(c.item) + "\n"));
    EXPECT_EQ(r.room().flag(c.flag), c.armed) << "item " << c.item << " in " << c.view;
  }
}

TEST(Room1Room, ArmFlagsClearOnlyWhatTheirRowSays) {
  Room1 r;
  for (int k : {1, 3, 4, 6}) r.hold(k);
  r.show("v1");
  // Both runs press item 6 first to set d12, then a second item. Whether d12 survives depends on
  // that second item's row, so pressing another icon does not in itself disarm.
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj6\ntap bgClip.inventory.obj1\n"));
  EXPECT_FALSE(r.room().flag("d12")) << "arming item 1 clears item 6's arm";
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj6\ntap bgClip.inventory.obj3\n"));
  EXPECT_TRUE(r.room().flag("d12")) << "arming item 3 leaves item 6 armed";
  EXPECT_FALSE(r.room().flag("d8"));
  r.room().setFlag("b1");
  r.show("v1");  // the case's seam is wired once item 6 was taken
  // No new press on item 6 is needed: the d12 set above outlasts entering v1 again. The use then
  // spends the item and moves the case to frame 2.
  EXPECT_TRUE(r.run("tap bgClip.pillotake.dhit\n"));
  EXPECT_TRUE(r.room().flag("b2"));
  EXPECT_FALSE(r.room().held(6));
  EXPECT_EQ(r.room().at("pillotake").currentFrame(), 2);
}

TEST(Room1Room, TheAshStickOpensTheBoxOnlyFromTheBoxsView) {
  Room1 r;
  r.hold(5);
  // Here item 5 is pressed in the overview, before the box's view is entered, so the press arms
  // nothing and the tap on the box must fail. The next run presses it again inside the view, where
  // it counts.
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj5\ntap bgClip.bhit2\ntap bgClip.sbk\n"));
  EXPECT_FALSE(r.room().flag("b9"));
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj5\ntap bgClip.sbk\nwait 1000\n"));
  EXPECT_TRUE(r.room().flag("b9"));
  EXPECT_FALSE(r.room().held(5));
  EXPECT_EQ(r.room().at("sbk").currentFrame(), 27);
  EXPECT_TRUE(r.run("tap bgClip.sbk.tak6\n"));
  EXPECT_TRUE(r.room().flag("b1"));
  EXPECT_FALSE(r.room().at("sbk").at("curve").visible());
  r.show("v4");
  EXPECT_EQ(r.room().at("sbk").currentFrame(), 1) << "once the knife is taken the box is shut";
  // The pick-up is not merely hidden: on frame 1 it is not there at all, so code that looks up
  // tak6 must expect null.
  EXPECT_EQ(r.room().at("sbk").find("tak6"), nullptr);
}

TEST(Room1Room, TheCandleLightsTheStickAndComesBackToItsSlot) {
  Room1 r;
  for (int k : {2, 3, 1, 4}) r.hold(k);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj2\nwait 500\n"
            "tap bgClip.inventory.obj3\ntap bgClip.stick_mc.book_mc.strick_hit3\n"
            "tap bgClip.inventory.obj1\ntap bgClip.stick_mc.book_mc.strick_hit4\n"));
  EXPECT_FALSE(r.room().icon(1).visible());
  // Item 1 was picked up third. Using item 3 emptied slot 2 and the bar closed up, so the candle
  // now belongs to slot 2, and item 4 behind it must not slide in while the icon is hidden.
  EXPECT_EQ(r.room().inventory().slotOf(1), 2);
  EXPECT_TRUE(r.room().inventory().taken(2)) << "the candle keeps its slot while it burns";
  // At 1299 ms the book is still on frame 3; the next millisecond brings frame 4 and the candle's
  // icon together.
  EXPECT_TRUE(r.run("wait 1299\nexpect bgClip.stick_mc.book_mc frame 3\nwait 1\n"));
  EXPECT_TRUE(r.room().icon(1).visible());
  EXPECT_EQ(r.room().inventory().slotOf(1), 2);
  EXPECT_EQ(r.room().at_path("stick_mc.book_mc").currentFrame(), 4);
}

TEST(Room1Room, TheBooksLastStepGivesOneAshStick) {
  Room1 r;
  for (int k : {2, 3, 1}) r.hold(k);
  burnTheStick(r);
  // A second click while the panel slides away finds the stick gone.
  EXPECT_TRUE(
      r.run("tap bgClip.stick_mc.book_mc.strick_hit2\n"
            "tap bgClip.stick_mc.book_mc.strick_hit2\nwait 500\n"));
  std::vector<int> held;
  for (int i = 1; i <= 15; ++i)
    if (r.room().inventory().taken(i)) held.push_back(r.room().inventory().itemIn(i));
  // The bar began as 2, 3, 1. Item 3 was spent on the book, then the last step took item 2 and
  // added item 5 behind item 1. A second click that still counted would show up here as an extra
  // entry.
  EXPECT_EQ(held, (std::vector<int>{1, 5}));
  EXPECT_DOUBLE_EQ(r.room().at("stick_mc").y(), 1202.8);
}

TEST(Room1Room, TheBooksEndClearsEveryPanelFlag) {
  Room1 r;
  for (int k : {2, 3, 1, 13, 7}) r.hold(k);
  burnTheStick(r);
  // Pressed while the stick panel is open, so the book panel only waits, with tw1 set. That gives
  // the next step a foreign flag to clear.
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj13\n"));
  EXPECT_TRUE(r.room().flag("tw1"));
  EXPECT_TRUE(r.room().flag("b4"));
  // The last step closes the panel by itself, without a tap on closeMc2, so this path has to clear
  // all four flags as the close button does.
  EXPECT_TRUE(r.run("tap bgClip.stick_mc.book_mc.strick_hit2\nwait 500\n"));
  for (const char* f : {"tw1", "tw2", "tw3", "tw4"}) EXPECT_FALSE(r.room().flag(f)) << f;
  // The pillow panel opens only if no panel flag was left behind.
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj7\nwait 500\n"));
  EXPECT_DOUBLE_EQ(r.room().at("pillo_mc").y(), 413.35);
}

TEST(Room1Room, TheCardTakesThePillowsSlot) {
  Room1 r;
  for (int k : {13, 7, 1, 4}) r.hold(k);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj7\nwait 500\n"
            "tap bgClip.inventory.obj1\ntap bgClip.pillo_mc.cover.coner_hit1\n"
            "tap bgClip.inventory.obj4\ntap bgClip.pillo_mc.cover.coner_hit4\n"
            "tap bgClip.pillo_mc.cover.coner_hit2\n"));
  // Items 1 and 4 are both spent by now. If one were still held, closing up would have put it in
  // slot 3.
  EXPECT_EQ(r.room().inventory().itemIn(3), 0);
  EXPECT_TRUE(r.run("tap bgClip.pillo_mc.cover.tak8\n"));
  EXPECT_TRUE(r.room().flag("dvar"));
  EXPECT_EQ(r.room().inventory().itemIn(1), 13);
  // The pillow was in slot 2 behind item 13, and the card goes into that same slot instead of the
  // first free one, slot 3.
  EXPECT_EQ(r.room().inventory().itemIn(2), 8);
  EXPECT_FALSE(r.room().inventory().taken(3));
  EXPECT_FALSE(r.room().icon(7).visible());
}

TEST(Room1Room, AnArmedItemThatLeftTheBarIsUsedNoMore) {
  Room1 r;
  r.hold(2);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj2\nwait 500\n"));
  r.room().setFlag("d7");  // armed, but the matches were never taken
  // The arm flag alone is not enough: the use also needs the item in the bar, so the book stays on
  // frame 1.
  EXPECT_TRUE(r.run("tap bgClip.stick_mc.book_mc.strick_hit3\n"));
  EXPECT_FALSE(r.room().flag("d9"));
  EXPECT_EQ(r.room().at_path("stick_mc.book_mc").currentFrame(), 1);
}

TEST(Room1Room, TheOverviewsPicturesFollowTheFlagsInOrder) {
  struct Case {
    std::vector<const char*> flags;
    const char* picture;
    int frame;
  } cases[] = {
      {{"b9"}, "firstsbk", 27},
      {{"b9", "b1"}, "firstsbk", 1},
      {{"i1", "d2"}, "takesl", 3},
      {{"i1", "d2", "i2"}, "takesl", 4},
      {{"b2", "b3", "b5"}, "firsttabs", 4},
      {{"i3"}, "fitstpuzzles", 2},
      {{"i5"}, "tapremove_mc", 2},
  };
  // The rows build on each other where a picture has several steps: b9 alone gives frame 27, and
  // adding b1 gives frame 1. The later flag must win even though the earlier one stays set.
  for (auto& c : cases) {
    Room1 r;
    for (auto f : c.flags) r.room().setFlag(f);
    r.show("bg1");
    EXPECT_EQ(r.room().at(c.picture).currentFrame(), c.frame) << c.picture;
  }
}

TEST(Room1Room, TheWashbasinShowsTheFurthestStepReached) {
  struct Case {
    std::vector<const char*> flags;
    int wash;
  } cases[] = {
      {{}, 1},
      {{"t5"}, 2},
      {{"t5", "i6"}, 3},
      {{"t5", "i6", "i7"}, 4},
      {{"t5", "i6", "i7", "i12"}, 5},
      {{"t5", "i6", "i7", "i12", "t3", "t6"}, 6},
  };
  // Each row adds to the flags of the row before, and the furthest one decides the frame: with t5
  // and i6 set the basin shows frame 3, not 2. No row sets i5, so finding it set shows that
  // entering v14 did it.
  for (auto& c : cases) {
    Room1 r;
    for (auto f : c.flags) r.room().setFlag(f);
    r.show("v14");
    EXPECT_EQ(r.room().at("wash_mc").currentFrame(), c.wash);
    EXPECT_TRUE(r.room().flag("i5")) << "the basin shown means the tap is fitted";
  }
  // The state between the last two rows: t3 is set but t6 is not, so the key is on show and not
  // yet taken. Taking it brings the basin to frame 6, the frame the table expects with t6 set.
  Room1 r;
  for (auto f : {"t5", "i6", "i7", "i12", "t3"}) r.room().setFlag(f);
  r.show("v14");
  EXPECT_EQ(r.room().at_path("wash_mc.keytake_mc").currentFrame(), 26);
  EXPECT_TRUE(r.run("tap bgClip.wash_mc.keytake_mc.tak11\n"));
  EXPECT_TRUE(r.room().held(11));
  EXPECT_EQ(r.room().at("wash_mc").currentFrame(), 6);
}

TEST(Room1Room, TheSinkAndTheDoorForwardOnceDone) {
  Room1 r;
  // Before the tap is fitted, the pipe leads to v13. The same press further down must lead
  // straight to v14.
  EXPECT_TRUE(r.run("tap bgClip.bhit6\ntap bgClip.Pipehit\nexpect bgClip label v13\n"));
  r.hold(9);
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj9\ntap bgClip.tap1_hit\nexpect bgClip label v14\n"));
  EXPECT_FALSE(r.room().held(9));
  // The tap's step is remembered: the picture in the sink's view has changed, and the pipe now
  // passes over v13.
  EXPECT_TRUE(
      r.run("tap bgClip.back_btn\ntap bgClip.bhit6\nexpect bgClip.pump_mc frame 2\n"
            "tap bgClip.Pipehit\nexpect bgClip label v14\n"));
  r.hold(11);
  // Item 9 was spent on the tap, so the key takes slot 1. Unlike item 9 it is not used up by its
  // use.
  EXPECT_TRUE(
      r.run("tap bgClip.back_btn\ntap bgClip.bhit7\ntap bgClip.inventory.obj11\n"
            "tap bgClip.door_hit\nexpect bgClip label v16\n"));
  EXPECT_TRUE(r.room().inventory().taken(1)) << "the key stays in its slot";
  EXPECT_TRUE(
      r.run("tap bgClip.back_btn\nexpect bgClip.fkey_mc frame 2\n"
            "tap bgClip.bhit7\nexpect bgClip label v16\n"));
}

TEST(Room1Room, TheCompartmentsRemovalsRunOnce) {
  Room1 r;
  // Item 8 sits between two others on purpose. When v10 removes it, item 9 moves from slot 3 to
  // slot 2, and a second removal pass on the next entry would disturb that order.
  for (int k : {13, 8, 9}) r.hold(k);
  r.room().setFlag("i3");
  r.show("v10");
  EXPECT_FALSE(r.room().held(8));
  r.show("v10");
  EXPECT_EQ(r.room().inventory().itemIn(1), 13);
  EXPECT_EQ(r.room().inventory().itemIn(2), 9);
  // i8 is set by hand to stand for the solved colour swap, so v11 can be entered directly. That
  // entry removes item 13 and leaves item 9 to move into slot 1.
  r.room().setFlag("i8");
  r.show("v11");
  EXPECT_FALSE(r.room().held(13));
  EXPECT_TRUE(r.run("tap bgClip.tak9\ntap bgClip.tak10\n"));
  // Entering again must neither show the two pick-ups nor change the bar: slot 1 still holds item
  // 9.
  r.show("v11");
  EXPECT_FALSE(r.room().at("tak9").visible());
  EXPECT_FALSE(r.room().at("tak10").visible());
  EXPECT_EQ(r.room().inventory().itemIn(1), 9);
}

// ---- the dial lock

TEST(Room1Lock, DialsWrapAndWaitForTheirArming) {
  Room1 r;
  r.show("v8");
  // The first tap comes straight after entry and is ignored, so the dial stays on frame 1. After
  // 300 ms taps count, and ten of them make a full turn back to frame 1.
  EXPECT_TRUE(r.run("tap bgClip.puzz.m1\nexpect bgClip.puzz.m1 frame 1\nwait 300\n" +
                    clicks("bgClip.puzz.m1", 10) + "expect bgClip.puzz.m1 frame 1\n"));
  // Nine taps from frame 1 reach frame 10, the last one, and the tenth wraps round.
  EXPECT_TRUE(r.run(clicks("bgClip.puzz.m1", 9) + "expect bgClip.puzz.m1 frame 10\n" +
                    "tap bgClip.puzz.m1\nexpect bgClip.puzz.m1 frame 1\n"));
}

TEST(Room1Lock, TheCodeOpensOnlyWithTheCardAndALastTurn) {
  Room1 r;
  r.show("v8");
  // Each dial starts on frame 1, so n taps leave it on frame n + 1: the code is 9, 3, 8, 7.
  std::string code = "wait 300\n" + clicks("bgClip.puzz.m1", 8) + clicks("bgClip.puzz.m2", 2) +
                     clicks("bgClip.puzz.m3", 7) + clicks("bgClip.puzz.m4", 6);
  EXPECT_TRUE(r.run(code));
  EXPECT_FALSE(r.room().flag("i3")) << "no card yet";
  r.room().setFlag("dvar");  // the card taken without leaving the view
  // Nine turns take the last dial from 7 round to 6, one short of the code. Having the card
  // changes nothing until a turn lands on the full code.
  EXPECT_TRUE(r.run(clicks("bgClip.puzz.m4", 9)));
  EXPECT_FALSE(r.room().flag("i3"));
  int ads = r.adCalls("interstitial");
  // The tenth turn brings the dial back to 7, and this is the turn that opens the lock.
  EXPECT_TRUE(r.run("tap bgClip.puzz.m4\nexpect bgClip.puzz frame 2\n"));
  EXPECT_TRUE(r.room().flag("i3"));
  EXPECT_EQ(r.adCalls("interstitial"), ads + 1);
  EXPECT_TRUE(r.run("tap bgClip.puzz.puzz1\nexpect bgClip label v10\n"));
  // With i8 set too, the open lock leads on to v11 instead of v10. On entry it already stands open
  // on frame 2, because i3 is remembered.
  r.room().setFlag("i8");
  r.show("v8");
  EXPECT_TRUE(
      r.run("expect bgClip.puzz frame 2\nwait 300\ntap bgClip.puzz.puzz1\n"
            "expect bgClip label v11\n"));
}

TEST(Room1Lock, LeavingTheViewStartsTheDialsAgain) {
  Room1 r;
  r.show("v8");
  EXPECT_TRUE(r.run("wait 300\n" + clicks("bgClip.puzz.m2", 3)));
  r.show("bg1");
  r.show("v8");
  // Three taps had left the dial on frame 4. The new entry puts it back on 1 and starts the arming
  // wait afresh, so a tap without a wait is ignored again.
  EXPECT_TRUE(
      r.run("expect bgClip.puzz.m2 frame 1\ntap bgClip.puzz.m2\n"
            "expect bgClip.puzz.m2 frame 1\n"));
}

// ---- the colour swap

std::string swapToGoal() {
  // Each pair is one exchange: the first press picks a cell, the second swaps it with another. It
  // works only from the dealt start and in this order, since the pairs overlap: after 2-4 and 3-4,
  // cell 2 has what was in 4, cell 3 what was in 2 and cell 4 what was in 3.
  std::string s;
  for (auto [a, b] : {std::pair{2, 4}, {3, 4}, {6, 7}, {7, 8}, {10, 11}, {11, 12}, {13, 14}})
    s += "tap bgClip.colorPuzz.m" + std::to_string(a) + "\ntap bgClip.colorPuzz.m" +
         std::to_string(b) + "\n";
  return s;
}

// A cell's colour is its current frame. Index 0 is m1, which matches the order of the start and
// goal tables.
std::vector<int> colours(Room1& r) {
  std::vector<int> out;
  for (int i = 1; i <= 15; ++i)
    out.push_back(r.room().at("colorPuzz").at("m" + std::to_string(i)).currentFrame());
  return out;
}

TEST(Room1Swap, EveryEntryDealsTheSameStart) {
  Room1 r;
  r.show("v10");
  // Disturbs the board first, so that the match at the end proves a new deal and not just a board
  // left alone.
  EXPECT_TRUE(r.run("wait 10\ntap bgClip.colorPuzz.m1\ntap bgClip.colorPuzz.m2\n"));
  EXPECT_EQ(colours(r)[0], 4);
  r.show("bg1");
  r.show("v10");
  EXPECT_TRUE(r.run("wait 10\n"));
  EXPECT_EQ(colours(r),
            std::vector<int>(std::begin(level1::kSwapStart), std::end(level1::kSwapStart)));
}

TEST(Room1Swap, TheGoalSolvesOnlyOnceTheBooksIconWasPressed) {
  Room1 r;
  r.show("v10");
  // The board reaches the goal while b4 is unset, so nothing is solved and the view stays v10.
  EXPECT_TRUE(r.run("wait 10\n" + swapToGoal()));
  EXPECT_EQ(colours(r),
            std::vector<int>(std::begin(level1::kSwapGoal), std::end(level1::kSwapGoal)));
  EXPECT_FALSE(r.room().flag("i8"));
  EXPECT_TRUE(r.run("expect bgClip label v10\n"));
  // Pressing item 13's icon sets this flag in play. Setting it does not test the board, so the
  // goal already on show needs one more exchange to count.
  r.room().setFlag("b4");
  int ads = r.adCalls("interstitial");
  // An exchange that changes nothing still tests the goal.
  EXPECT_TRUE(r.run("tap bgClip.colorPuzz.m5\ntap bgClip.colorPuzz.m5\n"));
  EXPECT_TRUE(r.room().flag("i8"));
  EXPECT_TRUE(r.run("expect bgClip label v11\n"));
  EXPECT_EQ(r.adCalls("interstitial"), ads + 1);
}

}  // namespace
