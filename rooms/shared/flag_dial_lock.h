// The dial locks of the flag rooms (rooms 4 and 5): dials `s1`..`sN` that
// each step to their next face (frame 1..K, wrapping) on a press. 300 ms
// after the lock is made its dials answer; when a press leaves every dial at
// its target face while the room's gate flag is set, the dials go dead, the
// shell's interAdFun is called and, 100 ms later, the room's done flag is
// set, the row's item (if any) leaves the inventory and the room shows the
// row's view. Presses while the done flag is set do nothing. The pending
// steps belong to the lock, so leaving its view drops them.
//
//   static const bool reg = rooms::registerFlagDialLock("lev4_puz1", rooms::kLev4Puz1);
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace rooms {

struct FlagDialRow {
  int dials = 0;
  int faces = 0;
  std::vector<int> targets{};  // faces of s1..sN
  std::string done{};          // the room's done flag
  std::string gate{};          // the room's gate flag
  int removes = 0;             // item taken out at the effect; 0: none
  std::string view{};
  int armDelay = 300;
  int delay = 100;
};

inline const FlagDialRow kLev4Puz1{3, 3, {1, 2, 3}, "ph4", "ph3", 0, "s4"};
inline const FlagDialRow kLev4Puz2{4, 27, {3, 13, 6, 27}, "ph7", "n6", 6, "s8"};
inline const FlagDialRow kLev5Puz1{3, 10, {3, 8, 4}, "ph2", "n9", 9, "s3"};
inline const FlagDialRow kLev5Puz2{4, 10, {4, 6, 7, 5}, "ph3", "ph4", 0, "s7"};

class FlagDialLock : public engine::Puzzle {
 public:
  explicit FlagDialLock(FlagDialRow row) : row_(std::move(row)) {}
  void init() override;
  const FlagDialRow& row() const { return row_; }
  bool armed() const { return armed_; }
  bool solved() const { return solved_; }

 private:
  void buttonfunc();
  void clik_fun3(stage::Clip& dial);
  void out1fun3();

  FlagDialRow row_;
  bool armed_ = false, solved_ = false;
};

bool registerFlagDialLock(const std::string& design, FlagDialRow row);

}  // namespace rooms
