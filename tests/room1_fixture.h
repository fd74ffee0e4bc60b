// Room 1 in the real game, entered from the level page.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rooms/level1/level1.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room1_test {

inline app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

struct Room1 {
  testing_game::TestGame g{options()};

  Room1() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(1) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }

  shell::Main& main() { return shell::Main::of(g.stage()); }
  level1::Level1& room() {
    auto* r = dynamic_cast<level1::Level1*>(&main().bgClip());
    if (!r) throw std::runtime_error("level 1 made no room-1 engine room");
    return *r;
  }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  void show(const std::string& label) {
    room().showView(label);
    g.stage().flush();
  }
  // Item K in the bar, as its pick-up would place it.
  void hold(int k) { room().placeObj(k); }
  int adCalls(const std::string& kind) const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c.find(kind) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace room1_test
