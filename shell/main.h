// The shell `Main`: the game's one outermost object. Its own frames are the
// screens; rooms, puzzles and props reach it as the stage's root.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/clip.h"
#include "stage/stage.h"

namespace shell {

constexpr int kLevels = 13;
constexpr int kBuiltInLevels = 12;
constexpr int kLanguages = 33;

// The screens are the shell's own frames, in this order.
constexpr int kLoadingFrame = 1;
constexpr int kPassFrame = 2;  // between the loading screen and the main menu
constexpr int kTotalsFrame = 7;

// Level page strip: one page is this wide; page 0 rests at kStripStart.
constexpr double kStripStep = 810;
constexpr double kStripStart = 51;
constexpr int kLastPage = 6;

// The music: one looped track.
constexpr const char* kMusicAsset = "bgSound";
constexpr int kMusicLoops = 2147483647;

// Where the exit confirmation stands when shown, and where it is put away.
constexpr double kCloseX = 647, kCloseY = 381, kAwayY = 1500;

class Main : public stage::Clip {
 public:
  Main();
  void init() override;

  // The shell of the stage a clip lives in.
  static Main& of(const stage::Clip& anyClip);
  static Main& of(stage::Stage& st);
  // Null when the stage's root is not the shell (tests of single designs).
  static Main* find(stage::Stage& st);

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
  // it), first stopping the one the shell holds for that level. Refused for a
  // level whose score function has run, until a new room of it is made.
  // While the options panel is open it only notes the owner: the panel's
  // close starts the timer.
  void startLevelTimer(int level, stage::Clip& owner);
  void stopLevelTimer(int level);
  // The level of each level-timer interval still running (the random walk
  // checks that there is never more than one).
  std::vector<int> runningLevelTimers() const;
  // Level N's score function has run for its present room.
  bool scored(int level) const;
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
  // "mm:ss" of a total time; minutes are not capped.
  static std::string totalTimeText(long long seconds);

  // ---- what the level-13 unit needs besides the contract
  stage::Clip& cont_mc();    // the room container of the game screen
  stage::Clip& loader_mc();  // the download indicator
  // The remote-room unit registers its entry here at start-up; the game
  // screen calls it for level 13 after showing the download indicator.
  using RemoteRoomEntry = void (*)(Main&);
  static void setRemoteRoomEntry(RemoteRoomEntry entry);
  static RemoteRoomEntry remoteRoomEntry();

  // ---- progress store
  void readStore();
  void final_refresh();
  void loadcook();
  // Every built-in level has a score in the store: the level page then
  // offers the totals.
  bool allBuiltInScored() const;

  // ---- screens and their handlers
  void playfunction();
  void bigf();
  void nextfunction();
  void prevlevelfun();
  void levelSelected(const stage::Clip& tile);
  void startFunc();
  void nextfunc();
  void nextfunc1();
  void againfunc();
  void levelFun();
  void showTotals();

  // ---- exit confirmation and device events
  void handleKeys();
  void yesFunclose1();
  void noFunclose1();
  void onActivate();
  void onDeactivate();
  void removeEventFun();

  // ---- music
  void startMusic();
  void stopAllSounds();
  bool pauseSoundVar() const { return pauseSoundVar_; }

  // ---- options panel
  void optionsFunc();
  void closeOptionsPanel();
  void menuFunc();
  void optionsLevSel();
  void muteFunc();
  bool panelOpen() const { return panelOpen_; }

  // ---- language tables and text lookup
  // Looks up every key that is set (the main menu's two, the exit
  // confirmation's three, a label's) in the current table and writes each
  // text to its target. A key no line begins with gives an empty text.
  void getLanguage();
  void resetfun();     // the main menu's own texts join the lookup
  void referstring();  // ... and leave it again
  static void locText(stage::Clip& field, const std::string& text);
  // For the labels: the text of a key (with its "=") in the current table.
  std::string textFor(const std::string& key);
  int strloc() const { return strloc_; }
  // "INDEX KEY" of every lookup that found no line, for diagnostics.
  const std::set<std::string>& missedKeys() const { return missedKeys_; }
  void startfunloc();
  void click_fun(stage::PointerEvent& e);
  void over_fun();
  void out_fun();

  // ---- ads and links
  void videoAdFun();
  void rateFun();
  void ratefun2() { rateFun(); }
  void decorefun();
  void tryFun();
  void walkFun();
  // The more-games panel slides in from below.
  void showGamesPanel();

  // Tests: level N's room is made from this design instead of "levelN".
  void useRoomDesign(int level, const std::string& design);

  // Members read by name (`timeCount9`, `gameScore9`, `tId9`, `lev` ...).
  std::optional<stage::Value> member(const std::string& name) const override;
  stage::Clip* memberClip(const std::string& name) override;

 protected:
  void bindScreens();
  void playPageSetUp();
  void levelPageSetUp();
  void gamePageSetUp();
  void escapePageSetUp();
  void totalsSetUp();
  void comPageSetUp();
  void addEventFun();
  void showArrows();
  void arrowsOff();
  void wireRate();  // Rate_mc: the game's store page
  void wireMore();  // more_btn: the maker's store page; the more-games opener
  void restartLevelTimer(int level);
  void putCloseAway();  // the exit confirmation, hidden at once

  int lev_ = 0;
  std::array<int, kLevels + 1> tId_{};
  std::array<int, kLevels + 1> timeCount_{};
  std::array<int, kLevels + 1> gameScore_{};
  std::array<bool, kLevels + 1> scored_{};  // score function ran; no restart
  // Every interval startLevelTimer made, by level, until it is seen stopped.
  mutable std::vector<std::pair<int, int>> levelTimers_;
  stage::ClipPtr bgClip_;

  // Level page pager.
  int cc_ = 0;
  double aa_ = kStripStart;

  // Music.
  bool pauseSoundVar_ = false;
  bool soundVar_ = false;
  bool musicPlaying_ = false;

  // Language.
  int strloc_ = 1;
  std::optional<std::string> loc1_;
  std::optional<int> loc2_;

  // Totals.
  long long overallScore_ = 0, overallTime_ = 0;
  std::string mint_, sec_;

  bool panelOpen_ = false;
  std::weak_ptr<stage::Clip> waitingOwner_;  // asked to start under the open panel
  std::map<int, std::string> roomDesigns_;

  // Text lookup: the tables, the keys asked for and the last label's text.
  std::array<std::string_view, kLanguages + 1> byteAarray_{};
  std::optional<std::string> getstring1_, getstring7_;
  std::optional<std::string> commanString1_;
  std::string commanString2_;
  std::set<std::string> missedKeys_;
};

}  // namespace shell
