/*
 * Describes a room as one table of panels, views and flags, handed to the FlagRoom base, and
 * supplies the handlers that the table wires to props. The flags are the shared state: a handler
 * sets one and moves the prop on screen, and a view's setUp, or refresh for the far copies, puts
 * the prop back in that state on the next entry. Handlers that need an item first check that it is
 * armed, then spend it. Delayed openings set their flag in the last step whichever view is
 * showing. Closers read the flags to decide whether a panel's item stays, changes its icon or
 * leaves the inventory.
 */
#include "rooms/level5/level5.h"

#include "rooms/level5/puzzles.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace room5 {

using rooms::flag::FlagRoom;
using rooms::flag::PanelItem;
using rooms::flag::View;

namespace {

// The cast is unchecked; it holds because the callbacks in values() are given to level5's own
// constructor.
level5& self(FlagRoom& r) { return static_cast<level5&>(r); }

// Sends a child of the current view to a frame, when the view has it.
void showFrame(stage::Clip& room, const std::string& path, int frame) {
  // A missing child is skipped, so a delayed step can run without first proving that the prop
  // exists.
  if (stage::Clip* c = room.findPath(path)) c->gotoAndStop(frame);
}

}  // namespace

// values() must stay static: it runs before the base class, and so the room object, has been
// constructed.
level5::level5() : FlagRoom(values()) {}

VM_DESIGN(level5, "level5");

// Null when the current room is not a level5, so callers have to test the result.
level5* level5::current(const stage::Clip& any) {
  return dynamic_cast<level5*>(FlagRoom::current(any));
}

rooms::flag::Values level5::values() {
  rooms::flag::Values v{
      .level = 5,
      .items = 9,
      .slots = 15,
      .bg1array = {"s1", "s3", "s4", "s5", "s7", "s8", "s9", "s10", "s13"},
      .zoomarray = {"s2", "s6", "s12", "s4", "s5", "s3", "s9", "s7", "s1"},
      .useItems = {2, 3, 5, 8},
      .panelAt = {600.75, 321.9},
      // No cover: while a panel is open the view, the icons, the arrows and
      // the back button stay usable (item 5 is used inside panel 4).
      .panelCover = false,
      .flags = {"ph1", "ph2", "ph3", "ph4", "ph5", "ph6", "ph7", "ph8", "dum1", "dum2", "dum3"},
  };
  v.panels = {
      {.item = 1, .panel = 1, .onClose = [](FlagRoom& r) { r.endPanel(1, r.flag("h1")); }},
      {.item = 4, .panel = 2, .onClose = [](FlagRoom& r) { self(r).close2func(); }},
      {.item = 6,
       .panel = 3,
       .onOpen =
           [](FlagRoom& r) {
             // Wired on each opening, even after the book has been opened; bpfunc then returns on
             // ph7.
             r.wire(r.at_path("panel3_mc.book_mc"), "bpfunc", [&r] { self(r).bpfunc(); });
           },
       .onClose = [](FlagRoom& r) { self(r).close3func(); }},
      {.item = 7,
       .panel = 4,
       .onOpen =
           [](FlagRoom& r) {
             // Once dum2 is set the tray has taken its item, so a reopened panel offers no further
             // use target.
             if (!r.flag("dum2"))
               r.wire(r.at_path("panel4_mc.r_mc"), "rfunc", [&r] { self(r).rfunc(); });
           },
       .onClose = [](FlagRoom& r) { self(r).close4func(); }},
      {.item = 9, .panel = 5, .onClose = [](FlagRoom& r) { r.endPanel(9, r.flag("h9")); }},
  };
  v.views = {
      {.label = "pg1", .setUp = [](FlagRoom& r) { self(r).refresh(); }},
      {.label = "s1",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             // Wired whether or not the drawer is open, since drw4func ignores a press once ph1 is
             // set.
             r.wire(r.at_path("table_mc.drw4.hit"), "drw4func", [&r] { self(r).drw4func(); });
             if (r.flag("ph1")) r.at_path("table_mc.drw4").gotoAndStop(2);
           }},
      // The lock's back button leads to drawer 2, not to drawer 1.
      {.label = "s2", .parent = "s9"},
      {.label = "s3",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             if (!r.flag("ph2")) return;
             r.at("hits1").setVisible(false);
             r.at_path("table_mc.drw1").gotoAndStop(2);
           }},
      {.label = "s4",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             r.wire(r.at_path("cupboard.left1.hit"), "left1func", [&r] { self(r).left1func(); });
             if (r.flag("ph8")) r.at_path("cupboard.left1").gotoAndStop(4);
           }},
      {.label = "s5",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             if (r.flag("ph4")) r.at_path("table_mc.book_mc").gotoAndStop(2);
           }},
      {.label = "s6", .parent = "pg1"},
      {.label = "s7",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             if (!r.flag("ph3")) return;
             r.at("hits2").setVisible(false);
             r.at_path("table_mc.drw3").gotoAndStop(2);
           }},
      {.label = "s8",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             if (!r.flag("dum1")) return;
             // With dum1 set the puzzle is hidden and the photo takes its place, so a solved view
             // does not offer the puzzle again.
             r.at("lev5_puz5").setVisible(false);
             r.at("photo_mc").gotoAndStop(2);
           }},
      {.label = "s9",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             r.wire(r.at_path("table_mc.drw2.hit"), "drw2func", [&r] { self(r).drw2func(); });
             if (r.flag("ph5")) r.at_path("table_mc.drw2").gotoAndStop(4);
           }},
      {.label = "s10",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             stage::Clip& o = r.at("object1");
             r.wirePickup(o);
             if (r.flag("n1")) o.setVisible(false);
           }},
      {.label = "s11", .parent = "pg1"},
      {.label = "s12", .parent = "pg1"},
      {.label = "s13",
       .parent = "pg1",
       .setUp =
           [](FlagRoom& r) {
             // This view carries the same far copies as pg1, so both share refresh; a prop path
             // changed in one has to exist in the other.
             self(r).refresh();
             r.wire(r.at_path("door_mc.hit"), "doorfunc", [&r] { self(r).doorfunc(); });
           }},
  };
  return v;
}

// The far copies have their own paths: ph8 moves self_mc.drw1 here but cupboard.left1 in s4, and
// ph4 moves self_mc.book_mc here but table_mc.book_mc in s5. A new flag needs a line here as well
// as in its close view.
void level5::refresh() {
  if (flag("n1")) at("object1").setVisible(false);
  if (flag("ph1")) at_path("table_mc.drw4").gotoAndStop(2);
  if (flag("ph2")) at_path("table_mc.drw1").gotoAndStop(2);
  if (flag("ph4")) at_path("self_mc.book_mc").gotoAndStop(2);
  if (flag("ph3")) at_path("table_mc.drw3").gotoAndStop(2);
  if (flag("dum1")) at("photo_mc").gotoAndStop(2);
  if (flag("ph8")) at_path("self_mc.drw1").gotoAndStop(4);
  if (flag("ph5")) at_path("table_mc.drw2").gotoAndStop(4);
}

// Builds the flag name from the number, so 5 sets `mi5`, and sets it before moveinventory runs.
void level5::removeItem(int k) {
  setFlag("mi" + std::to_string(k));
  moveinventory();
}

void level5::frafun() { at_path("panel4_mc.r_mc").gotoAndStop(3); }

// Lets props reach frafun by name. The comma runs it and then yields true; false reports a name
// this room does not handle.
bool level5::roomCall(const std::string& member) {
  if (member == "frafun") return frafun(), true;
  return false;
}

// ---- presses on props

void level5::drw4func() {
  if (flag("ph1")) return;
  setFlag("ph1");
  showFrame(*this, "table_mc.drw4", 2);  // offers item 4
}

void level5::bpfunc() {
  if (flag("ph7")) return;
  setFlag("ph7");
  at_path("panel3_mc.book_mc").gotoAndStop(2);
}

// ---- uses

void level5::containerStep(const std::string& view, const std::string& prop, int frame) {
  // Only the view shows the container; elsewhere its flag restores it.
  if (currentLabel() == view) showFrame(*this, prop, frame);
}

// Frames 2, 3 and 4 come at 0, 300 and 600 ms. The item is spent at once but ph8 is set only at
// the end, outside the view check: a player who leaves at 400 ms still finds the cupboard open on
// return, because the s4 setUp reads the flag.
void level5::left1func() {
  if (!armed(2)) return;
  used(2);
  fillnull();
  containerStep("s4", "cupboard.left1", 2);
  after(300, [this] {  // nextleft1
    containerStep("s4", "cupboard.left1", 3);
    after(300, [this] {  // nextleft2
      setFlag("ph8");
      containerStep("s4", "cupboard.left1", 4);  // offers item 5
    });
  });
}

// Same timing as left1func: ph5 is set at 600 ms in any view, and the s9 setUp turns it into frame
// 4.
void level5::drw2func() {
  if (!armed(3)) return;
  used(3);
  fillnull();
  containerStep("s9", "table_mc.drw2", 2);
  after(300, [this] {  // drw2fun1
    containerStep("s9", "table_mc.drw2", 3);
    after(300, [this] {  // drw3fun1
      setFlag("ph5");
      containerStep("s9", "table_mc.drw2", 4);  // offers item 7
    });
  });
}

void level5::rfunc() {
  // The dum2 test keeps a second press from spending anything after the tray has moved on. Item 5
  // leaves the inventory here directly through removeItem, not through used() as in the other
  // uses.
  if (flag("dum2") || !armed(5)) return;
  removeItem(5);
  setFlag("dum2");
  fillnull();
  stage::Clip& tray = at_path("panel4_mc.r_mc");
  unwire(tray, "rfunc");
  tray.gotoAndStop(2);  // shows the pegs
}

void level5::doorfunc() {
  if (!armed(8)) return;
  used(8);
  showView("end");
}

// ---- closers beyond the common close: each case that holds adds its step

void level5::close2func() {
  // The cases are not exclusive and their order matters. With ph6 and n9 both set, the panel first
  // ends with true and icon frame 2, then ends with false and item 4 is removed, so the removal
  // has the last word.
  bool solved = flag("ph6");
  if (flag("h4") && !solved) {
    endPanel(4, true);
    // An unsolved order is not kept between openings. The cast gives null when the puzzle is not
    // there, and the restart is skipped.
    if (auto* p = dynamic_cast<PressOrder*>(findPath("panel2_mc.obj4.f_mc"))) p->restart();
  }
  if (solved) {
    endPanel(4, true);
    icon(4).gotoAndStop(2);
  }
  if (flag("n9")) {
    endPanel(4, false);
    removeItem(4);
  }
}

void level5::close3func() {
  if (flag("h6")) endPanel(6, true);
  if (flag("ph7")) {
    endPanel(6, true);
    icon(6).gotoAndStop(2);
  }
}

// Item 7 moves through stages: dum2 without dum3 shows icon frame 2, dum3 without n8 shows frame
// 3, and n8 removes the item. The removal stays last so that it follows any earlier endPanel call.
void level5::close4func() {
  bool solved = flag("dum3");
  if (flag("h7") && !solved) endPanel(7, true);
  if (flag("dum2") && !solved) {
    endPanel(7, true);
    icon(7).gotoAndStop(2);
    stage::Clip& tray = at_path("panel4_mc.r_mc");
    // Back to the frame with the pegs before the puzzle inside it is looked up and restarted, so a
    // half-done attempt begins afresh.
    tray.gotoAndStop(2);
    if (auto* p = dynamic_cast<PairMoving*>(tray.findPath("f_mc.p_mc"))) p->restart();
  }
  if (solved && !flag("n8")) {
    endPanel(7, true);
    icon(7).gotoAndStop(3);
  }
  if (flag("n8")) {
    endPanel(7, false);
    removeItem(7);
  }
}

}  // namespace room5
