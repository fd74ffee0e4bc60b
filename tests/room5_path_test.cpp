// Room 5's path drawing on the photo: the gate, the first edge, moves along
// neighbours only, the limit of sixteen counted moves and its reset, the
// check after the edge 22-25, and the one route that solves it.
#include "room5_support.h"

using room5_test::Room5;

namespace {

// Seventeen nodes make sixteen edges. The first, 1-6, is not counted, so the route costs fifteen
// moves, one below the limit: one extra edge still fits, but stepping back and forth along an edge
// costs two and does not.
const std::vector<int> kRoute = {1, 6, 21, 11, 14, 15, 5, 3, 4, 2, 17, 18, 20, 10, 7, 22, 25};

// Looks the clip up on each call, so no test holds a reference across a change of view. A missing
// clip and one of another type both leave the cast null, and the throw then fails the test.
room5::PathDrawing& drawing(Room5& r) {
  auto* p = dynamic_cast<room5::PathDrawing*>(r.room().find("lev5_puz5"));
  if (!p) throw std::runtime_error("s8 has no path drawing");
  return *p;
}

// Counts segments with an alpha above zero, not edges. An edge may have several segments: 1-6
// lights one, and 6-21 adds three.
int litSegments(Room5& r) {
  int n = 0;
  for (int k = 1; k <= 40; ++k)
    if (drawing(r).at("l" + std::to_string(k)).alpha() > 0) ++n;
  return n;
}

int marks(Room5& r) {
  int n = 0;
  for (int j = 1; j <= 16; ++j) n += drawing(r).mark(j);
  return n;
}

}  // namespace

TEST(Room5Path, PressesMoveTheRouteOnlyAlongEdgesOfTheCurrentNode) {
  struct Case {
    const char* what;
    bool gate;
    std::vector<int> presses;
    int stage, node, moves, lit;
  };
  const std::vector<Case> cases = {
      {"the book in item 6's panel not yet opened", false, {1, 6}, 0, 0, 0, 0},
      {"node 1 starts the route", true, {1}, 1, 0, 0, 0},
      {"after node 1 only node 6 follows", true, {1, 5, 21, 2}, 1, 0, 0, 0},
      {"the first edge is not counted", true, {1, 6}, 2, 6, 0, 1},
      {"a node that is no neighbour changes nothing", true, {1, 6, 11, 25}, 2, 6, 0, 1},
      {"back along 1-6 is a counted move", true, {1, 6, 1}, 2, 1, 1, 1},
      {"from node 1 again only node 6", true, {1, 6, 1, 21, 6}, 2, 6, 2, 1},
      {"an edge may be drawn twice", true, {1, 6, 21, 6}, 2, 6, 2, 4},
      {"shared segments light once", true, {1, 6, 21, 11, 14, 15, 5, 3, 4}, 2, 4, 7, 12},
  };
  for (auto& c : cases) {
    Room5 r;
    if (c.gate) r.flags({"ph7"});
    r.show("s8");
    ASSERT_TRUE(r.run(r.taps("lev5_puz5.s", c.presses))) << c.what;
    EXPECT_EQ(drawing(r).stageOf(), c.stage) << c.what;
    // Rows that stay below stage 2 carry 0 for the node as a filler, which is not compared.
    if (c.stage == 2) {
      EXPECT_EQ(drawing(r).node(), c.node) << c.what;
    }
    EXPECT_EQ(drawing(r).moves(), c.moves) << c.what;
    EXPECT_EQ(litSegments(r), c.lit) << c.what;
    // The glow follows the last press, whatever it did.
    stage::Clip& last = drawing(r).at("s" + std::to_string(c.presses.back()));
    ASSERT_TRUE(last.glow().has_value()) << c.what;
    EXPECT_EQ(last.glow()->color, 0xFF00FFu);
    // No row presses 13, so this shows that the glow is not simply on everywhere.
    EXPECT_EQ(drawing(r).at("s13").glow().has_value(), false) << c.what;
  }
}

TEST(Room5Path, TheRouteSolvesItTakesItemSixAndOpensThePhoto) {
  Room5 r;
  r.hold(6);
  r.flags({"ph7"});
  r.show("s8");
  ASSERT_TRUE(r.run(r.taps("lev5_puz5.s", kRoute)));
  EXPECT_EQ(drawing(r).moves(), 15);
  EXPECT_EQ(marks(r), 16);
  // The waits of 299 and 1 pin the check to 300 ms after the last press. Until then item 6 keeps
  // its slot; then flag, photo, drawing and inventory change together.
  ASSERT_TRUE(r.run(R"(
wait 299
expect bgClip dum1 false
expect bgClip.inventory.pos1 objectId 6
wait 1
expect bgClip dum1 true
expect bgClip.photo_mc frame 2
expect bgClip.lev5_puz5 visible false
expect bgClip.inventory.obj6 visible false
expect bgClip.inventory.pos1 objectId 0
tap bgClip.photo_mc.object2
expect bgClip n2 true
)"));
  EXPECT_EQ(r.adCalls("interstitial"), 1);
  // A later visit shows the photo open and no route to draw.
  ASSERT_TRUE(
      r.run("tap bgClip.back_btn\nwait 100\ntap bgClip.hit6\n"
            "expect bgClip.photo_mc frame 2\nexpect bgClip.lev5_puz5 visible false\n"
            "expect bgClip.photo_mc.object2 visible false\n"));
}

TEST(Room5Path, SixteenCountedMovesClearTheDrawingAtTheNextPress) {
  Room5 r;
  r.flags({"ph7"});
  r.show("s8");
  // 21 and back to 6 at once: the route can no longer be solved.
  ASSERT_TRUE(r.run(
      r.taps("lev5_puz5.s", {1, 6, 21, 6, 21, 11, 14, 15, 5, 3, 4, 2, 17, 18, 20, 10, 7, 22})));
  // Eighteen presses draw seventeen edges; without the first that is sixteen moves, reached on
  // node 22 with 25 still to come.
  EXPECT_EQ(drawing(r).moves(), 16);
  ASSERT_TRUE(r.run("wait 300\n"));
  EXPECT_EQ(drawing(r).moves(), 16) << "reaching the limit with no entry left keeps the drawing";
  EXPECT_GT(litSegments(r), 0);
  // This press is refused as a move but starts the 300 ms to the reset, which also removes the
  // glow on 25.
  ASSERT_TRUE(r.run("tap bgClip.lev5_puz5.s25\n"));
  EXPECT_EQ(drawing(r).moves(), 16) << "no move past the limit";
  ASSERT_TRUE(r.run("wait 299\n"));
  EXPECT_EQ(drawing(r).stageOf(), 2);
  ASSERT_TRUE(r.run("wait 1\n"));
  EXPECT_EQ(drawing(r).stageOf(), 0);
  EXPECT_EQ(drawing(r).moves(), 0);
  EXPECT_EQ(litSegments(r), 0);
  EXPECT_EQ(marks(r), 0);
  EXPECT_FALSE(drawing(r).at("s25").glow().has_value());
  // The route starts again from node 1, and the whole of it solves.
  ASSERT_TRUE(r.run(r.taps("lev5_puz5.s", kRoute) + "wait 300\nexpect bgClip dum1 true\n"));
}

TEST(Room5Path, AWrongRouteToNodeTwentyFiveKeepsItsDrawingAfterTheCheck) {
  Room5 r;
  r.flags({"ph7"});
  r.show("s8");
  // Through 12 and 13: every required edge but 5-15, 3-5, sixteen moves.
  ASSERT_TRUE(r.run(
      r.taps("lev5_puz5.s", {1, 6, 21, 11, 14, 15, 12, 13, 3, 4, 2, 17, 18, 20, 10, 7, 22, 25}) +
      "wait 300\n"));
  // 15-12-13-3 is one edge longer than 15-5-3, so node 25 is reached on exactly the sixteenth
  // move. The failed check neither clears the drawing nor asks for an ad.
  EXPECT_FALSE(r.room().flag("dum1"));
  EXPECT_EQ(drawing(r).moves(), 16);
  EXPECT_EQ(drawing(r).node(), 25);
  EXPECT_GT(litSegments(r), 0);
  EXPECT_EQ(r.adCalls("interstitial"), 0);
}

TEST(Room5Path, LeavingThePhotoEndsTheRouteAndDropsItsCheck) {
  Room5 r;
  r.hold(6);
  r.flags({"ph7"});
  r.show("s8");
  // The back press follows the last node with no wait, so the check is still pending; 400 ms then
  // passes the moment it was due.
  ASSERT_TRUE(r.run(r.taps("lev5_puz5.s", kRoute) + "tap bgClip.back_btn\nwait 400\n"));
  EXPECT_FALSE(r.room().flag("dum1")) << "the check of a drawing no longer shown ran";
  EXPECT_TRUE(r.room().held(6));
  ASSERT_TRUE(r.run("tap bgClip.hit6\n"));
  EXPECT_EQ(drawing(r).stageOf(), 0);
  EXPECT_EQ(litSegments(r), 0);
}
