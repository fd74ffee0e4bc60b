/*
 * Builds the tables that drive room 6 and adds a delayed move to the door view once the last key
 * is in. values() fills the storage engine's settings with views, uses and panels, and the
 * constructor hands them to StorageRoom; the helpers before it supply conditions and effects for
 * the rows. Rows, props and locks share their progress through named flags: one sets a flag, and
 * later rules read it. Each key row ends by calling succfdoor(), which acts once all four key
 * flags are set.
 */
#include "rooms/level6/level6.h"

#include "stage/stage.h"

namespace rooms {

using engine::Act;
using engine::Cond;
using engine::Room;
using engine::Rule;
using engine::ViewRow;
namespace fx = engine::fx;

namespace {

// Captures both conditions by value, because the table rows keep the result after this call
// returns. The second is tested only when the first holds.
Cond both(Cond a, Cond b) {
  return Cond(std::function<bool(const Room&)>([a, b](const Room& r) { return a(r) && b(r); }));
}

// A view link `zss1`/`zss2` answers a click by showing its view.
engine::Effect link(std::string name, std::string label) {
  // The clip is looked up when the effect runs, not when the row is written: values() is static
  // and has no room to search.
  return [name, label](Room& r, const Act&) {
    stage::Clip& c = r.at(name);
    c.setHandCursor(true);
    c.on(stage::Ev::Click, &r, name + "fun",
         [&r, label](stage::PointerEvent&) { r.showView(label); });
  };
}

// Effects receive the engine's Room, so the cast finds this class again; for another kind of room
// nothing happens.
engine::Effect succ() {
  return [](Room& r, const Act&) {
    if (auto* l6 = dynamic_cast<level6*>(&r)) l6->succfdoor();
  };
}

// The counted item's row: one weight on the scale per use; the third fills it.
engine::Effect weigh() {
  return [](Room& r, const Act&) {
    // The use row runs countDown(18) first, so this is the number of weights left. From three, the
    // first use leaves 2 and sets use6, the second leaves 1 and sets use7, and the third leaves 0,
    // sets use8 and removes the item. Swapping the two effects would shift every step.
    int n = r.count(18);
    if (n == 2) r.setFlag("use6");
    if (n == 1) r.setFlag("use7");
    if (n == 0) {
      r.setFlag("use8");
      r.at("place6").gotoAndStop(2);
      r.removeItem(18);
    }
  };
}

// succ() must stay last: it checks the use flags, and the fourth key's own flag has to be set by
// then. The switch's flag open2 is required as well as the lock's close view.
engine::UseRow key(int item, int target, const char* keyClip) {
  return {.item = item,
          .targets = {target},
          .when = both(inView("zoom34"), "open2"),
          .effects = {fx::frame(std::string("place11.") + keyClip, 2), fx::setUse(),
                      fx::removeItem(), succ()}};
}

}  // namespace

engine::RoomValues level6::values() {
  engine::RoomValues v = storageValues(6, 18);
  // The order matters: the first seven views have "bg1" as parent, the other six "zoom2", whose
  // rule wires hit8 to hit13. A view added to the overview part changes overviewHotspots and that
  // loop's bounds too.
  v.zoomarr = {"zoom5",  "zoom7",  "zoom9",  "zoom12", "zoom30", "zoom31", "zoom33",
               "zoom13", "zoom21", "zoom25", "zoom27", "zoom28", "zoom29"};
  v.overviewHotspots = 7;
  v.flags = {"open1", "open2", "open4", "open5", "open6", "open7", "open8", "cl1", "use6",
             "use7",  "use8",  "fr1",   "fr2",   "fr3",   "g18",   "g19",   "g20", "gvarr"};
  // The pieces are thing18 to thing20 with their flags g18 to g20. The scale's use row asks for
  // gvarr, so no weight can be placed before all three are collected.
  v.counted = {{.item = 18,
                .handler = "addfun1",
                .pickupPrefix = "thing",
                .takenPrefix = "g",
                .counter = "gcout",
                .complete = 3,
                .completeFlag = "gvarr",
                .text = "txt1"}};
  // Rules with an empty condition set up the links, and the flagged rules after them hide those no
  // longer needed. For example, solving sol1 sets open4 and shows "zoom5", where zss2 is then
  // hidden and "zoom6" is closed off.
  v.views = {
      {.label = "bg1"},
      {.label = "zoom2",
       .parent = "bg1",
       .rules = {{{}, {fx::hideBack(), link("back_btn2", "bg1"), fx::run([](Room& r, const Act&) {
                         for (int k = 8; k <= 13; ++k)
                           r.wireHotspot(r.at("hit" + std::to_string(k)));
                       })}}}},
      {.label = "zoom4", .parent = "zoom5", .rules = {{{}, {fx::setFlag("cl1")}}}},
      {.label = "zoom5",
       .parent = "bg1",
       .rules = {{{}, {link("zss1", "zoom4"), link("zss2", "zoom6")}},
                 {"open4", {fx::hide("zss2")}}}},
      {.label = "zoom6", .parent = "zoom5"},
      {.label = "zoom7", .parent = "bg1", .rules = {{{}, {link("zss1", "zoom8")}}}},
      {.label = "zoom8", .parent = "zoom7"},
      {.label = "zoom9", .parent = "bg1"},
      {.label = "zoom12", .parent = "bg1"},
      {.label = "zoom13",
       .parent = "zoom2",
       .rules = {{{}, {link("zss1", "zoom14"), link("zss2", "zoom19")}},
                 {"open5", {fx::hide("zss1")}},
                 {"open6", {fx::hide("zss2")}}}},
      {.label = "zoom14", .parent = "zoom13"},
      {.label = "zoom19", .parent = "zoom13"},
      {.label = "zoom21", .parent = "zoom2"},
      {.label = "zoom25", .parent = "zoom2"},
      // Reached for the scale after its lock was solved: the lock stays
      // out of the way, as a solved lock is not shown again.
      {.label = "zoom26", .parent = "zoom27", .rules = {{"open8", {fx::hide("sol5")}}}},
      // "zoom26" holds the scale as well as its lock: the way there stays
      // until both are done, or the weights could never go on.
      {.label = "zoom27",
       .parent = "zoom2",
       .rules = {{{}, {link("zss1", "zoom26")}},
                 {Cond::all({"open8", "use8"}), {fx::hide("zss1")}}}},
      {.label = "zoom28", .parent = "zoom2"},
      {.label = "zoom29", .parent = "zoom2"},
      {.label = "zoom30", .parent = "bg1"},
      {.label = "zoom31",
       .parent = "bg1",
       .rules = {{{}, {link("zss1", "zoom32")}}, {"open7", {fx::hide("zss1")}}}},
      {.label = "zoom32", .parent = "zoom31"},
      {.label = "zoom33",
       .parent = "bg1",
       .rules = {{{}, {link("zss1", "zoom34")}},
                 {Cond::all({"use11", "use12", "use13", "use14"}),
                  {fx::hide("zss1"), fx::hideBack()}}}},
      {.label = "zoom34", .parent = "zoom33"},
  };

  // Items 7 and 8 have no view condition because their targets lie inside panels, which can be
  // open over any view.
  v.uses = {
      {.item = 7,
       .targets = {1},
       .effects = {fx::frame("panel4.objj", 2), fx::hide("panel4.hitstobj1"), fx::setUse(),
                   fx::removeItem()}},
      {.item = 8,
       .targets = {2},
       .effects = {fx::frame("panel6.objj", 2), fx::hide("panel6.hitstobj2"), fx::setUse(),
                   fx::removeItem()}},
      {.item = 10,
       .targets = {3},
       .when = inView("zoom7"),
       .effects = {fx::frame("place3", 2), fx::setUse(), fx::removeItem()}},
      {.item = 9,
       .targets = {4},
       .when = inView("zoom9"),
       .effects = {fx::frame("place4", 2), fx::setUse(), fx::removeItem()}},
      {.item = 13,
       .targets = {5},
       .when = inView("zoom25"),
       .effects = {fx::frame("place5", 2), fx::setUse(), fx::removeItem()}},
      {.item = 18,
       .targets = {6},
       .when = both(inView("zoom26"), "gvarr"),
       .effects = {fx::countDown(18), fx::nextFrame("place6.bt"), weigh()}},
      {.item = 12,
       .targets = {9},
       .when = inView("zoom28"),
       .effects = {fx::frame("place9", 2), fx::setUse(), fx::removeItem()}},
      {.item = 11,
       .targets = {10},
       .when = inView("zoom29"),
       .effects = {fx::frame("place10", 2), fx::setUse(), fx::removeItem()}},
      key(17, 11, "key1"),
      key(16, 12, "key2"),
      key(14, 13, "key3"),
      key(15, 14, "key4"),
  };

  // A panel item is removed once everything its panel offers has been taken: items 3, 7 and 8 from
  // the box, weight 18 from panel 4, item 13 from panel 6.
  v.panels = {
      {.item = 1, .panel = 1},
      // The box's icon is shown afresh on its open face, so that its
      // miniatures follow the items taken.
      {.item = 2,
       .panel = 2,
       .onClose = {{faceIs(2, 2), {sfx::faceFrame(2, 1), sfx::faceFrame(2, 2)}}},
       .removeWhen = Cond::all({"th3", "th7", "th8"}),
       .guard = "fr1"},
      {.item = 3, .panel = 3},
      {.item = 4, .panel = 4, .removeWhen = Cond("g18"), .guard = "fr3"},
      {.item = 5, .panel = 5},
      {.item = 6, .panel = 6, .removeWhen = Cond("th13"), .guard = "fr2"},
  };
  // Their guards are fr4 to fr6: fr1 to fr3 guard the panels' removals.
  v.removals = onceOnly({{1, 1, "fr4"}, {2, 3, "fr5"}, {3, 5, "fr6"}});
  return v;
}

level6::level6() : StorageRoom(values()) {}

// Props wire their own targets in frame 1, but those in panels 4 and 6 list none, so the room
// wires these two itself.
void level6::roomInit() {
  // The use targets inside the panels stand over every view.
  wireTarget(at_path("panel4.hitstobj1"));
  wireTarget(at_path("panel6.hitstobj2"));
}

void level6::succfdoor() {
  for (const char* f : {"use11", "use12", "use13", "use14"})
    if (!flag(f)) return;
  // Nothing sets this back to false, so the door view and the ad are scheduled once per room
  // object.
  if (doorPending_) return;
  doorPending_ = true;
  // The wait outlasts the 300 ms in which the last key goes in, so its end frame is seen before
  // the view changes.
  after(600, [this] {
    showView("zoom33");
    interAd();
  });
}

// The comma expression runs succfdoor() and then reports the name as handled; other names go on to
// Room.
bool level6::call(const std::string& member) {
  if (member == "succfdoor") return succfdoor(), true;
  return Room::call(member);
}

VM_DESIGN(level6, "level6");

}  // namespace rooms
