// Room 3: nineteen frames, nine items, four dial locks, the picture's tile
// swap, the rotary dial of the compartment, the box that takes the two
// pieces of item 4, the book, the clock and the door.
#include <cmath>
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

// ---- the rotary dial of "s17"

constexpr double kDialX = 582.35, kDialY = 305.25;

// One step of the dial: the hole at the stopper, the rotation's bound and
// the markers that must (and must not) have met hole 1.
struct DialStep {
  int hole;
  // Compared with the rotation at the moment of release, so a drag that went beyond the bound and
  // came back still passes this test; the markers are what remember the way taken.
  double bound;
  bool atMost;  // rotation <= bound, else >= bound
  std::vector<int> passed, clear;
};
// The row is picked by lcnt, 0 to 3, so the rows give the order in which the turns must be made.
// Row 0 asks for hole 4 at the stopper with a rotation of at most 93, marker 1 met and marker 2
// not.
const DialStep kSteps[4] = {{4, 93, true, {1}, {2}},
                            {3, 183, true, {1, 2, 3}, {}},
                            {3, -183, false, {4, 5, 6}, {1, 2, 3}},
                            {2, -95, false, {6}, {1, 2, 3, 5}}};

class Level3 : public Room3Engine {
 public:
  // ck is 1 from the moment a drag catches a hole until a turn is judged. lcnt is the row of
  // kSteps the next turn is measured against.
  Level3() : Room3Engine(values()) {
    set("ck", 0);
    set("lcnt", 0);
  }
  static Room3Values values();

  // The rotary dial's members.
  void dialSetUp();
  void dragFun();
  void dragPointFun(PointerEvent& e);
  void dum(double px, double py);
  void stopDragFun();
  void stopDragFun1();
  void callfun();
  void showLamps();

 private:
  // The listener sits on the stage and not on the dial, so it has to be taken off explicitly
  // whenever a drag ends or is abandoned.
  void unwireRelease() { stage().off(stage::StageEv::Release, this, "stopDragFun"); }
  void clearMarkers() {
    for (int k = 1; k <= 6; ++k) setFlag("hitvar" + std::to_string(k), false);
  }
  // One mistake costs the whole sequence: after two right turns, a wrong third clears d1 and d2
  // and the player starts again at row 0.
  void wrongStep(Clip& dial) {
    set("lcnt", 0);
    for (int d = 1; d <= 4; ++d) setFlag("d" + std::to_string(d), false);
    dial.setRotation(0);
    clearMarkers();
  }
  // Set by dum, so a press on hole 1 that is released without turning the dial is not judged as a
  // wrong turn.
  bool turned_ = false;
  // Keeps callfun from being scheduled twice when another release is judged during its 100 ms
  // delay.
  bool opening_ = false;
};

// Set-up of view "s17". It drops the progress of an earlier visit, so the four turns have to be
// made in one stay.
void Level3::dialSetUp() {
  set("lcnt", 0);
  for (int d = 1; d <= 4; ++d) setFlag("d" + std::to_string(d), false);
  turned_ = false;
  opening_ = false;
  unwireRelease();  // a drag broken off by leaving the view ends here
  Clip& dial = at("locker_mc");
  dial.setHandCursor(true);
  dial.at_path("l_mc.h1").on(Ev::Press, this, "dragFun", [this](PointerEvent&) { dragFun(); });
}

// A drag lives between the press on hole 1 and the next release anywhere on the stage. The release
// first removes both drag listeners, then has the turn judged if the dial moved.
void Level3::dragFun() {
  turned_ = false;
  stage().on(stage::StageEv::Release, this, "stopDragFun", [this] {
    bool turned = turned_;
    stopDragFun();
    if (turned) stopDragFun1();
  });
  at("locker_mc").on(Ev::Move, this, "dragPointFun", [this](PointerEvent& e) { dragPointFun(e); });
}

void Level3::dragPointFun(PointerEvent& e) {
  Clip& dial = at("locker_mc");
  Clip& h1 = dial.at_path("l_mc.h1");
  // Hole 1 is tested where the previous move left it, since the dial turns further down. A
  // marker's flag stays set until clearMarkers, so together they record the path of the whole
  // turn.
  for (int k = 1; k <= 6; ++k)
    if (at("ro" + std::to_string(k) + "_mc").hitTestObject(h1))
      setFlag("hitvar" + std::to_string(k));
  // The pointer has to be over one of the four holes to catch the dial; from then on ck is 1 and
  // the dial follows the pointer even off the holes. The remaining passes of the loop call dum
  // with the same point and give the same angle.
  for (int k = 1; k <= 4; ++k) {
    Clip& hole = dial.at_path("l_mc.h" + std::to_string(k));
    if (get("ck").asNumber() == 0 && hole.hitTestPoint(e.stageX, e.stageY)) {
      set("ck", 1);
      dum(e.stageX, e.stageY);
    } else if (get("ck").asNumber() == 1) {
      dum(e.stageX, e.stageY);
    }
  }
}

// Points the dial at the pointer, rounded to a whole degree. atan2 gives 0 to the right with y
// growing downwards, so the added 90 makes straight up 0: a pointer directly above gives -90 + 90
// = 0, one to the right 90, one below 180. The values set run from -90 to 270 and jump at the
// left.
void Level3::dum(double px, double py) {
  Clip& dial = at("locker_mc");
  stage::Point c = dial.parent() ? dial.parent()->localToGlobal({dial.x(), dial.y()})
                                 : stage::Point{dial.x(), dial.y()};
  double deg = std::atan2(py - c.y, px - c.x) * 180.0 / M_PI;
  dial.setRotation(std::floor(deg + 0.5) + 90);
  turned_ = true;
}

// Uses find because the release can arrive when the dial is no longer in the view.
void Level3::stopDragFun() {
  unwireRelease();
  if (Clip* dial = find("locker_mc")) dial->off(Ev::Move, this, "dragPointFun");
}

// Judges a finished turn. If the stopper touches neither a hole nor a hit area, the dial stays
// where it is with ck and the markers kept, so the next drag continues the same turn.
void Level3::stopDragFun1() {
  Clip* found = find("locker_mc");
  if (!found || currentLabel() != "s17") return;
  Clip& dial = *found;
  Clip& stopper = at("ro_mc");
  for (int k = 1; k <= 4; ++k) {
    Clip& hole = dial.at_path("l_mc.h" + std::to_string(k));
    if (stopper.hitTestObject(hole) && get("ck").asNumber() == 1) {
      int lcnt = int(get("lcnt").asNumber());
      const DialStep& s = kSteps[lcnt];
      double rot = dial.rotation();
      // For the first turn, hole 4 at a rotation of 90 passes, as 90 <= 93; at 95 it fails even
      // with the right markers.
      bool ok = s.hole == k && (s.atMost ? rot <= s.bound : rot >= s.bound);
      for (int m : s.passed) ok = ok && flag("hitvar" + std::to_string(m));
      for (int m : s.clear) ok = ok && !flag("hitvar" + std::to_string(m));
      if (ok) {
        setFlag("d" + std::to_string(lcnt + 1));
        // Stops at 3 so that lcnt remains a valid index into kSteps after the fourth right turn.
        if (lcnt < 3) set("lcnt", lcnt + 1);
        dial.setPos(kDialX, kDialY);
        dial.setRotation(0);
        clearMarkers();
      } else {
        wrongStep(dial);
      }
      // Four right turns are not enough by themselves: temp9 must be set too, the flag that hides
      // thinks9 in the book.
      if (flag("d1") && flag("d2") && flag("d3") && flag("d4") && flag("temp9") && !opening_) {
        opening_ = true;
        // The dial is the room's own: its opening runs even if the player
        // has left the view, rather than undo four good turns.
        after(100, [this] { callfun(); });
      }
      set("ck", 0);
    } else if (stopper.hitTestObject(dial.at_path("l_mc.hit" + std::to_string(k)))) {
      // Springs back without judging: lcnt and the d flags stay, so the turns already made still
      // count.
      dial.setRotation(0);
      clearMarkers();
    }
  }
  dial.off(Ev::Move, this, "dragPointFun");
  showLamps();
}

// A right and a wrong turn both spring the dial back; the lamps tell them
// apart.
void Level3::showLamps() {
  Clip* lamps = find("lamps_mc");
  if (!lamps) return;
  int lit = 0;
  for (int d = 1; d <= 4; ++d) lit += flag("d" + std::to_string(d)) ? 1 : 0;
  lamps->gotoAndStop(lit + 1);
}

// Runs from a timer, possibly after the view has changed, hence find for the parts and the removal
// of a release listener from a drag begun meanwhile. a20 has to be set before showView, because
// the set-up of "s16" reads it to open the compartment and hide the way back to the dial.
void Level3::callfun() {
  unwireRelease();
  for (const char* part : {"ro_mc", "locker_mc"})
    if (Clip* c = find(part)) c->setVisible(false);
  removeItem(9);
  setFlag("a20");
  showView("s16");
}

// ---- views

void frame(Room3Engine& r, const std::string& path, int f) { r.at_path(path).gotoAndStop(f); }
void hide(Room3Engine& r, const std::string& path) { r.at_path(path).setVisible(false); }

// Starts the animations at frame 2, as their frame 1 is a stop. Callers do this only once a2 is
// set, the flag of the solved tile swap.
void playChildren(Room3Engine& r, const std::string& path) {
  Clip& c = r.at_path(path);
  for (const char* n : {"fish1_mc", "fish2_mc", "fish3_mc", "fish4_mc", "paper_mc", "p1_mc",
                        "p2_mc", "p3_mc", "p4_mc", "p_mc"})
    c.at(n).gotoAndPlay(2);
}

void onPress(Room3Engine& r, Clip& c, const std::string& key, std::function<void()> fn) {
  c.setHandCursor(true);
  c.on(Ev::Press, &r, key, [fn](PointerEvent&) { fn(); });
}

// The cover is spelled differently from view to view, so each caller passes its own name.
void freezer(Room3Engine& r, const char* name) {
  if (r.flag("a2")) hide(r, name);
}

void overview(Room3Engine& r) {
  if (r.flag("a2")) {
    hide(r, "frezar_mc");
    playChildren(r, "fish_mc");
  }
  if (r.flag("a8")) frame(r, "drw1_mc.open_mc", 2);
  if (r.flag("a16")) frame(r, "drw1_mc.open1_mc", 2);
  if (r.flag("a1")) frame(r, "ima_mc", 4);
  // Must follow the a1 line: with both flags set the picture ends on frame 1, not 4.
  if (r.flag("a2")) frame(r, "ima_mc", 1);
  if (r.flag("a3")) frame(r, "bed_mc", 2);
  if (r.flag("a6")) frame(r, "drew1_mc.drw_mc", 2);
  if (r.flag("a7")) frame(r, "drew1_mc.drw1_mc", 2);
  if (r.flag("a4")) frame(r, "drew1_mc.open_mc", 2);
  if (r.flag("a14")) frame(r, "tv1_mc", 2);
  if (r.flag("a13")) frame(r, "clock1_mc", 2);
  // Comes after a13 so that the finished clock on frame 10 wins over the merely opened one on
  // frame 2.
  if (r.flag("a10")) frame(r, "clock1_mc", 10);
  if (r.flag("a20")) frame(r, "capLocker_mc", 2);
  // The box and the book, in their panels over every view.
  Clip& box = r.at_path("panel1_mc.obj1_mc");
  if (!r.flag("a5")) {
    onPress(r, box, "penal_fun", [&r, &box] {
      if (r.flag("a5")) return;
      r.setFlag("a5");
      box.gotoAndStop(2);
      box.setHandCursor(false);
      box.off(Ev::Press, &r, "penal_fun");
    });
  }
  Clip& book = r.at_path("panel3_mc.book_mc");
  if (!r.flag("a25")) {
    onPress(r, book, "p_fun", [&r, &book] {
      if (r.flag("a25")) return;
      r.setFlag("a25");
      book.gotoAndStop(2);
      book.setHandCursor(false);
      book.off(Ev::Press, &r, "p_fun");
    });
  }
}

void clockView(Room3Engine& r) {
  freezer(r, "frezar_mc");
  Clip& clock = r.at("clock_mc");
  if (!r.flag("a13")) {
    // Wired before the use handler: one press opens the clock and uses item 6.
    onPress(r, clock, "clock_fun", [&r, &clock] {
      r.setFlag("a13");
      clock.gotoAndStop(2);
      clock.setHandCursor(false);
      clock.off(Ev::Press, &r, "clock_fun");
    });
  }
  r.wireTarget(clock);
  if (r.flag("a13")) clock.gotoAndStop(2);
  // A return visit goes straight to frame 10, where ss1 is offered, even if the clock's run was
  // cut short by leaving.
  if (r.flag("a10")) clock.gotoAndStop(10);
}

void drawerUnit(Room3Engine& r) {
  freezer(r, "freezer_mc");
  Clip& z4 = r.at("zhit4_mc");
  onPress(r, z4, "zhit4", [&r] {
    // Once a6 is set the drawer is open and the press no longer leads to its lock.
    if (!r.flag("a6")) r.showView("s11");
  });
  onPress(r, r.at("zhit3_mc"), "zhit3", [&r] { r.showView("s12"); });
  if (r.flag("a6")) {
    frame(r, "zhit4_mc", 2);
    frame(r, "drew_mc.drw_mc", 2);
  }
  if (r.flag("a7")) {
    frame(r, "zhit3_mc", 2);
    frame(r, "drew_mc.drw1_mc", 2);
  }
  Clip& open = r.at_path("drew_mc.open_mc");
  onPress(r, open, "open_fun", [&r, &open] {
    if (r.flag("a4")) return;
    r.setFlag("a4");
    open.gotoAndStop(2);
  });
  if (r.flag("a4")) open.gotoAndStop(2);
}

// Builds the room's tables before the Level3 object itself exists, which is why it is static and
// its handlers get the room as an argument instead of capturing this.
Room3Values Level3::values() {
  Room3Values v;
  v.endFrame = 19;
  v.hotspots = {"s2", "s3", "s6", "s8", "s9", "s10", "s16", "s18", "s14"};
  // a22 and a23 are also the gates of the locks L2puz4 and L2puz1, which do not open without them.
  v.hotspotFlags = {{1, "a22"}, {5, "a23"}};
  // The d and hitvar names must match those the dial's methods put together from a prefix and a
  // number.
  v.flags = {"a1",      "a2",      "a3",      "a4",      "a5",     "a6",  "a7",  "a8",
             "a10",     "a11",     "a12",     "a13",     "a14",    "a15", "a16", "a20",
             "a22",     "a23",     "a25",     "d1",      "d2",     "d3",  "d4",  "hitvar1",
             "hitvar2", "hitvar3", "hitvar4", "hitvar5", "hitvar6"};
  v.panels = {
      {2, "panel1_mc", "close1",
       [](Room3Engine& r) {
         // Until the box has been opened by a press in its panel, icon and box keep their first
         // frame.
         if (!r.flag("a5")) return;
         Clip& box = r.at_path("panel1_mc.obj1_mc");
         r.icon(2).gotoAndStop(2);
         if (!r.flag("a11")) box.gotoAndStop(2);
         if (r.flag("a11")) {
           r.icon(2).gotoAndStop(3);
           // With a12 set as well, the box goes directly to frame 5 below, so the first piece's
           // frame is skipped.
           if (!r.flag("a12")) box.gotoAndStop(3);
         }
         if (r.flag("a12")) {
           r.icon(2).gotoAndStop(5);
           box.gotoAndStop(5);
           // The box leaves the inventory only when temp7 is set, since thinks7 is picked up from
           // inside it.
           if (r.flag("temp7")) r.removeItem(2);
         }
       }},
      {3, "panel2_mc", "close2", {}},
      {8, "panel3_mc", "close3",
       [](Room3Engine& r) {
         r.icon(8).setVisible(false);
         if (r.flag("a25")) {
           r.icon(8).setVisible(true);
           r.icon(8).gotoAndStop(2);
           if (r.flag("temp9")) r.removeItem(8);
         } else {
           r.icon(8).setVisible(true);
         }
       }},
      {9, "panel4_mc", "close4", {}},
  };
  v.uses = {
      {1, "s6", "image1_mc", 1, "a1",
       [](Room3Engine& r, Clip&) {
         r.setFlag("a1");
         r.removeItem(1);
         frame(r, "image_mc", 2);
         frame(r, "image1_mc", 2);
         r.fillnull();
       }},
      {6, "s14", "clock_mc", 2, "a10",
       [](Room3Engine& r, Clip& clock) {
         r.fillnull();
         r.setFlag("a10");
         r.removeItem(6);
         // Frame 3 starts the clock's own run: seven steps of 300 ms, so frame 10 comes after
         // about 2.1 seconds.
         clock.gotoAndStop(3);
       }},
      {7, "s9", "tv_mc", 1, "a14",
       [](Room3Engine& r, Clip& tv) {
         r.fillnull();
         r.setFlag("a14");
         r.removeItem(7);
         tv.gotoAndStop(2);
       }},
      {5, "s18", "door_mc", 1, "a15",
       [](Room3Engine& r, Clip&) {
         r.fillnull();
         r.setFlag("a15");
         r.icon(5).setVisible(false);  // its slot stays taken: the level ends now
         r.showFrame(19);
       }},
  };
  v.views["s1"] = overview;
  v.views["s2"] = [](Room3Engine& r) {
    if (r.flag("a2")) playChildren(r, "mirrar_mc");
    if (r.flag("a16")) frame(r, "draw1_mc.open1_mc", 2);
  };
  v.views["s3"] = [](Room3Engine& r) {
    onPress(r, r.at("zhit1_mc"), "zhit1", [&r] { r.showView("s4"); });
    onPress(r, r.at("zhit2_mc"), "zhit2", [&r] { r.showView("s5"); });
    // The lock L2puz1 sets a8 and then shows "s3", so this is where its drawer appears open.
    // Hiding the hit area closes the way back to the lock.
    if (r.flag("a8")) {
      frame(r, "drw_mc.open_mc", 2);
      hide(r, "zhit1_mc");
    }
    if (r.flag("a16")) {
      frame(r, "drw_mc.open1_mc", 2);
      hide(r, "zhit2_mc");
    }
  };
  v.views["s6"] = [](Room3Engine& r) {
    r.wireTarget(r.at("image1_mc"));
    if (r.flag("a1")) {
      frame(r, "image1_mc", 2);
      // The use of item 1 puts the picture on frame 2; a later visit goes to frame 4 at once.
      frame(r, "image_mc", 4);
    }
    // Has to come after the a1 block, whose frames it overrides once the tile swap is solved.
    if (r.flag("a2")) {
      hide(r, "frezar1_mc");
      hide(r, "image1_mc");
      frame(r, "image_mc", 1);
    }
  };
  v.views["s8"] = [](Room3Engine& r) {
    Clip& hit = r.at("bilow_hit");
    onPress(r, hit, "bilow_fun", [&r] {
      r.setFlag("a3");
      frame(r, "bilow_mc", 2);
      hide(r, "bilow_hit");
    });
    if (r.flag("a3")) {
      frame(r, "bilow_mc", 2);
      hide(r, "bilow_hit");
    }
    freezer(r, "freezer_mc");
  };
  v.views["s9"] = [](Room3Engine& r) {
    freezer(r, "freezer_mc");
    r.wireTarget(r.at("tv_mc"));
    if (r.flag("a14")) frame(r, "tv_mc", 2);
  };
  v.views["s10"] = drawerUnit;
  v.views["s12"] = [](Room3Engine& r) { freezer(r, "frezar_mc"); };
  v.views["s14"] = clockView;
  v.views["s16"] = [](Room3Engine& r) {
    freezer(r, "frezar_mc");
    onPress(r, r.at("zhit6_mc"), "zhit6", [&r] { r.showView("s17"); });
    if (r.flag("a20")) {
      hide(r, "zhit6_mc");
      frame(r, "capLocker", 2);
    }
  };
  v.views["s17"] = [](Room3Engine& r) {
    // The cast holds because only Level3's constructor uses this table, so the room handed in is a
    // Level3.
    static_cast<Level3&>(r).dialSetUp();
    freezer(r, "frezar_mc");
  };
  v.views["s18"] = [](Room3Engine& r) {
    freezer(r, "frezar_mc");
    r.wireTarget(r.at("door_mc"));
  };
  return v;
}

}  // namespace
}  // namespace rooms

VM_DESIGN(rooms::Level3, "level3");
