/*
 * Counts right presses in cnt_ and uses the wiring to count each piece once: a right piece is
 * unwired when pressed, and a wrong press zeroes the count and wires all pieces again. The end
 * condition is checked after each press, and solved_ keeps the ending from being scheduled twice.
 */
#include "engine/pick_set.h"

namespace engine {

static std::string pieceName(int k) { return "s" + std::to_string(k); }

void PickSet::init() {
  set("cnt", 0);
  set("str", 0);
  after(row_.armDelay, [this] { buttonfunc(); });
}

void PickSet::buttonfunc() {
  if (solved_) return;
  for (int k = 1; k <= row_.pieces; ++k)
    wire(at(pieceName(k)), "click_fun1",
         [this](stage::PointerEvent& e) { click_fun1(*e.currentTarget); });
}

void PickSet::click_fun1(stage::Clip& piece) {
  if (solved_) return;
  // A name with no trailing number gives 0 and is treated as wrong.
  int k = stage::trailingNumber(piece.name()).value_or(0);
  set("str", k);
  bool right = k >= 1 && k <= row_.right;
  if (right || !row_.wrongUnmarksAtOnce) piece.gotoAndStop(2);
  if (right) {
    ++cnt_;
    unwire(piece, "click_fun1");  // no longer answers, and shows no hand
  } else if (row_.wrongUnmarksAtOnce) {
    cnt_ = 0;
    buttonfunc();
    // Wrong pieces are never marked in this variant, so going through s1 to sR is enough.
    for (int i = 1; i <= row_.right; ++i) at(pieceName(i)).gotoAndStop(1);
  } else {
    cnt_ = 0;
    buttonfunc();
    // Only the pictures: the count and which pieces answer stay as they are.
    after(row_.unmarkDelay, [this] {
      for (int i = 1; i <= row_.pieces; ++i) at(pieceName(i)).gotoAndStop(1);
    });
  }
  set("cnt", cnt_);
  if (cnt_ != row_.right || !(row_.gate.empty() || roomFlag(row_.gate))) return;
  solved_ = true;
  // Unwired before the delay, so the pieces no longer answer while the ending waits.
  for (int i = 1; i <= row_.pieces; ++i) unwire(at(pieceName(i)), "click_fun1");
  after(row_.delay, [this] { out1fun1(); });
  askAd();
}

void PickSet::out1fun1() {
  setRoomFlag(row_.solved);
  callRemoval(row_.freefun);
  moveOn(row_.then);
}

bool registerPickSet(const std::string& design, PickSetRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<PickSet>(row); });
  return true;
}

}  // namespace engine
