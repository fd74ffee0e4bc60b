/*
 * Builds a dial puzzle from one row of values and runs it through two one-way latches. startfun
 * sets armed_ and wires the presses; clickFun steps a dial, then tests every dial and the gate,
 * and sets solved_ before scheduling the effects, so they are scheduled once. The gate is read at
 * the end of a press, so a gate that opens while the faces already match still needs a press that
 * ends on the match.
 */
#include "rooms/shared/storage_dial_lock.h"

#include "rooms/engines/storage_engine.h"
#include "stage/stage.h"

namespace rooms {

void StorageLock::init() {
  for (size_t i = 0; i < row_.start.size(); ++i)
    if (Clip* d = dial(int(i) + 1)) d->gotoAndStop(row_.start[i]);
  if (row_.armAtOnce)
    startfun();
  else
    after(row_.armDelay, [this] { startfun(); });
}

stage::Clip* StorageLock::dial(int k) const {
  std::string prefix = row_.counter.empty() ? "s" : row_.counter;
  return find(prefix + std::to_string(k));
}

int StorageLock::faces(int k) const {
  if (row_.faces.empty()) return 1;
  // Dials past the end of the list share its last entry: with faces {4}, dial 3 looks for index 2,
  // misses and gets 4.
  if (size_t(k - 1) < row_.faces.size()) return row_.faces[size_t(k - 1)];
  return row_.faces.back();
}

bool StorageLock::gateHolds() const {
  const LockGate& g = row_.gate;
  if (!g.flag.empty()) return roomFlag(g.flag);
  if (g.item > 0) {
    StorageRoom* r = StorageRoom::current(*this);
    // An item gate cannot hold outside a storage room, so the lock stays unsolved there.
    if (!r) return false;
    int f = r->iconFace(g.item);
    return g.exact ? f == g.face : f >= g.face;
  }
  return true;
}

void StorageLock::startfun() {
  if (armed_ || solved_) return;
  armed_ = true;
  for (int k = 1; k <= row_.dials; ++k)
    wire(at("s" + std::to_string(k)), "click_fun",
         [this](stage::PointerEvent& e) { clickFun(*e.currentTarget); });
}

void StorageLock::clickFun(stage::Clip& piece) {
  if (!armed_ || solved_) return;
  int k = stage::trailingNumber(piece.name()).value_or(0);
  if (k < 1 || k > row_.dials) return;
  if (!row_.counter.empty()) piece.gotoAndPlay(2);
  stage::Clip* d = dial(k);
  if (!d) return;
  int f = d->currentFrame();
  d->gotoAndStop(f >= faces(k) ? 1 : f + 1);
  for (int i = 1; i <= row_.dials; ++i) {
    stage::Clip* di = dial(i);
    // A missing dial or a target list shorter than the dial count counts as a mismatch.
    if (!di || size_t(i - 1) >= row_.targets.size() ||
        di->currentFrame() != row_.targets[size_t(i - 1)])
      return;
  }
  if (!gateHolds()) return;
  solved_ = true;
  for (int i = 1; i <= row_.dials; ++i) unwire(at("s" + std::to_string(i)), "click_fun");
  // The step is the lock's own: it is dropped with the lock if its view is
  // left first, and the next visit makes a fresh lock.
  after(row_.delay, [this] {
    setRoomFlag(row_.solved);
    callRemoval(row_.freefun);
    moveOn(row_.then);
  });
  if (row_.ad) askAd();
}

bool registerStorageLock(const std::string& design, StorageLockRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<StorageLock>(row); });
  return true;
}

}  // namespace rooms
