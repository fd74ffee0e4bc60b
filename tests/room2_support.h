// Room 2 in the real game, just entered from the level page, with the few
// steps its tests take: flags, items put in the bar as a pick-up would, and
// views shown as a hotspot would.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "room_fixture.h"
#include "rooms/engines/block_engine.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace room2_test {

struct Room2 : testing_game::RoomFixture<rooms::block::BlockRoom> {
  Room2() : RoomFixture(2) {}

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
};

using testing_game::repeat;

}  // namespace room2_test
