// Room 6's props and panel contents. Each is made anew on its view's entry
// and takes its state from the room's flags in its first frame's set-up; its
// timed steps are its own, so they die with it when its view is left (the
// use row has already set the flag its end state is restored from).
#include <map>
#include <string>
#include <vector>

#include "rooms/level6/level6.h"
#include "stage/stage.h"

namespace rooms {

namespace {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

StorageRoom* roomOf(const Clip& c) { return StorageRoom::current(c); }

bool roomFlag(const Clip& c, const std::string& f) {
  StorageRoom* r = roomOf(c);
  return r && r->flag(f);
}

// The pick-up flag of item K: the pieces of the counted item have their own.
std::string takenFlag(int k) { return (k >= 18 ? "g" : "th") + std::to_string(k); }

// Offers pick-up `thingK` held in `owner`: wired to the room, hidden once taken.
void offer(Clip& owner, int k) {
  Clip& p = owner.at("thing" + std::to_string(k));
  StorageRoom* r = roomOf(owner);
  if (!r) return;
  if (k >= 18)
    r->wireCounted(p, "addfun1");
  else
    r->wirePickup(p);
  if (r->flag(takenFlag(k))) p.setVisible(false);
}

// The room's cover while a prop animates. Hidden again only while no panel
// is open: an open panel keeps the view covered.
void cover(const Clip& c, bool shown) {
  StorageRoom* r = roomOf(c);
  if (!r) return;
  if (!shown && r->flag("panelvar1")) return;
  r->showCover(shown);
}

// One frame of a prop: what it offers, and its timed step.
struct FrameRow {
  std::vector<int> offers{};
  int afterMs = 0;  // 0: no step
  int next = 0;     // the frame the step shows
  bool coverOn = false, coverOff = false;
  int faceItem = 0, face = 0;  // an icon face the frame sets
};

struct PropRow {
  // Frame-1 set-up: the frame of the last flag that holds.
  std::vector<std::pair<std::string, int>> start{};
  std::string control{};  // a child of frame 1 whose click shows frame 2
  std::map<int, FrameRow> frames{};
  std::vector<std::string> targets{};  // `hitstobjJ` wired in frame 1
};

// "a+b": every one of the flags is set.
bool allSet(const Clip& c, const std::string& flags) {
  size_t start = 0;
  while (true) {
    size_t plus = flags.find('+', start);
    if (!roomFlag(c, flags.substr(start, plus == std::string::npos ? plus : plus - start)))
      return false;
    if (plus == std::string::npos) return true;
    start = plus + 1;
  }
}

class FlagProp : public Clip {
 public:
  explicit FlagProp(PropRow row) : row_(std::move(row)) {}
  void init() override {
    setFrameScript(1, [this] { setUp(); });
    for (auto& [f, fr] : row_.frames)
      if (f != 1) setFrameScript(f, [this, f = f] { enter(f); });
  }

 private:
  void setUp() {
    stop();
    if (StorageRoom* r = roomOf(*this))
      for (auto& t : row_.targets) r->wireTarget(at(t));
    int to = 1;
    for (auto& [f, frame] : row_.start)
      if (allSet(*this, f)) to = frame;
    if (to != 1) return gotoAndStop(to);
    if (!row_.control.empty()) {
      Clip& z = at(row_.control);
      z.setHandCursor(true);
      z.on(Ev::Click, this, "clickfun", [this](PointerEvent&) {
        if (currentFrame() == 1) gotoAndStop(2);
      });
    }
    enter(1);
  }
  void enter(int f) {
    stop();
    auto it = row_.frames.find(f);
    if (it == row_.frames.end()) return;
    const FrameRow& fr = it->second;
    if (fr.coverOn) cover(*this, true);
    if (fr.coverOff) cover(*this, false);
    if (fr.faceItem)
      if (StorageRoom* r = roomOf(*this)) r->setIconFace(fr.faceItem, fr.face);
    for (int k : fr.offers) offer(*this, k);
    if (fr.afterMs > 0) {
      int next = fr.next;
      after(fr.afterMs, [this, next] { gotoAndStop(next); });
    }
  }

  PropRow row_;
};

bool prop(const std::string& design, PropRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<FlagProp>(row); });
  return true;
}

// ---- use targets

// place3: the rod's socket.
const bool place3 = prop("Symbol11copy19_415", {.start = {{"use3", 3}},
                                                .frames = {{2, {.afterMs = 300, .next = 3}}},
                                                .targets = {"hitstobj3"}});
// place4: the handle's mechanism, which covers the view while it turns.
const bool place4 =
    prop("Symbol1copy48_382", {.start = {{"use4", 5}},
                               .frames = {{2, {.afterMs = 300, .next = 3, .coverOn = true}},
                                          {3, {.afterMs = 300, .next = 4}},
                                          {4, {.afterMs = 300, .next = 5}},
                                          {5, {.offers = {1}, .coverOff = true}}},
                               .targets = {"hitstobj4"}});
const bool place5 =
    prop("Symbol6copy2_512", {.start = {{"use5", 4}},
                              .frames = {{2, {.afterMs = 300, .next = 3, .coverOn = true}},
                                         {3, {.afterMs = 300, .next = 4}},
                                         {4, {.offers = {20}, .coverOff = true}}},
                              .targets = {"hitstobj5"}});
const bool place6 = prop("Symbol9copy18_554", {.start = {{"use8", 2}}, .targets = {"hitstobj6"}});
// The scale's counter: one weight more per use.
const bool counter6 = prop("level6_counter", {.start = {{"use6", 2}, {"use7", 3}}});
const bool place9 =
    prop("Symbol18copy6_540", {.start = {{"use9", 3}},
                               .frames = {{2, {.afterMs = 300, .next = 3}}, {3, {.offers = {11}}}},
                               .targets = {"hitstobj9"}});
const bool place10 =
    prop("Symbol24copy14_536", {.start = {{"use10", 4}},
                                .frames = {{2, {.afterMs = 300, .next = 3, .coverOn = true}},
                                           {3, {.afterMs = 300, .next = 4}},
                                           {4, {.coverOff = true}}},
                                .targets = {"hitstobj10"}});

// The exit lock's keys: frame 2 is the key going in.
const bool key1 = prop("Symbol29copy2_372",
                       {.start = {{"use11", 3}}, .frames = {{2, {.afterMs = 300, .next = 3}}}});
const bool key2 = prop("Symbol30copy4_373",
                       {.start = {{"use12", 3}}, .frames = {{2, {.afterMs = 300, .next = 3}}}});
const bool key3 = prop("Symbol31copy4_374",
                       {.start = {{"use13", 3}}, .frames = {{2, {.afterMs = 300, .next = 3}}}});
const bool key4 = prop("Symbol32copy4_375",
                       {.start = {{"use14", 3}}, .frames = {{2, {.afterMs = 300, .next = 3}}}});

// The exit lock `place11` ("zoom34", and its copy on "zoom33"): made with all
// four keys in, it completes the level (once per room object).
class ExitLock : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      StorageRoom* r = roomOf(*this);
      if (!r) return;
      for (int j = 11; j <= 14; ++j) r->wireTarget(at("hitstobj" + std::to_string(j)));
      for (const char* f : {"use11", "use12", "use13", "use14"})
        if (!r->flag(f)) return;
      gotoAndStop(2);
    });
    setFrameScript(2, [this] {
      stop();
      if (StorageRoom* r = roomOf(*this)) r->complete();
    });
  }
};
VM_DESIGN(ExitLock, "tu_560");

// ---- other props

// The door to the second wall: the first click opens it, later clicks lead
// to "zoom2".
class Door : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (roomFlag(*this, "open1")) return gotoAndStop(2);
      Clip& z = at("zss1");
      z.setHandCursor(true);
      z.on(Ev::Click, this, "doorfun", [this](PointerEvent&) {
        if (StorageRoom* r = roomOf(*this)) r->setFlag("open1");
        gotoAndStop(2);
      });
    });
    setFrameScript(2, [this] {
      stop();
      Clip& z = at("zss1");
      z.setHandCursor(true);
      z.on(Ev::Click, this, "gofun", [this](PointerEvent&) {
        if (StorageRoom* r = roomOf(*this)) r->showView("zoom2");
      });
    });
  }
};
VM_DESIGN(Door, "Symbol2copy39_386");

// The switch inside place10: thrown at once; 300 ms later, if still shown,
// the room goes back to the overview.
class Switch : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (roomFlag(*this, "open2")) return gotoAndStop(2);
      Clip& z = at("zss1");
      z.setHandCursor(true);
      z.on(Ev::Click, this, "switchfun", [this](PointerEvent&) {
        StorageRoom* r = roomOf(*this);
        if (!r || r->flag("open2")) return;
        r->setFlag("open2");
        gotoAndStop(2);
        after(300, [this] {
          if (StorageRoom* rr = roomOf(*this)) rr->showView("bg1");
        });
      });
    });
    setFrameScript(2, [this] { stop(); });
  }
};
VM_DESIGN(Switch, "Symbol25copy5_538");

const bool deco = prop("Symbol3copy32_389", {.start = {{"open2", 2}}});
const bool reward1 =
    prop("Symbol10copy20_409", {.start = {{"open4", 2}}, .frames = {{2, {.offers = {10}}}}});
const bool reward3 =
    prop("Symbol19copy9_551", {.start = {{"use3", 2}}, .frames = {{2, {.offers = {9}}}}});
const bool cu1 =
    prop("Symbol6copy23_521", {.start = {{"open5", 2}}, .frames = {{2, {.offers = {2}}}}});
const bool cu2 =
    prop("Symbol6copy_516", {.start = {{"open6", 2}}, .frames = {{2, {.offers = {4}}}}});
const bool far6 =
    prop("Symbol9copy19_527", {.start = {{"open8", 2}}, .frames = {{2, {.offers = {12}}}}});
const bool farCounter =
    prop("level6_far_counter", {.start = {{"use6", 2}, {"use7", 3}, {"use8", 4}}});
const bool reward4 = prop("Symbol9copy20_398",
                          {.start = {{"open7", 2}}, .frames = {{2, {.offers = {14, 15, 16, 17}}}}});
const bool freePicks = prop("Symbol12copy18_507", {.frames = {{1, {.offers = {5, 6, 19}}}}});
const bool farKey1 = prop("level6_far_key1", {.start = {{"use11", 3}}});
const bool farKey2 = prop("level6_far_key2", {.start = {{"use12", 3}}});
const bool farKey3 = prop("level6_far_key3", {.start = {{"use13", 3}}});
const bool farKey4 = prop("level6_far_key4", {.start = {{"use14", 3}}});
const bool farExit = prop("Symbol14copy11_370", {.start = {{"use11+use12+use13+use14", 2}}});

// ---- panel contents (they stand over every view and keep their state)

// Panel 2's box: the lid's click opens it; it offers items 7, 3 and 8.
const bool box2 =
    prop("jmhjn_486",
         {.control = "zs1", .frames = {{2, {.offers = {7, 3, 8}, .faceItem = 2, .face = 2}}}});
// Panels 3 and 5: a clue read by a click sets the item's icon face.
const bool clue3 =
    prop("Symbol12copy17_489", {.control = "zs1", .frames = {{2, {.faceItem = 3, .face = 2}}}});
const bool clue5 =
    prop("zcvzcvcopy4_492", {.control = "zs1", .frames = {{2, {.faceItem = 5, .face = 2}}}});
const bool objj4 = prop("cvvgf_499", {.frames = {{2, {.afterMs = 300, .next = 3}},
                                                 {3, {.afterMs = 300, .next = 4}},
                                                 {4, {.afterMs = 300, .next = 5}},
                                                 {5, {.offers = {18}, .faceItem = 4, .face = 5}}}});
const bool objj6 =
    prop("MNHCVMNJGCFJNGFcopy2_495", {.frames = {{2, {.afterMs = 300, .next = 3}},
                                                 {3, {.afterMs = 300, .next = 4}},
                                                 {4, {.offers = {13}, .faceItem = 6, .face = 4}}}});

// The box icon's face: its open frame hides the miniatures of items taken.
class BoxFace : public Clip {
 public:
  void init() override {
    setFrameScript(2, [this] {
      stop();
      for (int k : {7, 3, 8})
        if (roomFlag(*this, "th" + std::to_string(k)))
          at("mini" + std::to_string(k)).setVisible(false);
    });
  }
};
VM_DESIGN(BoxFace, "level6_face2");  // fgjhklj__451

}  // namespace

}  // namespace rooms
