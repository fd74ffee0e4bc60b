// Room 9 (`level9`): the reference room engine with
// room 9's values and rows: 12 items, 11 overview hotspots, 7 item panels,
// 5 use rows, 5 removal functions, 29 views. Its props are in props.cpp, its
// dial locks and tile swap in puzzles.cpp, its lamp grid in lamp_grid.cpp,
// its layout in level9.scene.
#include "engine/room.h"
#include "stage/stage.h"

namespace rooms {

using engine::Cond;
using engine::RoomValues;
using engine::ViewRow;
namespace fx = engine::fx;

namespace {

// The tables meet only through strings and numbers: flags set by the props, dial locks, tile swap
// and lamp grid are tested by the view rules and panel rows here, and removal numbers are named by
// the puzzles. The compiler checks none of these links, so rename or renumber both ends together.
RoomValues level9Values() {
  RoomValues v;
  v.level = 9;
  v.items = 12;
  // Every label here is a view row below whose parent is "bg1". "s9" stands twice, so two of the
  // eleven entries lead to the same view.
  v.zoomarr = {"s4", "s12", "s7", "s17", "s20", "s23", "s14", "s2", "s24", "s9", "s9"};
  v.hook = "tweeningFunc2";
  // The final use row hides the back button itself.
  v.hideBackAtCompletion = false;
  v.escapeDelay = 500;
  // The "ph" and "open" flags the room's rules and puzzles use are listed here; the "use" and "n"
  // flags that rules and gates also test are not. "n" with an item number marks a taken object, as
  // the display copies in props.cpp show.
  v.flags = {"ph1",      "ph2",      "ph4",        "ph5",        "ph6",      "ph7",
             "ph8",      "ph9",      "opencolor",  "opennumber", "openstar", "opensymbol",
             "opennum",  "opentime", "opendiamnd", "openvar",    "openvar1", "openvar2",
             "openvar3", "openvar4", "openvar5",   "openclock"};

  // A rule gives the resting frame for a flag, while a use row starts the movement towards it:
  // use1 starts the mirror at frame 2, its clip steps to 5, and the rule names 5. Change the two
  // together. Rules for one clip run from the earliest state to the latest, as with system1 at 4,
  // 5 and 6, because earlier flags may still be set. Solving a lock also hides the hit area that
  // led to it, such as hita1 for "s3". "s13", "s25" and "s26" have no jump; the props open them.
  v.views = {
      {.label = "bg1",
       .rules = {{"n2", {fx::hide("object2")}},
                 {"n4", {fx::hide("object4")}},
                 {"opencolor", {fx::frame("clothcup.clothcup1", 2)}},
                 {"ph1", {fx::frame("cupboard1.cupboard2", 2)}},
                 {"opennumber", {fx::frame("cluemode", 2)}},
                 {"openstar", {fx::frame("cupboard1.starcup", 2)}},
                 {"use1", {fx::frame("clothcup.mirror1", 5)}},
                 {"use2", {fx::frame("clothcup.mirror1", 9)}},
                 {"use3", {fx::frame("keybox", 4)}},
                 {"use4", {fx::frame("cupboard1.cluecups", 6)}},
                 {"opentime", {fx::frame("times", 2)}},
                 {"openclock", {fx::frame("boxxcup", 2)}},
                 {"opendiamnd", {fx::frame("clothcup.keycupboard", 2)}},
                 // The overview's picture of the exit.
                 {"use5", {fx::frame("escapeway", 3)}}}},
      {.label = "s1", .parent = "s24", .pickups = {2}},
      {.label = "s2",
       .parent = "bg1",
       .jumps = {{"hita1", "s3"}},
       .rules = {{"opencolor", {fx::hide("hita1"), fx::frame("clothcup.clothcup1", 2)}}}},
      {.label = "s3", .parent = "s2"},  // dial lock puzzleb1
      {.label = "s4", .parent = "bg1", .rules = {{"ph1", {fx::frame("cupboard1.cupboard2", 2)}}}},
      {.frame = 6, .parent = "s4"},  // a view that nothing opens
      {.label = "s6",
       .parent = "s24",
       .jumps = {{"hita7", "s43"}},
       .rules = {{"opennumber", {fx::hide("hita7"), fx::frame("cluemode", 2)}}}},
      {.label = "s43", .parent = "s6"},  // dial lock puzzleb2
      {.label = "s7",
       .parent = "bg1",
       .jumps = {{"hita8", "s8"}},
       .rules = {{"openstar", {fx::hide("hita8"), fx::frame("cupboard1.starcup", 2)}}}},
      {.label = "s8", .parent = "s7"},  // dial lock puzzleb3
      {.label = "s9",
       .parent = "bg1",
       .jumps = {{"hita6", "s10"}},
       .targets = {1},
       .rules = {{"use1", {fx::hide("hitobj1"), fx::frame("clothcup.mirror1", 5)}},
                 {"use2", {fx::frame("clothcup.mirror1", 9)}},
                 {"opendiamnd", {fx::hide("hita6"), fx::frame("clothcup.keycupboard", 2)}}}},
      {.label = "s10",
       .parent = "s9",
       .rules = {{"opendiamnd", {fx::frame("diamndpuz", 2)}}}},  // tile swap
      {.label = "s11",
       .parent = "s24",
       .targets = {3},
       .rules = {{"use3", {fx::hide("hitobj3"), fx::frame("keybox", 4)}}}},
      {.label = "s12",
       .parent = "bg1",
       .targets = {4},
       .rules = {{"use4", {fx::hide("hitobj4"), fx::frame("cupboard1.cluecups", 6)}}}},
      {.label = "s13", .parent = "s12"},  // the clue cups' close-up
      {.label = "s14", .parent = "bg1", .jumps = {{"hita9", "s15"}}},
      {.label = "s15",
       .parent = "s14",
       .rules = {{"ph7", {fx::frame("system1", 4)}},
                 {"opensymbol", {fx::frame("system1", 5)}},
                 {"opennum", {fx::frame("system1", 6)}}}},
      {.label = "s16", .parent = "s24", .pickups = {4}},
      {.label = "s17",
       .parent = "bg1",
       .jumps = {{"hitb1", "s19"}},
       .rules = {{"opentime", {fx::hide("hitb1"), fx::frame("times", 2)}}}},
      {.frame = 20, .parent = "s1"},      // a view that nothing opens
      {.label = "s19", .parent = "s17"},  // dial lock puzzleb6
      {.label = "s20",
       .parent = "bg1",
       .jumps = {{"hitb2", "s21"}},
       .rules = {{"openclock", {fx::hide("hitb2"), fx::frame("boxxcup", 2)}}}},
      {.label = "s21", .parent = "s20"},  // the lamp grid
      {.frame = 24, .parent = "bg1"},     // views that nothing opens
      {.frame = 25, .parent = "bg1"},
      {.label = "s23", .parent = "bg1", .targets = {5}},  // and the exit escapeway
      {.label = "s24",
       .parent = "bg1",
       .jumps = {{"hita2", "s1"}, {"hita3", "s11"}, {"hita4", "s16"}, {"hita5", "s6"}},
       .rules = {{"n4", {fx::hide("object4")}},
                 {"opennumber", {fx::frame("cluemode", 2)}},
                 {"use3", {fx::frame("keybox", 4)}},
                 {"n2", {fx::hide("object2")}}}},
      {.label = "s25", .parent = "s15"},  // dial lock puzzleb4
      {.label = "s26", .parent = "s15"},  // dial lock puzzleb5
  };

  // The "use" flags tested elsewhere follow the target number, not the item: item 12 on target 5
  // goes with use5. showStop goes with a cover that the animated prop hides on its last frame, so
  // the frame named here must be one that leads there; the mirror takes 900 ms from 2 to 5. Target
  // 2 is in no view's targets, since the mirror wires its own hitobj2 on reaching frame 5.
  v.uses = {
      {.item = 1,
       .targets = {1},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("clothcup.mirror1", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 5,
       .targets = {2},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("clothcup.mirror1", 6),
                   fx::removeItem()}},
      {.item = 8,
       .targets = {3},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("keybox", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 9,
       .targets = {4},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("cupboard1.cluecups", 2),
                   fx::hideTarget(), fx::removeItem()}},
      {.item = 12,
       .targets = {5},
       .effects = {fx::setUse(), fx::showStop(), fx::hideBack(), fx::frame("escapeway", 2),
                   fx::hideTarget(), fx::removeItem(), fx::ad()}},
  };

  // Each onClose flag is set by pressing the clue inside a panel, and closing then changes that
  // item's icon. Items 3 and 11 have panel contents that offer a further object, 5 and 12, so
  // their rows also wait for n5 and n12 before removal. Item 4 has no clue flag and so no onClose.
  v.panels = {
      {.item = 2, .panel = 1, .onClose = {{"ph2", {fx::iconFrame(2, 2)}}}},
      {.item = 3,
       .panel = 2,
       .onClose = {{"ph4", {fx::iconFrame(3, 2)}}},
       .removeWhen = Cond("n5"),
       .guard = "a5"},
      {.item = 6, .panel = 3, .onClose = {{"ph5", {fx::iconFrame(6, 2)}}}},
      {.item = 7, .panel = 4, .onClose = {{"ph6", {fx::iconFrame(7, 2)}}}},
      {.item = 4, .panel = 5},
      {.item = 10, .panel = 6, .onClose = {{"ph8", {fx::iconFrame(10, 2)}}}},
      {.item = 11,
       .panel = 7,
       .onClose = {{"ph9", {fx::iconFrame(11, 2)}}},
       .removeWhen = Cond("n12"),
       .guard = "a12"},
  };

  // The first number is what a puzzle gives as freefun, or the lamp grid as callRemoval(4), and
  // the flag is the one that puzzle sets. The item is the one whose clue or pickup opened its
  // gate: puzzleb1 needs ph2, from item 2's panel, and removal 1 takes item 2.
  v.removals = {
      {1, "opencolor", {2}},  {2, "openstar", {6}},   {3, "opennum", {4}},
      {4, "openclock", {10}}, {5, "opendiamnd", {7}},
  };
  return v;
}

class Level9 : public engine::Room {
 public:
  // The values are built afresh for each room object, so no two rooms share these tables.
  Level9() : Room(level9Values()) {}
};

}  // namespace

VM_DESIGN(Level9, "level9");

}  // namespace rooms
