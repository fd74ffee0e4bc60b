/*
 * Carries a lock from a delayed arming, through presses that turn one dial and recheck the faces,
 * to a delayed finish. armed_ and solved_ bound the time in which a press counts. solved_ is set
 * before the finish is scheduled, so out1fun1 is scheduled once.
 */
#include "engine/dial_lock.h"

#include "engine/room.h"

namespace engine {

void DialLock::init() {
  set("count", 0);
  set("str", 0);
  set("cf", 0);
  set("cnt", 0);
  after(row_.armDelay, [this] { arm(); });
}

void DialLock::arm() {
  if (solved_) return;
  armed_ = true;
  for (int i = 1; i <= row_.dials; ++i)
    wire(at("z" + std::to_string(i)), "click_fun1",
         [this](stage::PointerEvent& e) { press(*e.currentTarget); });
}

int DialLock::target(int i) const {
  // A named list wins over `targets`, even when the room lacks it; the result is then 0, which
  // press never matches because it asks for t > 0.
  if (!row_.targetList.empty()) {
    Room* r = Room::current(*this);
    if (!r || !r->hasList(row_.targetList)) return 0;
    const auto& l = r->list(row_.targetList);
    return size_t(i - 1) < l.size() ? l[size_t(i - 1)] : 0;
  }
  return size_t(i - 1) < row_.targets.size() ? row_.targets[size_t(i - 1)] : 0;
}

void DialLock::press(stage::Clip& dial) {
  if (!armed_ || solved_) return;
  int str = stage::trailingNumber(dial.name()).value_or(0);
  int cf = dial.currentFrame();
  // With 4 faces, 3 steps to 4 and 4 wraps to 1.
  int cnt = cf >= row_.faces ? 1 : cf + 1;
  dial.gotoAndStop(cnt);
  set("str", str);
  set("cf", cf);
  set("cnt", cnt);
  // The count carries over from the last press; as a press turns one dial,
  // it reaches N exactly when every dial matches with the gate open.
  int count = static_cast<int>(get("count").asNumber());
  bool gate = row_.gate.empty() || roomFlag(row_.gate);
  for (int i = 1; i <= row_.dials; ++i) {
    Clip* z = find("z" + std::to_string(i));
    int t = target(i);
    if (z && t > 0 && z->currentFrame() == t && gate)
      ++count;
    else
      count = 0;
    // With 4 dials, z1 wrong and the rest right leave a count of 3; turning z1 right makes it 4 at
    // i = 1.
    if (count == row_.dials) {
      solved_ = true;
      break;
    }
  }
  set("count", count);
  if (!solved_) return;
  for (int i = 1; i <= row_.dials; ++i) unwire(at("z" + std::to_string(i)), "click_fun1");
  after(row_.delay, [this] { out1fun1(); });
  askAd();
}

void DialLock::out1fun1() {
  setRoomFlag(row_.solved);
  callRemoval(row_.freefun);
  moveOn(row_.then);
}

bool registerDialLock(const std::string& design, DialLockRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<DialLock>(row); });
  return true;
}

}  // namespace engine
