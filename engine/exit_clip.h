// An exit: frame 1 shut; a use row sends it to frame 2; each frame after
// that shows the next after `stepMs`; the last frame's set-up completes the
// room that holds it (options hidden, score, save, the completion hook).
// Rooms with an ending of their own derive from it or call
// Room::complete() from their exit's last frame.
#pragma once

#include "stage/clip.h"

namespace engine {

class ExitClip : public stage::Clip {
 public:
  explicit ExitClip(int stepMs = 300) : stepMs_(stepMs) {}
  void init() override;

 protected:
  // The room this exit stands in (its nearest engine room), else the
  // current one.
  void completeRoom();

 private:
  int stepMs_;
};

}  // namespace engine
