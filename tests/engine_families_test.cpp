// The puzzle families in the fixture room: a dial lock (and one whose
// combination is a list of the room), a random four-tile swap, a board of
// two snapping blocks, and a pick set.
#include <gtest/gtest.h>

#include "engine/tile_swap.h"
#include "fixtures/engine_fixture.h"

using engine_fixture::Fixture;

namespace {

// Faces of the named children s1..sN or z1..zN, as "1 2 3".
std::string faces(stage::Clip& puzzle, const char* prefix, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    // A child that is not found yields "?" instead of a null dereference, so a wrong prefix or
    // count shows up as a readable mismatch such as "1 ?".
    stage::Clip* c = puzzle.find(prefix + std::to_string(i));
    s += (i > 1 ? " " : "") + (c ? std::to_string(c->currentFrame()) : std::string("?"));
  }
  return s;
}

// Sends one tap script per child, in order, with no wait between them. ASSERT_TRUE returns from
// this helper alone: after a failed tap the remaining presses are dropped, but the calling test
// goes on with its own checks.
void pressAll(Fixture& f, const std::string& puzzle, const std::vector<std::string>& children) {
  for (auto& c : children) ASSERT_TRUE(f.run("tap bgClip." + puzzle + "." + c));
}

}  // namespace

// ---- dial lock

TEST(DialLock, StepsAndWraps) {
  struct Case {
    std::vector<std::string> presses;
    const char* faces;
  };
  const std::vector<Case> cases = {
      {{}, "1 1"},
      {{"z1"}, "2 1"},
      {{"z1", "z1"}, "3 1"},
      {{"z1", "z1", "z1"}, "1 1"},  // the last face wraps to the first
      {{"z2", "z1", "z2"}, "2 3"},
  };
  for (auto& c : cases) {
    Fixture f;
    f.show("s3");
    // A dial takes presses from 300 ms after its view is shown; without this step the taps would
    // leave the faces at 1 1.
    f.stage().advance(300);
    pressAll(f, "lock", c.presses);
    EXPECT_EQ(faces(f.room->at("lock"), "z", 2), c.faces);
  }
}

TEST(DialLock, APressBeforeItIsArmedDoesNothing) {
  Fixture f;
  f.show("s3");
  ASSERT_TRUE(f.run(R"(
expect bgClip.lock.z1 hand false
wait 299
tap bgClip.lock.z1
expect bgClip.lock.z1 frame 1
wait 1
expect bgClip.lock.z1 hand true
tap bgClip.lock.z1
expect bgClip.lock.z1 frame 2
)"));
}

TEST(DialLock, NeedsItsGateAtThePressAndThenAFullTurn) {
  Fixture f;
  // Item 5 is fetched first so that removal row 1 has something to remove. The back press empties
  // the stack, so the walk to s3 leaves it at bg1,s2, which the last script of this test depends
  // on.
  ASSERT_TRUE(f.run(R"(
tap bgClip.hit1
tap bgClip.object5
tap bgClip.backbtn
expect bgClip backArray ""
tap bgClip.hit2
tap bgClip.hita1
wait 300
)"));
  pressAll(f, "lock", {"z1", "z2", "z2"});  // 2 3: the combination, gate shut
  EXPECT_EQ(faces(f.room->at("lock"), "z", 2), "2 3");
  EXPECT_TRUE(f.room->at_path("lock.z1").handCursor()) << "not solved";
  // Raising the gate flag does not solve the lock by itself, though the dials show 2 3 already;
  // the combination is tested at a press. Hence z2 needs a full turn: 3 to 1, 1 to 2, then 2 to 3.
  f.room->setFlag("ph1");
  int ads = f.adsAsked();
  pressAll(f, "lock", {"z2", "z2"});
  EXPECT_EQ(f.adsAsked(), ads) << "3 1 2 ... not yet";
  pressAll(f, "lock", {"z2"});
  EXPECT_EQ(faces(f.room->at("lock"), "z", 2), "2 3");
  EXPECT_EQ(f.adsAsked(), ads + 1) << "the ad is asked for at the solving press";
  // The dials go dead at the solving press, before the 300 ms delay has run, so a further tap
  // cannot turn them away from the combination while the opening is pending.
  for (const char* z : {"z1", "z2"}) {
    EXPECT_FALSE(f.room->at_path(std::string("lock.") + z).handCursor());
    EXPECT_FALSE(f.room->at_path(std::string("lock.") + z).hasHandlers(stage::Ev::Press));
  }
  // The delay ends at 299 + 1 ms. Then opendial is set, freefun 1 drops item 5 and s2 is shown,
  // whose entry pushes its parent: bg1,s2 becomes bg1,s2,bg1. One back pops that bg1 and leaves
  // bg1,s2.
  ASSERT_TRUE(f.run(R"(
tap bgClip.lock.z1
expect bgClip.lock.z1 frame 2
wait 299
expect bgClip opendial false
expect bgClip label s3
wait 1
expect bgClip opendial true
expect bgClip label s2
expect bgClip.hita1 visible false
expect bgClip.chest2 frame 2
expect bgClip.inventory.obj5 visible false
# the solved lock left s2 below the top: one back shows the overview
tap bgClip.backbtn
expect bgClip label bg1
expect bgClip backArray "bg1,s2"
)"));
  EXPECT_EQ(f.slots(), "");
}

TEST(DialLock, LeftBeforeTheDelayItDoesNothingAndComesBackFresh) {
  Fixture f;
  f.take({5});
  f.room->setFlag("ph1");
  f.show("s2");
  ASSERT_TRUE(f.run("tap bgClip.hita1\nwait 300"));
  pressAll(f, "lock", {"z1", "z2", "z2"});
  int ads = f.adsAsked();
  EXPECT_EQ(ads, 1);
  // Leaving after 100 of the 300 ms drops the pending opening for good: 1000 ms later opendial is
  // still false and item 5 is still held, though the ad was already asked for. Coming back starts
  // the dials at 1 1 with a new 300 ms before they answer.
  ASSERT_TRUE(f.run(R"(
wait 100
tap bgClip.backbtn
expect bgClip label s2
wait 1000
expect bgClip opendial false
expect bgClip label s2
expect bgClip.inventory.obj5 visible true
tap bgClip.hita1
expect bgClip.lock.z1 frame 1
expect bgClip.lock.z2 frame 1
wait 300
expect bgClip.lock.z1 hand true
)"));
}

TEST(DialLock, ACombinationReadFromTheRoomAtEachPress) {
  Fixture f;
  f.room->list("codes") = {2};
  f.show("s7");
  f.stage().advance(300);
  pressAll(f, "listlock", {"z1", "z2", "z2"});  // 2 3, but the list has one entry
  EXPECT_FALSE(f.room->flag("openlist"));
  EXPECT_TRUE(f.room->at_path("listlock.z1").handCursor());
  // The list is replaced while the dials already show 2 3. Nothing is solved until z2 has come
  // round to 3 again, because the list is compared at a press and not when it changes.
  f.room->list("codes") = {2, 3};
  pressAll(f, "listlock", {"z2", "z2"});
  EXPECT_EQ(f.adsAsked(), 0);
  pressAll(f, "listlock", {"z2"});
  EXPECT_EQ(f.adsAsked(), 1);
  f.stage().advance(300);
  EXPECT_TRUE(f.room->flag("openlist"));
  EXPECT_EQ(f.room->currentLabel(), "bg1");
}

// ---- tile swap

TEST(TileSwap, SelectSwapAndCancelWithTheGoalTestedAfterEveryPress) {
  Fixture f;
  f.take({6, 7, 4});
  f.random().setFixed(0);  // every draw takes the first left: 1 2 3 4
  f.show("s4");
  stage::Clip& swap = f.room->at("swap");
  EXPECT_EQ(faces(swap, "s", 4), "1 2 3 4");
  struct Step {
    const char* tile;
    const char* faces;
    bool selected;
  };
  // From 1 2 3 4 the first two presses exchange faces 1 and 4. The last row leaves s3 selected, so
  // the press of s2 after the loop exchanges 2 and 3 and gives the goal 4 3 2 1.
  const std::vector<Step> steps = {
      {"s1", "1 2 3 4", true},   // select: no face changes
      {"s4", "4 2 3 1", false},  // swap
      {"s2", "4 2 3 1", true},
      {"s2", "4 2 3 1", false},  // the selected tile again: nothing, no selection
      {"s3", "4 2 3 1", true},
  };
  for (auto& s : steps) {
    ASSERT_TRUE(f.run(std::string("tap bgClip.swap.") + s.tile));
    EXPECT_EQ(faces(swap, "s", 4), s.faces) << s.tile;
    EXPECT_EQ(swap.flag("count"), s.selected) << s.tile;
  }
  EXPECT_EQ(f.adsAsked(), 0);
  ASSERT_TRUE(f.run("tap bgClip.swap.s2"));
  EXPECT_EQ(faces(swap, "s", 4), "4 3 2 1");
  EXPECT_EQ(f.adsAsked(), 1) << "solved by that press";
  EXPECT_FALSE(swap.find("s1")->hasHandlers(stage::Ev::Press));
  EXPECT_FALSE(swap.find("s1")->handCursor());
  ASSERT_TRUE(f.run(R"(
tap bgClip.swap.s1
expect bgClip.swap.s1 frame 4
wait 299
expect bgClip openswap false
wait 1
expect bgClip openswap true
expect bgClip label bg1
)"));
  EXPECT_EQ(f.slots(), "1:4") << "freefun2 removed items 6 and 7";
}

TEST(TileSwap, ADealThatShowsTheGoalIsSolvedByTheFirstPress) {
  Fixture f;
  f.random().setFixed(0.999);  // the last left every time: 4 3 2 1
  f.show("s4");
  EXPECT_EQ(faces(f.room->at("swap"), "s", 4), "4 3 2 1");
  EXPECT_EQ(f.adsAsked(), 0);
  // The deal itself is not tested against the goal, so entering the view asks for no ad. This
  // first press selects a tile and moves no face, yet the test that follows it finds 4 3 2 1 and
  // solves.
  ASSERT_TRUE(f.run("tap bgClip.swap.s3\nwait 300\nexpect bgClip openswap true"));
  EXPECT_EQ(f.adsAsked(), 1);
}

TEST(TileSwap, LeftBeforeTheDelayNothingHappensAndTheNextVisitDealsAnew) {
  Fixture f;
  f.random().setFixed(0.999);
  f.show("s4");
  ASSERT_TRUE(f.run(R"(
tap bgClip.swap.s1
wait 100
tap bgClip.backbtn
wait 1000
expect bgClip openswap false
expect bgClip label bg1
)"));
  // Changing the fixed draw makes a new deal visible: 1 2 3 4 cannot be the 4 3 2 1 of the first
  // visit.
  f.random().setFixed(0);
  f.show("s4");
  EXPECT_EQ(faces(f.room->at("swap"), "s", 4), "1 2 3 4");
  EXPECT_FALSE(f.room->at("swap").flag("count"));
}

TEST(TileSwap, BlocksSnapOnlyWithTheGateAndGoOff) {
  Fixture f;
  f.show("s8");
  stage::Clip& b = f.room->at("blocks");
  EXPECT_EQ(faces(b, "s", 8), "1 3 2 4 1 3 2 4");
  // Block 1 complete, block 2 too, gate shut: nothing snaps.
  pressAll(f, "blocks", {"s5", "s6", "s7", "s8"});
  EXPECT_EQ(faces(b, "s", 8), "1 3 2 4 3 1 4 2");
  EXPECT_DOUBLE_EQ(b.find("s1")->x(), -150);
  EXPECT_TRUE(b.find("s1")->hasHandlers(stage::Ev::Press));
  EXPECT_EQ(f.adsAsked(), 0);
  // With the gate the next press snaps every complete block and solves.
  f.room->setFlag("ph1");
  // This press selects s2 and swaps nothing, but both blocks are tested after it, so tiles that
  // were not touched snap too. s8 is the fourth tile of block 2 (s3 s4 s7 s8) and lands at 145,
  // 45.
  pressAll(f, "blocks", {"s2"});
  auto* tile = dynamic_cast<engine::TileSwap*>(&b);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->snapped(1));
  EXPECT_TRUE(tile->snapped(2));
  EXPECT_DOUBLE_EQ(b.find("s1")->x(), -145);
  EXPECT_DOUBLE_EQ(b.find("s8")->y(), 45);
  EXPECT_FALSE(b.find("s8")->hasHandlers(stage::Ev::Press));
  EXPECT_EQ(f.adsAsked(), 1);
  // Two delays follow one another: 300 ms until the flag, frame 2 and the cover stop_mc, then the
  // 300 ms of solvedFrame before view s1 is shown.
  ASSERT_TRUE(f.run(R"(
wait 300
expect bgClip openblocks true
expect bgClip.blocks frame 2
expect bgClip.stop_mc visible true
expect bgClip label s8
wait 300
expect bgClip label s1
)"));
}

TEST(TileSwap, ATileThatGoesOffWithItsBlockKeepsNoSelection) {
  Fixture f;
  f.show("s8");
  stage::Clip& b = f.room->at("blocks");
  auto* tile = dynamic_cast<engine::TileSwap*>(&b);
  ASSERT_NE(tile, nullptr);
  pressAll(f, "blocks", {"s5", "s6"});  // block 1 complete, gate shut
  f.room->setFlag("ph1");
  // After the snap s1 has no press handler. If it stayed the selected tile, the next press of s7
  // would exchange faces with it and break up a finished block.
  pressAll(f, "blocks", {"s1"});  // selects s1, and block 1 snaps with it
  EXPECT_TRUE(tile->snapped(1));
  EXPECT_FALSE(tile->snapped(2));
  EXPECT_FALSE(tile->hasSelection());
  pressAll(f, "blocks", {"s7"});  // only selects: no face leaves the snapped block
  EXPECT_EQ(faces(b, "s", 8), "1 3 2 4 3 1 2 4");
  EXPECT_TRUE(tile->hasSelection());
  EXPECT_EQ(tile->selectedTile(), 7);
  pressAll(f, "blocks", {"s8"});
  EXPECT_TRUE(tile->snapped(2));
  EXPECT_EQ(f.adsAsked(), 1);
  // A snapped block is tested again and changes nothing.
  EXPECT_DOUBLE_EQ(b.find("s5")->x(), -145);
}

// ---- pick set

TEST(PickSet, RightAndWrongPressesAndReArming) {
  struct Case {
    const char* name;
    bool gate;
    std::vector<std::string> presses;
    int cnt;
    const char* marks;  // frames of s1..s5 right after the presses
    bool solved;
    const char* marksLater;  // 300 ms later
  };
  // s1 and s2 are the right pieces, s3 to s5 the wrong ones, and frame 2 is the mark. In the
  // second row a counted piece no longer answers, so cnt stays 1. In the fourth, s4 resets the
  // count to 0, s1 raises it to 1, and the pending unmarking then clears both marks.
  const std::vector<Case> cases = {
      {"the right ones in any order", true, {"s2", "s1"}, 2, "2 2 1 1 1", true, "2 2 1 1 1"},
      {"a right one counts once", true, {"s2", "s2"}, 1, "1 2 1 1 1", false, "1 2 1 1 1"},
      {"a wrong one resets and unmarks later",
       true,
       {"s1", "s4"},
       0,
       "2 1 1 2 1",
       false,
       "1 1 1 1 1"},
      {"right after a wrong one counts but is unmarked with the rest",
       true,
       {"s4", "s1"},
       1,
       "2 1 1 2 1",
       false,
       "1 1 1 1 1"},
      {"gate shut: counted, nothing opens",
       false,
       {"s1", "s2"},
       2,
       "2 2 1 1 1",
       false,
       "2 2 1 1 1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.take({8});
    if (c.gate) f.room->setFlag("ph1");
    f.show("s5");
    f.stage().advance(300);
    pressAll(f, "pick", c.presses);
    stage::Clip& p = f.room->at("pick");
    EXPECT_EQ(p.get("cnt").asNumber(), c.cnt);
    EXPECT_EQ(faces(p, "s", 5), c.marks);
    EXPECT_EQ(f.adsAsked(), c.solved ? 1 : 0);
    f.stage().advance(300);
    EXPECT_EQ(faces(f.room->at("pick"), "s", 5), c.marksLater);
    EXPECT_EQ(f.room->flag("openpick"), c.solved);
    EXPECT_EQ(f.room->at("box").currentFrame(), c.solved ? 2 : 1);
    EXPECT_EQ(f.slots(), c.solved ? "" : "1:8");
  }
}

TEST(PickSet, AWrongPressMakesTheCountedPiecesAnswerAgain) {
  Fixture f;
  f.show("s5");
  f.stage().advance(300);
  pressAll(f, "pick", {"s1", "s2"});  // gate shut: both counted and off
  stage::Clip& p = f.room->at("pick");
  EXPECT_FALSE(p.find("s1")->hasHandlers(stage::Ev::Press));
  pressAll(f, "pick", {"s5"});
  EXPECT_EQ(p.get("cnt").asNumber(), 0);
  // Re-arming must add a handler only where one was taken away. With two on s1, one press could
  // count twice and cnt could reach 2 without s2.
  EXPECT_EQ(p.find("s1")->handlerCount(stage::Ev::Press), 1u) << "live again, once";
  EXPECT_EQ(p.find("s5")->handlerCount(stage::Ev::Press), 1u);
  f.room->setFlag("ph1");
  pressAll(f, "pick", {"s1", "s2"});
  EXPECT_EQ(f.adsAsked(), 1);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(p.find("s" + std::to_string(i))->hasHandlers(stage::Ev::Press));
    EXPECT_FALSE(p.find("s" + std::to_string(i))->handCursor());
  }
  // The pick set opens 200 ms after the solving press, not 300 like the fixture's dial locks and
  // tile swaps.
  f.stage().advance(199);
  EXPECT_FALSE(f.room->flag("openpick"));
  f.stage().advance(1);
  EXPECT_TRUE(f.room->flag("openpick"));
}

TEST(PickSet, PressesBeforeArmingAndAfterLeavingDoNothing) {
  Fixture f;
  f.room->setFlag("ph1");
  f.show("s5");
  // The first tap comes before the 300 ms arming and marks nothing. The later two solve, but
  // leaving after 100 of the 200 ms cancels the opening.
  ASSERT_TRUE(f.run(R"(
tap bgClip.pick.s1
expect bgClip.pick.s1 frame 1
wait 300
tap bgClip.pick.s1
tap bgClip.pick.s2
wait 100
tap bgClip.backbtn
wait 500
expect bgClip openpick false
)"));
  f.show("s5");
  EXPECT_EQ(faces(f.room->at("pick"), "s", 5), "1 1 1 1 1");
}
