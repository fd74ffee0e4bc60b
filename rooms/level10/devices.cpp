// Room 10's devices: the tv close-up, the CD player inside the tv picture,
// the phone inside item panel 3, the console `system1` with its keypad (and
// its far copy), and the signal tower on the console. Their timed runs are
// stepped through the room (see level10.h), so a run always ends.
#include <string>

#include "rooms/level10/level10.h"
#include "rooms/level10/props.h"
#include "stage/stage.h"

namespace rooms {

namespace {

using engine::Room;
using stage::Clip;

// The tv close-up in view "s6": plugged in (frame 2), switched on (frame 4).
class TvCloseUp : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      props::onPress(at("buttclick"), this, "buttclick", [this] {
        props::setRoomFlag(*this, "ph8");
        gotoAndStop(4);
      });
    });
    setFrameScript(3, [this] { stop(); });
    setFrameScript(4, [this] {
      stop();
      Level10::releaseCover(*this);
      props::onPress(at("buttclick1"), this, "buttclick1",
                     [this] { props::showView(*this, "s43"); });
    });
  }
};

// The CD player inside the tv picture of view "s20". A CD's use row shows
// its start frame; 500 ms later its end frame shows the CD's icon again.
class CdPlayer : public Clip {
 public:
  struct Cd {
    int item, start, end, picture;  // picture: the tv picture's frame
  };
  static constexpr Cd kCds[] = {{15, 2, 3, 5}, {12, 4, 5, 6}, {13, 6, 7, 7}, {14, 8, 9, 8}};

  void init() override {
    setFrameScript(1, [this] { stop(); });
    for (const Cd& cd : kCds) {
      setFrameScript(cd.start, [this, cd] {
        stop();
        Level10::startRun(*this);
        Level10::step(*this, 500, cd.end, 0, [cd](Room& r) { played(r, cd.item); });
        tvPicture(cd.picture);
      });
      setFrameScript(cd.end, [this, cd] {
        stop();
        Level10::finishRun(*this);
        Level10::releaseCover(*this);
        tvPicture(cd.picture);
        if (Room* r = Room::current(*this)) showIcon(*r, cd.item);
      });
    }
  }

 private:
  void tvPicture(int frame) {
    if (Room* r = Room::current(*this)) r->at("tv").gotoAndStop(frame);
  }
  // Only a CD still in the bar comes back: one that a removal took out
  // while it played stays gone.
  static void showIcon(Room& r, int item) {
    if (r.inventory().held(item)) r.icon(item).setVisible(true);
  }
  // The end of a run whose player was discarded: what the end frame does
  // to the room.
  static void played(Room& r, int item) {
    showIcon(r, item);
    if (auto* l = dynamic_cast<Level10*>(&r)) l->hideCoverIfIdle();
  }
};

// The phone, content of item panel 3 for the life of the room: switched on
// once the tower stands, a 900 ms start-up under the cover, then five
// messages read one by one.
class Phone : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      props::onPress(at("phoneclick"), this, "phoneclick", [this] {
        if (!props::roomFlag(*this, "ph10")) return;
        props::setRoomFlag(*this, "ph11");
        gotoAndStop(2);
      });
    });
    auto coverDown = [](Room& r) {
      if (auto* l = dynamic_cast<Level10*>(&r)) l->hideCoverIfIdle();
    };
    setFrameScript(2, [this, coverDown] {
      stop();
      Level10::startRun(*this);
      Level10::step(*this, 300, 3, 600, coverDown);
    });
    setFrameScript(3, [this, coverDown] {
      stop();
      Level10::step(*this, 300, 4, 300, coverDown);
    });
    setFrameScript(4, [this, coverDown] {
      stop();
      Level10::step(*this, 300, 5, 0, coverDown);
    });
    static const char* kMessages[] = {"msgclick", "msgclick1", "msgclick2", "msgclick3",
                                      "msgclick4"};
    static const char* kRead[] = {"ph16", "ph12", "ph13", "ph14", "ph15"};
    for (int i = 0; i < 5; ++i) {
      int frame = 5 + i;
      setFrameScript(frame, [this, i, frame] {
        stop();
        if (frame == 5) {
          Level10::finishRun(*this);
          Level10::releaseCover(*this);
        }
        std::string key = kMessages[i];
        props::onPress(at(key), this, key, [this, i, frame] {
          props::setRoomFlag(*this, kRead[i]);
          gotoAndStop(frame + 1);
        });
      });
    }
    setFrameScript(10, [this] {
      stop();
      Level10::releaseCover(*this);
    });
  }
};

// Frame 3 of the console and of its copy: the tower rises while the signal
// has not been raised yet, and stands at once afterwards.
void towerSetUp(Clip& console) {
  Clip& tower = console.at_path("signaltower1.signaltower");
  tower.gotoAndStop(props::roomFlag(console, "ph10") ? 5 : 2);
}

// The console in view "s14": the keypad (frame 1), the swipe order puzzle
// (frame 2), the signal tower (frame 3).
class Console : public Clip {
 public:
  static constexpr const char* kCode = "7486";
  static constexpr int kMaxDigits = 5;

  void init() override {
    setFrameScript(1, [this] {
      stop();
      set("ccnt", 0);
      for (int k = 1; k <= 9; ++k) {
        std::string key = "g" + std::to_string(k);
        props::onPress(at(key), this, key, [this, k] { digit(k); });
      }
      props::onPress(at("clr"), this, "clr", [this] {
        set("ccnt", 0);
        at("letter_txt").setText("");
      });
    });
    setFrameScript(2, [this] { stop(); });
    setFrameScript(3, [this] {
      stop();
      towerSetUp(*this);
    });
  }

 private:
  void digit(int k) {
    int n = static_cast<int>(get("ccnt").asNumber()) + 1;
    set("ccnt", n);
    Clip& display = at("letter_txt");
    if (n <= kMaxDigits) display.setText(display.text() + std::to_string(k));
    if (display.text() != kCode || !props::roomFlag(*this, "ph3")) return;
    props::setRoomFlag(*this, "ph9");
    if (Room* r = Room::current(*this)) r->freefun(2);
    gotoAndStop(2);
  }
};

// The console's far copy in views "bg1" and "s13": pictures only, but its
// frame 3 raises the tower as the console's does.
class ConsoleCopy : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] { stop(); });
    setFrameScript(3, [this] {
      stop();
      towerSetUp(*this);
    });
  }
};

// The signal tower: a 1000 ms rise under the cover; standing, it raises the
// room's signal.
class SignalTower : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    auto raised = [](Room& r) {
      r.setFlag("ph10");
      if (auto* l = dynamic_cast<Level10*>(&r)) l->hideCoverIfIdle();
    };
    setFrameScript(2, [this, raised] {
      stop();
      Level10::startRun(*this);
      Level10::step(*this, 400, 3, 600, raised);
    });
    setFrameScript(3, [this, raised] {
      stop();
      Level10::step(*this, 300, 4, 300, raised);
    });
    setFrameScript(4, [this, raised] {
      stop();
      Level10::step(*this, 300, 5, 0, raised);
    });
    setFrameScript(5, [this] {
      stop();
      Level10::finishRun(*this);
      Level10::releaseCover(*this);
      props::setRoomFlag(*this, "ph10");
    });
  }
};

}  // namespace

VM_DESIGN(TvCloseUp, "jkuyikju_3237");
VM_DESIGN(CdPlayer, "kyo_3269");
VM_DESIGN(Phone, "htyh_3223");
VM_DESIGN(Console, "kui8ol_3256");
VM_DESIGN(ConsoleCopy, "sys_3119");
VM_DESIGN(SignalTower, "bzl_2886");

}  // namespace rooms
