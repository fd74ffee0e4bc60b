// Room 3's props and puzzles: pick-up holders and display copies, the
// containers that show them when open, the picture, the clock, the box, the
// book, the four dial locks, the picture's tile swap and the fish
// animations. Each reaches the room through the shell's bgClip.
#include <cstdio>

#include "engine/tile_swap.h"
#include "rooms/engines/room3_engine.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {
namespace {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

Room3Engine* room(const Clip& c) { return Room3Engine::current(c); }

// Frame 2 offers `thinksK` (or the piece `ssN`) to the room and hides what
// the room already took.
class Holder3 : public Clip {
 public:
  Holder3(std::string pickup, std::string taken) : pickup_(pickup), taken_(taken) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Room3Engine* r = room(*this);
      Clip& p = at(pickup_);
      if (!r || p.isStandIn()) return;
      if (pickup_.rfind("ss", 0) == 0)
        r->wirePiece(p);
      else
        r->wirePickup(p);
      if (r->flag(taken_)) p.setVisible(false);
    });
  }

 private:
  std::string pickup_, taken_;
};

// A far copy of a pick-up: frame 2 hides it once taken; it wires nothing.
class Copy3 : public Clip {
 public:
  Copy3(std::string item, std::string taken) : item_(item), taken_(taken) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Room3Engine* r = room(*this);
      if (r && r->flag(taken_)) at(item_).setVisible(false);
    });
  }

 private:
  std::string item_, taken_;
};

// A drawer, bed or compartment: open on frame 2, where its holder or copy
// (child `holder`) opens too.
class Container3 : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      if (Clip* h = find("holder")) h->gotoAndStop(2);
    });
  }
};

#define HOLDER(cls, design, pickup, taken) \
  class cls : public Holder3 {             \
   public:                                 \
    cls() : Holder3(pickup, taken) {}      \
  };                                       \
  VM_DESIGN(cls, design)
HOLDER(Holder1, "Symbol10copy17_1771", "thinks1", "temp1");
HOLDER(Holder2, "bxcvmbvmcbvcbcopy6_1770", "thinks2", "temp2");
HOLDER(Holder3b, "nczxmvnxcmcv_1576", "thinks3", "temp3");
HOLDER(Holder5, "cvm_cmvcvc_1789", "thinks5", "temp5");
HOLDER(Holder6, "bxcvmbvmcbvcbcopy3_1769", "thinks6", "temp6");
HOLDER(Holder8, "bxcvmbvmcbvcbcopy5_1583", "thinks8", "temp8");
HOLDER(HolderSs2, "bxcvmbvmcbvcbcopy2_1590", "ss2", "t2");

#define COPY(cls, design, item, taken) \
  class cls : public Copy3 {           \
   public:                             \
    cls() : Copy3(item, taken) {}      \
  };                                   \
  VM_DESIGN(cls, design)
COPY(Copy1, "bxcvmbvmcbvcbcopy_1606", "thinks1", "temp1");
COPY(Copy2, "bxcvmbvmcbvcbcopy12_1612", "thinks2", "temp2");
COPY(Copy5, "cvm_cmvcvccopy2_1693", "thinks5", "temp5");
COPY(Copy6, "bxcvmbvmcbvcbcopy11_1600", "thinks6", "temp6");

const bool containers = [] {
  for (const char* d :
       {"room3_drw_open", "room3_drw_open1", "room3_drew_drw", "room3_drew_drw1", "room3_drew_open",
        "room3_bilow", "room3_caplocker", "room3_far_drw_open", "room3_far_drw_open1",
        "room3_far_drew_open", "room3_far_drew_drw", "room3_far_drew_drw1", "room3_far_caplocker"})
    stage::Registry::global().add(d, [] { return std::make_shared<Container3>(); });
  return true;
}();

// The picture: frame 2's part leads to the tile swap.
class Picture3 : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Clip& im = at("im_mc");
      im.setHandCursor(true);
      im.on(Ev::Press, this, "image2_fun", [this](PointerEvent&) {
        if (Room3Engine* r = room(*this)) r->showView("s7");
      });
    });
  }
};
VM_DESIGN(Picture3, "Symbol15copy16_1760");

// The clock runs on from frame 3 to frame 10, where piece `ss1` waits. Its
// steps are its own: leaving the view drops them (the flag brings frame 10).
class Clock3 : public Clip {
 public:
  void init() override {
    for (int f = 1; f <= 2; ++f) setFrameScript(f, [this] { stop(); });
    for (int f = 3; f <= 9; ++f)
      setFrameScript(f, [this, f] {
        stop();
        after(300, [this, f] { gotoAndStop(f + 1); });
      });
    setFrameScript(10, [this] {
      stop();
      Room3Engine* r = room(*this);
      Clip& ss = at("ss1");
      if (!r || ss.isStandIn()) return;
      r->wirePiece(ss);
      if (r->flag("t1")) ss.setVisible(false);
    });
  }
};
VM_DESIGN(Clock3, "vjxcvmxcnvxcvcopy2_1686");

// The box in item 2's panel takes the two pieces of item 4 and yields item 7.
class Box3 : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Clip& h = at("h_mc");
      h.setHandCursor(true);
      h.on(Ev::Press, this, "hit3_fun", [this](PointerEvent&) { piece(1); });
    });
    setFrameScript(3, [this] {
      stop();
      Clip& h = at("h1_mc");
      h.setHandCursor(true);
      h.on(Ev::Press, this, "hit2_fun", [this](PointerEvent&) { piece(2); });
    });
    setFrameScript(4, [this] {
      stop();
      after(100, [this] { gotoAndStop(5); });
    });
    setFrameScript(5, [this] {
      stop();
      Room3Engine* r = room(*this);
      Clip& p = at("thinks7");
      if (!r || p.isStandIn()) return;
      r->wirePickup(p);
      if (r->flag("temp7")) p.setVisible(false);
    });
  }

 private:
  // The first piece leaves item 4 selected, glowing and in hand; the second
  // takes it away.
  void piece(int n) {
    Room3Engine* r = room(*this);
    if (!r || r->selected() != 4 || !r->held(4)) return;
    Clip& h = at(n == 1 ? "h_mc" : "h1_mc");
    int count = int(r->get("count").asNumber());
    if (h.currentFrame() != 1 || r->get("count1").asNumber() != 2) return;
    if (n == 1 && count == 2 && !r->flag("a11")) {
      r->set("count", 1);
      r->setFlag("a11");
      gotoAndStop(3);
      r->setCountText();
    } else if (n == 2 && count == 1 && !r->flag("a12")) {
      r->fillnull();
      r->set("count", 0);
      r->setFlag("a12");
      r->removeItem(4);
      gotoAndStop(4);
      r->setCountText();
    }
  }
};
VM_DESIGN(Box3, "obj61copy2_1712");

class Book3 : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Room3Engine* r = room(*this);
      Clip& p = at("thinks9");
      if (!r || p.isStandIn()) return;
      r->wirePickup(p);
      if (r->flag("temp9")) p.setVisible(false);
    });
  }
};
VM_DESIGN(Book3, "uocopy4_1740");

// ---- dial locks

struct Lock3 {
  int faces;
  int targets[4];
  const char* gate;
  void (*open)(Room3Engine&);
};

class DialLock3 : public Clip {
 public:
  explicit DialLock3(Lock3 row) : row_(row) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    for (int k = 1; k <= 4; ++k) {
      Clip& d = at("n" + std::to_string(k));
      d.setHandCursor(true);
      d.on(Ev::Click, this, "s1_fun", [this](PointerEvent& e) { s1_fun(*e.currentTarget); });
    }
  }
  bool solved() const { return solved_; }

 private:
  void s1_fun(Clip& dial) {
    if (solved_) return;
    dial.gotoAndStop(dial.currentFrame() >= row_.faces ? 1 : dial.currentFrame() + 1);
    for (int k = 1; k <= 4 && !solved_; ++k) {
      if (at("n" + std::to_string(k)).currentFrame() == row_.targets[k - 1]) {
        if (++count_ == 4) solve();
      } else {
        count_ = 0;
      }
    }
  }
  void solve() {
    solved_ = true;
    for (int k = 1; k <= 4; ++k) {
      Clip& d = at("n" + std::to_string(k));
      d.setHandCursor(false);
      d.off(Ev::Click, this, "s1_fun");
    }
    after(100, [this] { openDraw(); });
    // The advertisement comes with the right faces, gate or not.
    if (auto* m = stage().rootAs<shell::Main>()) m->interAdFun();
  }
  void openDraw() {
    Room3Engine* r = room(*this);
    if (r && r->flag(row_.gate)) row_.open(*r);
  }

  Lock3 row_;
  int count_ = 0;
  bool solved_ = false;
};

#define LOCK(cls, design, ...)               \
  class cls : public DialLock3 {             \
   public:                                   \
    cls() : DialLock3(Lock3{__VA_ARGS__}) {} \
  };                                         \
  VM_DESIGN(cls, design)
LOCK(L2puz1, "l2puz1", 4, {3, 2, 1, 4}, "a23", [](Room3Engine& r) {
  r.setFlag("a8");
  r.showView("s3");
});
LOCK(L2puz2, "l2puz2", 10, {6, 4, 7, 10}, "a14", [](Room3Engine& r) {
  r.setFlag("a16");
  r.showView("s3");
});
LOCK(L2puz4, "l2puz4", 10, {3, 8, 7, 5}, "a22", [](Room3Engine& r) {
  r.setFlag("a6");
  r.showFrame(10);
});
LOCK(L3puz3, "l3puz3", 10, {8, 3, 5, 7}, "temp3", [](Room3Engine& r) {
  r.removeItem(3);  // held only the first time
  r.setFlag("a7");
  r.showFrame(10);
});

// ---- the picture's tile swap

const bool swap = engine::registerTileSwap(
    "l2puz5", {.tiles = 16,
               .start = {1, 12, 3, 14, 5, 8, 2, 13, 4, 15, 6, 16, 7, 11, 9, 10},
               .goal = {10, 16, 13, 14, 3, 2, 5, 6, 8, 12, 1, 4, 7, 11, 9, 15},
               .solved = "a2",
               .then = engine::toView("s1"),
               .delay = 100,
               .tile = "p"});

// ---- the fish and the mirror, started with the tile swap solved

// Plays on, and at frame `at` waits 100 ms and plays on from `from`.
class Loop3 : public Clip {
 public:
  Loop3(int at, int from) : at_(at), from_(from) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(at_, [this] {
      stop();
      after(100, [this] { gotoAndPlay(from_); });
    });
  }

 private:
  int at_, from_;
};

// Steps 2 -> 3 -> 4 after the given delays and rests on frame 4.
class Steps3 : public Clip {
 public:
  Steps3(int first, int second) : first_(first), second_(second) {}
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      after(first_, [this] { gotoAndStop(3); });
    });
    setFrameScript(3, [this] {
      stop();
      after(second_, [this] { gotoAndStop(4); });
    });
    setFrameScript(4, [this] { stop(); });
  }

 private:
  int first_, second_;
};

// Rests on frame 2; frame 3 falls back to it.
class Rest3 : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] { stop(); });
    setFrameScript(3, [this] {
      stop();
      after(100, [this] { gotoAndStop(2); });
    });
  }
};

#define ANIM(cls, base, design, ...) \
  class cls : public base {          \
   public:                           \
    cls() : base(__VA_ARGS__) {}     \
  };                                 \
  VM_DESIGN(cls, design)
ANIM(Anim1621, Loop3, "vvbcnxvcv_1621", 100, 3);
ANIM(Anim1630, Loop3, "vbnbnbn_1630", 10, 2);
ANIM(Anim1631, Loop3, "nvbnbvnvnv_1631", 10, 2);
ANIM(Anim1632, Loop3, "jxcvxmnvcv_1632", 50, 2);
ANIM(Anim1634, Steps3, "jvxvnxcv_1634", 300, 300);
ANIM(Anim1687, Steps3, "vxcnvxcvmcvcopy5_1687", 400, 500);
ANIM(Anim1691, Steps3, "vxcnvxcvmcvcopy7_1691", 800, 900);
ANIM(Anim1689, Steps3, "vxcnvxcvmcvcopy8_1689", 600, 700);
VM_DESIGN(Rest3, "vxcnvxcvmcvcopy6_1690");

}  // namespace
}  // namespace rooms
