// Room 9's props: holders, display copies, panel
// contents, animated containers, the monitor `system1` and the exit
// `escapeway`. A prop's state is its frame; it reaches the current room (the
// shell's bgClip) by member name only. The shared holders (fdfxecopy_1248,
// cbvbbbbmbmn103copy3_1288, _8o97_2127) are in rooms/shared.
#include <string>
#include <vector>

#include "engine/exit_clip.h"
#include "engine/room.h"
#include "rooms/shared/holder.h"
#include "stage/stage.h"

namespace rooms {

namespace {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

engine::Room* currentRoom(const Clip& c) { return engine::Room::current(c); }

void hideRoomCover(const Clip& c) {
  if (engine::Room* r = currentRoom(c)) r->at("stop_mc").setVisible(false);
}

// A press handler on a child, with the hand cursor.
void onPress(Clip& owner, const std::string& child, const std::string& key,
             std::function<void()> fn) {
  Clip& c = owner.at(child);
  c.setHandCursor(true);
  c.on(Ev::Press, &owner, key, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

// ---- holders of room 9's own

// The cup cupboard of "s4": its cup opens it (ph1); it offers object1.
class Luiol2121 : public Holder {
 public:
  Luiol2121() : Holder(1) {}
  void init() override {
    Holder::init();
    setFrameScript(1, [this] {
      onPress(*this, "cup1", "cupfun", [this] {
        if (engine::Room* r = currentRoom(*this)) r->setFlag("ph1");
        gotoAndStop(2);
      });
    });
  }
};

// The key cupboard of "s9": opened by the solved tile swap, whose own frame
// showed the room's cover; its open frame hides it again.
class Lol2130 : public Holder {
 public:
  Lol2130() : Holder(8) {}
  void init() override {
    Holder::init();
    setFrameScript(2, [this] { hideRoomCover(*this); });
  }
};

class Llo9o2191 : public Holder {  // `times` of "s17"
 public:
  Llo9o2191() : Holder(10) {}
};

class Hgrtyh2198 : public Holder {  // `boxxcup` of "s20"
 public:
  Hgrtyh2198() : Holder(11) {}
};

// ---- display copies: their last frame hides a taken object; nothing in
// them takes a press.
class DisplayCopy : public Clip {
 public:
  explicit DisplayCopy(int item) : item_(item) {}
  void init() override {
    int last = totalFrames();
    for (int f = 1; f < last; ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(last, [this] {
      stop();
      engine::Room* r = currentRoom(*this);
      std::string k = std::to_string(item_);
      if (r && r->flag("n" + k)) at("object" + k).setVisible(false);
    });
  }

 private:
  int item_;
};

template <int Item>
class Copy : public DisplayCopy {
 public:
  Copy() : DisplayCopy(Item) {}
};

// ---- panel contents: a press on the clue child sets the room's flag and
// shows frame 2, which in two of them offers an object.
class PanelContent : public Holder {
 public:
  PanelContent(std::string clue, std::string flag, int item)
      : Holder(item), clue_(std::move(clue)), flag_(std::move(flag)) {}
  void init() override {
    if (item() > 0) {
      Holder::init();
    } else {
      setFrameScript(1, [this] { stop(); });
      setFrameScript(2, [this] { stop(); });
    }
    setFrameScript(1, [this] {
      onPress(*this, clue_, "cluefun", [this] {
        if (engine::Room* r = currentRoom(*this)) r->setFlag(flag_);
        gotoAndStop(2);
      });
    });
  }

 private:
  std::string clue_, flag_;
};

#define VM_PANEL_CONTENT(Class, clue, flag, item) \
  class Class : public PanelContent {             \
   public:                                        \
    Class() : PanelContent(clue, flag, item) {}   \
  }

VM_PANEL_CONTENT(Hyth2095, "makeup", "ph2", 0);
VM_PANEL_CONTENT(Jt2098, "cloth1", "ph4", 5);
VM_PANEL_CONTENT(Jki8o2102, "clues", "ph5", 0);
VM_PANEL_CONTENT(Jtyuj72105, "star1", "ph6", 0);
VM_PANEL_CONTENT(Gtr2109, "clockcluue", "ph8", 0);
VM_PANEL_CONTENT(Jyu7i2112, "boxx", "ph9", 12);

// ---- animated containers: each moving frame shows the next after 300 ms,
// under the room's cover; the last frame hides the cover and activates the
// next control.
class Animated : public Clip {
 protected:
  // Frames `from` .. `to` - 1 each step on after 300 ms.
  void steps(int from, int to) {
    for (int f = from; f < to; ++f)
      setFrameScript(f, [this, f] {
        stop();
        after(300, [this, f] { gotoAndStop(f + 1); });
      });
  }
  void stops(std::initializer_list<int> frames) {
    for (int f : frames) setFrameScript(f, [this] { stop(); });
  }
};

// The key box of "s11": 2 -> 3 (keys) -> 4 (keys1); frame 4 offers object9.
class Klolk2172 : public Holder {
 public:
  Klolk2172() : Holder(9, 4) {}
  void init() override {
    Holder::init();
    for (int f = 2; f < 4; ++f)
      setFrameScript(f, [this, f] { after(300, [this, f] { gotoAndStop(f + 1); }); });
    setFrameScript(4, [this] { hideRoomCover(*this); });
  }
};

// The mirror of "s9": sprayed 2 -> 5 (spray, spray1, spray2), where its
// hitobj2 takes item 5; cleaned 6 -> 9 (clean, clean1, clean2), where
// zoomno shows the close clue of frame 10.
class Ko2131 : public Animated {
 public:
  void init() override {
    stops({1, 10});
    steps(2, 5);
    steps(6, 9);
    setFrameScript(5, [this] {
      stop();
      hideRoomCover(*this);
      if (engine::Room* r = currentRoom(*this)) r->wireTarget(at("hitobj2"));
    });
    setFrameScript(9, [this] {
      stop();
      hideRoomCover(*this);
      onPress(*this, "zoomno", "zoomfun", [this] { gotoAndStop(10); });
    });
  }
};

// The clue cups of "s12": brushed 2 -> 6 (brush1 .. brush4); zoomclue then
// opens view "s13".
class Kulko2175 : public Animated {
 public:
  void init() override {
    stops({1});
    steps(2, 6);
    setFrameScript(6, [this] {
      stop();
      hideRoomCover(*this);
      onPress(*this, "zoomclue", "zoomfun", [this] {
        if (engine::Room* r = currentRoom(*this)) r->showView("s13");
      });
    });
  }
};

// ---- the monitor `system1` of "s15": frame 1 its screen (ph7), frame 4
// the way to puzzleb4, frame 5 to puzzleb5, frame 6 done.
class Syscopy22182 : public Clip {
 public:
  void init() override {
    for (int f = 1; f <= 6; ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(1, [this] {
      onPress(*this, "monitor", "monitorfun", [this] {
        if (engine::Room* r = currentRoom(*this)) r->setFlag("ph7");
        gotoAndStop(4);
      });
    });
    setFrameScript(4, [this] { toView("symbo", "s25"); });
    setFrameScript(5, [this] { toView("symbo1", "s26"); });
  }

 private:
  void toView(const std::string& child, std::string label) {
    onPress(*this, child, child + "fun", [this, label] {
      if (engine::Room* r = currentRoom(*this)) r->showView(label);
    });
  }
};

// ---- the exit of "s23": frame 2 shows frame 3 after 300 ms (`exit`), whose
// set-up completes the room that holds it.
class Kik2244 : public engine::ExitClip {
 public:
  Kik2244() : ExitClip(300) {}
};

}  // namespace

VM_DESIGN(Luiol2121, "luiol_2121");
VM_DESIGN(Lol2130, "lol_2130");
VM_DESIGN(Llo9o2191, "llo9o_2191");
VM_DESIGN(Hgrtyh2198, "hgrtyh_2198");
VM_DESIGN(Copy<3>, "colors_1871");
VM_DESIGN(Copy<1>, "nkml_2034");
VM_DESIGN(Copy<10>, "wall_2050");
VM_DESIGN(Copy<11>, "aol_1964");
VM_DESIGN(Copy<9>, "pink_2029");
VM_DESIGN(Copy<9>, "pink_2304");
VM_DESIGN(Hyth2095, "hyth_2095");
VM_DESIGN(Jt2098, "jt_2098");
VM_DESIGN(Jki8o2102, "jki8o_2102");
VM_DESIGN(Jtyuj72105, "jtyuj7_2105");
VM_DESIGN(Gtr2109, "gtr_2109");
VM_DESIGN(Jyu7i2112, "jyu7i_2112");
VM_DESIGN(Klolk2172, "klolk_2172");
VM_DESIGN(Ko2131, "ko_2131");
VM_DESIGN(Kulko2175, "kulko_2175");
VM_DESIGN(Syscopy22182, "syscopy2_2182");
VM_DESIGN(Kik2244, "kik_2244");

}  // namespace rooms
