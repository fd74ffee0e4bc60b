// Room 2's props and locks share these few steps: they reach their room
// (the enclosing block room, else the shell's current one), read and set its
// flags, offer pick-ups, wire use targets and run one-shot steps that are
// dropped with the prop when its view is left.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rooms/engines/block_engine.h"
#include "stage/clip.h"

namespace level2 {

class Prop : public stage::Clip {
 protected:
  rooms::block::BlockRoom* room() const { return rooms::block::BlockRoom::of(*this); }
  bool roomFlag(const std::string& name) const;
  void setRoomFlag(const std::string& name);
  void back(bool shown);
  // Every frame but the playing ones stops; the given frames then run their
  // set-up.
  void frames(std::vector<std::pair<int, std::function<void()>>> setUps,
              std::vector<int> playing = {});
  void control(const std::string& child, std::function<void()> fn);
  void offer(int item);
  void target(const std::string& child);
  // After ms, if the prop still shows `frame`.
  void step(int frame, int ms, std::function<void()> fn);
  void stepTo(int frame, int ms, int next);
};

}  // namespace level2
