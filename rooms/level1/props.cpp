// Room 1's props and puzzles. Each reaches its room as the room that holds
// it (Room1Engine::of) and keeps nothing that must last: what must last is a
// flag of the room, from which the view's set-up restores the prop.
#include "rooms/level1/level1.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace level1 {

using rooms::Room1Engine;
using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

void setRoomFlag(const Clip& prop, const std::string& name) {
  if (Room1Engine* r = Room1Engine::of(prop)) r->setFlag(name);
}

bool roomFlag(const Clip& prop, const std::string& name) {
  Room1Engine* r = Room1Engine::of(prop);
  return r && r->flag(name);
}

// A control of the prop that sends it to a frame and sets a room flag.
void stepOn(Clip& prop, const std::string& control, int to, const std::string& flag) {
  Clip& c = prop.at(control);
  c.setHandCursor(true);
  c.on(Ev::Click, &prop, "step", [&prop, to, flag](PointerEvent&) {
    prop.gotoAndStop(to);
    if (!flag.empty()) setRoomFlag(prop, flag);
  });
}

void target(Clip& prop, const std::string& control, Ev ev) {
  if (Room1Engine* r = Room1Engine::of(prop)) r->wireTarget(prop.at(control), ev);
}

void pickup(Clip& prop, const std::string& control) {
  if (Room1Engine* r = Room1Engine::of(prop)) r->wirePickup(prop.at(control), Ev::Click);
}

// The bedside drawer: opened, the candle inside taken, then the drawer
// behind it.
class Solutake : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag(*this, "i1");
      pickup(*this, "tak1");
    });
    setFrameScript(3, [this] {
      stop();
      stepOn(*this, "hitd", 4, "i2");
    });
    setFrameScript(4, [this] { stop(); });
  }
};
VM_DESIGN(Solutake, "asdada7_894");

// The pillow case on the bed: cut open with the knife, then turned over.
class Pillotake : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      stepOn(*this, "dhity", 3, "b3");
    });
    setFrameScript(3, [this] {
      stop();
      Clip& c = at("dhitw");
      c.setHandCursor(true);
      c.on(Ev::Click, this, "step", [this](PointerEvent&) {
        if (Room1Engine* r = Room1Engine::of(*this)) r->showView("v6");
      });
    });
    setFrameScript(4, [this] {
      stop();
      stepOn(*this, "dhitq", 5, "b6");
    });
    setFrameScript(5, [this] { stop(); });
  }
};
VM_DESIGN(Pillotake, "dsfgsdf3_808");

// The box: opens over frames 2 to 27 and offers item 6 at the end.
class Sbk : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(27, [this] {
      stop();
      pickup(*this, "tak6");
    });
  }
};
VM_DESIGN(Sbk, "afsdfasdfsasd_907");

// The washbasin: tap, two pipes, the trap that the spanner opens, the key
// inside it.
class Wash : public Clip {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      setRoomFlag(*this, "i5");
      stepOn(*this, "tap_hit", 2, "t5");
    });
    setFrameScript(2, [this] {
      stop();
      stepOn(*this, "pipe_mc", 3, "i6");
    });
    setFrameScript(3, [this] {
      stop();
      stepOn(*this, "pipe_mc2", 4, "i7");
    });
    setFrameScript(4, [this] {
      stop();
      target(*this, "key_hit", Ev::Click);
    });
    setFrameScript(5, [this] {
      stop();
      Clip& c = at("key_hit1");
      c.setHandCursor(true);
      c.on(Ev::Click, this, "clFunc", [this](PointerEvent&) {
        Clip& key = at("keytake_mc");
        if (key.currentFrame() == 1) key.gotoAndPlay(2);
      });
    });
    setFrameScript(6, [this] { stop(); });
  }
};
VM_DESIGN(Wash, "TTYKTK_952");

// The key sliding out of the trap (frames 2 to 25), to be taken at 26.
class KeyTake : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(26, [this] {
      stop();
      setRoomFlag(*this, "t3");
      pickup(*this, "tak11");
    });
  }
};
VM_DESIGN(KeyTake, "fgsfgssddgsdcopy4_966");

// The book in the stick's panel: lit twice, then opened, then closed for
// good.
class Book : public Clip {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target(*this, "strick_hit3", Ev::Click);
    });
    setFrameScript(2, [this] {
      stop();
      target(*this, "strick_hit4", Ev::Click);
    });
    setFrameScript(3, [this] { stop(); });
    setFrameScript(4, [this] {
      stop();
      stepOn(*this, "strick_hit", 5, "");
    });
    setFrameScript(5, [this] {
      stop();
      Clip& c = at("strick_hit2");
      c.setHandCursor(true);
      c.on(Ev::Click, this, "clsFunc", [this](PointerEvent&) {
        if (auto* r = dynamic_cast<Level1*>(Room1Engine::of(*this))) r->clsFunc();
      });
    });
  }
};
VM_DESIGN(Book, "book_870");

// The pillow's cover in its panel: cut, cut again, opened, item 8 inside.
class PillowCover : public Clip {
  void init() override {
    setFrameScript(1, [this] {
      stop();
      target(*this, "coner_hit1", Ev::Press);
    });
    setFrameScript(2, [this] {
      stop();
      target(*this, "coner_hit4", Ev::Press);
    });
    setFrameScript(3, [this] {
      stop();
      stepOn(*this, "coner_hit2", 4, "");
    });
    setFrameScript(4, [this] {
      stop();
      pickup(*this, "tak8");
    });
  }
};
VM_DESIGN(PillowCover, "dfgsdfgdfgsdfg_878");

// ---- the two puzzles

void askAd(const Clip& c) {
  if (auto* m = c.stage().rootAs<shell::Main>()) m->interAdFun();
}

}  // namespace

// The dial lock: four dials of ten faces, armed 300 ms after each entry,
// solved only while item 8 has been taken.
class Puzzle : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this] {
      stop();
      Clip& b = at("puzz1");
      b.setHandCursor(true);
      b.on(Ev::Click, this, "open", [this](PointerEvent&) {
        if (Room1Engine* r = Room1Engine::of(*this)) r->showView(r->flag("i8") ? "v11" : "v10");
      });
    });
    after(300, [this] { arm(); });
  }

  void arm() {
    // A lock already open shows no dials.
    if (roomFlag(*this, "i3") || currentFrame() != 1) return;
    for (int i = 1; i <= 4; ++i) {
      Clip& dial = at("m" + std::to_string(i));
      dial.set("getFrame", kDialTargets[i - 1]);
      dial.setHandCursor(true);
      dial.on(Ev::Click, this, "turn", [this](PointerEvent& e) { turn(*e.currentTarget); });
    }
  }

  void turn(Clip& dial) {
    auto keep = shared_from_this();
    dial.gotoAndStop(dial.currentFrame() >= 10 ? 1 : dial.currentFrame() + 1);
    if (!roomFlag(*this, "dvar") || roomFlag(*this, "i3")) return;
    for (int i = 1; i <= 4; ++i) {
      Clip* m = find("m" + std::to_string(i));
      if (!m || m->currentFrame() != kDialTargets[i - 1]) return;
    }
    setRoomFlag(*this, "i3");
    gotoAndStop(2);
    askAd(*this);
  }
};
VM_DESIGN(Puzzle, "level1_Puzzle");

// The colour swap: fifteen cells dealt 10 ms after each entry; two clicks
// exchange two cells' colours; solved only once the book's icon was pressed.
class Puzzle2 : public Clip {
  void init() override {
    setFrameScript(1, [this] { stop(); });
    after(10, [this] { deal(); });
  }

  void deal() {
    for (int i = 1; i <= 15; ++i) {
      Clip& cell = at("m" + std::to_string(i));
      cell.gotoAndStop(kSwapStart[i - 1]);
      cell.setHandCursor(true);
      cell.on(Ev::Click, this, "pick", [this](PointerEvent& e) { pick(*e.currentTarget); });
    }
  }

  void pick(Clip& cell) {
    auto keep = shared_from_this();
    if (!first_) {
      first_ = &cell;
      colour_ = cell.currentFrame();
      return;
    }
    Clip* a = first_;
    first_ = nullptr;
    int other = cell.currentFrame();
    cell.gotoAndStop(colour_);
    a->gotoAndStop(other);
    test();
  }

  void test() {
    Room1Engine* r = Room1Engine::of(*this);
    if (!r || !r->flag("b4")) return;
    for (int i = 1; i <= 15; ++i) {
      Clip* m = find("m" + std::to_string(i));
      if (!m || m->currentFrame() != kSwapGoal[i - 1]) return;
    }
    r->setFlag("i8");
    r->showView("v11");
    askAd(*r);
  }

  Clip* first_ = nullptr;  // a cell of this swap: it lives as long as the swap
  int colour_ = 0;
};
VM_DESIGN(Puzzle2, "level1_Puzzle2");

}  // namespace level1
