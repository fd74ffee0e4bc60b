// The room engine on its fixture room: lifecycle and level timer, views and
// the back stack, pick-ups, selection and use, item panels with their covers,
// removals and completion.
#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"

using engine_fixture::Fixture;

namespace {

// A tap that must not reach its control.
::testing::AssertionResult blocked(Fixture& f, const std::string& path) {
  // A failing tap is not enough: the message has to say that the control cannot be pressed, so a
  // misspelt path does not pass for a covered control.
  int rc = f.g.run("tap " + path);
  if (rc != 0 && f.g.err.find("cannot be pressed") != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "tap " << path << " was not blocked: " << f.g.err;
}

}  // namespace

// ---- lifecycle

TEST(EngineRoom, StartRunsAfterTheOverviewSetUpAndItsOnceOnlyPartOnce) {
  Fixture f;
  auto fresh = f.stage().makeAs<engine::Room>("engine_fixture_room", "probe");
  EXPECT_FALSE(fresh->flag("gameStart")) << "the start waits for the 0 ms delay";
  f.stage().flush();
  EXPECT_TRUE(fresh->flag("gameStart"));

  int tid = f.main().tId(engine_fixture::kLevel);
  ASSERT_NE(tid, 0);
  EXPECT_TRUE(f.stage().timerActive(tid));
  f.take({1});
  f.room->at("stop_mc").setVisible(true);
  f.main().ophide().setVisible(true);
  // 2500 ms give two ticks; the 1000 ms in the script bring the total to 3500 and the third.
  // Showing bg1 again also clears the two covers raised above, while the timer id and the
  // inventory stay.
  f.stage().advance(2500);
  f.show("bg1");
  ASSERT_TRUE(f.run(R"(
expect Main timeCount9 2
expect bgClip label bg1
expect bgClip.stop_mc visible false
expect Main.ophide visible false
wait 1000
expect Main timeCount9 3
)"));
  EXPECT_EQ(f.main().tId(engine_fixture::kLevel), tid) << "a second show starts no second timer";
  EXPECT_EQ(f.slots(), "1:1") << "nor empties the inventory";
}

TEST(EngineRoom, ANewRoomObjectStartsFreshWithANewTimer) {
  Fixture f;
  f.take({1, 4});
  f.room->setFlag("ph1");
  int oldTid = f.main().tId(engine_fixture::kLevel);
  f.newRoom();
  int tid = f.main().tId(engine_fixture::kLevel);
  EXPECT_NE(tid, oldTid);
  EXPECT_FALSE(f.stage().timerActive(oldTid));
  EXPECT_TRUE(f.stage().timerActive(tid));
  EXPECT_EQ(f.slots(30), "");
  for (const char* flag : {"n1", "n4", "ph1", "use1", "opendial", "a3", "fr1"})
    EXPECT_FALSE(f.room->flag(flag)) << flag;
  ASSERT_TRUE(f.run("expect bgClip n1 false\nexpect bgClip.inventory.pos1 free 0"));
}

// ---- views and back stack

TEST(EngineRoom, BackStackPushesTheFixedParentOnEveryEntry) {
  Fixture f;
  // Going back pops the top and enters that view, and entering pushes the view's fixed parent.
  // With bg1,s2 in s3, back pops s2 and pushes bg1, which gives bg1,bg1. bg1 has no parent, so
  // returning to it just shortens the stack.
  ASSERT_TRUE(f.run(R"(
# back with an empty stack does nothing
tap bgClip.backbtn
expect bgClip label bg1
expect bgClip backArray ""
tap bgClip.hit2
expect bgClip label s2
expect bgClip backArray "bg1"
expect bgClip.hita1 hand true
tap bgClip.hita1
expect bgClip label s3
expect bgClip backArray "bg1,s2"
# back shows s2, which pushes its parent again
tap bgClip.backbtn
expect bgClip label s2
expect bgClip backArray "bg1,bg1"
tap bgClip.backbtn
expect bgClip label bg1
expect bgClip backArray "bg1"
# both overview hotspots of a view lead to it; the table holds
tap bgClip.hit6
expect bgClip label s8
expect bgClip backArray "bg1,bg1"
)"));
}

TEST(EngineRoom, ARoomsOwnBackStepRunsEvenWithAnEmptyStack) {
  Fixture f;
  // This leaves the overview on show with an empty stack. The next back press therefore has
  // nothing to pop, and the fall of circc from 5 to 0 comes from the room's onBack.
  ASSERT_TRUE(f.run("tap bgClip.hit1\ntap bgClip.backbtn\nexpect bgClip backArray \"\""));
  f.room->set("circc", 5);
  ASSERT_TRUE(f.run(R"(
tap bgClip.backbtn
expect bgClip circc 0
expect bgClip label bg1
expect bgClip.hit7 visible false
)"));
  f.room->setFlag("use1");
  f.show("s1");
  f.show("bg1");
  EXPECT_TRUE(f.room->at("hit7").visible());
}

TEST(EngineRoom, BackButtonCarriesOneHandlerHoweverOftenItsViewsAreEntered) {
  Fixture f;
  // Ten entries leave ten names on the stack, the last being s2. One press pops it and pushes bg1,
  // so the size stays 10. A second handler would pop that bg1 as well and end in the overview with
  // 9.
  for (int i = 0; i < 5; ++i) {
    f.show("s2");
    f.show("s3");
  }
  EXPECT_EQ(f.room->at("backbtn").handlerCount(stage::Ev::Press), 1u);
  size_t before = f.room->backArray().size();
  ASSERT_TRUE(f.run("tap bgClip.backbtn"));
  EXPECT_EQ(f.room->backArray().size(), before) << "one pop, one push of s2's parent";
  EXPECT_EQ(f.room->currentLabel(), "s2");
}

TEST(EngineRoom, RowConditions) {
  Fixture f;
  f.room->setFlag("ph1");
  using engine::Cond;
  // A condition without flags holds, so rows that give no condition apply, and its negation fails.
  // ph1 is set and ph2 is not, which separates all(), where both flags are needed, from any(),
  // where one is enough.
  const std::vector<std::pair<Cond, bool>> cases = {
      {Cond(), true},
      {Cond("ph1"), true},
      {Cond("!ph1"), false},
      {Cond("ph2"), false},
      {Cond("!ph2"), true},
      {Cond::all({"ph1", "ph2"}), false},
      {Cond::any({"ph1", "ph2"}), true},
      {!Cond::all({"ph1", "ph2"}), true},
      {!Cond(), false},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].first(*f.room), cases[i].second) << "case " << i;
}

TEST(EngineRoom, TakenPickUpsStayHiddenOnLaterEntriesAndOverviewRulesFollowFlags) {
  Fixture f;
  ASSERT_TRUE(f.run(R"(
expect bgClip.copy1 visible true
tap bgClip.hit1
expect bgClip.object1 hand true
tap bgClip.object1
expect bgClip n1 true
expect bgClip.object1 visible false
expect bgClip.inventory.obj1 refid 1
expect bgClip.inventory.obj1 id 1
expect bgClip.inventory.pos1 objId 1
tap bgClip.backbtn
expect bgClip.copy1 visible false
tap bgClip.hit1
expect bgClip.object1 visible false
expect bgClip.object4 visible true
)"));
  f.room->setFlag("opendial");
  f.show("bg1");
  EXPECT_EQ(f.room->at("chest").currentFrame(), 2);
  f.room->setFlag("openpick");
  f.show("s1");
  f.show("bg1");
  EXPECT_EQ(f.room->at("chest").currentFrame(), 3) << "the later rule's frame wins";
}

// ---- inventory: compaction and paging

namespace {

struct Arrow {
  bool enabled;
  double alpha;
};

struct PagingCase {
  const char* name;
  std::function<void(Fixture&)> steps;
  const char* slots;
  int page;
  Arrow next, prev;
};

// The items of the fixture in the order the cases take them.
const std::vector<int> kOrder = {1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 2};

// n may be at most 17, the length of kOrder. Items 3 and 11 are absent from it because take() does
// not serve them, so twelve held means items 1, 4 to 10 and 12 to 15.
void takeFirst(Fixture& f, int n) {
  for (int i = 0; i < n; ++i) f.take({kOrder[size_t(i)]});
}

// Where the scene puts slot i: its home.
stage::Point homeInScene(Fixture& f, int i) {
  // The position is read from the scene's design, not from the live slot, because paging moves the
  // slots.
  const stage::Design* d = f.stage().scenes().find("engine_inventory");
  for (auto& c : d->children)
    if (c.name == "pos" + std::to_string(i)) return {c.x, c.y};
  ADD_FAILURE() << "no pos" << i;
  return {};
}

void press(Fixture& f, const char* arrow) {
  ASSERT_TRUE(f.run(std::string("tap bgClip.") + arrow));
}

}  // namespace

TEST(EngineRoom, CompactionAndPagingTable) {
  // A page holds five slots. Next is enabled while more than 5 * (page + 1) items are held,
  // previous while the page is above 0. For twelve items that means next on page 1 (12 > 10) but
  // not on page 2 (12 < 15). Removing items leaves the page as it is.
  const std::vector<PagingCase> cases = {
      {"five held: next stays disabled",
       [](Fixture& f) { takeFirst(f, 5); },
       "1:1 2:4 3:5 4:6 5:7",
       0,
       {false, 0.5},
       {false, 0.5}},
      {"the sixth enables next",
       [](Fixture& f) { takeFirst(f, 6); },
       "1:1 2:4 3:5 4:6 5:7 6:8",
       0,
       {true, 1},
       {false, 0.5}},
      {"seven held, slot 2 used: the rest move down one",
       [](Fixture& f) {
         takeFirst(f, 7);
         f.room->removeItem(4);
       },
       "1:1 2:5 3:6 4:7 5:8 6:9",
       0,
       {true, 1},
       {false, 0.5}},
      {"used down to five on page 0: next disabled",
       [](Fixture& f) {
         takeFirst(f, 7);
         f.room->removeItem(1);
         f.room->removeItem(9);
       },
       "1:4 2:5 3:6 4:7 5:8",
       0,
       {false, 0.5},
       {false, 0.5}},
      {"twelve held, next",
       [](Fixture& f) { takeFirst(f, 12), press(f, "next_inv"); },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:12 10:13 11:14 12:15",
       1,
       {true, 1},
       {true, 1}},
      {"twelve held, next twice",
       [](Fixture& f) { takeFirst(f, 12), press(f, "next_inv"), press(f, "next_inv"); },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:12 10:13 11:14 12:15",
       2,
       {false, 0.58},
       {true, 1}},
      {"twelve held, next twice, previous",
       [](Fixture& f) {
         takeFirst(f, 12), press(f, "next_inv"), press(f, "next_inv"), press(f, "prev_inv");
       },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:12 10:13 11:14 12:15",
       1,
       {true, 1},
       {true, 1}},
      {"twelve held on page 1, used down to ten",
       [](Fixture& f) {
         // Item 5 sits in slot 3, parked while page 1 is shown, and item 12 in slot 9. Closing the
         // first gap pulls item 8 from slot 6 to slot 5, across the page border. Ten items end
         // exactly at slot 10, so next is disabled.
         takeFirst(f, 12), press(f, "next_inv");
         f.room->removeItem(5);
         f.room->removeItem(12);
       },
       "1:1 2:4 3:6 4:7 5:8 6:9 7:10 8:13 9:14 10:15",
       1,
       {false, 0.5},
       {true, 1}},
      {"previous from page 1 back to page 0",
       [](Fixture& f) { takeFirst(f, 7), press(f, "next_inv"), press(f, "prev_inv"); },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9",
       0,
       {true, 1},
       {false, 0.5}},
      {"on page 2 the sixteenth enables next",
       [](Fixture& f) {
         // Fifteen items just fill page 2, where next is disabled. Item 19 goes to slot 16, beyond
         // the page shown, and has to enable the arrow without a press.
         takeFirst(f, 15), press(f, "next_inv"), press(f, "next_inv");
         f.take({19});
       },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:12 10:13 11:14 12:15 13:16 14:17 15:18 16:19",
       2,
       {true, 1},
       {true, 1}},
      {"page 3: the sixteenth in the first cell, next disabled",
       [](Fixture& f) {
         takeFirst(f, 16), press(f, "next_inv"), press(f, "next_inv"), press(f, "next_inv");
       },
       "1:1 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:12 10:13 11:14 12:15 13:16 14:17 15:18 16:19",
       3,
       {false, 0.58},
       {true, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.steps(f);
    EXPECT_EQ(f.slots(30), c.slots);
    auto& r = *f.room;
    EXPECT_EQ(r.get("scount1").asNumber(), c.page);
    EXPECT_DOUBLE_EQ(r.at("next_inv").alpha(), c.next.alpha);
    EXPECT_EQ(r.at("next_hit").visible(), !c.next.enabled);
    EXPECT_DOUBLE_EQ(r.at("prev_inv").alpha(), c.prev.alpha);
    EXPECT_EQ(r.at("prev_hit").visible(), !c.prev.enabled);
    // Page p shows slots 5p+1 .. 5p+5 in the cells; earlier ones are parked;
    // every held item's icon stands on its slot.
    auto& inv = r.inventory();
    for (int i = 1; i <= 30; ++i) {
      // On page 1, for example, slots 1 to 5 are parked and slot 7 stands at the scene's place for
      // slot 2. The loop runs to 30, so it also checks empty slots and needs pos1 to pos30 in the
      // scene.
      stage::Point want =
          i <= 5 * c.page ? stage::Point{0.45, -428.6} : homeInScene(f, i - 5 * c.page);
      EXPECT_DOUBLE_EQ(inv.slot(i).x(), want.x) << "slot " << i;
      EXPECT_DOUBLE_EQ(inv.slot(i).y(), want.y) << "slot " << i;
      if (int k = inv.itemIn(i)) {
        EXPECT_DOUBLE_EQ(inv.icon(k).x(), want.x) << "icon " << k;
        EXPECT_DOUBLE_EQ(inv.icon(k).y(), want.y) << "icon " << k;
        EXPECT_EQ(inv.icon(k).get("refid").asNumber(), i);
      }
    }
  }
}

TEST(EngineRoom, APickUpMadeOnALaterPageLandsInItsParkedSlot) {
  Fixture f;
  takeFirst(f, 12);
  press(f, "next_inv");
  // Nine of twelve go, leaving items 1, 14 and 15. The page stays at 1 although nothing is left on
  // it, so the new item's slot 4 belongs to the parked page 0.
  for (int k : {4, 5, 6, 7, 8, 9, 10, 12, 13}) f.room->removeItem(k);
  EXPECT_EQ(f.slots(30), "1:1 2:14 3:15");
  f.take({16});
  auto& ic = f.room->icon(16);
  EXPECT_EQ(ic.get("refid").asNumber(), 4);
  EXPECT_DOUBLE_EQ(ic.x(), 0.45);
  EXPECT_DOUBLE_EQ(ic.y(), -428.6) << "not seen until page 0 is back";
  press(f, "prev_inv");
  EXPECT_DOUBLE_EQ(ic.y(), homeInScene(f, 4).y);
}

TEST(EngineRoom, DisabledArrowsAreCoveredByTheirBlockers) {
  Fixture f;
  EXPECT_TRUE(blocked(f, "bgClip.prev_inv"));
  EXPECT_TRUE(blocked(f, "bgClip.next_inv"));
  takeFirst(f, 6);
  EXPECT_TRUE(f.run("tap bgClip.next_inv\nexpect bgClip scount1 1"));
  EXPECT_TRUE(blocked(f, "bgClip.next_inv"));
}

// ---- selection and use

TEST(EngineRoom, SelectionAndUseRows) {
  Fixture f;
  // The use rows pair item 1 with target 1 but item 4 with target 2, so hitobj1 finds no row for
  // item 4 and merely deselects it. With item 1 the row sets use1, hides the target and removes
  // the item. Item 4 then moves into slot 1, which must not glow, since nothing is selected any
  // more.
  ASSERT_TRUE(f.run(R"(
tap bgClip.hit1
tap bgClip.object1
tap bgClip.object4
expect bgClip.inventory.obj1 hand true
tap bgClip.inventory.obj1
expect bgClip dummy obj1
expect bgClip.inventory.obj1 glow true
expect bgClip.inventory.pos1 glow true
# again: still selected (no toggling off)
tap bgClip.inventory.obj1
expect bgClip dummy obj1
tap bgClip.inventory.obj4
expect bgClip dummy obj4
expect bgClip.inventory.obj1 glow false
expect bgClip.inventory.pos1 glow false
expect bgClip.inventory.obj4 glow true
expect bgClip.inventory.pos2 glow true
tap bgClip.backbtn
tap bgClip.hit2
# a wrong pair only deselects
tap bgClip.hitobj1
expect bgClip str1 1
expect bgClip dummy ""
expect bgClip.inventory.pos2 glow false
expect bgClip.inventory.obj4 visible true
expect bgClip use1 false
# nothing selected: nothing happens
tap bgClip.hitobj1
expect bgClip use1 false
# the right pair runs its row, then deselects
tap bgClip.inventory.obj1
tap bgClip.hitobj1
expect bgClip use1 true
expect bgClip.hitobj1 visible false
expect bgClip.inventory.obj1 visible false
expect bgClip.inventory.pos1 objId 4
expect bgClip.inventory.obj4 refid 1
expect bgClip.inventory.pos2 free 0
expect bgClip dummy ""
expect bgClip.inventory.pos1 glow false
# the used target stays hidden on later entries
tap bgClip.backbtn
tap bgClip.hit2
expect bgClip.hitobj1 visible false
)"));
}

TEST(EngineRoom, ARowsFurtherConditionAndAHiddenIconThatKeepsItsSlot) {
  Fixture f;
  f.take({10, 4});
  f.show("s2");
  // Item 10's row asks for ph1, so the first try sets nothing. Once the flag is set, the row hides
  // the icon without removing the item: slot 1 stays taken by 10, and item 4 stays in slot 2.
  ASSERT_TRUE(f.run(R"(
tap bgClip.inventory.obj10
tap bgClip.hitobj1
expect bgClip ph9 false
expect bgClip.inventory.obj10 visible true
)"));
  f.room->setFlag("ph1");
  ASSERT_TRUE(f.run(R"(
tap bgClip.inventory.obj10
tap bgClip.hitobj1
expect bgClip ph9 true
expect bgClip.inventory.obj10 visible false
expect bgClip.inventory.pos1 free 1
expect bgClip.inventory.pos1 objId 10
expect bgClip.inventory.pos2 objId 4
)"));
  EXPECT_TRUE(f.room->inventory().held(10));
}

TEST(EngineRoom, APressOnTheIconOfAnItemNotHeldDoesNothing) {
  Fixture f;
  f.take({1, 4});
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj4"));
  // Never taken: the icon rests out of view but is there to be pressed.
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj5\nexpect bgClip dummy obj4"));
  EXPECT_TRUE(f.room->icon(4).glow().has_value());
  // Removed, then shown again by some prop.
  f.room->removeItem(1);
  // The icon is made visible and moved so that the tap can reach it; what has to refuse the press
  // is that item 1 is no longer held.
  f.room->icon(1).setVisible(true);
  f.room->icon(1).setPos(-300, 0);
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj1\nexpect bgClip dummy obj4"));
  EXPECT_FALSE(f.room->icon(1).glow().has_value());
}

TEST(EngineRoom, CountedItemTakesOneSlotAndCountsDownToItsRemoval) {
  Fixture f;
  f.take({1});
  f.show("s7");
  // The two toys share one slot: the first takes slot 2 with text 1, the second just raises the
  // count to 2 and sets ggvar, which the use row requires. Uses then count down, 2 to 1 with the
  // icon kept and 1 to 0 with the slot freed.
  ASSERT_TRUE(f.run(R"(
tap bgClip.toys2
expect bgClip k2 true
expect bgClip ggcout 1
expect bgClip.inventory.obj11.txt text 1
expect bgClip.inventory.pos2 objId 11
# used before all are held: only deselects
tap bgClip.inventory.obj11
tap bgClip.hitobj4
expect bgClip use4 false
expect bgClip ggcout 1
tap bgClip.toys1
expect bgClip ggcout 2
expect bgClip ggvar true
expect bgClip.inventory.obj11.txt text 2
expect bgClip.inventory.pos3 free 0
tap bgClip.inventory.obj11
tap bgClip.hitobj4
expect bgClip use4 true
expect bgClip ggcout 1
expect bgClip.inventory.obj11.txt text 1
expect bgClip.inventory.obj11 visible true
expect bgClip dummy ""
tap bgClip.inventory.obj11
tap bgClip.hitobj5
expect bgClip ggcout 0
expect bgClip.inventory.obj11 visible false
expect bgClip.inventory.pos2 free 0
)"));
  f.show("bg1");
  f.show("s7");
  EXPECT_FALSE(f.room->at("toys1").visible());
}

// ---- item panels and covers

TEST(EngineRoom, PanelOpensAndClosesInOrderWithItsCovers) {
  Fixture f;
  // Item 2 is taken last, so the room stays in s2. That matters for hitobj1 below: it belongs to
  // the current view, so its blocked tap is the work of the cover.
  f.take({4, 2});
  ASSERT_TRUE(f.run(R"(
expect bgClip.panel1_mc y -568.5
tap bgClip.inventory.obj2
expect Main.ophide visible true
expect bgClip.panel_stop visible true
expect bgClip panelvar1 true
expect bgClip.inventory.obj2 visible false
expect bgClip.inventory.pos2 glow true
expect bgClip dummy ""
wait 1000
expect bgClip.panel1_mc x 529.3
expect bgClip.panel1_mc y 331.5
)"));
  // The views and the back button are covered; the bar and the panel not.
  EXPECT_TRUE(blocked(f, "bgClip.backbtn"));
  EXPECT_TRUE(blocked(f, "bgClip.hitobj1"));
  // Item 4 leaves slot 1, so item 2 moves there while its panel is open. Closing then has to bring
  // the icon back in the new slot, and on frame 2 because the clue set ph1.
  ASSERT_TRUE(f.run(R"(
# another item selected while the panel is open, used inside it
tap bgClip.inventory.obj4
expect bgClip dummy obj4
expect bgClip.inventory.pos2 glow false
tap bgClip.panel1_mc.hitobj2
expect bgClip use2 true
expect bgClip.inventory.obj4 visible false
expect bgClip.inventory.pos1 objId 2
tap bgClip.panel1_mc.clue
expect bgClip ph1 true
tap bgClip.panel1_mc.close1
expect Main.ophide visible false
expect bgClip.panel_stop visible false
expect bgClip panelvar1 false
expect bgClip dummy ""
expect bgClip.inventory.obj2 visible true
expect bgClip.inventory.obj2 frame 2
expect bgClip.inventory.obj2 glow false
expect bgClip.inventory.pos1 glow false
wait 1000
expect bgClip.panel1_mc y -568.5
)"));
}

TEST(EngineRoom, ClosingAfterTheInnerObjectWasTakenRemovesTheItemOnce) {
  Fixture f;
  f.take({1, 2, 4});
  ASSERT_TRUE(f.run(R"(
tap bgClip.inventory.obj2
wait 1000
tap bgClip.panel1_mc.object3
expect bgClip n3 true
expect bgClip.inventory.pos4 objId 3
tap bgClip.panel1_mc.close1
expect bgClip a3 true
expect bgClip.inventory.obj2 visible false
expect bgClip.inventory.pos2 objId 4
expect bgClip.inventory.pos3 objId 3
expect bgClip.inventory.pos4 free 0
)"));
}

TEST(EngineRoom, PanelCloserMends) {
  {
    SCOPED_TRACE("the closer shows the icon only while the item is held");
    Fixture f;
    f.take({1, 2, 4});
    ASSERT_TRUE(f.run("tap bgClip.inventory.obj2\nwait 1000"));
    // ph2 arms removal row 4. Item 2 is gone before the close, so showing its icon again would put
    // an item on screen that is no longer held.
    f.room->setFlag("ph2");
    f.room->freefun(4);  // removes item 2 while its panel is open
    ASSERT_TRUE(f.run(R"(
tap bgClip.panel1_mc.close1
expect bgClip.inventory.obj2 visible false
expect bgClip.inventory.pos2 objId 4
expect bgClip.inventory.pos2 glow false
)"));
  }
  {
    SCOPED_TRACE("a second click while the panel slides away does nothing");
    Fixture f;
    f.take({2, 4});
    // Item 4 is selected between the two clicks. Closing clears the selection, so a second run of
    // the closer would show as an empty dummy.
    ASSERT_TRUE(f.run(R"(
tap bgClip.inventory.obj2
wait 1000
tap bgClip.panel1_mc.close1
tap bgClip.inventory.obj4
tap bgClip.panel1_mc.close1
expect bgClip dummy obj4
expect bgClip.inventory.obj4 glow true
)"));
  }
  {
    SCOPED_TRACE("reopening during the close slide takes the panel back up");
    Fixture f;
    f.take({2});
    // Reopening 300 ms into the slide must cancel it. The position is read again after another
    // 1000 ms, when a slide still running would have carried the panel off.
    ASSERT_TRUE(f.run(R"(
tap bgClip.inventory.obj2
wait 1000
tap bgClip.panel1_mc.close1
wait 300
tap bgClip.inventory.obj2
wait 1000
expect bgClip.panel1_mc y 331.5
wait 1000
expect bgClip.panel1_mc y 331.5
expect bgClip panelvar1 true
)"));
  }
}

TEST(EngineRoom, CoversStackUnderThePanelAndOverTheViews) {
  Fixture f;
  f.take({2, 4});
  f.show("s2");
  // stop_mc covers the view, the back button and the inventory bar. It has to be hidden before
  // obj2 can be tapped, and is then shown again to check that the panel lies above it.
  f.room->at("stop_mc").setVisible(true);
  EXPECT_TRUE(blocked(f, "bgClip.hita1"));
  EXPECT_TRUE(blocked(f, "bgClip.backbtn"));
  EXPECT_TRUE(blocked(f, "bgClip.inventory.obj2"));
  f.room->at("stop_mc").setVisible(false);
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj2\nwait 1000"));
  f.room->at("stop_mc").setVisible(true);
  ASSERT_TRUE(f.run("tap bgClip.panel1_mc.close1\nexpect bgClip panelvar1 false"))
      << "an open panel's close button answers while stop_mc is shown";
}

// ---- removals

TEST(EngineRoom, RemovalFunctionsActOnceAndOnlyWhenArmed) {
  Fixture f;
  f.take({5, 7, 8, 4});
  // A call before opendial is set must leave fr1 false. Were the guard set here, the armed call
  // below would remove nothing.
  f.room->freefun(1);
  EXPECT_EQ(f.slots(), "1:5 2:7 3:8 4:4") << "not armed yet";
  EXPECT_FALSE(f.room->flag("fr1"));
  f.room->setFlag("opendial");
  f.room->freefun(1);
  EXPECT_EQ(f.slots(), "1:7 2:8 3:4");
  EXPECT_TRUE(f.room->flag("fr1"));
  // Item 6 was never taken: freefun2 removes item 7 alone.
  f.room->setFlag("openswap");
  EXPECT_TRUE(f.room->call("freefun2"));
  EXPECT_TRUE(f.room->call("freefun2"));
  EXPECT_EQ(f.slots(), "1:8 2:4");
  f.take({6});
  f.room->freefun(2);
  EXPECT_EQ(f.slots(), "1:8 2:4 3:6") << "the guard holds: nothing removed twice";
}

TEST(EngineRoom, ARemovalOfTheSelectedItemClearsTheSelectionAndItsGlows) {
  Fixture f;
  f.take({5, 4});
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj5\nexpect bgClip dummy obj5"));
  f.room->setFlag("opendial");
  // Item 5 glows in slot 1. Its removal moves item 4 into that same slot, so the glow has to be
  // cleared and dummy reset, or item 4 would look selected.
  f.room->freefun(1);
  EXPECT_EQ(f.slots(), "1:4");
  EXPECT_EQ(f.room->dummy(), nullptr);
  EXPECT_FALSE(f.room->inventory().slot(1).glow().has_value())
      << "item 4 moved into the glowing slot";
  EXPECT_FALSE(f.room->icon(4).glow().has_value());
  // Its pick-up would now select nothing for use.
  f.show("s2");
  ASSERT_TRUE(f.run("tap bgClip.hitobj1\nexpect bgClip use1 false"));
}

TEST(EngineRoom, AnotherItemsRemovalKeepsTheGlowOnTheSelectedItem) {
  Fixture f;
  f.take({5, 4});
  ASSERT_TRUE(f.run("tap bgClip.inventory.obj4"));
  f.room->setFlag("opendial");
  f.room->freefun(1);
  EXPECT_EQ(f.slots(), "1:4");
  EXPECT_TRUE(f.room->inventory().slot(1).glow().has_value());
  EXPECT_FALSE(f.room->inventory().slot(2).glow().has_value());
  EXPECT_EQ(f.room->dummy(), &f.room->icon(4));
}

// ---- completion

TEST(EngineRoom, CompletionRunsOnceInOrderAndShowsTheLevelCompletePageLater) {
  Fixture f;
  f.take({9});
  f.show("bg1");
  int adsBefore = f.adsAsked();
  // The use shows exitway frame 2; 300 ms later frame 3 comes with the completion, which stores
  // the time and hides options. 500 ms after that comes escapepage. The last wait shows that the
  // timer has stopped: 5 seconds stay 5.
  ASSERT_TRUE(f.run(R"(
wait 5000
tap bgClip.hit5
tap bgClip.inventory.obj9
tap bgClip.hitobj3
expect bgClip use3 true
expect bgClip.stop_mc visible true
expect bgClip.backbtn visible false
expect bgClip.exitway frame 2
expect bgClip.inventory.obj9 visible false
wait 299
expect bgClip.exitway frame 2
expect Main.options visible true
wait 1
expect bgClip.exitway frame 3
expect Main.options visible false
expect Main timeCount9 5
expect store timeCount9 5
expect screen addlevel
wait 499
expect screen addlevel
wait 1
expect screen escapepage
wait 3000
expect Main timeCount9 5
)"));
  EXPECT_EQ(f.adsAsked(), adsBefore + 1);
  // The score was computed before the save: the store holds it.
  int score = shell::Main::scoreOf(5);
  EXPECT_GT(score, 0);
  EXPECT_EQ(f.main().gameScore(engine_fixture::kLevel), score);
  ASSERT_TRUE(f.store().get("gameScore9").has_value());
  EXPECT_EQ(f.store().get("gameScore9")->asNumber(), score);
  int flushes = f.store().flushes;
  // Going back to addlevel makes a repeated completion visible. Three ways into it are tried, the
  // exit's last frame, the hook by name and complete(), and the 1000 ms that follow are longer
  // than the 500 ms before the page change.
  f.main().showScreen("addlevel");
  // The exit's last frame shown again, or the hook called by name.
  f.room->at("exitway").gotoAndStop(3);
  f.room->call("tweeningFunc2");
  f.room->complete();
  f.stage().advance(1000);
  EXPECT_EQ(f.store().flushes, flushes) << "saved once";
  EXPECT_EQ(f.main().currentLabel(), "addlevel") << "escapepage shown once";
}

// ---- in the real shell

TEST(EngineRoom, TheShellsGameScreenRunsTheRoomToTheLevelCompletePage) {
  app::GameOptions o;
  o.fakeAds = true;
  o.extraScenes.push_back(testing_game::fixtureScene("engine_room.scene"));
  testing_game::TestGame g(o);
  auto& st = g.stage();
  st.advance(10000);  // the loading count and the main menu
  auto& m = shell::Main::of(st);
  // The room design and the level have to be set before addlevel is shown, because the room looked
  // up afterwards is the one that this screen has put in place.
  m.useRoomDesign(engine_fixture::kLevel, "engine_fixture_room");
  m.showScreen("levelpage");
  m.setLev(engine_fixture::kLevel);
  m.showScreen("addlevel");
  st.flush();
  auto* room = dynamic_cast<engine::Room*>(&m.bgClip());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->parent(), &m.cont_mc());
  EXPECT_TRUE(room->flag("gameStart"));
  // The 3000 ms before the first tap give a time of 3. The final 800 ms are the 300 to the exit's
  // last frame, where the clock stops, plus the 500 to the level-complete page.
  int rc = g.run(R"(
expect screen addlevel
wait 3000
tap bgClip.hit1
tap bgClip.object9
tap bgClip.backbtn
tap bgClip.hit5
tap bgClip.inventory.obj9
tap bgClip.hitobj3
wait 799
expect screen addlevel
wait 1
expect screen escapepage
)");
  ASSERT_EQ(rc, 0) << g.err;
  EXPECT_EQ(m.timeCount(engine_fixture::kLevel), 3);
  EXPECT_EQ(m.gameScore(engine_fixture::kLevel), shell::Main::scoreOf(3));
  EXPECT_EQ(m.at("levelscore_txt").text(), std::to_string(shell::Main::scoreOf(3)));
}
