// Room 7: a wall unit of three locked drawers, a safe, a chest, a frame of
// nine pieces that becomes a tile swap, a fuse box that powers a car game,
// a crank box and a door with ten buttons. It runs the storage room engine;
// this file gives it the room's views, use rows, panels and locks.
#include <string>
#include <vector>

#include "engine/tile_swap.h"
#include "rooms/engines/storage_engine.h"
#include "rooms/level7/room7.h"
#include "rooms/shared/storage_dial_lock.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace level7 {

using engine::Cond;
using engine::Effect;
using engine::Jump;
using engine::Room;
using engine::Rule;
using engine::UseRow;
using engine::ViewRow;
using rooms::inView;
namespace fx = engine::fx;

namespace {

// Both conditions are captured by value, so the result can sit in a table long after this call
// returns. They are tested afresh on each evaluation, and b is skipped when a is false.
Cond both(Cond a, Cond b) {
  return Cond(std::function<bool(const Room&)>([a, b](const Room& r) { return a(r) && b(r); }));
}

// Item 9 is hidden, still held, while it sits in the open fuse box; on any
// later view it comes back until the cap (item 8) has shut it in for good.
Rule fuseBack() { return {both("use12", "!use13"), {fx::showIcon(9)}}; }

// Rows built here carry the fuse rule. A row made by hand would leave item 9 invisible if the
// player walked away from the fuse box before the cap was on.
ViewRow view(std::string label, std::string parent, std::vector<Jump> jumps = {},
             std::vector<int> pickups = {}, std::vector<Rule> rules = {}) {
  rules.insert(rules.begin(), fuseBack());
  return {.label = std::move(label),
          .parent = std::move(parent),
          .jumps = std::move(jumps),
          .pickups = std::move(pickups),
          .rules = std::move(rules)};
}

// The first pick-up of item 2 reveals the back button (the way out of the
// safe, "zoom8"), once for the room's life.
void wireSafeWayOut(Room& r, stage::Clip& pickup) {
  // Wired from two places: the "zoom8" view row, and wirePickup below when the safe's open frame
  // offers the same item on "zoom7".
  pickup.on(stage::Ev::Press, &r, "fr10", [&r](stage::PointerEvent&) {
    // Nothing happens unless "th2" is already set when this runs, so the pick-up's own press
    // handling has to be wired, and run, before this listener.
    if (r.flag("th2") && !r.flag("fr10")) {
      r.setFlag("fr10");
      r.at("backbtn").setVisible(true);
    }
  });
}

// After each piece: once all nine are in, the frame turns into the tile swap.
Effect successfun() {
  // Must stay last in a piece's effects, because it reads the flag that piece has just set. Pieces
  // may go in by any order: the loop returns at the first gap, so only the ninth piece gets past
  // it.
  return fx::run([](Room& r, const engine::Act&) {
    for (int u = 3; u <= 11; ++u)
      if (!r.flag("use" + std::to_string(u))) return;
    // Frame 2 holds the swap. Place3 makes the same jump itself when "zoom32" is entered again
    // with all nine flags set.
    r.at("place3").gotoAndStop(2);
    r.interAd();
  });
}

std::vector<UseRow> uses() {
  std::vector<UseRow> u = {
      {.item = 15,
       .targets = {1},
       .when = inView("zoom7"),
       .effects = {fx::frame("place1", 2), fx::setFlag("use1"), fx::removeItem()}},
      {.item = 14,
       .targets = {2},
       .when = inView("zoom27"),
       .effects = {fx::frame("place2", 2), fx::setFlag("use2"), fx::removeItem()}},
  };
  // Piece k fills cell k - 17 and sets flag k - 15: item 18 gives c1 and "use3", item 26 gives c9
  // and "use11". Place3 rebuilds the cells from "use" + (c + 2), so the two sums have to change
  // together.
  for (int k = 18; k <= 26; ++k) {
    std::string cell = "place3.puz.c" + std::to_string(k - 17);
    u.push_back(
        {.item = k,
         .targets = {3},
         .when = inView("zoom32"),
         .effects = {fx::run([cell](Room& r, const engine::Act&) { r.at_path(cell).setAlpha(1); }),
                     fx::setFlag("use" + std::to_string(k - 15)), fx::removeItem(), successfun()}});
  }
  // Order is kept by conditions and frames. Item 8's target is wired on frame 3 of the fuse box,
  // after the click that follows item 9; using it removes the hidden item 9 for good. Items 12 and
  // 13 share target 19: 12 sets "use19", which 13 requires, so the gauge goes from frame 1 to 2 to
  // 3.
  std::vector<UseRow> rest = {
      {.item = 9,
       .targets = {12},
       .when = inView("zoom35"),
       .effects = {fx::hideIcon(), fx::frame("place12", 2), fx::setFlag("use12")}},
      {.item = 8,
       .targets = {13},
       .when = inView("zoom35"),
       .effects = {fx::remove(9), fx::frame("place12", 4), fx::setFlag("use13"), fx::removeItem()}},
      {.item = 16,
       .targets = {14},
       .when = both(inView("zoom35"), "use13"),
       .effects = {fx::frame("place14", 2), fx::setFlag("use14"), fx::removeItem()}},
      {.item = 11,
       .targets = {15},
       .when = inView("zoom40"),
       .effects = {fx::frame("place15", 2), fx::setFlag("use15"), fx::removeItem()}},
      {.item = 17,
       .targets = {17},
       .when = inView("zoom45"),
       .effects = {fx::hideBack(), fx::frame("place17", 3), fx::setFlag("use17"),
                   fx::removeItem()}},
      {.item = 10,
       .targets = {18},
       .effects = {fx::frame("panel5.content.objj", 2), fx::hide("panel5.content.hitstobj18"),
                   fx::setFlag("use18"), fx::removeItem()}},
      {.item = 13,
       .targets = {19},
       .when = "use19",
       .effects = {fx::nextFrame("panel6.content.objj"), fx::setFlag("use20"), fx::removeItem()}},
      {.item = 12,
       .targets = {19},
       .effects = {fx::nextFrame("panel6.content.objj"), fx::setFlag("use19"), fx::removeItem()}},
  };
  u.insert(u.end(), rest.begin(), rest.end());
  return u;
}

std::vector<ViewRow> views() {
  std::vector<Rule> overview;
  // Items that can also be seen from the overview: once "th1" is set, for example, "dthing1" is
  // hidden there. Item 7's copy hangs in "zoom45" and has its rule in that row.
  for (int k : {1, 26, 19, 24, 9, 22, 5}) {
    std::string n = std::to_string(k);
    overview.push_back({"th" + n, {fx::hide("dthing" + n)}});
  }
  Effect noBack = fx::hide("backbtn");
  // A rule with an empty condition applies on every entry. That is how merely looking at "zoom25"
  // sets "cl1", the flag that lets lock "soll3" work.
  return {
      view("bg1", "", {}, {}, overview),
      view("zoom2", "bg1", {}, {1}),
      view("zoom5", "zoom35"),
      view("zoom6", "zoom35"),
      view("zoom7", "bg1"),
      [&] {
        // The back button stays hidden until item 2 is taken, and the listener set in extra brings
        // it back. Without that listener the player would be stuck inside the safe after the
        // pick-up.
        ViewRow v = view("zoom8", "bg1", {}, {2}, {{"!th2", {noBack}}});
        v.extra = [](Room& r) { wireSafeWayOut(r, r.at("thing2")); };
        return v;
      }(),
      view("zoom12", "bg1", {{"zss1", "zoom14"}}, {}, {{"open2", {fx::hide("zss1")}}}),
      view("zoom14", "zoom12"),
      view("zoom19", "bg1", {}, {26}),
      view("zoom21", "bg1", {}, {19}),
      view("zoom25", "bg1", {}, {}, {{{}, {fx::setFlag("cl1")}}}),
      view("zoom26", "zoom35"),
      view("zoom27", "bg1"),
      view("zoom30", "bg1"),
      // The swap returns here, and the way in stays until the opened frame's
      // two items have been taken: hidden at once, they could never be.
      view("zoom31", "bg1", {{"zss1", "zoom32"}}, {},
           {{Cond::all({"open9", "th4", "th8"}), {fx::hide("zss1")}}}),
      view("zoom32", "zoom31"),
      view("zoom35", "bg1", {{"zss1", "zoom6"}, {"zss2", "zoom26"}, {"zss3", "zoom5"}}, {24, 9, 22},
           {{"open1", {fx::hide("zss1")}},
            {"open3", {fx::hide("zss2")}},
            {"open4", {fx::hide("zss3")}}}),
      view("zoom36", "zoom35", {}, {}, {{{}, {noBack}}}),
      view("zoom37", "bg1", {{"zss1", "zoom39"}}, {5}, {{"open5", {fx::hide("zss1")}}}),
      view("zoom39", "zoom37"),
      view("zoom40", "bg1"),
      view("zoom43", "bg1", {{"zss1", "zoom44"}}, {}, {{"open6", {fx::hide("zss1")}}}),
      view("zoom44", "zoom43"),
      view("zoom45", "bg1", {{"zss1", "zoom30"}, {"zss2", "zoom46"}, {"zss3", "zoom48"}}, {},
           {{"open7", {fx::hide("zss3")}},
            {"th7", {fx::hide("dthing7")}},
            // The door ends the level on this entry: nothing leads back.
            {"open18", {noBack}}}),
      view("zoom46", "bg1", {}, {7}),
      view("zoom48", "zoom45"),
      view("zoom49", "zoom45", {}, {}, {{{}, {noBack}}}),
  };
}

}  // namespace

// The engine does the work; this class hands it tables. values() is static because its result is
// passed to the base constructor, before the object itself exists.
class level7 : public rooms::StorageRoom {
 public:
  level7() : StorageRoom(values()) {}
  static engine::RoomValues values() {
    engine::RoomValues v = rooms::storageValues(7, 26);
    v.zoomarr = {"zoom2",  "zoom7",  "zoom12", "zoom19", "zoom21", "zoom25", "zoom27", "zoom30",
                 "zoom31", "zoom35", "zoom37", "zoom40", "zoom43", "zoom45", "zoom46"};
    // Equals the number of names in zoomarr. Views left out of that list are entered by a jump,
    // like "zoom14", or by a prop, like "zoom8" from the safe.
    v.overviewHotspots = 15;
    v.views = views();
    v.uses = uses();
    // Panel k sits at index k - 1, so panels[4] below is the row of item 5, whose dish gives out
    // item 11.
    for (int k = 1; k <= 7; ++k) v.panels.push_back({.item = k, .panel = k});
    // The dish leaves once its crank has been taken.
    v.panels[4].removeWhen = Cond("th11");
    v.panels[4].guard = "fr1";
    // The first number is what a lock names as freefun or a press order passes to removal(); the
    // second is the item whose face that puzzle checks. Row 3 belongs to "soll4", which reads item
    // 4, so row numbers are not lock numbers. Puzzles gated on a flag have no row.
    v.removals = rooms::onceOnly(
        {{1, 1, "fr2"}, {2, 2, "fr3"}, {3, 4, "fr4"}, {4, 6, "fr6"}, {5, 7, "fr8"}, {6, 3, "fr9"}});
    v.flags = {"cl1", "open16", "open18", "fr10"};
    for (int k = 1; k <= 20; ++k) v.flags.push_back("use" + std::to_string(k));
    for (int k = 1; k <= 9; ++k) v.flags.push_back("open" + std::to_string(k));
    return v;
  }

 protected:
  // The use targets inside panels 5 and 6 last as long as the room.
  void roomInit() override {
    // Targets inside views are wired by their props on each entry instead, since those props are
    // made anew.
    wireTarget(at_path("panel5.content.hitstobj18"));
    wireTarget(at_path("panel6.content.hitstobj19"));
  }
};
VM_DESIGN(level7, "level7");

// ---- what props and puzzles use

stage::Clip& room(const stage::Clip& any) {
  if (auto* m = shell::Main::find(any.stage())) return m->bgClip();
  return any.stage().standIn();
}

bool roomFlag(const stage::Clip& any, const std::string& name) { return room(any).flag(name); }
void setRoomFlag(const stage::Clip& any, const std::string& name) { room(any).setFlag(name); }

// Props call this each time they are rebuilt, so an item already taken has to be hidden again
// here. "thing23" yields 23 and checks "th23"; a name without a number yields 0 and is left
// visible.
void wirePickup(const stage::Clip& any, stage::Clip& pickup) {
  rooms::StorageRoom* r = rooms::StorageRoom::current(any);
  if (!r) return;
  // Comes before wireSafeWayOut, whose listener relies on the "th2" flag.
  r->wirePickup(pickup);
  if (pickup.name() == "thing2") wireSafeWayOut(*r, pickup);
  int k = stage::trailingNumber(pickup.name()).value_or(0);
  if (k > 0 && r->flag("th" + std::to_string(k))) pickup.setVisible(false);
}

// Like the helpers below that look up the current storage room, this does nothing when there is
// none.
void wireTarget(const stage::Clip& any, stage::Clip& target) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->wireTarget(target);
}

void showView(const stage::Clip& any, const std::string& label) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->showView(label);
}

void setCover(const stage::Clip& any, bool shown) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->showCover(shown);
}

void setBack(const stage::Clip& any, bool shown) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->at("backbtn").setVisible(shown);
}

// Returns 0 without a room, which fails the puzzles' own checks for face 2 or 3.
int face(const stage::Clip& any, int item) {
  rooms::StorageRoom* r = rooms::StorageRoom::current(any);
  return r ? r->iconFace(item) : 0;
}

void setFace(const stage::Clip& any, int item, int frame) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->setIconFace(item, frame);
}

void removal(const stage::Clip& any, int k) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->freefun(k);
}

void complete(const stage::Clip& any) {
  if (rooms::StorageRoom* r = rooms::StorageRoom::current(any)) r->complete();
}

void askAd(const stage::Clip& any) {
  if (auto* m = shell::Main::find(any.stage())) m->interAdFun();
}

// The listener is filed under owner and key, and removing it takes the same pair. ExitDoor does so
// with the control's name as key, to accept just one click.
void onClick(stage::Clip& owner, stage::Clip& control, const std::string& key,
             std::function<void()> fn) {
  control.setHandCursor(true);
  control.on(stage::Ev::Click, &owner, key, [fn = std::move(fn)](stage::PointerEvent&) { fn(); });
}

// ---- the locks

namespace {

using rooms::LockGate;
using rooms::registerStorageLock;

// The bool exists to run the lambda during static initialisation. Order between source files is
// not fixed then, so nothing here may count on another file's globals being ready.
const bool locks = [] {
  // The reel sets item 1's face to 5 at half wind and 10 at the end, so a minimum of 9 asks for
  // the full wind.
  registerStorageLock("soll1", {.dials = 4,
                                .faces = {10},
                                .targets = {4, 8, 6, 7},
                                .gate = LockGate::faceAtLeast(1, 9),
                                .solved = "open1",
                                .freefun = 1,
                                .then = engine::toView("zoom35")});
  registerStorageLock("soll2", {.dials = 5,
                                .faces = {26},
                                .targets = {16, 12, 21, 13, 2},
                                .gate = LockGate::faceExactly(2, 2),
                                .solved = "open2",
                                .freefun = 2,
                                .then = engine::toView("zoom12")});
  registerStorageLock("soll3", {.dials = 4,
                                .faces = {4},
                                .targets = {4, 1, 3, 2},
                                .gate = LockGate::onFlag("cl1"),
                                .solved = "open3",
                                .then = engine::toView("zoom35")});
  registerStorageLock("soll4", {.dials = 4,
                                .faces = {10},
                                .targets = {6, 3, 4, 9},
                                .gate = LockGate::faceAtLeast(4, 2),
                                .solved = "open4",
                                .freefun = 3,
                                .then = engine::toView("zoom35")});
  // "open16" is set on the last frame of the car game's track, so this lock waits for the game to
  // be finished.
  registerStorageLock("soll5", {.dials = 7,
                                .faces = {7},
                                .targets = {5, 6, 7, 3, 4, 2, 1},
                                .gate = LockGate::onFlag("open16"),
                                .solved = "open5",
                                .then = engine::toView("zoom37"),
                                .ad = false});
  // Success moves "box" to frame 3 in place instead of changing view. The compartment and the far
  // copy also use frame 3 for "open8", so the box looks the same on later visits.
  registerStorageLock("soll8", {.dials = 3,
                                .faces = {7},
                                .targets = {1, 7, 1},
                                .gate = LockGate::faceExactly(3, 2),
                                .solved = "open8",
                                .freefun = 6,
                                .then = engine::toFrame("box", 3),
                                .counter = "lk",
                                .start = {5, 2, 7},
                                .armAtOnce = true});
  // Solved when the tiles read 1 to 9 in order. The room then returns to "zoom31", and the next
  // entry to "zoom32" finds "open9" and goes on to the frame offering items 8 and 4.
  engine::TileSwapRow swap;
  swap.tiles = 9;
  swap.dealMin = 1;
  swap.dealMax = 9;
  swap.goal = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  swap.solved = "open9";
  swap.then = engine::toView("zoom31");
  engine::registerTileSwap("level7_tiles", swap);
  return true;
}();

}  // namespace
}  // namespace level7
