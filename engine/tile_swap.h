// Tile swaps: tiles `s1`..`sN` (or another prefix), each showing a face (its frame). Two presses
// exchange the faces of two tiles; the goal is tested after every press and
// holds when every tile shows its goal face with the room's gate set. Boards
// may have blocks that, once complete, snap into place and go off. A solved
// swap turns every tile off, asks for an ad, and its row's delay later sets
// the solved flag, runs the removal and moves the room on.
//
//   static const bool swap = engine::registerTileSwap("puzzlecswap", {
//       .tiles = 12, .dealMin = 1, .dealMax = 12, .goal = engine::descending(12),
//       .gate = "ph8", .solved = "opennature", .then = engine::toView("s7")});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace engine {

// A block of tiles that snaps once each shows its goal face.
struct SnapBlock {
  std::vector<int> tiles{};
  std::vector<stage::Point> at{};  // where each snaps to, in the puzzle's space
};

// The puzzle's own frame shown once solved, which covers the room and after
// a delay shows a view.
struct SolvedFrame {
  int frame = 0;  // 0: none
  int ms = 300;
  std::string view{};
  bool cover = true;  // shows the room's stop_mc at once
};

struct TileSwapRow {
  int tiles = 0;
  std::vector<int> start{};  // a fixed deal; empty: generateRandom(dealMin, dealMax)
  int dealMin = 1, dealMax = 0;
  std::vector<int> goal{};  // goal face of s1..sN
  std::string gate{};       // "": the faces alone decide
  std::vector<SnapBlock> blocks{};
  std::string solved{};
  int freefun = 0;
  Outcome then{};
  int delay = 300;
  SolvedFrame solvedFrame{};
  std::string tile = "s";             // the tiles' name prefix
  std::optional<stage::Glow> glow{};  // on the last pressed tile, where a board has one
};

// n, n-1, ... 1: the goal of the twelve-tile swaps.
std::vector<int> descending(int n);

class TileSwap : public Puzzle {
 public:
  explicit TileSwap(TileSwapRow row) : row_(std::move(row)) {}
  void init() override;
  const TileSwapRow& row() const { return row_; }
  bool solved() const { return solved_; }
  bool snapped(int block) const;  // 1-based
  bool hasSelection() const { return count_; }
  int selectedTile() const { return st_; }

 private:
  std::string tileName(int k) const;
  void startfun();
  void click_fun(stage::Clip& tile);
  bool shows(int tile, int face) const;
  void goOff(int tile);
  void solve();

  TileSwapRow row_;
  bool count_ = false;
  int st_ = 0, cf1_ = 0;
  bool solved_ = false;
  std::vector<bool> snapped_;
  std::vector<bool> live_;
};

bool registerTileSwap(const std::string& design, TileSwapRow row);

}  // namespace engine
