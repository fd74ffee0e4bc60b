// Room 8 in the real game: the letter keyboard's word, the keypad's code, a
// prop's timed chain that outlives its view, and the clock's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/level8/level8.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

struct Room8 {
  testing_game::TestGame g{options()};
  Room8() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(8) + "frames 2\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }
  level8::Level8& room() {
    return dynamic_cast<level8::Level8&>(shell::Main::of(g.stage()).bgClip());
  }
  ::testing::AssertionResult run(const std::string& s) {
    if (g.run(s) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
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

}  // namespace
