// The dial locks of the storage rooms (rooms 6 and 7): dials `s1`..`sN` that
// step one face (frame) per press and wrap from the last face to the first;
// or buttons `s1`..`sN` that each step a counter or wheel (`cc1`.., `lk1`..)
// and play their own press animation from frame 2. When every dial shows its
// target face while the gate holds, the lock stops answering, asks for an ad
// (unless told not to), and 300 ms later, if it is still shown, sets the
// room's flag, runs its once-only removal and moves the room on.
//
// A lock is one row of values, registered for its design:
//
//   static const bool sol3 = rooms::registerStorageLock("sol3", {
//       .dials = 4, .faces = {4}, .targets = {2, 1, 4, 3},
//       .gate = rooms::LockGate::faceAtLeast(3, 2), .solved = "open6", .freefun = 2,
//       .then = engine::toView("zoom13")});
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace rooms {

// What must hold besides the faces: a room flag, or the face of an item's
// icon (at least, or exactly, a frame). The empty gate always holds.
struct LockGate {
  std::string flag{};
  int item = 0;
  int face = 0;
  bool exact = false;
  static LockGate onFlag(std::string flag) { return {std::move(flag), 0, 0, false}; }
  static LockGate faceAtLeast(int item, int atLeast) { return {"", item, atLeast, false}; }
  static LockGate faceExactly(int item, int f) { return {"", item, f, true}; }
};

struct StorageLockRow {
  int dials = 0;
  std::vector<int> faces{};    // per dial; one entry serves every dial
  std::vector<int> targets{};  // dial 1 first
  LockGate gate{};
  std::string solved{};
  int freefun = 0;  // 0: none
  engine::Outcome then{};
  // Buttons `s1`..`sN` drive these (`cc`, `lk`); empty: the dials are pressed.
  std::string counter{};
  std::vector<int> start{};  // start faces (empty: face 1)
  bool armAtOnce = false;    // else armed 100 ms after being made
  bool ad = true;
  int armDelay = 100;
  int delay = 300;
};

class StorageLock : public engine::Puzzle {
 public:
  explicit StorageLock(StorageLockRow row) : row_(std::move(row)) {}
  void init() override;
  const StorageLockRow& row() const { return row_; }
  bool solved() const { return solved_; }
  bool armed() const { return armed_; }
  bool gateHolds() const;

 private:
  void startfun();
  void clickFun(stage::Clip& piece);
  stage::Clip* dial(int k) const;
  int faces(int k) const;

  StorageLockRow row_;
  bool armed_ = false, solved_ = false;
};

bool registerStorageLock(const std::string& design, StorageLockRow row);

}  // namespace rooms
