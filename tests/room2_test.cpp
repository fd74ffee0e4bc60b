// Room 2's puzzles and props: the three dial locks behind their notes, the
// box of rotating pieces, the log under the mat, the window's uses, the
// overview's window copy, the back button's way out of each view, and uses
// whose animation was cut short.
#include <gtest/gtest.h>

#include "room2_support.h"

namespace {

using room2_test::repeat;
using room2_test::Room2;

struct Lock {
  const char* way;       // the hotspot of the view before it
  const char* before;    // that view
  const char* instance;  // the lock in its view
  const char* view;
  std::vector<int> presses;  // on n1..n4
  int note;
  const char* gate;  // set by the note's pick-up
  const char* done;
};

const std::vector<Lock> kLocks = {
    {"draw1", "page5", "numm", "puzzle1", {4, 1, 6, 3}, 2, "p1", "a4"},
    {"draw2", "page5", "lev2_puzzle2", "puzzle2", {3, 8, 1, 9}, 4, "p2", "a6"},
    {"puz", "page4", "puzzle3", "puzzle3", {2, 3, 9, 5}, 14, "p3", "a11"},
};

std::string dials(const Lock& l) {
  std::string s;
  for (int k = 1; k <= 4; ++k)
    s += repeat(std::string("tap bgClip.") + l.instance + ".n" + std::to_string(k),
                l.presses[size_t(k) - 1]);
  return s;
}

TEST(Room2Locks, EachOpensOnItsFacesOnceItsNoteIsHeld) {
  for (auto& l : kLocks) {
    Room2 t;
    t.hold(1);
    t.hold(l.note);
    t.hold(8);
    t.flags({l.gate});
    t.show(l.before);
    int ads = t.interstitials();
    ASSERT_TRUE(t.run(std::string("tap bgClip.") + l.way + "\nwait 150\n" + dials(l))) << l.view;
    // The note goes at once and leaves a gap; the view changes 200 ms later.
    EXPECT_EQ(t.bar(), (std::vector<int>{1, 0, 8, 0, 0})) << l.view;
    EXPECT_EQ(t.interstitials(), ads + 1);
    EXPECT_EQ(t.room().currentLabel(), l.view);
    ASSERT_TRUE(t.run("wait 200\n"));
    EXPECT_TRUE(t.room().flag(l.done)) << l.view;
    EXPECT_EQ(t.room().currentLabel(), l.before);
    EXPECT_FALSE(t.room().at(l.way).visible()) << "the way in stays hidden";
  }
}

TEST(Room2Locks, WithoutItsNoteALockTurnsButNeverOpens) {
  for (auto& l : kLocks) {
    Room2 t;
    t.show(l.before);
    ASSERT_TRUE(
        t.run(std::string("tap bgClip.") + l.way + "\nwait 150\n" + dials(l) + "wait 300\n"));
    EXPECT_FALSE(t.room().flag(l.done)) << l.view;
    EXPECT_EQ(t.room().currentLabel(), l.view);
    // The note picked up elsewhere does not open it: its dials start again.
    t.hold(l.note);
    t.flags({l.gate});
    ASSERT_TRUE(t.run("tap bgClip.back_btn\n" + std::string("tap bgClip.") + l.way + "\n"));
    EXPECT_EQ(t.room().at_path(std::string(l.instance) + ".n1").currentFrame(), 1);
    EXPECT_FALSE(t.room().flag(l.done));
  }
}

TEST(Room2Locks, DialsWrapAfterTenAndIgnorePressesBeforeTheyAreArmed) {
  Room2 t;
  t.show("page5");
  ASSERT_TRUE(
      t.run("tap bgClip.draw1\ntap bgClip.numm.n1\nexpect bgClip.numm.n1 frame 1\n"
            "wait 100\n" +
            repeat("tap bgClip.numm.n1", 9) + "expect bgClip.numm.n1 caption 10\n" +
            "tap bgClip.numm.n1\nexpect bgClip.numm.n1 frame 1\n"));
}

TEST(Room2Locks, LeavingBeforeTheStepLeavesItClosedAndItOpensAgain) {
  Room2 t;
  t.hold(2);
  t.hold(1);
  t.flags({"p1"});
  t.show("page5");
  const Lock& l = kLocks[0];
  ASSERT_TRUE(t.run("tap bgClip.draw1\nwait 150\n" + dials(l) +
                    "wait 100\ntap bgClip.back_btn\n"
                    "wait 300\nexpect bgClip label page5\n"));
  EXPECT_FALSE(t.room().flag("a4"));
  EXPECT_FALSE(t.room().held(2));
  ASSERT_TRUE(t.run("tap bgClip.draw1\nwait 150\n" + dials(l) + "wait 200\n"));
  EXPECT_TRUE(t.room().flag("a4"));
  EXPECT_EQ(t.room().currentLabel(), "page5");
  EXPECT_EQ(t.bar(), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST(Room2Box, OpensOnItsPiecesKeepsThemAcrossPanelsAndAgainWithinTheDelay) {
  Room2 t;
  t.hold(15);
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj15\n" + repeat("tap bgClip.panel5.box.rot2", 2) +
                    "tap bgClip.panel5.close5\ntap bgClip.inventory.obj15\n"
                    "expect bgClip.panel5.box.rot2 frame 3\n"
                    "tap bgClip.panel5.box.rot2\n" +
                    repeat("tap bgClip.panel5.box.rot3", 2) + "tap bgClip.panel5.box.rot4\n"));
  int ads = t.interstitials();
  EXPECT_TRUE(t.room().flag("a12"));
  EXPECT_EQ(t.room().at_path("panel5.box").currentFrame(), 1);
  // The pieces stay live for the 200 ms: a full turn of one brings the code
  // back and opens the box once more, with its ad.
  ASSERT_TRUE(t.run(repeat("tap bgClip.panel5.box.rot1", 3)));
  EXPECT_EQ(t.interstitials(), ads);
  ASSERT_TRUE(t.run("tap bgClip.panel5.box.rot1\n"));
  EXPECT_EQ(t.interstitials(), ads + 1);
  ASSERT_TRUE(t.run("wait 200\nexpect bgClip.panel5.box.object16 visible true\nwait 200\n"));
  EXPECT_EQ(t.interstitials(), ads + 1);
  EXPECT_EQ(t.room().at_path("panel5.box").currentFrame(), 2);
  // Closed before the key is taken: the box's icon shows it open.
  ASSERT_TRUE(
      t.run("tap bgClip.panel5.close5\nexpect bgClip.inventory.obj15 frame 2\n"
            "expect bgClip.inventory.obj15 visible true\n"));
}

TEST(Room2Box, TheBooksIconShowsItOpenWhenClosedOnIt) {
  Room2 t;
  t.hold(12);
  ASSERT_TRUE(
      t.run("tap bgClip.inventory.obj12\ntap bgClip.panel3.book.book_mc\n"
            "tap bgClip.panel3.close3\nexpect bgClip.inventory.obj12 frame 2\n"
            "expect bgClip.inventory.obj12 visible true\n"));
}

TEST(Room2Props, TheLogBurnsOnlyAfterPowderThreadAndTheLens) {
  Room2 t;
  for (int k : {6, 3, 10}) t.hold(k);
  t.flags({"a8", "a9", "h7"});
  t.show("page8");
  auto& r = t.room();
  // The thread waits for the powder; a used target takes no second use.
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj3\ntap bgClip.mat_mc1.log_mc.thread_mc\n"));
  EXPECT_FALSE(r.flag("h6"));
  ASSERT_TRUE(
      t.run("tap bgClip.inventory.obj6\ntap bgClip.mat_mc1.log_mc.bom_mc\n"
            "tap bgClip.inventory.obj3\ntap bgClip.mat_mc1.log_mc.thread_mc\n"));
  EXPECT_TRUE(r.flag("h5"));
  EXPECT_TRUE(r.flag("h6"));
  EXPECT_EQ(t.bar(), (std::vector<int>{10, 0, 0, 0, 0}));
  ASSERT_TRUE(
      t.run("tap bgClip.back_btn\ntap bgClip.hit9\nexpect bgClip.wind frame 6\n"
            "tap bgClip.inventory.obj10\ntap bgClip.wind.sun_light\n"));
  EXPECT_TRUE(r.flag("h8"));
  EXPECT_TRUE(r.held(10));
  ASSERT_TRUE(
      t.run("wait 200\nexpect bgClip label page8\nexpect bgClip.mat_mc1 frame 2\n"
            "wait 500\nexpect bgClip.mat_mc1.log_mc frame 3\n"
            "tap bgClip.back_btn\n"));
  // Left before the mat's last step: the next visit burns the log again.
  EXPECT_FALSE(r.flag("a10"));
  ASSERT_TRUE(t.run("tap bgClip.hit8\nwait 900\nexpect bgClip.mat_mc1 frame 3\n"));
  EXPECT_TRUE(r.flag("a10"));
  ASSERT_TRUE(t.run("tap bgClip.back_btn\ntap bgClip.hit8\nexpect bgClip.mat_mc1 frame 3\n"));
}

TEST(Room2Props, TheSunlightWaitsForTheThread) {
  Room2 t;
  t.hold(10);
  t.flags({"a9", "h7", "h5"});
  t.show("page9");
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj10\ntap bgClip.wind.sun_light\n"));
  EXPECT_FALSE(t.room().flag("h8"));
  EXPECT_TRUE(t.room().icon(10).glow());
}

TEST(Room2Props, TheOverviewsWindowCopyOpensAndSetsNothing) {
  Room2 t;
  ASSERT_TRUE(t.run("tap bgClip.wind.window_mc\nexpect bgClip.wind frame 2\n"));
  EXPECT_FALSE(t.room().flag("a9"));
}

TEST(Room2Views, BackLeadsToEachViewsParentAndTheClockSkipsItsFarView) {
  struct Case {
    std::vector<const char*> route;  // views shown in turn
    const char* back;
  };
  const std::vector<Case> cases = {
      {{"page5", "puzzle1"}, "page5"},
      {{"page5", "puzzle2"}, "page5"},
      {{"page5", "key_draw"}, "page5"},
      {{"page4", "puzzle3"}, "page4"},
      {{"page6", "door_zoom"}, "page6"},
      {{"page9"}, "bg1"},
      {{"clk_zoom"}, "bg1"},
      {{"page7"}, "bg1"},
  };
  for (auto& c : cases) {
    Room2 t;
    for (auto* v : c.route) t.show(v);
    ASSERT_TRUE(t.run(std::string("tap bgClip.back_btn\nexpect bgClip label ") + c.back + "\n"))
        << c.route.back();
  }
  Room2 t;
  ASSERT_TRUE(
      t.run("expect bgClip.back_btn visible false\ntap bgClip.clk_hit\n"
            "expect bgClip label clk_zoom\ntap bgClip.clock_mc\n"
            "expect bgClip label clk_zoom1\ntap bgClip.back_btn\n"
            "tap bgClip.clk_hit\nexpect bgClip label clk_zoom1\n"));
}

TEST(Room2Views, AUseWhoseAnimationWasCutShortStillOpensItsProp) {
  // The use's flag is set and its item gone: the view restores what the
  // animation would have ended on, so the room can go on.
  Room2 t;
  t.flags({"a2", "h2"});
  t.show("clk_zoom1");
  EXPECT_EQ(t.room().at("clock_mc1").currentFrame(), 2);
  EXPECT_TRUE(t.room().flag("a3"));
  Room2 u;
  u.flags({"h4"});
  u.show("page5");
  u.show("key_draw");
  EXPECT_TRUE(u.room().flag("a7"));
  EXPECT_EQ(u.room().currentLabel(), "page5");
  EXPECT_EQ(u.room().at("dw3").currentFrame(), 4);
}

TEST(Room2Views, AStaleUseFlagUsesNoItemThatIsGone) {
  // The vacuum's socket with item 7's use flag still set from a use whose
  // item was taken out does nothing.
  Room2 t;
  t.hold(7);
  t.show("page7");
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj7\n"));
  t.room().takeOut(7);
  ASSERT_TRUE(t.run("tap bgClip.wakecum.wakcum\n"));
  EXPECT_FALSE(t.room().flag("h3"));
  EXPECT_EQ(t.room().at("wakecum").currentFrame(), 1);
}

}  // namespace
