// The lamp grid `puzzlebmatch` of room 9, in view
// "s21": six grids of twelve lamp cells (frame 1 dark, 2 lit). A press lights
// a lamp; a press on one of a grid's two traps darkens the whole grid, but
// only while the room's gate `ph8` is set. A grid is done when its ten lamps
// are lit, its traps dark and `ph8` set: it goes off, sets its room flag and
// its traps glow. The grid done while the other five flags are set solves the
// whole at once: `openclock`, `freefun4`, view "s20", then the ad.
#pragma once

#include <array>
#include <string>

#include "engine/puzzle.h"

namespace rooms {

struct LampGridRow {
  const char* child;    // the grid's member in the puzzle
  const char* prefix;   // its cells: prefix + 1 .. 12
  const char* handler;  // its press handler
  int trap1, trap2;
  const char* flag;  // the room flag set when it is done
};

constexpr int kLampCells = 12;
extern const std::array<LampGridRow, 6> kLampGrids;

class LampGrid : public engine::Puzzle {
 public:
  void init() override;
  bool armed() const { return armed_; }

 private:
  void buttonfunc();
  void press(int grid, stage::Clip& cell);
  bool done(int grid);
  void outfun();
  stage::Clip& cell(int grid, int n);

  bool armed_ = false;
};

}  // namespace rooms
