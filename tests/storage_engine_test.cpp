// The storage room engine and the storage rooms' dial locks, in room 6 in
// the real game: paging and compaction, the counted item, selection, panels,
// removals, the start, and the locks' gates, wrap and discarded steps.
#include "rooms/engines/storage_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

// Drives a real game session into level 6 and checks how its item bar, panels, removals and dial
// locks behave. Each test builds its own game, so no state passes from one test to the next. Items
// are put in directly through the room object, while taps, waits and many of the expectations go
// through small scripts run against the stage. The scripts matter for the locks and panels, which
// act after a delay or a slide, so waits stand between a press and its result.
app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

// The game member is built before the constructor body runs, so the body can script the way from
// the start to the menu and into the level. A failed script is reported with the game's error text
// but does not stop the test.
struct Room6 {
  testing_game::TestGame g{options()};

  Room6() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(6) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }
  shell::Main& main() { return shell::Main::of(g.stage()); }
  // Looks the room up afresh on each call instead of keeping a pointer. If another kind of room is
  // on stage, the throw ends the test instead of letting a null pointer be used.
  rooms::StorageRoom& room() {
    auto* r = dynamic_cast<rooms::StorageRoom*>(&main().bgClip());
    if (!r) throw std::runtime_error("level 6 made no storage room");
    return *r;
  }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  // Takes item K as its pick-up would.
  void take(int k) {
    // The item number travels in the clip's name alone: 12 becomes "thing12", and its icon is
    // later addressed as stobj12.
    auto p = g.stage().makePlain(stage::Kind::Clip, "thing" + std::to_string(k));
    room().addfun(*p);
  }
  // An empty slot reads as 0, which the tests use to see where the held items end.
  int slotItem(int i) { return room().inventory().itemIn(i); }
  stage::Clip& next() { return room().at("next_inv"); }
  stage::Clip& nhit() { return room().at("nhit"); }
};

// A page shows five slots, so on the first page the arrow depends on slot 6. Six items enable it;
// six less one close up to five and disable it; seven less one leave six and enable it again.
TEST(StorageEngine, NextArrowFollowsTheNextPagesFirstSlot) {
  struct Case {
    std::vector<int> take, remove;
    bool nextEnabled;
  };
  const Case cases[] = {
      {{7, 8, 9, 10, 11}, {}, false},
      {{7, 8, 9, 10, 11, 12}, {}, true},
      {{7, 8, 9, 10, 11, 12}, {9}, false},
      {{7, 8, 9, 10, 11, 12, 13}, {9}, true},
  };
  for (const Case& c : cases) {
    Room6 r;
    for (int k : c.take) r.take(k);
    for (int k : c.remove) r.room().removeItem(k);
    EXPECT_EQ(r.next().alpha() == 1.0, c.nextEnabled) << c.take.size() << " taken";
    // nhit is the arrow's opposite: it shows exactly while the arrow is disabled.
    EXPECT_EQ(r.nhit().visible(), !c.nextEnabled);
  }
}

TEST(StorageEngine, RemovalClosesTheGapIconsWithTheirSlots) {
  Room6 r;
  for (int k : {7, 8, 9, 10, 11, 12, 13}) r.take(k);
  r.room().removeItem(9);  // slot 3
  std::vector<int> got;
  for (int i = 1; i <= 8; ++i) got.push_back(r.slotItem(i));
  EXPECT_EQ(got, (std::vector<int>{7, 8, 10, 11, 12, 13, 0, 0}));
  // Items 10 to 13 are the ones that moved, each one slot down: 10 from slot 4 to 3, 13 from slot
  // 7 to 6. An icon left at its old place would no longer match its slot.
  for (int k : {10, 11, 12, 13}) {
    auto& ic = r.room().icon(k);
    auto& s = r.room().inventory().slot(r.room().inventory().slotOf(k));
    EXPECT_EQ(ic.x(), s.x());
    EXPECT_EQ(ic.y(), s.y());
  }
  // A second removal of the same item does nothing.
  r.room().removeItem(9);
  EXPECT_EQ(r.slotItem(6), 13);
}

TEST(StorageEngine, PagesAndTheirArrows) {
  Room6 r;
  for (int k : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1, 2, 3, 4, 5}) {
    if (!r.room().inventory().held(k)) r.take(k);
  }
  // The paging below rests on sixteen filled slots, so the test stops here if the last item did
  // not reach slot 16.
  ASSERT_EQ(r.slotItem(16), 5);
  EXPECT_TRUE(r.run("tap Main.bgClip.next_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 1);
  EXPECT_EQ(r.room().at("prev_inv").alpha(), 1.0);
  EXPECT_TRUE(r.run("tap Main.bgClip.next_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 2);
  // scount1 counts pages from 0. Page 2 shows slots 11 to 15, so slot 16 decides the arrow; page 3
  // starts at slot 16, and with nothing held beyond it the arrow dims.
  EXPECT_EQ(r.next().alpha(), 1.0) << "slot 16 holds an item";
  EXPECT_TRUE(r.run("tap Main.bgClip.next_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 3);
  EXPECT_DOUBLE_EQ(r.next().alpha(), 0.58);
  EXPECT_TRUE(
      r.run("tap Main.bgClip.prev_inv\ntap Main.bgClip.prev_inv\ntap Main.bgClip.prev_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 0);
  EXPECT_DOUBLE_EQ(r.room().at("prev_inv").alpha(), 0.5);
  EXPECT_TRUE(r.room().at("phit").visible());
  EXPECT_EQ(r.next().alpha(), 1.0);
}

TEST(StorageEngine, APickUpOnPageOneLandsInAVisibleCell) {
  Room6 r;
  for (int k : {7, 8, 9, 10, 11, 12}) r.take(k);
  EXPECT_TRUE(r.run("tap Main.bgClip.next_inv\n"));
  r.take(13);
  auto& inv = r.room().inventory();
  // Slot 7 is the second cell of page 1 (7 - 5 = 2), so the icon must sit at the home place of
  // slot 2.
  EXPECT_EQ(inv.slotOf(13), 7);
  EXPECT_EQ(r.room().icon(13).y(), inv.home(2).y);
  EXPECT_EQ(r.room().icon(13).x(), inv.home(2).x);
}

TEST(StorageEngine, CountedItemKeepsOneSlotAndCounts) {
  for (const char* first : {"thing18", "thing19", "thing20"}) {
    Room6 r;
    // Each of the three props gets a turn at being picked up first, followed by the other two in
    // rising order, such as 19, 18, 20.
    std::vector<std::string> order = {first};
    for (const char* p : {"thing18", "thing19", "thing20"})
      if (std::string(p) != first) order.push_back(p);
    int n = 0;
    for (auto& name : order) {
      auto p = r.g.stage().makePlain(stage::Kind::Clip, name);
      r.room().addCounted(r.room().values().counted[0], *p);
      ++n;
      // Whichever prop is taken, the count appears on icon 18 and slot 1 holds item 18. The flag
      // gvarr must wait for the third one.
      EXPECT_EQ(r.room().icon(18).at("txt1").text(), std::to_string(n));
      EXPECT_EQ(r.slotItem(1), 18);
      EXPECT_EQ(r.slotItem(2), 0);
      EXPECT_EQ(r.room().flag("gvarr"), n == 3);
    }
  }
}

TEST(StorageEngine, AWrongItemOnATargetOnlyDeselects) {
  Room6 r;
  r.take(12);
  // Selecting lights both the icon and its slot. The wrong target must clear both glows and the
  // selected name in dummy, while use3 and the frame of place3 stay as they were and item 12 stays
  // held.
  EXPECT_TRUE(
      r.run("tap Main.bgClip.hit2\ntap Main.bgClip.storagedevice.stobj12\n"
            "expect Main.bgClip.storagedevice.stobj12 glow true\n"
            "expect Main.bgClip.storagedevice.pos1 glow true\n"
            "tap Main.bgClip.place3.hitstobj3\n"
            "expect Main.bgClip.storagedevice.stobj12 glow false\n"
            "expect Main.bgClip.storagedevice.pos1 glow false\n"
            "expect Main.bgClip dummy \"\"\n"
            "expect Main.bgClip use3 false\n"
            "expect Main.bgClip.place3 frame 1\n"));
  EXPECT_EQ(r.slotItem(1), 12);
}

TEST(StorageEngine, PanelOpensOnceClosesPerClickAndKeepsItsSlotGlowing) {
  Room6 r;
  r.take(1);
  // Ten rounds on the same panel would show anything that piles up from one opening to the next.
  // The flag, icon and glow are checked right after each tap, the panel's x after 600 for the
  // slide to end.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(
        r.run("tap Main.bgClip.storagedevice.stobj1\n"
              "expect Main.bgClip panelvar1 true\n"
              "expect Main.bgClip.storagedevice.stobj1 visible false\n"
              "expect Main.bgClip.storagedevice.pos1 glow true\n"
              "expect Main.ophide visible true\n"
              "wait 600\n"
              "expect Main.bgClip.panel1 x 516\n"
              "tap Main.bgClip.panel1.close1\n"
              "expect Main.bgClip panelvar1 false\n"
              "expect Main.bgClip.storagedevice.stobj1 visible true\n"
              "expect Main.bgClip.storagedevice.pos1 glow false\n"
              "wait 600\n"
              "expect Main.bgClip.panel1 x -1037\n"));
  }
  // A panel item pressed while another panel is open is only selected.
  r.take(3);
  EXPECT_TRUE(
      r.run("tap Main.bgClip.storagedevice.stobj1\nwait 600\n"
            "tap Main.bgClip.storagedevice.stobj3\n"
            "expect Main.bgClip dummy stobj3\n"
            "expect Main.bgClip.panel3 visible false\n"));
}

TEST(StorageEngine, OnceOnlyRemovalsAndTheStartRunOnce) {
  Room6 r;
  r.take(1);
  r.take(7);
  r.room().call("freefun1");
  // With item 1 gone, item 7 moves up from slot 2 to slot 1. The second call below must leave it
  // there.
  EXPECT_EQ(r.slotItem(1), 7);
  EXPECT_TRUE(r.room().flag("fr4"));
  EXPECT_FALSE(r.room().flag("fr1")) << "the box panel's own guard stays free";
  r.room().call("freefun1");
  EXPECT_EQ(r.slotItem(1), 7);
  // Kept to compare at the end: showing bg1 again must not replace the value the first start left
  // in tId6.
  int id = static_cast<int>(r.main().get("tId6").asNumber());
  // A prop's cover left over a view goes with the next showing of "bg1".
  r.room().showView("zoom5");
  r.room().showCover(true);
  r.room().showView("bg1");
  EXPECT_TRUE(
      r.run("wait 100\n"
            "expect Main.bgClip label bg1\n"
            "expect Main.bgClip.back_btn visible false\n"
            "expect Main.bgClip.panel_stop_mc visible false\n"));
  EXPECT_EQ(static_cast<int>(r.main().get("tId6").asNumber()), id);
}

// ---- the dial locks

TEST(StorageLocks, GateAndWrap) {
  Room6 r;
  // sol1's code before the clue was seen does nothing; after it, one full
  // turn of a dial brings the code back and opens it.
  std::string code =
      "tap Main.bgClip.sol1.s1\ntap Main.bgClip.sol1.s1\ntap Main.bgClip.sol1.s1\n"
      "tap Main.bgClip.sol1.s1\ntap Main.bgClip.sol1.s1\n"
      "tap Main.bgClip.sol1.s2\ntap Main.bgClip.sol1.s2\ntap Main.bgClip.sol1.s2\n"
      "tap Main.bgClip.sol1.s2\ntap Main.bgClip.sol1.s2\ntap Main.bgClip.sol1.s2\n"
      "tap Main.bgClip.sol1.s2\n"
      "tap Main.bgClip.sol1.s3\ntap Main.bgClip.sol1.s3\ntap Main.bgClip.sol1.s3\n"
      "tap Main.bgClip.sol1.s4\ntap Main.bgClip.sol1.s4\ntap Main.bgClip.sol1.s4\n"
      "tap Main.bgClip.sol1.s4\n";
  // A dial has ten steps and starts at frame 1, so the four presses in the code leave s4 at frame
  // 5. Nine more reach frame 4, one short of the code, and the tenth brings frame 5 back.
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "tap Main.bgClip.sol1.s4\n";
  EXPECT_TRUE(r.run("tap Main.bgClip.hit1\ntap Main.bgClip.zss2\nwait 200\n" + code +
                    "wait 400\nexpect Main.bgClip open4 false\nexpect Main.bgClip label zoom6\n"));
  r.room().setFlag("cl1");
  EXPECT_TRUE(r.run(nine + "expect Main.bgClip.sol1.s4 frame 4\nexpect Main.bgClip open4 false\n"
                           "tap Main.bgClip.sol1.s4\nwait 400\n"
                           "expect Main.bgClip open4 true\nexpect Main.bgClip label zoom5\n"
                           "expect Main.bgClip.zss2 visible false\n"));
}

TEST(StorageLocks, LeavingWithinTheDelayDropsTheStep) {
  Room6 r;
  r.room().setFlag("open2");
  // The presses are 3, 0, 1 and 2: s2 has to stay at its start, so a step kept from the earlier
  // visit would spoil the code.
  std::string code =
      "tap Main.bgClip.sol4.s1\ntap Main.bgClip.sol4.s1\ntap Main.bgClip.sol4.s1\n"
      "tap Main.bgClip.sol4.s3\ntap Main.bgClip.sol4.s4\ntap Main.bgClip.sol4.s4\n";
  // Three visits: one press on s2 dropped by leaving at once, then the full code dropped the same
  // way, then the code again with time to take effect. That the same presses open it on the last
  // visit shows the dials began from their start again.
  EXPECT_TRUE(
      r.run("tap Main.bgClip.hit6\ntap Main.bgClip.zss1\nwait 200\n"
            "tap Main.bgClip.sol4.s2\n" +
            std::string("tap Main.bgClip.back_btn\nwait 400\n") +
            "expect Main.bgClip open7 false\n"
            "tap Main.bgClip.zss1\nexpect Main.bgClip.sol4.s2 frame 1\nwait 200\n" +
            code +
            "tap Main.bgClip.back_btn\nwait 400\n"
            "expect Main.bgClip open7 false\nexpect Main.bgClip label zoom31\n"
            "tap Main.bgClip.zss1\nwait 200\n" +
            code +
            "wait 400\n"
            "expect Main.bgClip open7 true\n"));
}

TEST(StorageLocks, ButtonsStepTheirCountersAndAFaceGateHolds) {
  Room6 r;
  EXPECT_TRUE(
      r.run("tap Main.bgClip.door.zss1\ntap Main.bgClip.door.zss1\n"
            "tap Main.bgClip.hit11\ntap Main.bgClip.zss1\nwait 200\n"));
  std::string nine;
  // Counter 2 has nine steps, so nine presses bring it back to frame 1 and the code below can
  // count from there.
  for (int i = 0; i < 9; ++i) nine += "tap Main.bgClip.sol5.s2\n";
  EXPECT_TRUE(r.run(nine + "expect Main.bgClip.sol5.cc2 frame 1\n"));
  // 3, 7, 4 with item 5's face still 1: nothing; with face 2 a full turn of
  // counter 1 (six presses) opens it and takes item 5.
  r.take(5);
  // Counters start at 1, so 2, 6 and 3 presses give 3, 7 and 4.
  std::string code = "tap Main.bgClip.sol5.s1\ntap Main.bgClip.sol5.s1\n";
  for (int i = 0; i < 6; ++i) code += "tap Main.bgClip.sol5.s2\n";
  code += "tap Main.bgClip.sol5.s3\ntap Main.bgClip.sol5.s3\ntap Main.bgClip.sol5.s3\n";
  EXPECT_TRUE(r.run(code + "wait 400\nexpect Main.bgClip open8 false\n"));
  r.room().setIconFace(5, 2);
  std::string six;
  for (int i = 0; i < 6; ++i) six += "tap Main.bgClip.sol5.s1\n";
  EXPECT_TRUE(r.run(six + "wait 400\nexpect Main.bgClip open8 true\n"
                          "expect Main.bgClip label zoom27\n"
                          "expect Main.bgClip.storagedevice.stobj5 visible false\n"));
  // Item 5 was the sole item held, so its use leaves slot 1 empty.
  EXPECT_EQ(r.slotItem(1), 0);
}

}  // namespace
