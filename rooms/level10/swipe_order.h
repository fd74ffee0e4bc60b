// The swipe order puzzle on the console: six pads `z1`..`z6` to be pressed
// from `z6` down to `z1`, each with an animation clip `sK` that plays how
// the press went, and six hint buttons `r1`..`r6` that start the order over
// and play the hint of their step. The sixth right press solves it while the
// room's `ph2` is set: the pads go off, an ad is asked for, and 300 ms later
// the room's `opensignal` is set, `freefun3` runs and `system1` shows its
// frame 3.
#pragma once

#include "engine/puzzle.h"

namespace rooms {

class SwipeOrder : public engine::Puzzle {
 public:
  static constexpr int kPads = 6;
  // Where each animation clip rests and where its three animations start.
  struct Frames {
    int idle, right, hint, wrong;
  };
  static Frames framesOf(int pad);  // 1..6

  void init() override;
  int count() const { return cnt_; }
  bool solved() const { return solved_; }

 private:
  void start();
  void reset();
  void press(int pad);
  void replay(int pad);
  void solve();
  stage::Clip& anim(int pad);

  int cnt_ = 0;
  bool solved_ = false;
};

// The animation clips: each holds at its idle frame and at the last frame of
// each of its animations, which play on at the display rate between.
class SwipeAnimation : public stage::Clip {
 public:
  explicit SwipeAnimation(int pad) : pad_(pad) {}
  void init() override;

 private:
  int pad_;
};

}  // namespace rooms
