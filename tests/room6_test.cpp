// Room 6 in the real game: the mechanism's cover and its re-entry, the door,
// the switch's step, and the ending, which completes the level once even
// when the player goes back to the door view during the 600 ms.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rooms/engines/storage_engine.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

struct Room6 {
  testing_game::TestGame g{options()};
  Room6() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(6) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }
  rooms::StorageRoom& room() {
    auto* r = dynamic_cast<rooms::StorageRoom*>(&shell::Main::of(g.stage()).bgClip());
    if (!r) throw std::runtime_error("level 6 made no storage room");
    return *r;
  }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  void take(int k) {
    auto p = g.stage().makePlain(stage::Kind::Clip, "thing" + std::to_string(k));
    room().addfun(*p);
  }
};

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
}

}  // namespace
