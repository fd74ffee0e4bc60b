// Room 7 in the real game: its locks and their gates, the two press orders,
// the tile swap, the car game, the panels' closers and the two-step fuse
// box, and the ways in and out that the room keeps open or shut.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/engines/storage_engine.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

// The game at level 7, just entered from the level page.
struct Room7 : testing_game::RoomFixture<rooms::StorageRoom> {
  Room7() : RoomFixture(7) {}
  // Puts item K in the bar as its pick-up would.
  void hold(int k) {
    // The flag and the bar entry are separate records. held() reads the bar alone, while the
    // room's own rules may read the flag, so a test that wants an item fully picked up needs both.
    room().setFlag("th" + std::to_string(k));
    room().inventory().addstorage(room().icon(k), k);
    room().inventory().move_inv();
  }
  bool held(int k) { return room().inventory().held(k); }
  // Counts calls since the game was created, not since the last check, so a test that needs the
  // ads of one action takes the count before it and compares the difference.
  int ads() const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c.find("inter") != std::string::npos) ++n;
    return n;
  }
  stage::Clip& at(const std::string& path) { return room().at_path(path); }
};

using testing_game::repeat;

// Presses that take each dial of a lock from its start to its target.
std::string presses(const std::string& lock, const std::vector<int>& n) {
  // Entry i belongs to button s(i+1), and a zero adds no tap. For soll3, {3, 0, 2, 1} gives three
  // taps on s1, none on s2, two on s3 and one on s4, dial by dial.
  std::string s;
  for (size_t i = 0; i < n.size(); ++i)
    s += repeat("tap bgClip." + lock + ".s" + std::to_string(i + 1), n[i]);
  return s;
}

// ---- the locks and their gates

TEST(Room7Locks, EachOpensOnItsCodeOnlyOnceItsGateHolds) {
  struct Case {
    std::string lock, view;
    std::vector<int> presses;  // from the start faces to the target
    std::vector<std::string> gateFlags;
    // The item is held from the start, but its icon is set to this face only after the code has
    // been tried once without the gate.
    int faceItem, face;  // 0: no face gate
    std::string solved, after;
    int removed;  // 0: none
    bool ad;
  };
  const std::vector<Case> cases = {
      {"soll1", "zoom6", {3, 7, 5, 6}, {}, 1, 10, "open1", "zoom35", 1, true},
      {"soll2", "zoom14", {15, 11, 20, 12, 1}, {}, 2, 2, "open2", "zoom12", 2, true},
      {"soll3", "zoom26", {3, 0, 2, 1}, {"cl1"}, 0, 0, "open3", "zoom35", 0, true},
      {"soll4", "zoom5", {5, 2, 3, 8}, {}, 4, 2, "open4", "zoom35", 4, true},
      {"soll5", "zoom39", {4, 5, 6, 2, 3, 1, 0}, {"open16"}, 0, 0, "open5", "zoom37", 0, false},
      {"soll8", "zoom30", {3, 5, 1}, {}, 3, 2, "open8", "zoom30", 3, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.lock);
    Room7 r;
    if (c.faceItem) r.hold(c.faceItem);
    r.show(c.view);
    // The 150 ms let the lock arm after the view's entry. The 400 ms outlast the delay between a
    // solving press and its opening, so an opening that came late would still be caught below.
    ASSERT_TRUE(r.run("wait 150\n" + presses(c.lock, c.presses) + "wait 400\n"));
    // The right code without the gate only turns the dials.
    EXPECT_FALSE(r.room().flag(c.solved));
    EXPECT_EQ(r.room().currentLabel(), c.view);
    // The dials still stand on the right code here, so from now on the gate is the one thing that
    // changed.
    r.flags(c.gateFlags);
    if (c.faceItem) r.room().setIconFace(c.faceItem, c.face);
    int before = r.ads();
    // A full turn of the last dial that moved leaves the code again.
    int last = 0;
    // Dials with no presses are passed over: for soll5, whose seventh count is 0, this gives 6,
    // and for soll3, whose second is 0, it gives 4.
    for (size_t i = 0; i < c.presses.size(); ++i)
      if (c.presses[i]) last = int(i) + 1;
    // Faces per dial, which is also the number of presses that bring a dial back to where it was.
    // For soll8, seven taps on s3 leave the code with the first and reach it again with the
    // seventh.
    int faces = c.lock == "soll2"                        ? 26
                : c.lock == "soll3"                      ? 4
                : c.lock == "soll1" || c.lock == "soll4" ? 10
                                                         : 7;
    ASSERT_TRUE(r.run(repeat("tap bgClip." + c.lock + ".s" + std::to_string(last), faces)));
    // Read before the wait, so the ad must come from the press itself and not from the delayed
    // opening. One ad in the whole turn also means that the faces passed on the way asked for
    // none.
    EXPECT_EQ(r.ads() - before, c.ad ? 1 : 0);
    ASSERT_TRUE(r.run("wait 350\n"));
    EXPECT_TRUE(r.room().flag(c.solved));
    // Five of the locks lead out to another view, but soll8 opens where it stands, so its label is
    // the same before and after.
    EXPECT_EQ(r.room().currentLabel(), c.after);
    if (c.removed) {
      EXPECT_FALSE(r.held(c.removed));
    }
  }
}

TEST(Room7Locks, TheWheelBoxOpensInPlaceAndOffersItsPieces) {
  Room7 r;
  r.hold(3);
  r.room().setIconFace(3, 2);
  r.show("zoom30");
  // The wheels' faces are read from lk1 to lk3, while the presses go to s1 to s3.
  EXPECT_EQ(r.at("soll8.lk1").currentFrame(), 5);
  EXPECT_EQ(r.at("soll8.lk2").currentFrame(), 2);
  EXPECT_EQ(r.at("soll8.lk3").currentFrame(), 7);
  // Armed at once: no wait before the first press.
  ASSERT_TRUE(r.run(presses("soll8", {3, 5, 1}) + "wait 350\n"));
  EXPECT_EQ(r.at("box").currentFrame(), 3);
  ASSERT_TRUE(r.run("tap bgClip.box.thing23\ntap bgClip.box.thing21\n"));
  EXPECT_TRUE(r.held(23));
  EXPECT_TRUE(r.held(21));
  // The overview has its own copy of the box, which must show the same open frame and leave out
  // the piece already taken.
  r.show("bg1");
  EXPECT_EQ(r.at("farbox").currentFrame(), 3);
  EXPECT_FALSE(r.at("farbox.thing23").visible());
}

TEST(Room7Locks, LeavingWithinTheDelayDropsTheOpening) {
  Room7 r;
  r.flags({"cl1"});
  r.show("zoom26");
  // The last tap completes the code with the gate flag set, so the opening is already pending when
  // the 100 ms have passed.
  ASSERT_TRUE(r.run("wait 150\n" + presses("soll3", {3, 0, 2, 1}) + "wait 100\n"));
  ASSERT_TRUE(r.run("tap bgClip.back_btn\nwait 400\n"));
  // The flag is what tells the two outcomes apart: the back button and a completed opening both
  // lead to "zoom35", so the label alone would prove nothing.
  EXPECT_FALSE(r.room().flag("open3"));
  EXPECT_EQ(r.room().currentLabel(), "zoom35");
  // A fresh lock, all dials on their first face.
  r.show("zoom26");
  EXPECT_EQ(r.at("soll3.s1").currentFrame(), 1);
  EXPECT_EQ(r.at("soll3.s4").currentFrame(), 1);
}

// ---- press orders

TEST(Room7PressOrders, TheCupboardsCountingButtons) {
  struct Case {
    std::string name;
    int gaugeFace;
    std::vector<int> buttons;
    // Starts at 1 and goes up by one with each press accepted, so the nine right presses end at 10
    // and the first four at 5. A wrong press puts it back to 1.
    int aa;  // progress after the presses
    bool opens;
  };
  // The order is s1 twice, s2 four times, s3 three times. In "C before B's four" the first five
  // presses bring the progress to 6, then s3 comes one s2 too early and drops it to 1.
  const std::vector<Case> cases = {
      {"the right entry", 3, {1, 1, 2, 2, 2, 2, 3, 3, 3}, 10, true},
      {"gauge not full", 2, {1, 1, 2, 2, 2, 2, 3, 3, 3}, 1, false},
      {"gauge empty", 1, {1}, 1, false},
      {"C before B's four", 3, {1, 1, 2, 2, 2, 3}, 1, false},
      {"A a third time", 3, {1, 1, 1}, 1, false},
      {"B a fifth time", 3, {1, 1, 2, 2, 2, 2, 2}, 1, false},
      {"B first", 3, {2}, 1, false},
      {"half way", 3, {1, 1, 2, 2}, 5, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room7 r;
    r.hold(6);
    r.room().setIconFace(6, c.gaugeFace);
    r.show("zoom44");
    std::string s = "wait 150\n";
    for (int b : c.buttons) s += "tap bgClip.soll6.s" + std::to_string(b) + "\n";
    ASSERT_TRUE(r.run(s));
    // Read straight after the presses, before the delayed step of a right entry can change the
    // view.
    EXPECT_EQ(r.at("soll6").get("aa").asNumber(), c.aa);
    ASSERT_TRUE(r.run("wait 350\n"));
    EXPECT_EQ(r.room().flag("open6"), c.opens);
    // The gauge is used up by the opening and by nothing else here: each failed entry leaves it in
    // the bar.
    EXPECT_EQ(r.held(6), !c.opens);
    EXPECT_EQ(r.room().currentLabel(), c.opens ? "zoom43" : "zoom44");
  }
}

TEST(Room7PressOrders, AResetShowsEveryCountingButtonUnpressed) {
  Room7 r;
  r.hold(6);
  r.room().setIconFace(6, 3);
  r.show("zoom44");
  ASSERT_TRUE(r.run("wait 150\ntap bgClip.soll6.s1\ntap bgClip.soll6.s1\ntap bgClip.soll6.s2\n"));
  EXPECT_EQ(r.at("soll6.s2").currentFrame(), 2);
  // s2 has been pressed once of its four times, so s3 is wrong here and resets the count. The
  // buttons must go back with it, or they would show presses that no longer count.
  ASSERT_TRUE(r.run("tap bgClip.soll6.s3\n"));
  for (const char* b : {"soll6.s1", "soll6.s2", "soll6.s3"}) EXPECT_EQ(r.at(b).currentFrame(), 1);
}

TEST(Room7PressOrders, TheDoorsTenButtons) {
  struct Case {
    std::string name;
    int cardFace;
    std::vector<int> buttons;
    // Both signs are checked on all ten buttons, so a reset that cleared the frame but left the
    // glow, or the other way round, would fail.
    std::vector<int> lit;  // buttons on frame 2 with the glow afterwards
    bool opens;
  };
  // The buttons go in the order 1, 2, 3, 4. With the card at face 1 even the right first button
  // stays dark, so the gate is felt from the first press and not just at the end.
  const std::vector<Case> cases = {
      {"the right entry", 2, {1, 2, 3, 4}, {1, 2, 3, 4}, true},
      {"a wrong one clears all", 2, {1, 2, 5}, {}, false},
      {"the second first", 2, {2}, {}, false},
      {"card not read", 1, {1}, {}, false},
      {"three of four", 2, {1, 2, 3}, {1, 2, 3}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room7 r;
    r.hold(7);
    r.room().setIconFace(7, c.cardFace);
    r.show("zoom48");
    std::string s = "wait 150\n";
    for (int b : c.buttons) s += "tap bgClip.soll7.s" + std::to_string(b) + "\n";
    int before = r.ads();
    // No wait follows the taps, because the lit buttons have to be read while "zoom48" is still
    // shown; the opening moves on to "zoom45".
    ASSERT_TRUE(r.run(s));
    for (int k = 1; k <= 10; ++k) {
      bool lit = std::find(c.lit.begin(), c.lit.end(), k) != c.lit.end();
      stage::Clip& b = r.at("soll7.s" + std::to_string(k));
      EXPECT_EQ(b.currentFrame(), lit ? 2 : 1) << "button " << k;
      EXPECT_EQ(b.glow().has_value(), lit) << "button " << k;
    }
    EXPECT_EQ(r.ads() - before, c.opens ? 1 : 0);
    ASSERT_TRUE(r.run("wait 350\n"));
    EXPECT_EQ(r.room().flag("open7"), c.opens);
    EXPECT_EQ(r.room().currentLabel(), c.opens ? "zoom45" : "zoom48");
  }
}

TEST(Room7PressOrders, PressesBeforeArmingAndAfterSuccess) {
  Room7 r;
  r.hold(7);
  r.room().setIconFace(7, 2);
  r.show("zoom48");
  // Within 100 ms of the view's entry nothing answers.
  ASSERT_TRUE(r.run("tap bgClip.soll7.s1\n"));
  EXPECT_EQ(r.at("soll7.s1").currentFrame(), 1);
  int before = r.ads();
  // The first four taps solve the lock and the next four repeat the whole code inside the delay,
  // which would ask for a second ad and open twice if the lock still listened.
  ASSERT_TRUE(
      r.run("wait 150\ntap bgClip.soll7.s1\ntap bgClip.soll7.s2\ntap bgClip.soll7.s3\n"
            "tap bgClip.soll7.s4\ntap bgClip.soll7.s1\ntap bgClip.soll7.s2\n"
            "tap bgClip.soll7.s3\ntap bgClip.soll7.s4\n"));
  // The success is acted on once, whatever is pressed in its 300 ms.
  EXPECT_EQ(r.ads() - before, 1);
  ASSERT_TRUE(r.run("wait 350\n"));
  EXPECT_TRUE(r.room().flag("open7"));
  // The label would read "zoom45" after a second entry too, so the length of the back list is
  // checked as well.
  EXPECT_EQ(r.room().backArray().size(), 2u);  // "zoom45" entered once
}

// ---- the tile swap

TEST(Room7TileSwap, DealSwapsAndSuccess) {
  Room7 r;
  // The nine flags use3 to use11 together bring place3 to frame 2, the one with the tiles to swap.
  for (int u = 3; u <= 11; ++u) r.flags({"use" + std::to_string(u)});
  // Set before the view is shown, since the deal is made on entering it. A fixed value keeps the
  // deal the same on every run.
  ASSERT_TRUE(r.run("random 0.37\n"));
  r.show("zoom32");
  ASSERT_EQ(r.at("place3").currentFrame(), 2);
  // Indexed by frame, with slot 0 left over. Nine tiles with each frame from 1 to 9 seen exactly
  // once make the deal a true reordering, without which the swaps below could not reach the
  // solution.
  std::vector<int> seen(10, 0);
  for (int k = 1; k <= 9; ++k)
    ++seen[size_t(r.at("place3.soll9.s" + std::to_string(k)).currentFrame())];
  for (int f = 1; f <= 9; ++f) EXPECT_EQ(seen[size_t(f)], 1) << "frame " << f;

  // The same tile twice swaps nothing and leaves nothing picked.
  int f1 = r.at("place3.soll9.s1").currentFrame();
  int f2 = r.at("place3.soll9.s2").currentFrame();
  // The second tap on s1 drops the pick made by the first, so the tap on s2 starts a new pick
  // instead of completing a swap.
  ASSERT_TRUE(r.run(
      "tap bgClip.place3.soll9.s1\ntap bgClip.place3.soll9.s1\ntap bgClip.place3.soll9.s2\n"));
  EXPECT_EQ(r.at("place3.soll9.s1").currentFrame(), f1);
  EXPECT_EQ(r.at("place3.soll9.s2").currentFrame(), f2);
  // s2 is still picked from the run before, so this single tap completes the swap of s1 and s2.
  ASSERT_TRUE(r.run("tap bgClip.place3.soll9.s1\n"));
  EXPECT_EQ(r.at("place3.soll9.s1").currentFrame(), f2);
  EXPECT_EQ(r.at("place3.soll9.s2").currentFrame(), f1);

  // Put it right by swaps; the last press solves it.
  int before = r.ads();
  // Places below k are already right, so the search for frame k starts at k. If frame 1 lies on
  // s4, tapping s1 and s4 puts it home; a tile already in place gets no taps, since a needless
  // pick would upset the pairs that follow.
  for (int k = 1; k <= 9; ++k) {
    for (int j = k; j <= 9; ++j) {
      if (r.at("place3.soll9.s" + std::to_string(j)).currentFrame() != k) continue;
      if (j != k) {
        ASSERT_TRUE(r.run("tap bgClip.place3.soll9.s" + std::to_string(k) +
                          "\ntap bgClip.place3.soll9.s" + std::to_string(j) + "\n"));
      }
      break;
    }
  }
  EXPECT_EQ(r.ads() - before, 1);
  ASSERT_TRUE(r.run("wait 350\n"));
  EXPECT_TRUE(r.room().flag("open9"));
  EXPECT_EQ(r.room().currentLabel(), "zoom31");
}

TEST(Room7TileSwap, AnOrderedDealSolvesOnTheFirstPress) {
  Room7 r;
  for (int u = 3; u <= 11; ++u) r.flags({"use" + std::to_string(u)});
  ASSERT_TRUE(r.run("random 0\n"));
  r.show("zoom32");
  // One tap only picks a tile and swaps nothing, yet it opens the lock: the order is checked on a
  // press, not just after a swap. The view's entry alone does not solve an ordered deal.
  ASSERT_TRUE(r.run("tap bgClip.place3.soll9.s5\nwait 350\n"));
  EXPECT_TRUE(r.room().flag("open9"));
}

// The swap returns to "zoom31"; its way in stays until the opened frame's
// two items have been taken, or they could never be.
TEST(Room7TileSwap, TheWayBackInStaysUntilItsItemsAreTaken) {
  Room7 r;
  for (int u = 3; u <= 11; ++u) r.flags({"use" + std::to_string(u)});
  r.flags({"open9"});
  r.show("zoom31");
  // With open9 set the lock itself is done, so the link is now kept for thing8 and thing4 alone.
  EXPECT_TRUE(r.at("zss1").visible());
  ASSERT_TRUE(r.run("tap bgClip.zss1\n"));
  EXPECT_EQ(r.at("place3").currentFrame(), 3);
  ASSERT_TRUE(r.run("tap bgClip.place3.thing8\ntap bgClip.place3.thing4\ntap bgClip.back_btn\n"));
  EXPECT_EQ(r.room().currentLabel(), "zoom31");
  EXPECT_FALSE(r.at("zss1").visible());
}

// ---- the car game

struct CarGame : Room7 {
  // The way in is the real one, through the link on place14, which use14 makes ready. EXPECT_TRUE
  // is used because the ASSERT macros return from the function and cannot stand in a constructor.
  CarGame() {
    flags({"use14"});
    show("zoom35");
    EXPECT_TRUE(run("tap bgClip.place14.zss1\nwait 150\n"));
  }
  stage::Clip& car() { return at("soll10.car"); }
  stage::Clip& track() { return at("soll10.mcc"); }
  // Keeps the obstacles off the road.
  void clearRoad() {
    // A hidden obstacle does not hit the car, so a test can look at the steering alone.
    for (int k = 1; k <= 4; ++k) at("soll10.mcc.mn.d" + std::to_string(k)).setVisible(false);
  }
};

TEST(Room7CarDodge, SteeringStopsAtItsLimits) {
  struct Case {
    const char* button;
    double from;
    std::vector<double> xs;  // after each frame
  };
  // The car moves four units a frame. From -166 two steps reach -174 and the third frame adds
  // nothing; on the other side it stops at 184, so the two limits are not mirror images.
  const std::vector<Case> cases = {
      {"s1", -166, {-170, -174, -174}},
      {"s2", 176, {180, 184, 184}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    CarGame r;
    ASSERT_EQ(r.room().currentLabel(), "zoom36");
    EXPECT_FALSE(r.at("back_btn").visible());
    r.car().setX(c.from);
    ASSERT_TRUE(r.run(std::string("down bgClip.soll10.") + c.button + "\n"));
    for (double x : c.xs) {
      // Put back before each frame, so that the running track brings neither an obstacle nor the
      // game's end into the steering check.
      r.track().gotoAndStop(2);
      r.clearRoad();
      ASSERT_TRUE(r.run("frames 1\n"));
      EXPECT_EQ(r.car().x(), x);
    }
  }
}

TEST(Room7CarDodge, TheLaterPressWinsAndAReleaseAnywhereStops) {
  CarGame r;
  r.track().stop();
  r.clearRoad();
  // The button is never released, so the car goes on moving: two frames at four units take it from
  // 0 to -8.
  ASSERT_TRUE(r.run("down bgClip.soll10.s1\nframes 2\n"));
  EXPECT_EQ(r.car().x(), -8);
  // s1 has had no release, yet the newer press alone counts: three frames to the right take the
  // car from -8 to 4.
  ASSERT_TRUE(r.run("down bgClip.soll10.s2\nframes 3\n"));
  EXPECT_EQ(r.car().x(), 4);
  // The pointer leaves the button before it is let go, so the release lands elsewhere and must
  // still end the steering.
  ASSERT_TRUE(r.run("move 600 100\nup\nframes 3\n"));
  EXPECT_EQ(r.car().x(), 4);
}

TEST(Room7CarDodge, ACrashRestartsTheTrackAfterTwoSecondsWithTheCarWhereItWas) {
  // Goes frame by frame so that the loop ends on the very frame of the crash, when the car leaves
  // its frame 1. The limit of 100 keeps a missing crash from looping without end.
  CarGame r;
  // The first obstacle comes down the middle lane, where the car stands.
  for (int f = 0; f < 100 && r.car().currentFrame() == 1; ++f) ASSERT_TRUE(r.run("frames 1\n"));
  ASSERT_EQ(r.car().currentFrame(), 2);
  int stoppedAt = r.track().currentFrame();
  EXPECT_LT(stoppedAt, 254);
  EXPECT_FALSE(r.track().playing());
  // 1900 ms fall just short of the two seconds and the 150 ms below carry past them, which pins
  // the restart between the two waits.
  ASSERT_TRUE(r.run("wait 1900\n"));
  EXPECT_EQ(r.track().currentFrame(), stoppedAt);
  r.car().setX(120);  // out of the lane, so the restart does not crash at once
  ASSERT_TRUE(r.run("wait 150\n"));
  EXPECT_EQ(r.car().currentFrame(), 1);
  EXPECT_TRUE(r.track().playing());
  // Not exactly the first frame, because the track has already played on for the rest of the 150
  // ms.
  EXPECT_LT(r.track().currentFrame(), 10);
  EXPECT_EQ(r.car().x(), 120);
  EXPECT_FALSE(r.room().flag("open16"));
}

TEST(Room7CarDodge, FromFrame254NothingCrashesAnd291EndsTheGame) {
  CarGame r;
  r.track().gotoAndPlay(254);
  ASSERT_TRUE(r.run("frames 1\n"));
  // An obstacle on the car now changes nothing.
  stage::Clip& d = r.at("soll10.mcc.mn.d1");
  // Stopped so that the obstacle stays where it is put while the frames run.
  r.track().stop();
  d.setVisible(true);
  // The obstacle's height is measured inside the track, so the track's own y is taken off to lay
  // it level with the car.
  d.setPos(r.car().x(), r.car().y() - r.track().y());
  ASSERT_TRUE(r.run("down bgClip.soll10.s2\nframes 3\n"));
  EXPECT_EQ(r.car().currentFrame(), 1);
  EXPECT_EQ(r.car().x(), 0);  // the car no longer moves
  int before = r.ads();
  r.track().play();
  // From 254 to 291 are 37 frames, so 40 are enough to reach the end.
  ASSERT_TRUE(r.run("frames 40\n"));
  EXPECT_TRUE(r.room().flag("open16"));
  EXPECT_EQ(r.room().currentLabel(), "zoom35");
  EXPECT_EQ(r.at("place14").currentFrame(), 4);
  EXPECT_EQ(r.ads(), before);
}

// ---- items, panels and uses

TEST(Room7Panels, TheReelNeedsTwoWindsAndItsLockTheSecond) {
  Room7 r;
  r.hold(1);
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj1\nwait 600\ntap bgClip.panel1.content.zs1\n"
            "tap bgClip.panel1.content.zs1\nwait 700\n"));
  // A click while it winds does nothing: one wind, face 5.
  EXPECT_EQ(r.at("panel1.content").currentFrame(), 15);
  // Half way: soll1 needs this icon at face 10, which is why the right code fails further down.
  EXPECT_EQ(r.room().iconFace(1), 5);
  ASSERT_TRUE(r.run("tap bgClip.panel1.close1\nwait 600\n"));
  r.show("zoom6");
  ASSERT_TRUE(r.run("wait 150\n" + presses("soll1", {3, 7, 5, 6}) + "wait 400\n"));
  EXPECT_FALSE(r.room().flag("open1"));
  // One click is enough now, so the first wind has outlasted the closing of the panel.
  ASSERT_TRUE(r.run(
      "tap bgClip.storagedevice.stobj1\nwait 600\ntap bgClip.panel1.content.zs1\nwait 700\n"));
  EXPECT_EQ(r.at("panel1.content").currentFrame(), 32);
  EXPECT_EQ(r.room().iconFace(1), 10);
}

TEST(Room7Panels, TheDishLeavesOnceItsCrankIsTakenEvenAfterTheReelsLock) {
  Room7 r;
  r.hold(1);
  r.hold(5);
  r.hold(10);
  // freefun1 (the reel's lock) runs first, as in play.
  r.room().freefun(1);
  EXPECT_FALSE(r.held(1));
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj5\nwait 600\ntap bgClip.panel5.close5\nwait 600\n"));
  EXPECT_TRUE(r.held(5));
  EXPECT_TRUE(r.room().icon(5).visible());
  // Item 10 goes onto the dish and turns it to the frame that offers thing11. Closing the panel at
  // this point must still keep the dish, or the piece in it would be lost.
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj5\nwait 600\n"
            "tap bgClip.storagedevice.stobj10\ntap bgClip.panel5.content.hitstobj18\n"));
  EXPECT_EQ(r.at("panel5.content.objj").currentFrame(), 2);
  EXPECT_FALSE(r.at("panel5.content.hitstobj18").visible());
  ASSERT_TRUE(r.run("tap bgClip.panel5.close5\nwait 600\n"));
  EXPECT_TRUE(r.held(5));  // the crank still lies in the dish
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj5\nwait 600\n"
            "tap bgClip.panel5.content.objj.thing11\ntap bgClip.panel5.close5\nwait 600\n"));
  EXPECT_FALSE(r.held(5));
  EXPECT_TRUE(r.held(11));
}

// Each once-only removal has its own guard, and the dish's closer its own.
TEST(Room7Panels, EachRemovalSetsItsOwnGuardOnce) {
  struct Case {
    int freefun, item;
    std::string guard;
  };
  // The number passed to freefun is not the item's: 3 removes item 4, and 6 removes item 3.
  const Case cases[] = {{1, 1, "fr2"}, {2, 2, "fr3"}, {3, 4, "fr4"},
                        {4, 6, "fr6"}, {5, 7, "fr8"}, {6, 3, "fr9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guard);
    Room7 r;
    r.hold(c.item);
    r.room().freefun(c.freefun);
    EXPECT_FALSE(r.held(c.item));
    // Looks at all nine flags, so a removal that also set another's guard, and so blocked it,
    // would fail here.
    for (int g = 1; g <= 9; ++g) {
      std::string f = "fr" + std::to_string(g);
      EXPECT_EQ(r.room().flag(f), f == c.guard) << f;
    }
    // Once only: the item taken again stays.
    r.hold(c.item);
    r.room().freefun(c.freefun);
    EXPECT_TRUE(r.held(c.item));
  }
  Room7 r;
  r.hold(5);
  // The flag alone counts as the crank being taken; item 11 is not in the bar, yet closing the
  // panel now removes the dish.
  r.room().setFlag("th11");
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj5\nwait 600\ntap bgClip.panel5.close5\nwait 600\n"));
  EXPECT_FALSE(r.held(5));
  EXPECT_TRUE(r.room().flag("fr1"));
}

TEST(Room7Panels, TheGaugeTakesTheRedPinFirst) {
  Room7 r;
  r.hold(6);
  r.hold(12);
  r.hold(13);
  // Item 13 is offered first and refused: it stays in the bar and the gauge keeps face 1.
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj6\nwait 600\n"
            "tap bgClip.storagedevice.stobj13\ntap bgClip.panel6.content.hitstobj19\n"));
  EXPECT_TRUE(r.held(13));
  EXPECT_EQ(r.room().iconFace(6), 1);
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj12\ntap bgClip.panel6.content.hitstobj19\n"
            "tap bgClip.storagedevice.stobj13\ntap bgClip.panel6.content.hitstobj19\n"));
  EXPECT_FALSE(r.held(12));
  EXPECT_FALSE(r.held(13));
  EXPECT_EQ(r.at("panel6.content.objj").currentFrame(), 3);
  // Face 3 is the full gauge that the cupboard's counting buttons ask for.
  EXPECT_EQ(r.room().iconFace(6), 3);
}

TEST(Room7Uses, TheFuseComesBackUntilTheCapShutsItIn) {
  Room7 r;
  r.hold(9);
  r.hold(8);
  r.hold(16);
  r.show("zoom35");
  // The plug waits for the power.
  ASSERT_TRUE(r.run("tap bgClip.storagedevice.stobj16\ntap bgClip.place14.hitstobj14\n"));
  EXPECT_TRUE(r.held(16));
  ASSERT_TRUE(r.run("tap bgClip.storagedevice.stobj9\ntap bgClip.place12.hitstobj12\n"));
  EXPECT_TRUE(r.room().flag("use12"));
  // Hidden but still held: the fuse lies in the box without being used up, which is what lets the
  // room give it back.
  EXPECT_FALSE(r.room().icon(9).visible());
  EXPECT_TRUE(r.held(9));
  // Leaving the view undoes the half-finished step. The icon returns and place12 is back on frame
  // 1 at the next visit, so the player cannot lose the fuse.
  ASSERT_TRUE(r.run("tap bgClip.back_btn\n"));
  EXPECT_TRUE(r.room().icon(9).visible());
  r.show("zoom35");
  EXPECT_EQ(r.at("place12").currentFrame(), 1);
  // Fuse, link and cap in one visit, since leaving in between would start the step again. After
  // the cap both items are gone for good.
  ASSERT_TRUE(
      r.run("tap bgClip.storagedevice.stobj9\ntap bgClip.place12.hitstobj12\n"
            "tap bgClip.place12.zss1\ntap bgClip.storagedevice.stobj8\n"
            "tap bgClip.place12.hitstobj13\nwait 700\n"));
  EXPECT_FALSE(r.held(9));
  EXPECT_FALSE(r.held(8));
  EXPECT_EQ(r.at("place12").currentFrame(), 6);
  r.show("bg1");
  EXPECT_FALSE(r.room().icon(9).visible());
}

TEST(Room7Uses, TheCrankBoxForgetsTurnsButNotItsOpening) {
  Room7 r;
  r.flags({"use15"});
  r.show("zoom40");
  // One frame a turn from frame 2, so three turns reach frame 5.
  ASSERT_TRUE(r.run(repeat("tap bgClip.place15.zss1", 3)));
  EXPECT_EQ(r.at("place15").currentFrame(), 5);
  r.show("bg1");
  r.show("zoom40");
  EXPECT_EQ(r.at("place15").currentFrame(), 2);
  // Six turns from frame 2 reach frame 8 and set use16. That flag is what survives leaving the
  // view, while the frames of an unfinished try do not.
  ASSERT_TRUE(r.run(repeat("tap bgClip.place15.zss1", 6)));
  EXPECT_TRUE(r.room().flag("use16"));
  r.show("bg1");
  r.show("zoom40");
  EXPECT_EQ(r.at("place15").currentFrame(), 8);
}

// ---- ways in and out

TEST(Room7Views, TheSafesInsideIsLeftOnlyWithTheWordCard) {
  Room7 r;
  r.show("zoom8");
  EXPECT_FALSE(r.at("back_btn").visible());
  // Taking the card is what brings the back button into view, so the player cannot leave the safe
  // without it.
  ASSERT_TRUE(r.run("tap bgClip.thing2\n"));
  EXPECT_TRUE(r.room().flag("fr10"));
  EXPECT_TRUE(r.at("back_btn").visible());
  ASSERT_TRUE(r.run("tap bgClip.back_btn\n"));
  EXPECT_EQ(r.room().currentLabel(), "bg1");
}

TEST(Room7Views, ThePosterArmsTheMiddleLockAndTheOverviewHidesTakenThings) {
  Room7 r;
  // Just visiting the view behind hit6 sets cl1, the flag that gates soll3; nothing is taken or
  // solved there.
  ASSERT_TRUE(
      r.run("tap bgClip.hit6\ntap bgClip.back_btn\ntap bgClip.hit1\ntap bgClip.thing1\n"
            "tap bgClip.back_btn\n"));
  EXPECT_TRUE(r.room().flag("cl1"));
  EXPECT_FALSE(r.at("dthing1").visible());
  EXPECT_TRUE(r.at("dthing5").visible());
  // One flag for each of the three locks reached from "zoom35"; once a lock is solved, its link is
  // hidden.
  r.flags({"open1", "open3", "open4"});
  r.show("zoom35");
  for (const char* z : {"zss1", "zss2", "zss3"}) EXPECT_FALSE(r.at(z).visible()) << z;
}

TEST(Room7Ending, TheUnlockedDoorKeepsItsStateWhenTheWallIsLeft) {
  Room7 r;
  r.flags({"open7"});
  r.hold(17);
  r.show("zoom45");
  EXPECT_EQ(r.at("place17").currentFrame(), 2);
  EXPECT_FALSE(r.at("zss3").visible());
  ASSERT_TRUE(r.run("tap bgClip.storagedevice.stobj17\ntap bgClip.place17.hitstobj17\n"));
  EXPECT_FALSE(r.held(17));
  EXPECT_EQ(r.at("place17").currentFrame(), 3);
  // Unlocking hides the back button for the moment. It is there again once the wall has been left
  // through zss2 and entered anew, with the door still on frame 3.
  EXPECT_FALSE(r.at("back_btn").visible());
  ASSERT_TRUE(r.run("tap bgClip.zss2\ntap bgClip.back_btn\ntap bgClip.hit14\n"));
  EXPECT_EQ(r.at("place17").currentFrame(), 3);
  EXPECT_TRUE(r.at("back_btn").visible());
  // The unlocked door alone does not complete the level: a score comes only with the exit door.
  EXPECT_FALSE(r.main().gameScore(7) > 0);
}

TEST(Room7Ending, TheExitDoorEndsTheLevelOnceWithItsScore) {
  Room7 r;
  r.flags({"open7", "use17"});
  r.show("zoom49");
  EXPECT_FALSE(r.at("back_btn").visible());
  // The 3000 ms give the level some time to count. The second tap follows at once, to show that
  // the pending ending is not started twice.
  ASSERT_TRUE(r.run("wait 3000\ntap bgClip.exitdoor.zss1\ntap bgClip.exitdoor.zss1\nwait 250\n"));
  EXPECT_EQ(r.room().currentLabel(), "zoom45");
  EXPECT_EQ(r.room().backArray().size(), 2u);  // "zoom45" entered once
  EXPECT_EQ(r.at("place17").currentFrame(), 4);
  EXPECT_FALSE(r.main().options().visible());
  EXPECT_FALSE(r.at("back_btn").visible());
  int score = r.main().gameScore(7);
  EXPECT_GT(score, 0);
  // The score must follow from the level's own counted time, not merely be above zero.
  EXPECT_EQ(score, shell::Main::scoreOf(r.main().timeCount(7)));
  // The wall's links lie under the completion's cover: no second ending.
  r.show("zoom46");
  r.show("zoom45");
  ASSERT_TRUE(r.run("wait 450\nexpect screen escapepage\n"));
  EXPECT_EQ(r.main().gameScore(7), score);
}

}  // namespace
