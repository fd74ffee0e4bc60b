// Room 9 in-process, in the real shell: the lamp grid's rules and its trap as
// a table, the six dial locks and their gates, the props with timing of
// their own, the faults mended for room 9, and the edge cases of its views,
// items and props that the playthrough (tests/scripts/room9_playthrough.vms)
// does not reach.
#include "engine/room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main.h"
#include "test_game.h"

namespace {

app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;  // ads recorded, not drawn over the room
  return o;
}

// The real game, on the game screen of level 9.
struct Room9 {
  // The room members below reach everything through this game, so each Room9 object is a whole
  // game of its own. Tests that loop over a table make a new one per case to keep flags, bar and
  // ads from leaking between cases.
  testing_game::TestGame g{options()};

  // Goes in by the player's own route, through the play button and the level list. A failed script
  // is reported with EXPECT because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor, so the test body still runs after a failure here.
  Room9() {
    EXPECT_TRUE(
        run("frames 100\nwait 1000\ntap Main.play_btn\ntap Main.coml.comlevel.levl9\n"
            "expect Main.bgClip design level9"));
  }

  stage::Stage& stage() { return g.stage(); }
  shell::Main& main() { return shell::Main::of(g.stage()); }
  // Looked up afresh at each call, so no reference is kept from before a change of screen. The
  // cast is to a reference and throws std::bad_cast if the clip is not an engine room.
  engine::Room& room() { return dynamic_cast<engine::Room&>(main().bgClip()); }

  ::testing::AssertionResult run(const std::string& script) {
    // A script returns 0 when all its steps held. Otherwise the game's error text becomes the
    // assertion message, so a failing ASSERT_TRUE tells which step went wrong.
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  // Enters a view directly, without the hotspot that leads to it, and flushes the stage so that
  // the caller can look at its clips at once.
  void show(const std::string& label) {
    room().showView(label);
    stage().flush();
  }
  // Mostly called before show(), because a view sets up its props from the flags as it is entered.
  // Tests that call it afterwards do so to see what a later press makes of the new flag.
  void flags(std::initializer_list<const char*> names) {
    for (const char* n : names) room().setFlag(n);
  }
  // Puts item K into the bar as its pick-up would.
  void take(int k) {
    // The item's number travels in the clip's name. Items fill the bar in the order taken:
    // take(10) and then take(1) leave 10 in slot 1 and 1 in slot 2, and removing 10 moves 1 down
    // to slot 1.
    auto pickup = stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    room().addfun(*pickup);
  }
  int itemIn(int slot) { return room().inventory().itemIn(slot); }
  stage::Clip& at(const std::string& path) { return room().at_path(path); }
  // Counts requests to show an interstitial and requests to load one alike, since either means
  // that the room asked. Most tests compare the count before and after a step rather than rely on
  // its absolute value.
  int adsAsked() {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c == "show interstitial" || c.rfind("load interstitial", 0) == 0) ++n;
    return n;
  }
};

// ---- the lamp grid

struct Grid {
  // Cell n of a grid lies at puzzlebmatch, then the child, then the prefix with n appended: cell 2
  // of the first grid is puzzlebmatch.puzz.s2. Two of the twelve cells are traps and the other ten
  // are lamps. The flag is set when the grid is done.
  const char* child;
  const char* prefix;
  int trap1, trap2;
  const char* flag;
};
// Tests pick grids by position. The last entry serves as the grid that finishes the whole puzzle,
// after the flags openvar to openvar4 of the first five, so the order matters.
const Grid kGrids[] = {
    {"puzz", "s", 1, 10, "openvar"},   {"puzz1", "k", 3, 4, "openvar1"},
    {"puzz2", "t", 6, 7, "openvar2"},  {"puz", "tt", 8, 10, "openvar3"},
    {"puz1", "ss", 9, 12, "openvar4"}, {"puz2", "kk", 5, 11, "openvar5"},
};

std::string cellPath(const Grid& g, int n) {
  return std::string("puzzlebmatch.") + g.child + "." + g.prefix + std::to_string(n);
}
std::string tapCell(const Grid& g, int n) { return "tap Main.bgClip." + cellPath(g, n) + "\n"; }
// Ten presses in rising cell order, one per line. Tests also rely on the last line being the
// highest lamp: they cut the script at its last "tap" to slip a trap in before it.
std::string lightLamps(const Grid& g) {
  std::string s;
  for (int n = 1; n <= 12; ++n)
    if (n != g.trap1 && n != g.trap2) s += tapCell(g, n);
  return s;
}
// "d" dark, "L" lit for cells 1..12.
std::string cells(Room9& r, const Grid& g) {
  // Frame 2 is the lit face, and whatever else a cell shows counts as dark.
  std::string s;
  for (int n = 1; n <= 12; ++n) s += r.at(cellPath(g, n)).currentFrame() == 2 ? 'L' : 'd';
  return s;
}
// What a finished grid looks like, in the notation of cells(): the first grid, with traps 1 and
// 10, gives dLLLLLLLLdLL.
std::string litExceptTraps(const Grid& g) {
  std::string s;
  for (int n = 1; n <= 12; ++n) s += (n == g.trap1 || n == g.trap2) ? 'd' : 'L';
  return s;
}

// The same press is made on both sides of the limit: at 299 ms the lamp stays on frame 1, at 300
// ms it lights. The hand cursor appears at the same moment, so it can serve elsewhere as the sign
// that a cell is live.
TEST(Room9LampGrid, APressWithin300msOfTheViewDoesNothing) {
  Room9 r;
  r.flags({"ph8"});
  r.show("s21");
  ASSERT_TRUE(r.run("expect bgClip.puzzlebmatch.puzz.s2 hand false\nwait 299\n" +
                    tapCell(kGrids[0], 2) + "expect bgClip.puzzlebmatch.puzz.s2 frame 1\n" +
                    "wait 1\nexpect bgClip.puzzlebmatch.puzz.s2 hand true\n" +
                    tapCell(kGrids[0], 2) + "expect bgClip.puzzlebmatch.puzz.s2 frame 2"));
}

// Each grid's rules with its own cells and traps, with and without the gate.
TEST(Room9LampGrid, RulesAndTrapOfEveryGrid) {
  // Seven cases for each of six grids, each in a fresh game, because lit cells and flags would
  // otherwise carry over into the next case.
  for (const Grid& g : kGrids) {
    SCOPED_TRACE(g.child);
    struct Case {
      const char* what;
      bool gate;
      std::string presses;
      std::string cellsAfter;
      bool done;
    };
    std::string lamps = lightLamps(g);
    // The first press has to be on a lamp. Cell 1 is one in every grid but the first, where it is
    // a trap and cell 2 is used. Only trap1 is compared, so the table must name a trap on cell 1
    // as trap1.
    std::string first = tapCell(g, g.trap1 == 1 ? 2 : 1);
    int firstLamp = g.trap1 == 1 ? 2 : 1;
    std::string oneLit(12, 'd');
    oneLit[size_t(firstLamp - 1)] = 'L';
    // The last case takes the ten lamp presses apart at the final "tap", giving nine lamps, a
    // trap, then the tenth lamp. For traps 8 and 10 that is 1 to 7, 9 and 11, then trap 8, then
    // 12. Ten lamp presses were made in all, yet the grid is not done, so it is the lit cells that
    // count and not the presses.
    const std::vector<Case> cases = {
        {"a lamp lights without the gate", false, first, oneLit, false},
        {"a lit lamp pressed again stays lit", true, first + first, oneLit, false},
        {"without the gate a trap neither lights nor darkens", false,
         first + tapCell(g, g.trap1) + tapCell(g, g.trap2), oneLit, false},
        {"with the gate a trap darkens the whole grid", true, first + tapCell(g, g.trap2),
         std::string(12, 'd'), false},
        {"ten lamps without the gate: not done", false, lamps, litExceptTraps(g), false},
        {"ten lamps with the gate: done", true, lamps, litExceptTraps(g), true},
        {"ten lamps, then a trap: dark and not done", true,
         lamps.substr(0, lamps.rfind("tap")) + tapCell(g, g.trap1) +
             lamps.substr(lamps.rfind("tap")),
         [&] {
           // The trap darkened the nine lit lamps; the last press lit one.
           std::string s(12, 'd');
           // Finds the lamp pressed last: cell 12 in the grids where it is no trap, and cell 11 in
           // puz1, whose traps are 9 and 12.
           int last = 12;
           while (last == g.trap1 || last == g.trap2) --last;
           s[size_t(last - 1)] = 'L';
           return s;
         }(),
         false},
    };
    for (auto& c : cases) {
      SCOPED_TRACE(c.what);
      Room9 r;
      if (c.gate) r.flags({"ph8"});
      r.show("s21");
      // Passes the 300 ms in which the view ignores presses. Without it the cases would find every
      // cell dark.
      r.stage().advance(300);
      ASSERT_TRUE(r.run(c.presses));
      EXPECT_EQ(cells(r, g), c.cellsAfter);
      EXPECT_EQ(r.room().flag(g.flag), c.done);
      // The traps never light by a press, so their glow is what marks a done grid. It must be
      // absent in the cases that stop short of that.
      EXPECT_EQ(r.at(cellPath(g, g.trap1)).glow().has_value(), c.done);
      EXPECT_EQ(r.at(cellPath(g, g.trap2)).glow().has_value(), c.done);
      EXPECT_EQ(r.at(cellPath(g, 1)).handCursor(), !c.done) << "a done grid goes off";
      // One done grid must not solve the whole puzzle.
      EXPECT_FALSE(r.room().flag("openclock"));
      // The other grids stay as they were: dark and live.
      for (const Grid& o : kGrids) {
        // Grids are told apart by address, which works because g and o both refer into kGrids.
        if (&o == &g) continue;
        // Since the six grids share one view and one gate, a trap or a completion in one could
        // wrongly spread to the others. They must stay dark and still take presses.
        EXPECT_EQ(cells(r, o), std::string(12, 'd'));
        EXPECT_TRUE(r.at(cellPath(o, 1)).handCursor());
      }
    }
  }
}

// Whether a grid is done is examined when a lamp is pressed, and a press that changes no cell is
// enough. Cell 1 is a lamp of the third grid, already lit by the first run.
TEST(Room9LampGrid, TheGateSetLaterCompletesAGridAtItsNextLampPress) {
  Room9 r;
  r.show("s21");
  r.stage().advance(300);
  ASSERT_TRUE(r.run(lightLamps(kGrids[2])));
  EXPECT_FALSE(r.room().flag("openvar2"));
  r.flags({"ph8"});
  ASSERT_TRUE(r.run(tapCell(kGrids[2], 1)));  // a lit lamp, which stays lit
  EXPECT_TRUE(r.room().flag("openvar2"));
  EXPECT_EQ(cells(r, kGrids[2]), litExceptTraps(kGrids[2]));
}

TEST(Room9LampGrid, ADoneGridAnswersNoPress) {
  Room9 r;
  r.flags({"ph8"});
  r.show("s21");
  r.stage().advance(300);
  ASSERT_TRUE(r.run(lightLamps(kGrids[0])));
  ASSERT_TRUE(r.room().flag("openvar"));
  // The handler itself is gone, even on a trap, so a done grid can no longer be darkened by the
  // gate's rule.
  EXPECT_FALSE(r.at("puzzlebmatch.puzz.s1").hasHandlers(stage::Ev::Press));
  // Its trap pressed again: nothing darkens.
  ASSERT_TRUE(r.run(tapCell(kGrids[0], 1)));
  EXPECT_EQ(cells(r, kGrids[0]), litExceptTraps(kGrids[0]));
  EXPECT_TRUE(r.room().flag("openvar"));
}

TEST(Room9LampGrid, TheSixthGridSolvesAtOnceAndTheAdFollowsTheMove) {
  Room9 r;
  // Item 10 goes in first, so it sits in slot 1 with item 1 behind it. When the solve removes it,
  // item 1 must be found in slot 1 and slot 2 must be empty.
  r.take(10);
  r.take(1);
  r.flags({"ph8"});
  r.show("s20");
  ASSERT_TRUE(r.run("tap bgClip.hitb2"));
  r.stage().advance(300);
  std::string five;
  // Five finished grids must leave the room in s21 with openclock unset. Only the sixth one's last
  // lamp moves it on.
  for (int i = 0; i < 5; ++i) five += lightLamps(kGrids[i]);
  ASSERT_TRUE(r.run(five));
  EXPECT_FALSE(r.room().flag("openclock"));
  EXPECT_EQ(r.room().currentLabel(), "s21");
  // Read just before the sixth grid, so that the difference below belongs to the solving press
  // alone.
  int ads = r.adsAsked();
  ASSERT_TRUE(r.run(lightLamps(kGrids[5])));
  // No delay: view "s20" with the box cup open, item 10 gone, the ad asked.
  EXPECT_TRUE(r.room().flag("openclock"));
  EXPECT_EQ(r.room().currentLabel(), "s20");
  EXPECT_EQ(r.at("boxxcup").currentFrame(), 2);
  EXPECT_FALSE(r.at("hitb2").visible());
  EXPECT_EQ(r.itemIn(1), 1);
  EXPECT_EQ(r.itemIn(2), 0);
  EXPECT_TRUE(r.room().flag("fr4"));
  EXPECT_EQ(r.adsAsked(), ads + 1);
}

TEST(Room9LampGrid, FlagsOfEarlierVisitsCountForTheWholeTest) {
  Room9 r;
  // The grid flags outlive the view but the lit cells do not. With five flags from before,
  // finishing the sixth grid alone is enough, though the other five stand dark.
  r.flags({"ph8", "openvar", "openvar1", "openvar2", "openvar3", "openvar4"});
  r.show("s21");
  r.stage().advance(300);
  // Every grid is dark and live again on this visit.
  for (const Grid& g : kGrids) EXPECT_EQ(cells(r, g), std::string(12, 'd'));
  EXPECT_TRUE(r.at("puzzlebmatch.puzz.s2").handCursor());
  ASSERT_TRUE(r.run(lightLamps(kGrids[5])));
  EXPECT_TRUE(r.room().flag("openclock"));
  EXPECT_EQ(r.room().currentLabel(), "s20");
}

TEST(Room9LampGrid, AllFlagsButNoGridDoneThisVisitDoesNotSolve) {
  Room9 r;
  // All six flags are set but the gate ph8 is not. One lamp press completes no grid, and the flags
  // by themselves must not carry the room to s20.
  r.flags({"openvar", "openvar1", "openvar2", "openvar3", "openvar4", "openvar5"});
  r.show("s21");
  r.stage().advance(300);
  ASSERT_TRUE(r.run(tapCell(kGrids[0], 2)));
  EXPECT_FALSE(r.room().flag("openclock"));  // no grid done, and no gate
}

TEST(Room9LampGrid, ASolvedGridIsNeverArmed) {
  Room9 r;
  r.flags({"ph8", "openclock"});
  r.show("s21");
  // Waits well past the 300 ms after which an unsolved puzzle would go live. With openclock
  // already set on entry, the cells never get their hand cursor.
  r.stage().advance(1000);
  for (const Grid& g : kGrids) EXPECT_FALSE(r.at(cellPath(g, 2)).handCursor());
}

// ---- props with their own timing

TEST(Room9Props, AnimatedContainersStepEvery300msUnderTheCover) {
  // The first frame in the list stands right after the use and the rest follow 300 ms apart. For
  // keybox that is 2 at once, 3 at 300 ms and 4 at 600 ms, and the cover goes in the same moment
  // as the last step.
  struct Case {
    const char* view;
    int item;
    const char* target;
    const char* container;
    std::vector<int> framesEvery300;  // from the use on
  };
  const std::vector<Case> cases = {
      {"s11", 8, "hitobj3", "keybox", {2, 3, 4}},
      {"s9", 1, "hitobj1", "clothcup.mirror1", {2, 3, 4, 5}},
      {"s12", 9, "hitobj4", "cupboard1.cluecups", {2, 3, 4, 5, 6}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.container);
    Room9 r;
    r.take(c.item);
    r.show(c.view);
    ASSERT_TRUE(
        r.run("tap bgClip.inventory.obj" + std::to_string(c.item) + "\ntap bgClip." + c.target));
    EXPECT_EQ(r.itemIn(1), 0) << "the use removed the item";
    for (size_t i = 0; i < c.framesEvery300.size(); ++i) {
      EXPECT_EQ(r.at(c.container).currentFrame(), c.framesEvery300[i]) << "at " << 300 * i << " ms";
      bool last = i + 1 == c.framesEvery300.size();
      // The cover stop_mc has to stay up for the whole run, since a press in the middle could
      // start something else while the container is still moving.
      EXPECT_EQ(r.at("stop_mc").visible(), !last) << "at " << 300 * i << " ms";
      // Split into 299 and 1 ms so that a step coming too early is caught as well as one coming
      // too late.
      r.stage().advance(299);
      if (!last) {
        EXPECT_EQ(r.at(c.container).currentFrame(), c.framesEvery300[i]);
      }
      r.stage().advance(1);
    }
  }
}

TEST(Room9Props, TheMirrorTakesItem5OnlyAtFrame5AndItsCloseClueIsNotKept) {
  Room9 r;
  // Item 1 lands in slot 1 and item 5 in slot 2, so using up item 1 moves item 5 down. The second
  // half of the test therefore selects it from slot 1.
  r.take(1);
  r.take(5);
  r.show("s9");
  // Item 5 before the spraying: the only target is hitobj1, which does nothing.
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj5\ntap bgClip.hitobj1\n"
            "expect bgClip dummy \"\"\nexpect bgClip.inventory.pos2 objId 5"));
  // The target for item 5 is a child of the mirror that is not there until frame 5. Three steps of
  // 300 ms after item 1's use bring the mirror there, hence the wait of 900.
  EXPECT_EQ(r.at("clothcup.mirror1").find("hitobj2"), nullptr);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj1\ntap bgClip.hitobj1\nwait 900\n"
            "expect bgClip.clothcup.mirror1 frame 5\n"
            "expect bgClip.clothcup.mirror1.hitobj2 hand true\n"
            // item 1 is gone; item 5 moved down to slot 1
            "tap bgClip.inventory.obj5\ntap bgClip.clothcup.mirror1.hitobj2\n"
            "expect bgClip use2 true\nexpect bgClip.stop_mc visible true\n"
            "wait 900\nexpect bgClip.clothcup.mirror1 frame 9\n"
            "tap bgClip.clothcup.mirror1.zoomno\nexpect bgClip.clothcup.mirror1 frame 10"));
  // Entering the view again: frame 9 with zoomno active, not frame 10.
  r.show("bg1");
  // The view is built again from its flags, not from where the clip last stood. The flag use2
  // gives frame 9, so the close clue has to be opened again on each visit.
  r.show("s9");
  ASSERT_TRUE(
      r.run("expect bgClip.clothcup.mirror1 frame 9\n"
            "expect bgClip.clothcup.mirror1.zoomno hand true\n"
            "expect bgClip.hitobj1 visible false"));
}

TEST(Room9Props, TheTileSwapTakes600msFromTheLastPressToViewS9) {
  Room9 r;
  // Item 7 is the one this puzzle spends, and slot 1 must be empty once it is solved. The flag ph6
  // is the gate without which finished blocks do not lock.
  r.take(7);
  r.flags({"ph6"});
  r.show("s10");
  // Every tile but s1 and s4 at its goal; the last press swaps them.
  static const int kGoal[36] = {1, 10, 4, 13, 8, 17, 10, 1, 13, 4, 17, 8,  2, 11, 9, 18, 6, 15, 11,
                                2, 18, 9, 15, 6, 3,  12, 5, 14, 7, 16, 12, 3, 14, 5, 16, 7};
  stage::Clip& swap = r.at("diamndpuz");
  // Faces are put on the tiles directly, so the two taps below are the only presses. Tile s1
  // should show 1 and s4 should show 13; they are set the other way round, and one swap puts both
  // right.
  for (int k = 1; k <= 36; ++k) swap.at("s" + std::to_string(k)).gotoAndStop(kGoal[k - 1]);
  swap.at("s1").gotoAndStop(13);
  swap.at("s4").gotoAndStop(1);
  int ads = r.adsAsked();
  // The first tap selects and the second swaps. From that second tap the ad comes at 0 ms, the
  // flag, the cover and the loss of the item at 300 ms, and the move to s9 with the cover lifted
  // at 600 ms.
  ASSERT_TRUE(r.run("tap bgClip.diamndpuz.s1\ntap bgClip.diamndpuz.s4"));
  EXPECT_EQ(r.adsAsked(), ads + 1) << "the ad at once";
  EXPECT_FALSE(r.room().flag("opendiamnd"));
  ASSERT_TRUE(
      r.run("wait 299\nexpect bgClip opendiamnd false\nwait 1\n"
            "expect bgClip opendiamnd true\nexpect bgClip.diamndpuz frame 2\n"
            "expect bgClip.stop_mc visible true\nexpect bgClip.inventory.pos1 objId 0\n"
            "wait 299\nexpect bgClip label s10\nwait 1\nexpect bgClip label s9\n"
            "expect bgClip.stop_mc visible false\n"
            "expect bgClip.clothcup.keycupboard frame 2\n"
            "expect bgClip.clothcup.keycupboard.object8 hand true"));
}

TEST(Room9Props, TheExitCompletesThe800msEndingOnce) {
  // The ending's 800 ms run from the press on hitobj5: the door stands at frame 3 after 300 ms,
  // and the level-complete screen shows after 499 + 1 more.
  Room9 r;
  r.take(12);
  r.show("s23");
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj12\ntap bgClip.hitobj5\n"
            "expect bgClip.backbtn visible false\nexpect bgClip.stop_mc visible true\n"
            "wait 300\nexpect bgClip.escapeway frame 3\nexpect Main.options visible false"));
  // By frame 3 the level has been scored. The time count is then changed and the frame shown
  // again, and the score read here must still stand.
  int score = r.main().gameScore(9);
  // A second showing of the last frame neither scores nor saves again.
  r.main().setTimeCount(9, 1);
  r.at("escapeway").gotoAndStop(3);
  r.stage().flush();
  EXPECT_EQ(r.main().gameScore(9), score);
  ASSERT_TRUE(r.run("wait 499\nexpect screen addlevel\nwait 1\nexpect screen escapepage"));
}

// ---- faults mended, in room 9

TEST(Room9Faults, ASelectedTileWhoseBlockSnapsKeepsNoSelection) {
  Room9 r;
  // Eight presses make four swaps, each a selecting tap followed by a swapping one. They bring the
  // block to its goal faces, but with ph6 unset its tiles stay where they are and remain
  // pressable.
  r.show("s10");
  // Without the gate, make block 1 (s1 s2 s7 s8: 1 10 10 1) whole: it does
  // not snap.
  ASSERT_TRUE(
      r.run("tap bgClip.diamndpuz.s1\ntap bgClip.diamndpuz.s4\n"
            "tap bgClip.diamndpuz.s2\ntap bgClip.diamndpuz.s14\n"
            "tap bgClip.diamndpuz.s7\ntap bgClip.diamndpuz.s26\n"
            "tap bgClip.diamndpuz.s8\ntap bgClip.diamndpuz.s16\n"
            "expect bgClip.diamndpuz.s1 frame 1\nexpect bgClip.diamndpuz.s2 frame 10\n"
            "expect bgClip.diamndpuz.s7 frame 10\nexpect bgClip.diamndpuz.s8 frame 1\n"
            "expect bgClip.diamndpuz.s1 hand true\nexpect bgClip.diamndpuz.s1 x -160"));
  // Setting the gate moves nothing by itself; the block is examined at the next press. The clip's
  // flag count is true while a tile is selected, so it shows whether the snapped tile was let go.
  r.flags({"ph6"});
  // The selecting press on s1 snaps its block: s1 goes off and is not left
  // selected, so the next press selects instead of swapping a face out.
  ASSERT_TRUE(
      r.run("tap bgClip.diamndpuz.s1\n"
            "expect bgClip.diamndpuz.s1 x -143.55\nexpect bgClip.diamndpuz.s1 hand false\n"
            "expect bgClip.diamndpuz count false\n"
            "tap bgClip.diamndpuz.s3\nexpect bgClip.diamndpuz count true\n"
            "expect bgClip.diamndpuz.s1 frame 1\nexpect bgClip.diamndpuz.s3 frame 5\n"
            "tap bgClip.diamndpuz.s3\nexpect bgClip.diamndpuz count false\n"
            "expect bgClip.diamndpuz.s3 frame 5"));
}

TEST(Room9Faults, WithoutTheGateNoBlockSnaps) {
  Room9 r;
  r.show("s10");
  // The same four swaps as in the test above, looking at s8, the last tile put in place: it keeps
  // its position and its hand.
  ASSERT_TRUE(
      r.run("tap bgClip.diamndpuz.s1\ntap bgClip.diamndpuz.s4\n"
            "tap bgClip.diamndpuz.s2\ntap bgClip.diamndpuz.s14\n"
            "tap bgClip.diamndpuz.s7\ntap bgClip.diamndpuz.s26\n"
            "tap bgClip.diamndpuz.s8\ntap bgClip.diamndpuz.s16\n"
            "expect bgClip.diamndpuz.s8 x -96\nexpect bgClip.diamndpuz.s8 hand true"));
}

TEST(Room9Faults, OnlyTheOpenPanelsButtonClosesItAndOnce) {
  Room9 r;
  // Items 3 and 1 fill slots 1 and 2, so object5 from the panel goes to slot 3. Closing then
  // removes item 3, and the others move down to slots 1 and 2.
  r.take(3);
  r.take(1);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj3\nwait 1000\n"
            "tap bgClip.panel2_mc.content.cloth1\ntap bgClip.panel2_mc.content.object5\n"
            "expect bgClip.inventory.pos3 objId 5"));
  r.room().closePanel(1);  // another panel's closer: nothing
  // Although its name ends in 1, this flag is true here while panel 2 is open, and closing that
  // panel clears it.
  EXPECT_TRUE(r.room().flag("panelvar1"));
  ASSERT_TRUE(
      r.run("tap bgClip.panel2_mc.close2\nexpect bgClip a5 true\n"
            "expect bgClip.inventory.pos1 objId 1\nexpect bgClip.inventory.pos2 objId 5"));
  // A second click while it slides away removes nothing more.
  r.room().closePanel(2);
  // If the second close removed an item again, the bar would shift once more and these two slots
  // would change.
  EXPECT_EQ(r.itemIn(1), 1);
  EXPECT_EQ(r.itemIn(2), 5);
  EXPECT_FALSE(r.room().flag("panelvar1"));
  EXPECT_FALSE(r.main().ophide().visible());
}

TEST(Room9Faults, AnItemRemovedWhileSelectedLeavesNoSelectionNorGlow) {
  Room9 r;
  r.take(2);
  r.take(6);
  r.take(1);
  // The flag ph2 is the colour lock's gate; without it the code below would not solve anything. It
  // is set before s3 is entered, and the next 300 ms let the dials go live.
  r.flags({"ph2"});
  r.show("s3");
  r.stage().advance(300);
  // The colour lock's solving press; within its 300 ms, item 6's panel opens
  // and item 2 is selected while it is open.
  ASSERT_TRUE(
      r.run("tap bgClip.puzzleb1.z1\ntap bgClip.puzzleb1.z1\n"
            "tap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\n"
            "tap bgClip.puzzleb1.z4\n"
            "tap bgClip.inventory.obj6\ntap bgClip.inventory.obj2\n"
            "expect bgClip dummy obj2\nexpect bgClip.inventory.pos1 glow true"));
  // Taps take no game time, so the solve is still pending when the panel opens and item 2 is
  // selected. These 300 ms let it finish, taking away the very item that is selected.
  r.stage().advance(300);
  // freefun1 took item 2: no selection, and no glow left on the slot that
  // now holds another item.
  ASSERT_TRUE(
      r.run("expect bgClip opencolor true\nexpect bgClip dummy \"\"\n"
            "expect bgClip.inventory.pos1 objId 6\nexpect bgClip.inventory.pos2 objId 1\n"
            "expect bgClip.inventory.obj2 glow false\n"
            "expect bgClip.inventory.pos1 glow false\n"
            "expect bgClip.inventory.pos2 glow false\n"
            "expect bgClip.inventory.obj1 glow false"));
}

TEST(Room9Faults, ThePanelOfAnItemRemovedWhileItIsOpenClosesWithoutBringingItBack) {
  Room9 r;
  r.take(2);
  r.take(1);
  // As above, but now the item being removed is the one whose panel is open. Closing a panel
  // normally returns its icon to the bar, and here that must not happen: obj2 stays hidden, item 1
  // keeps slot 1 and slot 2 stays empty.
  r.flags({"ph2"});
  r.show("s3");
  r.stage().advance(300);
  // The colour lock's solving press, then item 2's own panel within 300 ms.
  ASSERT_TRUE(
      r.run("tap bgClip.puzzleb1.z1\ntap bgClip.puzzleb1.z1\n"
            "tap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\n"
            "tap bgClip.puzzleb1.z4\ntap bgClip.inventory.obj2\n"
            "expect bgClip panelvar1 true\nwait 300\n"
            "expect bgClip opencolor true\nexpect bgClip.inventory.pos1 objId 1\n"
            "wait 700\ntap bgClip.panel1_mc.close1\n"
            "expect bgClip panelvar1 false\nexpect Main.ophide visible false\n"
            "expect bgClip.panel_stop visible false\n"
            "expect bgClip.inventory.obj2 visible false\n"
            "expect bgClip.inventory.pos1 objId 1\nexpect bgClip.inventory.pos2 objId 0\n"
            "expect bgClip.inventory.pos1 glow false"));
}

// ---- the dial locks

// Each lock set to its answer solves only with its gate set (its clue
// seen, its item used or taken, the lock before it open), asking for one ad
// as it does; 300 ms later it moves the room on and spends its item.
TEST(Room9Locks, EachLockRefusesItsCodeBeforeItsGate) {
  // The numbers in presses are taps, not faces. For puzzleb1, {2, 0, 3, 1} means two taps on z1,
  // none on z2, three on z3 and one on z4, which leaves them on faces 3, 1, 4 and 2.
  struct Case {
    const char* lock;
    const char* view;
    std::vector<int> presses;  // per dial, from face 1 to the target
    const char* gate;
    const char* solved;
    const char* after;
    int spent;  // the item its removal takes (0: none)
  };
  const std::vector<Case> cases = {
      {"puzzleb1", "s3", {2, 0, 3, 1}, "ph2", "opencolor", "s2", 2},
      {"puzzleb2", "s43", {7, 3, 9, 5}, "use2", "opennumber", "s6", 0},
      {"puzzleb3", "s8", {5, 9, 7, 3}, "ph5", "openstar", "s7", 6},
      {"puzzleb4", "s25", {2, 1, 0}, "use4", "opensymbol", "s15", 0},
      {"puzzleb5", "s26", {6, 7}, "n4", "opennum", "s15", 4},
      {"puzzleb6", "s19", {0, 1, 5, 6}, "opennum", "opentime", "s17", 0},
  };
  // Twelve rooms in all, with the same code entered each time. The gate alone decides whether the
  // lock solves, so the failing half shows that the right code is not enough.
  for (bool gate : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.lock) + (gate ? " with its gate" : " without its gate"));
      Room9 r;
      // Item 4's pick-up is puzzleb5's gate itself.
      if (c.spent && (c.spent != 4 || gate)) r.take(c.spent);
      if (gate) r.room().setFlag(c.gate);
      r.show(c.view);
      // The wait comes first because dials ignore presses for a short time after the view is
      // entered.
      std::string code = "wait 300\n";
      for (size_t d = 0; d < c.presses.size(); ++d)
        for (int i = 0; i < c.presses[d]; ++i)
          code += std::string("tap bgClip.") + c.lock + ".z" + std::to_string(d + 1) + "\n";
      ASSERT_TRUE(r.run(code));
      // The ad is asked for by the last press itself, before the 300 ms have begun to run. An
      // absolute count works here because the room is fresh.
      EXPECT_EQ(r.adsAsked(), gate ? 1 : 0);
      ASSERT_TRUE(r.run("wait 299\n"));
      EXPECT_FALSE(r.room().flag(c.solved));
      ASSERT_TRUE(r.run("wait 1\n"));
      EXPECT_EQ(r.room().flag(c.solved), gate);
      EXPECT_EQ(r.room().currentLabel(), gate ? c.after : c.view);
      // Leaves out puzzleb5 without its gate. Item 4 was not taken in that case, so it could not
      // be found in the bar as the check would demand.
      if (c.spent && (c.spent != 4 || gate)) {
        EXPECT_EQ(r.room().inventory().held(c.spent), !gate) << "item " << c.spent;
      }
    }
  }
}

// ---- edge cases of the views, items and props

TEST(Room9, TheColourLockNeedsTheMakeupClue) {
  Room9 r;
  r.take(2);
  r.show("s2");
  // The 600 ms after the last tap are twice what a solve needs, so a late one would be noticed.
  // The dials keep their faces through the visit to the panel. Dial z4 stands on face 2 and runs
  // through 3, 4 and 1 back to 2, so three taps leave the lock open to presses and the fourth
  // solves it.
  ASSERT_TRUE(
      r.run("tap bgClip.hita1\nwait 300\n"
            "tap bgClip.puzzleb1.z1\ntap bgClip.puzzleb1.z1\n"
            "tap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\ntap bgClip.puzzleb1.z3\n"
            "tap bgClip.puzzleb1.z4\nwait 600\n"
            "expect bgClip label s3\nexpect bgClip opencolor false"));
  // The clue, through item 2's panel (over the lock's view).
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj2\nwait 1000\ntap bgClip.panel1_mc.content.makeup\n"
            "tap bgClip.panel1_mc.close1\nwait 1000\nexpect bgClip ph2 true\n"
            // The faces already stand: a full turn of one dial solves.
            "tap bgClip.puzzleb1.z4\ntap bgClip.puzzleb1.z4\ntap bgClip.puzzleb1.z4\n"
            "expect bgClip.puzzleb1.z4 hand true\ntap bgClip.puzzleb1.z4\n"
            "expect bgClip.puzzleb1.z4 hand false\nwait 300\n"
            "expect bgClip opencolor true\nexpect bgClip label s2\n"
            "expect bgClip.clothcup.clothcup1 frame 2\nexpect bgClip.inventory.pos1 objId 0"));
}

TEST(Room9, ClosingItem3sPanelBeforeTakingItem5BringsItBack) {
  Room9 r;
  // What closing does depends on whether object5 was taken. If not, item 3 returns to the bar,
  // showing its second face and unselected. If it was, item 3 is removed and item 5 moves down to
  // slot 1.
  r.take(3);
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj3\nwait 1000\n"
            "tap bgClip.panel2_mc.content.cloth1\n"
            // a second press sets the flag again and stays at frame 2
            "tap bgClip.panel2_mc.content.cloth1\nexpect bgClip.panel2_mc.content frame 2\n"
            "tap bgClip.panel2_mc.close2\nwait 1000\n"
            "expect bgClip.inventory.obj3 visible true\n"
            "expect bgClip.inventory.obj3 frame 2\nexpect bgClip.inventory.obj3 glow false\n"
            "expect bgClip a5 false\n"
            // The content kept its frame: object5 is still offered.
            "tap bgClip.inventory.obj3\nwait 1000\n"
            "expect bgClip.panel2_mc.content frame 2\n"
            "tap bgClip.panel2_mc.content.object5\n"
            "expect bgClip.panel2_mc.content.object5 visible false\n"
            "expect bgClip.panel2_mc y 331.5\n"
            "tap bgClip.panel2_mc.close2\nexpect bgClip.inventory.pos1 objId 5\n"
            "expect bgClip.inventory.obj3 visible false"));
}

TEST(Room9, Items1And5OnAnyOtherTargetOnlyDeselect) {
  struct Case {
    int item;
    const char* view;
    const char* target;
  };
  // Each pair is an item on a target that has no use for it. The press drops the selection but
  // costs nothing: no item, no cover, no use flag. Room 8's rules differ here, since there a miss
  // keeps the item selected.
  const std::vector<Case> cases = {
      {1, "s11", "hitobj3"}, {1, "s12", "hitobj4"}, {1, "s23", "hitobj5"},
      {5, "s11", "hitobj3"}, {5, "s12", "hitobj4"}, {5, "s23", "hitobj5"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " on " + c.target);
    Room9 r;
    r.take(c.item);
    r.show(c.view);
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj" + std::to_string(c.item) + "\ntap bgClip." +
                      c.target +
                      "\nexpect bgClip dummy \"\"\nexpect bgClip.inventory.pos1 glow false\n"
                      "expect bgClip.stop_mc visible false"));
    EXPECT_EQ(r.itemIn(1), c.item);
    // All five use flags are checked, so an item that sets off another item's use is caught too.
    for (int u = 1; u <= 5; ++u) EXPECT_FALSE(r.room().flag("use" + std::to_string(u)));
  }
}

TEST(Room9, OverviewHotspotsOpenTheirViews) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"hit1", "s4"},  {"hit2", "s12"}, {"hit3", "s7"},  {"hit4", "s17"},
      {"hit5", "s20"}, {"hit6", "s23"}, {"hit7", "s14"}, {"hit8", "s2"},
      {"hit9", "s24"}, {"hit10", "s9"}, {"hit11", "s9"},
  };
  Room9 r;
  // One room serves for all hotspots, since opening a view changes nothing the next one needs. The
  // return to bg1 is required because the hotspots lie on that view. Both hit10 and hit11 lead to
  // s9.
  for (auto& [hit, view] : cases) {
    ASSERT_TRUE(r.run(std::string("tap bgClip.") + hit + "\nexpect bgClip label " + view));
    r.show("bg1");
  }
}

TEST(Room9, TheMonitorShowsTheLastFlagThatApplies) {
  struct Case {
    std::vector<const char*> flags;
    int frame;
  };
  // Later flags win over earlier ones. With opennum the frame is 6 whatever else is set; without
  // it, opensymbol raises ph7's frame 4 to 5.
  const std::vector<Case> cases = {
      {{}, 1},
      {{"ph7"}, 4},
      {{"ph7", "opensymbol"}, 5},
      {{"opennum"}, 6},
      {{"ph7", "opennum"}, 6},
      {{"opensymbol", "opennum"}, 6},
  };
  for (auto& c : cases) {
    Room9 r;
    for (const char* f : c.flags) r.room().setFlag(f);
    r.show("s15");
    EXPECT_EQ(r.at("system1").currentFrame(), c.frame);
  }
}

TEST(Room9, AViewShowsWhatItsFlagsSay) {
  struct Case {
    const char* view;
    std::vector<const char*> flags;
    // Either list may be empty, and then nothing of that kind is checked. A hidden path must still
    // exist on the view, because it is looked up and found invisible rather than missing.
    std::vector<std::pair<const char*, int>> frames;  // path, frame
    std::vector<const char*> hidden;
  };
  // Props that animate when used are shown at their final frame on entry, without replaying the
  // steps: mirror1 at 5 after use1 and 9 after use2, keybox at 4 after use3, cluecups at 6 after
  // use4. A change in the length of an animation has to be matched here.
  const std::vector<Case> cases = {
      {"bg1", {}, {{"clothcup.clothcup1", 1}, {"keybox", 1}, {"times", 1}, {"escapeway", 1}}, {}},
      {"bg1",
       {"opencolor", "ph1", "opennumber", "openstar", "use1", "use3", "use4", "opentime",
        "openclock", "opendiamnd"},
       {{"clothcup.clothcup1", 2},
        {"cupboard1.cupboard2", 2},
        {"cluemode", 2},
        {"cupboard1.starcup", 2},
        {"clothcup.mirror1", 5},
        {"keybox", 4},
        {"cupboard1.cluecups", 6},
        {"times", 2},
        {"boxxcup", 2},
        {"clothcup.keycupboard", 2}},
       {}},
      // Open far copies show their objects until taken.
      {"bg1",
       {"opencolor", "ph1", "use3", "opentime", "openclock", "n1", "n2", "n3", "n4", "n9", "n10",
        "n11"},
       {},
       {"object2", "object4", "clothcup.clothcup1.object3", "cupboard1.cupboard2.object1",
        "keybox.object9", "times.object10", "boxxcup.object11"}},
      {"bg1", {"use1", "use2"}, {{"clothcup.mirror1", 9}}, {}},
      {"s24", {"opennumber", "use3"}, {{"cluemode", 2}, {"keybox", 4}}, {}},
      {"s24", {"n2", "n4", "use3", "n9"}, {}, {"object2", "object4", "keybox.object9"}},
      {"s2", {"opencolor"}, {{"clothcup.clothcup1", 2}}, {"hita1"}},
      {"s2", {"opencolor", "n3"}, {}, {"clothcup.clothcup1.object3"}},
      {"s4", {"ph1", "n1"}, {{"cupboard1.cupboard2", 2}}, {"cupboard1.cupboard2.object1"}},
      {"s6", {"opennumber", "n6"}, {{"cluemode", 2}}, {"hita7", "cluemode.object6"}},
      {"s7",
       {"openstar", "n7"},
       {{"cupboard1.starcup", 2}},
       {"hita8", "cupboard1.starcup.object7"}},
      {"s9",
       {"opendiamnd", "n8"},
       {{"clothcup.keycupboard", 2}},
       {"hita6", "clothcup.keycupboard.object8"}},
      {"s11", {"use3", "n9"}, {{"keybox", 4}}, {"hitobj3", "keybox.object9"}},
      {"s12", {"use4"}, {{"cupboard1.cluecups", 6}}, {"hitobj4"}},
      {"s17", {"opentime", "n10"}, {{"times", 2}}, {"hitb1", "times.object10"}},
      {"s20", {"openclock", "n11"}, {{"boxxcup", 2}}, {"hitb2", "boxxcup.object11"}},
      {"s1", {"n2"}, {}, {"object2"}},
      {"s16", {"n4"}, {}, {"object4"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.view + std::string(" with ") + std::to_string(c.flags.size()) + " flags");
    Room9 r;
    for (const char* f : c.flags) r.room().setFlag(f);
    // Passing through s14 makes the next show a real entry with the flags already set, for the bg1
    // rows too. Names missed on the way are then cleared, so that the final check concerns the
    // view under test alone.
    r.show("s14");
    r.stage().clearMissingNames();
    r.show(c.view);
    for (auto& [path, frame] : c.frames) EXPECT_EQ(r.at(path).currentFrame(), frame) << path;
    for (const char* h : c.hidden) EXPECT_FALSE(r.at(h).visible()) << h;
    // A lookup that failed while the view was being set up leaves its name in this list. Reading
    // front() in the message is no risk on an empty list, since gtest evaluates the streamed part
    // only when the check fails.
    EXPECT_TRUE(r.stage().missingNames().empty()) << r.stage().missingNames().front().name;
  }
}

TEST(Room9, TheStarCupOpenedAfterItsObjectWasTakenShowsEmpty) {
  Room9 r;
  r.flags({"openstar"});
  // Here the object counts as taken because of the pick-up itself, where the table above sets n7
  // by hand. The cup must still stand open, at frame 2, with nothing in it.
  r.take(7);
  r.show("s7");
  EXPECT_FALSE(r.at("cupboard1.starcup.object7").visible());
  EXPECT_EQ(r.at("cupboard1.starcup").currentFrame(), 2);
}

TEST(Room9, AfterTheFinalUseThePlayerCannotLeaveS23) {
  Room9 r;
  r.take(12);
  r.show("s23");
  // The 100 ms here and the 699 + 1 below make up the ending's 800 ms. Until the last of them the
  // room stays on s23 under its cover.
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj12\ntap bgClip.hitobj5\nwait 100"));
  EXPECT_FALSE(r.at("backbtn").visible());
  EXPECT_TRUE(r.at("stop_mc").visible());
  // A press anywhere on the view lands on the cover.
  stage::Clip* top = r.stage().hitTest(400, 370);
  // hitTest returns a null pointer when nothing is hit, so the test must stop here before the name
  // is read.
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name(), "stop_mc");
  ASSERT_TRUE(
      r.run("wait 699\nexpect screen addlevel\nexpect bgClip label s23\n"
            "expect bgClip.stop_mc visible true\nwait 1\nexpect screen escapepage"));
}

}  // namespace
