// Room 6 in the real game: the mechanism's cover and its re-entry, the door,
// the switch's step, the panels closed early, the locks' ads, the scale's
// way in, and the ending, which completes the level once even when the
// player goes back to the door view during the 600 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/level6/level6.h"
#include "shell/main.h"

namespace {

struct Room6 : testing_game::RoomFixture<rooms::level6> {
  Room6() : RoomFixture(6) {}
  void take(int k) {
    auto p = g.stage().makePlain(stage::Kind::Clip, "thing" + std::to_string(k));
    room().addfun(*p);
  }
};

std::string taps(const std::string& path, int n) {
  return testing_game::repeat("tap Main.bgClip." + path, n);
}

TEST(Room6, MechanismCoversTheViewThenOffersItsItemAndComesBackOpen) {
  Room6 r;
  r.take(9);
  EXPECT_TRUE(
      r.run("tap Main.bgClip.hit3\ntap Main.bgClip.storagedevice.stobj9\n"
            "tap Main.bgClip.place4.hitstobj4\nwait 800\n"
            "expect Main.bgClip.panel_stop_mc visible true\nwait 200\n"
            "expect Main.bgClip.panel_stop_mc visible false\n"
            "tap Main.bgClip.place4.thing1\ntap Main.bgClip.back_btn\n"
            "tap Main.bgClip.hit3\nexpect Main.bgClip.place4 frame 5\n"
            "expect Main.bgClip.place4.thing1 visible false\n"));
}

TEST(Room6, APanelOpenedDuringAnAnimationStaysCovered) {
  Room6 r;
  r.take(9);
  r.take(1);
  EXPECT_TRUE(
      r.run("tap Main.bgClip.hit3\ntap Main.bgClip.storagedevice.stobj9\n"
            "tap Main.bgClip.place4.hitstobj4\n"
            "tap Main.bgClip.storagedevice.stobj1\nwait 1000\n"
            "expect Main.bgClip panelvar1 true\n"
            "expect Main.bgClip.panel_stop_mc visible true\n"
            "tap Main.bgClip.panel1.close1\n"
            "expect Main.bgClip.panel_stop_mc visible false\n"));
}

TEST(Room6, DoorOpensThenLeadsOn) {
  Room6 r;
  EXPECT_TRUE(
      r.run("tap Main.bgClip.door.zss1\nexpect Main.bgClip label bg1\n"
            "expect Main.bgClip.door frame 2\n"
            "tap Main.bgClip.hit4\ntap Main.bgClip.back_btn\n"
            "expect Main.bgClip.door frame 2\ntap Main.bgClip.door.zss1\n"
            "expect Main.bgClip label zoom2\ntap Main.bgClip.back_btn2\n"
            "expect Main.bgClip label bg1\n"));
}

// The switch's step back to the overview comes while the player may have
// opened a panel: the panel keeps the view and the options button covered.
TEST(Room6, ThrowingTheSwitchWithAPanelOpenLeavesThePanelCovered) {
  Room6 r;
  r.take(1);
  r.flags({"use10"});
  r.show("zoom29");
  EXPECT_TRUE(
      r.run("tap Main.bgClip.place10.box.zss1\n"
            "tap Main.bgClip.storagedevice.stobj1\nwait 400\n"
            "expect Main.bgClip label bg1\nexpect Main.bgClip panelvar1 true\n"
            "expect Main.bgClip.panel_stop_mc visible true\nexpect Main.ophide visible true\n"
            "tap Main.bgClip.panel1.close1\n"
            "expect Main.bgClip.panel_stop_mc visible false\nexpect Main.ophide visible false\n"
            "wait 600\ntap Main.bgClip.hit1\nexpect Main.bgClip label zoom5\n"));
}

// "zoom26" holds the scale as well as its counter lock: the link there stays
// until both are done, whichever comes first.
TEST(Room6, TheScalesLinkStaysUntilTheLockAndTheScaleAreBothDone) {
  struct Case {
    std::vector<std::string> flags;
    bool link;
  };
  const Case cases[] = {
      {{}, true},
      {{"open8"}, true},
      {{"use6", "use7", "use8"}, true},
      {{"open8", "use6", "use7", "use8"}, false},
  };
  for (const Case& c : cases) {
    Room6 r;
    r.flags(c.flags);
    r.show("zoom27");
    EXPECT_EQ(r.room().at("zss1").visible(), c.link) << c.flags.size() << " flags";
  }
  // The lock solved first: the three weights still go on.
  Room6 r;
  for (int k : {18, 19, 20}) {
    auto p = r.g.stage().makePlain(stage::Kind::Clip, "thing" + std::to_string(k));
    r.room().addCounted(r.room().values().counted[0], *p);
  }
  r.flags({"open8"});
  r.show("zoom27");
  std::string weight = "tap Main.bgClip.storagedevice.stobj18\ntap Main.bgClip.place6.hitstobj6\n";
  EXPECT_TRUE(
      r.run("tap Main.bgClip.zss1\nexpect Main.bgClip label zoom26\n"
            "expect Main.bgClip.sol5 visible false\n" +
            weight + weight + weight +
            "expect Main.bgClip use8 true\nexpect Main.bgClip.place6 frame 2\n"
            "tap Main.bgClip.back_btn\nexpect Main.bgClip label zoom27\n"
            "expect Main.bgClip.zss1 visible false\n"));
}

// A panel closed before its content is used up gives its icon back, with
// the face it reached; the content waits where it was for the next opening,
// and the closing after the last piece is taken removes the item.
TEST(Room6, PanelsClosedEarlyKeepTheirItemUntilTheContentIsUsedUp) {
  struct Case {
    int item;
    std::vector<int> also;  // further items held
    std::string work;       // in the open panel, before the early close
    std::string reopened;   // expected on the next opening
    std::string lastPiece;  // the tap that empties the content
    std::string onIcon;     // expected after the early close
  };
  const Case cases[] = {
      {2,
       {},
       "tap Main.bgClip.panel2.box.zs1\ntap Main.bgClip.panel2.box.thing3\n"
       "tap Main.bgClip.panel2.box.thing7\n",
       "expect Main.bgClip.panel2.box frame 2\n"
       "expect Main.bgClip.panel2.box.thing8 visible true\n",
       "tap Main.bgClip.panel2.box.thing8\n",
       "expect Main.bgClip.storagedevice.stobj2.obj2 frame 2\n"
       "expect Main.bgClip.storagedevice.stobj2.obj2.mini3 visible false\n"
       "expect Main.bgClip.storagedevice.stobj2.obj2.mini7 visible false\n"
       "expect Main.bgClip.storagedevice.stobj2.obj2.mini8 visible true\n"},
      {4,
       {7},
       "tap Main.bgClip.storagedevice.stobj7\ntap Main.bgClip.panel4.hitstobj1\nwait 1000\n",
       "expect Main.bgClip.panel4.objj frame 5\n"
       "expect Main.bgClip.panel4.objj.thing18 visible true\n",
       "tap Main.bgClip.panel4.objj.thing18\n",
       "expect Main.bgClip.storagedevice.stobj4.obj4 frame 5\n"},
      {6,
       {8},
       "tap Main.bgClip.storagedevice.stobj8\ntap Main.bgClip.panel6.hitstobj2\nwait 700\n",
       "expect Main.bgClip.panel6.objj frame 4\n"
       "expect Main.bgClip.panel6.objj.thing13 visible true\n",
       "tap Main.bgClip.panel6.objj.thing13\n",
       "expect Main.bgClip.storagedevice.stobj6.obj6 frame 4\n"},
  };
  for (const Case& c : cases) {
    Room6 r;
    r.take(c.item);
    for (int k : c.also) r.take(k);
    std::string k = std::to_string(c.item);
    std::string open = "tap Main.bgClip.storagedevice.stobj" + k + "\nwait 600\n";
    std::string close = "tap Main.bgClip.panel" + k + ".close" + k + "\nwait 600\n";
    EXPECT_TRUE(r.run(open + c.work + close + "expect Main.bgClip.storagedevice.stobj" + k +
                      " visible true\n" + c.onIcon))
        << "panel " << k;
    EXPECT_TRUE(r.room().inventory().held(c.item));
    EXPECT_TRUE(r.run(open + c.reopened + c.lastPiece + close)) << "panel " << k;
    EXPECT_FALSE(r.room().inventory().held(c.item)) << "panel " << k;
    EXPECT_FALSE(r.room().icon(c.item).visible());
  }
}

// Each lock asks for one ad, on the press that solves it; a wrong press, a
// press that finds the gate shut and the 300 ms that follow ask for none.
TEST(Room6, EachLockAsksForOneAdAtItsSolvingPress) {
  struct Case {
    std::string lock, view;
    std::vector<std::string> flags;
    std::vector<int> take;
    int faceItem;  // an icon face of 2 that opens the gate
    std::string piece;
    std::vector<int> presses;  // per piece, from the start faces
    std::string solved, after;
  };
  const Case cases[] = {
      {"sol1", "zoom6", {"cl1"}, {}, 0, "s", {5, 7, 3, 4}, "open4", "zoom5"},
      {"sol2", "zoom14", {}, {1}, 0, "s", {0, 1, 2, 3, 4, 5}, "open5", "zoom13"},
      {"sol3", "zoom19", {}, {3}, 3, "s", {1, 0, 3, 2}, "open6", "zoom13"},
      {"sol4", "zoom32", {"open2"}, {}, 0, "s", {3, 0, 1, 2}, "open7", "zoom31"},
      {"sol5", "zoom26", {}, {5}, 5, "s", {2, 6, 3}, "open8", "zoom27"},
  };
  for (const Case& c : cases) {
    Room6 r;
    r.flags(c.flags);
    for (int k : c.take) r.take(k);
    if (c.faceItem) r.room().setIconFace(c.faceItem, 2);
    r.show(c.view);
    std::string code;
    for (size_t d = 0; d < c.presses.size(); ++d)
      code += taps(c.lock + "." + c.piece + std::to_string(d + 1), c.presses[d]);
    // The code less its last press, then that press.
    size_t cut = code.rfind("tap ");
    EXPECT_TRUE(r.run("wait 200\n" + code.substr(0, cut))) << c.lock;
    EXPECT_EQ(r.interstitials(), 0) << c.lock;
    EXPECT_TRUE(r.run(code.substr(cut))) << c.lock;
    EXPECT_EQ(r.interstitials(), 1) << c.lock;
    EXPECT_TRUE(r.run("wait 400\nexpect Main.bgClip " + c.solved + " true\n" +
                      "expect Main.bgClip label " + c.after + "\n"))
        << c.lock;
    EXPECT_EQ(r.interstitials(), 1) << c.lock;
  }
}

TEST(Room6, KeysNeedTheSwitchAndTheEndingRunsOnce) {
  Room6 r;
  for (int k : {14, 15, 16, 17}) r.take(k);
  std::string keys =
      "tap Main.bgClip.storagedevice.stobj17\ntap Main.bgClip.place11.hitstobj11\n"
      "tap Main.bgClip.storagedevice.stobj16\ntap Main.bgClip.place11.hitstobj12\n"
      "tap Main.bgClip.storagedevice.stobj14\ntap Main.bgClip.place11.hitstobj13\n"
      "tap Main.bgClip.storagedevice.stobj15\ntap Main.bgClip.place11.hitstobj14\n";
  EXPECT_TRUE(r.run("tap Main.bgClip.hit7\ntap Main.bgClip.zss1\n" + keys +
                    "expect Main.bgClip use11 false\n"
                    "expect Main.bgClip.storagedevice.pos4 objectId 17\n"));
  r.room().setFlag("open2");
  // Back to the door view before the 600 ms: the copy there completes; the
  // room's own step then shows the view again, and nothing completes twice.
  EXPECT_TRUE(r.run(keys + "expect Main.bgClip use14 true\ntap Main.bgClip.back_btn\n"
                           "expect Main.bgClip label zoom33\nexpect Main.bgClip completed true\n"
                           "wait 300\nexpect Main.bgClip label zoom33\n"));
  int score = static_cast<int>(shell::Main::of(r.g.stage()).get("gameScore6").asNumber());
  EXPECT_TRUE(r.run("wait 500\nexpect screen escapepage\n"));
  EXPECT_EQ(static_cast<int>(shell::Main::of(r.g.stage()).get("gameScore6").asNumber()), score);

  // Left to wait, the room shows the door 600 ms after the fourth key and
  // asks for its one ad then.
  Room6 w;
  for (int k : {14, 15, 16, 17}) w.take(k);
  w.flags({"open2"});
  w.show("zoom34");
  EXPECT_TRUE(w.run(keys + "wait 550\nexpect Main.bgClip label zoom34\n"));
  EXPECT_EQ(w.interstitials(), 0);
  EXPECT_TRUE(
      w.run("wait 100\nexpect Main.bgClip label zoom33\n"
            "expect Main.bgClip completed true\n"));
  EXPECT_EQ(w.interstitials(), 1);
}

}  // namespace
