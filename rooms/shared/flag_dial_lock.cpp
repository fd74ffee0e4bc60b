/*
 * Runs a dial lock from a row of settings: buttonfunc wires the dials after a delay, each press
 * turns one dial and recounts them all, and out1fun3 later sets the room flags and changes the
 * view. The turn's numbers are also published through set.
 */
#include "rooms/shared/flag_dial_lock.h"

#include "rooms/engines/flag_engine.h"

namespace rooms {

void FlagDialLock::init() {
  set("cout2", 0);
  set("str2", 0);
  set("sm2", 0);
  set("cc2", 0);
  after(row_.armDelay, [this] { buttonfunc(); });
}

void FlagDialLock::buttonfunc() {
  if (solved_) return;
  armed_ = true;
  for (int i = 1; i <= row_.dials; ++i)
    wire(at("s" + std::to_string(i)), "clik_fun3",
         [this](stage::PointerEvent& e) { clik_fun3(*e.currentTarget); });
}

void FlagDialLock::clik_fun3(stage::Clip& dial) {
  if (!armed_ || solved_ || roomFlag(row_.done)) return;
  int str = stage::trailingNumber(dial.name()).value_or(0);
  int sm = dial.currentFrame();
  // Past the last face the dial wraps: with 4 faces, 3 goes to 4 and 4 goes to 1.
  int cc = sm >= row_.faces ? 1 : sm + 1;
  dial.gotoAndStop(cc);
  set("str2", str);
  set("sm2", sm);
  set("cc2", cc);
  int cout = 0;
  for (int i = 1; i <= row_.dials; ++i) {
    Clip* s = find("s" + std::to_string(i));
    // A dial without a target is never counted, so a row with fewer targets than dials cannot be
    // solved.
    if (s && size_t(i - 1) < row_.targets.size() &&
        s->currentFrame() == row_.targets[size_t(i - 1)])
      ++cout;
  }
  set("cout2", cout);
  // Dials turn while the gate is unset, but a right setting made then is not looked at again until
  // another press, which first turns a dial.
  if (cout != row_.dials || !roomFlag(row_.gate)) return;
  // Set before the delay, so a press in the meantime cannot start a second finish.
  solved_ = true;
  for (int i = 1; i <= row_.dials; ++i) unwire(at("s" + std::to_string(i)), "clik_fun3");
  after(row_.delay, [this] { out1fun3(); });
  askAd();
}

void FlagDialLock::out1fun3() {
  auto keep = shared_from_this();  // the view change discards this lock
  setRoomFlag(row_.done);
  auto* r = flag::FlagRoom::current(*this);
  if (row_.removes > 0) {
    setRoomFlag("mi" + std::to_string(row_.removes));
    if (r) r->moveinventory();
  }
  if (row_.view.empty()) return;
  if (r)
    r->showView(row_.view);
  else
    moveOn(engine::toView(row_.view));
}

bool registerFlagDialLock(const std::string& design, FlagDialRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<FlagDialLock>(row); });
  return true;
}

}  // namespace rooms
