// The shell's screens: their set-ups, the level page's pager, the game
// screen's room, the exit confirmation, the music and the options panel.
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "shell/main.h"

namespace shell {

using stage::Ev;
using stage::PointerEvent;
using stage::Prop;
using stage::TweenSpec;

namespace {

// The options panel's two resting places.
constexpr double kPanelX = 560, kPanelOpenY = 328, kPanelClosedY = -540.15;

TweenSpec tweenTo(std::vector<std::pair<Prop, double>> to, int ms,
                  std::function<void()> done = {}) {
  TweenSpec t;
  t.to = std::move(to);
  t.ms = ms;
  t.onComplete = std::move(done);
  return t;
}

}  // namespace

void Main::bindScreens() {
  // A room may end the game screen while the options panel is open (a
  // delayed completion): no screen keeps its cover. Nor the exit question:
  // asked during a room's ending, it would stay over the level-complete
  // screen.
  for (int f = 1; f <= totalFrames(); ++f)
    setFrameScript(f, [this] {
      panelOpen_ = false;
      waitingOwner_.reset();
      at("stopPanel").setVisible(false);
      putCloseAway();
    });
  setFrameScript(kLoadingFrame, [this] { stop(); });
  setFrameScript("playPage", [this] { playPageSetUp(); });
  setFrameScript("levelpage", [this] { levelPageSetUp(); });
  setFrameScript("addlevel", [this] { gamePageSetUp(); });
  setFrameScript("escapepage", [this] { escapePageSetUp(); });
  setFrameScript(kTotalsFrame, [this] { totalsSetUp(); });
  setFrameScript("compage", [this] { comPageSetUp(); });
}

// ---- main menu

void Main::playPageSetUp() {
  stop();  // reached by playing on from the pass-through frame
  resetfun();
  startfunloc();
  at("play_btn").on(Ev::Press, this, "playfunction", [this](PointerEvent&) { playfunction(); });
  at("stopPanel").setVisible(false);
  stopAllSounds();
  if (!pauseSoundVar_) startMusic();
  addEventFun();
  wireRate();
  at_path("Rate_mc.Rate").gotoAndStop(strloc_);
}

void Main::playfunction() {
  referstring();
  showScreen("levelpage");
}

// ---- level page

void Main::levelPageSetUp() {
  referstring();
  at("stopPanel").setVisible(false);
  wireMore();
  at_path("coml.comlevel").setX(aa_);
  showArrows();
  bigf();
  Clip& strip = at_path("coml.comlevel");
  for (int n = 1; n <= kLevels; ++n) {
    Clip& tile = strip.at("levl" + std::to_string(n));
    tile.gotoAndStop(2);  // the open face
    tile.on(Ev::Press, this, "levelSelected",
            [this](PointerEvent& e) { levelSelected(*e.currentTarget); });
  }
  Clip& totals = at("totals_btn");
  totals.setVisible(allBuiltInScored());
  totals.on(Ev::Press, this, "showTotals", [this](PointerEvent&) { showTotals(); });
}

void Main::showArrows() {
  at("nextlevel").setVisible(cc_ > 0);
  at("prevlevel").setVisible(cc_ < kLastPage);
}

void Main::bigf() {
  at("nextlevel").on(Ev::Press, this, "nextfunction", [this](PointerEvent&) { nextfunction(); });
  at("prevlevel").on(Ev::Press, this, "prevlevelfun", [this](PointerEvent&) { prevlevelfun(); });
}

void Main::arrowsOff() {
  at("nextlevel").off(Ev::Press, this, "nextfunction");
  at("prevlevel").off(Ev::Press, this, "prevlevelfun");
}

void Main::nextfunction() {
  arrowsOff();
  Clip& strip = at_path("coml.comlevel");
  if (cc_ > 0) {
    --cc_;
    aa_ = strip.x() + kStripStep;
    stage().tween(strip, tweenTo({{Prop::X, aa_}}, 1000, [this] { bigf(); }));
  }
  if (cc_ == 0)
    at("nextlevel").setVisible(false);
  else
    at("prevlevel").setVisible(true);
}

void Main::prevlevelfun() {
  arrowsOff();
  Clip& strip = at_path("coml.comlevel");
  ++cc_;
  aa_ = strip.x() - kStripStep;
  stage().tween(strip, tweenTo({{Prop::X, aa_}}, 1000, [this] { bigf(); }));
  if (cc_ == kLastPage)
    at("prevlevel").setVisible(false);
  else
    at("nextlevel").setVisible(true);
}

void Main::levelSelected(const stage::Clip& tile) {
  // The tile's level is written in its name from the fifth character on.
  const std::string& name = tile.name();
  if (name.size() <= 4) return;
  auto n = stage::trailingNumber(name);
  if (!n || std::to_string(*n) != name.substr(4) || *n < 1 || *n > kLevels) return;
  lev_ = *n;
  showScreen("addlevel");
}

// ---- game screen

void Main::gamePageSetUp() {
  referstring();
  at("stopPanel").setVisible(false);
  panelOpen_ = false;
  // Once the screen is in place; the delay dies with the screen.
  cont_mc().after(0, [this] { startFunc(); });
  Clip& opt = options();
  opt.setHandCursor(true);
  opt.on(Ev::Click, this, "optionsFunc", [this](PointerEvent&) { optionsFunc(); });
}

void Main::startFunc() {
  // The panel may have been opened before this start ran: it keeps its cover.
  at("stopPanel").setVisible(panelOpen_);
  if (lev_ < 1 || lev_ > kLevels) return;  // no level chosen: nothing to make
  scored_[lev_] = false;                   // a new room of the level
  if (lev_ == kLevels) {
    // Level 13 is fetched: the remote-room unit takes over from here.
    loader_mc().setVisible(true);
    if (auto entry = remoteRoomEntry()) entry(*this);
    return;
  }
  loader_mc().setVisible(false);
  ophide().setVisible(false);
  auto it = roomDesigns_.find(lev_);
  std::string design = it != roomDesigns_.end() ? it->second : "level" + std::to_string(lev_);
  // The game screen never holds two rooms, even when it is shown again
  // without being left.
  if (bgClip_ && bgClip_->parent() == &cont_mc()) cont_mc().discardChild(bgClip_.get());
  // The room is the current room and in its container before its first view
  // shows, so that what that view places finds it through bgClip.
  stage().make(design, "room", [this](const stage::ClipPtr& room) {
    setBgClip(room);
    cont_mc().addChild(room);
  });
}

// ---- level complete, totals, final page

void Main::escapePageSetUp() {
  referstring();
  videoAdFun();
  at("nextbtnn").on(Ev::Press, this, "nextfunc", [this](PointerEvent&) { nextfunc(); });
  at("levelscore_txt").setText(std::to_string(gameScore(lev_)));
  wireRate();
  wireMore();
  at_path("Rate_mc.Rate").gotoAndStop(strloc_);
}

void Main::nextfunc() { showScreen("levelpage"); }

void Main::showTotals() { gotoAndStop(kTotalsFrame); }

void Main::totalsSetUp() {
  referstring();
  overallScore_ = 0;
  overallTime_ = 0;
  for (int n = 1; n <= kLevels; ++n) {
    overallScore_ += gameScore_[n];
    overallTime_ += timeCount_[n];
  }
  std::string t = totalTimeText(overallTime_);
  auto colon = t.find(':');
  mint_ = t.substr(0, colon);
  sec_ = t.substr(colon + 1);
  at("totaltime_mc").setText(mint_ + ":" + sec_);
  at("totalscore_mc").setText(std::to_string(overallScore_));
  at("nextbtnn1").on(Ev::Press, this, "nextfunc1", [this](PointerEvent&) { nextfunc1(); });
  removeEventFun();
  wireRate();
  wireMore();
  at_path("Rate_mc.Rate").gotoAndStop(strloc_);
}

void Main::nextfunc1() { showScreen("compage"); }

void Main::comPageSetUp() {
  // The check boxes' words, in the chosen language; like a label's, the
  // lookup waits until this set-up is over.
  static constexpr std::pair<const char*, const char*> kBoxes[] = {
      {"box1", "IDS_TR_LEVEL_COMPLETED="},
      {"box2", "IDS_TR_WELL_DONE="},
      {"box3", "IDS_TR_NEW_LEVEL_COMING_SOON="},
  };
  for (auto [box, key] : kBoxes) {
    Clip& b = at(box);
    b.textStyle().size = 35;
    b.textStyle().color = 0xFFFFFF;
    b.after(0, [this, &b, key = std::string(key)] { b.setCheckLabel(textFor(key)); });
  }
  referstring();
  at("Again_btn").on(Ev::Press, this, "againfunc", [this](PointerEvent&) { againfunc(); });
  wireMore();
  for (const char* b : {"try_btn", "try_btn2"})
    at(b).on(Ev::Click, this, "tryFun", [this](PointerEvent&) { tryFun(); });
  at("rate_btn").on(Ev::Click, this, "ratefun2", [this](PointerEvent&) { ratefun2(); });
  at("level_btn").on(Ev::Click, this, "levelFun", [this](PointerEvent&) { levelFun(); });
  at_path("Rate_mc.Rate").gotoAndStop(strloc_);
}

void Main::againfunc() {
  final_refresh();
  showScreen("playPage");
}

void Main::levelFun() { showScreen("levelpage"); }

// ---- exit confirmation

void Main::handleKeys() {
  Clip& gc = at("gamesClose_mc");
  stage().stopTweens(gc);  // a fade still running must not put it away
  gc.setAlpha(1);
  gc.setVisible(true);
  gc.setPos(kCloseX, kCloseY);
  gc.at("yes_btn").on(Ev::Press, this, "yesFunclose1", [this](PointerEvent&) { yesFunclose1(); });
  gc.at("no_btn").on(Ev::Press, this, "noFunclose1", [this](PointerEvent&) { noFunclose1(); });
}

void Main::yesFunclose1() {
  stopAllSounds();
  if (auto* d = stage().services().device) d->exit();
}

void Main::noFunclose1() {
  Clip& gc = at("gamesClose_mc");
  stage().tween(gc, tweenTo({{Prop::Alpha, 0}}, 700, [this] {
                  Clip& c = at("gamesClose_mc");
                  c.setVisible(false);
                  c.setY(kAwayY);
                }));
}

void Main::putCloseAway() {
  Clip* gc = Clip::find("gamesClose_mc");
  if (!gc) return;
  stage().stopTweens(*gc);
  gc->setAlpha(0);
  gc->setVisible(false);
  gc->setY(kAwayY);
}

// ---- device events and music

void Main::addEventFun() {
  stage().on(stage::StageEv::Activate, this, "onActivate", [this] { onActivate(); });
  stage().on(stage::StageEv::Deactivate, this, "onDeactivate", [this] { onDeactivate(); });
}

void Main::removeEventFun() {
  stage().off(stage::StageEv::Activate, this, "onActivate");
  stage().off(stage::StageEv::Deactivate, this, "onDeactivate");
}

void Main::onActivate() {
  if (!pauseSoundVar_) startMusic();
}

void Main::onDeactivate() { stopAllSounds(); }

void Main::startMusic() {
  auto* sound = stage().services().sound;
  if (!sound) return;
  // Never two copies: a playing one is stopped before the track starts over.
  if (musicPlaying_) sound->stopAll();
  sound->play(kMusicAsset, kMusicLoops);
  musicPlaying_ = true;
}

void Main::stopAllSounds() {
  if (auto* sound = stage().services().sound) sound->stopAll();
  musicPlaying_ = false;
}

// ---- options panel

void Main::optionsFunc() {
  if (panelOpen_) return;
  panelOpen_ = true;
  interAdFun();
  at("stopPanel").setVisible(true);
  Clip& panel = at("optionsPanel");
  stage().tween(panel, tweenTo({{Prop::X, kPanelX}, {Prop::Y, kPanelOpenY}}, 500));
  panel.at("closeOp").on(Ev::Click, this, "closeOptionsPanel",
                         [this](PointerEvent&) { closeOptionsPanel(); });
  stopLevelTimer(lev_);
  for (const char* b : {"menuBtn", "sound", "levelSelectBtn"}) panel.at(b).setHandCursor(true);
  panel.at("menuBtn").on(Ev::Click, this, "menuFunc", [this](PointerEvent&) { menuFunc(); });
  panel.at("sound").on(Ev::Click, this, "muteFunc", [this](PointerEvent&) { muteFunc(); });
  panel.at("walk_mc").on(Ev::Click, this, "walkFun", [this](PointerEvent&) { walkFun(); });
  panel.at("levelSelectBtn").on(Ev::Click, this, "optionsLevSel", [this](PointerEvent&) {
    optionsLevSel();
  });
  panel.at("sound").gotoAndStop(soundVar_ ? 2 : 1);
}

void Main::closeOptionsPanel() {
  // Once per opening: a second click while the panel slides away does
  // nothing, so a level never gets a second interval.
  if (!panelOpen_) return;
  panelOpen_ = false;
  restartLevelTimer(lev_);
  at("stopPanel").setVisible(false);
  stage().tween(at("optionsPanel"), tweenTo({{Prop::X, kPanelX}, {Prop::Y, kPanelClosedY}}, 500));
}

void Main::menuFunc() {
  if (!panelOpen_) return;
  panelOpen_ = false;
  at("stopPanel").setVisible(false);
  removeBgFun();
  stopAllSounds();
  showScreen("playPage");
}

void Main::optionsLevSel() {
  if (!panelOpen_) return;
  panelOpen_ = false;
  at("stopPanel").setVisible(false);
  removeBgFun();
  showScreen("levelpage");
}

void Main::muteFunc() {
  Clip& toggle = at_path("optionsPanel.sound");
  if (toggle.currentFrame() == 1) {
    pauseSoundVar_ = true;
    toggle.gotoAndStop(2);
    stopAllSounds();
    soundVar_ = true;
  } else {
    pauseSoundVar_ = false;
    toggle.gotoAndStop(1);
    startMusic();
    soundVar_ = false;
  }
}

}  // namespace shell
