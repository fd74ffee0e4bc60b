// Room 8: two walls and ten close-ups on the hybrid room engine. The way
// out runs bed, item 8's panel, keyboard, front door; the note, keypad and
// clock, the air conditioner and the toy yield the six pieces of a board.
#pragma once

#include <functional>
#include <string>

#include "rooms/engines/hybrid_engine.h"
#include "stage/clip.h"

namespace level8 {

class Level8 : public engines::HybridRoom {
 public:
  Level8();
  static engine::RoomValues rows();

  // Removals that the keypad, the keyboard and the front door call.
  void freefun();   // item 3, once the keypad's code took effect
  void freefun1();  // item 8, once the keyboard's word took effect
  void freefun2();  // item 2, once the door's second lock opened
  // A board slot was filled: the sixth completes the board.
  void changefn();
  // The door's frame 4: item 2's icon goes, and its slot with it if item 2
  // still holds one (the bar is not closed up).
  void releaseItem2();
};

// The current room 8, or null (a prop shown on its own, another room).
Level8* roomOf(const stage::Clip& any);

// A prop or puzzle of room 8: its controls answer a press.
class Prop : public stage::Clip {
 protected:
  Level8* room() const { return roomOf(*this); }
  bool roomFlag(const std::string& name) const;
  void setRoomFlag(const std::string& name);
  void control(const std::string& child, std::function<void()> fn);
  void offer(const std::string& pickup);                 // `thingK`: the room's pick-up
  void hideTaken(const std::string& picture, int item);  // hidden once `tempK`
  void interAd();
};

}  // namespace level8
