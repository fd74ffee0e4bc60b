/*
 * Gives each frame its own script, so that reaching frame 2 sets off a chain of timed steps that
 * ends in completeRoom.
 */
#include "engine/exit_clip.h"

#include <cstdio>

#include "engine/room.h"
#include "stage/stage.h"

namespace engine {

VM_DESIGN(ExitClip, "engine_exit");

void ExitClip::init() {
  int last = totalFrames();
  setFrameScript(1, [this] { stop(); });
  for (int f = 2; f < last; ++f) {
    setFrameScript(f, [this, f] {
      stop();
      after(stepMs_, [this, f] { gotoAndStop(f + 1); });
    });
  }
  // Left out for a clip of one frame, as that frame is the shut state.
  if (last > 1) {
    setFrameScript(last, [this] {
      stop();
      completeRoom();
    });
  }
}

void ExitClip::completeRoom() {
  for (Clip* p = parent(); p; p = p->parent())
    if (auto* r = dynamic_cast<Room*>(p)) return r->complete();
  if (Room* r = Room::current(*this)) return r->complete();
  std::fprintf(stderr, "vaultmere: %s: no room to complete\n", path().c_str());
}

}  // namespace engine
