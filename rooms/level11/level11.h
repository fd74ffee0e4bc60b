// Room 11: the reference room engine with this room's rows, and what is its
// own: the chilli cut record that the chilli clips write and the code lock
// and the code display read.
#pragma once

#include <string>

#include "engine/room.h"

namespace rooms {

class Level11 : public engine::Room {
 public:
  // One chilli: its clip inside its item panel, the knife's target there,
  // the once-guard of its record, the value it adds to `pusharray`, the
  // member that keeps its place in the cut order and its icon's text field.
  struct Chilli {
    const char* clip;
    int panel;
    int item;
    int target;
    const char* guard;
    int value;
    const char* place;
    const char* text;
    std::string useFlag() const { return "use" + std::to_string(target); }
  };
  static const Chilli kChillies[4];
  static const Chilli* chilliOfTarget(int target);

  Level11();
  void init() override;
  static engine::RoomValues rows();

  // The end of a chilli's cut: its value joins the cut order once, and its
  // icon shows its place in that order.
  void recordCut(const Chilli& c);
};

}  // namespace rooms
