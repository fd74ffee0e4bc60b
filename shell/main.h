// The shell `Main`: the game's one outermost object. Its own frames are the
// screens; rooms, puzzles and props reach it as the stage's root.
#pragma once

#include <array>
#include <string>

#include "stage/clip.h"
#include "stage/stage.h"

namespace shell {

constexpr int kLevels = 13;

class Main : public stage::Clip {
 public:
  Main();
  void init() override;

  // The shell of the stage a clip lives in.
  static Main& of(const stage::Clip& anyClip);
  static Main& of(stage::Stage& st);

  // ---- the room contract: what rooms, puzzles and props may use
  stage::Clip& bgClip();                // the current room
  void setBgClip(stage::ClipPtr room);  // the game screen's room creation
  stage::Clip& ophide();                // cover over the options button
  stage::Clip& options();               // the options button
  int lev() const { return lev_; }
  void setLev(int n) { lev_ = n; }
  int tId(int level) const;
  void setTId(int level, int id);
  // Starts level N's one-second interval (owned by `owner`, so it dies with
  // it), first stopping the one the shell holds for that level.
  void startLevelTimer(int level, stage::Clip& owner);
  void stopLevelTimer(int level);
  void timerFunc(int level);
  void scoreFunc(int level);
  void incFunc();
  void interAdFun();
  void removeBgFun() {}
  // Sends the shell to a screen by its label ("escapepage" ...).
  void showScreen(const std::string& label);

  int timeCount(int level) const;
  int gameScore(int level) const;
  void setTimeCount(int level, int v);
  void setGameScore(int level, int v);
  static int scoreOf(long long seconds);

  // Members read by name (`timeCount9`, `gameScore9`, `tId9`, `lev` ...).
  std::optional<stage::Value> member(const std::string& name) const override;
  stage::Clip* memberClip(const std::string& name) override;

 protected:
  int lev_ = 0;
  std::array<int, kLevels + 1> tId_{};
  std::array<int, kLevels + 1> timeCount_{};
  std::array<int, kLevels + 1> gameScore_{};
  std::array<bool, kLevels + 1> scored_{};  // score function ran for the held interval
  stage::ClipPtr bgClip_;
};

}  // namespace shell
