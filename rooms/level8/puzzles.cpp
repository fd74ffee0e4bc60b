// Room 8's puzzles in "systempg" and "timepg": the letter keyboard, the
// number keypad and the clock whose two hands are dragged onto their marks.
// Each is made afresh on every entry into its view; a step it has pending
// dies with it when the view is left.
#include <cmath>

#include "rooms/level8/level8.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace level8 {

namespace {

using stage::Ev;
using stage::PointerEvent;

// ---- the letter keyboard: V, A, N, E since the last clear, with item 8's
// panel advanced, opens it.
class Keyboard : public Prop {
 public:
  static constexpr int kTarget[5] = {0, 22, 1, 14, 5};  // by position 1..4: "VANE"

  void init() override {
    set("cntv", 0);
    set("cout2", 1);
    setFrameScript(1, [this] {
      stop();
      armKeys();
      control("backspace", [this] { backspacefun(); });
      if (roomFlag("t7")) gotoAndStop(2);
    });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag("t7");
      offer("thing6");
    });
  }

 private:
  void armKeys() {
    for (int n = 1; n <= 26; ++n) {
      stage::Clip& k = at("k" + std::to_string(n));
      k.setHandCursor(true);
      k.on(Ev::Press, this, "clik_fun3", [this, n](PointerEvent&) { clik_fun3(n); });
    }
  }
  void disarmKeys() {
    for (int n = 1; n <= 26; ++n) {
      stage::Clip& k = at("k" + std::to_string(n));
      k.setHandCursor(false);
      k.off(Ev::Press, this, "clik_fun3");
    }
  }
  void clik_fun3(int n) {
    int cntv = int(get("cntv").asNumber()) + 1;
    int cout2 = int(get("cout2").asNumber());
    set("cntv", cntv);
    stage::Clip& txt = at("key_txt");
    txt.setText(txt.text() + char('A' + n - 1));
    if (cout2 <= 4 && n == kTarget[cout2]) {
      set("cout2", ++cout2);
      if (cntv == 4 && cout2 == 5 && roomFlag("a2")) accepted();
    }
  }
  void backspacefun() {
    set("cntv", 0);
    set("cout2", 1);
    at("key_txt").setText("");
    armKeys();
  }
  void accepted() {
    disarmKeys();
    interAd();
    after(100, [this] {
      if (!roomFlag("a2")) return;
      setRoomFlag("f4");
      if (Level8* r = room()) r->freefun1();
      gotoAndStop(2);
    });
  }
};
VM_DESIGN(Keyboard, "keyboard");

// ---- the keypad on the monitor: "1552", once the note was read, unlocks it.
class Keypad : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      set("ntext", 0);
      stage::Clip& keys = at("phone_mc");
      for (int d = 0; d <= 9; ++d) {
        stage::Clip& k = keys.at("kl" + std::to_string(d));
        k.setHandCursor(true);
        k.on(Ev::Press, this, "buttonfun", [this, d](PointerEvent&) { buttonfun(d); });
      }
      stage::Clip& c = keys.at("clear_mc");
      c.setHandCursor(true);
      c.on(Ev::Press, this, "clearfun", [this](PointerEvent&) { clearfun(); });
    });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag("open7");
      setRoomFlag("r12");
    });
  }

 private:
  void buttonfun(int d) {
    int n = int(get("ntext").asNumber());
    if (n >= 4) return;
    stage::Clip& txt = at("pwd_txt");
    if (n == 0) txt.setText("");
    set("ntext", n + 1);
    txt.setText(txt.text() + std::to_string(d));
    if (roomFlag("f1") && txt.text() == "1552") accepted();
  }
  void clearfun() {
    set("ntext", 0);
    at("pwd_txt").setText("");
  }
  void accepted() {
    stage::Clip& c = at("phone_mc").at("clear_mc");
    c.off(Ev::Press, this, "clearfun");
    c.setHandCursor(false);
    setRoomFlag("ph20");
    interAd();
    after(100, [this] {
      if (!roomFlag("ph20")) return;
      setRoomFlag("f3");
      if (Level8* r = room()) r->freefun();
      gotoAndStop(2);
    });
  }
};
VM_DESIGN(Keypad, "reherrehcopy2_3030");

// ---- the clock: each hand follows the pointer from a press on it until
// the first release after a movement; a hand released over its mark is set.
class Clock : public Prop {
 public:
  void init() override {
    setFlag("count1", false);
    setFlag("count2", false);
    setFrameScript(1, [this] {
      stop();
      startfun();
    });
    setFrameScript(2, [this] {
      stop();
      endDrag();
      setRoomFlag("open9");
      offer("thing14");
    });
  }

 private:
  struct Hand {
    const char* name;
    const char* mark;
    const char* count;
    double offset;  // rotation = pointer angle + offset
  };
  static constexpr Hand kBig{"big", "hit1", "count1", -90};
  static constexpr Hand kSmall{"small", "hit2", "count2", 160};

  void startfun() {
    arm(kBig);
    arm(kSmall);
  }
  void arm(const Hand& h) {
    stage::Clip& c = at(h.name);
    c.setHandCursor(true);
    c.on(Ev::Press, this, "strokeFunc", [this, &h](PointerEvent&) { stroke(h); });
  }
  void disarm(const Hand& h) {
    stage::Clip& c = at(h.name);
    c.setHandCursor(false);
    c.off(Ev::Press, this, "strokeFunc");
  }
  void stroke(const Hand& h) {
    if (dragging_) return;
    setFlag(h.count, false);
    disarm(h);
    dragging_ = &h;
    moved_ = false;
    // Every movement anywhere turns the hand: the shell sees them all.
    std::weak_ptr<stage::Clip> self = weak_from_this();
    stage().root()->on(Ev::Move, &kOwner, key_, [self, this](PointerEvent&) {
      if (auto s = self.lock(); s && s->alive()) movefun();
    });
  }
  void movefun() {
    if (!dragging_) return;
    stage::Clip& hand = at(dragging_->name);
    stage::Point p = globalToLocal(stage().pointer());
    double a = std::atan2(p.y - hand.y(), p.x - hand.x()) * 180.0 / M_PI;
    hand.setRotation(std::floor(a + 0.5) + dragging_->offset);
    if (!moved_) {
      moved_ = true;
      std::weak_ptr<stage::Clip> self = weak_from_this();
      stage().on(stage::StageEv::Release, &kOwner, key_, [self, this] {
        if (auto s = self.lock(); s && s->alive()) upfun();
      });
    }
  }
  void upfun() {
    const Hand* h = dragging_;
    endDrag();
    if (!h) return;
    auto hand = at(h->name).bounds(), mark = at(h->mark).bounds();
    setFlag(h->count, hand && mark && hand->overlaps(*mark));
    if (flag("count1") && flag("count2"))
      finalfun();
    else
      startfun();
  }
  void endDrag() {
    dragging_ = nullptr;
    if (stage::Clip* root = stage().root()) root->off(Ev::Move, &kOwner, key_);
    stage().off(stage::StageEv::Release, &kOwner, key_);
  }
  void finalfun() {
    at(kBig.name).setHandCursor(false);
    at(kSmall.name).setHandCursor(false);
    after(100, [this] {
      // Once opened it stays so: a second finish within the delay adds nothing.
      if (!roomFlag("r12") || currentFrame() != 1) return;
      gotoAndStop(2);
      setRoomFlag("r13");
      interAd();
    });
  }

  // The shell's and the stage's handlers outlive a clock discarded during a
  // drag (they then find it gone and do nothing), so each clock has keys of
  // its own that a later clock never reuses.
  static inline const char kOwner = 0;
  static inline int serial_ = 0;
  std::string key_ = "clockfn" + std::to_string(++serial_);
  const Hand* dragging_ = nullptr;
  bool moved_ = false;
};
VM_DESIGN(Clock, "clockfn");

}  // namespace

}  // namespace level8
