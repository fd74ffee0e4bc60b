// Room 4 in the real game: its two dial locks, the switch panel's press
// order, the board's rotating groups, the closers of the book's and the
// box's panels, the danger box's hidden back button, the back routes, and
// the timed steps that outlive or die with their view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/engines/flag_engine.h"
#include "rooms/level4/level4.h"
#include "shell/main.h"

namespace {

const std::vector<int> kGroup1{1, 6, 10, 11, 12, 14, 22, 24, 32, 33, 35, 36};
const std::vector<int> kGroup2{4, 5, 8, 16, 17, 18, 19, 20, 25, 28, 29, 34};
const std::vector<int> kGroup3{2, 3, 7, 9, 13, 15, 21, 23, 26, 27, 30, 31};

struct Room4 : testing_game::RoomFixture<rooms::flag::FlagRoom> {
  Room4() : RoomFixture(4) {}
  void take(int k) {
    auto p = g.stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    room().addfun(*p);
  }
  std::string label() { return room().currentLabel(); }
  int frame(const std::string& path) { return room().at_path(path).currentFrame(); }
};

std::string taps(const std::string& path, int n) { return testing_game::repeat("tap " + path, n); }

// ---- dial locks

TEST(Room4Locks, TheColourLockWaitsForTheLightAndItsArming) {
  Room4 r;
  r.show("s5");
  // Presses in the first 300 ms do nothing.
  ASSERT_TRUE(r.run("tap bgClip.lock1.s2\n"));
  EXPECT_EQ(r.frame("lock1.s2"), 1);
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.lock1.s2\n" + taps("bgClip.lock1.s3", 2) + "wait 100\n"));
  EXPECT_EQ(r.label(), "s5") << "dark ball: the gate ph3 is shut";
  EXPECT_FALSE(r.room().flag("ph4"));
  // The light on: the next press that again leaves 1, 2, 3 opens it (a full
  // turn of dial 1), once, with an ad asked at the press.
  r.flags({"ph3"});
  int before = r.interstitials();
  ASSERT_TRUE(r.run(taps("bgClip.lock1.s1", 3)));
  EXPECT_EQ(r.interstitials(), before + 1);
  EXPECT_FALSE(r.room().flag("ph4")) << "the effect waits 100 ms";
  ASSERT_TRUE(r.run("tap bgClip.lock1.s1\n"));
  EXPECT_EQ(r.frame("lock1.s1"), 1) << "dead once solved";
  ASSERT_TRUE(r.run("wait 100\n"));
  EXPECT_TRUE(r.room().flag("ph4"));
  EXPECT_EQ(r.label(), "s4");
  EXPECT_FALSE(r.room().at("hits1").visible());
  EXPECT_EQ(r.frame("table.clr_drw"), 2);
  EXPECT_EQ(r.interstitials(), before + 1);
}

TEST(Room4Locks, TheNumberWheelsTurnThroughTwentySevenFacesAndTakeTheNote) {
  Room4 r;
  r.show("s8");
  ASSERT_TRUE(r.run("tap bgClip.hits\nwait 300\n" + taps("bgClip.lock2.s4", 26)));
  EXPECT_EQ(r.frame("lock2.s4"), 27);
  ASSERT_TRUE(r.run("tap bgClip.lock2.s4\n"));
  EXPECT_EQ(r.frame("lock2.s4"), 1);
  // 3, 13, 6, 27 with the note not taken: nothing.
  ASSERT_TRUE(r.run(taps("bgClip.lock2.s1", 2) + taps("bgClip.lock2.s2", 12) +
                    taps("bgClip.lock2.s3", 5) + taps("bgClip.lock2.s4", 26) + "wait 100\n"));
  EXPECT_EQ(r.label(), "s14");
  r.take(1);
  r.take(6);
  r.take(2);
  // A full turn of wheel 4 ends on the target again and opens the lock.
  ASSERT_TRUE(r.run(taps("bgClip.lock2.s4", 27) + "wait 100\n"));
  EXPECT_TRUE(r.room().flag("ph7"));
  EXPECT_EQ(r.label(), "s8");
  EXPECT_FALSE(r.room().held(6));
  EXPECT_EQ(r.room().inventory().itemIn(2), 2) << "the hole closes";
  EXPECT_FALSE(r.room().at("hits").visible());
  EXPECT_EQ(r.frame("table.num_drw"), 2);
}

TEST(Room4Locks, LeavingALockDropsItsFacesAndItsPendingOpening) {
  Room4 r;
  r.flags({"ph3"});
  r.show("s5");
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.lock1.s2\n"));
  r.show("s4");
  r.show("s5");
  EXPECT_EQ(r.frame("lock1.s2"), 1);
  // Solved, then left before its 100 ms: nothing opens; it can be solved
  // again on the next visit.
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.lock1.s2\n" + taps("bgClip.lock1.s3", 2)));
  r.show("s4");
  ASSERT_TRUE(r.run("wait 200\n"));
  EXPECT_FALSE(r.room().flag("ph4"));
  EXPECT_EQ(r.label(), "s4");
  EXPECT_TRUE(r.room().at("hits1").visible());
}

// ---- the switch panel

TEST(Room4PressOrder, OrdersAndResets) {
  struct Case {
    std::vector<int> presses;
    std::string lit;  // frames of switches 1..6 after the presses
    int dum;
  };
  const std::vector<Case> cases = {
      {{5, 1, 4, 3, 6}, "2 1 2 2 2 2", 5},
      {{5, 6, 4, 3, 1}, "2 1 2 2 2 2", 5},
      {{5, 1, 1}, "2 1 1 1 2 1", 2},  // a lit switch stays as it is
      {{5, 1, 3}, "1 1 1 1 1 1", 0},  // out of order: all off
      {{5, 1, 4, 3, 2}, "1 1 1 1 1 1", 0},
      {{2}, "1 1 1 1 1 1", 0},
      {{1}, "1 1 1 1 1 1", 0},
      {{5, 1, 4, 3, 6, 2}, "1 1 1 1 1 1", 0},  // switch 2 resets even a full pattern
  };
  for (auto& c : cases) {
    std::string name;
    for (int p : c.presses) name += std::to_string(p) + " ";
    SCOPED_TRACE(name);
    Room4 r;
    r.show("s11");
    std::string s = "wait 300\n";
    for (int p : c.presses) s += "tap bgClip.escape_mc.s" + std::to_string(p) + "\n";
    ASSERT_TRUE(r.run(s));
    std::string lit;
    for (int i = 1; i <= 6; ++i)
      lit += (i > 1 ? " " : "") + std::to_string(r.frame("escape_mc.s" + std::to_string(i)));
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(r.room().at("escape_mc").get("dum").asNumber(), c.dum);
    EXPECT_FALSE(r.room().flag("ph13")) << "no card held";
  }
}

TEST(Room4PressOrder, TheCompletePatternWaitsForTheCardThenOpensTheDrawer) {
  Room4 r;
  r.show("s11");
  ASSERT_TRUE(r.run("wait 300\n" +
                    std::string("tap bgClip.escape_mc.s5\ntap bgClip.escape_mc.s1\n") +
                    "tap bgClip.escape_mc.s4\ntap bgClip.escape_mc.s3\ntap bgClip.escape_mc.s6\n" +
                    "wait 100\n"));
  EXPECT_FALSE(r.room().flag("ph13"));
  r.take(5);
  int before = r.interstitials();
  ASSERT_TRUE(r.run("tap bgClip.escape_mc.s4\n"));
  EXPECT_EQ(r.interstitials(), before + 1);
  ASSERT_TRUE(r.run("wait 100\n"));
  EXPECT_TRUE(r.room().flag("ph13"));
  EXPECT_FALSE(r.room().held(5));
  EXPECT_EQ(r.frame("draw_mc"), 2);
  // Later visits show the pattern and take no presses.
  r.show("pg1");
  EXPECT_EQ(r.frame("escape_mc.s3"), 2);
  EXPECT_EQ(r.frame("draw_mc"), 2);
  r.show("s11");
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.escape_mc.s2\n"));
  EXPECT_EQ(r.frame("escape_mc.s1"), 2);
  EXPECT_EQ(r.frame("escape_mc.s2"), 1);
}

// ---- the board

struct Board : Room4 {
  Board() {
    flags({"ph5"});
    show("s6");
    EXPECT_TRUE(run("wait 300\n"));
  }
  std::string tile(int t) { return "bgClip.danger1.board_mc.puz.s" + std::to_string(t); }
  int lit() {
    int n = 0;
    for (int t = 1; t <= 36; ++t)
      n += frame("danger1.board_mc.puz.s" + std::to_string(t)) == 2 ? 1 : 0;
    return n;
  }
  std::string cycles(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      for (int t : {kGroup1[size_t(i)], kGroup2[size_t(i)], kGroup3[size_t(i)]})
        s += "tap " + tile(t) + "\n";
    return s;
  }
};

TEST(Room4Board, TilesWaitForTheBookAndLightOneGroupAfterAnother) {
  Board b;
  ASSERT_TRUE(b.run("tap " + b.tile(1) + "\n"));
  EXPECT_EQ(b.lit(), 0) << "the book not read";
  b.flags({"ph8"});
  ASSERT_TRUE(b.run("tap " + b.tile(1) + "\ntap " + b.tile(4) + "\ntap " + b.tile(2) + "\n"));
  EXPECT_EQ(b.lit(), 3);
  EXPECT_EQ(b.room().at_path("danger1.board_mc.puz").get("count").asNumber(), 1);
  ASSERT_TRUE(b.run("tap " + b.tile(3) + "\n"));  // group 1 is due
  EXPECT_EQ(b.lit(), 3);
  ASSERT_TRUE(b.run("tap " + b.tile(1) + "\n"));  // a lit tile clears the board
  EXPECT_EQ(b.lit(), 0);
  EXPECT_EQ(b.room().at_path("danger1.board_mc.puz").get("count").asNumber(), 0);
  // Half lit and left: the next visit shows every tile unlit.
  ASSERT_TRUE(b.run(b.cycles(4)));
  b.show("pg1");
  b.show("s6");
  EXPECT_EQ(b.lit(), 0);
}

TEST(Room4Board, TheLastTileOpensTheBoardLaterAndSpendsTheBook) {
  Board b;
  b.flags({"ph8"});
  b.take(8);
  ASSERT_TRUE(b.run(b.cycles(12)));
  int before = b.interstitials();
  ASSERT_TRUE(b.run("wait 299\n"));
  EXPECT_EQ(b.frame("danger1.board_mc"), 1);
  ASSERT_TRUE(b.run("wait 1\n"));
  EXPECT_EQ(b.interstitials(), before + 1);
  EXPECT_TRUE(b.room().flag("ph11"));
  EXPECT_FALSE(b.room().held(8));
  EXPECT_EQ(b.frame("danger1.board_mc"), 3);
  // Every later showing of the open box opens the board.
  b.show("pg1");
  b.show("s6");
  EXPECT_EQ(b.frame("danger1"), 3);
  EXPECT_EQ(b.frame("danger1.board_mc"), 3);
}

TEST(Room4Board, ALitTilePressedDuringTheFinalWaitLeavesTheBoardShut) {
  Board b;
  b.flags({"ph8"});
  ASSERT_TRUE(b.run(b.cycles(12) + "wait 100\ntap " + b.tile(7) + "\nwait 300\n"));
  EXPECT_FALSE(b.room().flag("ph11"));
  EXPECT_EQ(b.frame("danger1.board_mc"), 1);
  EXPECT_EQ(b.lit(), 0);
}

// ---- props, panels and routes

TEST(Room4Props, TheDangerBoxHidesTheBackButtonWhileItOpens) {
  Room4 r;
  r.take(3);
  r.show("s6");
  ASSERT_TRUE(r.run("tap bgClip.danger1.hit\n"));
  EXPECT_EQ(r.frame("danger1"), 1) << "no key armed";
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj3\ntap bgClip.danger1.hit\n"));
  EXPECT_EQ(r.frame("danger1"), 2);
  EXPECT_FALSE(r.room().at_path("hud.back_btn").visible());
  EXPECT_FALSE(r.room().held(3));
  ASSERT_TRUE(r.run("wait 299\n"));
  EXPECT_FALSE(r.room().at_path("hud.back_btn").visible());
  ASSERT_TRUE(r.run("wait 1\n"));
  EXPECT_TRUE(r.room().at_path("hud.back_btn").visible());
  EXPECT_EQ(r.frame("danger1"), 3);
  EXPECT_TRUE(r.room().flag("ph5"));
}

TEST(Room4Props, TimedStepsOfUsesLeftBeforeTheyRun) {
  // The danger box left before it is open (a back click just before the
  // use): the spent key still leaves it open on the next visit.
  {
    Room4 r;
    r.take(3);
    r.show("s6");
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj3\n"));
    r.room().back_fun();
    ASSERT_TRUE(r.run("wait 50\ntap bgClip.danger1.hit\nwait 400\n"));
    EXPECT_EQ(r.label(), "pg1");
    r.show("s6");
    EXPECT_EQ(r.frame("danger1"), 3);
  }
  // The key drawer left while it opens: the room's step still sets its
  // flag, and acts on no drawer of another view.
  {
    Room4 r;
    r.take(2);
    r.show("s10");
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj2\ntap bgClip.table.key_drw.hit\n"));
    r.show("pg1");
    r.show("s12");
    ASSERT_TRUE(r.run("wait 300\n"));
    EXPECT_TRUE(r.room().flag("ph10"));
    EXPECT_EQ(r.frame("table.key_drw"), 1) << "the far copy waits for the next entry";
    r.show("pg1");
    EXPECT_EQ(r.frame("table.key_drw"), 3);
    r.show("s10");
    EXPECT_EQ(r.frame("table.key_drw"), 3);
  }
  // The switch left before its walk to the lamp: no jump from elsewhere.
  {
    Room4 r;
    r.flags({"ph1"});
    r.show("s2");
    ASSERT_TRUE(r.run("tap bgClip.switch1.s_mc\n"));
    r.show("pg1");
    ASSERT_TRUE(r.run("wait 300\n"));
    EXPECT_EQ(r.label(), "pg1");
    EXPECT_TRUE(r.room().flag("ph2"));
  }
}

TEST(Room4Props, TheDoorOpensOnceAndEndsTheRoomOnce) {
  Room4 r;
  r.take(4);
  r.show("s13");
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj4\ntap bgClip.door_mc.hit\n"));
  EXPECT_EQ(r.frame("door_mc"), 2);
  auto& room = static_cast<rooms::level4::level4&>(r.room());
  room.doorfunc();  // the key is spent: nothing more
  ASSERT_TRUE(r.run("wait 200\n"));
  room.doorfunc();
  ASSERT_TRUE(r.run("wait 100\nexpect bgClip label end\nwait 399\nexpect screen addlevel\n"));
  room.complete();
  ASSERT_TRUE(r.run("wait 1\nexpect screen escapepage\n"));
}

// The door: the options button goes as the key turns, not 300 ms later;
// the key's glows stay as the use leaves them, except on a slot that another
// item has moved into; and once on "end" nothing of the room answers.
TEST(Room4Props, TheDoorTakesTheOptionsAtOnceAndTheEndAnswersNothing) {
  struct Case {
    std::vector<int> held;   // taken before item 4
    std::vector<int> after;  // taken after it: they close up behind it
    bool keySlotGlows;       // the slot item 4 stood in, after the use
  };
  const Case cases[] = {
      {{}, {}, true},
      {{}, {1}, false},
      {{1}, {}, true},
  };
  for (const Case& c : cases) {
    Room4 r;
    for (int k : c.held) r.take(k);
    r.take(4);
    for (int k : c.after) r.take(k);
    int keySlot = r.room().inventory().slotOf(4);
    r.show("s13");
    ASSERT_TRUE(
        r.run("tap bgClip.inventory.obj4\ntap bgClip.door_mc.hit\n"
              "expect Main.options visible false\nwait 299\n"
              "expect bgClip label s13\nwait 1\nexpect bgClip label end\n"));
    EXPECT_EQ(r.room().inventory().slot(keySlot).glow().has_value(), c.keySlotGlows)
        << c.held.size() << " before, " << c.after.size() << " after";
    for (int k : c.held) EXPECT_FALSE(r.room().icon(k).glow().has_value());
    for (int k : c.after) EXPECT_FALSE(r.room().icon(k).glow().has_value());
    // The back button still shows from the door's view: a press there, and
    // on an icon, does nothing.
    r.pressWhere("back_btn");
    if (!c.held.empty() || !c.after.empty()) r.pressWhere("inventory.obj1");
    ASSERT_TRUE(
        r.run("wait 200\nexpect bgClip label end\nexpect bgClip panel false\n"
              "wait 199\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
  }
}

TEST(Room4Panels, TheBoxPanelClosesInThreeWays) {
  Room4 r;
  r.take(9);
  // Box shut: the icon comes back unchanged.
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj9\ntap bgClip.panel4_mc.close4\n"));
  EXPECT_TRUE(r.room().icon(9).visible());
  EXPECT_EQ(r.room().icon(9).currentFrame(), 1);
  // Box opened, key left inside: frame 2.
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj9\ntap bgClip.panel4_mc.g_box\n"
            "tap bgClip.panel4_mc.close4\n"));
  EXPECT_TRUE(r.room().icon(9).visible());
  EXPECT_EQ(r.room().icon(9).currentFrame(), 2);
  // Key taken: closing removes the box.
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj9\ntap bgClip.panel4_mc.g_box.object2\n"
            "tap bgClip.panel4_mc.close4\n"));
  EXPECT_FALSE(r.room().held(9));
  EXPECT_FALSE(r.room().icon(9).visible());
  EXPECT_EQ(r.room().inventory().itemIn(1), 2);
  EXPECT_FALSE(r.room().flag("panel"));
  EXPECT_FALSE(r.room().at_path("hud.panel_mc").visible());
}

TEST(Room4Panels, TheReadBookChangesItsIcon) {
  Room4 r;
  r.take(8);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj8\ntap bgClip.panel3_mc.close3\n"));
  EXPECT_EQ(r.room().icon(8).currentFrame(), 1);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj8\ntap bgClip.panel3_mc.book_mc\n"
            "tap bgClip.panel3_mc.close3\n"));
  EXPECT_TRUE(r.room().flag("ph8"));
  EXPECT_EQ(r.room().icon(8).currentFrame(), 2);
  EXPECT_TRUE(r.room().icon(8).visible());
}

TEST(Room4Views, BackRoutesAndHotspotsGoneOnceSolved) {
  struct Case {
    std::vector<std::string> route;  // hotspots tapped from the overview
    std::string there, back;
  };
  const std::vector<Case> cases = {
      {{"hit11", "hits2"}, "s13", "s12"}, {{"hit7", "hits"}, "s14", "s8"},
      {{"hit4", "hits1"}, "s5", "s4"},    {{"hit11", "hits3"}, "s7", "pg1"},
      {{"hit11", "hits8"}, "s10", "pg1"}, {{"hit3"}, "s3", "pg1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.there);
    Room4 r;
    std::string s;
    for (auto& h : c.route) s += "tap bgClip." + h + "\n";
    ASSERT_TRUE(r.run(s));
    EXPECT_EQ(r.label(), c.there);
    ASSERT_TRUE(r.run("tap bgClip.back_btn\nwait 100\n"));
    EXPECT_EQ(r.label(), c.back);
  }
  Room4 r;
  r.flags({"ph4", "ph7"});
  r.show("s4");
  EXPECT_FALSE(r.room().at("hits1").visible());
  r.show("s8");
  EXPECT_FALSE(r.room().at("hits").visible());
  EXPECT_EQ(r.frame("table.num_drw"), 2);
}

TEST(Room4Views, TheLitBallSetsTheGateWhereverItShows) {
  for (const char* view : {"s3", "pg1", "s12"}) {
    SCOPED_TRACE(view);
    Room4 r;
    r.show(view);
    EXPECT_FALSE(r.room().flag("ph3"));
    r.flags({"ph2"});
    r.show("s1");
    r.show(view);
    EXPECT_TRUE(r.room().flag("ph3"));
    EXPECT_EQ(r.frame("ball"), 2);
  }
}

}  // namespace
