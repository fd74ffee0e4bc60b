// Room 10's props: the cloth, the cupboards and their far copies, the CD
// cases and the box inside item panels, the two opening cupboards and the
// exit door. A prop keeps no state but its frame; all progress is the
// room's flags, set here and read by the room's view set-ups.
#include "rooms/level10/props.h"

#include <vector>

#include "rooms/level10/level10.h"
#include "rooms/shared/holder.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

namespace props {

stage::Clip& room(const stage::Clip& prop) {
  if (auto* m = prop.stage().rootAs<shell::Main>()) return m->bgClip();
  return prop.stage().standIn();
}

bool roomFlag(const stage::Clip& prop, const std::string& name) { return room(prop).flag(name); }

void setRoomFlag(const stage::Clip& prop, const std::string& name) { room(prop).setFlag(name); }

void showView(const stage::Clip& prop, const std::string& label) {
  if (engine::Room* r = engine::Room::current(prop)) r->showView(label);
}

void onPress(stage::Clip& child, const void* owner, const std::string& key,
             std::function<void()> fn) {
  child.setHandCursor(true);
  child.on(stage::Ev::Press, owner, key, [fn = std::move(fn)](stage::PointerEvent&) { fn(); });
}

void offer(stage::Clip& prop, int item) {
  std::string k = std::to_string(item);
  stage::Clip& object = prop.at("object" + k);
  engine::Room* r = engine::Room::current(prop);
  if (object.isStandIn() || !r) return;
  r->wirePickup(object);
  if (r->flag("n" + k)) object.setVisible(false);
}

void hideTaken(stage::Clip& prop, int item) {
  std::string k = std::to_string(item);
  stage::Clip& object = prop.at("object" + k);
  if (roomFlag(prop, "n" + k)) object.setVisible(false);
}

}  // namespace props

namespace {

using stage::Clip;

// The cloth in view "s1": lifted by a press, then a way to what it covered.
class Cloth : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      props::onPress(at("cloth1"), this, "cloth1", [this] {
        props::setRoomFlag(*this, "ph1");
        gotoAndStop(2);
      });
    });
    setFrameScript(2, [this] {
      stop();
      props::onPress(at("cloth2"), this, "cloth2", [this] { props::showView(*this, "s2"); });
    });
  }
};

// The cupboard door in view "s4", opened by the shape lock.
class CupboardDoor : public Holder {
 public:
  CupboardDoor() : Holder(6) {}
};

// The box cupboard in view "s10": opened by a press on its own handle.
class BoxCupboard : public Holder {
 public:
  BoxCupboard() : Holder(10) {}
  void init() override {
    Holder::init();
    setFrameScript(1, [this] {
      props::onPress(at("openclick"), this, "openclick", [this] {
        props::setRoomFlag(*this, "ph18");
        gotoAndStop(2);
      });
    });
  }
};

// The locked cupboard in view "s9": open at frame 4, which also ends the
// cover that the use of item 7 put up.
class LockedCupboard : public Clip {
 public:
  void init() override {
    for (int f = 1; f <= 3; ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(4, [this] {
      stop();
      props::offer(*this, 8);
      props::offer(*this, 9);
      Level10::releaseCover(*this);
    });
  }
};

// Far copies in wide views: their last frame shows the container open and
// hides what has been taken from it; nothing in them answers a press.
class DisplayCopy : public Clip {
 public:
  explicit DisplayCopy(std::vector<int> items) : items_(std::move(items)) {}
  void init() override {
    for (int f = 1; f < totalFrames(); ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(totalFrames(), [this] {
      stop();
      for (int k : items_) props::hideTaken(*this, k);
    });
  }

 private:
  std::vector<int> items_;
};

class Cnk3099 : public DisplayCopy {
 public:
  Cnk3099() : DisplayCopy({6}) {}
};
class Gfrg3135 : public DisplayCopy {
 public:
  Gfrg3135() : DisplayCopy({7}) {}
};
class Ascopy23108 : public DisplayCopy {
 public:
  Ascopy23108() : DisplayCopy({8, 9}) {}
};
class Aser3115 : public DisplayCopy {
 public:
  Aser3115() : DisplayCopy({10}) {}
};

// A CD case inside an item panel: pressed open, it offers its CD.
class CdCase : public Clip {
 public:
  CdCase(std::string closed, std::string flag, int cd)
      : closed_(std::move(closed)), flag_(std::move(flag)), cd_(cd) {}
  void init() override {
    setFrameScript(1, [this] {
      stop();
      props::onPress(at(closed_), this, closed_, [this] {
        props::setRoomFlag(*this, flag_);
        gotoAndStop(2);
      });
    });
    setFrameScript(2, [this] {
      stop();
      props::offer(*this, cd_);
    });
  }

 private:
  std::string closed_, flag_;
  int cd_;
};

class Bhtr3197 : public CdCase {
 public:
  Bhtr3197() : CdCase("greencd", "ph4", 12) {}
};
class I7893219 : public CdCase {
 public:
  I7893219() : CdCase("yellowcd", "ph5", 13) {}
};
class Htryh3215 : public CdCase {
 public:
  Htryh3215() : CdCase("violetcd", "ph6", 14) {}
};
class Hj3204 : public CdCase {
 public:
  Hj3204() : CdCase("orangecd", "ph7", 15) {}
};

// The box in item panel 4: its lock face opens onto the dial lock (frame 2,
// made afresh each time), which opens the box (frame 3).
class Box : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      props::onPress(at("numm"), this, "numm", [this] {
        props::setRoomFlag(*this, "ph17");
        gotoAndStop(2);
      });
    });
    setFrameScript(2, [this] { stop(); });
    setFrameScript(3, [this] {
      stop();
      props::offer(*this, 11);
    });
  }
};

// An opening cupboard or door: a use row puts up the cover and shows frame
// 2; two steps of 300 ms later the room shows the view where it stands
// open, whose prop takes the cover down.
class Opening : public Clip {
 public:
  explicit Opening(std::string view) : view_(std::move(view)) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    auto arrive = [view = view_](engine::Room& r) { r.showView(view); };
    setFrameScript(2, [this, arrive] {
      stop();
      Level10::startRun(*this);
      Level10::step(*this, 300, 3, 300, arrive);
    });
    setFrameScript(3, [this, arrive] {
      stop();
      Level10::step(*this, 300, 0, 0, arrive);
    });
  }

 private:
  std::string view_;
};

// The locked cupboard's opening in view "s21"; its frame 4 (shown once
// item 7 was used) stands open like the cupboard in "s9".
class Ki8ok3280 : public Opening {
 public:
  Ki8ok3280() : Opening("s9") {}
  void init() override {
    Opening::init();
    setFrameScript(4, [this] {
      stop();
      props::offer(*this, 8);
      props::offer(*this, 9);
      Level10::releaseCover(*this);
    });
  }
};

// The exit door's opening in view "s22".
class Yuh56873282 : public Opening {
 public:
  Yuh56873282() : Opening("s19") {}
  void init() override {
    Opening::init();
    setFrameScript(4, [this] { stop(); });
  }
};

// The exit door in view "s19": open at frame 3, where a last press
// completes the room at frame 4.
class ExitDoor : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] { stop(); });
    setFrameScript(3, [this] {
      stop();
      Level10::releaseCover(*this);
      props::onPress(at("escapeway"), this, "escapeway", [this] {
        props::setRoomFlag(*this, "ph19");
        gotoAndStop(4);
      });
    });
    setFrameScript(4, [this] {
      stop();
      stage::Clip& r = props::room(*this);
      r.at("stop_mc").setVisible(true);
      r.at("backbtn").setVisible(false);
      // The room that holds the door completes (once: a second showing of
      // this frame finds it completed).
      for (Clip* p = parent(); p; p = p->parent())
        if (auto* room = dynamic_cast<engine::Room*>(p)) return room->complete();
      if (engine::Room* room = engine::Room::current(*this)) room->complete();
    });
  }
};

}  // namespace

VM_DESIGN(Cloth, "_oip__3231");
VM_DESIGN(CupboardDoor, "_iop_p_3235");
VM_DESIGN(BoxCupboard, "lp090p_3253");
VM_DESIGN(LockedCupboard, "liop_l_3250");
VM_DESIGN(Cnk3099, "cnk_3099");
VM_DESIGN(Gfrg3135, "gfrg_3135");
VM_DESIGN(Ascopy23108, "ascopy2_3108");
VM_DESIGN(Aser3115, "aser_3115");
VM_DESIGN(Bhtr3197, "bhtr_3197");
VM_DESIGN(I7893219, "i789_3219");
VM_DESIGN(Htryh3215, "htryh_3215");
VM_DESIGN(Hj3204, "hj_3204");
VM_DESIGN(Box, "ju76i_3208");
VM_DESIGN(Ki8ok3280, "ki8ok_3280");
VM_DESIGN(Yuh56873282, "yuh5687_3282");
VM_DESIGN(ExitDoor, "kuyik_3261");

}  // namespace rooms
