// Room 5 in the real game, entered from the level page: flags set and items
// put in the bar as the room's own steps would, views shown by label, and
// presses given by script or, under an open panel, straight to a control.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rooms/level5/level5.h"
#include "rooms/level5/puzzles.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room5_test {

inline app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;  // ads recorded, not drawn over the room
  return o;
}

struct Room5 {
  testing_game::TestGame g{options()};

  Room5() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(5) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }

  shell::Main& main() { return shell::Main::of(g.stage()); }
  room5::level5& room() {
    auto* r = dynamic_cast<room5::level5*>(&main().bgClip());
    if (!r) throw std::runtime_error("level 5 made no room 5");
    return *r;
  }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  void flags(const std::vector<std::string>& names) {
    for (auto& f : names) room().setFlag(f);
  }
  void show(const std::string& label) {
    room().showView(label);
    g.stage().flush();
  }
  // Takes item K as its pick-up would.
  void hold(int k) {
    auto pickup = g.stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    room().addfun(*pickup);
  }
  // A press straight on a control, for one that an open panel lies over.
  void press(const std::string& path) {
    stage::Clip& c = room().at_path(path);
    stage::PointerEvent e{stage::Ev::Press, &c, &c};
    c.dispatch(e);
  }
  int adCalls(const std::string& kind) const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c.find(kind) != std::string::npos) ++n;
    return n;
  }
  std::string taps(const std::string& prefix, const std::vector<int>& ks) {
    std::string s;
    for (int k : ks) s += "tap bgClip." + prefix + std::to_string(k) + "\n";
    return s;
  }
};

// Frames of children `<prefix>1`..`<prefix>N`, as "1 2 3".
inline std::string frames(stage::Clip& parent, const std::string& prefix, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    stage::Clip* c = parent.find(prefix + std::to_string(k));
    s += (k > 1 ? " " : "") + (c ? std::to_string(c->currentFrame()) : std::string("?"));
  }
  return s;
}

}  // namespace room5_test
