// Level timers, scores, the save and the totals, through the real shell and
// a stand-in room that completes when its exit is pressed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/fakes.h"
#include "room_fixture.h"
#include "shell/remote_room.h"
#include "shell_support.h"

using shell::Main;
using shell_test::kToMenu;
using shell_test::mainOf;
using shell_test::withFixtureRoom;
using testing_game::TestGame;

namespace {

// Enters the game screen for a level whose room is the stand-in.
void enterFixture(TestGame& g, int level) {
  // Enters through the game's own screen changes, so the timer and the room start as they do in
  // play. The design must be chosen and the level set before the game screen shows, because that
  // screen starts the room from them.
  Main& m = mainOf(g);
  // A clip sent to the frame it already stands on keeps its children, so a second entry from the
  // game screen goes through the level page to get a new room.
  if (m.currentLabel() == "addlevel") m.showScreen("levelpage");  // leave first
  m.useRoomDesign(level, "shellFixtureRoom");
  m.setLev(level);
  // The room arrives with a 0 ms delay, not inside this call. The flush after it runs that delay,
  // so scripts can tap controls of bgClip as soon as this helper returns.
  m.showScreen("addlevel");
  g.stage().flush();
}

// The stand-in room, with ads recorded rather than drawn over the panels.
app::GameOptions quietFixture() { return withFixtureRoom(testing_game::roomTestOptions()); }

// Moves the stage's own clock, so no real time passes. The cast comes before the multiplication,
// which is then done in 64 bits.
void waitSeconds(TestGame& g, int s) { g.stage().advance(int64_t(s) * 1000); }

// A directory of its own for one test, removed with its contents when the object goes out of
// scope, also after a failed ASSERT has returned early.
struct TempDir {
  std::string path;
  TempDir() {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
    // characters in place.
    char tmpl[] = "/tmp/vm-shell-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

}  // namespace

// The score is 5,000,000 divided by the seconds with the fraction dropped: 3600 s gives 1388.9, so
// 1388. Zero and negative times score 0 instead of dividing, and from 5,000,001 s on the quotient
// itself is 0.
TEST(Score, FewerSecondsScoreHigher) {
  struct Case {
    long long t;
    int score;
  } cases[] = {{0, 0},
               {1, 5000000},
               {2, 2500000},
               {3, 1666666},
               {7, 714285},
               {60, 83333},
               {125, 40000},
               {200, 25000},
               {3600, 1388},
               {5000000, 1},
               {5000001, 0},
               {-4, 0},
               {std::numeric_limits<int>::max(), 0}};
  for (auto& c : cases) EXPECT_EQ(Main::scoreOf(c.t), c.score) << "t = " << c.t;
}

// Minutes are not carried into hours and may take more than two digits: 3725 s is 62 minutes and 5
// seconds, written 62:05. Both parts are padded to at least two digits.
TEST(Totals, MinutesAndSecondsTexts) {
  struct Case {
    long long t;
    const char* text;
  } cases[] = {{0, "00:00"},    {59, "00:59"},    {60, "01:00"},
               {3725, "62:05"}, {6000, "100:00"}, {600000, "10000:00"}};
  for (auto& c : cases) EXPECT_EQ(Main::totalTimeText(c.t), c.text) << "t = " << c.t;
}

// The sums are made from the members when the totals are shown: 3000 + 725 = 3725 s gives 62:05,
// and 40000 + 1388 = 41388. Level 13 carries a share of both, so a loop that stopped at 12 would
// fail.
TEST(Totals, ScreenShowsTheSumsOfAllThirteenLevels) {
  TestGame g;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  m.setTimeCount(1, 3000);
  m.setTimeCount(13, 725);
  m.setGameScore(2, 40000);
  m.setGameScore(13, 1388);
  m.showTotals();
  g.stage().flush();
  EXPECT_EQ(g.run("expect screen 7\n"
                  "expect Main.totaltime_mc text 62:05\n"
                  "expect Main.totalscore_mc text 41388\n"
                  "expect Main mint 62\n"
                  "expect Main sec 05\n"
                  "tap Main.nextbtnn1\n"
                  "expect screen compage\n"),
            0)
      << g.err;
  // The largest possible total score still adds up.
  for (int n = 1; n <= shell::kLevels; ++n) m.setGameScore(n, 5000000);
  // Shown a second time because the texts are not refreshed by setGameScore. The sum is 13 x
  // 5,000,000 = 65,000,000.
  m.showTotals();
  EXPECT_EQ(g.run("expect Main.totalscore_mc text 65000000\n"), 0) << g.err;
}

// Follows one completion from the exit press to the level page. The score, 5,000,000 / 125 =
// 40000, is in the store as soon as the exit is pressed, while the screen changes exactly 500 ms
// later. The options button is hidden at once, so the panel can't be opened in that gap.
TEST(Completion, ScoreSaveThenTheLevelCompleteScreen) {
  TestGame g(withFixtureRoom());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 3);
  waitSeconds(g, 125);
  ASSERT_EQ(g.run("expect Main timeCount3 125\n"
                  "tap bgClip.exit_btn\n"
                  "expect Main.options visible false\n"
                  "expect Main gameScore3 40000\n"
                  "expect store gameScore3 40000\n"
                  "expect store timeCount3 125\n"
                  // The score function stopped the clock for good.
                  "wait 499\n"
                  "expect screen addlevel\n"
                  "wait 1\n"
                  "expect screen escapepage\n"
                  "expect Main.levelscore_txt text 40000\n"
                  "expect Main timeCount3 125\n"
                  "wait 10000\n"
                  "expect Main timeCount3 125\n"
                  "tap Main.nextbtnn\n"
                  "expect screen levelpage\n"),
            0)
      << g.err;

  // A replay goes on counting from 125; the first stored result stays and
  // is what the screen shows.
  enterFixture(g, 3);
  // 125 + 75 = 200 s would score 25000 if this run counted. The save keeps the stored 40000
  // instead, and the members are set back to the stored pair, which is why timeCount3 drops from
  // 200 to 125.
  waitSeconds(g, 75);
  ASSERT_EQ(g.run("expect Main timeCount3 200\n"
                  "tap bgClip.exit_btn\n"
                  "expect Main gameScore3 40000\n"
                  "expect Main timeCount3 125\n"
                  "expect store gameScore3 40000\n"
                  "wait 500\n"
                  "expect Main.levelscore_txt text 40000\n"),
            0)
      << g.err;
  // A lookup that fails is recorded by the stage instead of stopping the test, so the record is
  // checked once both runs are over.
  EXPECT_TRUE(g.stage().missingNames().empty());
}

// A save writes the times of other levels too, not just that of the level completed. Leaving
// through the menu button writes nothing, so level 5's 30 s stay in memory until level 2 is
// completed.
TEST(Completion, TheNextSaveStoresTheTimeOfALevelLeftUnfinished) {
  TestGame g(withFixtureRoom());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 5);
  waitSeconds(g, 30);
  ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.menuBtn\n"
                  "expect store timeCount5 absent\n"),
            0)
      << g.err;
  enterFixture(g, 2);
  waitSeconds(g, 10);
  // 10 s score 500000 for level 2. Level 5 gets its time stored but no score, since it has not
  // been completed.
  ASSERT_EQ(g.run("tap bgClip.exit_btn\n"
                  "expect store timeCount5 30\n"
                  "expect store gameScore5 absent\n"
                  "expect store gameScore2 500000\n"
                  "wait 500\n"),
            0)
      << g.err;
  // Level 5 later completed: its score comes from its whole time, its
  // stored time stays 30.
  enterFixture(g, 5);
  waitSeconds(g, 20);
  // The level resumes at 30 and reaches 50 s, so the score is 5,000,000 / 50 = 100000. Score and
  // time are kept separately: the score is new and gets written, while the time already has a
  // stored 30 and returns to it.
  ASSERT_EQ(g.run("expect Main timeCount5 50\n"
                  "tap bgClip.exit_btn\n"
                  "expect Main gameScore5 100000\n"
                  "expect store gameScore5 100000\n"
                  "expect store timeCount5 30\n"
                  "expect Main timeCount5 30\n"),
            0)
      << g.err;
}

// A completion still pending when the player leaves must go with its room. Otherwise it would
// score the level and change the screen while the player is on the level page. The 5 s already
// counted stay in memory.
TEST(Completion, ADiscardedRoomDoesNothingAfterwards) {
  TestGame g(withFixtureRoom());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 4);
  waitSeconds(g, 5);
  // The room arms a completion a second away; the player leaves first.
  ASSERT_EQ(g.run("tap bgClip.slow_btn\n"
                  "tap Main.options\n"
                  "wait 500\n"
                  "tap Main.optionsPanel.levelSelectBtn\n"
                  "wait 5000\n"
                  "expect screen levelpage\n"
                  "expect Main gameScore4 0\n"
                  "expect Main timeCount4 5\n"
                  "expect store gameScore4 absent\n"
                  "expect store timeCount4 absent\n"),
            0)
      << g.err;
  // The count of flushes belongs to the in-memory store, so the service is cast back to that type.
  // Zero flushes shows that nothing was saved at all, beyond the two absent keys checked above.
  auto* store = dynamic_cast<platform::MemoryStore*>(g.game->services().store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->flushes, 0);
}

// The 1500 ms are the second until the room completes plus the 500 ms until the next screen. The
// stop panel has to go with the game screen: left visible, it would lie over nextbtnn and take the
// tap meant for it.
TEST(Completion, ARoomEndingUnderTheOpenPanelLeavesNoCoverBehind) {
  TestGame g(quietFixture());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 2);
  ASSERT_EQ(g.run("tap bgClip.slow_btn\n"
                  "tap Main.options\n"
                  "expect Main.stopPanel visible true\n"
                  "wait 1500\n"
                  "expect screen escapepage\n"
                  "expect Main.stopPanel visible false\n"
                  "expect Main panelOpen false\n"
                  "tap Main.nextbtnn\n"
                  "expect screen levelpage\n"),
            0)
      << g.err;
}

// Keeps to one running interval for a level, whoever asks for it: the room, the options panel or a
// second entry. Two at once would count every second twice.
TEST(Timers, OneIntervalALevelAndNoneAfterItsScore) {
  TestGame g(quietFixture());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 6);
  Main& m = mainOf(g);
  stage::Clip& room = m.bgClip();
  // The room starting its timer again replaces the interval.
  int first = m.tId(6);
  // The same owner asks again, so the old id must be dead at once. If both intervals ran, the next
  // three seconds would count 6 and not 3.
  m.startLevelTimer(6, room);
  EXPECT_FALSE(g.stage().timerActive(first));
  waitSeconds(g, 3);
  EXPECT_EQ(m.timeCount(6), 3);
  // Opening and closing the panel twice quickly: still one second a second.
  ASSERT_EQ(g.run("tap Main.options\nwait 100\ntap Main.optionsPanel.closeOp\n"
                  "tap Main.optionsPanel.closeOp\n"
                  "wait 4000\nexpect Main timeCount6 7\n"),
            0)
      << g.err;
  // Scored: neither the room nor the panel starts it again.
  m.scoreFunc(6);
  // The same room may not restart its clock once scored. Both the direct call and closing the
  // options panel must leave the count at 7.
  m.startLevelTimer(6, room);
  waitSeconds(g, 3);
  EXPECT_EQ(m.timeCount(6), 7);
  ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.closeOp\n"
                  "wait 3000\nexpect Main timeCount6 7\n"),
            0)
      << g.err;
  // A new room of the level counts again, from where the level stood.
  enterFixture(g, 6);
  // The ban on restarting goes with the scored room, not with the level, so the new room adds 2 s
  // to the 7 already counted.
  waitSeconds(g, 2);
  EXPECT_EQ(m.timeCount(6), 9);
}

// The panel and the room can come in either order, and the clock must stand still in both. A room
// that starts under an open panel may not start counting until the panel closes. The three cases
// cover a built-in room that comes late, a module that comes late and a room already running.
TEST(Timers, NoneCountsUnderTheOpenPanelWheneverTheRoomStarts) {
  // Room 13's sample module, answered by the fake network when let go.
  const std::string url = "http://modules.test/games/vaultmere/level13.so";
  // An empty result means the module file could not be read, and the test stops there instead of
  // serving an empty body.
  std::string bytes = testing_game::readFile(VM_LEVEL13_MODULE);
  ASSERT_FALSE(bytes.empty()) << "the sample module is not built";
  // The remote-room settings are shared by the whole process. The destructor puts them back even
  // when an ASSERT leaves the test early, so later tests don't see this address and digest.
  struct PutBack {
    shell::RemoteRoomSettings saved = shell::RemoteRoom::settings();
    ~PutBack() { shell::RemoteRoom::setSettings(saved); }
  } putBack;
  shell::RemoteRoomSettings s;
  s.URLArray[13] = url;
  // Worked out from the very bytes served below, so the two still agree after the sample module
  // has been rebuilt. The address goes in at index 13, the level's own number.
  s.digest = platform::sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  shell::RemoteRoom::setSettings(s);

  // A click on the options button, handled before anything due runs.
  auto clickOptions = [](TestGame& g) {
    // Sends the two pointer events straight to the stage instead of running a script line, so the
    // room's pending 0 ms start is still waiting when the panel opens.
    auto b = mainOf(g).options().bounds();
    g.stage().pointerDown(b->centre().x, b->centre().y);
    g.stage().pointerUp(b->centre().x, b->centre().y);
  };
  struct Case {
    const char* what;
    int level;
    std::function<void(TestGame&)> openPanel;  // enters the level; the panel ends open
    int before;                                // seconds counted before it opened
  } cases[] = {
      {"opened before the room's start", 4,
       [&](TestGame& g) {
         Main& m = mainOf(g);
         m.useRoomDesign(4, "shellFixtureRoom");
         m.setLev(4);
         m.showScreen("addlevel");  // the room comes with the 0 ms start
         clickOptions(g);
         g.stage().flush();
         // Confirms that the room did arrive after the panel opened. Without this the case could
         // pass with no room there to count.
         ASSERT_EQ(m.bgClip().designName(), "shellFixtureRoom");
       },
       0},
      {"opened before room 13's module arrives", 13,
       [&](TestGame& g) {
         // The answer is prepared in full but held back, so the level can be entered and the panel
         // opened while the request is pending.
         g.game->fakeHttp->answers[url].status = 200;
         g.game->fakeHttp->answers[url].body.assign(bytes.begin(), bytes.end());
         g.game->fakeHttp->holdAnswers = true;
         ASSERT_EQ(g.run(shell_test::enterLevel(13) + "tap Main.options\nwait 600\n"), 0) << g.err;
         // Once released, the answer is taken up within one display frame, and room 13 appears
         // under the panel that is already open.
         g.game->fakeHttp->holdAnswers = false;
         ASSERT_EQ(g.run("frames 1\nexpect Main.cont_mc.ldr.room13 visible true\n"), 0) << g.err;
       },
       0},
      {"opened after the room's start", 4,
       [&](TestGame& g) {
         enterFixture(g, 4);
         // Two whole seconds pass before the tap, so this case starts from 2 and must read 5 after
         // the panel has been closed for three seconds.
         waitSeconds(g, 2);
         ASSERT_EQ(g.run("tap Main.options\n"), 0) << g.err;
       },
       2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g(quietFixture());
    ASSERT_EQ(g.run(kToMenu), 0) << g.err;
    c.openPanel(g);
    // An ASSERT inside openPanel returns from that lambda alone. This check ends the loop, so the
    // steps below don't run on a game that never reached the wanted state.
    if (testing::Test::HasFatalFailure()) break;
    // Holds the script text up to the number, such as "expect Main timeCount13 ", and is used
    // twice with different counts.
    std::string count = "expect Main timeCount" + std::to_string(c.level) + " ";
    // Seven seconds under the panel must add nothing and three after closing must add exactly
    // three. For the third case that is 2, then 5. The stop panel is checked again after the wait,
    // because a room that starts late must not take it away.
    EXPECT_EQ(g.run("expect Main panelOpen true\n"
                    "expect Main.stopPanel visible true\n"
                    "wait 7000\n" +
                    count + std::to_string(c.before) +
                    "\n"
                    "expect Main.stopPanel visible true\n"
                    "tap Main.optionsPanel.closeOp\n"
                    "expect Main.stopPanel visible false\n"
                    "wait 3000\n" +
                    count + std::to_string(c.before + 3) + "\n"),
              0)
        << g.err;
  }
}

// The exit press leaves 500 ms before the screen changes, and the back key is pressed inside that
// gap. Once the change has taken the confirmation away, asking again must bring it back at full
// alpha and at y 381, not in some half-way state.
TEST(Exit, TheConfirmationGoesWithItsScreen) {
  TestGame g(quietFixture());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 8);
  // Asked while the room ends: the level-complete screen comes without it.
  ASSERT_EQ(g.run("tap bgClip.exit_btn\n"
                  "key back\n"
                  "expect Main.gamesClose_mc visible true\n"
                  "wait 500\n"
                  "expect screen escapepage\n"
                  "expect Main.gamesClose_mc visible false\n"
                  // The back key still asks on the new screen.
                  "key back\n"
                  "expect Main.gamesClose_mc visible true\n"
                  "expect Main.gamesClose_mc alpha 1\n"
                  "expect Main.gamesClose_mc y 381\n"
                  "tap Main.gamesClose_mc.no_btn\n"
                  "wait 700\n"
                  "expect Main.gamesClose_mc visible false\n"
                  "expect screen escapepage\n"),
            0)
      << g.err;
}

// A request to start a timer counts only when it comes from an owner that is still alive. A late
// call from a discarded room must not replace the interval of the room now on screen.
TEST(Timers, ADiscardedOwnerStartsAndStopsNothing) {
  TestGame g(withFixtureRoom());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 7);
  Main& m = mainOf(g);
  // The shared pointer keeps the old room's object in memory after its screen is left, so it can
  // still be passed as an owner below.
  auto old = m.bgClip().shared_from_this();
  waitSeconds(g, 2);
  ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.levelSelectBtn\n"), 0)
      << g.err;
  enterFixture(g, 7);
  int running = m.tId(7);
  m.startLevelTimer(7, *old);  // the old room, long gone
  // The id is unchanged and still active, so the call neither started a new interval nor stopped
  // the running one.
  EXPECT_EQ(m.tId(7), running);
  EXPECT_TRUE(g.stage().timerActive(running));
  // 2 s from the first room plus 1 s here make 3. A second interval would have made it 4.
  waitSeconds(g, 1);
  EXPECT_EQ(m.timeCount(7), 3);
}

// Each stored value is checked for type and range at the start, and a value that fails gives the
// member its default: 1 for strloc, an empty value for loc1 and loc2, 0 for scores and times.
TEST(Store, ReadAtStartOnlyWhereValid) {
  // The cases sit near the limits. 5000001 is one more than the best score, which is the 5,000,000
  // given for 1 s. A time must be whole and not negative, so 0.5 and -3 are refused. Text is not
  // converted: strloc stored as "6" gives 1, not 6.
  struct Case {
    const char* key;
    stage::Value stored;
    const char* member;
    stage::Value expected;  // the member after the start
  } cases[] = {
      {"strloc", 6, "strloc", 6},
      {"strloc", 0, "strloc", 1},
      {"strloc", 34, "strloc", 1},
      {"strloc", 2.5, "strloc", 1},
      {"strloc", "6", "strloc", 1},
      {"strloc", true, "strloc", 1},
      {"loc1", "italiano", "loc1", "italiano"},
      {"loc1", 7, "loc1", stage::Value()},
      {"loc2", 6, "loc2", 6},
      {"loc2", 40, "loc2", stage::Value()},
      {"gameScore4", 40000, "gameScore4", 40000},
      {"gameScore4", -1, "gameScore4", 0},
      {"gameScore4", 5000001, "gameScore4", 0},
      {"gameScore4", "lots", "gameScore4", 0},
      {"timeCount9", 125, "timeCount9", 125},
      {"timeCount9", -3, "timeCount9", 0},
      {"timeCount9", 1e12, "timeCount9", 0},
      {"timeCount9", 0.5, "timeCount9", 0},
  };
  for (auto& c : cases) {
    // The second argument leaves the game unstarted. The value must be in the store before start()
    // reads it.
    TestGame g({}, false);
    g.game->services().store->set(c.key, c.stored);
    g.game->start();
    // A member that doesn't exist comes back as an empty optional, so a mistyped name in the table
    // fails here and is not taken for an empty value.
    auto got = mainOf(g).member(c.member);
    ASSERT_TRUE(got.has_value()) << c.member;
    EXPECT_EQ(*got, c.expected) << c.key << " stored as " << c.stored.str();
    // The start goes on as ever.
    EXPECT_EQ(g.run(kToMenu), 0) << g.err;
  }
}

// A stored result normally stays for good, but a damaged one does not count as a first result.
// Both values are refused at the start, so the level counts from 0 and the save replaces them with
// 40000 and 125.
TEST(Store, ASaveWritesOverADamagedValue) {
  TestGame g(withFixtureRoom(), false);
  auto* store = g.game->services().store;
  store->set("gameScore3", "broken");
  store->set("timeCount3", -50);
  g.game->start();
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enterFixture(g, 3);
  waitSeconds(g, 125);
  ASSERT_EQ(g.run("tap bgClip.exit_btn\n"
                  "expect store gameScore3 40000\n"
                  "expect store timeCount3 125\n"),
            0)
      << g.err;
}

// Runs two games one after the other on the same store file. The directory is declared before
// either game, so it is removed after both have gone.
TEST(Store, FirstResultsOutliveARestart) {
  TempDir dir;
  app::GameOptions opts = withFixtureRoom();
  opts.storePath = dir.path + "/Wardlock.store";
  {
    // The inner scope ends the first game before the second opens the file, as a real restart
    // would.
    TestGame g(opts);
    ASSERT_EQ(g.run(kToMenu), 0) << g.err;
    enterFixture(g, 5);
    waitSeconds(g, 30);
    // Nothing is saved by leaving level 5. Its 30 s reach the file with level 3's save a few lines
    // on, and that is why the second game finds them.
    ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.menuBtn\n"), 0) << g.err;
    enterFixture(g, 3);
    waitSeconds(g, 125);
    ASSERT_EQ(g.run("tap bgClip.exit_btn\nwait 500\n"), 0) << g.err;
    // Played on after the save: lost with the run.
    enterFixture(g, 8);
    waitSeconds(g, 12);
  }
  // Its members are checked before the main menu is reached, so the values come from the file at
  // the start and not from any play.
  TestGame again(opts);
  ASSERT_EQ(again.run("expect Main gameScore3 40000\n"
                      "expect Main timeCount3 125\n"
                      "expect Main timeCount5 30\n"
                      "expect Main timeCount8 0\n"),
            0)
      << again.err;
  ASSERT_EQ(again.run(kToMenu), 0) << again.err;
  enterFixture(again, 3);
  waitSeconds(again, 5);
  // 125 + 5 = 130 s would score 38461, but the result from the earlier run is still the one shown
  // and stored.
  ASSERT_EQ(again.run("tap bgClip.exit_btn\nwait 500\n"
                      "expect Main.levelscore_txt text 40000\n"
                      "expect store timeCount3 125\n"),
            0)
      << again.err;
}

// Members and store are made to differ on purpose, to show which side wins. Level 2 has stored
// values, so 7 and 9 become 2500000 and 2, while level 4 has none and keeps its 44.
TEST(Store, FinalRefreshTakesStoredValuesAndWritesNothing) {
  TestGame g;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  auto* store = dynamic_cast<platform::MemoryStore*>(g.game->services().store);
  store->set("gameScore2", 2500000);
  store->set("timeCount2", 2);
  m.setGameScore(2, 7);
  m.setTimeCount(2, 9);
  m.setTimeCount(4, 44);  // nothing stored: kept
  m.gotoAndStop("compage");
  ASSERT_EQ(g.run("tap Main.Again_btn\nexpect screen playPage\n"
                  "expect Main gameScore2 2500000\nexpect Main timeCount2 2\n"
                  "expect Main timeCount4 44\n"),
            0)
      << g.err;
  // The refresh goes from the store to the members, so no flush may happen on the way.
  EXPECT_EQ(store->flushes, 0);
}

// Scores for levels 1 to 12 are enough for the totals button, and level 13 is not asked for. With
// eleven stored the button stays hidden; the twelfth brings it out.
TEST(Totals, OfferedOnceEveryBuiltInLevelHasAStoredScore) {
  TestGame g;
  auto* store = g.game->services().store;
  // These go into the store of a game that has already started, so the button has to depend on the
  // store and not on the members read at the start.
  for (int n = 1; n <= 11; ++n) store->set("gameScore" + std::to_string(n), 1000 * n);
  ASSERT_EQ(g.run(std::string(kToMenu) + "tap Main.play_btn\n"
                                         "expect Main.totals_btn visible false\n"),
            0)
      << g.err;
  store->set("gameScore12", 12000);
  // The button is decided when the level page is set up, so the page is shown again after the
  // twelfth score goes in.
  mainOf(g).showScreen("levelpage");
  ASSERT_EQ(g.run("expect Main.totals_btn visible true\n"
                  "tap Main.totals_btn\n"
                  "expect screen 7\n"
                  "tap Main.nextbtnn1\n"
                  "expect screen compage\n"
                  "tap Main.level_btn\n"
                  "expect screen levelpage\n"),
            0)
      << g.err;
}

// The main menu starts the music and subscribes to the activation notices, and the totals screen
// ends that subscription. The list of calls is cleared before each step, so each check sees what
// that step caused.
TEST(Music, MainMenuActivationAndTheTotalsScreen) {
  TestGame g;
  auto& calls = g.game->fakeSound->calls;
  auto& playing = g.game->fakeSound->playingNow;
  // Nothing before the main menu, and no notices answered yet.
  ASSERT_EQ(g.run("frames 50\nactivate\n"), 0);
  // Half of the loading count has run, and the activation notice must find no one listening yet.
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(g.run("frames 50\nwait 1000\n"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"stopAll", "play bgSound 2147483647"}));
  calls.clear();
  // Background and back: stopped, then started from the beginning; two
  // notices in a row never leave two copies playing.
  g.run("deactivate\nactivate\nactivate\n");
  // The four calls are a stop for deactivate, a plain play for the first activate, and a stop then
  // a play for the second, which finds the music running.
  EXPECT_EQ(calls, (std::vector<std::string>{"stopAll", "play bgSound 2147483647", "stopAll",
                                             "play bgSound 2147483647"}));
  EXPECT_EQ(playing.size(), 1u);
  // Entering the main menu again keeps one subscription.
  Main& m = mainOf(g);
  m.showScreen("levelpage");
  m.showScreen("playPage");
  calls.clear();
  g.run("activate\n");
  // A second subscription would have given four calls here instead of two.
  EXPECT_EQ(calls, (std::vector<std::string>{"stopAll", "play bgSound 2147483647"}));
  // The totals screen ends the subscription until the next main menu.
  m.showTotals();
  calls.clear();
  g.run("deactivate\nactivate\n");
  // With the subscription gone neither notice makes a call, so the music goes on playing even
  // through deactivate.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(playing.size(), 1u);
  m.showScreen("playPage");
  calls.clear();
  g.run("deactivate\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"stopAll"}));
}

// Leaving the game is not a save. The music stops last among the sound calls, the device is told
// to exit, and the awake and full flags stay set.
TEST(Exit, YesStopsTheMusicAndExitsWritingNothing) {
  TestGame g;
  ASSERT_EQ(g.run(std::string(kToMenu) + "key back\ntap Main.gamesClose_mc.yes_btn\n"), 0) << g.err;
  EXPECT_TRUE(g.game->fakeDevice->exited);
  EXPECT_EQ(g.game->fakeSound->calls.back(), "stopAll");
  EXPECT_TRUE(g.game->fakeSound->playingNow.empty());
  auto* store = dynamic_cast<platform::MemoryStore*>(g.game->services().store);
  EXPECT_EQ(store->flushes, 0);
  EXPECT_TRUE(g.game->fakeDevice->awake);
  EXPECT_TRUE(g.game->fakeDevice->full);
}

TEST(Screens, EveryScreenFindsEverythingItUses) {
  TestGame g(withFixtureRoom());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  enterFixture(g, 9);
  ASSERT_EQ(g.run("key back\ntap Main.gamesClose_mc.no_btn\ntap Main.options\nwait 500\n"
                  "tap Main.optionsPanel.closeOp\nwait 500\ntap bgClip.exit_btn\nwait 500\n"
                  "tap Main.nextbtnn\n"),
            0)
      << g.err;
  m.showTotals();
  m.showScreen("compage");
  m.showScreen("playPage");
  g.stage().flush();
  // Reports every miss with its place and frame, so one run shows them all instead of stopping at
  // the first.
  for (auto& miss : g.stage().missingNames())
    ADD_FAILURE() << miss.where << " frame " << miss.frame << " has no " << miss.name;
}
