// Room 1 in the real game, entered from the level page.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "room_fixture.h"
#include "rooms/level1/level1.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room1_test {

struct Room1 : testing_game::RoomFixture<level1::Level1> {
  Room1() : RoomFixture(1) {}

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
