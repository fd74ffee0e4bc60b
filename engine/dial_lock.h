// Dial locks: dials `z1`..`zN` that each step to their next face (frame) on a
// press and wrap from the last face to the first. When every dial shows its
// target face while the room's gate flag is set, the lock turns its dials off
// and asks for an ad; its row's delay later it sets the solved flag, runs the
// removal and moves the room on. A lock is one row of values:
//
//   static const bool puzzleb1 = engine::registerDialLock("puzzleb1", {
//       .dials = 4, .faces = 4, .targets = {3, 1, 4, 2}, .gate = "ph2",
//       .solved = "opencolor", .freefun = 1, .then = engine::toView("s2")});
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace engine {

struct DialLockRow {
  int dials = 0;               // N
  int faces = 0;               // K: frames 1..K of each dial
  std::vector<int> targets{};  // faces of z1..zN; or
  std::string targetList{};    // a list of the room read at each press, entries 0..N-1
  std::string gate{};          // "" : the faces alone decide
  std::string solved{};
  int freefun = 0;  // 0: none
  Outcome then{};
  int delay = 300;
  int armDelay = 300;
};

class DialLock : public Puzzle {
 public:
  explicit DialLock(DialLockRow row) : row_(std::move(row)) {}
  void init() override;
  const DialLockRow& row() const { return row_; }
  bool solved() const { return solved_; }

 private:
  void arm();
  void press(stage::Clip& dial);
  int target(int dial) const;  // 0: matches no face
  void out1fun1();

  DialLockRow row_;
  bool armed_ = false, solved_ = false;
};

// Registers a design whose class is a dial lock with this row.
bool registerDialLock(const std::string& design, DialLockRow row);

}  // namespace engine
