// Room 12 in the real game: the darkness overlay view by view, the hotspots
// that wait for the power, the circle's tap count and its reset by the back
// button, the item panels' closers, the cell pick set, and the ending, which
// completes the room once and only in "s20".
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/room.h"
#include "room_fixture.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

// The game at level 12, just entered from the level page.
struct Room12 : testing_game::RoomFixture<engine::Room> {
  Room12() : RoomFixture(12) {}

  stage::Clip* dark() { return room().find("dark"); }
  // Puts item K in the bar as its pick-up would.
  void hold(int k) {
    room().setFlag("n" + std::to_string(k));
    room().inventory().addstorage(room().icon(k), k);
    room().inventory().move_inv();
  }
  int adCalls(const std::string& kind) const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c.find(kind) != std::string::npos) ++n;
    return n;
  }
};

std::string frames(stage::Clip& parent, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    if (k > 1) s += " ";
    s += std::to_string(parent.at("s" + std::to_string(k)).currentFrame());
  }
  return s;
}

using testing_game::repeat;

// ---- darkness

TEST(Room12Darkness, EachViewChangesTheOverlayOnlyAsItsRulesSay) {
  // The overlay is one clip across the overview and "s1" to "s6": a view's
  // entry leaves whatever its rules do not name. A route starts in the dark
  // overview as the room first showed it; "+flag" sets a flag on the way.
  struct Case {
    std::vector<std::string> flags;
    std::vector<std::string> route;
    int frame;  // 0: the view has no overlay
    bool shown;
  };
  const std::vector<Case> cases = {
      {{}, {"bg1"}, 1, true},
      {{}, {"s1"}, 1, true},
      {{"ph1"}, {"bg1"}, 2, true},
      {{"ph1"}, {"s1"}, 2, true},
      {{"ph1"}, {"bg1", "s2"}, 2, true},  // the second lamp's view waits for ph2
      {{"ph1", "ph2"}, {"bg1"}, 3, true},
      {{"ph1", "ph2"}, {"s1"}, 2, true},  // "s1" knows the first lamp only
      {{"ph1", "ph2"}, {"s2"}, 3, true},
      {{"ph1", "ph2"}, {"s3"}, 1, true},  // "s3", "s4" and "s6" set no frame
      {{"ph1", "ph2"}, {"bg1", "s3", "s4"}, 3, true},
      {{"ph1"}, {"s5"}, 2, true},
      {{"ph1", "ph2"}, {"s5"}, 3, true},
      {{"ph1", "ph2"}, {"s6"}, 1, true},
      // Power on: hidden, and in the overview first sent to frame 4 at full
      // alpha, then to the lamps' frames.
      {{"ph1", "ph2", "use1"}, {"bg1"}, 3, false},
      {{"ph1", "ph2", "use1"}, {"s1"}, 2, false},
      {{"ph1", "ph2", "use1"}, {"s2"}, 3, false},
      {{"use1"}, {"s3"}, 1, false},
      {{"use1"}, {"s5"}, 1, false},
      {{"use1"}, {"s6"}, 1, false},
      // "s4" never hides it: it keeps what "s3" left.
      {{}, {"s3", "+use1", "s4"}, 1, true},
      {{"use1"}, {"s3", "s4"}, 1, false},
      // The far half of the room has no overlay.
      {{"ph1", "ph2", "use1"}, {"bg1", "s43"}, 0, false},
      {{"ph1", "ph2", "use1"}, {"bg1", "s17"}, 0, false},
  };
  for (auto& c : cases) {
    std::string name;
    for (auto& f : c.flags) name += f + " ";
    for (auto& v : c.route) name += "> " + v + " ";
    SCOPED_TRACE(name);
    Room12 r;
    r.flags(c.flags);
    for (auto& step : c.route) {
      if (step[0] == '+')
        r.flags({step.substr(1)});
      else
        r.show(step);
    }
    ASSERT_EQ(r.room().currentLabel(), c.route.back());
    stage::Clip* d = r.dark();
    if (c.frame == 0) {
      EXPECT_EQ(d, nullptr);
      continue;
    }
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->currentFrame(), c.frame);
    EXPECT_EQ(d->visible(), c.shown);
    if (c.route.back() != "bg1") {
      // Presses reach the switches, pick-ups, locks and targets beneath.
      EXPECT_FALSE(d->mouseEnabled());
      EXPECT_FALSE(d->mouseChildren());
    }
    if (!c.shown && c.route.back() == "bg1") {
      EXPECT_EQ(d->alpha(), 1);
    }
  }
}

TEST(Room12Darkness, PressesReachWhatLiesUnderTheOverlay) {
  Room12 r;
  ASSERT_TRUE(r.run(R"(
expect bgClip.dark visible true
tap bgClip.hit1
tap bgClip.object1
expect bgClip n1 true
tap bgClip.flight.light1
expect bgClip ph1 true
)"));
}

TEST(Room12Darkness, TheFarHotspotsWaitForThePower) {
  struct Case {
    std::vector<std::string> flags;
    bool farShown;
  };
  const std::vector<Case> cases = {
      {{}, false}, {{"ph1", "ph2"}, false}, {{"ph1", "ph2", "use1"}, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.flags.size());
    Room12 r;
    r.flags(c.flags);
    // On every return to the overview, not just the first.
    for (const char* there : {"s1", "bg1", "s2", "bg1"}) r.show(there);
    for (int k = 1; k <= 11; ++k) {
      SCOPED_TRACE(k);
      stage::Clip& h = r.room().at("hit" + std::to_string(k));
      EXPECT_EQ(h.visible(), k <= 5 || c.farShown);
      EXPECT_TRUE(h.handCursor());
    }
    if (c.farShown) {
      ASSERT_TRUE(r.run("tap bgClip.hit6\nexpect bgClip label s43"));
    }
  }
}

// ---- lamps

TEST(Room12Lamps, TheSecondLampLightsOnlyAfterTheFirst) {
  Room12 r;
  ASSERT_TRUE(r.run(R"(
tap bgClip.hit2
tap bgClip.slight.light2
expect bgClip ph2 false
expect bgClip.slight frame 1
wait 700
expect bgClip label s2
tap bgClip.backbtn
tap bgClip.hit1
tap bgClip.flight.light1
wait 300
expect bgClip label bg1
tap bgClip.hit2
tap bgClip.slight.light2
expect bgClip ph2 true
expect bgClip.stop_mc visible true
wait 599
expect bgClip label s2
wait 1
expect bgClip label bg1
expect bgClip.stop_mc visible false
# Lit lamps stay lit and send the room nowhere.
tap bgClip.hit1
expect bgClip.flight frame 3
tap bgClip.backbtn
tap bgClip.hit2
expect bgClip.slight frame 4
wait 1000
expect bgClip label s2
)"));
}

// ---- the circle and its tap count

TEST(Room12Circle, FourPressesInARowWithTheClueBreakIt) {
  // p: a press on the circle; b: back to the overview and in again;
  // t: item 1's clue read; e: the view entered again by the room itself
  // (as the long lock does), without the back button.
  struct Case {
    const char* steps;
    bool clueFirst;
    bool breaks;
    int count;
  };
  const std::vector<Case> cases = {
      {"pppp", true, true, 4},      {"ppp", true, false, 3},     {"pppbp", true, false, 1},
      {"pppbpppp", true, true, 4},  {"pppptp", false, false, 5}, {"pppptbpppp", false, true, 4},
      {"pppbbpppp", true, true, 4}, {"pppp", false, false, 4},   {"pppptpbpppp", false, true, 4},
      {"pppte", false, false, 3},   {"ppppte", false, true, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.steps) + (c.clueFirst ? " with the clue" : ""));
    Room12 r;
    ASSERT_TRUE(r.run("tap bgClip.hit1\ntap bgClip.object1"));
    r.flags({"ph1", "ph2", "use1", "openred"});
    if (c.clueFirst) r.flags({"ph14"});
    r.show("bg1");
    ASSERT_TRUE(r.run("tap bgClip.hit10\nexpect bgClip.circle1 frame 2"));
    for (const char* s = c.steps; *s; ++s) {
      switch (*s) {
        case 'p':
          ASSERT_TRUE(r.run("tap bgClip.circle1.circclick"));
          break;
        case 'b':
          ASSERT_TRUE(r.run("tap bgClip.backbtn\nexpect bgClip circc 0\ntap bgClip.hit10"));
          break;
        case 't':
          r.flags({"ph14"});
          break;
        case 'e':
          r.show("s17");
          break;
      }
    }
    EXPECT_EQ(r.room().get("circc").asNumber(), c.count);
    r.g.stage().advance(600);
    EXPECT_EQ(r.room().flag("ph16"), c.breaks);
    EXPECT_EQ(r.room().at("circle1").currentFrame(), c.breaks ? 5 : 2);
    EXPECT_EQ(r.room().inventory().held(1), !c.breaks) << "item 1 leaves as the circle breaks";
    EXPECT_FALSE(r.room().at("stop_mc").visible());
  }
}

TEST(Room12Circle, BackResetsTheCountInAnyViewEvenWithNothingToGoBackTo) {
  Room12 r;
  ASSERT_TRUE(r.run("tap bgClip.hit1\ntap bgClip.backbtn\nexpect bgClip label bg1"));
  r.room().set("circc", 3);
  ASSERT_TRUE(r.run(R"(
expect bgClip backArray ""
tap bgClip.backbtn
expect bgClip circc 0
expect bgClip label bg1
)"));
  r.room().set("circc", 2);
  ASSERT_TRUE(
      r.run("tap bgClip.hit3\ntap bgClip.hita1\ntap bgClip.backbtn\nexpect bgClip circc 0"));
}

TEST(Room12Circle, TheBrokenCircleStaysBrokenAndOpens) {
  Room12 r;
  ASSERT_TRUE(r.run("tap bgClip.hit1\ntap bgClip.object1"));
  r.flags({"ph1", "ph2", "use1", "openred", "ph14"});
  r.show("bg1");
  ASSERT_TRUE(r.run("tap bgClip.hit10\n" + repeat("tap bgClip.circle1.circclick", 4) + R"(
expect bgClip.stop_mc visible true
expect bgClip.circle1 frame 3
wait 300
expect bgClip.circle1 frame 4
wait 300
expect bgClip.circle1 frame 5
expect bgClip.stop_mc visible false
expect bgClip fr3 true
# Presses after the break count for nothing.
tap bgClip.circle1.circclick
expect bgClip circc 5
expect bgClip.circle1 frame 5
# Again in the view: broken at once, no second run.
tap bgClip.backbtn
tap bgClip.hit10
expect bgClip.circle1 frame 5
expect bgClip.stop_mc visible false
tap bgClip.circle1.boox
expect bgClip ph11 true
expect bgClip.circle1 frame 6
tap bgClip.circle1.zoomkey
expect bgClip label s18
tap bgClip.object12
tap bgClip.backbtn
expect bgClip.circle1 frame 6
expect bgClip.circle1.object12 visible false
tap bgClip.backbtn
expect bgClip.circle1 frame 6
expect bgClip.circle1.object12 visible false
)"));
  EXPECT_FALSE(r.room().inventory().held(1));
  EXPECT_TRUE(r.room().inventory().held(12));
}

// ---- panels

TEST(Room12Panels, EachCloserSetsTheIconAndContentByTheFlags) {
  struct Case {
    const char* name;
    int item;
    int panel;
    std::vector<std::string> flags;
    std::vector<std::string> presses;  // inside the open panel
    int iconFrame;                     // 0: the item was used up
    const char* content;               // a clip of the panel, and its frame
    int contentFrame;
  };
  const std::vector<Case> cases = {
      {"box shut", 2, 1, {}, {}, 1, "boxx", 1},
      {"box lock shown, then closed again", 2, 1, {}, {"boxx.numm"}, 1, "boxx", 1},
      {"box open", 2, 1, {"ph3", "opencal"}, {}, 2, "boxx", 3},
      {"box emptied", 2, 1, {"ph3", "opencal", "n3"}, {}, 0, "boxx", 3},
      {"note read", 6, 2, {}, {"clue.clue1"}, 2, "clue", 2},
      {"black box lock shown, then closed again", 7, 3, {}, {"blackpuzz.box"}, 1, "blackpuzz", 1},
      {"black box open", 7, 3, {"ph6", "openmatch"}, {}, 2, "blackpuzz", 3},
      {"black box emptied", 7, 3, {"ph6", "openmatch", "n8"}, {}, 0, "blackpuzz", 3},
      {"one match box", 9, 4, {}, {"matchboxes.matchbox1"}, 2, "matchboxes", 2},
      {"a later box first", 9, 4, {}, {"matchboxes.matchbox2"}, 1, "matchboxes", 1},
      {"two match boxes",
       9,
       4,
       {},
       {"matchboxes.matchbox1", "matchboxes.matchbox2"},
       3,
       "matchboxes",
       3},
      {"three match boxes: frame 5, not 4",
       9,
       4,
       {},
       {"matchboxes.matchbox1", "matchboxes.matchbox2", "matchboxes.matchbox3"},
       5,
       "matchboxes",
       5},
      {"match taken", 9, 4, {"ph7", "ph8", "ph9", "n10"}, {}, 0, "matchboxes", 1},
      {"candles cold", 8, 5, {}, {}, 1, "candles", 1},
      {"candles lit", 8, 5, {"use3"}, {}, 4, "candles", 1},
      {"fire candle taken from them", 8, 5, {"use3", "n11"}, {}, 0, "candles", 1},
      {"fire candle cold", 11, 6, {}, {}, 1, "firecandle", 1},
      {"fire candle lit", 11, 6, {"use4"}, {}, 3, "firecandle", 3},
      {"note of the circle read", 1, 7, {}, {"clue.times4"}, 2, "clue", 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room12 r;
    r.hold(c.item);
    r.flags(c.flags);
    std::string p = "bgClip.panel" + std::to_string(c.panel) + "_mc";
    std::string script = "tap bgClip.inventory.obj" + std::to_string(c.item) + "\nwait 1000\n";
    for (auto& press : c.presses) script += "tap " + p + "." + press + "\n";
    script += "tap " + p + ".close" + std::to_string(c.panel) + "\nwait 1000\n";
    ASSERT_TRUE(r.run(script));
    stage::Clip& icon = r.room().icon(c.item);
    EXPECT_EQ(r.room().inventory().held(c.item), c.iconFrame != 0);
    EXPECT_EQ(icon.visible(), c.iconFrame != 0);
    if (c.iconFrame) {
      EXPECT_EQ(icon.currentFrame(), c.iconFrame);
    }
    EXPECT_EQ(r.room()
                  .at_path(std::string("panel") + std::to_string(c.panel) + "_mc." + c.content)
                  .currentFrame(),
              c.contentFrame);
    EXPECT_FALSE(r.room().flag("panelvar1"));
  }
}

TEST(Room12Panels, AClosedBoxShowsAFreshLockWhenOpenedAgain) {
  Room12 r;
  r.hold(2);
  r.flags({"opennine"});
  ASSERT_TRUE(r.run(R"(
tap bgClip.inventory.obj2
wait 1000
tap bgClip.panel1_mc.boxx.numm
wait 300
tap bgClip.panel1_mc.boxx.puzzlee2.z1
tap bgClip.panel1_mc.boxx.puzzlee2.z1
expect bgClip.panel1_mc.boxx.puzzlee2.z1 frame 3
tap bgClip.panel1_mc.close1
wait 1000
tap bgClip.inventory.obj2
wait 1000
expect bgClip.panel1_mc.boxx frame 1
tap bgClip.panel1_mc.boxx.numm
expect bgClip.panel1_mc.boxx.puzzlee2.z1 frame 1
)"));
}

// ---- the cells of the black box

TEST(Room12Cells, SixRightCellsInAnyOrderAndAWrongOneStartsAgainAtOnce) {
  struct Case {
    const char* name;
    bool clue;
    std::vector<int> presses;
    const char* marks;  // frames of s1 .. s16 right after the presses
    int cnt;
    bool solved;
  };
  const char* none = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
  const char* six = "2 2 2 2 2 2 1 1 1 1 1 1 1 1 1 1";
  const std::vector<Case> cases = {
      {"the six right ones in any order", true, {3, 1, 6, 2, 5, 4}, six, 6, true},
      {"a right one counts once",
       true,
       {1, 1, 1, 1, 1, 1},
       "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
       1,
       false},
      {"a wrong one is never marked and unmarks the right ones",
       true,
       {1, 2, 3, 9},
       none,
       0,
       false},
      {"a right one after a wrong one counts again",
       true,
       {1, 2, 3, 9, 1},
       "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
       1,
       false},
      {"all six after a wrong one", true, {1, 16, 1, 2, 3, 4, 5, 6}, six, 6, true},
      {"no clue read: six marked, nothing opens", false, {1, 2, 3, 4, 5, 6}, six, 6, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room12 r;
    r.hold(7);
    r.hold(6);
    if (c.clue) r.flags({"ph5"});
    std::string script =
        "tap bgClip.inventory.obj7\nwait 1000\ntap bgClip.panel3_mc.blackpuzz.box\n";
    script += "wait 300\n";
    for (int k : c.presses)
      script += "tap bgClip.panel3_mc.blackpuzz.puzzleematch.s" + std::to_string(k) + "\n";
    ASSERT_TRUE(r.run(script));
    stage::Clip& set = r.room().at_path("panel3_mc.blackpuzz.puzzleematch");
    EXPECT_EQ(frames(set, 16), c.marks);
    EXPECT_EQ(set.get("cnt").asNumber(), c.cnt);
    int ads = r.adCalls("interstitial");
    r.g.stage().advance(300);
    EXPECT_EQ(r.room().flag("openmatch"), c.solved);
    EXPECT_EQ(r.room().inventory().held(6), !c.solved) << "item 6 leaves when it opens";
    EXPECT_EQ(r.room().at_path("panel3_mc.blackpuzz").currentFrame(), c.solved ? 3 : 2);
    EXPECT_EQ(ads > 0, c.solved);
    if (!c.solved) {
      // The same set stays; its pieces were not unmarked later.
      EXPECT_EQ(frames(r.room().at_path("panel3_mc.blackpuzz.puzzleematch"), 16), c.marks);
    }
  }
}

// ---- the ending

// Up to the exit door's lock with the door key, the room otherwise done.
void toTheDoor(Room12& r) {
  r.g.stage().advance(5000);  // some time in the level, for a score
  r.flags({"ph1", "ph2", "use1", "ph16", "ph11"});
  r.show("s18");
  ASSERT_TRUE(r.run("tap bgClip.object12\ntap bgClip.backbtn\ntap bgClip.backbtn"));
  ASSERT_TRUE(r.run("tap bgClip.hit11\ntap bgClip.hita5\nexpect bgClip label s19"));
}

TEST(Room12Ending, TheRoomCompletesOnceAlsoWhenBackIsPressedDuringTheDoorsRun) {
  // The door opens in two 300 ms steps; back from "s19" leads to "s20"
  // before the door would.
  for (int backAt : {-1, 100, 300, 450}) {
    SCOPED_TRACE(backAt);
    Room12 r;
    toTheDoor(r);
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj12\ntap bgClip.hitobj5\nexpect bgClip use5 true"));
    EXPECT_EQ(r.adCalls("interstitial"), 1) << "the ad is asked for at once";
    int completedAt = 600;
    if (backAt >= 0) {
      r.g.stage().advance(backAt);
      // The cover lies over the back button; this is its press, as a
      // player would make it were the button not covered.
      r.room().backfun();
      r.g.stage().flush();
      completedAt = backAt;
    } else {
      r.g.stage().advance(600);
    }
    EXPECT_EQ(r.room().currentLabel(), "s20");
    EXPECT_TRUE(r.room().completed());
    EXPECT_FALSE(r.main().options().visible());
    EXPECT_FALSE(r.room().at("backbtn").visible());
    EXPECT_TRUE(r.room().at("stop_mc").visible());
    std::string stack = r.room().member("backArray")->asString();
    r.g.stage().advance(499);
    EXPECT_EQ(r.room().member("backArray")->asString(), stack) << "s20 was entered again";
    EXPECT_EQ(r.main().currentLabel(), "addlevel");
    r.g.stage().advance(1);
    EXPECT_EQ(r.main().currentLabel(), "escapepage")
        << "500 ms after completing, at " << completedAt;
    r.g.stage().advance(2000);
    EXPECT_EQ(r.adCalls("rewarded"), 1) << "the level-complete screen was reached more than once";
    int score = r.main().gameScore(12);
    EXPECT_GT(score, 0);
    ASSERT_TRUE(
        r.run("tap Main.nextbtnn\nwait 2000\nexpect screen levelpage\nexpect store gameScore12 " +
              std::to_string(score)));
  }
}

TEST(Room12Ending, TheOverviewsPictureOfTheOpenDoorNeverCompletes) {
  Room12 r;
  r.flags({"ph1", "ph2", "use1", "use5"});
  r.show("s1");
  r.show("bg1");
  ASSERT_TRUE(r.run(R"(
expect bgClip.escapeway frame 4
wait 1500
expect screen addlevel
expect Main.options visible true
expect Main gameScore12 0
)"));
  EXPECT_FALSE(r.room().completed());
  // The open door of "s19" is a picture too; the exit of "s20" completes.
  r.show("s19");
  EXPECT_EQ(r.room().at("escapeway").currentFrame(), 4);
  EXPECT_FALSE(r.room().completed());
  r.show("s20");
  EXPECT_TRUE(r.room().completed());
}

}  // namespace
