// The block room engine as room 2 runs it: the one-time start, pick-up into
// the first free slot with the take-outs it triggers, compaction and its
// gaps, selection and the use flags, panels put in place at once, the use
// table's gates, arrows that never page, and a completion that runs once.
#include <gtest/gtest.h>

#include "room2_support.h"

namespace {

using room2_test::Room2;

TEST(Room2Engine, EnteringTheOverviewAgainKeepsTimerAndBarAndHidesTheCover) {
  Room2 t;
  int timer = t.main().tId(2);
  EXPECT_NE(timer, 0);
  ASSERT_TRUE(t.run("tap bgClip.hit3\ntap bgClip.object1\n"));
  t.main().ophide().setVisible(true);
  ASSERT_TRUE(t.run("tap bgClip.back_btn\nexpect bgClip label bg1\n"));
  EXPECT_EQ(t.main().tId(2), timer);
  EXPECT_FALSE(t.main().ophide().visible());
  EXPECT_EQ(t.bar(), (std::vector<int>{1, 0, 0, 0, 0}));
  ASSERT_TRUE(t.run("wait 3000\nexpect Main timeCount2 3\n"));
}

TEST(Room2Engine, CompactionMovesItemsDownIntoASingleGapOnly) {
  // A take-out without compaction leaves its gap; compaction then closes a
  // single gap but leaves two side by side, which the next pick-up fills.
  struct Case {
    std::vector<int> held;     // in pick-up order
    std::vector<int> out;      // taken out, no compaction
    std::vector<int> compact;  // the bar after move_inv
    int next;                  // picked up after that
    std::vector<int> after;    // the bar then
  };
  const std::vector<Case> cases = {
      {{1, 5, 2}, {5}, {1, 2, 0, 0, 0}, 8, {1, 2, 8, 0, 0}},
      {{1, 5, 2, 8}, {5, 2}, {1, 0, 0, 8, 0}, 12, {1, 12, 0, 8, 0}},
      {{1, 5, 2, 8, 12}, {1}, {5, 2, 8, 12, 0}, 3, {5, 2, 8, 12, 3}},
      {{1, 5, 2, 8, 12}, {12}, {1, 5, 2, 8, 0}, 3, {1, 5, 2, 8, 3}},
  };
  for (auto& c : cases) {
    Room2 t;
    for (int k : c.held) t.hold(k);
    for (int k : c.out) EXPECT_TRUE(t.room().takeOut(k));
    t.room().move_inv();
    EXPECT_EQ(t.bar(), c.compact) << "first out: " << c.out.front();
    t.hold(c.next);
    EXPECT_EQ(t.bar(), c.after) << "first out: " << c.out.front();
    for (int i = 1; i <= 5; ++i) {
      int k = t.room().inventory().itemIn(i);
      if (!k) continue;
      EXPECT_EQ(t.room().icon(k).get("blockid").asNumber(), i);
      EXPECT_EQ(t.room().icon(k).y(), t.room().inventory().slot(i).y());
    }
  }
}

TEST(Room2Engine, TakingOutAnItemNotHeldDoesNothing) {
  Room2 t;
  t.hold(1);
  EXPECT_FALSE(t.room().takeOut(5));  // never placed
  EXPECT_TRUE(t.room().takeOut(1));
  EXPECT_FALSE(t.room().takeOut(1));  // already out
  t.hold(5);
  EXPECT_FALSE(t.room().takeOut(1));  // its old slot now holds item 5
  EXPECT_EQ(t.bar(), (std::vector<int>{5, 0, 0, 0, 0}));
}

TEST(Room2Engine, PickingUpTheRewardTakesItsContainerOutOnce) {
  // Item 13 takes item 12 out, item 16 takes item 15 out: the bar closes up
  // before the reward lands in the first free slot, and closing the panel
  // then shows no icon for the container.
  struct Case {
    int container, reward;
    const char* guard;
    std::string open;  // the presses that open the content on the reward
    int panel;
    const char* content;
  };
  const std::vector<Case> cases = {
      {12, 13, "e1", "tap bgClip.panel3.book.book_mc\n", 3, "book"},
      {15, 16, "e2",
       "wait 150\n" + room2_test::repeat("tap bgClip.panel5.box.rot2", 3) +
           room2_test::repeat("tap bgClip.panel5.box.rot3", 2) +
           "tap bgClip.panel5.box.rot4\nwait 250\n",
       5, "box"},
  };
  for (auto& c : cases) {
    Room2 t;
    t.hold(1);
    t.hold(c.container);
    t.hold(8);
    std::string p = std::to_string(c.panel), r = std::to_string(c.reward);
    ASSERT_TRUE(t.run("tap bgClip.inventory.obj" + std::to_string(c.container) + "\n" + c.open +
                      "tap bgClip.panel" + p + "." + c.content + ".object" + r + "\n" +
                      "expect bgClip " + c.guard + " true\n"))
        << c.reward;
    EXPECT_EQ(t.bar(), (std::vector<int>{1, 8, c.reward, 0, 0}));
    ASSERT_TRUE(t.run("tap bgClip.panel" + p + ".close" + p + "\n"));
    EXPECT_FALSE(t.room().icon(c.container).visible());
    EXPECT_TRUE(t.room().icon(c.reward).visible());
    EXPECT_FALSE(t.room().held(c.container));
  }
}

TEST(Room2Engine, SelectionGlowsIconAndSlotAndSetsOnlyItsUseFlag) {
  Room2 t;
  t.hold(1);
  t.hold(5);
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj5\n"));
  auto& r = t.room();
  ASSERT_TRUE(r.icon(5).glow());
  EXPECT_EQ(r.icon(5).glow()->blurX, 5);
  EXPECT_EQ(r.icon(5).glow()->strength, 4);
  EXPECT_EQ(r.icon(5).glow()->quality, 4);
  ASSERT_TRUE(r.inventory().slot(2).glow());
  EXPECT_EQ(r.inventory().slot(2).glow()->blurX, 7);
  EXPECT_EQ(r.inventory().slot(2).glow()->quality, 5);
  EXPECT_FALSE(r.inventory().slot(1).glow());
  EXPECT_TRUE(r.flag("hi2"));
  EXPECT_EQ(r.get("num").asNumber(), 5);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(r.flag("hi" + std::to_string(k)), k == 2) << k;
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj1\n"));
  EXPECT_TRUE(r.flag("hi1"));
  EXPECT_FALSE(r.flag("hi2"));
  EXPECT_FALSE(r.icon(5).glow());
  EXPECT_FALSE(r.inventory().slot(2).glow());
}

TEST(Room2Engine, AWrongItemChangesNothingAndARightOneClearsTheSelection) {
  Room2 t;
  t.hold(5);
  t.hold(1);
  ASSERT_TRUE(t.run("tap bgClip.hit2\ntap bgClip.inventory.obj5\ntap bgClip.shoba.shoba1\n"));
  auto& r = t.room();
  EXPECT_FALSE(r.flag("h1"));
  EXPECT_EQ(r.get("dummy").asString(), "obj5");
  EXPECT_TRUE(r.icon(5).glow());
  EXPECT_EQ(t.bar(), (std::vector<int>{5, 1, 0, 0, 0}));
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj1\ntap bgClip.shoba.shoba1\n"));
  EXPECT_TRUE(r.flag("h1"));
  EXPECT_EQ(r.get("dummy").asString(), "");
  EXPECT_EQ(t.bar(), (std::vector<int>{5, 0, 0, 0, 0}));
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(r.inventory().slot(i).glow()) << i;
  for (int k = 1; k <= 16; ++k) EXPECT_FALSE(r.icon(k).glow()) << k;
  // The use flag outlives the use, but its item is gone: a second press on
  // a target of its row does nothing.
  EXPECT_TRUE(r.flag("hi1"));
}

TEST(Room2Engine, PanelsStandAtOnceAndBlockTheTargetsUntilClosed) {
  Room2 t;
  t.hold(1);
  t.hold(2);
  t.hold(4);
  auto& r = t.room();
  ASSERT_TRUE(t.run("tap bgClip.hit2\ntap bgClip.inventory.obj1\ntap bgClip.inventory.obj2\n"));
  EXPECT_EQ(r.panel(1).x(), 630.65);
  EXPECT_EQ(r.panel(1).y(), 315.75);
  EXPECT_TRUE(r.flag("pc"));
  EXPECT_TRUE(t.main().ophide().visible());
  EXPECT_FALSE(r.icon(2).visible());
  EXPECT_TRUE(r.inventory().slot(2).glow());
  // Another panel item only selects while a panel is open.
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj4\nexpect bgClip.panel2 y 1200\n"));
  EXPECT_EQ(r.get("dummy").asString(), "obj4");
  // The item 1 use on the bag waits behind the cover, even once selected.
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj1\n"));
  r.hitfunction(r.at_path("shoba.shoba1"));
  EXPECT_FALSE(r.flag("h1"));
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj4\ntap bgClip.panel1.close1\n"));
  EXPECT_EQ(r.panel(1).y(), 1200);
  EXPECT_FALSE(t.main().ophide().visible());
  EXPECT_TRUE(r.icon(2).visible());
  EXPECT_FALSE(r.flag("pc"));
  // A panel item pressed last leaves no use flag set: the target does
  // nothing until another icon is pressed.
  EXPECT_FALSE(r.flag("hi1"));
  EXPECT_EQ(r.get("dummy").asString(), "obj4");
  ASSERT_TRUE(t.run("tap bgClip.shoba.shoba1\n"));
  EXPECT_FALSE(r.flag("h1"));
  ASSERT_TRUE(t.run("tap bgClip.inventory.obj1\ntap bgClip.shoba.shoba1\n"));
  EXPECT_TRUE(r.flag("h1"));
}

TEST(Room2Engine, TheArrowsNeverPage) {
  Room2 t;
  for (int k : {1, 2, 5, 8, 12}) t.hold(k);
  for (const char* a : {"prev_inv", "next_inv"}) EXPECT_EQ(t.room().at(a).alpha(), 0.5) << a;
  for (const char* b : {"up_hit", "down_hit"}) EXPECT_TRUE(t.room().at(b).visible()) << b;
  EXPECT_NE(t.g.run("tap bgClip.next_inv\n"), 0);  // under its blocker
}

TEST(Room2Engine, TheEndCompletesOnceAndLeavesAfterItsDelayWhateverIsShown) {
  Room2 t;
  t.flags({"h12"});
  ASSERT_TRUE(
      t.run("tap bgClip.door_hit\nexpect bgClip label end\nexpect Main.options visible false\n"
            "expect bgClip.back_btn visible true\nwait 200\ntap bgClip.back_btn\n"
            "expect bgClip label bg1\ntap bgClip.door_hit\nexpect bgClip label end\n"));
  EXPECT_TRUE(t.room().completed());
  int score = static_cast<int>(t.main().get("gameScore2").asNumber());
  ASSERT_TRUE(t.run("wait 199\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
  EXPECT_EQ(t.main().get("gameScore2").asNumber(), score);
  ASSERT_TRUE(t.run("wait 1000\nexpect screen escapepage\n"));
}

}  // namespace
