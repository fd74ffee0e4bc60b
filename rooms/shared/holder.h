// Pick-up holders: props that stay closed at frame 1 and, on their open
// frame, offer one object `objectK` to whichever room is current (the
// shell's bgClip), by member name only: the room's `addfun` as the object's
// press handler, and its flag `nK` to hide an object already taken. One
// design thus serves every room that places it (rooms 4, 5, 9, 10 and 12).
//
//   class MyHolder : public rooms::Holder {
//    public:
//     MyHolder() : Holder(7) {}  // offers object7 on frame 2
//   };
//   VM_DESIGN(MyHolder, "_8o97_2127");
//
// The holder's scene gives it its frames and places `objectK` on the open
// frame (and, where the design has it, a child `hit` that the holder leaves
// unwired).
#pragma once

#include <string>

#include "stage/clip.h"

namespace rooms {

// A room that does not run the reference room engine (engine::Room) takes a
// holder's object by deriving from this as well as from its clip class.
class PickupHost {
 public:
  virtual ~PickupHost() = default;
  // Gives the pick-up the hand cursor and the room's `addfun` on a press.
  virtual void wirePickup(stage::Clip& pickup) = 0;
  // The icon of item K in the room's bar, if it has one.
  virtual stage::Clip* itemIcon(int /*item*/) { return nullptr; }
};

// Makes `object` a pick-up of the current room (its `addfun` on a press,
// with the hand cursor) and hides it when the room's `nK` is already set.
// An object with no caption takes that of the room's icon for its item.
// False, said on stderr, when the current room takes no pick-ups.
bool offerToCurrentRoom(stage::Clip& object, int item);

class Holder : public stage::Clip {
 public:
  explicit Holder(int item, int openFrame = 2) : item_(item), open_(openFrame) {}
  void init() override;

  int item() const { return item_; }
  int openFrame() const { return open_; }

 protected:
  // The open frame's set-up: wires `objectK` to the current room's `addfun`
  // and hides it when the room's `nK` is set. Called on every showing.
  void offer();

 private:
  int item_;
  int open_;
};

}  // namespace rooms
