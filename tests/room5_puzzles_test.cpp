// Room 5's puzzles: the press order in item 4's panel, the pair moving in
// item 7's panel, the tile swap on the book, and the two dial locks.
#include "engine/tile_swap.h"
#include "room5_support.h"

using room5_test::frames;
using room5_test::Room5;

namespace {

const std::string kPegs = "panel4_mc.r_mc.f_mc.p_mc.s";
const std::string kButtons = "panel2_mc.obj4.f_mc.s";

// Item 7's panel open with item 5 used on its tray: the pegs are shown.
void openPegs(Room5& r, bool gate = true) {
  r.hold(7);
  r.hold(5);
  if (gate) r.flags({"h1"});
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj7\ntap bgClip.inventory.obj5\n"
            "tap bgClip.panel4_mc.r_mc\nexpect bgClip.panel4_mc.r_mc frame 2\n"));
}

room5::PairMoving& pegs(Room5& r) {
  auto* p = dynamic_cast<room5::PairMoving*>(r.room().findPath("panel4_mc.r_mc.f_mc.p_mc"));
  if (!p) throw std::runtime_error("the tray shows no pegs");
  return *p;
}

std::string layout(Room5& r) { return frames(pegs(r), "s", 14); }

int glowing(stage::Clip& puzzle, const std::string& prefix, int n) {
  int g = 0;
  for (int k = 1; k <= n; ++k) g += puzzle.at(prefix + std::to_string(k)).glow().has_value();
  return g;
}

}  // namespace

// ---- pair moving

TEST(Room5Pegs, PressesSelectAPairAndDropItOnTwoEmptyCells) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    const char* layout;
    int selection, glows;
  };
  const char* start = "2 3 2 3 2 3 1 1 1 1 1 1 1 1";
  const std::vector<Case> cases = {
      {"one peg", {2}, start, 1, 1},
      {"a neighbour makes the pair", {2, 3}, start, 2, 2},
      {"a peg that is no neighbour is not taken", {2, 4}, start, 1, 1},
      {"the first peg again changes nothing", {2, 2}, start, 1, 1},
      {"then an empty cell cancels", {2, 4, 9}, start, 0, 0},
      {"an empty cell first selects nothing", {9}, start, 0, 0},
      {"a peg while a pair is chosen cancels", {2, 3, 4}, start, 0, 0},
      {"the pair keeps its order", {1, 2, 9}, "1 1 2 3 2 3 1 1 2 3 1 1 1 1", 0, 0},
      {"selected right to left it turns", {6, 5, 9}, "2 3 2 3 1 1 1 1 3 2 1 1 1 1", 0, 0},
      {"no drop on cell 14", {5, 6, 14}, start, 0, 0},
      {"no drop before a taken cell", {5, 6, 9, 1, 2, 8}, "2 3 2 3 1 1 1 1 2 3 1 1 1 1", 0, 0},
      {"a pair may move to its own right", {5, 6, 7}, "2 3 2 3 1 1 2 3 1 1 1 1 1 1", 0, 0},
  };
  for (auto& c : cases) {
    Room5 r;
    openPegs(r);
    ASSERT_TRUE(r.run(r.taps(kPegs, c.presses))) << c.what;
    EXPECT_EQ(layout(r), c.layout) << c.what;
    EXPECT_EQ(pegs(r).selection(), c.selection) << c.what;
    EXPECT_EQ(glowing(pegs(r), "s", 14), c.glows) << c.what;
  }
}

TEST(Room5Pegs, FourMovesSolveItTakeItemOneAndOfferItemEight) {
  Room5 r;
  r.hold(1);
  openPegs(r);
  ASSERT_TRUE(r.run(r.taps(kPegs, {3, 2, 7, 5, 6, 2, 1, 2, 5, 3, 4, 9})));
  EXPECT_EQ(layout(r), "1 1 1 1 2 2 2 3 3 3 1 1 1 1");
  ASSERT_TRUE(
      r.run("wait 299\nexpect bgClip dum3 false\nwait 1\n"
            "expect bgClip dum3 true\n"
            "expect bgClip.panel4_mc.r_mc frame 3\n"
            "expect bgClip.inventory.obj1 visible false\n"
            "tap bgClip.panel4_mc.r_mc.object8\nexpect bgClip n8 true\n"));
  EXPECT_FALSE(r.room().held(1));
  EXPECT_EQ(r.adCalls("interstitial"), 1);
  // The same close then takes item 7 away; item 8 stays.
  ASSERT_TRUE(
      r.run("tap bgClip.panel4_mc.close4\nexpect bgClip.panel4_mc visible false\n"
            "expect bgClip.inventory.obj7 visible false\n"));
  EXPECT_FALSE(r.room().held(7));
  EXPECT_TRUE(r.room().held(8));
}

TEST(Room5Pegs, TheGoalCountsOnlyOnceItemOnesPanelWasOpened) {
  Room5 r;
  openPegs(r, /*gate=*/false);
  ASSERT_TRUE(r.run(r.taps(kPegs, {3, 2, 7, 5, 6, 2, 1, 2, 5, 3, 4, 9}) + "wait 300\n"));
  EXPECT_FALSE(r.room().flag("dum3"));
  EXPECT_EQ(layout(r), "1 1 1 1 2 2 2 3 3 3 1 1 1 1") << "the pegs stay where they are";
  // Closing the panel shows the tray with its pegs back at the start.
  ASSERT_TRUE(
      r.run("tap bgClip.panel4_mc.close4\n"
            "expect bgClip.inventory.obj7 frame 2\n"
            "expect bgClip.inventory.obj7 visible true\n"
            "expect bgClip.panel4_mc.r_mc frame 2\n"));
  EXPECT_EQ(layout(r), "2 3 2 3 2 3 1 1 1 1 1 1 1 1");
  EXPECT_EQ(glowing(pegs(r), "s", 14), 0);
}

TEST(Room5Pegs, AClosedPanelKeepsTheSolvedTrayAndItsItem) {
  Room5 r;
  r.hold(1);
  openPegs(r);
  ASSERT_TRUE(r.run(r.taps(kPegs, {3, 2, 7, 5, 6, 2, 1, 2, 5, 3, 4, 9}) + "wait 300\n" +
                    "tap bgClip.panel4_mc.close4\n"
                    "expect bgClip.inventory.obj7 frame 3\n"
                    "expect bgClip.inventory.obj7 visible true\n"
                    "tap bgClip.inventory.obj7\n"
                    "expect bgClip.panel4_mc.r_mc frame 3\n"
                    "tap bgClip.panel4_mc.r_mc.object8\n"));
  EXPECT_TRUE(r.room().held(8));
}

TEST(Room5Pegs, TheTrayTakesItemFiveOnceAndNoOtherItem) {
  Room5 r;
  r.hold(7);
  r.hold(5);
  r.hold(3);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj7\n"
            "tap bgClip.panel4_mc.r_mc\n"  // nothing selected
            "expect bgClip.panel4_mc.r_mc frame 1\n"
            "tap bgClip.inventory.obj3\n"
            "tap bgClip.panel4_mc.r_mc\n"  // the wrong item
            "expect bgClip.panel4_mc.r_mc frame 1\n"
            "expect bgClip h3 true\n"
            "tap bgClip.inventory.obj5\n"
            "tap bgClip.panel4_mc.r_mc\n"
            "expect bgClip dum2 true\n"));
  // The use spends item 5; its use flag stays set but arms nothing.
  EXPECT_FALSE(r.room().held(5));
  EXPECT_FALSE(r.room().armed(5));
  EXPECT_TRUE(r.room().held(3));
  // A press on a cell reaches the tray as well: it gives nothing more.
  ASSERT_TRUE(r.run("tap " + std::string("bgClip.") + kPegs + "2\nexpect bgClip dum2 true\n"));
  EXPECT_EQ(pegs(r).selection(), 1);
}

// ---- press order

TEST(Room5Order, PressesLightTheOrderAndAWrongOnePutsAllOut) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    const char* lit;
  };
  const std::vector<Case> cases = {
      {"the first of the order", {1}, "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"a first press on another button", {6}, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"out of order puts all out", {1, 6, 5}, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"and the order begins again", {1, 6, 5, 6, 1}, "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"a lit button pressed again is ignored", {1, 1, 6}, "2 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1"},
      {"three of the order", {1, 6, 11}, "2 1 1 1 1 2 1 1 1 1 2 1 1 1 1 1"},
  };
  for (auto& c : cases) {
    Room5 r;
    r.hold(4);
    ASSERT_TRUE(r.run("wait 300\ntap bgClip.inventory.obj4\n" + r.taps(kButtons, c.presses)))
        << c.what;
    EXPECT_EQ(frames(r.room().at_path("panel2_mc.obj4.f_mc"), "s", 16), c.lit) << c.what;
  }
}

TEST(Room5Order, TheWholeOrderOffersItemNineAndClosingThenTakesItemFour) {
  Room5 r;
  r.hold(4);
  std::vector<int> order(room5::PressOrder::kOrder.begin(), room5::PressOrder::kOrder.end());
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.inventory.obj4\n" + r.taps(kButtons, order)));
  EXPECT_EQ(r.adCalls("interstitial"), 1) << "asked for at the sixteenth press";
  ASSERT_TRUE(
      r.run("wait 99\nexpect bgClip ph6 false\nwait 1\nexpect bgClip ph6 true\n"
            "expect bgClip.panel2_mc.obj4 frame 2\n"));
  // Closed before item 9 is taken: icon 4 shows its open box.
  ASSERT_TRUE(
      r.run("tap bgClip.panel2_mc.close2\nexpect bgClip.inventory.obj4 frame 2\n"
            "expect bgClip.inventory.obj4 visible true\n"
            "tap bgClip.inventory.obj4\ntap bgClip.panel2_mc.obj4.object9\n"
            "tap bgClip.panel2_mc.close2\n"
            "expect bgClip.panel2_mc visible false\n"
            "expect bgClip.inventory.obj4 visible false\n"
            "expect bgClip.inventory.pos1 objectId 9\n"));
}

TEST(Room5Order, ClosingThePanelUnsolvedPutsTheButtonsOut) {
  Room5 r;
  r.hold(4);
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.inventory.obj4\n" + r.taps(kButtons, {1, 6, 11}) +
                    "tap bgClip.panel2_mc.close2\n"
                    "expect bgClip.inventory.obj4 frame 1\n"
                    "tap bgClip.inventory.obj4\n"));
  stage::Clip& f = r.room().at_path("panel2_mc.obj4.f_mc");
  EXPECT_EQ(frames(f, "s", 16), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
  ASSERT_TRUE(r.run(r.taps(kButtons, {1})));
  EXPECT_EQ(f.at("s1").currentFrame(), 2);
}

TEST(Room5Order, APanelClosedRightAfterTheLastPressStillOpensTheBox) {
  Room5 r;
  r.hold(4);
  std::vector<int> order(room5::PressOrder::kOrder.begin(), room5::PressOrder::kOrder.end());
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.inventory.obj4\n" + r.taps(kButtons, order) +
                    "tap bgClip.panel2_mc.close2\nwait 100\n"
                    "expect bgClip ph6 true\n"
                    "tap bgClip.inventory.obj4\n"
                    "expect bgClip.panel2_mc.obj4 frame 2\n"
                    "tap bgClip.panel2_mc.obj4.object9\n"
                    "expect bgClip n9 true\n"));
  EXPECT_EQ(r.adCalls("interstitial"), 1);
}

// ---- the book's tile swap

TEST(Room5Book, TwoPressesExchangeTwoPicturesAndSixExchangesSolve) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    const char* pictures;
    int glowAt;
  };
  const std::vector<Case> cases = {
      {"the first press only glows", {4}, "1 2 3 4 5 6 7 8 9", 4},
      {"the same tile twice", {4, 4}, "1 2 3 4 5 6 7 8 9", 4},
      {"a pair exchanges", {1, 9}, "9 2 3 4 5 6 7 8 1", 9},
      {"the pair is closed after it", {1, 9, 2}, "9 2 3 4 5 6 7 8 1", 2},
  };
  for (auto& c : cases) {
    Room5 r;
    r.show("s5");
    ASSERT_TRUE(r.run("wait 1\n" + r.taps("table_mc.book_mc.lev5_puz3.p", c.presses))) << c.what;
    stage::Clip& swap = r.room().at_path("table_mc.book_mc.lev5_puz3");
    EXPECT_EQ(frames(swap, "p", 9), c.pictures) << c.what;
    EXPECT_EQ(glowing(swap, "p", 9), 1) << c.what;
    EXPECT_TRUE(swap.at("p" + std::to_string(c.glowAt)).glow().has_value()) << c.what;
  }
  Room5 r;
  r.show("s5");
  ASSERT_TRUE(r.run("wait 1\n" +
                    r.taps("table_mc.book_mc.lev5_puz3.p", {1, 9, 9, 5, 5, 3, 2, 4, 4, 6, 6, 8})));
  EXPECT_EQ(r.adCalls("interstitial"), 1) << "asked for at once";
  ASSERT_TRUE(
      r.run("expect bgClip ph4 false\nwait 100\nexpect bgClip ph4 true\n"
            "expect bgClip.table_mc.book_mc frame 2\n"));
  // An open book carries no tiles on a later visit.
  ASSERT_TRUE(
      r.run("tap bgClip.back_btn\nwait 100\nexpect bgClip.self_mc.book_mc frame 2\n"
            "tap bgClip.hit4\nexpect bgClip.table_mc.book_mc frame 2\n"));
  EXPECT_EQ(r.room().findPath("table_mc.book_mc.lev5_puz3"), nullptr);
}

TEST(Room5Order, PressesBeforeTheButtonsAreArmedDoNothing) {
  Room5 r;  // the box is made with the room, 100 ms ago
  r.hold(4);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj4\nwait 199\n" + r.taps(kButtons, {1}) +
                    "expect bgClip.panel2_mc.obj4.f_mc.s1 frame 1\nwait 1\n" +
                    r.taps(kButtons, {1}) + "expect bgClip.panel2_mc.obj4.f_mc.s1 frame 2\n"));
}

// ---- the dial locks

// Each lock: dead for 300 ms, then its code does nothing until its gate
// holds, when a full turn of one dial brings the code back and opens it: the
// ad at once, the flag, the item and the view 100 ms later. Its faces are
// not kept across visits, and once open it answers nothing.
TEST(Room5Locks, EachOpensOnItsCodeOnlyOnceItsGateHolds) {
  struct Case {
    std::string lock, view;
    std::vector<int> presses;  // per dial, from face 1 to its target
    int gateItem;              // taken to open the gate, and then spent
    std::string gateFlag;
    std::string done, after;
  };
  const Case cases[] = {
      {"lev5_puz1", "s2", {2, 7, 3}, 9, "", "ph2", "s3"},
      {"lev5_puz2", "s6", {3, 5, 6, 4}, 0, "ph4", "ph3", "s7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    Room5 r;
    r.hold(3);
    r.show(c.view);
    std::string dial = "bgClip." + c.lock + ".s";
    std::string code;
    for (size_t d = 0; d < c.presses.size(); ++d)
      for (int i = 0; i < c.presses[d]; ++i) code += "tap " + dial + std::to_string(d + 1) + "\n";
    ASSERT_TRUE(
        r.run("tap " + dial + "1\nexpect " + dial + "1 frame 1\nwait 300\n" + code + "wait 200\n"));
    EXPECT_FALSE(r.room().flag(c.done));
    EXPECT_EQ(r.room().currentLabel(), c.view);
    EXPECT_EQ(r.adCalls("interstitial"), 0);
    // A new visit starts from face 1 on every dial.
    r.show("pg1");
    r.show(c.view);
    std::string ones;
    for (size_t d = 0; d < c.presses.size(); ++d) ones += d ? " 1" : "1";
    EXPECT_EQ(frames(r.room().at(c.lock), "s", int(c.presses.size())), ones);
    ASSERT_TRUE(r.run("wait 300\n" + code));
    // The gate comes to hold with the code shown: the lock opens only on the
    // press that completes a full turn of a dial.
    if (c.gateItem) {
      r.hold(c.gateItem);
      r.hold(2);
    }
    if (!c.gateFlag.empty()) r.flags({c.gateFlag});
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "tap " + dial + "1\n";
    ASSERT_TRUE(r.run(nine));
    EXPECT_EQ(r.adCalls("interstitial"), 0);
    ASSERT_TRUE(r.run("tap " + dial + "1\n"));
    EXPECT_EQ(r.adCalls("interstitial"), 1);
    EXPECT_FALSE(r.room().flag(c.done));
    ASSERT_TRUE(r.run("wait 100\n"));
    EXPECT_TRUE(r.room().flag(c.done));
    EXPECT_EQ(r.room().currentLabel(), c.after);
    if (c.gateItem) {
      EXPECT_FALSE(r.room().held(c.gateItem));
      EXPECT_EQ(r.room().inventory().itemIn(2), 2) << "the hole closes";
    }
    // Shown again, the open lock answers nothing.
    r.show(c.view);
    ASSERT_TRUE(r.run("wait 300\ntap " + dial + "1\nexpect " + dial + "1 frame 1\n"));
    EXPECT_EQ(r.adCalls("interstitial"), 1);
  }
}
