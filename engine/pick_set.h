// Pick sets: pieces `s1`..`sN` of which the first R are right. The player
// presses every right piece, in any order, without a wrong one: a right piece
// is marked (frame 2) and counted once; a wrong one is marked, resets the
// count, makes every piece answer again and unmarks all pieces a moment
// later. With all R counted and the gate set the set is solved: pieces off,
// an ad asked for, and the row's delay later the solved flag, the removal and
// the room moved on.
//
//   static const bool match = engine::registerPickSet("puzzledmatch", {
//       .pieces = 9, .right = 4, .gate = "ph2", .solved = "openmatch",
//       .freefun = 1, .then = engine::toFrame("ninecups", 2)});
#pragma once

#include <string>

#include "engine/puzzle.h"

namespace engine {

struct PickSetRow {
  int pieces = 0;  // N
  int right = 0;   // R: s1..sR are right
  std::string gate{};
  std::string solved{};
  int freefun = 0;
  Outcome then{};
  int delay = 200;
  int armDelay = 300;
  int unmarkDelay = 300;
  // A wrong press as some sets have it: the wrong piece stays unmarked and
  // the right ones are unmarked at once, with no later unmarking.
  bool wrongUnmarksAtOnce = false;
};

class PickSet : public Puzzle {
 public:
  explicit PickSet(PickSetRow row) : row_(std::move(row)) {}
  void init() override;
  const PickSetRow& row() const { return row_; }
  bool solved() const { return solved_; }

 private:
  void buttonfunc();
  void click_fun1(stage::Clip& piece);
  void out1fun1();

  PickSetRow row_;
  int cnt_ = 0;
  bool solved_ = false;
};

bool registerPickSet(const std::string& design, PickSetRow row);

}  // namespace engine
