/*
 * Runs a press-in-order puzzle off one counter, `cnt_`, which holds how many right presses stand.
 * `start()` puts the clips at rest and wires pads and hints; after that a press either advances
 * the counter or falls back through `reset()`, which the hint buttons use as well. `kFrames`
 * serves two sides: the puzzle jumps to the start frames in it, and `SwipeAnimation` works out
 * from the same row where the clip has to stop, so an edited row moves both.
 */
#include "rooms/level10/swipe_order.h"

#include "stage/stage.h"

namespace rooms {

namespace {
const SwipeOrder::Frames kFrames[SwipeOrder::kPads] = {
    {10, 2, 37, 46},  // z1, the sixth step
    {7, 2, 27, 34},   // z2
    {8, 2, 29, 36},   // z3
    {8, 2, 29, 36},   // z4
    {7, 2, 27, 34},   // z5
    {8, 2, 33, 43},   // z6, the first step
};
// The wrong-press animation's length, after which the clip holds.
constexpr int kWrongFrames = 10;

std::string piece(char letter, int pad) { return std::string(1, letter) + std::to_string(pad); }
}  // namespace

SwipeOrder::Frames SwipeOrder::framesOf(int pad) {
  if (pad < 1 || pad > kPads) return {1, 1, 1, 1};
  return kFrames[pad - 1];
}

void SwipeOrder::init() {
  set("cnt", 0);
  set("str", 0);
  set("str1", 0);
  // Presses before the start find no handlers.
  after(0, [this] { start(); });
}

stage::Clip& SwipeOrder::anim(int pad) { return at(piece('s', pad)); }

void SwipeOrder::start() {
  for (int k = 1; k <= kPads; ++k) anim(k).gotoAndStop(framesOf(k).idle);
  for (int k = 1; k <= kPads; ++k)
    wire(at(piece('z', k)), "click_fun1", [this, k](stage::PointerEvent&) { press(k); });
  for (int k = 1; k <= kPads; ++k)
    wire(at(piece('r', k)), "replay", [this, k](stage::PointerEvent&) { replay(k); });
}

void SwipeOrder::reset() {
  for (int k = 1; k <= kPads; ++k)
    wire(at(piece('r', k)), "replay", [this, k](stage::PointerEvent&) { replay(k); });
  cnt_ = 0;
  set("cnt", 0);
  for (int k = 1; k <= kPads; ++k) anim(k).gotoAndStop(framesOf(k).idle);
}

void SwipeOrder::press(int pad) {
  if (solved_) return;
  set("str", pad);
  // The pad due is `kPads - cnt_`: pad 6 at count 0, pad 1 at count 5. A second press on pad 6 at
  // count 1 compares 1 with 0 and starts the order over.
  if (cnt_ == kPads - pad) {
    ++cnt_;
    set("cnt", cnt_);
    anim(pad).gotoAndPlay(framesOf(pad).right);
    // The hint of a step already done is not offered.
    unwire(at(piece('r', pad)), "replay");
  } else {
    // The reset goes first because it sends all six clips to idle, which would cut off the
    // animation started next.
    reset();
    anim(pad).gotoAndPlay(framesOf(pad).wrong);
  }
  if (cnt_ == kPads && roomFlag("ph2")) solve();
}

void SwipeOrder::replay(int pad) {
  if (solved_) return;
  set("str1", pad);
  reset();
  anim(pad).gotoAndPlay(framesOf(pad).hint);
}

void SwipeOrder::solve() {
  solved_ = true;
  for (int k = 1; k <= kPads; ++k) unwire(at(piece('z', k)), "click_fun1");
  // The puzzle's own delay: nothing of it runs once its frame was left.
  after(300, [this] {
    setRoomFlag("opensignal");
    callRemoval(3);
    room().at("system1").gotoAndStop(3);
  });
  askAd();
}

void SwipeAnimation::init() {
  SwipeOrder::Frames f = SwipeOrder::framesOf(pad_);
  // For pad 1, {10, 2, 37, 46}, the stops are 1, 10, 9, 45 and 55: right plays 2 to 9, hint 37 to
  // 45, wrong 46 to 55.
  int holds[] = {1, f.idle, f.idle - 1, f.wrong - 1, f.wrong + kWrongFrames - 1};
  for (int h : holds)
    if (h >= 1 && h <= totalFrames()) setFrameScript(h, [this] { stop(); });
}

namespace {
template <int Pad>
class Animation : public SwipeAnimation {
 public:
  Animation() : SwipeAnimation(Pad) {}
};
}  // namespace

VM_DESIGN(SwipeOrder, "puzzleswipe");
VM_DESIGN(Animation<1>, "puzzleswipe_s1");
VM_DESIGN(Animation<2>, "puzzleswipe_s2");
VM_DESIGN(Animation<3>, "puzzleswipe_s3");
VM_DESIGN(Animation<4>, "puzzleswipe_s4");
VM_DESIGN(Animation<5>, "puzzleswipe_s5");
VM_DESIGN(Animation<6>, "puzzleswipe_s6");

}  // namespace rooms
