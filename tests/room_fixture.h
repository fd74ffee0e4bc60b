// The real game at a level, just entered from the level page, with the room
// it made: the common ground of the rooms' in-process tests.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace testing_game {

inline app::GameOptions roomTestOptions() {
  app::GameOptions o;
  o.fakeAds = true;  // ads recorded, not drawn over the room
  return o;
}

// A runner line n times over.
inline std::string repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

template <class R>
struct RoomFixture {
  TestGame g{roomTestOptions()};

  explicit RoomFixture(int level) : level_(level) {
    std::string go =
        std::string(shell_test::kToMenu) + shell_test::enterLevel(level) + "wait 100\n";
    EXPECT_EQ(g.run(go), 0) << g.err;
  }

  shell::Main& main() { return shell::Main::of(g.stage()); }
  R& room() {
    auto* r = dynamic_cast<R*>(&main().bgClip());
    if (!r) throw std::runtime_error("level " + std::to_string(level_) + " made no such room");
    return *r;
  }
  ::testing::AssertionResult run(const std::string& script) {
    if (g.run(script) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << g.err;
  }
  void flags(const std::vector<std::string>& names) {
    for (auto& f : names) room().setFlag(f);
  }
  // Shows a view as a hotspot, puzzle or prop would.
  void show(const std::string& label) {
    room().showView(label);
    g.stage().flush();
  }
  // A press and release where a control of the room stands, taken by
  // whatever lies on top there.
  void pressWhere(const std::string& path) {
    auto b = room().at_path(path).bounds();
    if (!b) throw std::runtime_error(path + " has no area");
    auto p = b->centre();
    g.stage().pointerDown(p.x, p.y);
    g.stage().flush();
    g.stage().pointerUp(p.x, p.y);
    g.stage().flush();
  }
  // Interstitials asked for: shown, or loaded when none was ready.
  int interstitials() const {
    int n = 0;
    for (auto& c : g.game->fakeAds->calls)
      if (c == "show interstitial" || c.rfind("load interstitial", 0) == 0) ++n;
    return n;
  }

 private:
  int level_;
};

}  // namespace testing_game
