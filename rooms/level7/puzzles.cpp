// Room 7's own puzzles: the two press orders (three counting buttons on the
// cupboard, ten buttons beside the door) and the car game on the screen of
// the wall unit.
#include <atomic>
#include <cmath>
#include <string>

#include "rooms/level7/room7.h"
#include "stage/stage.h"

namespace level7 {
namespace {

using stage::Clip;

// What the press orders share: arming 100 ms after being made, the success
// acted on once (an ad at once, the flag, removal and view 300 ms later,
// dropped with the puzzle if its view is left first).
class PressOrder : public Clip {
 public:
  int aa() const { return aa_; }
  bool solved() const { return solved_; }

 protected:
  PressOrder(int buttons, std::string flag, int freefun, std::string view)
      : buttons_(buttons), flag_(std::move(flag)), freefun_(freefun), view_(std::move(view)) {}

  void init() override {
    set("aa", aa_);
    setFrameScript(1, [this] { stop(); });
    after(100, [this] {
      for (int k = 1; k <= buttons_; ++k) {
        Clip& b = at("s" + std::to_string(k));
        b.setHandCursor(true);
        b.on(stage::Ev::Press, this, "click_fun",
             [this](stage::PointerEvent& e) { click_fun(*e.currentTarget); });
      }
    });
  }

  virtual void press(Clip& button, int n) = 0;

  void solve() {
    if (solved_) return;
    solved_ = true;
    askAd(*this);
    after(300, [this] {
      setRoomFlag(*this, flag_);
      removal(*this, freefun_);
      showView(*this, view_);
    });
  }

  int aa_ = 1;
  int buttons_;

 private:
  void click_fun(Clip& button) {
    int n = stage::trailingNumber(button.name()).value_or(0);
    if (n >= 1 && n <= buttons_) press(button, n);
    set("aa", aa_);
  }

  std::string flag_;
  int freefun_;
  std::string view_;
  bool solved_ = false;
};

// Three counting buttons: A twice (with the gauge full), B four times, C
// three times. A press out of its run starts the entry again.
class Soll6 : public PressOrder {
 public:
  Soll6() : PressOrder(3, "open6", 4, "zoom43") {}

 private:
  void press(Clip& b, int n) override {
    if (b.currentFrame() < b.totalFrames()) b.gotoAndStop(b.currentFrame() + 1);
    if (n == 1 && aa_ <= 2 && face(*this, 6) == 3) {
      ++aa_;
    } else if (n == 2 && aa_ >= 3 && aa_ <= 6) {
      ++aa_;
    } else if (n == 3 && aa_ >= 7) {
      ++aa_;
      if (aa_ == 10) solve();
    } else {
      aa_ = 1;
      for (int k = 1; k <= 3; ++k) at("s" + std::to_string(k)).gotoAndStop(1);
    }
  }
};

// Ten buttons, of which the first four in order (with the punch card read)
// ready the door; any other press clears them all.
class Soll7 : public PressOrder {
 public:
  Soll7() : PressOrder(10, "open7", 5, "zoom45") {}

 private:
  void press(Clip& b, int n) override {
    b.setGlow({0xFFFFFF, 1, 5, 5, 4, 4});
    b.gotoAndStop(2);
    if (n == aa_ && face(*this, 7) == 2) {
      ++aa_;
      if (aa_ == 5) solve();
      return;
    }
    aa_ = 1;
    for (int k = 1; k <= 10; ++k) {
      Clip& s = at("s" + std::to_string(k));
      s.gotoAndStop(1);
      s.clearGlow();
    }
  }
};

// The car game. The track plays its frames from the start; two held
// buttons steer the car; touching an obstacle stops the track for two
// seconds and restarts it from its first frame. From frame 254 on nothing
// can crash, and frame 291 ends the game.
class CarDodge : public Clip {
 public:
  static constexpr int kStep = 4;
  static constexpr double kLeftLimit = -170, kRightLimit = 180;
  static constexpr int kCrashMs = 2000;
  static constexpr int kFinish = 254;

  bool left() const { return onev1_; }
  bool right() const { return onev2_; }
  bool driving() const { return registered_; }
  int crashes() const { return crashes_; }

 private:
  void init() override {
    static std::atomic<int> serial{0};
    releaseKey_ = "click_fun1#" + std::to_string(++serial);
    setFrameScript(1, [this] { stop(); });
    after(100, [this] { startfun(); });
  }

  void startfun() {
    for (const char* s : {"s1", "s2"}) {
      Clip& b = at(s);
      b.setHandCursor(true);
      b.on(stage::Ev::Press, this, "click_fun",
           [this](stage::PointerEvent& e) { click_fun(*e.currentTarget); });
    }
    listen();
  }

  void click_fun(Clip& b) {
    bool leftBtn = b.name() == "s1";
    onev1_ = leftBtn;
    onev2_ = !leftBtn;
  }

  // The release handler answers anywhere on the screen; a stage listener
  // outlives its owner, so it checks that the game is still shown.
  void listen() {
    registered_ = true;
    stage().onEnterFrame(this, "callFun", [this] { callFun(); });
    std::weak_ptr<Clip> self = weak_from_this();
    stage().on(stage::StageEv::Release, this, releaseKey_, [this, self] {
      auto keep = self.lock();
      if (!keep || !keep->alive()) return;
      onev1_ = onev2_ = false;
    });
  }

  void unlisten() {
    registered_ = false;
    stage().offEnterFrame(this, "callFun");
    stage().off(stage::StageEv::Release, this, releaseKey_);
  }

  void callFun() {
    if (!registered_) return;
    Clip& car = at("car");
    Clip& track = at("mcc");
    Clip& box = car.at("hit");
    for (int k = 1; k <= 4; ++k) {
      Clip* d = track.findPath("mn.d" + std::to_string(k));
      if (d && d->visible() && d->hitTestObject(box)) {
        crash(track, car);
        break;
      }
    }
    if (onev1_ && car.x() >= kLeftLimit) car.setX(car.x() - kStep);
    if (onev2_ && car.x() <= kRightLimit) car.setX(car.x() + kStep);
    if (registered_ && track.currentFrame() >= kFinish) unlisten();
  }

  void crash(Clip& track, Clip& car) {
    ++crashes_;
    track.stop();
    car.gotoAndStop(2);
    unlisten();
    after(kCrashMs, [this] {
      at("car").gotoAndStop(1);
      at("mcc").gotoAndPlay(1);
      listen();
    });
  }

  bool onev1_ = false, onev2_ = false;
  bool registered_ = false;
  int crashes_ = 0;
  std::string releaseKey_;
};

// The track: its frames move the four obstacles down the road (each crosses
// it once, in its own lane and time); its last frame ends the game.
class Track : public Clip {
 public:
  struct Run {
    double lane;
    int from;  // first frame on the road
  };
  static constexpr Run kRuns[4] = {{0, 1}, {-150, 60}, {100, 110}, {150, 170}};
  static constexpr int kCross = 90;  // frames from the top of the road to its bottom
  // Each obstacle comes from above the road and leaves below it; it shows
  // only while wholly on the road (half the road's height less half its
  // own), so that nothing is drawn over the room beyond the road's edges.
  static constexpr double kOnRoad = 270 - 35;

 private:
  void init() override {
    for (int f = 1; f <= totalFrames(); ++f) setFrameScript(f, [this, f] { place(f); });
    setFrameScript(totalFrames(), [this] {
      stop();
      setRoomFlag(*this, "open16");
      showView(*this, "zoom35");
    });
  }

  void place(int f) {
    for (int k = 0; k < 4; ++k) {
      Clip* d = findPath("mn.d" + std::to_string(k + 1));
      if (!d) continue;
      const Run& r = kRuns[k];
      bool run = f >= r.from && f <= r.from + kCross;
      double y = run ? -330 + 660.0 * (f - r.from) / kCross : -400;
      d->setVisible(run && std::abs(y) <= kOnRoad);
      d->setPos(r.lane, y);
    }
  }
};

// The wheel box's buttons play their press and come to rest.
class WheelButton : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
  }
};

const bool registered = [] {
  auto& reg = stage::Registry::global();
  reg.add("level7_soll6", [] { return std::make_shared<Soll6>(); });
  reg.add("level7_soll7", [] { return std::make_shared<Soll7>(); });
  reg.add("level7_cardodge", [] { return std::make_shared<CarDodge>(); });
  reg.add("Symbol27copy2_350", [] { return std::make_shared<Track>(); });
  reg.add("level7_wheelbtn", [] { return std::make_shared<WheelButton>(); });
  return true;
}();

}  // namespace
}  // namespace level7
