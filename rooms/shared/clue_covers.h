// Clue covers: the clip inside an item panel that hides a clue until the
// player presses it. A press on the clue child sets one flag of whichever room
// is current (the shell's bgClip, by member name) and shows frame 2, the
// revealed clue. The cover touches nothing else of the room, so rooms 10 and
// 11 place the same designs and give the flag their own meaning.
#pragma once

#include <string>

#include "stage/clip.h"

namespace rooms {

class ClueCover : public stage::Clip {
 public:
  ClueCover(std::string clue, std::string flag) : clue_(std::move(clue)), flag_(std::move(flag)) {}
  void init() override;

  const std::string& clue() const { return clue_; }
  const std::string& flagName() const { return flag_; }

 private:
  void reveal();

  std::string clue_;
  std::string flag_;
};

}  // namespace rooms
