// The room-1 engine in room 1: pick-up into the first free slot and one
// closing pass after a removal, the glow of the press handler, a bar that
// never pages, the panels that wait while another is open, the overview's
// start, the back button and the ending once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room1_fixture.h"

namespace {

using room1_test::Room1;

// Lists the held items in slot order and skips empty slots, so a hole does not show in the result.
// Tests that care about holes must also ask for slot numbers or for taken().
std::vector<int> bar(Room1& r) {
  std::vector<int> out;
  for (int i = 1; i <= 15; ++i)
    if (r.room().inventory().taken(i)) out.push_back(r.room().inventory().itemIn(i));
  return out;
}

// Each case starts from an empty bar, so the n-th item held lands in slot n. With {2, 3, 1},
// removing item 3 frees slot 2 and item 1 moves there from slot 3, giving {2, 1}.
TEST(Room1Engine, PickUpFillsTheFirstFreeSlotAndARemovalClosesTheHoleInOnePass) {
  struct Case {
    std::vector<int> taken;
    int removed;
    std::vector<int> after;
  } cases[] = {
      {{2, 3, 1}, 3, {2, 1}}, {{2, 3, 1}, 2, {3, 1}},
      {{2, 3, 1}, 1, {2, 3}}, {{1, 2, 3, 4, 13}, 1, {2, 3, 4, 13}},
      {{1, 2}, 9, {1, 2}},  // not held: nothing moves
  };
  for (auto& c : cases) {
    Room1 r;
    for (int k : c.taken) r.hold(k);
    for (size_t i = 0; i < c.taken.size(); ++i)
      EXPECT_EQ(r.room().inventory().slotOf(c.taken[i]), int(i) + 1);
    r.room().removeItem(c.removed);
    EXPECT_EQ(bar(r), c.after) << "removing " << c.removed;
    for (size_t i = 0; i < c.after.size(); ++i) {
      stage::Clip& ic = r.room().icon(c.after[i]);
      stage::Clip& slot = r.room().inventory().slot(int(i) + 1);
      // objId holds the slot number, not the item number, and must follow the icon when it moves.
      // Checking it together with the position catches an icon that moved without its number, or
      // the reverse.
      EXPECT_EQ(ic.get("objId").asNumber(), double(i + 1));
      EXPECT_EQ(ic.x(), slot.x());
      EXPECT_EQ(ic.y(), slot.y());
    }
    // The slot just past the last item must be free, or the move left a stale entry behind.
    EXPECT_FALSE(r.room().inventory().taken(int(c.after.size()) + 1));
  }
}

TEST(Room1Engine, APickUpShowsItsIconOnlyOnceTaken) {
  Room1 r;
  stage::Clip& ic = r.room().icon(2);
  EXPECT_LT(ic.localToGlobal({0, 0}).y, 0) << "an icon waits out of view";
  EXPECT_TRUE(r.run("tap bgClip.bhit1\ntap bgClip.tak2\n"));
  EXPECT_TRUE(r.room().flag("d1"));
  EXPECT_FALSE(r.room().find("tak2")->visible());
  EXPECT_TRUE(r.run("expect bgClip.inventory.pos1 refId 2\nexpect bgClip.inventory.pos1 free 1\n"));
  // Leaving and entering the view again must not bring the pick-up back, since the item is already
  // in the bar.
  EXPECT_TRUE(r.run("tap bgClip.back_btn\ntap bgClip.bhit1\nexpect bgClip.tak2 visible false\n"));
}

TEST(Room1Engine, ThePressHandlerClearsTheBarsGlowsFromTheSecondPressOn) {
  Room1 r;
  r.hold(1);
  r.hold(3);
  stage::Clip& slot5 = r.room().inventory().slot(5);
  // Slot 5 holds no item and gets its glow by hand, so it serves as a marker: it goes dark only
  // when a press sweeps the whole bar.
  slot5.setGlow({});
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj1\n"));
  EXPECT_TRUE(slot5.glow().has_value()) << "nothing was pressed before: nothing is cleared";
  ASSERT_TRUE(r.room().icon(1).glow().has_value());
  EXPECT_EQ(r.room().icon(1).glow()->strength, 4);
  EXPECT_EQ(r.room().icon(1).glow()->blurX, 5);
  // A target keeps its glow while it stays on screen; icons and slots lose theirs.
  EXPECT_TRUE(r.run("tap bgClip.bhit2\ntap bgClip.sbk\n"));
  stage::Clip& sbk = *r.room().find("sbk");
  EXPECT_TRUE(sbk.glow().has_value());
  EXPECT_FALSE(slot5.glow().has_value());
  EXPECT_FALSE(r.room().icon(1).glow().has_value());
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj3\n"));
  // The sweep on this press covers the bar only, so the target pressed before it still glows.
  EXPECT_TRUE(sbk.glow().has_value());
  EXPECT_TRUE(r.room().icon(3).glow().has_value());
  EXPECT_EQ(r.room().member("dummy")->asString(), "obj3");
}

TEST(Room1Engine, TheBarNeverPages) {
  Room1 r;
  // Five items fill slots 1 to 5, the fullest bar this test builds, before paging is tried.
  for (int k : {1, 2, 3, 4, 13}) r.hold(k);
  auto& inv = r.room().inventory();
  double x5 = inv.slot(5).x();
  // The paging methods are called directly because a press on the arrows cannot reach them.
  // Neither these calls nor a removal followed by a pick-up may shift the page or the slots.
  inv.movenext_inv();
  inv.moveprev_inv();
  r.room().removeItem(2);
  r.hold(7);
  EXPECT_EQ(inv.page(), 0);
  EXPECT_EQ(inv.slot(5).x(), x5);
  for (const char* arrow : {"next_inv", "prev_inv"})
    EXPECT_DOUBLE_EQ(r.room().at(arrow).alpha(), 0.5) << arrow;
  for (const char* blocker : {"up_hit", "down_hit"})
    EXPECT_TRUE(r.room().at(blocker).visible()) << blocker;
  EXPECT_FALSE(r.run("tap bgClip.next_inv\n")) << "the blocker takes the press";
}

TEST(Room1Engine, APanelPressedWhileAnotherIsOpenWaitsAndOneCloseClearsThemAll) {
  Room1 r;
  r.hold(2);
  r.hold(13);
  r.hold(7);
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj2\nwait 500\n"));
  // 412.95 is the stick panel's open position and 1202.8, checked after the close, its parked one.
  // The 500 ms wait lets the slide finish before y is read.
  EXPECT_DOUBLE_EQ(r.room().at("stick_mc").y(), 412.95);
  EXPECT_DOUBLE_EQ(r.room().at("stick_mc").scaleX(), 1);
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj13\nwait 500\n"));
  EXPECT_TRUE(r.room().flag("tw1"));
  EXPECT_TRUE(r.room().flag("b4")) << "the book's icon is the colour swap's gate";
  EXPECT_DOUBLE_EQ(r.room().at("bookin_mc").y(), 1522.95) << "the book waits parked";
  // This closes the stick panel only, yet the waiting book's flag tw1 must go too, although that
  // panel did not move.
  EXPECT_TRUE(r.run("tap bgClip.stick_mc.closeMc2\nwait 500\n"));
  for (const char* f : {"tw1", "tw2", "tw3", "tw4"}) EXPECT_FALSE(r.room().flag(f)) << f;
  EXPECT_FALSE(r.room().at("stop_panel").visible());
  EXPECT_FALSE(r.main().ophide().visible());
  EXPECT_DOUBLE_EQ(r.room().at("stick_mc").y(), 1202.8);
  EXPECT_DOUBLE_EQ(r.room().at("bookin_mc").y(), 1522.95);
  // A panel flag left set would make this press wait like the book's did, so the pillow panel
  // reaching its open position shows that the close released everything.
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj7\nwait 500\n"));
  EXPECT_DOUBLE_EQ(r.room().at("pillo_mc").y(), 413.35);
  EXPECT_TRUE(r.room().flag("b8"));
}

TEST(Room1Engine, TheCardsPanelKeepsItsScale) {
  Room1 r;
  r.hold(8);
  // Read before opening, because the expected scale is whatever the panel had while parked.
  double sx = r.room().at("puzz_mc").scaleX();
  EXPECT_TRUE(r.run("tap bgClip.inventory.obj8\nwait 500\n"));
  EXPECT_DOUBLE_EQ(r.room().at("puzz_mc").y(), 332.7);
  EXPECT_DOUBLE_EQ(r.room().at("puzz_mc").scaleX(), sx);
  EXPECT_TRUE(r.run("tap bgClip.puzz_mc.closeMc4\nwait 500\n"));
  EXPECT_DOUBLE_EQ(r.room().at("puzz_mc").y(), 1512.35);
}

TEST(Room1Engine, TheOverviewHidesOnlyTheRoomsCoverAndStartsOneTimer) {
  Room1 r;
  int timer = r.main().tId(1);
  EXPECT_NE(timer, 0);
  r.hold(2);
  // The back button lies over the panel cover: pressed with a panel open,
  // it brings the player to the overview, panel and all.
  EXPECT_TRUE(
      r.run("tap bgClip.bhit1\nexpect bgClip label v2\n"
            "tap bgClip.inventory.obj2\nwait 500\n"
            "expect bgClip.stop_panel visible true\n"
            "tap bgClip.back_btn\nexpect bgClip label bg1\n"));
  // The return to the overview hides the room's own cover but closes nothing: the main cover stays
  // up, the stick panel stays at its open position and its flag tw2 stays set.
  EXPECT_FALSE(r.room().at("stop_panel").visible());
  EXPECT_TRUE(r.main().ophide().visible());
  EXPECT_DOUBLE_EQ(r.room().at("stick_mc").y(), 412.95);
  EXPECT_TRUE(r.room().flag("tw2"));
  EXPECT_EQ(r.main().tId(1), timer) << "a second entry starts no second timer";
  EXPECT_TRUE(r.run("wait 3000\nexpect Main timeCount1 3\n"));
}

TEST(Room1Engine, BackAlwaysReturnsToTheOverview) {
  // A new room for each view keeps flags set on entering one view from affecting the next.
  for (const char* view : {"v1", "v6", "v10", "v11", "v12", "v14", "v16", "v17"}) {
    Room1 r;
    r.show(view);
    EXPECT_TRUE(r.run("tap bgClip.back_btn\nexpect bgClip label bg1\n")) << view;
  }
}

TEST(Room1Engine, TheEndingRunsOnceAndLeavesAfter400Ms) {
  Room1 r;
  r.show("v18");
  EXPECT_FALSE(r.main().options().visible());
  EXPECT_FALSE(r.room().at("back_btn").visible());
  // The ending hides the back button, so the test changes views directly. Entering v18 a second
  // time must not start another completion.
  r.show("bg1");
  r.show("v18");
  // 399 ms is still too early and one more reaches 400, which pins the delay to the millisecond.
  EXPECT_TRUE(r.run("wait 399\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
  // Gives a second departure, had one been queued, time to run before the ads are counted.
  EXPECT_TRUE(r.run("wait 1000\n"));
  EXPECT_EQ(r.adCalls("rewarded"), 1) << "the level-complete screen was reached twice";
}

}  // namespace
