// Room 7's props: the places that take a use and then change state, the
// compartments that open by a lock's flag, the doors and the wheel box.
// Each is made afresh on its view's entry; its first frame brings it to the
// state the room's flags record. Timed steps are the prop's own delays, so
// they die with it when its view is left.
#include <string>
#include <vector>

#include "rooms/level7/room7.h"
#include "stage/stage.h"

namespace level7 {
namespace {

using stage::Clip;

class Prop : public Clip {
 protected:
  bool flag(const std::string& f) const { return roomFlag(*this, f); }
  void target(const std::string& name) { wireTarget(*this, at(name)); }
  void pickup(const std::string& name) { wirePickup(*this, at(name)); }
  void click(const std::string& name, std::function<void()> fn) {
    onClick(*this, at(name), name, std::move(fn));
  }
};

// The safe on "zoom7": the handle (item 15) goes in, a click turns it, the
// door swings open over 600 ms and the room shows its inside, "zoom8".
class Place1 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj1");
      if (flag("use1")) gotoAndStop(5);
    });
    setFrameScript(2, [this] {
      setBack(*this, false);
      click("zss1", [this] {
        setCover(*this, true);
        gotoAndStop(3);
      });
    });
    setFrameScript(3, [this] { after(300, [this] { gotoAndStop(4); }); });
    setFrameScript(4, [this] {
      after(300, [this] {
        setCover(*this, false);
        showView(*this, "zoom8");
      });
    });
    setFrameScript(5, [this] { pickup("thing2"); });
  }
};

// The chest on "zoom27": the key (item 14) opens it over 600 ms.
class Place2 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj2");
      if (flag("use2")) gotoAndStop(4);
    });
    setFrameScript(2, [this] {
      setCover(*this, true);
      after(300, [this] { gotoAndStop(3); });
    });
    setFrameScript(3, [this] {
      after(300, [this] {
        setCover(*this, false);
        gotoAndStop(4);
      });
    });
    setFrameScript(4, [this] { pickup("thing3"); });
  }
};

// The frame on "zoom32": nine cells for the pieces 18 to 26, then the tile
// swap, then the opened back with items 8 and 4.
class Place3 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj3");
      bool all = true;
      for (int c = 1; c <= 9; ++c) {
        bool placed = flag("use" + std::to_string(c + 2));
        if (placed) at_path("puz.c" + std::to_string(c)).setAlpha(1);
        all = all && placed;
      }
      if (all) gotoAndStop(2);
    });
    setFrameScript(2, [this] {
      if (flag("open9")) gotoAndStop(3);
    });
    setFrameScript(3, [this] {
      pickup("thing8");
      pickup("thing4");
    });
  }
};

// The fuse box on "zoom35": the fuse (item 9) in, the lid shut, the cap
// (item 8) on, and the power comes on over 600 ms.
class Place12 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj12");
      if (flag("use13")) gotoAndStop(6);
    });
    setFrameScript(2, [this] { click("zss1", [this] { gotoAndStop(3); }); });
    setFrameScript(3, [this] {
      target("hitstobj13");
      if (flag("use13")) gotoAndStop(6);
    });
    setFrameScript(4, [this] {
      setCover(*this, true);
      after(300, [this] { gotoAndStop(5); });
    });
    setFrameScript(5, [this] {
      after(300, [this] {
        setCover(*this, false);
        gotoAndStop(6);
      });
    });
  }
};

// The screen on "zoom35": the plug (item 16) in, and it leads to the car
// game until the game has been finished.
class Place14 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj14");
      if (flag("use14")) gotoAndStop(3);
      if (flag("open16")) gotoAndStop(4);
    });
    setFrameScript(2, [this] { after(300, [this] { gotoAndStop(3); }); });
    setFrameScript(3, [this] { click("zss1", [this] { showView(*this, "zoom36"); }); });
  }
};

// The crank box on "zoom40": the crank (item 11) in, six turns, and it
// offers items 6, 12 and 13.
class Place15 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target("hitstobj15");
      if (flag("use15")) gotoAndStop(2);
      if (flag("use16")) gotoAndStop(8);
    });
    for (int f = 2; f <= 7; ++f)
      setFrameScript(f, [this] {
        click("zss1", [this] {
          if (currentFrame() >= 2 && currentFrame() < 8) gotoAndStop(currentFrame() + 1);
        });
      });
    setFrameScript(8, [this] {
      stop();
      setRoomFlag(*this, "use16");
      pickup("thing6");
      pickup("thing12");
      pickup("thing13");
    });
  }
};

// The door on "zoom45": readied by the ten buttons, unlocked by the key
// (item 17); once the door behind it has been opened it ends the level.
class Place17 : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (flag("open7")) gotoAndStop(2);
      if (flag("open18")) gotoAndStop(4);
    });
    setFrameScript(2, [this] {
      target("hitstobj17");
      if (flag("use17")) gotoAndStop(3);
    });
    setFrameScript(3, [this] { click("zss1", [this] { showView(*this, "zoom49"); }); });
    setFrameScript(4, [this] {
      setBack(*this, false);
      // The way out is taken: nothing on the wall leads elsewhere while the
      // level-complete screen is on its way.
      for (const char* h : {"zss1", "zss2", "zss3"})
        if (Clip* z = room(*this).find(h)) z->setVisible(false);
      complete(*this);
    });
  }
};

// The exit door on "zoom49": a click opens it and 200 ms later the room
// shows the door wall again, where the level ends.
class ExitDoor : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (flag("open7")) gotoAndStop(2);
    });
    setFrameScript(2, [this] {
      target("hitstobj17");
      if (flag("use17")) gotoAndStop(3);
    });
    setFrameScript(3, [this] {
      click("zss1", [this] {
        // One opening: a second click within the 200 ms adds no second return.
        at("zss1").off(stage::Ev::Click, this, "zss1");
        setRoomFlag(*this, "open18");
        after(200, [this] { showView(*this, "zoom45"); });
      });
    });
  }
};

// A compartment: shut on frame 1; open, with its pick-ups, once its flag is
// set.
class Compartment : public Prop {
 public:
  Compartment(std::string flag, int openFrame) : flag_(std::move(flag)), open_(openFrame) {}

 private:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (flag(flag_)) gotoAndStop(open_);
    });
    setFrameScript(open_, [this] {
      stop();
      for (auto& c : children())
        if (c->name().rfind("thing", 0) == 0) wirePickup(*this, *c);
    });
  }
  std::string flag_;
  int open_;
};

// The far copy of the wheel box: open once its lock is solved, showing the
// pieces still inside.
class FarBox : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (flag("open8")) gotoAndStop(3);
    });
    setFrameScript(3, [this] {
      stop();
      if (flag("th23")) at("thing23").setVisible(false);
      if (flag("th21")) at("thing21").setVisible(false);
    });
  }
};

// ---- panel contents: they live as long as the room, so what they show
// stays between openings

// The film reel: the first wind plays to frame 15 (half the code, face 5),
// the second to 32 (all of it, face 10), a third click one frame on. While
// it winds, clicks do nothing.
class Reel : public Prop {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      click("zs1", [this] {
        if (playing()) return;
        int f = currentFrame();
        if (f == 1 || f == 15)
          gotoAndPlay(f + 1);
        else if (f == 32)
          gotoAndStop(33);
      });
    });
    setFrameScript(15, [this] {
      stop();
      setFace(*this, 1, 5);
    });
    setFrameScript(32, [this] {
      stop();
      setFace(*this, 1, 10);
    });
  }
};

// A card turned over by a click: its back sets item K's face to 2.
class Card : public Prop {
 public:
  explicit Card(int item) : item_(item) {}

 private:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      click("zs1", [this] {
        if (currentFrame() < totalFrames()) gotoAndStop(currentFrame() + 1);
      });
    });
    setFrameScript(2, [this] { setFace(*this, item_, 2); });
  }
  int item_;
};

// The dish: the coin drops a crank into it (item 11), and the dish is read.
class Dish : public Prop {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      pickup("thing11");
      setFace(*this, 5, 2);
    });
  }
};

// The gauge: each pin one frame on, its face with it.
class Gauge : public Prop {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] { setFace(*this, 6, 2); });
    setFrameScript(3, [this] { setFace(*this, 6, 3); });
  }
};

template <class T>
void reg(const std::string& design) {
  stage::Registry::global().add(design, [] { return std::make_shared<T>(); });
}

void regCompartment(const std::string& design, const std::string& flag, int openFrame) {
  stage::Registry::global().add(
      design, [flag, openFrame] { return std::make_shared<Compartment>(flag, openFrame); });
}

const bool registered = [] {
  reg<Place1>("Symbol2copy45_194");
  reg<Place2>("cxvv_199");
  reg<Place3>("Symbol9copy22_179");
  reg<Place12>("fsdref_169");
  reg<Place14>("Symbol12copy20_175");
  reg<Place15>("Symbol24copy16_226");
  reg<Place17>("Symbol11copy21_209");
  reg<ExitDoor>("fuyho_368");
  reg<FarBox>("Symbol4copy33_203");
  reg<Reel>("Symbol2copy43_307");
  reg<Dish>("Symbol28copy4_318");
  reg<Gauge>("Symbol1copy52_322");
  auto& r = stage::Registry::global();
  for (const auto& card : std::vector<std::pair<std::string, int>>{{"Symbol3copy33_312", 2},
                                                                   {"dgfedgcopy3_315", 3},
                                                                   {"dgfedgcopy4_324", 4},
                                                                   {"dgfedgcopy5_327", 7}}) {
    int item = card.second;  // a plain copy: not every compiler captures a binding
    r.add(card.first, [item] { return std::make_shared<Card>(item); });
  }

  regCompartment("Symbol1copy56_155", "open1", 2);
  regCompartment("Symbol5copy39_128", "open2", 2);
  regCompartment("Symbol6copy27_162", "open3", 2);
  regCompartment("Symbol10copy22_160", "open4", 2);
  regCompartment("gjj_145", "open5", 2);
  regCompartment("gyhjy_138", "open6", 2);
  regCompartment("Symbol4copy29_340", "open8", 3);
  return true;
}();

}  // namespace
}  // namespace level7
