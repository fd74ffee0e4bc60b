// Room 2 in the real game, just entered from the level page, with the few
// steps its tests take: flags, items put in the bar as a pick-up would, and
// views shown as a hotspot would.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rooms/engines/block_engine.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room2_test {

inline app::GameOptions options() {
  app::GameOptions o;
  o.fakeAds = true;
  return o;
}

struct Room2 {
  testing_game::TestGame g{options()};

  Room2() {
    std::string go = std::string(shell_test::kToMenu) + shell_test::enterLevel(2) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }

  shell::Main& main() { return shell::Main::of(g.stage()); }
  rooms::block::BlockRoom& room() {
    auto* r = dynamic_cast<rooms::block::BlockRoom*>(&main().bgClip());
    if (!r) throw std::runtime_error("level 2 made no block room");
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
  // Item K into the first free slot, as its pick-up puts it.
  void hold(int k) {
    room().setFlag("n" + std::to_string(k));
    room().move_inv();
    room().inventory().addstorage(room().icon(k), k);
    room().icon(k).setVisible(true);
  }
  // The items of slots 1 to 5, 0 for an empty slot.
  std::vector<int> bar() {
    std::vector<int> out;
    for (int i = 1; i <= 5; ++i) out.push_back(room().inventory().itemIn(i));
    return out;
  }
  int adCalls() const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c == "show interstitial" || c.rfind("load interstitial", 0) == 0) ++n;
    return n;
  }
};

inline std::string repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

}  // namespace room2_test
