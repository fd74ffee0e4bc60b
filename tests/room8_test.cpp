// Room 8 in the real game: the letter keyboard's word, the keypad's code, a
// prop's timed chain that outlives its view, the clock's marks, the toy's
// panel, the front door's two ways of letting item 2 go, the board, the
// ending, and the hybrid engine's rules of selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/level8/level8.h"
#include "shell/main.h"

namespace {

struct Room8 : testing_game::RoomFixture<level8::Level8> {
  Room8() : RoomFixture(8) {}
  // Takes item K as its pick-up would.
  void hold(int k) {
    auto p = g.stage().makePlain(stage::Kind::Clip, "thing" + std::to_string(k));
    room().addfun(*p);
  }
  // The items of slots 1 to n, 0 for an empty slot.
  std::vector<int> bar(int n = 4) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) out.push_back(room().inventory().itemIn(i));
    return out;
  }
  std::string selected() { return room().dummy() ? room().dummy()->name() : ""; }
};

TEST(Room8, KeyboardAcceptsExactlyVaneSinceTheLastClearWithItsGate) {
  struct Case {
    std::string keys;  // letter key numbers, "c" a clear
    bool gate;
    bool opens;
  } cases[] = {
      {"22 1 14 5", true, true},     {"22 1 24 14 5", true, false},
      {"22 22 1 14 5", true, false}, {"22 1 24 c 22 1 14 5", true, true},
      {"22 1 14 5", false, false},
  };
  for (const Case& c : cases) {
    Room8 r;
    if (c.gate) r.room().setFlag("a2");
    std::string s = "tap bgClip.hit3\n";
    size_t i = 0;
    while (i < c.keys.size()) {
      size_t j = c.keys.find(' ', i);
      std::string k = c.keys.substr(i, j == std::string::npos ? std::string::npos : j - i);
      s += k == "c" ? "tap bgClip.key.backspace\n" : "tap bgClip.key.k" + k + "\n";
      if (j == std::string::npos) break;
      i = j + 1;
    }
    s += "wait 100\n";
    ASSERT_TRUE(r.run(s)) << c.keys;
    EXPECT_EQ(r.room().flag("t7"), c.opens) << c.keys;
  }
}

TEST(Room8, KeypadTakesFourDigitsAndTheCodeOnlyOnceTheNoteWasRead) {
  Room8 r;
  ASSERT_TRUE(
      r.run("tap bgClip.hit3\nexpect bgClip.moni_mc.pwd_txt text code?\n"
            "tap bgClip.moni_mc.phone_mc.kl1\ntap bgClip.moni_mc.phone_mc.kl5\n"
            "tap bgClip.moni_mc.phone_mc.kl5\ntap bgClip.moni_mc.phone_mc.kl2\n"
            "tap bgClip.moni_mc.phone_mc.kl7\nexpect bgClip.moni_mc.pwd_txt text 1552\n"
            "wait 100\nexpect bgClip.moni_mc frame 1\n"));
  r.room().setFlag("f1");
  ASSERT_TRUE(
      r.run("tap bgClip.moni_mc.phone_mc.clear_mc\ntap bgClip.moni_mc.phone_mc.kl1\n"
            "tap bgClip.moni_mc.phone_mc.kl5\ntap bgClip.moni_mc.phone_mc.kl5\n"
            "tap bgClip.moni_mc.phone_mc.kl2\nwait 100\nexpect bgClip.moni_mc frame 2\n"
            "expect bgClip r12 true\n"));
}

TEST(Room8, TheBedsChainEndsAfterItsViewWasLeft) {
  Room8 r;
  ASSERT_TRUE(
      r.run("tap bgClip.nextBg\ntap bgClip.thing4\ntap bgClip.prevBg\ntap bgClip.hit2\n"
            "tap bgClip.inventory.obj4\ntap bgClip.bed_mc.hits1\nwait 100\n"
            "tap bgClip.bck_btn\nwait 600\nexpect bgClip open5 true\n"
            "tap bgClip.hit2\nexpect bgClip.bed_mc frame 4\n"
            "expect bgClip.bed_mc.thing8 visible true\n"));
}

TEST(Room8, AHandReleasedOffItsMarkClearsItAndTheClockWaitsForTheKeypad) {
  Room8 r;
  ASSERT_TRUE(
      r.run("tap bgClip.nextBg\ntap bgClip.hit6\n"
            "drag bgClip.clock_mc.big 820 330\nexpect bgClip.clock_mc count1 true\n"
            "drag bgClip.clock_mc.big 570 80\nexpect bgClip.clock_mc count1 false\n"
            "drag bgClip.clock_mc.big 820 330\ndrag bgClip.clock_mc.small 570 580\n"
            "wait 100\nexpect bgClip.clock_mc frame 1\nexpect bgClip r13 false\n"));
}

// ---- the toy in item 1's panel

// Its closer takes the first case that holds: item 9 taken removes item 1;
// item 5 used shows icon 1's third face; the box opened its second; else
// the icon comes back as it was.
TEST(Room8Toy, ThePanelsCloserShowsHowFarTheToyGot) {
  struct Case {
    const char* name;
    std::string steps;  // in the open panel
    int face;           // icon 1's face after the close; 0: item 1 is gone
    std::vector<int> bar;
  };
  const std::string toy = "tap bgClip.pan2_mc.";
  const std::string battery = toy + "hity\ntap bgClip.inventory.obj5\n" + toy + "tbear1_mc.hits2\n";
  const Case cases[] = {
      {"closed at once", "", 1, {1, 10, 5, 0}},
      {"the box opened", toy + "hity\n", 2, {1, 10, 5, 0}},
      {"the battery in", battery, 3, {1, 10, 0, 0}},
      {"the piece taken", battery + toy + "tbear1_mc.thing9\n", 0, {10, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room8 r;
    for (int k : {1, 10, 5}) r.hold(k);
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj1\nwait 600\n" + c.steps +
                      "tap bgClip.pan2_mc.close2_mc\nwait 600\n"));
    EXPECT_EQ(r.bar(), c.bar);
    if (c.face) {
      EXPECT_TRUE(r.room().icon(1).visible());
      EXPECT_EQ(r.room().icon(1).currentFrame(), c.face);
    } else {
      EXPECT_FALSE(r.room().inventory().held(1));
      EXPECT_FALSE(r.room().icon(1).visible());
    }
  }
  // Reopened, the panel shows the toy at once, on the frame it was left on.
  Room8 r;
  r.hold(1);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj1\nwait 600\n" + toy +
                    "hity\ntap bgClip.pan2_mc.close2_mc\nwait 600\n"
                    "tap bgClip.inventory.obj1\nwait 600\n"
                    "expect bgClip.pan2_mc frame 2\nexpect bgClip.pan2_mc.tbear1_mc frame 1\n"));
}

// ---- the front door

// Item 2 leaves the bar at the door in two ways: with the air conditioner
// done it is removed and the bar closes up at once; before it, its icon
// goes and its cell stays empty, taken by the next pick-up. Entering the
// door again later leaves whatever then stands in that cell.
TEST(Room8Door, ItemTwoLeavesTheBarOneOfTwoWays) {
  struct Case {
    const char* name;
    bool acFirst;
    std::vector<int> atOnce, after100, afterItem7;
  };
  const Case cases[] = {
      {"the air conditioner first", true, {10, 0, 0}, {10, 0, 0}, {10, 7, 0}},
      {"the door first", false, {2, 10, 0}, {0, 10, 0}, {7, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room8 r;
    for (int k : {2, 6, 10}) r.hold(k);
    if (c.acFirst) {
      r.show("greenpg");
      ASSERT_TRUE(
          r.run("tap bgClip.inventory.obj2\ntap bgClip.ac_mc.hits3\nwait 1000\n"
                "expect bgClip open8 true\n"));
      EXPECT_TRUE(r.room().icon(2).visible());
    }
    r.show("doorpg");
    ASSERT_TRUE(
        r.run("tap bgClip.inventory.obj6\ntap bgClip.fdoor_mc.hits4\n"
              "expect bgClip.fdoor_mc frame 2\n"
              "tap bgClip.inventory.obj2\ntap bgClip.fdoor_mc.hits5\n"
              "expect bgClip.fdoor_mc frame 3\n"));
    EXPECT_FALSE(r.room().icon(2).visible());
    EXPECT_EQ(r.bar(3), c.atOnce);
    ASSERT_TRUE(r.run("wait 100\nexpect bgClip.fdoor_mc frame 4\n"));
    EXPECT_EQ(r.bar(3), c.after100);
    ASSERT_TRUE(r.run("tap bgClip.fdoor_mc.thing7\n"));
    EXPECT_EQ(r.bar(3), c.afterItem7);
    r.show("gamepg2");
    r.show("doorpg");
    EXPECT_EQ(r.room().at("fdoor_mc").currentFrame(), 4);
    EXPECT_EQ(r.bar(3), c.afterItem7);
  }
}

// The key in the door: back and options go, the level is scored and saved,
// the ad is asked for, and 500 ms later the level-complete screen shows.
TEST(Room8Door, TheKeyEndsTheLevel) {
  Room8 r;
  ASSERT_TRUE(r.run("wait 2000\n"));
  r.hold(7);
  r.flags({"t3", "t6"});
  r.show("doorpg");
  int flushes = static_cast<platform::MemoryStore*>(r.g.game->services().store)->flushes;
  ASSERT_TRUE(
      r.run("expect bgClip.fdoor_mc frame 4\nexpect bgClip.bck_btn visible true\n"
            "tap bgClip.inventory.obj7\ntap bgClip.fdoor_mc.hits6\n"
            "expect bgClip.fdoor_mc frame 5\nexpect bgClip.bck_btn visible false\n"
            "expect Main.options visible false\n"));
  EXPECT_TRUE(r.room().completed());
  EXPECT_EQ(r.interstitials(), 1);
  EXPECT_GT(r.main().gameScore(8), 0);
  EXPECT_EQ(static_cast<platform::MemoryStore*>(r.g.game->services().store)->flushes, flushes + 1);
  EXPECT_TRUE(r.run("expect store gameScore8 " + std::to_string(r.main().gameScore(8)) +
                    "\n"
                    "wait 499\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
}

// ---- the board

TEST(Room8Board, OnlyTheSixthPieceCompletesItInAnyOrder) {
  Room8 r;
  const std::vector<int> order = {14, 9, 12, 10, 13, 11};
  for (int k : order) r.hold(k);
  r.show("puzzlepg");
  for (size_t i = 0; i < order.size(); ++i) {
    int k = order[i];
    std::string slot = "bgClip.puz_mc.b" + std::to_string(k + 2);
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj" + std::to_string(k) + "\ntap " + slot +
                      "\nexpect " + slot + " frame 2\n"));
    EXPECT_FALSE(r.room().inventory().held(k));
    if (i + 1 < order.size()) {
      EXPECT_EQ(r.room().at("puz_mc").currentFrame(), 1) << "piece " << k;
      EXPECT_EQ(r.interstitials(), 0);
    }
  }
  EXPECT_EQ(r.room().at("puz_mc").currentFrame(), 2);
  EXPECT_EQ(r.interstitials(), 1);
  ASSERT_TRUE(
      r.run("wait 199\nexpect bgClip.puz_mc frame 2\nwait 1\n"
            "expect bgClip.puz_mc frame 3\nexpect bgClip t4 true\n"));
  r.show("gamepg1");
  EXPECT_EQ(r.room().at("puz_mc").currentFrame(), 3) << "the wall's copy shows it solved";

  // Before that, the wall's copy shows each placed piece.
  Room8 w;
  w.hold(11);
  w.show("puzzlepg");
  ASSERT_TRUE(w.run("tap bgClip.inventory.obj11\ntap bgClip.puz_mc.b13\n"));
  w.show("gamepg1");
  EXPECT_EQ(w.room().at("puz_mc").currentFrame(), 1);
  EXPECT_EQ(w.room().at_path("puz_mc.b13").currentFrame(), 2);
  EXPECT_EQ(w.room().at_path("puz_mc.b11").currentFrame(), 1);
}

// ---- the hybrid engine's selection

// A press on a target where the selected item has no row keeps it selected,
// glows and all; a use that acts leaves nothing selected; a panel item stays
// selected while its panel is open and after it closes.
TEST(Room8Selection, TheSelectionOutlivesMissesAndPanels) {
  struct Case {
    const char* name;
    std::vector<int> held;
    const char* view;
    std::string steps;
    std::string selected;  // afterwards ("": nothing)
    bool glows;            // the selected icon
  };
  const Case cases[] = {
      {"item 2 on the door's keyhole",
       {2},
       "doorpg",
       "tap bgClip.inventory.obj2\ntap bgClip.fdoor_mc.hits4\n",
       "obj2",
       true},
      {"the wrong piece on a board slot",
       {10},
       "puzzlepg",
       "tap bgClip.inventory.obj10\ntap bgClip.puz_mc.b11\n",
       "obj10",
       true},
      {"a use that acts, then another target",
       {6},
       "doorpg",
       "tap bgClip.inventory.obj6\ntap bgClip.fdoor_mc.hits4\ntap bgClip.fdoor_mc.hits5\n"
       "expect bgClip.fdoor_mc frame 2\n",
       "",
       false},
      {"item 3 pressed while item 8's panel is open",
       {8, 3},
       "gamepg1",
       "tap bgClip.inventory.obj8\nwait 600\ntap bgClip.inventory.obj3\n"
       "expect bgClip.pan_mc y -568.5\ntap bgClip.pan1_mc.close1_mc\nwait 600\n",
       "obj3",
       false},
      {"the toy's slot with item 1, the panel's own item, selected",
       {1, 5},
       "gamepg1",
       "tap bgClip.inventory.obj1\nwait 600\ntap bgClip.pan2_mc.hity\n"
       "tap bgClip.pan2_mc.tbear1_mc.hits2\nexpect bgClip.pan2_mc.tbear1_mc frame 1\n",
       "obj1",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room8 r;
    for (int k : c.held) r.hold(k);
    r.show(c.view);
    ASSERT_TRUE(r.run(c.steps));
    EXPECT_EQ(r.selected(), c.selected);
    if (!c.selected.empty()) {
      EXPECT_EQ(r.room().at_path("inventory." + c.selected).glow().has_value(), c.glows);
    }
  }
}

}  // namespace
