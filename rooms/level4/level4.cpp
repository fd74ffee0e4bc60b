#include "rooms/level4/level4.h"

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms::level4 {

using flag::FlagRoom;
using stage::Clip;

namespace {

level4& self(FlagRoom& r) { return static_cast<level4&>(r); }

// Sends a clip of the shown view to a frame when the flag is set.
void frameIf(FlagRoom& r, const char* flagName, const char* path, int frame) {
  if (r.flag(flagName)) r.at_path(path).gotoAndStop(frame);
}

}  // namespace

level4::level4() : FlagRoom(values()) {}

flag::Values level4::values() {
  flag::Values v;
  v.level = 4;
  v.items = 9;
  v.slots = 15;
  v.bg1array = {"s1", "s2", "s3", "s4", "s6", "s7", "s8", "s9", "s10", "s11", "s12"};
  v.zoomarray = {"s5", "s13", "s7", "s3", "s2", "s1", "s4", "s10"};
  v.useItems = {1, 2, 3, 4, 7};
  v.panels = {
      {5, 1, {}, {}},
      {6, 2, {}, {}},
      {8, 3,
       [](FlagRoom& r) {
         if (r.flag("ph8")) return;
         Clip& book = r.panelClip(3).at("book_mc");
         r.wire(book, "bookfunc", [&r] { self(r).bookfunc(); });
       },
       [](FlagRoom& r) { self(r).close3func(); }},
      {9, 4,
       [](FlagRoom& r) {
         if (r.flag("ph12")) return;
         Clip& box = r.panelClip(4).at("g_box");
         r.wire(box, "gboxfn", [&r] { self(r).gboxfn(); });
       },
       [](FlagRoom& r) { self(r).close4func(); }},
  };
  v.panelAt = {591.15, 408};
  v.panelCover = true;
  for (int k = 1; k <= 13; ++k) v.flags.push_back("ph" + std::to_string(k));
  v.views = {
      {"pg1", "", [](FlagRoom& r) { self(r).restore(); }},
      {"s1", "pg1",
       [](FlagRoom& r) {
         Clip& pen = r.at_path("pen_mc.object1");
         r.wirePickup(pen);
         if (r.flag("n1")) pen.setVisible(false);
       }},
      {"s2", "pg1",
       [](FlagRoom& r) {
         if (r.flag("ph1")) {
           r.at("switch1").gotoAndStop(2);
           return;
         }
         r.wire(r.at_path("switch1.hit"), "switchfun", [&r] { self(r).switchfun(); });
       }},
      {"s3", "pg1", [](FlagRoom& r) { frameIf(r, "ph2", "ball", 2); }},
      {"s4", "pg1",
       [](FlagRoom& r) {
         if (!r.flag("ph4")) return;
         r.at("hits1").setVisible(false);
         r.at_path("table.clr_drw").gotoAndStop(2);
       }},
      {"s5", "s4", {}},
      {"s6", "pg1",
       [](FlagRoom& r) {
         if (r.flag("ph5")) {
           r.at("danger1").gotoAndStop(3);
           return;
         }
         r.wire(r.at_path("danger1.hit"), "dangerfunc", [&r] { self(r).dangerfunc(); });
       }},
      {"s7", "pg1",
       [](FlagRoom& r) {
         if (r.flag("ph6")) {
           r.at("billow_mc").gotoAndStop(2);
           return;
         }
         r.wire(r.at_path("billow_mc.hit"), "billowfun", [&r] { self(r).billowfun(); });
       }},
      {"s8", "pg1",
       [](FlagRoom& r) {
         Clip& hits = r.at("hits");
         if (r.flag("ph7")) {
           hits.setVisible(false);
           r.at_path("table.num_drw").gotoAndStop(2);
           return;
         }
         r.wire(hits, "hitsfun", [&r] { r.showView("s14"); });
       }},
      {"s9", "pg1",
       [](FlagRoom& r) {
         if (r.flag("ph9")) {
           r.at_path("table.sym_drw").gotoAndStop(2);
           return;
         }
         r.wire(r.at_path("table.sym_drw.hit"), "sym_drwfun", [&r] { self(r).sym_drwfun(); });
       }},
      {"s10", "pg1",
       [](FlagRoom& r) {
         if (r.flag("ph10")) {
           r.at_path("table.key_drw").gotoAndStop(3);
           return;
         }
         r.wire(r.at_path("table.key_drw.hit"), "keydrwfun", [&r] { self(r).keydrwfun(); });
       }},
      {"s11", "pg1",
       [](FlagRoom& r) {
         if (!r.flag("ph13")) return;
         for (int s : {1, 3, 4, 5, 6}) r.at_path("escape_mc.s" + std::to_string(s)).gotoAndStop(2);
         r.at("draw_mc").gotoAndStop(2);
       }},
      {"s12", "pg1", [](FlagRoom& r) { self(r).restore(); }},
      {"s13", "s12",
       [](FlagRoom& r) {
         r.wire(r.at_path("door_mc.hit"), "doorfunc", [&r] { self(r).doorfunc(); });
       }},
      {"s14", "s8", {}},
  };
  return v;
}

// The far copies of the overview and the second wall, from the flags.
void level4::restore() {
  bool overview = currentLabel() == "pg1";
  if (flag("n1")) at_path("pen_mc.object1").setVisible(false);
  if (flag("ph1")) at("switch1").gotoAndStop(2);  // its set-up goes on to 3 once lit
  frameIf(*this, "ph2", "ball", 2);               // the lit ball sets ph3
  frameIf(*this, "ph4", "table.clr_drw", 2);
  frameIf(*this, "ph6", "billow_mc", 2);
  frameIf(*this, "ph7", "table.num_drw", 2);
  frameIf(*this, "ph9", "table.sym_drw", 2);
  frameIf(*this, "ph10", "table.key_drw", 3);
  if (!overview) return;
  frameIf(*this, "ph5", "danger1", 3);
  if (flag("ph13")) {
    for (int s : {1, 3, 4, 5, 6}) at_path("escape_mc.s" + std::to_string(s)).gotoAndStop(2);
    at("draw_mc").gotoAndStop(2);
  }
}

void level4::opfunc() {
  if (Clip* d = find("draw_mc")) d->gotoAndStop(2);
}

bool level4::roomCall(const std::string& name) {
  if (name == "opfunc") return opfunc(), true;
  return false;
}

// ---- uses

void level4::switchfun() {
  if (!armed(1)) return;
  used(1);
  fillnull();
  unwire(at_path("switch1.hit"), "switchfun");
  setFlag("ph1");
  at("switch1").gotoAndStop(2);
}

void level4::keydrwfun() {
  if (!armed(2)) return;
  fillnull();
  used(2);
  unwire(at_path("table.key_drw.hit"), "keydrwfun");
  at_path("table.key_drw").gotoAndStop(2);
  // The room's own delay always runs; the drawer it opens is the one shown
  // then, if the player is still at it (else the next entry restores it).
  after(300, [this] {  // nextkeyfun
    setFlag("ph10");
    if (currentLabel() != "s10") return;
    if (Clip* d = findPath("table.key_drw")) d->gotoAndStop(3);
  });
}

void level4::dangerfunc() {
  if (!armed(3)) return;
  unwire(at_path("danger1.hit"), "dangerfunc");
  used(3);
  fillnull();
  backBtnVisible(false);
  // Set at once: should the opening box be left before its last step, the
  // next entry still shows it open (the key is spent).
  setFlag("ph5");
  at("danger1").gotoAndStop(2);
}

void level4::sym_drwfun() {
  if (!armed(7)) return;
  fillnull();
  used(7);
  unwire(at_path("table.sym_drw.hit"), "sym_drwfun");
  setFlag("ph9");
  at_path("table.sym_drw").gotoAndStop(2);
}

void level4::doorfunc() {
  if (!armed(4)) return;
  unwire(at_path("door_mc.hit"), "doorfunc");
  // The key is spent: the options panel must not open over the 300 ms and
  // leave the level with nothing scored.
  if (shell::Main* m = shell::Main::find(stage())) m->options().setVisible(false);
  used(4);
  at("door_mc").gotoAndStop(2);
  after(300, [this] { showView("end"); });  // doorfun
}

// ---- free presses

void level4::billowfun() {
  if (flag("ph6")) return;
  unwire(at_path("billow_mc.hit"), "billowfun");
  setFlag("ph6");
  at("billow_mc").gotoAndStop(2);
}

void level4::bookfunc() {
  if (flag("ph8")) return;
  setFlag("ph8");
  panelClip(3).at("book_mc").gotoAndStop(2);
}

void level4::gboxfn() {
  if (flag("ph12")) return;
  setFlag("ph12");
  panelClip(4).at("g_box").gotoAndStop(2);  // offers object 2
}

// ---- closers

void level4::close3func() {
  endPanel(8, true);
  if (flag("ph8")) icon(8).gotoAndStop(2);
}

void level4::close4func() {
  if (!flag("ph12")) return endPanel(9, true);
  if (!flag("n2")) {
    endPanel(9, true);
    icon(9).gotoAndStop(2);
    return;
  }
  // The box gave its key: the box itself is spent.
  endPanel(9, false);
  setFlag("mi9");
  moveinventory();
}

VM_DESIGN(level4, "level4");

}  // namespace rooms::level4
