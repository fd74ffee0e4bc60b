// Room 5's own puzzles: the press order in item 4's panel, the path drawing
// on the photo and the pair moving in item 7's panel. (The book's tile swap
// is a row of the engine's family; the two dial locks are the shared design
// of rooms 4 and 5.) Each reaches room 5 through the shell's bgClip.
#pragma once

#include <array>
#include <vector>

#include "engine/puzzle.h"

namespace room5 {

// ---- press order `lev5_puz4`: sixteen buttons `s1`..`s16` (frame 1 unlit,
// frame 2 lit) to be lit in one order; a press out of order puts all out.
class PressOrder : public engine::Puzzle {
 public:
  static constexpr std::array<int, 16> kOrder = {1,  6, 11, 5, 10, 15, 2, 7,
                                                 12, 9, 14, 3, 8,  13, 4, 16};
  void init() override;
  // Panel 2's closer while unsolved: all unlit, back to the first button.
  void restart();
  int progress() const { return dum_; }
  bool solved() const { return solved_; }

 private:
  void buttonfunc();
  void clik_fun3(stage::Clip& button);
  void out1fun3();

  int dum_ = 0;
  bool solved_ = false;
};

// ---- path drawing `lev5_puz5`: nodes `s1`..`s25`, line segments `l1`..`l40`.
class PathDrawing : public engine::Puzzle {
 public:
  void init() override;
  int stageOf() const { return count_; }  // 0 not started, 1 at node 1, 2 under way
  int node() const { return str1_; }
  int moves() const { return count1_; }
  bool mark(int j) const { return j >= 1 && j <= 16 && marks_[size_t(j)]; }
  bool solved() const { return solved_; }

 private:
  void clik_fun(stage::Clip& node);
  void draw(int a, int b);
  void nextalpha();
  void openfn();
  void glowOnly(stage::Clip* node);

  int count_ = 0, str1_ = 0, count1_ = 0;
  std::array<bool, 17> marks_{};
  int resetTimer_ = 0;  // one pending reset however many a press schedules
  bool solved_ = false;
};

// ---- pair moving `lev5_puz6`: cells `s1`..`s14` (frame 1 empty, 2 and 3
// the two kinds of peg).
class PairMoving : public engine::Puzzle {
 public:
  static constexpr int kCells = 14;
  void init() override;
  // Panel 4's closer while unsolved: the start layout, nothing selected.
  void restart();
  int selection() const { return count_; }
  bool solved() const { return solved_; }
  // The kinds of s1..s14 (1 empty).
  std::vector<int> layout() const;

 private:
  void clik_fun(stage::Clip& cell);
  void outfunc();
  void unglow();
  int kind(int cell) const;

  int count_ = 0, str1_ = 0, cf1_ = 0, str2_ = 0, cf2_ = 0;
  bool solved_ = false;
};

}  // namespace room5
