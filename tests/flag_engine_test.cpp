// The flag room engine, run as room 4 in the real game: the flag rule of the
// bar's arrows, pick-up and removal with compaction, selection by use flags,
// panels put in place at once under their cover, the back stack's delayed
// steps and the completion.
#include "rooms/engines/flag_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

struct Room4 {
  testing_game::TestGame g{options()};

  Room4() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(4) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }
  shell::Main& main() { return shell::Main::of(g.stage()); }
  rooms::flag::FlagRoom& room() {
    auto* r = dynamic_cast<rooms::flag::FlagRoom*>(&main().bgClip());
    if (!r) throw std::runtime_error("level 4 made no flag room");
    return *r;
  }
  engine::Inventory& inv() { return room().inventory(); }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  // Item K taken as its pick-up would be.
  void take(int k) {
    auto p = g.stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    room().addfun(*p);
  }
  void removeItems(const std::vector<int>& items) {
    for (int k : items) room().setFlag("mi" + std::to_string(k));
    room().moveinventory();
  }
  // The held items slot by slot, "1 3 6" (0 for an empty slot), slots 1..n.
  std::string slots(int n = 8) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? " " : "") + std::to_string(inv().itemIn(i));
    return s;
  }
  bool enabled(const char* arrow, const char* blocker) {
    stage::Clip* a = room().memberClip(arrow);
    stage::Clip* b = room().memberClip(blocker);
    return a && b && a->alpha() == 1 && !b->visible();
  }
  bool next() { return enabled("next_inv", "next_hit"); }
  bool prev() { return enabled("prev_inv", "prev_hit"); }
  stage::Point at(stage::Clip& c) { return {c.x(), c.y()}; }
};

// ---- the flag rule

TEST(FlagRule, SixItemsEnableNextOnceAndPrevBringsItBack) {
  Room4 r;
  EXPECT_FALSE(r.next());
  EXPECT_FALSE(r.prev());
  for (int k = 1; k <= 5; ++k) r.take(k);
  EXPECT_FALSE(r.next()) << "slot 6 still empty";
  r.take(6);
  EXPECT_TRUE(r.next());
  stage::Point cell1 = r.inv().home(1);
  ASSERT_TRUE(r.run("tap bgClip.next_inv\n"));
  EXPECT_EQ(r.inv().page(), 1);
  EXPECT_FALSE(r.next());
  EXPECT_TRUE(r.prev());
  EXPECT_EQ(r.at(r.inv().slot(6)).x, cell1.x);
  EXPECT_EQ(r.at(r.inv().slot(6)).y, cell1.y);
  EXPECT_EQ(r.at(r.room().icon(6)).y, cell1.y) << "the icon moves with its slot";
  EXPECT_EQ(r.at(r.inv().slot(1)).y, r.inv().layout().parked.y);
  // More pick-ups on page 1 leave next disabled; a press on its blocker
  // does nothing.
  r.take(7);
  r.take(8);
  EXPECT_FALSE(r.next());
  ASSERT_TRUE(r.run("tap bgClip.next_hit\n"));
  EXPECT_EQ(r.inv().page(), 1);
  ASSERT_TRUE(r.run("tap bgClip.prev_inv\n"));
  EXPECT_EQ(r.inv().page(), 0);
  EXPECT_TRUE(r.next());
  EXPECT_FALSE(r.prev());
  EXPECT_EQ(r.at(r.inv().slot(1)).y, cell1.y);
  EXPECT_EQ(r.at(r.inv().slot(6)).x, r.inv().home(6).x);
}

TEST(FlagRule, RemovalsCompactAndFollowSlotSix) {
  struct Case {
    std::vector<int> taken;
    bool nextPage;  // pressed next before the removals
    std::vector<int> removed;
    bool prevAfter;  // pressed prev after them
    std::string slots;
    bool next, prev;
  };
  const std::vector<Case> cases = {
      // Slot 3 of seven: slots 4 to 7 move up one.
      {{1, 2, 3, 4, 5, 6, 7}, false, {3}, false, "1 2 4 5 6 7 0 0", true, false},
      // Six held, one removed: slot 6 empties and next goes off.
      {{1, 2, 3, 4, 5, 6}, false, {2}, false, "1 3 4 5 6 0 0 0", false, false},
      {{1, 2, 3, 4, 5, 6}, true, {2}, false, "1 3 4 5 6 0 0 0", false, true},
      // Prev after slot 6 emptied on page 1: both arrows off.
      {{1, 2, 3, 4, 5, 6}, true, {2}, true, "1 3 4 5 6 0 0 0", false, false},
      // Two removed on page 1 with seven held, prev: slot 6 is empty.
      {{1, 2, 3, 4, 5, 6, 7}, true, {1, 7}, true, "2 3 4 5 6 0 0 0", false, false},
      // An item never taken is not removed; its flag is cleared.
      {{1, 2}, false, {9}, false, "1 2 0 0 0 0 0 0", false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.slots);
    Room4 r;
    for (int k : c.taken) r.take(k);
    if (c.nextPage) {
      ASSERT_TRUE(r.run("tap bgClip.next_inv\n"));
    }
    r.removeItems(c.removed);
    if (c.prevAfter) {
      ASSERT_TRUE(r.run("tap bgClip.prev_inv\n"));
    }
    EXPECT_EQ(r.slots(), c.slots);
    EXPECT_EQ(r.next(), c.next);
    EXPECT_EQ(r.prev(), c.prev);
    for (int k : c.removed) EXPECT_FALSE(r.room().flag("mi" + std::to_string(k)));
    for (int k = 1; k <= 9; ++k) {
      int s = r.inv().slotOf(k);
      if (!r.inv().held(k)) continue;
      EXPECT_EQ(r.room().icon(k).y(), r.inv().slot(s).y()) << "icon " << k << " on its slot";
    }
  }
}

TEST(FlagRule, APickUpOnPageOneIntoTheFirstCellsWaitsParked) {
  Room4 r;
  for (int k = 1; k <= 6; ++k) r.take(k);
  ASSERT_TRUE(r.run("tap bgClip.next_inv\n"));
  r.removeItems({1, 2, 3, 4, 5});
  EXPECT_EQ(r.slots(3), "6 0 0");
  r.take(7);
  EXPECT_EQ(r.inv().slotOf(7), 2);
  EXPECT_EQ(r.room().icon(7).y(), r.inv().layout().parked.y);
  ASSERT_TRUE(r.run("tap bgClip.prev_inv\n"));
  EXPECT_EQ(r.room().icon(7).y(), r.inv().home(2).y);
  EXPECT_FALSE(r.next());
}

// ---- selection, uses and panels

TEST(FlagSelection, AUseItemArmsItsFlagAndAPanelItemDisarmsIt) {
  Room4 r;
  r.take(1);  // use item
  r.take(5);  // panel item
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj1\n"));
  EXPECT_TRUE(r.room().flag("h1"));
  EXPECT_TRUE(r.room().icon(1).glow().has_value());
  EXPECT_TRUE(r.inv().slot(1).glow().has_value());
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj5\n"));
  EXPECT_FALSE(r.room().flag("h1"));
  EXPECT_FALSE(r.room().icon(1).glow().has_value());
  EXPECT_TRUE(r.room().flag("h5"));
  EXPECT_TRUE(r.room().flag("panel"));
  EXPECT_TRUE(r.room().find("panel1_mc")->visible());
  EXPECT_EQ(r.room().find("panel1_mc")->x(), 591.15);
  EXPECT_EQ(r.room().find("panel1_mc")->y(), 408);
  EXPECT_TRUE(r.room().at_path("hud.panel_mc").visible());
  EXPECT_TRUE(r.main().ophide().visible());
  EXPECT_FALSE(r.room().icon(5).visible());
  // With the panel open the switch box's lid takes no pen.
  ASSERT_TRUE(r.run("tap bgClip.panel1_mc.close1\ntap bgClip.hit2\n"));
  ASSERT_TRUE(r.run("tap bgClip.switch1.hit\n"));
  EXPECT_EQ(r.room().at("switch1").currentFrame(), 1);
  EXPECT_TRUE(r.room().flag("h5")) << "a panel item's flag marks its panel opened";
}

TEST(FlagSelection, APanelItemTappedWhileAnotherPanelIsOpenOnlyGlows) {
  Room4 r;
  r.take(5);
  r.take(6);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj5\ntap bgClip.inventory.obj6\n"));
  EXPECT_TRUE(r.room().find("panel1_mc")->visible());
  EXPECT_FALSE(r.room().find("panel2_mc")->visible());
  EXPECT_TRUE(r.room().icon(6).glow().has_value());
  EXPECT_TRUE(r.room().icon(6).visible());
  EXPECT_EQ(r.room().openPanelItem(), 5);
  // Only the open panel's button closes; the cover keeps the view's
  // hotspots and the back button from presses meanwhile.
  r.room().closePanel(2);
  EXPECT_TRUE(r.room().flag("panel"));
  EXPECT_NE(r.run("tap bgClip.hit1\n"), ::testing::AssertionSuccess());
  ASSERT_TRUE(r.run("tap bgClip.panel1_mc.close1\n"));
  EXPECT_FALSE(r.room().flag("panel"));
  EXPECT_FALSE(r.main().ophide().visible());
  EXPECT_FALSE(r.room().at_path("hud.panel_mc").visible());
  EXPECT_TRUE(r.room().icon(5).visible());
  EXPECT_FALSE(r.room().icon(6).glow().has_value());
}

TEST(FlagSelection, AnItemNoLongerHeldIsNotArmedAndItsIconSelectsNothing) {
  Room4 r;
  r.take(1);
  r.take(3);
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj1\n"));
  r.removeItems({1});
  // Its use flag stays until another icon is tapped, but arms nothing.
  EXPECT_TRUE(r.room().flag("h1"));
  EXPECT_FALSE(r.room().armed(1));
  EXPECT_FALSE(r.inv().slot(1).glow().has_value()) << "item 3 now in slot 1 does not glow";
  r.room().inventobjfun(r.room().icon(1));
  EXPECT_FALSE(r.room().icon(1).visible());
  EXPECT_FALSE(r.inv().slot(1).glow().has_value());
}

// ---- views, back and completion

TEST(FlagViews, BackStepsRunAfterTheirDelayOneEachClick) {
  Room4 r;
  ASSERT_TRUE(r.run("tap bgClip.hit11\ntap bgClip.hits2\n"));
  EXPECT_EQ(r.room().currentLabel(), "s13");
  ASSERT_TRUE(r.run("tap bgClip.back_btn\n"));
  EXPECT_EQ(r.room().currentLabel(), "s13") << "the step waits 100 ms";
  ASSERT_TRUE(r.run("tap bgClip.back_btn\nwait 100\n"));
  EXPECT_EQ(r.room().currentLabel(), "pg1");
  EXPECT_FALSE(r.room().at_path("hud.back_btn").visible());
  // The empty stack: a back click does nothing.
  r.room().back_fun();
  ASSERT_TRUE(r.run("wait 200\n"));
  EXPECT_EQ(r.room().currentLabel(), "pg1");
}

TEST(FlagViews, TheEndViewCompletesOnce) {
  Room4 r;
  ASSERT_TRUE(r.run("wait 3000\n"));
  r.room().showView("end");
  r.room().showView("pg1");
  r.room().showView("end");
  EXPECT_FALSE(r.main().options().visible());
  ASSERT_TRUE(r.run("wait 399\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
  EXPECT_EQ(r.main().gameScore(4), 5000000 / 3);
}

}  // namespace
