// Room 4's props: the switch box and its far copy, the ball lamp, the danger
// box and the holders of objects 4, 5, 7, 8 and 9. Each reaches the room
// only through the shell's bgClip, by member name.
#include "rooms/engines/flag_engine.h"
#include "rooms/shared/holder.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace rooms::level4 {

namespace {

stage::Clip& roomOf(const stage::Clip& c) {
  if (auto* m = c.stage().rootAs<shell::Main>()) return m->bgClip();
  return c.stage().standIn();
}

// The switch box: shut (its lid `hit` is the room's use target), open with
// the switch `s_mc`, switched on.
class SwitchBox : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      stage::Clip& s = at("s_mc");
      s.setHandCursor(true);
      s.on(stage::Ev::Press, this, "s_mcfun", [this](stage::PointerEvent&) { s_mcfun(); });
      if (roomOf(*this).flag("ph2")) gotoAndStop(3);
    });
    setFrameScript(3, [this] { stop(); });
  }

 private:
  void s_mcfun() {
    stage::Clip& s = at("s_mc");
    s.off(stage::Ev::Press, this, "s_mcfun");
    s.setHandCursor(false);
    roomOf(*this).setFlag("ph2");
    gotoAndStop(3);
    // Owned by the box: leaving the view first drops the walk to the lamp.
    after(200, [this] {  // lightfu
      if (auto* r = flag::FlagRoom::current(*this)) r->showView("s3");
    });
  }
};

// The far copy of the switch box: open shows on, once the light is on.
class SwitchCopy : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      if (roomOf(*this).flag("ph2")) gotoAndStop(3);
    });
    setFrameScript(3, [this] { stop(); });
  }
};

// The ball lamp: lit, it lets the colour drawer's lock open.
class BallLamp : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      roomOf(*this).setFlag("ph3");
    });
  }
};

// The danger box: shut with `hit`; opening gives the back button back and
// goes on to open 300 ms later; open shows the board, open itself once its
// puzzle is solved.
class DangerBox : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      after(300, [this] {  // key_mcfun
        if (auto* r = flag::FlagRoom::current(*this)) r->backBtnVisible(true);
        gotoAndStop(3);
      });
    });
    setFrameScript(3, [this] {
      stop();
      stage::Clip& room = roomOf(*this);
      room.setFlag("ph5");
      if (room.flag("ph11")) at("board_mc").gotoAndStop(3);
    });
  }
};

template <int K, int Open>
class Holds : public rooms::Holder {
 public:
  Holds() : Holder(K, Open) {}
};
using Holds4 = Holds<4, 2>;
using Holds5 = Holds<5, 3>;  // the key drawer, with a frame between
using Holds7 = Holds<7, 3>;  // the board, whose frame 1 is its puzzle
using Holds8 = Holds<8, 2>;
using Holds9 = Holds<9, 2>;

// The far copy of the object-8 drawer: its object only shows whether it is
// still there, and takes no press.
class NumberDrawerCopy : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      if (roomOf(*this).flag("n8")) at("object8").setVisible(false);
    });
  }
};

}  // namespace

VM_DESIGN(SwitchBox, "kjkygkj_1526");
VM_DESIGN(SwitchCopy, "kkhgkhg_1345");
VM_DESIGN(BallLamp, "jyj_1529");
VM_DESIGN(DangerBox, "v__1382");
VM_DESIGN(Holds4, "nmng_1365");
VM_DESIGN(Holds5, "nncvncvbcvzb_1294");
VM_DESIGN(Holds7, "khgjfgjufrhjcopy_1387");
VM_DESIGN(Holds8, "fhndcopy_1535");
VM_DESIGN(Holds9, "kjhhgxksxhmk_1328");
VM_DESIGN(NumberDrawerCopy, "fhnd_1314");

}  // namespace rooms::level4
