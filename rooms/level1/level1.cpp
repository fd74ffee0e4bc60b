/*
 * Sets out room 1 as tables that Level1's constructor hands to the room engine: what an item does
 * on a target, how a view is set up, and what follows a pick-up. The shared state is the room's
 * flags. A use, a pick-up or a prop sets a flag, and the view set-ups read it later to put the
 * clips back on the right frame. Frame rows run from the earliest stage to the latest, so their
 * order decides what the player sees.
 */
#include "rooms/level1/level1.h"

#include "shell/main.h"
#include "stage/stage.h"

namespace level1 {

using rooms::Room1Engine;
using rooms::Room1Row;
using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

// The cast is unchecked. It holds because its callers are reached through the tables of
// Level1::values(), which are handed to a Level1.
Level1& self(Room1Engine& r) { return static_cast<Level1&>(r); }

// A false condition leaves the frame as it is, so a run of calls on one clip ends on the last true
// one. With i1 and d2 set but not i2, takesl goes to 2, then 3, and stays there.
void frameIf(Room1Engine& r, bool cond, const std::string& path, int f) {
  if (cond) r.at_path(path).gotoAndStop(f);
}

void hideIf(Room1Engine& r, bool cond, const std::string& path) {
  if (cond) r.at_path(path).setVisible(false);
}

// A pick-up placed in a view: wired, and hidden once its item was taken.
void pickup(Room1Engine& r, const std::string& name, Ev ev, const std::string& takenFlag) {
  Clip& p = r.at(name);
  r.wirePickup(p, ev);
  if (r.flag(takenFlag)) p.setVisible(false);
}

// Overview hotspots and the views they show.
const std::pair<const char*, const char*> kHotspots[] = {
    {"bhit1", "v2"},  {"bhit2", "v4"},  {"bhit3", "v17"}, {"bhit4", "v3"}, {"bhit5", "v7"},
    {"bhit6", "v12"}, {"bhit7", "v15"}, {"bhit8", "v1"},  {"bhit9", "v8"},
};

void overview(Room1Engine& r) {
  for (auto [hotspot, view] : kHotspots) {
    Clip& h = r.at(hotspot);
    h.setHandCursor(true);
    std::string label = view;
    bool pipe = std::string(hotspot) == "bhit6";
    h.on(Ev::Press, &r, "zoom", [&r, label, pipe](PointerEvent&) {
      r.showView(label);
      // A view's set-up can itself call showView, as those of v13 and v15 do, so the label is
      // checked before Pipehit is looked up.
      if (!pipe || r.currentLabel() != label) return;
      // The pipe is reached only through the sink's hotspot.
      Clip& pipeHit = r.at("Pipehit");
      pipeHit.setHandCursor(true);
      pipeHit.on(Ev::Click, &r, "pipe", [&r](PointerEvent&) { r.showView("v13"); });
    });
  }
  // The far pictures, in order: a later row's frame wins.
  hideIf(r, r.flag("d1"), "firststrik1");
  frameIf(r, r.flag("i1"), "takesl", 2);
  hideIf(r, r.flag("d3"), "firststrik2");
  hideIf(r, r.flag("d4"), "firstmouth");
  hideIf(r, r.flag("d5"), "book1_mc");
  frameIf(r, r.flag("d2"), "takesl", 3);
  frameIf(r, r.flag("i2"), "takesl", 4);
  frameIf(r, r.flag("b2"), "firsttabs", 2);
  frameIf(r, r.flag("b3"), "firsttabs", 3);
  frameIf(r, r.flag("b5"), "firsttabs", 4);
  frameIf(r, r.flag("b6"), "firsttabs", 5);
  frameIf(r, r.flag("i3"), "fitstpuzzles", 2);
  frameIf(r, r.flag("i5"), "tapremove_mc", 2);
  frameIf(r, r.flag("b9"), "firstsbk", 27);
  frameIf(r, r.flag("b1"), "firstsbk", 1);
  frameIf(r, self(r).doorOpened(), "fkey_mc", 2);
}

void bedside(Room1Engine& r) {  // "v1"
  Clip& solutake = r.at("solutake");
  solutake.at("hits").setHandCursor(true);
  solutake.at("hits").on(Ev::Press, &r, "zoomFunc",
                         [&solutake](PointerEvent&) { solutake.gotoAndStop(2); });
  frameIf(r, r.flag("i1"), "solutake", 2);
  frameIf(r, r.flag("d2"), "solutake", 3);
  frameIf(r, r.flag("i2"), "solutake", 4);
  Clip& pillotake = r.at("pillotake");
  // b1 is set when item 6 is picked up, so before that the press is not wired. hitObject1 still
  // checks d12 and that item 6 is held.
  if (r.flag("b1")) {
    Clip& dhit = pillotake.at("dhit");
    dhit.setHandCursor(true);
    dhit.on(Ev::Press, &r, "hitObject1",
            [&r](PointerEvent& e) { self(r).hitObject1(*e.currentTarget); });
  }
  frameIf(r, r.flag("b2"), "pillotake", 2);
  frameIf(r, r.flag("b3"), "pillotake", 3);
  frameIf(r, r.flag("b5"), "pillotake", 4);
  frameIf(r, r.flag("b6"), "pillotake", 5);
}

void box(Room1Engine& r) {  // "v4"
  r.wireTarget(r.at("sbk"), Ev::Press);
  frameIf(r, r.flag("b9"), "sbk", 27);
  // Has to follow the b9 row: once item 6 is taken both flags are set, and the box must end on
  // frame 1, not on 27, whose script wires tak6.
  frameIf(r, r.flag("b1"), "sbk", 1);
}

void sink(Room1Engine& r) {  // "v14"
  frameIf(r, r.flag("t5"), "wash_mc", 2);
  frameIf(r, r.flag("i6"), "wash_mc", 3);
  frameIf(r, r.flag("i7"), "wash_mc", 4);
  frameIf(r, r.flag("i12"), "wash_mc", 5);
  // t3 is set by the key's own frame 26, reached from basin frame 5, so the i12 row has already
  // put the basin on 5 when this path is looked up.
  frameIf(r, r.flag("t3"), "wash_mc.keytake_mc", 26);
  frameIf(r, r.flag("t6"), "wash_mc", 6);
}

// The book in the stick's panel, after the stick lit it twice.
void bookBurns(Room1Engine& r, Clip& target) {
  // Item 1 is hidden, not removed, because the coner_hit1 row needs it too.
  r.icon(1).setVisible(false);
  Clip* book = target.parent();
  if (!book) return;
  book->gotoAndStop(3);
  // The book lives as long as the room, so this step always finds it.
  book->after(1300, [&r, book] {
    // Item 1 may have been used up on coner_hit1 during the 1300 ms; its icon then stays hidden.
    if (r.held(1)) r.icon(1).setVisible(true);
    book->gotoAndStop(4);
  });
}

std::vector<Room1Row> rows() {
  using rooms::armRow;
  // The flag in an item's first list is the one its use tests: d8 for item 1, d7 for item 3, d11
  // for item 5. Renaming one here without its use row leaves the item without effect.
  std::vector<Room1Row> v = {
      armRow(1, "", {"d8"}, {"b11", "d7", "d11", "d12"}),
      armRow(2, "", {}, {"d7", "d11", "d8"}, 2),
      armRow(3, "", {"d7"}, {"d11", "d8"}),
      armRow(4, "", {"b11"}, {"d8", "d7", "d12", "d11"}),
      armRow(5, "v4", {"d11"}, {"d8"}),
      armRow(6, "v1", {"d12"}, {}),
      armRow(7, "", {"b8"}, {}, 3),
      armRow(8, "", {}, {}, 4),
      armRow(9, "v13", {"i4"}, {"i11"}),
      armRow(10, "", {"i11"}, {"i4"}),
      armRow(11, "", {"t2"}, {}),
      armRow(13, "", {"b4"}, {"d8", "d7", "d12", "d11"}, 1),
  };
  auto use = [&v](std::string target, int item, rooms::Room1Cond when, rooms::Room1Step act) {
    v.push_back({std::move(target), std::move(when), std::move(act), item});
  };
  // d9 records that the first lighting is done; without it the strick_hit4 row refuses item 1.
  use("strick_hit3", 3, rooms::allOf({"d7"}), [](Room1Engine& r, Clip& t) {
    r.removeItem(3);
    if (Clip* book = t.parent()) book->gotoAndStop(2);
    r.setFlag("d9");
  });
  use("strick_hit4", 1, rooms::allOf({"d9", "d8"}), bookBurns);
  use("coner_hit1", 1, rooms::allOf({"b8", "d8"}), [](Room1Engine& r, Clip& t) {
    r.removeItem(1);
    if (Clip* cover = t.parent()) cover->gotoAndStop(2);
    r.setFlag("b10");
    r.setFlag("b8", false);
  });
  use("coner_hit4", 4, rooms::allOf({"b11", "b10"}), [](Room1Engine& r, Clip& t) {
    if (Clip* cover = t.parent()) cover->gotoAndStop(3);
    r.removeItem(4);
  });
  // Needs its own condition, since it also tests a frame and a flag that must be unset. Frame 1
  // alone does not mean unopened: the box returns there once item 6 is taken, and b9 tells the two
  // apart.
  use(
      "sbk", 5,
      [](const Room1Engine& r) {
        Clip* sbk = r.find("sbk");
        return r.flag("d11") && sbk && sbk->currentFrame() == 1 && !r.flag("b9");
      },
      [](Room1Engine& r, Clip& sbk) {
        // Set before the opening plays, so leaving the view midway loses nothing: the next set-up
        // goes straight to frame 27.
        r.setFlag("b9");
        sbk.gotoAndPlay(2);
        r.removeItem(5);
      });
  // Showing v14 runs the basin's frame 1, which sets i5. From then on v13 leads straight to v14,
  // so the tap needs item 9 once.
  use("tap1_hit", 9, rooms::allOf({"i4"}), [](Room1Engine& r, Clip&) {
    r.showView("v14");
    r.removeItem(9);
  });
  use("key_hit", 10, rooms::allOf({"i11"}), [](Room1Engine& r, Clip& t) {
    r.removeItem(10);
    if (Clip* wash = t.parent()) wash->gotoAndStop(5);
    r.setFlag("i12");
  });
  use("door_hit", 11, rooms::allOf({"t2"}), [](Room1Engine& r, Clip&) {
    r.icon(11).setVisible(false);  // the key stays in the lock; the game ends
    r.showView("v16");
  });
  return v;
}

}  // namespace

// Moves the pillow case to frame 2 and sets b2, the flag from which bedside() restores that same
// frame on a later visit.
void Level1::hitObject1(Clip& pressed) {
  if (!flag("d12") || !held(6)) return;
  icon(6).setVisible(false);
  if (Clip* pillotake = pressed.parent()) pillotake->gotoAndStop(2);
  setFlag("b2");
  fillnull();
  removeItem(6);
}

void Level1::clsFunc() {
  // Only the first click ends the book: one more while the panel slides
  // away would give a second item 5.
  if (!held(2)) return;
  closeAll(2);
  removeItem(2);
  placeObj(5);
}

// No flag records the opened door; it is read from item 11 being held with a hidden icon. Removing
// item 11 in the door_hit row would make this false, and v15 would stop leading on to v16.
bool Level1::doorOpened() { return held(11) && !icon(11).visible(); }

// Runs before the Level1 exists, as the argument of its base constructor, so it can use no member.
// The handlers get their room as a parameter instead.
rooms::Room1Values Level1::values() {
  rooms::Room1Values v;
  v.level = 1;
  v.items = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
  v.endView = "v18";
  v.endDelay = 400;
  v.panels = {
      {13, "bookin_mc", "closeMc1", {536.3, 369.1}, {536.3, 1522.95}, true},
      {2, "stick_mc", "closeMc2", {497.7, 412.95}, {497.7, 1202.8}, true},
      {7, "pillo_mc", "closeMc3", {516.25, 413.35}, {516.25, 1135.35}, true},
      {8, "puzz_mc", "closeMc4", {601.85, 332.7}, {601.85, 1512.35}, false},
  };
  v.rows = rows();
  v.flags = {"d1", "d2", "d3", "d4", "d5",  "d7",  "d8",  "d9",   "d11", "d12", "b1", "b2", "b3",
             "b4", "b5", "b6", "b8", "b9",  "b10", "b11", "dvar", "i1",  "i2",  "i3", "i4", "i5",
             "i6", "i7", "i8", "i9", "i10", "i11", "i12", "t2",   "t3",  "t5",  "t6"};
  v.views = {
      {"bg1", overview},
      {"v1", bedside},
      {"v2", [](Room1Engine& r) { pickup(r, "tak2", Ev::Press, "d1"); }},
      {"v3", [](Room1Engine& r) { pickup(r, "tak3", Ev::Press, "d3"); }},
      {"v4", box},
      {"v6", [](Room1Engine& r) { pickup(r, "tak7", Ev::Press, "b5"); }},
      {"v7", [](Room1Engine& r) { pickup(r, "tak4", Ev::Press, "d4"); }},
      {"v8", [](Room1Engine& r) { frameIf(r, r.flag("i3"), "puzz", 2); }},
      {"v10",
       [](Room1Engine& r) {
         // Item 8 has served once the dial lock is solved, since its pick-up sets the dvar that
         // Puzzle::turn asks for.
         if (r.flag("i3") && !r.flag("i8")) r.removeItem(8);
       }},
      {"v11",
       [](Room1Engine& r) {
         r.wirePickup(r.at("tak9"), Ev::Press);
         r.wirePickup(r.at("tak10"), Ev::Press);
         // i8 means the colour swap is solved, and b4, the flag of item 13, is needed just for
         // that.
         if (r.flag("i8")) r.removeItem(13);
         hideIf(r, r.flag("i9"), "tak9");
         hideIf(r, r.flag("i10"), "tak10");
       }},
      {"v12", [](Room1Engine& r) { frameIf(r, r.flag("i5"), "pump_mc", 2); }},
      {"v13",
       [](Room1Engine& r) {
         r.wireTarget(r.at("tap1_hit"), Ev::Click);
         if (r.flag("i5")) r.showView("v14");
       }},
      {"v14", sink},
      {"v15",
       [](Room1Engine& r) {
         r.wireTarget(r.at("door_hit"), Ev::Press);
         frameIf(r, r.flag("i3"), "fitstp1", 2);
         if (self(r).doorOpened()) r.showView("v16");
       }},
      {"v16",
       [](Room1Engine& r) {
         // Needs no test of i3: v16 takes item 11, which is reached with items 9 and 10 from v11,
         // and v11 opens after i3.
         r.at("fitstp2").gotoAndStop(2);
         Clip& door = r.at("doorkeyHit");
         door.setHandCursor(true);
         door.on(Ev::Press, &r, "door", [&r](PointerEvent&) { r.showView("v18"); });
       }},
      {"v17", [](Room1Engine& r) { pickup(r, "tak13", Ev::Click, "d5"); }},
  };
  // The d numbers do not follow the item numbers: item 1 sets d2 and item 2 sets d1, matching the
  // frame and hide rows above.
  v.pickedUp = {
      {1, [](Room1Engine& r) { r.setFlag("d2"); }},
      {2, [](Room1Engine& r) { r.setFlag("d1"); }},
      {3, [](Room1Engine& r) { r.setFlag("d3"); }},
      {4, [](Room1Engine& r) { r.setFlag("d4"); }},
      {6,
       [](Room1Engine& r) {
         r.setFlag("b1");
         if (Clip* sbk = r.find("sbk"))
           if (Clip* curve = sbk->find("curve")) curve->setVisible(false);
       }},
      {7, [](Room1Engine& r) { r.setFlag("b5"); }},
      {8,
       [](Room1Engine& r) {
         r.setFlag("dvar");
         r.fillnull();
         r.removeItem(7);
       }},
      {9, [](Room1Engine& r) { r.setFlag("i9"); }},
      {10, [](Room1Engine& r) { r.setFlag("i10"); }},
      {11,
       [](Room1Engine& r) {
         // Moves the basin at once if it is on show; t6 gives the same frame 6 on later visits.
         if (Clip* wash = r.find("wash_mc")) wash->gotoAndStop(6);
         r.setFlag("t6");
       }},
      {13, [](Room1Engine& r) { r.setFlag("d5"); }},
  };
  return v;
}

VM_DESIGN(Level1, "level1");

}  // namespace level1
