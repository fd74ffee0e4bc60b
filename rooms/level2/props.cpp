// Room 2's working props, the overview's far copies, the panels' contents
// and the four locks.
#include "rooms/level2/props.h"

#include <algorithm>

#include "stage/stage.h"

namespace level2 {

using rooms::block::BlockRoom;
using stage::Ev;
using stage::PointerEvent;

bool Prop::roomFlag(const std::string& name) const {
  BlockRoom* r = room();
  return r && r->flag(name);
}

void Prop::setRoomFlag(const std::string& name) {
  if (BlockRoom* r = room()) r->setFlag(name);
}

void Prop::back(bool shown) {
  if (BlockRoom* r = room()) r->backBtnVisible(shown);
}

void Prop::frames(std::vector<std::pair<int, std::function<void()>>> setUps,
                  std::vector<int> playing) {
  auto plays = [&playing](int f) {
    return std::find(playing.begin(), playing.end(), f) != playing.end();
  };
  for (int f = 1; f <= totalFrames(); ++f)
    if (!plays(f)) setFrameScript(f, [this] { stop(); });
  for (auto& [f, fn] : setUps) setFrameScript(f, std::move(fn));
}

void Prop::control(const std::string& child, std::function<void()> fn) {
  stage::Clip& c = at_path(child);
  c.setHandCursor(true);
  c.on(Ev::Press, this, child, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

void Prop::offer(int item) {
  stage::Clip& o = at("object" + std::to_string(item));
  BlockRoom* r = room();
  if (!r || o.isStandIn()) return;
  r->wirePickup(o);
  if (r->flag("n" + std::to_string(item))) o.setVisible(false);
}

void Prop::target(const std::string& child) {
  stage::Clip& t = at(child);
  if (BlockRoom* r = room(); r && !t.isStandIn()) r->wireTarget(t);
}

void Prop::step(int frame, int ms, std::function<void()> fn) {
  after(ms, [this, frame, fn = std::move(fn)] {
    if (currentFrame() == frame) fn();
  });
}

void Prop::stepTo(int frame, int ms, int next) {
  step(frame, ms, [this, next] { gotoAndStop(next); });
}

namespace {

void roomTo(Prop& p, BlockRoom* r, const std::string& label) {
  (void)p;
  if (r) r->showView(label);
}

// ---- working props

// The photo: a press plays it on to frame 6, which offers the first note.
class Photo : public Prop {
  void init() override {
    frames({{1, [this] { control("photo_mc1", [this] { gotoAndStop(2); }); }},
            {2,
             [this] {
               back(false);
               play();
             }},
            {6,
             [this] {
               setRoomFlag("a1");
               back(true);
               offer(2);
             }}},
           {2, 3, 4, 5});
  }
};
VM_DESIGN(Photo, "jjhgj_755");

// The bag on "page2": item 1 opens it, and it offers item 3.
class Shoba : public Prop {
  void init() override {
    frames({{1, [this] { target("shoba1"); }},
            {2,
             [this] {
               back(false);
               stepTo(2, 200, 3);
             }},
            {3, [this] { stepTo(3, 200, 4); }},
            {4, [this] {
               back(true);
               offer(3);
             }}});
  }
};
VM_DESIGN(Shoba, "guocopy3_747");

// The clock: its face holds the nuts; item 5 turns them and the clock opens.
class Clock : public Prop {
  void init() override {
    frames({{1, [this] { target("clock_mc11"); }}, {2, [this] {
                                                      setRoomFlag("a3");
                                                      offer(4);
                                                    }}});
  }
};
VM_DESIGN(Clock, "vjxcvmxcnvxcvcopy_758");

class Nuts : public Prop {
  void init() override {
    std::vector<std::pair<int, std::function<void()>>> s;
    s.push_back({2, [this] {
                   back(false);
                   stepTo(2, 200, 3);
                 }});
    for (int f = 3; f <= 15; ++f) s.push_back({f, [this, f] { stepTo(f, 200, f + 1); }});
    s.push_back({16, [this] {
                   back(true);
                   if (BlockRoom* r = room()) r->at("clock_mc1").gotoAndStop(2);
                 }});
    frames(std::move(s));
  }
};
VM_DESIGN(Nuts, "vxcnvxcvmcv_648");

// The drawers of "page5": each open frame offers its item.
template <int Open, int Item>
class Drawer : public Prop {
  void init() override {
    this->frames({{Open, [this] { this->offer(Item); }}});
  }
};
using Drawer1 = Drawer<2, 6>;
using Drawer2 = Drawer<2, 7>;
using Drawer3 = Drawer<4, 10>;
VM_DESIGN(Drawer1, "nxvvcxcvcopy7_583");
VM_DESIGN(Drawer2, "nxvvcxcvcopy8_589");
VM_DESIGN(Drawer3, "nxvvcxcv_567");

// Drawer 4 opens by a press.
class Drawer4 : public Prop {
  void init() override {
    frames({{1, [this] { control("draw_mc", [this] { gotoAndStop(2); }); }}, {2, [this] {
                                                                                setRoomFlag("a5");
                                                                                offer(5);
                                                                              }}});
  }
};
VM_DESIGN(Drawer4, "nxvvcxcvcopy6_595");

// The key drawer's shelf: item 9 opens drawer 3.
class Shelf : public Prop {
  void init() override {
    frames({{1, [this] { target("self"); }},
            {2,
             [this] {
               back(false);
               stepTo(2, 200, 3);
             }},
            {3, [this] {
               setRoomFlag("a7");
               back(true);
               roomTo(*this, room(), "page5");
             }}});
  }
};
VM_DESIGN(Shelf, "nxvvcxcvcopy11_762");

// The mat: a press lifts it and shows the log; once the log has burnt it
// offers item 11.
class Mat : public Prop {
  void init() override {
    frames({{1, [this] { control("mat_mc", [this] { gotoAndStop(2); }); }},
            {2, [this] { setRoomFlag("a8"); }},
            {3, [this] {
               back(true);
               setRoomFlag("a10");
               offer(11);
             }}});
  }
};
VM_DESIGN(Mat, "n_n_n_ncopy7_764");

class Log : public Prop {
  void init() override {
    frames({{1,
             [this] {
               target("bom_mc");
               target("thread_mc");
               bool lit = roomFlag("h8");
               if (roomFlag("h5") && !lit) at("bom_mc").setAlpha(1);
               if (roomFlag("h6") && !lit) at("thread_mc").setAlpha(1);
               if (lit) gotoAndStop(2);
             }},
            {2, [this] { stepTo(2, 500, 3); }},
            {3, [this] {
               step(3, 400, [this] {
                 if (parent()) parent()->gotoAndStop(3);
               });
             }}});
  }
};
VM_DESIGN(Log, "vbnbvnvncopy2_766");

// The window of "page9", played on by items 8, 10, 11, 10 again and 13.
class Window : public Prop {
  void init() override {
    auto mat = [this] {
      if (roomFlag("a8")) at("mat_mc1").gotoAndStop(2);
    };
    frames({{1,
             [this, mat] {
               control("window_mc", [this] { gotoAndStop(2); });
               mat();
             }},
            {2,
             [this, mat] {
               setRoomFlag("a9");
               mat();
               target("windd");
             }},
            {3,
             [this] {
               back(false);
               stepTo(3, 200, 4);
             }},
            {4, [this] { stepTo(4, 200, 5); }},
            {5, [this] { stepTo(5, 200, 6); }},
            {6,
             [this] {
               back(true);
               target("sun_light");
             }},
            {7,
             [this] {
               back(false);
               step(7, 200, [this] { roomTo(*this, room(), "page8"); });
             }},
            {8, [this] { target("handle"); }},
            {9, [this] { target("handle1"); }},
            {10,
             [this] {
               back(false);
               stepTo(10, 200, 11);
             }},
            {11,
             [this] {
               back(true);
               target("paper");
             }},
            {12,
             [this] {
               back(false);
               stepTo(12, 200, 13);
             }},
            {13, [this] { stepTo(13, 200, 14); }},
            {14, [this] {
               back(true);
               offer(14);
             }}});
  }
};
VM_DESIGN(Window, "bnmbmn_770");

// The vacuum cleaner: item 7 runs it and it gives up item 9.
class Vacuum : public Prop {
  void init() override {
    std::vector<std::pair<int, std::function<void()>>> s;
    s.push_back({1, [this] { target("wakcum"); }});
    s.push_back({2, [this] {
                   back(false);
                   stepTo(2, 200, 3);
                 }});
    for (int f = 3; f <= 6; ++f) s.push_back({f, [this, f] { stepTo(f, 200, f + 1); }});
    s.push_back({7, [this] {
                   back(true);
                   offer(9);
                 }});
    frames(std::move(s));
  }
};
VM_DESIGN(Vacuum, "erherhrehdr24nw2copy_777");

// The cupboard top of "page4", open once the lock in front of it is.
class Upper : public Prop {
  void init() override {
    frames({{2, [this] { offer(15); }}});
  }
};
VM_DESIGN(Upper, "bnmmbnmbnmbnmbnmcopy_639");

// The exit door's lock: item 16 turns, and the room returns to the door.
class FinDoor : public Prop {
  void init() override {
    frames({{1, [this] { target("key"); }},
            {2,
             [this] {
               back(false);
               stepTo(2, 200, 3);
             }},
            {3, [this] {
               back(true);
               step(3, 190, [this] { roomTo(*this, room(), "page6"); });
             }}});
  }
};
VM_DESIGN(FinDoor, "nmnmncopy2_780");

// The open door ends the room.
class Door : public Prop {
  void init() override {
    frames({{4, [this] { roomTo(*this, room(), "end"); }}});
  }
};
VM_DESIGN(Door, "nmnmn_651");

// The book in item 12's panel: a press opens it on item 13.
class Book : public Prop {
  void init() override {
    frames({{1, [this] { control("book_mc", [this] { gotoAndStop(2); }); }},
            {2, [this] { offer(13); }}});
  }
};
VM_DESIGN(Book, "sdsdsdsd_726");

// ---- the overview's far copies: pictures that follow the flags; on their
// last state they hide the picture of an item already taken.
template <int Frame, int Item>
class FarCopy : public Prop {
  void init() override {
    this->frames({{Frame, [this] {
                     if (this->roomFlag("n" + std::to_string(Item)))
                       this->at("object" + std::to_string(Item)).setVisible(false);
                   }}});
  }
};
using PhotoCopy = FarCopy<6, 2>;
using ShobaCopy = FarCopy<3, 3>;
using ClockCopy = FarCopy<3, 4>;
using VacuumCopy = FarCopy<7, 9>;
using Drawer3Copy = FarCopy<4, 10>;
VM_DESIGN(PhotoCopy, "wsdrwere_645");
VM_DESIGN(ShobaCopy, "guocopy_623");
VM_DESIGN(ClockCopy, "sdsdsdsd_647");
VM_DESIGN(VacuumCopy, "sdsd_655");
VM_DESIGN(Drawer3Copy, "dgfdgtfhg_752");

// The window's far copy: a press shows it open, and no more.
class WindowCopy : public Prop {
  void init() override {
    frames({{1, [this] { control("window_mc", [this] { gotoAndStop(2); }); }},
            {2,
             [this] {
               if (roomFlag("a8")) at("mat_mc1").gotoAndStop(2);
             }},
            {13, [this] {
               if (roomFlag("n14")) at("object14").setVisible(false);
             }}});
  }
};
VM_DESIGN(WindowCopy, "sdsdsdsdsd_598");

// ---- the dial locks: four dials of ten faces behind a note's gate.
struct LockRow {
  std::vector<int> targets;
  std::string gate, done;
  int note = 0;
  std::string view;
};

class DialLock : public Prop {
 public:
  explicit DialLock(LockRow row) : row_(std::move(row)) {}
  void init() override {
    frames({});
    for (int k = 1; k <= 4; ++k) {
      count_[k] = 1;
      at("n" + std::to_string(k)).gotoAndStop(1);
    }
    after(100, [this] {
      if (roomFlag(row_.done)) return;
      for (int k = 1; k <= 4; ++k) {
        stage::Clip& d = at("n" + std::to_string(k));
        d.setHandCursor(true);
        d.on(Ev::Press, this, "dial", [this, k](PointerEvent&) { press(k); });
      }
    });
  }
  int face(int k) const { return count_[k]; }

 private:
  void press(int k) {
    if (open_) return;
    count_[k] = count_[k] >= 10 ? 1 : count_[k] + 1;
    at("n" + std::to_string(k)).gotoAndStop(count_[k]);
    if (!roomFlag(row_.gate)) return;
    for (int j = 1; j <= 4; ++j)
      if (count_[j] != row_.targets[size_t(j) - 1]) return;
    open_ = true;
    for (int j = 1; j <= 4; ++j) at("n" + std::to_string(j)).off(Ev::Press, this, "dial");
    BlockRoom* r = room();
    if (r) r->takeOut(row_.note);
    // Dropped with the lock when its view is left first.
    after(200, [this] {
      BlockRoom* rr = room();
      if (!rr) return;
      rr->setFlag(row_.done);
      rr->showView(row_.view);
    });
    if (r) r->interAd();
  }

  LockRow row_;
  int count_[5] = {0, 1, 1, 1, 1};
  bool open_ = false;
};

class Lock1 : public DialLock {
 public:
  Lock1() : DialLock({{5, 2, 7, 4}, "p1", "a4", 2, "page5"}) {}
};
class Lock2 : public DialLock {
 public:
  Lock2() : DialLock({{4, 9, 2, 10}, "p2", "a6", 4, "page5"}) {}
};
class Lock3 : public DialLock {
 public:
  Lock3() : DialLock({{3, 4, 10, 6}, "p3", "a11", 14, "page4"}) {}
};
VM_DESIGN(Lock1, "puzzle1");
VM_DESIGN(Lock2, "lev2_puzzle2");
VM_DESIGN(Lock3, "puzzle3");

// ---- the box in item 15's panel: four pieces of four positions.
class Box : public Prop {
  void init() override {
    frames({{2, [this] { offer(16); }}});
    after(100, [this] {
      if (roomFlag("a12") || currentFrame() != 1) return;
      for (int k = 1; k <= 4; ++k) {
        stage::Clip& p = at("rot" + std::to_string(k));
        p.setHandCursor(true);
        p.on(Ev::Press, this, "rot", [this, k](PointerEvent&) { turn(k); });
      }
    });
  }

  void turn(int k) {
    // The pieces stay live until the box shows its open frame: turned back
    // onto the code in those 200 ms, they open it once more (the key it
    // offers is still the one key).
    stage::Clip& p = at("rot" + std::to_string(k));
    p.gotoAndStop(p.currentFrame() >= 4 ? 1 : p.currentFrame() + 1);
    static const int target[5] = {0, 1, 4, 3, 2};
    for (int j = 1; j <= 4; ++j)
      if (at("rot" + std::to_string(j)).currentFrame() != target[j]) return;
    setRoomFlag("a12");
    step(1, 200, [this] { gotoAndStop(2); });
    if (BlockRoom* r = room()) r->interAd();
  }
};
VM_DESIGN(Box, "puzzle4");

}  // namespace

}  // namespace level2
