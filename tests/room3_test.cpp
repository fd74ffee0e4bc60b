// Room 3 in the real game: its engine's bar (one slot for the counted item,
// the two pages, compaction in one pass), the item panels and the selection
// that outlives them, the back to the overview, the dial locks (the ad before
// the gate), the tile swap, the rotary dial's steps, the clock, the box and
// the ending.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/engines/room3_engine.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

// Fixture for room 3. Items and pieces go in through the room's own pick-up functions, so slots,
// counts and arrows change as they would in play.
struct Room3 : testing_game::RoomFixture<rooms::Room3Engine> {
  Room3() : RoomFixture(3) {}

  // Takes item K as its pick-up `thinksK` would.
  void take(int k) {
    // The clip is a throwaway that carries nothing but its name, so the name is all that tells the
    // room which item is taken.
    auto p = std::make_shared<stage::Clip>();
    p->setName("thinks" + std::to_string(k));
    room().addToinventory(*p);
  }
  // Takes piece N of the counted item. Either piece shows up in the bar as item 4, which is why no
  // test calls take(4).
  void piece(int n) {
    auto p = std::make_shared<stage::Clip>();
    p->setName("ss" + std::to_string(n));
    room().ss_fun(*p);
  }
  // The item numbers of slots 1 to N in one string, 0 for an empty slot, so that order and gaps
  // are compared at once.
  std::string slots(int n = 7) {
    std::string s;
    for (int i = 1; i <= n; ++i)
      s += (i > 1 ? " " : "") + std::to_string(room().inventory().itemIn(i));
    return s;
  }
  double alpha(const char* arrow) { return room().at(arrow).alpha(); }
  // An arrow is off while its blocker clip is visible: nhit_mc covers next and phit_mc covers
  // prev.
  bool blocked(const char* blocker) { return room().at(blocker).visible(); }
  // A running total of the ad calls whose text contains KIND. Tests read it before a step and
  // compare the difference afterwards.
  int adCalls(const std::string& kind) const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c.find(kind) != std::string::npos) ++n;
    return n;
  }
};

using testing_game::repeat;

// ---- the bar

TEST(Room3Bar, BothPiecesShareOneSlotAndCount) {
  Room3 r;
  r.piece(1);
  EXPECT_EQ(r.room().icon(4).at("txt").text(), "1");
  r.take(2);
  // Item 2 already stands in slot 2, so a second piece that took a slot of its own would show up
  // in slot 3.
  r.piece(2);
  EXPECT_EQ(r.room().icon(4).at("txt").text(), "2");
  EXPECT_EQ(r.slots(3), "4 2 0");
  EXPECT_EQ(r.room().get("count1").asNumber(), 2);
  r.piece(2);  // a piece counts once
  EXPECT_EQ(r.room().get("count").asNumber(), 2);
}

TEST(Room3Bar, NextFollowsSlotSixAndOneRemovalClosesTheRunUp) {
  Room3 r;
  for (int k : {1, 2, 3, 5, 6}) r.take(k);
  EXPECT_TRUE(r.blocked("nhit_mc")) << "five items fill page 1 only";
  // The sixth item lands in slot 6, the first slot of page 2, and that is what turns the next
  // arrow on.
  r.take(7);
  EXPECT_EQ(r.alpha("Next_inv"), 1);
  EXPECT_FALSE(r.blocked("nhit_mc"));
  // Items 5, 6 and 7 each move down one slot, from 4, 5, 6 to 3, 4, 5. Slot 6 is then empty, so
  // next goes off again.
  r.room().removeItem(3);  // slot 3
  EXPECT_EQ(r.slots(), "1 2 5 6 7 0 0");
  // The icon has to move along with the slot's entry; checking the entries alone would miss an
  // icon left behind.
  EXPECT_EQ(r.room().icon(7).y(), r.room().inventory().slot(5).y());
  EXPECT_TRUE(r.blocked("nhit_mc"));
  EXPECT_DOUBLE_EQ(r.alpha("Next_inv"), 0.58);
  r.room().removeItem(3);  // no longer held: nothing changes
  EXPECT_EQ(r.slots(), "1 2 5 6 7 0 0");
}

TEST(Room3Bar, PageTwoEmptiedReturnsToPageOneWithBothArrowsOff) {
  Room3 r;
  for (int k : {1, 2, 3, 5, 6, 7}) r.take(k);
  ASSERT_TRUE(r.run("tap bgClip.Next_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 1);
  EXPECT_FALSE(r.blocked("phit_mc"));
  EXPECT_TRUE(r.blocked("nhit_mc")) << "next works once in a row";
  r.room().removeItem(7);  // slot 6, the only item on page 2
  // Prev still answers with page 2 empty. Going back must leave both arrows off, since five items
  // need no second page.
  ASSERT_TRUE(r.run("tap bgClip.prev_inv\n"));
  EXPECT_EQ(r.room().get("scount1").asNumber(), 0);
  EXPECT_TRUE(r.blocked("nhit_mc"));
  EXPECT_TRUE(r.blocked("phit_mc"));
  EXPECT_EQ(r.room().icon(1).y(), -200) << "slot 1 back home";
}

TEST(Room3Bar, APickUpOnPageTwoWaitsParkedUntilPrev) {
  Room3 r;
  for (int k : {1, 2, 3, 5, 6, 7}) r.take(k);
  ASSERT_TRUE(r.run("tap bgClip.Next_inv\n"));
  r.room().removeItem(5);  // slot 4: the others close up, slot 5 comes free
  r.take(8);
  // With item 5 gone, items 1, 2, 3, 6 and 7 fill slots 1 to 5, so item 8 goes into slot 6.
  EXPECT_EQ(r.room().inventory().slotOf(8), 6);
  r.room().removeItem(6);
  r.room().removeItem(7);  // slots 4 and 5 come free; next pick-up lands in 4
  r.take(9);
  int s = r.room().inventory().slotOf(9);
  // Only a slot of page 1 is required here; its number is read back so that the last check can
  // look up that slot's home.
  EXPECT_LE(s, 5);
  // While page 2 is showing, an icon that belongs to page 1 waits at this fixed parking point.
  // Prev then brings it to its slot's home.
  EXPECT_DOUBLE_EQ(r.room().icon(9).x(), 84.75);
  EXPECT_DOUBLE_EQ(r.room().icon(9).y(), -815.3);
  ASSERT_TRUE(r.run("tap bgClip.prev_inv\n"));
  EXPECT_EQ(r.room().icon(9).y(), r.room().inventory().home(s).y);
}

// ---- selection and panels

TEST(Room3Panels, ThePanelOpensInPlaceAndTheSelectionOutlivesIt) {
  Room3 r;
  r.take(3);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj3\n"));
  EXPECT_EQ(r.room().selected(), 3);
  // A panel's y tells whether it is open: 352 when open, 1352 when shut.
  EXPECT_EQ(r.room().at("panel2_mc").y(), 352);
  EXPECT_FALSE(r.room().icon(3).visible());
  EXPECT_TRUE(r.room().at("stop_mc").visible());
  EXPECT_TRUE(r.main().ophide().visible());
  ASSERT_TRUE(r.run("tap bgClip.panel2_mc.close2\n"));
  EXPECT_EQ(r.room().at("panel2_mc").y(), 1352);
  EXPECT_TRUE(r.room().icon(3).visible());
  // Closing clears the glow but not the selection, so a missing glow does not mean that no item is
  // in hand.
  EXPECT_EQ(r.room().selected(), 3);
  EXPECT_FALSE(r.room().icon(3).glow().has_value());
  EXPECT_FALSE(r.main().ophide().visible());
  EXPECT_FALSE(r.room().at("stop_mc").visible());
}

TEST(Room3Panels, AnotherIconWhileAPanelIsOpenOnlyMovesTheGlows) {
  Room3 r;
  r.take(8);
  r.take(2);
  // Item 8's panel is open when item 2 is tapped. The tap selects item 2 and moves the glows to
  // it, but panel1_mc, item 2's own panel, must not open on top.
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj8\ntap bgClip.inventory.obj2\n"));
  EXPECT_EQ(r.room().selected(), 2);
  EXPECT_TRUE(r.room().icon(2).visible());
  EXPECT_TRUE(r.room().icon(2).glow().has_value());
  EXPECT_TRUE(r.room().inventory().slot(2).glow().has_value());
  EXPECT_FALSE(r.room().icon(8).glow().has_value());
  EXPECT_EQ(r.room().at("panel1_mc").y(), 1352) << "the box stays shut";
  EXPECT_EQ(r.room().openPanel(), 8);
}

TEST(Room3Panels, AnItemTakenWhileItsPanelIsOpenDoesNotComeBack) {
  Room3 r;
  r.take(3);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj3\n"));
  // Closing a panel normally shows its item's icon again, so the close has to check that the item
  // is still held.
  r.room().removeItem(3);
  ASSERT_TRUE(r.run("tap bgClip.panel2_mc.close2\n"));
  EXPECT_FALSE(r.room().icon(3).visible());
}

TEST(Room3Panels, TheBoxKeepsItemTwoUntilItemSevenIsTaken) {
  Room3 r;
  r.take(2);
  r.piece(1);
  r.piece(2);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj2\ntap bgClip.panel1_mc.obj1_mc\ntap bgClip.inventory.obj4\n"
            "tap bgClip.panel1_mc.obj1_mc.h_mc\n"));
  EXPECT_EQ(r.room().selected(), 4) << "the first piece leaves item 4 selected";
  EXPECT_TRUE(r.room().icon(4).glow().has_value());
  // The second piece goes in without another tap on item 4, which works only because the first use
  // left it selected. Once both are in, item 4 is gone from the bar.
  ASSERT_TRUE(r.run("tap bgClip.panel1_mc.obj1_mc.h1_mc\nwait 150\ntap bgClip.panel1_mc.close1\n"));
  EXPECT_FALSE(r.room().held(4));
  EXPECT_TRUE(r.room().held(2)) << "item 7 still lies in the box";
  EXPECT_EQ(r.room().icon(2).currentFrame(), 5);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj2\n"));
  // The reopened box shows the same frame as its icon, 5, so its state survives the closing and
  // item 7 can still be taken.
  EXPECT_EQ(r.room().at_path("panel1_mc.obj1_mc").currentFrame(), 5);
  ASSERT_TRUE(r.run("tap bgClip.panel1_mc.obj1_mc.thinks7\ntap bgClip.panel1_mc.close1\n"));
  EXPECT_FALSE(r.room().held(2));
  EXPECT_TRUE(r.room().held(7));
}

// ---- views and uses

TEST(Room3Views, BackAlwaysLeadsToTheOverview) {
  Room3 r;
  for (const char* v : {"s2", "s3", "s4", "s6", "s10", "s12", "s14", "s16", "s18"}) {
    SCOPED_TRACE(v);
    // s9 is shown first so that a back button that merely returned to the previous view would end
    // there and fail the check for s1.
    r.show("s9");
    r.show(v);
    ASSERT_TRUE(r.run("tap bgClip.bck_btn\n"));
    EXPECT_EQ(r.room().currentLabel(), "s1");
    EXPECT_FALSE(r.room().at("bck_btn").visible());
  }
}

TEST(Room3Uses, ARowNeedsItsItemInHandItsViewAndItsFrame) {
  Room3 r;
  r.take(7);
  r.take(1);
  // Item 7 on the TV, but from the wrong view's target first.
  ASSERT_TRUE(r.run("tap bgClip.hit3\ntap bgClip.inventory.obj7\ntap bgClip.image1_mc\n"));
  EXPECT_FALSE(r.room().flag("a1"));
  EXPECT_TRUE(r.room().held(7));
  // Item 7 stays selected after its removal, so this use must be refused because the item is not
  // held, not because nothing is selected.
  r.room().removeItem(7);  // the selection outlives the item
  ASSERT_TRUE(r.run("tap bgClip.bck_btn\ntap bgClip.hit5\ntap bgClip.tv_mc\n"));
  EXPECT_FALSE(r.room().flag("a14")) << "a use needs the item in hand";
  EXPECT_EQ(r.room().at("tv_mc").currentFrame(), 1);
}

TEST(Room3Uses, TheClockOpensAndRunsInOnePressAndResumesAtItsEnd) {
  Room3 r;
  r.take(6);
  ASSERT_TRUE(r.run("tap bgClip.hit9\ntap bgClip.inventory.obj6\ntap bgClip.clock_mc\n"));
  // Both flags are set before any wait, so they do not depend on the run being played out.
  EXPECT_TRUE(r.room().flag("a13"));
  EXPECT_TRUE(r.room().flag("a10"));
  EXPECT_EQ(r.room().at("clock_mc").currentFrame(), 3);
  ASSERT_TRUE(r.run("wait 2000\n"));
  // The run is still one frame short of its end, so leaving now cuts off an unfinished run.
  EXPECT_EQ(r.room().at("clock_mc").currentFrame(), 9);
  // Leaving drops the run; coming back shows its end.
  ASSERT_TRUE(r.run("tap bgClip.bck_btn\nwait 500\ntap bgClip.hit9\n"));
  EXPECT_EQ(r.room().at("clock_mc").currentFrame(), 10);
  ASSERT_TRUE(r.run("tap bgClip.clock_mc.ss1\n"));
  EXPECT_TRUE(r.room().flag("t1"));
}

TEST(Room3Ending, TheDoorEndsOnceAndBackDoesNotStopIt) {
  Room3 r;
  r.take(5);
  ASSERT_TRUE(r.run(
      "tap bgClip.hit8\ntap bgClip.inventory.obj5\ntap bgClip.door_mc\nexpect bgClip frame 19\n"
      "expect bgClip.bck_btn visible true\ntap bgClip.bck_btn\nexpect bgClip label s1\n"
      "expect screen addlevel\nwait 450\nexpect screen escapepage\n"));
  // Using the key on the door does not take it out of the bar, unlike uses that free the slot and
  // close the others up.
  EXPECT_EQ(r.room().inventory().itemIn(1), 5) << "the key's slot stays taken";
  EXPECT_TRUE(r.room().completed());
}

// ---- dial locks and the tile swap

TEST(Room3Locks, DialsWrapAfterTheirLastFace) {
  struct Case {
    const char* view;
    int faces;
  } cases[] = {{"s4", 4}, {"s5", 10}, {"s11", 10}, {"s12", 10}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.view);
    Room3 r;
    r.show(c.view);
    std::string seen;
    // One tap more than there are faces, to see the wrap and the step after it. With 4 faces the
    // dial reads 2 3 4 1 2.
    for (int i = 0; i <= c.faces; ++i) {
      ASSERT_TRUE(r.run("tap bgClip.puz.n3\n"));
      seen += std::to_string(r.room().at_path("puz.n3").currentFrame()) + " ";
    }
    std::string want;
    for (int i = 2; i <= c.faces; ++i) want += std::to_string(i) + " ";
    want += "1 2 ";
    EXPECT_EQ(seen, want);
  }
}

TEST(Room3Locks, TheAdComesWithTheRightFacesAndTheGateDecidesTheOpening) {
  Room3 r;
  // The dials start on face 1, so 2, 1, 0 and 3 taps leave them on 3 2 1 4.
  std::string solve =
      "tap bgClip.puz.n1\ntap bgClip.puz.n1\ntap bgClip.puz.n2\n" + repeat("tap bgClip.puz.n4", 3);
  r.show("s4");
  int ads = r.adCalls("interstitial");
  ASSERT_TRUE(r.run(solve + "wait 200\n"));
  EXPECT_EQ(r.adCalls("interstitial"), ads + 1);
  EXPECT_EQ(r.room().currentLabel(), "s4") << "hit5 was never pressed";
  EXPECT_FALSE(r.room().flag("a8"));
  // A live dial would wrap from face 4 to 1 on this tap, so staying on 4 shows that the lock went
  // dead even though it did not open.
  ASSERT_TRUE(r.run("tap bgClip.puz.n4\n"));
  EXPECT_EQ(r.room().at_path("puz.n4").currentFrame(), 4) << "a solved lock takes no clicks";
  // Leaves the lock, presses hit5 to meet the gate, and comes back to the lock through hit2 and
  // zhit1_mc. The whole combination must then be entered again.
  ASSERT_TRUE(
      r.run("tap bgClip.bck_btn\ntap bgClip.hit5\ntap bgClip.bck_btn\ntap bgClip.hit2\n"
            "tap bgClip.zhit1_mc\n"));
  EXPECT_EQ(r.room().at_path("puz.n1").currentFrame(), 1) << "a fresh lock";
  ASSERT_TRUE(r.run(solve + "wait 200\n"));
  EXPECT_EQ(r.room().currentLabel(), "s3");
  EXPECT_TRUE(r.room().flag("a8"));
}

TEST(Room3Locks, ADialStepsOnAClickNotOnAPressReleasedElsewhere) {
  Room3 r;
  r.show("s4");
  // The pointer goes down on the dial but comes up away from it, which must not count as a click.
  ASSERT_TRUE(r.run("down bgClip.puz.n1\nmove 100 600\nup\n"));
  EXPECT_EQ(r.room().at_path("puz.n1").currentFrame(), 1);
}

TEST(Room3Locks, TheLastDrawerOpensAgainButTakesItemThreeOnce) {
  Room3 r;
  r.take(3);
  // From face 1 these taps give 8 3 5 7. The same string works for the second solve only because
  // the dials start again at face 1.
  std::string solve = repeat("tap bgClip.puz.n1", 7) + repeat("tap bgClip.puz.n2", 2) +
                      repeat("tap bgClip.puz.n3", 4) + repeat("tap bgClip.puz.n4", 6) +
                      "wait 150\n";
  r.take(1);
  r.show("s12");
  ASSERT_TRUE(r.run(solve));
  EXPECT_EQ(r.room().currentFrame(), 10);
  EXPECT_FALSE(r.room().held(3));
  // Item 3 was taken first and stood in slot 1, so its removal moves item 1 down into that slot.
  EXPECT_EQ(r.slots(2), "1 0");
  ASSERT_TRUE(r.run("tap bgClip.zhit3_mc\n" + solve));
  EXPECT_EQ(r.room().currentFrame(), 10);
  EXPECT_EQ(r.slots(2), "1 0") << "the second solve removes nothing";
}

TEST(Room3TileSwap, PickThenSwapAndAFreshBoardOnReturn) {
  Room3 r;
  r.show("s7");
  ASSERT_TRUE(r.run("frames 1\n"));
  auto face = [&](int t) { return r.room().at_path("puz.p" + std::to_string(t)).currentFrame(); };
  EXPECT_EQ(face(2), 12);
  ASSERT_TRUE(r.run("tap bgClip.puz.p2\ntap bgClip.puz.p2\n"));
  EXPECT_EQ(face(2), 12) << "the same tile twice changes nothing";
  ASSERT_TRUE(r.run("tap bgClip.puz.p1\ntap bgClip.puz.p2\n"));
  EXPECT_EQ(face(1), 12);
  EXPECT_EQ(face(2), 1);
  // Tile 3 is left picked when the view changes. If that pick survived, the press on tile 4 after
  // the return would swap the two instead of picking.
  ASSERT_TRUE(r.run("tap bgClip.puz.p3\n"));
  r.show("s1");
  r.show("s7");
  ASSERT_TRUE(r.run("frames 1\ntap bgClip.puz.p4\n"));
  EXPECT_EQ(face(1), 1) << "the start layout again";
  EXPECT_EQ(face(4), 14) << "the first press after returning picks";
  EXPECT_FALSE(r.room().flag("a2"));
}

// ---- the rotary dial

constexpr double kCx = 582.35, kCy = 305.25, kR = 150;

std::string moveTo(int deg) {
  // DEG runs clockwise from the top, and screen y grows downwards, hence the minus on the cosine.
  // 0 gives (582.35, 155.25) and 90 gives (732.35, 305.25).
  double a = deg * M_PI / 180;
  return "move " + std::to_string(kCx + kR * std::sin(a)) + " " +
         std::to_string(kCy - kR * std::cos(a)) + "\n";
}

// Drags hole 1 round from rest in steps of 5 degrees, ending at `to`.
std::string turn(int to) {
  std::string s = "down bgClip.locker_mc.l_mc.h1\n";
  int step = to > 0 ? 5 : -5;
  // The loop stops short of TO and the last move lands on it exactly: 93 goes 5, 10 and so on to
  // 90, then 93. The small moves also carry the direction, since 180 and -180 end on the same
  // point.
  for (int d = step; step > 0 ? d < to : d > to; d += step) s += moveTo(d);
  return s + moveTo(to) + "up\n";
}

TEST(Room3Dial, OnlyHoleOneStartsADrag) {
  Room3 r;
  r.show("s17");
  ASSERT_TRUE(r.run("down bgClip.locker_mc.l_mc.h2\nmove 600 200\nup\n"));
  EXPECT_EQ(r.room().at("locker_mc").rotation(), 0);
}

TEST(Room3Dial, TheFirstStepHoldsUpToNinetyThreeDegrees) {
  struct Case {
    int to;
    bool ok;
  } cases[] = {{60, true}, {93, true}, {94, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.to);
    Room3 r;
    r.show("s17");
    // The stop and marker 2 moved round so that hole 4 meets the stop at
    // `to` degrees with hole 1 short of marker 2.
    auto place = [&](const char* name, int deg) {
      double a = deg * M_PI / 180;
      r.room().at(name).setPos(kCx + kR * std::sin(a), kCy - kR * std::cos(a));
    };
    // For 93 the stop stands at 123 and for 94 at 124, both short of marker 2 at 125, so the two
    // cases differ only by the one degree under test.
    place("ro_mc", c.to + 30);
    place("ro2_mc", 125);
    ASSERT_TRUE(r.run(turn(c.to)));
    EXPECT_EQ(r.room().flag("d1"), c.ok);
    EXPECT_EQ(r.room().get("lcnt").asNumber(), c.ok ? 1 : 0);
    // The dial springs back to 0 whether or not the step counted, so the rotation cannot tell a
    // right turn from a wrong one.
    EXPECT_EQ(r.room().at("locker_mc").rotation(), 0);
  }
}

TEST(Room3Dial, FourStepsOpenWithItemNineAndLeavingRestarts) {
  Room3 r;
  r.show("s17");
  ASSERT_TRUE(r.run(turn(60) + turn(180)));
  EXPECT_EQ(r.room().get("lcnt").asNumber(), 2);
  r.show("s16");
  r.show("s17");
  EXPECT_EQ(r.room().get("lcnt").asNumber(), 0) << "each entry starts at step 1";
  // All four steps are right but item 9 is missing: d4 is set and the view stays.
  ASSERT_TRUE(r.run(turn(60) + turn(180) + turn(-180) + turn(-60) + "wait 200\n"));
  EXPECT_TRUE(r.room().flag("d4"));
  EXPECT_EQ(r.room().currentLabel(), "s17") << "item 9 is not held";
  r.take(9);
  // Only the last turn is repeated once item 9 is held, so the refused opening must not have sent
  // the dial back to step 1.
  ASSERT_TRUE(r.run(turn(-60) + "wait 150\n"));
  EXPECT_EQ(r.room().currentLabel(), "s16");
  EXPECT_TRUE(r.room().flag("a20"));
  EXPECT_FALSE(r.room().held(9));
  EXPECT_EQ(r.room().at("capLocker").currentFrame(), 2);
}

TEST(Room3Dial, ItsLampsCountTheRightTurnsAndAWrongOnePutsThemOut) {
  Room3 r;
  r.show("s17");
  // Frame 1 of the lamps is none lit, so the frame number less one is the count of lit lamps.
  auto lit = [&] { return r.room().at("lamps_mc").currentFrame() - 1; };
  EXPECT_EQ(lit(), 0);
  ASSERT_TRUE(r.run(turn(60)));
  EXPECT_EQ(lit(), 1);
  ASSERT_TRUE(r.run(turn(180)));
  EXPECT_EQ(lit(), 2);
  // After 60 and 180 the sequence goes on with -180, so another 60 is wrong and clears both lamps,
  // not just the latest.
  ASSERT_TRUE(r.run(turn(60))) << "hole 4 again where hole 3 was due";
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(r.room().at("locker_mc").rotation(), 0) << "sprung back like a right turn";
}

// The opening is the room's step, not the dial's: the four turns count even
// when the player goes back within the 100 ms.
TEST(Room3Dial, LeavingBeforeTheOpeningStillOpensIt) {
  Room3 r;
  r.take(9);
  r.show("s17");
  // The back tap follows the last turn with no wait and does reach s1. The pending opening then
  // runs from there and moves the player on to s16.
  ASSERT_TRUE(r.run(turn(60) + turn(180) + turn(-180) + turn(-60) +
                    "tap bgClip.bck_btn\nexpect bgClip label s1\nwait 150\n"));
  EXPECT_EQ(r.room().currentLabel(), "s16");
  EXPECT_TRUE(r.room().flag("a20"));
  EXPECT_FALSE(r.room().held(9));
  EXPECT_EQ(r.room().at("capLocker").currentFrame(), 2);
  EXPECT_FALSE(r.room().at("zhit6_mc").visible());
}

}  // namespace
