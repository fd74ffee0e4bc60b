// Room 1: a locked room on the room-1 engine. A book, a pillow, a box and a
// washbasin hide the items that open a dial lock, a colour swap behind it,
// the tap, the key and last the door.
#pragma once

#include "rooms/engines/room1_engine.h"

namespace level1 {

class Level1 : public rooms::Room1Engine {
 public:
  Level1() : Room1Engine(values()) {}
  static rooms::Room1Values values();
  // `hitObject1`: item 6 on the pillow case (no glow).
  void hitObject1(stage::Clip& pressed);
  // The book's last step (`clsFunc`): the panel leaves, item 2 becomes 5.
  void clsFunc();
  // The door has taken item 11: its icon is hidden, its slot kept.
  bool doorOpened();
};

// The lock's dial targets and the colour swap's deal and goal.
inline constexpr int kDialTargets[4] = {9, 3, 8, 7};
inline constexpr int kSwapStart[15] = {2, 4, 1, 5, 3, 4, 2, 5, 1, 5, 3, 2, 1, 4, 3};
inline constexpr int kSwapGoal[15] = {2, 5, 4, 1, 3, 2, 5, 4, 1, 3, 2, 5, 4, 1, 3};

}  // namespace level1
