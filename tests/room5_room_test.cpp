// Room 5's views and back stack, the presses and uses on its props (the two
// three-step uses run to their end whatever view is shown), the closers'
// cases, the panels with no cover, and the ending.
#include "room5_support.h"

using room5_test::Room5;

// Back goes to a fixed target and not to the view one came from: the first row enters through hit2
// and hits1, yet comes out at s9, the view that hit7 opens.
TEST(Room5Views, HotspotsAndTheBackButtonFollowTheRoomsTables) {
  struct Case {
    const char* what;
    std::string script;
    const char* label;
  };
  const std::vector<Case> cases = {
      {"the lock's back leads to drawer 2", "tap bgClip.hit2\ntap bgClip.hits1\n", "s9"},
      {"a close-up entered from s13 goes back to the overview",
       "tap bgClip.hit9\ntap bgClip.hits8\n", "pg1"},
      {"s12 only through hits3", "tap bgClip.hit9\ntap bgClip.hits3\n", "pg1"},
      {"two quick clicks from two levels deep", "tap bgClip.hit5\ntap bgClip.hits2\n", "pg1"},
  };
  for (auto& c : cases) {
    Room5 r;
    ASSERT_TRUE(r.run(c.script)) << c.what;
    // The double press is chosen by the word "quick" in the row's text. Rewording that text would
    // silently turn the row into a single-press case.
    if (std::string(c.what).find("quick") != std::string::npos) {
      ASSERT_TRUE(r.run("tap bgClip.back_btn\ntap bgClip.back_btn\nwait 100\n")) << c.what;
    } else {
      ASSERT_TRUE(r.run("tap bgClip.back_btn\nwait 100\n")) << c.what;
    }
    EXPECT_EQ(r.room().currentLabel(), c.label) << c.what;
  }
  Room5 r;
  ASSERT_TRUE(r.run("tap bgClip.hit9\ntap bgClip.hits3\nexpect bgClip label s12\n"));
  // Hotspot k has its target at index k - 1, so 1 to 9 read entries 0 to 8.
  for (int k = 1; k <= 9; ++k)
    EXPECT_NE(r.room().values().bg1array[size_t(k - 1)], "s11") << "no hotspot leads to s11";
}

TEST(Room5Views, SolvedLocksHideTheirHotspotsAndTheDrawersShowOpen) {
  Room5 r;
  // The flags are set directly and no puzzle is played, so the views must draw themselves from the
  // flags alone. Props opened in three steps must show frame 4 at once, with no steps run again.
  r.flags({"ph2", "ph3", "ph1", "ph5", "ph8", "ph4", "dum1"});
  ASSERT_TRUE(r.run(R"(
tap bgClip.hit2
expect bgClip.hits1 visible false
expect bgClip.table_mc.drw1 frame 2
tap bgClip.back_btn
wait 100
tap bgClip.hit5
expect bgClip.hits2 visible false
expect bgClip.table_mc.drw3 frame 2
tap bgClip.back_btn
wait 100
expect bgClip.table_mc.drw1 frame 2
expect bgClip.table_mc.drw3 frame 2
expect bgClip.table_mc.drw4 frame 2
expect bgClip.table_mc.drw2 frame 4
expect bgClip.self_mc.drw1 frame 4
expect bgClip.self_mc.book_mc frame 2
expect bgClip.photo_mc frame 2
tap bgClip.hit9
expect bgClip.table_mc.drw2 frame 4
expect bgClip.self_mc.drw1 frame 4
expect bgClip.photo_mc frame 2
)"));
}

TEST(Room5Props, DrawerFourOpensOnceAndItsFarCopyShowsItsItemUntilTaken) {
  Room5 r;
  // The overview's copy shows item 4 but must not give it: the tap there leaves n4 false, and the
  // item is taken from the close-up. Once it is gone, another tap on the open drawer must not
  // bring it back.
  ASSERT_TRUE(r.run(R"(
tap bgClip.hit1
tap bgClip.table_mc.drw4.hit
expect bgClip.table_mc.drw4 frame 2
tap bgClip.back_btn
wait 100
expect bgClip.table_mc.drw4.object4 visible true
tap bgClip.table_mc.drw4
expect bgClip n4 false
tap bgClip.hit1
expect bgClip.table_mc.drw4 frame 2
tap bgClip.table_mc.drw4.object4
tap bgClip.table_mc.drw4
expect bgClip.table_mc.drw4 frame 2
expect bgClip.table_mc.drw4.object4 visible false
tap bgClip.back_btn
wait 100
expect bgClip.table_mc.drw4.object4 visible false
)"));
  EXPECT_TRUE(r.room().held(4));
}

TEST(Room5Props, TheSharedHoldersNameTheirObjectsAsTheRoomsIconsDo) {
  struct Case {
    const char* hotspot;
    const char* object;
    int item;
  };
  const std::vector<Case> cases = {
      {"hit2", "table_mc.drw1.object6", 6},
      {"hit5", "table_mc.drw3.object3", 3},
      {"hit6", "photo_mc.object2", 2},
  };
  for (auto& c : cases) {
    Room5 r;
    // All three flags are set for each row, so one setup serves the two drawers and the photo.
    r.flags({"ph2", "ph3", "dum1"});
    ASSERT_TRUE(r.run(std::string("tap bgClip.") + c.hotspot + "\n")) << c.object;
    // The captions are compared with each other and not with fixed text, so rewording one side
    // alone fails here.
    EXPECT_EQ(r.room().at_path(c.object).look().caption, r.room().icon(c.item).look().caption)
        << c.object;
  }
}

TEST(Room5Props, TheThreeStepUsesTakeTheirItemAtOnceAndOpenFramesApart) {
  struct Case {
    int item;
    const char* hotspot;
    const char* view;
    const char* prop;
    const char* flag;
    int offers;
  };
  // The item used is spent and another is offered: item 2 on the cupboard gives item 5, item 3 on
  // drawer 2 gives item 7.
  const std::vector<Case> cases = {
      {2, "hit3", "s4", "cupboard.left1", "ph8", 5},
      {3, "hit7", "s9", "table_mc.drw2", "ph5", 7},
  };
  for (auto& c : cases) {
    Room5 r;
    r.hold(c.item);
    std::string p = std::string("bgClip.") + c.prop;
    std::string icon = "bgClip.inventory.obj" + std::to_string(c.item);
    std::string pick = p + ".object" + std::to_string(c.offers);
    // Timeline from the use: frame 2 and the hidden icon at 0 ms, frame 3 at 300, frame 4 with the
    // flag at 600. The waits of 300, 299 and 1 show the flag still unset at 599. The tap before
    // the item is selected must leave frame 1.
    ASSERT_TRUE(r.run("tap bgClip." + std::string(c.hotspot) + "\ntap " + p + ".hit\n" + "expect " +
                      p + " frame 1\n" +  // nothing selected
                      "tap " + icon + "\ntap " + p + ".hit\n" + "expect " + p + " frame 2\n" +
                      "expect " + icon + " visible false\n" + "wait 300\nexpect " + p +
                      " frame 3\n" + "wait 299\nexpect bgClip " + c.flag + " false\n" +
                      "wait 1\nexpect bgClip " + c.flag + " true\nexpect " + p + " frame 4\n" +
                      "tap " + pick + "\n"))
        << c.view;
    EXPECT_FALSE(r.room().held(c.item)) << c.view;
    EXPECT_TRUE(r.room().held(c.offers)) << c.view;
  }
}

TEST(Room5Props, AThreeStepUseRunsToItsEndAfterItsViewIsLeft) {
  Room5 r;
  r.hold(2);
  // The back press comes straight after the use. 100 + 500 ms reach the end of the steps with the
  // overview shown, so the flag must be set without the cupboard in view.
  ASSERT_TRUE(r.run(R"(
tap bgClip.hit3
tap bgClip.inventory.obj2
tap bgClip.cupboard.left1.hit
tap bgClip.back_btn
wait 100
expect bgClip label pg1
wait 500
expect bgClip ph8 true
tap bgClip.hit3
expect bgClip.cupboard.left1 frame 4
tap bgClip.cupboard.left1.object5
expect bgClip n5 true
)"));
  // Back on the view while the steps still run: the new door follows them.
  Room5 s;
  s.hold(3);
  // Coming back at 100 ms gives a drawer at frame 1, not at the frame 2 already reached. The
  // running steps then find it at 300 ms, taking it straight to frame 3, and at 600 ms to frame 4.
  ASSERT_TRUE(s.run(R"(
tap bgClip.hit7
tap bgClip.inventory.obj3
tap bgClip.table_mc.drw2.hit
tap bgClip.back_btn
wait 100
tap bgClip.hit7
expect bgClip.table_mc.drw2 frame 1
wait 200
expect bgClip.table_mc.drw2 frame 3
wait 300
expect bgClip ph5 true
expect bgClip.table_mc.drw2 frame 4
tap bgClip.table_mc.drw2.object7
)"));
  EXPECT_TRUE(s.room().held(7));
}

TEST(Room5Props, AUseTargetWithAnotherItemSelectedKeepsTheSelection) {
  Room5 r;
  // The cupboard takes item 2, so item 3 is the wrong one here: it must stay held, selected and
  // glowing, ready for another target.
  r.hold(3);
  ASSERT_TRUE(r.run(R"(
tap bgClip.hit3
tap bgClip.inventory.obj3
tap bgClip.cupboard.left1.hit
expect bgClip.cupboard.left1 frame 1
expect bgClip h3 true
expect bgClip.inventory.obj3 glow true
)"));
  EXPECT_TRUE(r.room().held(3));
}

TEST(Room5Panels, ClosersShowTheIconsInTheirItemsState) {
  Room5 r;
  r.hold(6);
  // The first tap on the book sets ph7, the flag the path tests set as their gate. The second tap
  // must not close the book again, and the icon takes frame 2 from it when the panel closes.
  ASSERT_TRUE(r.run(R"(
tap bgClip.inventory.obj6
expect bgClip.panel3_mc visible true
expect Main.ophide visible true
tap bgClip.panel3_mc.close3
expect bgClip.inventory.obj6 frame 1
expect bgClip.inventory.obj6 visible true
expect Main.ophide visible false
tap bgClip.inventory.obj6
tap bgClip.panel3_mc.book_mc
expect bgClip ph7 true
tap bgClip.panel3_mc.book_mc
expect bgClip.panel3_mc.book_mc frame 2
tap bgClip.panel3_mc.close3
expect bgClip.inventory.obj6 frame 2
tap bgClip.inventory.obj6
expect bgClip.panel3_mc.book_mc frame 2
)"));
  EXPECT_FALSE(r.room().flag("panel_mc"));
  EXPECT_FALSE(r.room().at("panel_mc").visible());
}

TEST(Room5Panels, WithNoCoverTheViewAndTheIconsStayUsable) {
  Room5 r;
  r.hold(7);
  r.hold(6);
  r.hold(2);
  r.hold(9);
  // With panel 4 open, a tap on item 6 selects it and does not open its own panel 3. A hotspot
  // still changes the view while panel 5 is open, and the panel stays until its closer is pressed.
  ASSERT_TRUE(r.run(R"(
tap bgClip.inventory.obj7
expect bgClip.panel_mc visible false
tap bgClip.inventory.obj6
expect bgClip.panel4_mc visible true
expect bgClip.panel3_mc visible false
expect bgClip.inventory.obj6 glow true
tap bgClip.panel4_mc.close4
tap bgClip.inventory.obj9
tap bgClip.inventory.obj2
expect bgClip h2 true
expect bgClip.inventory.obj2 glow true
expect bgClip.panel5_mc visible true
tap bgClip.hit3
expect bgClip label s4
tap bgClip.panel5_mc.close5
expect bgClip.panel5_mc visible false
expect bgClip.inventory.obj9 visible true
)"));
}

// An item a puzzle takes while its own panel is open does not come back
// when that panel closes.
TEST(Room5Panels, AnItemTakenWhileItsPanelIsOpenStaysGone) {
  Room5 r;
  r.hold(9);
  r.show("s2");
  // The 300 ms let the lock's dead time pass; dial presses made earlier would be ignored and the
  // code would come out wrong.
  ASSERT_TRUE(r.run("wait 300\ntap bgClip.inventory.obj9\nexpect bgClip.panel5_mc visible true\n"));
  // The panel lies over the dials; press them as a finger would through it.
  for (auto [dial, n] : std::vector<std::pair<int, int>>{{1, 2}, {2, 7}, {3, 3}})
    for (int i = 0; i < n; ++i) r.press("lev5_puz1.s" + std::to_string(dial));
  // Item 9 is both the lock's gate and the owner of panel 5. Opening the lock spends it, so the
  // closer, which otherwise shows the icon again, must leave it hidden while h9 stays set.
  ASSERT_TRUE(
      r.run("wait 100\nexpect bgClip label s3\nexpect bgClip ph2 true\n"
            "expect bgClip h9 true\n"
            "tap bgClip.panel5_mc.close5\n"
            "expect bgClip.panel5_mc visible false\n"
            "expect bgClip.inventory.obj9 visible false\n"
            "expect Main.ophide visible false\n"));
  EXPECT_FALSE(r.room().held(9));
}

// A panel item's mark of its opened panel lasts for the room's life, also
// once the item has left the bar (item 1's is the pegs' gate).
TEST(Room5Panels, TheOpenedPanelMarkOutlivesTheItem) {
  // Item and panel numbers differ, item 4 using panel 2 for instance, so each pair carries both.
  for (auto [k, panel] : std::vector<std::pair<int, int>>{{1, 1}, {4, 2}, {6, 3}, {7, 4}, {9, 5}}) {
    Room5 r;
    std::string n = std::to_string(k), p = std::to_string(panel);
    r.hold(k);
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj" + n + "\nexpect bgClip.panel" + p +
                      "_mc visible true\ntap bgClip.panel" + p + "_mc.close" + p + "\n"));
    r.room().removeItem(k);
    EXPECT_FALSE(r.room().held(k)) << "item " << k;
    EXPECT_TRUE(r.room().flag("h" + n)) << "item " << k;
  }
}

TEST(Room5Ending, TheDoorTakesItemEightScoresThenSavesAndLeaves) {
  Room5 r;
  // Item 1 is held so that the ending has an icon to press; during play that press would open a
  // panel.
  r.hold(1);
  r.hold(8);
  ASSERT_TRUE(r.run(R"(
wait 1000
tap bgClip.hit9
tap bgClip.door_mc.hit
expect bgClip label s13
tap bgClip.inventory.obj8
tap bgClip.door_mc.hit
expect bgClip label end
expect Main.options visible false
)"));
  // The back button still shows from the door's view: a press there does
  // nothing, nor does one on an icon.
  r.pressWhere("back_btn");
  r.pressWhere("inventory.obj1");
  // The ending moves on by itself: addlevel is up at 399 ms and escapepage at 400. The label and
  // the closed panel at 200 ms show that the two presses changed nothing.
  ASSERT_TRUE(r.run(R"(
wait 200
expect bgClip label end
expect bgClip panel false
wait 199
expect screen addlevel
wait 1
expect screen escapepage
)"));
  auto& m = r.main();
  EXPECT_EQ(m.timeCount(5), 1);
  // The expected score comes from the shell's own function applied to the recorded time, so the
  // test does not fix the formula.
  EXPECT_EQ(m.gameScore(5), shell::Main::scoreOf(m.timeCount(5)));
  // Scored before the save, so the save holds the score.
  EXPECT_TRUE(r.run("expect store gameScore5 " + std::to_string(m.gameScore(5)) + "\n"));
  EXPECT_EQ(r.adCalls("interstitial"), 0) << "no ad at the door";
  EXPECT_EQ(r.adCalls("rewarded"), 1);
}
