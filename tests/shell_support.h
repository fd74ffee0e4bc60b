// Shared set-up for the shell's in-process tests: a game with the stand-in
// room available, and the few steps every test takes to reach a screen.
#pragma once

#include <string>

#include "shell/main.h"
#include "test_game.h"

namespace shell_test {

inline app::GameOptions withFixtureRoom(app::GameOptions o = {}) {
  o.extraScenes.push_back(testing_game::fixtureScene("shell_room.scene"));
  return o;
}

// The loading count, then the second's pause.
inline const char* kToMenu = "frames 100\nwait 1000\n";

// Page and tile of a level on the level page, for scripts.
inline std::string enterLevel(int n) {
  std::string s = "tap Main.play_btn\n";
  for (int p = 0; p < (n - 1) / 2; ++p) s += "tap Main.prevlevel\nwait 1000\n";
  s += "tap Main.coml.comlevel.levl" + std::to_string(n) + "\n";
  return s;
}

inline shell::Main& mainOf(testing_game::TestGame& g) { return shell::Main::of(g.stage()); }

}  // namespace shell_test
