// Room 10 in-process, in the real shell: the swipe order and the keypad as
// tables of presses, the CD player's, the phone's and the signal tower's
// timed steps, the faults mended for room 10 (a removed CD, runs whose prop
// was discarded, the cover during a run), and edge cases of its props and
// views that the playthrough (tests/scripts/room10_playthrough.vms) does not
// reach.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rooms/level10/level10.h"
#include "rooms/level10/swipe_order.h"
#include "shell/main.h"
#include "test_game.h"

namespace {

app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;  // ads recorded, not drawn over the room
  return o;
}

// The real game, on the game screen of level 10.
struct Room10 {
  testing_game::TestGame g{options()};

  Room10() {
    EXPECT_TRUE(
        run("frames 100\nwait 1000\ntap Main.play_btn\n"
            "tap Main.prevlevel\nwait 1000\ntap Main.prevlevel\nwait 1000\n"
            "tap Main.prevlevel\nwait 1000\ntap Main.prevlevel\nwait 1000\n"
            "tap Main.coml.comlevel.levl10\nexpect Main.bgClip design level10"));
  }

  stage::Stage& stage() { return g.stage(); }
  shell::Main& main() { return shell::Main::of(g.stage()); }
  rooms::Level10& room() { return dynamic_cast<rooms::Level10&>(main().bgClip()); }

  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  // Taps each of the room's children named, in turn ("system1.g7 system1.g4").
  ::testing::AssertionResult tap(const std::string& paths) {
    std::istringstream in(paths);
    std::string script, p;
    while (in >> p) script += "tap Main.bgClip." + p + "\n";
    return run(script);
  }
  void show(const std::string& label) {
    room().showView(label);
    stage().flush();
  }
  void flags(std::initializer_list<const char*> names) {
    for (const char* n : names) room().setFlag(n);
  }
  bool flag(const std::string& name) { return room().flag(name); }
  // Puts item K into the bar as its pick-up would.
  void take(int k) {
    auto pickup = stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    room().addfun(*pickup);
  }
  bool held(int k) { return room().inventory().held(k); }
  stage::Clip& at(const std::string& path) { return room().at_path(path); }
  stage::Clip& icon(int k) { return room().icon(k); }
  bool cover() { return at("stop_mc").visible(); }
  void wait(int ms) { stage().advance(ms); }
  int adsAsked() {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c == "show interstitial" || c.rfind("load interstitial", 0) == 0) ++n;
    return n;
  }
  // What a press at the centre of a child would land on.
  stage::Clip* topmostAt(const std::string& path) {
    auto b = at(path).bounds();
    return b ? stage().hitTest(b->centre().x, b->centre().y) : nullptr;
  }
};

// ---- the swipe order puzzle

// In "s14" with the code entered, so that the console holds the puzzle.
void toSwipe(Room10& r, bool gate) {
  r.flags({"ph9"});
  if (gate) r.flags({"ph2"});
  r.take(8);
  r.show("s14");
  ASSERT_EQ(r.at("system1").currentFrame(), 2);
}

rooms::SwipeOrder& swipe(Room10& r) {
  return dynamic_cast<rooms::SwipeOrder&>(r.at("system1.puzzleswipe"));
}

// Runs presses on the puzzle: "z6", "r3", or "ph2" to set the gate there.
void pressSwipe(Room10& r, const std::string& presses) {
  std::istringstream in(presses);
  std::string p;
  while (in >> p) {
    if (p == "ph2") {
      r.flags({"ph2"});
      continue;
    }
    ASSERT_TRUE(r.tap("system1.puzzleswipe." + p)) << p;
  }
}

TEST(Room10Swipe, PressSequences) {
  struct Case {
    const char* what;
    bool gate;
    const char* presses;
    int cnt;
    bool solved;
    const char* clip;  // an animation clip and the frame it plays from now
    int frame;
    const char* hints;  // replay pieces that answer ("1" .. "6")
  };
  const std::vector<Case> cases = {
      {"the right order with the gate", true, "z6 z5 z4 z3 z2 z1", 6, true, "s1", 2, ""},
      {"the right order without the gate", false, "z6 z5 z4 z3 z2 z1", 6, false, "s1", 2, ""},
      {"after six without the gate any press is wrong", false, "z6 z5 z4 z3 z2 z1 z6", 0, false,
       "s6", 43, "123456"},
      {"the gate set after the six: the order again from z6", false,
       "z6 z5 z4 z3 z2 z1 ph2 z1 z6 z5 z4 z3 z2 z1", 6, true, "s1", 2, ""},
      {"a pad pressed again is wrong", true, "z6 z5 z6", 0, false, "s6", 43, "123456"},
      {"a pad out of turn is wrong", true, "z6 z4", 0, false, "s4", 36, "123456"},
      {"z1 first is wrong", true, "z1", 0, false, "s1", 46, "123456"},
      {"a hint starts the order over and plays its step", true, "z6 z5 r3", 0, false, "s3", 29,
       "123456"},
      {"after a hint the order goes again from z6", true, "z6 z5 r3 z6 z5 z4 z3 z2 z1", 6, true,
       "s1", 2, ""},
      {"the hint of a step done does not answer", true, "z6 r6", 1, false, "s6", 2, "12345"},
      {"every hint plays from its own frame", true, "r1", 0, false, "s1", 37, "123456"},
      {"the hint of z5", true, "r5", 0, false, "s5", 27, "123456"},
      {"a wrong z5", true, "z5", 0, false, "s5", 34, "123456"},
      {"a wrong z2", true, "z2", 0, false, "s2", 34, "123456"},
      {"the hint of z6", true, "r6", 0, false, "s6", 33, "123456"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Room10 r;
    toSwipe(r, c.gate);
    int ads = r.adsAsked();
    pressSwipe(r, c.presses);
    EXPECT_EQ(swipe(r).count(), c.cnt);
    stage::Clip& anim = r.at(std::string("system1.puzzleswipe.") + c.clip);
    EXPECT_EQ(anim.currentFrame(), c.frame);
    EXPECT_TRUE(anim.playing());
    std::string hints;
    for (int k = 1; k <= 6; ++k)
      if (r.at("system1.puzzleswipe.r" + std::to_string(k)).handCursor()) hints += char('0' + k);
    EXPECT_EQ(hints, c.hints);
    // The solving press asks for the ad at once; the rest follows 300 ms on.
    EXPECT_EQ(r.adsAsked(), ads + (c.solved ? 1 : 0));
    EXPECT_FALSE(r.flag("opensignal"));
    EXPECT_EQ(r.at("system1.puzzleswipe.z6").handCursor(), !c.solved);
    r.wait(299);
    EXPECT_FALSE(r.flag("opensignal"));
    r.wait(1);
    EXPECT_EQ(r.flag("opensignal"), c.solved);
    EXPECT_EQ(r.flag("fr3"), c.solved);
    EXPECT_EQ(r.held(8), !c.solved);
    EXPECT_EQ(r.at("system1").currentFrame(), c.solved ? 3 : 2);
  }
}

TEST(Room10Swipe, PressesBeforeTheStartDoNothing) {
  Room10 r;
  r.flags({"ph9", "ph2"});
  r.show("s13");
  r.room().showView("s14");  // no flush: the puzzle's 0 ms start is still to come
  stage::Clip& z6 = r.at("system1.puzzleswipe.z6");
  EXPECT_FALSE(z6.hasHandlers(stage::Ev::Press));
  r.stage().flush();
  EXPECT_TRUE(z6.hasHandlers(stage::Ev::Press));
  EXPECT_EQ(r.at("system1.puzzleswipe.s6").currentFrame(), 8);
}

// The animations play at the display rate and hold where each ends.
TEST(Room10Swipe, AnimationsPlayAtTheDisplayRateAndHold) {
  Room10 r;
  toSwipe(r, true);
  stage::Clip& s6 = r.at("system1.puzzleswipe.s6");
  EXPECT_EQ(s6.currentFrame(), 8);
  EXPECT_FALSE(s6.playing());
  pressSwipe(r, "z6");
  r.stage().frames(5);
  EXPECT_EQ(s6.currentFrame(), 7);
  EXPECT_FALSE(s6.playing());
  r.stage().frames(10);
  EXPECT_EQ(s6.currentFrame(), 7) << "the right press rests on its last frame";
  pressSwipe(r, "z6");  // pressed again: wrong
  EXPECT_EQ(s6.currentFrame(), 43);
  r.stage().frames(20);
  EXPECT_EQ(s6.currentFrame(), 52);
  EXPECT_FALSE(s6.playing());
  pressSwipe(r, "r6");
  r.stage().frames(20);
  EXPECT_EQ(s6.currentFrame(), 42) << "the hint rests before the wrong press's frames";
}

// Left within the 300 ms, the puzzle takes its solve with it.
TEST(Room10Swipe, ASolveWhoseViewWasLeftDoesNothing) {
  Room10 r;
  toSwipe(r, true);
  pressSwipe(r, "z6 z5 z4 z3 z2 z1");
  ASSERT_TRUE(r.tap("backbtn"));
  r.wait(1000);
  EXPECT_FALSE(r.flag("opensignal"));
  EXPECT_TRUE(r.held(8));
  ASSERT_TRUE(r.tap("hita8"));
  EXPECT_EQ(r.at("system1").currentFrame(), 2);
  EXPECT_EQ(swipe(r).count(), 0);
  EXPECT_FALSE(swipe(r).solved());
}

// ---- the keypad

TEST(Room10Keypad, CodeClearAndExtraDigits) {
  struct Case {
    const char* what;
    bool gate;
    const char* keys;  // digits, "c" for clear, "+" sets ph3 there
    const char* display;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the code with clue 2 read", true, "7486", "", true},
      {"the code before clue 2", false, "7486", "7486", false},
      {"clue 2 read after the code: one more digit makes five", false, "7486+1", "74861", false},
      {"clue 2 read after the code: cleared and typed again", false, "7486+c7486", "", true},
      {"a wrong digit first keeps the code out", true, "97486", "97486", false},
      {"a wrong digit among the four", true, "74856", "74856", false},
      {"six or more digits keep the first five", true, "1234567", "12345", false},
      {"the code typed again without a clear", false, "7486+7486", "74867", false},
      {"a clear lets the code in again", true, "123456789c7486", "", true},
      {"a clear alone empties the display", true, "748c", "", false},
      {"the code needs its own four presses", true, "748c6", "6", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Room10 r;
    if (c.gate) r.flags({"ph3"});
    r.take(9);
    r.take(12);
    r.take(14);  // two of the four CDs found
    r.show("s13");
    ASSERT_TRUE(r.tap("hita8"));
    int ads = r.adsAsked();
    std::string taps;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '+') {
        r.flags({"ph3"});
        continue;
      }
      ASSERT_TRUE(r.tap(*k == 'c' ? std::string("system1.clr") : std::string("system1.g") + *k));
    }
    EXPECT_EQ(r.flag("ph9"), c.accepted);
    EXPECT_EQ(r.at("system1").currentFrame(), c.accepted ? 2 : 1);
    if (!c.accepted) {
      EXPECT_EQ(r.at("system1.letter_txt").text(), c.display);
    }
    // Item 9 and the CDs held leave the bar, the CDs never found stay unheld.
    EXPECT_EQ(r.held(9), !c.accepted);
    EXPECT_EQ(r.held(12), !c.accepted);
    EXPECT_EQ(r.held(14), !c.accepted);
    EXPECT_FALSE(r.held(13));
    EXPECT_EQ(r.adsAsked(), ads) << "the keypad asks for no ad";
  }
}

TEST(Room10Keypad, ReenteringTheViewEmptiesTheDisplay) {
  Room10 r;
  r.show("s13");
  ASSERT_TRUE(r.tap("hita8 system1.g7 system1.g4 system1.g8 system1.g6 system1.g1"));
  ASSERT_TRUE(r.tap("backbtn hita8"));
  EXPECT_EQ(r.at("system1.letter_txt").text(), "");
  r.flags({"ph3"});
  ASSERT_TRUE(r.tap("system1.g7 system1.g4 system1.g8 system1.g6"));
  EXPECT_TRUE(r.flag("ph9"));
}

// ---- the CD player

struct CdRow {
  int item, start, end, picture;
};
const CdRow kCds[] = {{15, 2, 3, 5}, {12, 4, 5, 6}, {13, 6, 7, 7}, {14, 8, 9, 8}};

void playCd(Room10& r, int item) {
  ASSERT_TRUE(r.tap("inventory.obj" + std::to_string(item) + " hitobj4"));
}

TEST(Room10CdPlayer, EachCdPlays500msUnderTheCoverAndKeepsItsSlot) {
  for (const CdRow& cd : kCds) {
    SCOPED_TRACE(cd.item);
    Room10 r;
    r.take(cd.item);
    r.show("s20");
    int slot = r.room().inventory().slotOf(cd.item);
    playCd(r, cd.item);
    // The tv was never switched on: the CD's picture shows all the same.
    EXPECT_FALSE(r.flag("use1"));
    EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), cd.start);
    EXPECT_EQ(r.at("tv").currentFrame(), cd.picture);
    EXPECT_TRUE(r.cover());
    EXPECT_FALSE(r.icon(cd.item).visible());
    EXPECT_EQ(r.room().inventory().itemIn(slot), cd.item);
    r.wait(499);
    EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), cd.start);
    EXPECT_TRUE(r.cover());
    r.wait(1);
    EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), cd.end);
    EXPECT_EQ(r.at("tv").currentFrame(), cd.picture);
    EXPECT_FALSE(r.cover());
    EXPECT_TRUE(r.icon(cd.item).visible());
    EXPECT_EQ(r.room().inventory().itemIn(slot), cd.item);
    // Played again, it starts again.
    playCd(r, cd.item);
    EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), cd.start);
    r.wait(500);
    EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), cd.end);
    EXPECT_TRUE(r.icon(cd.item).visible());
  }
}

TEST(Room10CdPlayer, OneCdAfterAnotherLeavesTheLastPictureAndBothIcons) {
  Room10 r;
  r.flags({"use1", "ph8"});
  r.take(12);
  r.take(15);
  r.show("s20");
  EXPECT_EQ(r.at("tv").currentFrame(), 4);
  playCd(r, 12);
  r.wait(500);
  playCd(r, 15);
  r.wait(500);
  EXPECT_EQ(r.at("tv").currentFrame(), 5);
  EXPECT_TRUE(r.icon(12).visible());
  EXPECT_TRUE(r.icon(15).visible());
  // The picture lasts until the view is left.
  ASSERT_TRUE(r.tap("backbtn hit4"));
  EXPECT_EQ(r.at("tv").currentFrame(), 4);
  EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), 1);
}

// While a CD plays the cover takes every press: the player stays in the view.
TEST(Room10CdPlayer, TheCoverKeepsThePlayerInTheView) {
  Room10 r;
  r.take(12);
  r.take(6);
  r.show("s20");
  playCd(r, 12);
  for (const char* p : {"backbtn", "hita3", "hita4", "hitobj4", "inventory.obj6"})
    EXPECT_EQ(r.topmostAt(p), &r.at("stop_mc")) << p;
  EXPECT_FALSE(r.tap("backbtn"));
  EXPECT_NE(r.g.err.find("stop_mc"), std::string::npos) << r.g.err;
  EXPECT_EQ(r.room().currentLabel(), "s20");
  r.wait(500);
  EXPECT_TRUE(r.tap("backbtn"));
}

// A CD that a removal took out while it played is not shown again and
// cannot be played.
TEST(Room10CdPlayer, ACdRemovedWhilePlayingStaysGone) {
  Room10 r;
  r.take(9);
  r.take(12);
  r.take(6);
  r.show("s20");
  playCd(r, 12);
  r.flags({"ph9"});
  r.room().freefun(2);  // as the keypad does
  EXPECT_FALSE(r.held(12));
  r.wait(500);
  EXPECT_FALSE(r.icon(12).visible());
  EXPECT_FALSE(r.held(12));
  EXPECT_FALSE(r.cover());
  EXPECT_EQ(r.room().inventory().itemIn(1), 6) << "the bar closed up";
  // Its icon answers no press, and the CD player takes nothing.
  r.room().selectfn(r.icon(12));
  EXPECT_EQ(r.room().dummy(), nullptr);
  r.room().hitfunction(r.at("hitobj4"));
  EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), 5);
  EXPECT_FALSE(r.cover());
}

TEST(Room10CdPlayer, ASelectedCdRemovedBeforeItsUsePlaysNothing) {
  Room10 r;
  r.take(9);
  r.take(13);
  r.show("s20");
  ASSERT_TRUE(r.tap("inventory.obj13"));
  r.flags({"ph9"});
  r.room().freefun(2);
  r.room().hitfunction(r.at("hitobj4"));
  EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), 1);
  EXPECT_FALSE(r.cover());
  EXPECT_FALSE(r.icon(13).visible());
}

// A run whose player was discarded still ends: its CD comes back and the
// cover goes at the run's time.
TEST(Room10CdPlayer, ARunWhosePlayerWasDiscardedEndsAtItsTime) {
  Room10 r;
  r.take(14);
  r.show("s20");
  playCd(r, 14);
  r.wait(200);
  r.show("s11");  // the player goes with its view
  EXPECT_TRUE(r.cover());
  EXPECT_EQ(r.room().runsInProgress(), 1);
  r.wait(299);
  EXPECT_TRUE(r.cover());
  EXPECT_FALSE(r.icon(14).visible());
  r.wait(1);
  EXPECT_FALSE(r.cover());
  EXPECT_TRUE(r.icon(14).visible());
  EXPECT_EQ(r.room().runsInProgress(), 0);
  r.show("s20");
  EXPECT_EQ(r.at("tv.cdplayer").currentFrame(), 1);
  EXPECT_EQ(r.at("tv").currentFrame(), 1);
}

// ---- the signal tower

TEST(Room10Tower, RisesFor1000msUnderTheCoverThenRaisesTheSignal) {
  Room10 r;
  r.flags({"ph9", "opensignal"});
  r.show("s14");
  stage::Clip& tower = r.at("system1.signaltower1.signaltower");
  struct Step {
    int after, frame;
  };
  for (Step s : {Step{0, 2}, Step{399, 2}, Step{1, 3}, Step{299, 3}, Step{1, 4}, Step{299, 4}}) {
    r.wait(s.after);
    EXPECT_EQ(tower.currentFrame(), s.frame);
    EXPECT_TRUE(r.cover());
    EXPECT_FALSE(r.flag("ph10"));
  }
  EXPECT_EQ(r.topmostAt("backbtn"), &r.at("stop_mc"));
  r.wait(1);
  EXPECT_EQ(tower.currentFrame(), 5);
  EXPECT_TRUE(r.flag("ph10"));
  EXPECT_FALSE(r.cover());
  // Every later showing stands at once, in the console and in its copies.
  for (const char* view : {"s14", "s13", "bg1"}) {
    SCOPED_TRACE(view);
    r.show(view);
    EXPECT_EQ(r.at("system1.signaltower1.signaltower").currentFrame(), 5);
    EXPECT_FALSE(r.cover());
    EXPECT_EQ(r.room().runsInProgress(), 0);
  }
}

TEST(Room10Tower, ARiseWhoseViewWasLeftStillRaisesTheSignalAtItsTime) {
  Room10 r;
  r.flags({"ph9", "opensignal"});
  r.show("s14");
  r.wait(500);
  r.show("s15");
  r.wait(499);
  EXPECT_FALSE(r.flag("ph10"));
  EXPECT_TRUE(r.cover());
  r.wait(1);
  EXPECT_TRUE(r.flag("ph10"));
  EXPECT_FALSE(r.cover());
  r.show("s14");
  EXPECT_EQ(r.at("system1.signaltower1.signaltower").currentFrame(), 5);
  EXPECT_FALSE(r.cover());
}

// Two rises at once (the console's left mid-rise for its copy): the cover
// stays until the last of them stands.
TEST(Room10Tower, TheCoverStaysWhileAnyRunIsInProgress) {
  Room10 r;
  r.flags({"ph9", "opensignal"});
  r.show("s14");
  r.wait(500);
  r.show("s13");  // the copy's tower rises anew
  EXPECT_EQ(r.room().runsInProgress(), 2);
  r.wait(500);
  EXPECT_TRUE(r.flag("ph10"));
  EXPECT_TRUE(r.cover()) << "the copy's tower is still rising";
  r.wait(500);
  EXPECT_EQ(r.at("system1.signaltower1.signaltower").currentFrame(), 5);
  EXPECT_FALSE(r.cover());
  EXPECT_EQ(r.room().runsInProgress(), 0);
}

// ---- the phone

void openPhone(Room10& r) {
  r.take(1);
  ASSERT_TRUE(r.tap("inventory.obj1"));
  r.wait(1000);
}

TEST(Room10Phone, DoesNothingBeforeTheSignal) {
  Room10 r;
  openPhone(r);
  ASSERT_TRUE(r.tap("panel3_mc.phone.phoneclick"));
  EXPECT_EQ(r.at("panel3_mc.phone").currentFrame(), 1);
  EXPECT_FALSE(r.flag("ph11"));
  EXPECT_FALSE(r.cover());
}

TEST(Room10Phone, StartsUpIn900msThenShowsFiveMessagesAndTheIconFollows) {
  Room10 r;
  r.flags({"ph10"});
  openPhone(r);
  stage::Clip& phone = r.at("panel3_mc.phone");
  ASSERT_TRUE(r.tap("panel3_mc.phone.phoneclick"));
  EXPECT_TRUE(r.flag("ph11"));
  for (int f : {2, 3, 4}) {
    EXPECT_EQ(phone.currentFrame(), f);
    EXPECT_TRUE(r.cover());
    r.wait(300);
  }
  EXPECT_EQ(phone.currentFrame(), 5);
  EXPECT_FALSE(r.cover());
  // Each message read, closed and reopened: the icon shows the last step.
  struct Step {
    const char* press;
    const char* flag;
    int frame;
  };
  const Step steps[] = {{"msgclick", "ph16", 6},
                        {"msgclick1", "ph12", 7},
                        {"msgclick2", "ph13", 8},
                        {"msgclick3", "ph14", 9},
                        {"msgclick4", "ph15", 10}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    ASSERT_TRUE(r.tap(std::string("panel3_mc.phone.") + s.press));
    EXPECT_TRUE(r.flag(s.flag));
    EXPECT_EQ(phone.currentFrame(), s.frame);
    ASSERT_TRUE(r.tap("panel3_mc.close3"));
    EXPECT_EQ(r.icon(1).currentFrame(), s.frame);
    r.wait(1000);
    ASSERT_TRUE(r.tap("inventory.obj1"));
    r.wait(1000);
    EXPECT_EQ(phone.currentFrame(), s.frame);
  }
  EXPECT_FALSE(r.cover());
}

TEST(Room10Phone, ClosedDuringTheStartUpItShowsFrame5AndGoesOn) {
  Room10 r;
  r.flags({"ph10"});
  openPhone(r);
  ASSERT_TRUE(r.tap("panel3_mc.phone.phoneclick"));
  r.wait(100);
  ASSERT_TRUE(r.tap("panel3_mc.close3")) << "the panel lies over the cover";
  EXPECT_EQ(r.icon(1).currentFrame(), 5);
  EXPECT_TRUE(r.cover());
  r.wait(800);
  EXPECT_FALSE(r.cover());
  EXPECT_EQ(r.at("panel3_mc.phone").currentFrame(), 5);
  r.wait(1000);
  ASSERT_TRUE(r.tap("inventory.obj1"));
  r.wait(1000);
  EXPECT_EQ(r.at("panel3_mc.phone").currentFrame(), 5);
  EXPECT_TRUE(r.tap("panel3_mc.phone.msgclick"));
}

// ---- the opening cupboard and door

TEST(Room10Openings, TheLockedCupboardOpensIn600msAndTheRoomShowsIt) {
  struct Case {
    const char* what;
    int item;
    const char* from;
    const char* clip;
    const char* arrives;
    int arrivalFrame;
  };
  const Case cases[] = {
      {"the locked cupboard", 7, "s21", "cluecup1.cluecup2", "s9", 4},
      {"the exit door", 11, "s22", "exitway", "s19", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room10 r;
    r.take(c.item);
    r.show(c.from);
    ASSERT_TRUE(r.tap("inventory.obj" + std::to_string(c.item) + " hitobj" +
                      std::to_string(c.item == 7 ? 2 : 3)));
    EXPECT_FALSE(r.held(c.item));
    EXPECT_EQ(r.at(c.clip).currentFrame(), 2);
    EXPECT_TRUE(r.cover());
    r.wait(300);
    EXPECT_EQ(r.at(c.clip).currentFrame(), 3);
    r.wait(299);
    EXPECT_EQ(r.room().currentLabel(), c.from);
    EXPECT_TRUE(r.cover());
    r.wait(1);
    EXPECT_EQ(r.room().currentLabel(), c.arrives);
    EXPECT_EQ(r.at(c.clip).currentFrame(), c.arrivalFrame);
    EXPECT_FALSE(r.cover());
  }
}

// An opening whose view was left goes on to its view at its time, whose prop
// takes the cover down.
TEST(Room10Openings, AnOpeningWhoseViewWasLeftStillArrives) {
  Room10 r;
  r.take(7);
  r.show("s21");
  ASSERT_TRUE(r.tap("inventory.obj7 hitobj2"));
  r.wait(100);
  r.show("s15");
  r.wait(499);
  EXPECT_EQ(r.room().currentLabel(), "s15");
  EXPECT_TRUE(r.cover());
  r.wait(1);
  EXPECT_EQ(r.room().currentLabel(), "s9");
  EXPECT_EQ(r.at("cluecup1.cluecup2").currentFrame(), 4);
  EXPECT_FALSE(r.cover());
  EXPECT_TRUE(r.tap("cluecup1.cluecup2.object8"));
}

TEST(Room10Openings, TheOpenCupboardInS9HidesWhatWasTaken) {
  Room10 r;
  r.flags({"use2"});
  r.take(8);
  r.show("s9");
  EXPECT_EQ(r.at("cluecup1.cluecup2").currentFrame(), 4);
  EXPECT_FALSE(r.at("cluecup1.cluecup2.object8").visible());
  EXPECT_TRUE(r.at("cluecup1.cluecup2.object9").visible());
  EXPECT_FALSE(r.at("hitx1").visible());
  EXPECT_FALSE(r.cover());
}

// ---- the exit door

TEST(Room10Exit, TheLastPressCompletesTheRoomOnce) {
  Room10 r;
  r.flags({"use3"});
  r.wait(5000);  // some time on the level's clock, for a score to show
  r.show("s19");
  EXPECT_EQ(r.at("exitway").currentFrame(), 3);
  EXPECT_FALSE(r.at("hitx").visible());
  ASSERT_TRUE(r.tap("exitway.escapeway"));
  EXPECT_TRUE(r.flag("ph19"));
  EXPECT_TRUE(r.room().completed());
  EXPECT_FALSE(r.at("backbtn").visible());
  EXPECT_TRUE(r.cover());
  EXPECT_FALSE(r.main().at("options").visible());
  double score = r.main().member("gameScore10").value_or(0).asNumber();
  EXPECT_GT(score, 0);
  // The door's last frame shown again completes nothing more.
  r.at("exitway").gotoAndStop(4);
  r.show("s19");
  r.wait(499);
  EXPECT_EQ(r.main().currentLabel(), "addlevel");
  r.wait(1);
  EXPECT_EQ(r.main().currentLabel(), "escapepage");
  EXPECT_EQ(r.main().member("gameScore10").value_or(0).asNumber(), score);
}

// ---- panels and their contents

TEST(Room10Panels, ASecondPressOnAClueKeepsItUncovered) {
  struct Case {
    int item, panel;
    const char* flag;
  };
  for (Case c : {Case{8, 1, "ph2"}, Case{9, 2, "ph3"}}) {
    SCOPED_TRACE(c.item);
    Room10 r;
    r.take(c.item);
    std::string p = "panel" + std::to_string(c.panel) + "_mc";
    std::string clue = p + ".clue_mc.clue" + std::to_string(c.panel);
    ASSERT_TRUE(r.tap("inventory.obj" + std::to_string(c.item)));
    r.wait(1000);
    ASSERT_TRUE(r.tap(clue));
    EXPECT_TRUE(r.flag(c.flag));
    EXPECT_EQ(r.at(p + ".clue_mc").currentFrame(), 2);
    ASSERT_TRUE(r.tap(clue));
    EXPECT_EQ(r.at(p + ".clue_mc").currentFrame(), 2);
    ASSERT_TRUE(r.tap(p + ".close" + std::to_string(c.panel)));
    EXPECT_EQ(r.icon(c.item).currentFrame(), 2);
    EXPECT_TRUE(r.icon(c.item).visible());
  }
}

TEST(Room10Panels, TheBoxLockFaceClosesAgainUntilItsLockIsSolved) {
  Room10 r;
  r.flags({"ph15"});
  r.take(1);
  r.take(10);
  ASSERT_TRUE(r.tap("inventory.obj10"));
  r.wait(1000);
  ASSERT_TRUE(r.tap("panel4_mc.box.numm"));
  r.wait(300);
  ASSERT_TRUE(r.tap("panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1"));
  ASSERT_TRUE(r.tap("panel4_mc.close4"));
  EXPECT_EQ(r.at("panel4_mc.box").currentFrame(), 1);
  EXPECT_EQ(r.icon(10).currentFrame(), 1);
  r.wait(1000);
  ASSERT_TRUE(r.tap("inventory.obj10"));
  r.wait(1000);
  ASSERT_TRUE(r.tap("panel4_mc.box.numm"));
  EXPECT_EQ(r.at("panel4_mc.box.puzzlec2.z1").currentFrame(), 1) << "a fresh lock";
  r.wait(300);
  ASSERT_TRUE(
      r.tap("panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 "
            "panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z2 "
            "panel4_mc.box.puzzlec2.z4 panel4_mc.box.puzzlec2.z4 panel4_mc.box.puzzlec2.z4"));
  r.wait(300);
  EXPECT_TRUE(r.flag("openpassword"));
  EXPECT_FALSE(r.held(1)) << "the phone has done its part";
  EXPECT_EQ(r.at("panel4_mc.box").currentFrame(), 3);
  // Closed before item 11 is taken: the box stays open and in the bar.
  ASSERT_TRUE(r.tap("panel4_mc.close4"));
  EXPECT_EQ(r.at("panel4_mc.box").currentFrame(), 3);
  EXPECT_EQ(r.icon(10).currentFrame(), 2);
  EXPECT_TRUE(r.held(10));
  EXPECT_TRUE(r.icon(10).visible());
  r.wait(1000);
  ASSERT_TRUE(r.tap("inventory.obj10"));
  r.wait(1000);
  ASSERT_TRUE(r.tap("panel4_mc.box.object11 panel4_mc.close4"));
  EXPECT_FALSE(r.held(10));
  EXPECT_TRUE(r.held(11));
  EXPECT_EQ(r.room().inventory().itemIn(1), 11);
}

TEST(Room10Panels, ACdTakenFromItsCaseLeavesTheCaseAtClosing) {
  struct Case {
    int item, panel;
    const char* closed;
    const char* flag;
    int cd;
  };
  const Case cases[] = {{2, 5, "greencd", "ph4", 12},
                        {3, 6, "yellowcd", "ph5", 13},
                        {4, 7, "violetcd", "ph6", 14},
                        {5, 8, "orangecd", "ph7", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    Room10 r;
    r.take(c.item);
    std::string p = "panel" + std::to_string(c.panel) + "_mc";
    std::string cd = p + ".cdcase.object" + std::to_string(c.cd);
    ASSERT_TRUE(r.tap("inventory.obj" + std::to_string(c.item)));
    r.wait(1000);
    ASSERT_TRUE(r.tap(p + ".cdcase." + c.closed));
    EXPECT_TRUE(r.flag(c.flag));
    // Opened but closed with the CD inside: the case comes back, opened.
    ASSERT_TRUE(r.tap(p + ".close" + std::to_string(c.panel)));
    EXPECT_TRUE(r.held(c.item));
    EXPECT_EQ(r.icon(c.item).currentFrame(), 2);
    r.wait(1000);
    ASSERT_TRUE(r.tap("inventory.obj" + std::to_string(c.item)));
    r.wait(1000);
    ASSERT_TRUE(r.tap(cd));
    EXPECT_FALSE(r.at(cd).visible());
    EXPECT_TRUE(r.held(c.cd));
    ASSERT_TRUE(r.tap(p + ".close" + std::to_string(c.panel)));
    EXPECT_FALSE(r.held(c.item));
    EXPECT_TRUE(r.flag("a" + std::to_string(c.cd)));
    EXPECT_EQ(r.room().inventory().itemIn(1), c.cd);
  }
}

// ---- the dial locks and the tile swap: room 10's rows

// Each puzzle set to its answer: it solves only with its gate set, and then
// moves the room on 300 ms later.
TEST(Room10Locks, EachPuzzleSolvesOnlyWithItsGate) {
  struct Case {
    const char* what;
    const char* gate;
    const char* solved;
    double draw;             // the random source's fixed draw (the tile swap's deal)
    const char* view;        // where the puzzle stands
    const char* presses;     // the answer
    const char* afterLabel;  // the view once solved ("" stays)
    const char* afterClip;   // or a clip and its frame
    int afterFrame;
  };
  const std::vector<Case> cases = {
      {"the shape lock", "ph1", "openshape", 0, "s5",
       "puzzlec1.z1 puzzlec1.z1 puzzlec1.z1 puzzlec1.z2 puzzlec1.z2 puzzlec1.z4", "s4", "", 0},
      // Drawn just below 1 every time, the deal is 12 down to 1: the goal
      // already, so the first press (a selecting one) solves.
      {"the tile swap dealt its goal", "ph8", "opennature", 0.9999, "s8", "puzzlecswap.s5", "s7",
       "", 0},
      {"the box lock", "ph15", "openpassword", 0, "",
       "panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 "
       "panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z1 panel4_mc.box.puzzlec2.z2 "
       "panel4_mc.box.puzzlec2.z4 panel4_mc.box.puzzlec2.z4 panel4_mc.box.puzzlec2.z4",
       "", "panel4_mc.box", 3},
  };
  for (bool gate : {false, true}) {
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (gate ? " with its gate" : " without its gate"));
      Room10 r;
      if (gate) r.room().setFlag(c.gate);
      r.g.game->fakeRandom->setFixed(c.draw);
      if (*c.view) {
        r.show(c.view);
      } else {
        r.take(10);
        ASSERT_TRUE(r.tap("inventory.obj10"));
        r.wait(1000);
        ASSERT_TRUE(r.tap("panel4_mc.box.numm"));
      }
      r.wait(300);  // the dial locks arm
      int ads = r.adsAsked();
      ASSERT_TRUE(r.tap(c.presses));
      EXPECT_EQ(r.adsAsked(), ads + (gate ? 1 : 0));
      r.wait(299);
      EXPECT_FALSE(r.flag(c.solved));
      r.wait(1);
      EXPECT_EQ(r.flag(c.solved), gate);
      if (*c.afterLabel) {
        EXPECT_EQ(r.room().currentLabel(), gate ? c.afterLabel : c.view);
      } else {
        EXPECT_EQ(r.at(c.afterClip).currentFrame(), gate ? c.afterFrame : 2);
      }
    }
  }
}

// ---- views

TEST(Room10Views, FlagsShowTheOpenedStatesOnEntry) {
  Room10 r;
  r.flags({"ph1", "openshape", "opennature", "ph18", "use1", "ph8", "use2"});
  r.take(6);
  r.take(10);
  struct Check {
    const char* view;
    const char* path;
    int frame;  // 0: a picture, no frames to check
    bool visible;
  };
  const Check checks[] = {
      {"s1", "cloths", 2, true},
      {"s1", "cloths.cloth2", 0, true},
      {"s3", "cluecup1.boxxcup", 2, true},
      {"s3", "cluecup1.boxxcup.object10", 0, false},
      {"s3", "cpucups.cpucups1.object6", 0, false},
      {"s4", "hita2", 0, false},
      {"s4", "cpucups.cpucups1.object6", 0, false},
      {"s6", "tv", 4, true},
      {"s6", "hitobj1", 0, false},
      {"s7", "hita1", 0, false},
      {"s7", "keyswap", 2, true},
      {"s7", "keyswap.object7", 0, true},
      {"s10", "cluecup1.boxxcup", 2, true},
      {"s10", "cluecup1.boxxcup.object10", 0, false},
      {"s20", "tv", 4, true},
      {"s20", "hitobj4", 0, true},
      {"s21", "hitobj2", 0, false},
      {"bg1", "cloths", 2, true},
      {"bg1", "tv", 4, true},
      {"bg1", "cpucups.cpucups1", 2, true},
      {"bg1", "keyswap", 2, true},
      {"bg1", "keyswap.object7", 0, true},
      {"bg1", "cluecup1.cluecup2", 4, true},
      {"bg1", "cluecup1.boxxcup.object10", 0, false},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(std::string(c.view) + " " + c.path);
    r.show(c.view);
    if (c.frame) {
      EXPECT_EQ(r.at(c.path).currentFrame(), c.frame);
    }
    EXPECT_EQ(r.at(c.path).visible(), c.visible);
  }
  r.show("s1");
  EXPECT_TRUE(r.at("cloths.cloth2").handCursor());
  EXPECT_TRUE(r.stage().missingNames().empty()) << r.stage().missingNames().front().name;
}

// The overview's far copies offer nothing.
TEST(Room10Views, NothingInTheOverviewCanBeTaken) {
  Room10 r;
  r.flags({"openshape", "opennature", "use2", "ph18"});
  r.show("bg1");
  for (const char* p :
       {"cpucups.cpucups1.object6", "keyswap.object7", "cluecup1.cluecup2.object8",
        "cluecup1.cluecup2.object9", "cluecup1.boxxcup.object10", "object1", "object2"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(r.at(p).visible());
    EXPECT_FALSE(r.at(p).hasHandlers(stage::Ev::Press));
  }
}

TEST(Room10Views, HotspotsLeadWhereTheyShould) {
  struct Case {
    const char* from;
    const char* hotspot;
    const char* to;
  };
  const Case cases[] = {{"bg1", "hit1", "s1"},   {"bg1", "hit2", "s3"},   {"bg1", "hit3", "s4"},
                        {"bg1", "hit4", "s20"},  {"bg1", "hit5", "s7"},   {"bg1", "hit6", "s9"},
                        {"bg1", "hit7", "s13"},  {"bg1", "hit8", "s15"},  {"bg1", "hit9", "s19"},
                        {"bg1", "hit10", "s19"}, {"s3", "hita5", "s10"},  {"s4", "hita2", "s5"},
                        {"s20", "hita3", "s6"},  {"s20", "hita4", "s11"}, {"s7", "hita1", "s8"},
                        {"s9", "hitx1", "s21"},  {"s13", "hita8", "s14"}, {"s19", "hitx", "s22"}};
  Room10 r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    r.show(c.from);
    ASSERT_TRUE(r.tap(c.hotspot));
    EXPECT_EQ(r.room().currentLabel(), c.to);
  }
}

}  // namespace
