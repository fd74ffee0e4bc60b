// What room 12's props share: the room they act on, and timed steps that
// belong to the frame that started them.
#pragma once

#include <functional>
#include <string>

#include "engine/room.h"
#include "stage/clip.h"

namespace level12 {

// The room a prop stands in (its nearest engine room), else the current
// room; null when there is none (a prop shown on its own).
engine::Room* roomOf(const stage::Clip& prop);

// A prop of the room: its controls react to a press with the hand cursor.
class Prop : public stage::Clip {
 protected:
  engine::Room* room() const { return roomOf(*this); }
  bool roomFlag(const std::string& name) const;
  void setRoomFlag(const std::string& name);
  void cover(bool shown);  // the room's stop_mc
  // Wires a press on a child, once however often the frame is shown.
  void control(const std::string& child, std::function<void()> fn);
  // Wires the child `objectK` to the room's pick-up, hidden once `nK`.
  void offer(int item);
  // Hides the picture `objectK` once the room's `nK` is set.
  void hideTaken(int item);
  // Runs `fn` after `ms` if the prop still shows `frame` then: a step of
  // an animation never acts on a frame that something else has replaced.
  void step(int frame, int ms, std::function<void()> fn);
  void stepTo(int frame, int ms, int next);
};

}  // namespace level12
