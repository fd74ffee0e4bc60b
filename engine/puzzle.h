// What the puzzle families share: the way a puzzle reaches the current room
// (the shell's bgClip) by member name, and how a solved puzzle moves the room
// on. A puzzle's delays are its own, so nothing of a puzzle that was
// discarded (its view left) runs later.
#pragma once

#include <string>

#include "stage/clip.h"
#include "stage/stage.h"

namespace engine {

// What a solved puzzle does last: show a view, send one of the room's clips
// to a frame, or send the puzzle itself to a frame.
struct Outcome {
  std::string view{};
  std::string clip{};  // a path inside the room ("panel4_mc.box")
  int frame = 0;
  bool own = false;
};
inline Outcome toView(std::string label) { return {std::move(label), "", 0, false}; }
inline Outcome toFrame(std::string clip, int frame) { return {"", std::move(clip), frame, false}; }
inline Outcome ownFrame(int frame) { return {"", "", frame, true}; }

class Puzzle : public stage::Clip {
 protected:
  // The current room, or an inert clip while there is none.
  stage::Clip& room() const;
  bool roomFlag(const std::string& name) const;
  void setRoomFlag(const std::string& name);
  // `freefunK` of the current room (0: none).
  void callRemoval(int k);
  void moveOn(const Outcome& o);
  void askAd();
  // Press handlers that the puzzle wires and unwires, keyed by `key`.
  void wire(stage::Clip& c, const std::string& key, stage::HandlerFn fn);
  void unwire(stage::Clip& c, const std::string& key);
};

}  // namespace engine
