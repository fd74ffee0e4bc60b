// Room 5 in the real game, entered from the level page: flags set and items
// put in the bar as the room's own steps would, views shown by label, and
// presses given by script or, under an open panel, straight to a control.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/level5/level5.h"
#include "rooms/level5/puzzles.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room5_test {

struct Room5 : testing_game::RoomFixture<room5::level5> {
  Room5() : RoomFixture(5) {}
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
