// Room 12's props: the lamps and the power switch, the cupboards and the
// wardrobe, the far copies of the overview, the panels' contents, the
// circle with its tap count and the exit.
#include "rooms/level12/props.h"

#include <vector>

#include "engine/exit_clip.h"
#include "stage/stage.h"

namespace level12 {

using stage::Ev;
using stage::PointerEvent;

engine::Room* roomOf(const stage::Clip& prop) {
  for (stage::Clip* p = prop.parent(); p; p = p->parent())
    if (auto* r = dynamic_cast<engine::Room*>(p)) return r;
  return engine::Room::current(prop);
}

bool Prop::roomFlag(const std::string& name) const {
  engine::Room* r = room();
  return r && r->flag(name);
}

void Prop::setRoomFlag(const std::string& name) {
  if (engine::Room* r = room()) r->setFlag(name);
}

void Prop::cover(bool shown) {
  if (engine::Room* r = room()) r->at("stop_mc").setVisible(shown);
}

void Prop::control(const std::string& child, std::function<void()> fn) {
  stage::Clip& c = at(child);
  c.setHandCursor(true);
  c.on(Ev::Press, this, child, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

void Prop::offer(int item) {
  stage::Clip& o = at("object" + std::to_string(item));
  engine::Room* r = room();
  if (!r || o.isStandIn()) return;
  r->wirePickup(o);
  if (r->flag("n" + std::to_string(item))) o.setVisible(false);
}

void Prop::hideTaken(int item) {
  stage::Clip& o = at("object" + std::to_string(item));
  if (roomFlag("n" + std::to_string(item))) o.setVisible(false);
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

// Every frame stops; the given ones then run their set-up.
void frames(stage::Clip& c, std::vector<std::pair<int, std::function<void()>>> setUps) {
  for (int f = 1; f <= c.totalFrames(); ++f) c.setFrameScript(f, [&c] { c.stop(); });
  for (auto& [f, fn] : setUps) c.setFrameScript(f, std::move(fn));
}

void showView(engine::Room* r, const std::string& label) {
  if (r) r->showView(label);
}

// ---- lamps and power switch

// The first lamp: its switch lights it, and the room returns to the
// overview, lit by it.
class FirstLamp : public Prop {
 public:
  void init() override {
    frames(*this, {{1, [this] { control("light1", [this] { press(); }); }},
                   {2, [this] {
                      cover(true);
                      step(2, 300, [this] { showView(room(), "bg1"); });
                    }}});
  }

 private:
  void press() {
    if (currentFrame() != 1) return;
    setRoomFlag("ph1");
    gotoAndStop(2);
  }
};
VM_DESIGN(FirstLamp, "iucopy_2481");

// The second lamp works only once the first is lit.
class SecondLamp : public Prop {
 public:
  void init() override {
    frames(*this, {{1, [this] { control("light2", [this] { press(); }); }},
                   {2,
                    [this] {
                      cover(true);
                      stepTo(2, 300, 3);
                    }},
                   {3, [this] { step(3, 300, [this] { showView(room(), "bg1"); }); }}});
  }

 private:
  void press() {
    if (currentFrame() != 1 || !roomFlag("ph1")) return;
    setRoomFlag("ph2");
    gotoAndStop(2);
  }
};
VM_DESIGN(SecondLamp, "gazlcopy_2486");

// The power switch: item 3's use row starts it at frame 2 under the cover;
// it turns and the room returns to the overview, powered.
class PowerSwitch : public Prop {
 public:
  void init() override {
    frames(*this, {{2, [this] { stepTo(2, 300, 3); }},
                   {3, [this] { step(3, 300, [this] { showView(room(), "bg1"); }); }},
                   {4, [this] {
                      cover(false);
                      control("zoomarr", [this] {
                        if (currentFrame() == 4) gotoAndStop(5);
                      });
                    }}});
  }
};
VM_DESIGN(PowerSwitch, "loul9_2496");

// ---- far copies: pictures in the overview

// A far copy that hides the cover at the frame the overview sends it to
// (the lamps' and the switch's runs end in the overview).
class CoverCopy : public Prop {
 public:
  explicit CoverCopy(int frame) : frame_(frame) {}
  void init() override {
    frames(*this, {{frame_, [this] { cover(false); }}});
  }

 private:
  int frame_;
};
struct FirstLampCopy : CoverCopy {
  FirstLampCopy() : CoverCopy(2) {}
};
struct SecondLampCopy : CoverCopy {
  SecondLampCopy() : CoverCopy(3) {}
};
struct PowerSwitchCopy : CoverCopy {
  PowerSwitchCopy() : CoverCopy(3) {}
};
VM_DESIGN(FirstLampCopy, "gazlcopy3_2350");
VM_DESIGN(SecondLampCopy, "gazlcopy2_2318");
VM_DESIGN(PowerSwitchCopy, "wd_2377");

// A far copy that pictures an opened holder: at its open frame it hides the
// pictures of the objects already taken. It offers nothing.
class HolderCopy : public Prop {
 public:
  HolderCopy(int frame, std::vector<int> items) : frame_(frame), items_(std::move(items)) {}
  void init() override {
    frames(*this, {{frame_, [this] {
                      for (int k : items_) hideTaken(k);
                    }}});
  }

 private:
  int frame_;
  std::vector<int> items_;
};
struct CupboardCopy : HolderCopy {
  CupboardCopy() : HolderCopy(2, {2}) {}
};
struct BedCupboardCopy : HolderCopy {
  BedCupboardCopy() : HolderCopy(2, {4, 5}) {}
};
struct CupCopy : HolderCopy {
  CupCopy() : HolderCopy(2, {6}) {}
};
struct WardrobeCopy : HolderCopy {
  WardrobeCopy() : HolderCopy(4, {7}) {}
};
struct CircleCopy : HolderCopy {
  CircleCopy() : HolderCopy(6, {12}) {}
};
VM_DESIGN(CupboardCopy, "ajk_2322");
VM_DESIGN(BedCupboardCopy, "io_2341");
VM_DESIGN(CupCopy, "XK_2385");
VM_DESIGN(WardrobeCopy, "_8_2334");
VM_DESIGN(CircleCopy, "aqcopy_2358");

// ---- holders and animated containers of the views

// The bed cupboard: open, it offers items 4 and 5.
class BedCupboard : public Prop {
 public:
  void init() override {
    frames(*this, {{2, [this] {
                      offer(4);
                      offer(5);
                    }}});
  }
};
VM_DESIGN(BedCupboard, "luo9lp9_2498");

// Frames 2 to `last` follow one another every 300 ms under the cover; the
// last one hides the cover and runs `atEnd`.
class Animated : public Prop {
 public:
  Animated(int last, std::function<void(Animated&)> atEnd)
      : last_(last), atEnd_(std::move(atEnd)) {}
  void init() override {
    std::vector<std::pair<int, std::function<void()>>> setUps;
    for (int f = 2; f < last_; ++f) setUps.push_back({f, [this, f] { stepTo(f, 300, f + 1); }});
    setUps.push_back({last_, [this] {
                        cover(false);
                        if (atEnd_) atEnd_(*this);
                      }});
    frames(*this, std::move(setUps));
  }
  using Prop::control;
  using Prop::offer;

 private:
  int last_;
  std::function<void(Animated&)> atEnd_;
};

// The wardrobe, opened by item 4: it offers item 7.
struct Wardrobe : Animated {
  Wardrobe() : Animated(4, [](Animated& a) { a.offer(7); }) {}
};
VM_DESIGN(Wardrobe, "l980p_2503");

// The candles of item 8's panel, lit by item 10: they offer item 11.
struct Candles : Animated {
  Candles() : Animated(4, [](Animated& a) { a.offer(11); }) {}
};
VM_DESIGN(Candles, "jyt_2463");

// The fire candle of item 11's panel, lit by item 5: then a press on it
// shows it up close.
struct FireCandle : Animated {
  FireCandle()
      : Animated(3, [](Animated& a) {
          a.control("zoombg", [&a] {
            if (a.currentFrame() == 3) a.gotoAndStop(4);
          });
        }) {}
};
VM_DESIGN(FireCandle, "k76i8_2467");

// The exit door of "s19", opened by item 12: it opens and the room goes to
// "s20". Its steps are its own, so leaving the view stops them.
class ExitDoor : public Prop {
 public:
  void init() override {
    frames(*this, {{2, [this] { stepTo(2, 300, 3); }},
                   {3, [this] { step(3, 300, [this] { showView(room(), "s20"); }); }}});
  }
};
VM_DESIGN(ExitDoor, "kjyuk_2514");

// The exit of "s20": its last frame completes the room (which runs once).
class Exit : public engine::ExitClip {
 public:
  void init() override {
    for (int f = 1; f < totalFrames(); ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(totalFrames(), [this] {
      stop();
      completeRoom();
    });
  }
};
VM_DESIGN(Exit, "asui_2516");

// ---- the circle and its tap count

// Presses on the ring count in the room's `circc` (the back button sets it
// to 0); exactly four, once item 1's clue was read, break the circle, which
// then gives up item 1 and opens on a last close-up.
class Circle : public Prop {
 public:
  void init() override {
    frames(*this, {{2,
                    [this] {
                      control("circclick", [this] { press(); });
                      breakTest();
                    }},
                   {3,
                    [this] {
                      cover(true);
                      stepTo(3, 300, 4);
                    }},
                   {4, [this] { stepTo(4, 300, 5); }},
                   {5,
                    [this] {
                      setRoomFlag("ph16");
                      if (engine::Room* r = room()) r->freefun(3);
                      control("boox", [this] { openBox(); });
                      cover(false);
                    }},
                   {6, [this] {
                      hideTaken(12);
                      control("zoomkey", [this] { showView(room(), "s18"); });
                    }}});
  }

 private:
  void press() {
    engine::Room* r = room();
    if (!r) return;
    r->set("circc", r->get("circc").asNumber() + 1);
    breakTest();
  }
  void breakTest() {
    engine::Room* r = room();
    if (!r || currentFrame() != 2) return;
    if (r->get("circc").asNumber() == 4 && r->flag("ph14") && !r->flag("ph16")) gotoAndStop(3);
  }
  void openBox() {
    if (currentFrame() != 5) return;
    setRoomFlag("ph11");
    gotoAndStop(6);
  }
};
VM_DESIGN(Circle, "hyt6u_2507");

// ---- panel contents

// A box with a lid: the lid's press sets a flag and shows the lock (frame
// 2); the solved lock or the panel's close shows it open (frame 3), offering
// its object.
class LockBox : public Prop {
 public:
  LockBox(std::string lid, std::string flag, int item)
      : lid_(std::move(lid)), flag_(std::move(flag)), item_(item) {}
  void init() override {
    frames(*this, {{1,
                    [this] {
                      control(lid_, [this] {
                        if (currentFrame() != 1) return;
                        setRoomFlag(flag_);
                        gotoAndStop(2);
                      });
                    }},
                   {3, [this] { offer(item_); }}});
  }

 private:
  std::string lid_, flag_;
  int item_;
};
struct NumberBox : LockBox {
  NumberBox() : LockBox("numm", "ph3", 3) {}
};
struct BlackBox : LockBox {
  BlackBox() : LockBox("box", "ph6", 8) {}
};
VM_DESIGN(NumberBox, "gtry_2435");
VM_DESIGN(BlackBox, "gtrcopy_2445");

// A clue card: a press on it sets a flag and shows the clue.
class ClueCard : public Prop {
 public:
  ClueCard(std::string child, std::string flag)
      : child_(std::move(child)), flag_(std::move(flag)) {}
  void init() override {
    frames(*this, {{1, [this] {
                      control(child_, [this] {
                        if (currentFrame() != 1) return;
                        setRoomFlag(flag_);
                        gotoAndStop(2);
                      });
                    }}});
  }

 private:
  std::string child_, flag_;
};
struct CupClue : ClueCard {
  CupClue() : ClueCard("clue1", "ph5") {}
};
struct TimesClue : ClueCard {
  TimesClue() : ClueCard("times4", "ph14") {}
};
VM_DESIGN(CupClue, "njmuy_2442");
VM_DESIGN(TimesClue, "gret_2477");

// Item 9's three match boxes, opened in turn; the third lights a match and
// offers item 10.
class MatchBoxes : public Prop {
 public:
  void init() override {
    std::vector<std::pair<int, std::function<void()>>> setUps;
    for (int k = 1; k <= 3; ++k)
      setUps.push_back(
          {k, [this, k] { control("matchbox" + std::to_string(k), [this, k] { open(k); }); }});
    setUps.push_back({4, [this] {
                        cover(true);
                        stepTo(4, 300, 5);
                      }});
    setUps.push_back({5, [this] {
                        offer(10);
                        cover(false);
                      }});
    frames(*this, std::move(setUps));
  }

 private:
  // Only the next box opens: the frame shown says which one that is.
  void open(int k) {
    if (currentFrame() != k) return;
    setRoomFlag("ph" + std::to_string(6 + k));
    gotoAndStop(k + 1);
  }
};
VM_DESIGN(MatchBoxes, "ik_2457");

// Item panels that hold a use target of their own.
class TargetPanel : public Prop {
 public:
  explicit TargetPanel(int target) : target_(target) {}
  void init() override {
    frames(*this, {{1, [this] {
                      std::string name = "hitobj" + std::to_string(target_);
                      stage::Clip& t = at(name);
                      t.setHandCursor(true);
                      // The room is looked up at the press: the panel is made
                      // with its room, before the room is the current one.
                      t.on(Ev::Press, this, "hitfunction", [this](PointerEvent& e) {
                        if (engine::Room* r = room()) r->hitfunction(*e.currentTarget);
                      });
                    }}});
  }

 private:
  int target_;
};
struct CandlePanel : TargetPanel {
  CandlePanel() : TargetPanel(3) {}
};
struct FireCandlePanel : TargetPanel {
  FireCandlePanel() : TargetPanel(4) {}
};
VM_DESIGN(CandlePanel, "_76_2462");
VM_DESIGN(FireCandlePanel, "ki87uo_2466");

}  // namespace
}  // namespace level12
