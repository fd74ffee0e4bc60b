// The script runner against a small fixture design: every command, its
// failures and the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "shell/main.h"
#include "test_game.h"

using testing_game::TestGame;

namespace {

// Root clip for the scripts below: its handlers turn each input into a member of the clip, which
// the script reads back with "expect Main ...". A name used here is therefore part of the test
// scripts too, and renaming one means changing both.
class RtRoot : public shell::Main {
 public:
  void init() override {
    setFrameScript(1, [this] {
      at("btn").on(stage::Ev::Press, this, "p", [this](stage::PointerEvent&) { bump("presses"); });
      at("btn").on(stage::Ev::Click, this, "c", [this](stage::PointerEvent&) { bump("clicks"); });
      at("hoverme").on(stage::Ev::Over, this, "o", [this](stage::PointerEvent&) { bump("overs"); });
      // The draw is taken during the press, so "random 0.25" has to come before "tap roll" for
      // draw to read 0.25.
      at("roll").on(stage::Ev::Press, this, "d", [this](stage::PointerEvent&) {
        set("draw", stage().services().random->next());
        after(0, [this] { set("zero", true); });  // runs before the next command
      });
      // Timed to the millisecond by the script: late is still absent after "wait 499" and true
      // after "wait 1" more. A command put before those waits must not move the clock, or the
      // first check fails.
      after(500, [this] { set("late", true); });
    });
    stage().on(stage::StageEv::Back, this, "b", [this] { bump("backs"); });
    // Overwritten by every release, so upX is checked straight after "drag btn 400 600", before
    // the next tap replaces the 400.
    stage().on(stage::StageEv::Release, this, "r", [this] { set("upX", stage().pointer().x); });
    stage().on(stage::StageEv::Activate, this, "a", [this] { bump("acts"); });
    stage().on(stage::StageEv::Deactivate, this, "d", [this] { bump("deacts"); });
  }
  // Counts from nothing: a member not yet set reads as 0, so the first event leaves 1.
  void bump(const std::string& k) { set(k, get(k).asNumber() + 1); }
};
VM_DESIGN(RtRoot, "rtroot");

// Builds a new game on each call, with counters, clock and pointer at their start. The root design
// named here must match the one given to VM_DESIGN above.
TestGame makeGame() {
  app::GameOptions o;
  o.rootDesign = "rtroot";
  o.extraScenes.push_back(testing_game::fixtureScene("runner.scene"));
  return TestGame(o);
}

}  // namespace

TEST(Runner, EveryCommandRunsAndEveryCheckHolds) {
  TestGame g = makeGame();
  // One game runs the whole script, so counts add up from line to line: the tap gives clicks 1,
  // and the separate down and up make it 2.
  int rc = g.run(R"(
# comments and blank lines are skipped

expect screen home
tap btn
expect Main presses 1
expect Main clicks 1
down btn
up
expect Main clicks 2
move 10 10
drag btn 400 600
expect Main upX 400
hover hoverme
expect Main overs 1
key back
deactivate
activate
expect Main backs 1
expect Main acts 1.0
expect Main deacts 1
random 0.25
tap roll
expect Main draw 0.25
expect Main zero true
expect Main late absent
wait 499
expect Main late absent
wait 1
expect Main late true
frames 3
expect words text "two  blanks "
expect hidden visible false
expect box frame 1
expect box x 600
expect box alpha 1
expect box design rtbox
expect store strloc absent
dump box
)");
  EXPECT_EQ(rc, 0) << g.err;
  // The exit code says nothing of what dump printed, so its output is looked at separately.
  EXPECT_NE(g.out.find("box [rtbox]"), std::string::npos) << g.out;
}

TEST(Runner, FailuresNameTheLineAndWhatWasFound) {
  struct {
    const char* script;
    int rc;
    // Part of the message, matched anywhere in the error text, so wording around it may change
    // freely.
    const char* says;
  } cases[] = {
      {"tap nothing\n", 1, "nothing is missing"},
      {"tap hidden\n", 1, "hidden is hidden"},
      {"tap covered\n", 1, "the topmost object is rtroot.cover"},
      {"expect btn visible false\n", 1, "btn visible is true"},
      {"expect words text two\n", 1, "words text is \"two  blanks \""},
      {"expect Main nosuch 1\n", 1, "has no member 'nosuch'"},
      {"expect screen away\n", 1, "the screen is home"},
      {"expect store strloc 1\n", 1, "holds nothing for strloc"},
      {"key home\n", 1, "unknown key"},
      {"screenshot /tmp/x.png\n", 1, "screenshot"},
      {"\n\nexpect box frame 2\n", 1, "script:3: expect box frame 2"},
      {"teleport 1 2\n", 2, "unknown command 'teleport'"},
      {"wait soon\n", 2, "is not a number"},
      {"tap\n", 2, "wrong number of arguments"},
      {"expect words text \"open\n", 2, "unclosed quote"},
      {"wait -5\n", 2, "time cannot go back"},
      {"frames -1\n", 2, "time cannot go back"},
      // Numbers the runner cannot honour, or not within a day's time.
      {"wait nan\n", 2, "line 1: 'nan' is not a number"},
      {"wait inf\n", 2, "'inf' is not a number"},
      {"wait -inf\n", 2, "'-inf' is not a number"},
      {"wait 1e400\n", 2, "'1e400' is not a number"},
      {"move nan 10\n", 2, "move takes X Y"},
      {"drag btn 1 inf\n", 2, "drag takes PATH X Y"},
      {"wait 9.3e18\n", 2, "a wait is at most 86400000 ms: wait 9.3e18"},
      {"wait 1e12\n", 2, "a wait is at most 86400000 ms"},
      {"wait 86400001\n", 2, "a wait is at most 86400000 ms"},
      {"frames 1e99\n", 2, "frames are at most 2592000 at once: frames 1e99"},
      {"frames 1e9\n", 2, "frames are at most 2592000"},
      {"frames 2592001\n", 2, "frames are at most 2592000"},
      {"random 1\n", 2, "random takes a draw from 0"},
      {"random -0.1\n", 2, "random takes a draw from 0"},
      {"random nan\n", 2, "'nan' is not a number"},
      // The largest of each is a sound line: the fault is the next one.
      {"wait 86400000\nframes 2592000\nrandom 0.999\nwait x\n", 2, "line 4: 'x' is not a number"},
  };
  for (auto& k : cases) {
    TestGame g = makeGame();
    EXPECT_EQ(g.run(k.script), k.rc) << k.script;
    EXPECT_NE(g.err.find(k.says), std::string::npos) << k.script << " said: " << g.err;
  }
}

TEST(Runner, TheProgramExitsWithTheRunnersCode) {
  std::string dir = std::string(::testing::TempDir());
  std::string ok = dir + "/ok.vms", bad = dir + "/bad.vms", broken = dir + "/broken.vms";
  FILE* f = std::fopen(ok.c_str(), "w");
  std::fputs("wait 10\nexpect store strloc absent\n", f);
  // Closing flushes the text to disk before the child process opens the file.
  std::fclose(f);
  f = std::fopen(bad.c_str(), "w");
  std::fputs("expect Main lev 99\n", f);
  std::fclose(f);
  f = std::fopen(broken.c_str(), "w");
  std::fputs("fly away\n", f);
  std::fclose(f);
  std::string said = dir + "/runner_said.txt";
  // Runs the built program through the shell, dropping stdout and sending stderr to a file that
  // each run overwrites. The status from system() is packed, so WEXITSTATUS takes the exit code
  // out of it.
  auto run = [&](const std::string& args) {
    int st =
        std::system((std::string(VM_BINARY) + " " + args + " >/dev/null 2>'" + said + "'").c_str());
    return WEXITSTATUS(st);
  };
  auto saidText = [&] {
    std::ifstream f(said);
    // Stream buffer iterators keep spaces and line ends, so the message comes back exactly as
    // written.
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(run("--script " + ok), 0);
  EXPECT_EQ(run("--script " + bad), 1);
  EXPECT_EQ(run("--script " + broken), 2);
  EXPECT_EQ(run("--no-such-option"), 2);
  EXPECT_EQ(run("--script " + dir + "/missing.vms"), 2);
  // A folder reads as nothing: no empty script that passes.
  EXPECT_EQ(run("--script " + dir), 2);
  // Must follow the folder run directly, as the next run replaces the saved stderr.
  EXPECT_NE(saidText().find("is a directory"), std::string::npos) << saidText();
  EXPECT_EQ(run("--help"), 0);
}
