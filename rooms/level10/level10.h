// Room 10: the room engine with room 10's views, items, use rows, panels and
// removals, and the bookkeeping of its props' timed runs.
//
// Timed runs (the CD player, the phone's start-up, the signal tower, the two
// opening cupboards) are stepped by delays that belong to the room, not to
// the prop: a step whose prop still lives shows the prop's next frame, whose
// set-up carries on; a step whose prop has been discarded (its view left)
// lets the rest of the run's time pass and then does to the room what the
// run's last frame would have done (flags, icons, the cover, the last jump).
// So a run always ends, and the flags that the next entry of the view reads
// are the ones the run leaves. The cover `stop_mc` stays up while any run is
// in progress.
#pragma once

#include <functional>
#include <set>

#include "engine/room.h"

namespace rooms {

class Level10 : public engine::Room {
 public:
  Level10();
  static engine::RoomValues rows();

  // The current room when it is room 10.
  static Level10* current(const stage::Clip& any);

  // ---- timed runs of props; a prop keeps the number of its run in its
  // named value `run`.
  using RunEnd = std::function<void(engine::Room&)>;
  // Shows the cover and starts a run for the prop.
  static void startRun(stage::Clip& prop);
  // After `ms`: the prop's frame `next` while the prop lives and is still in
  // this run; otherwise, once `restMs` more have passed, `end` on the room
  // and the run is over. `next` 0: the run ends here and `end` runs either
  // way.
  static void step(stage::Clip& prop, int ms, int next, int restMs, RunEnd end);
  // The prop's run (if it has one) is over.
  static void finishRun(stage::Clip& prop);
  // Hides the cover unless a run is still in progress.
  static void releaseCover(const stage::Clip& prop);

  // The same for a run's end that acts on the room alone.
  void hideCoverIfIdle();

  int runsInProgress() const { return static_cast<int>(runs_.size()); }
  std::optional<stage::Value> member(const std::string& name) const override;

 private:
  int beginRun();
  void endRun(int run);

  std::set<int> runs_;
  int nextRun_ = 1;
};

}  // namespace rooms
