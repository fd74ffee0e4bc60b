/*
 * Describes the room as tables (views with their rules, item uses, item panels) and supplies the
 * few steps that the tables cannot express. State passes through named flags: using an item moves
 * a prop to a new frame, that frame's script sets a flag, and the view rules list the frame that
 * goes with the flag. Props and puzzles reach the room through roomOf and call the removal methods
 * after setting the flag each one tests. The helpers at the end give props that access and do
 * nothing to a room that is not there.
 */
#include "rooms/level8/level8.h"

#include "rooms/engines/flag_paging.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace level8 {

using engine::Cond;
using engine::Effect;
using engine::Room;
using engine::Rule;
using engine::UseRow;
namespace fx = engine::fx;

Level8* roomOf(const stage::Clip& any) { return dynamic_cast<Level8*>(Room::current(any)); }

Level8::Level8() : HybridRoom(rows()) {}
VM_DESIGN(Level8, "level8");

namespace {

// The six board pieces: item, slot, the slot's flag.
struct Piece {
  // The slot number serves twice, as use target and as clip name: item 9 goes on target 11, which
  // is puz_mc.b11.
  int item, slot;
  const char* flag;
};
constexpr Piece kPieces[] = {{9, 11, "r4"},  {10, 12, "r5"}, {11, 13, "r6"},
                             {12, 14, "r7"}, {13, 15, "r8"}, {14, 16, "r9"}};

// Wraps a parameterless Level8 method as a table effect; for a room of another type the cast gives
// null and nothing runs.
Effect callRoom(void (Level8::*fn)()) {
  return fx::run([fn](Room& r, const engine::Act&) {
    if (auto* l = dynamic_cast<Level8*>(&r)) (l->*fn)();
  });
}

}  // namespace

engine::RoomValues Level8::rows() {
  engine::RoomValues v{
      .level = 8,
      .items = 14,
      .zoomarr = {"puzzlepg", "bedpg", "systempg", "drawpg", "bagpg", "timepg", "greenpg", "pinpg",
                  "drawpg", "doorpg"},
      .flags = {"open1", "open2", "open3", "open4", "open5", "open7", "open8", "open9", "f1",
                "f3",    "ph20",  "r12",   "r13",   "a2",    "f4",    "t7",    "a4",    "a5",
                "r2",    "w1",    "r11",   "t3",    "f6",    "t6",    "r4",    "r5",    "r6",
                "r7",    "r8",    "r9",    "t4",    "myva",  "fr1",   "v2",    "v3"},
      .hook = "tweeningFunc1",
  };
  v.paging = [] { return std::make_unique<rooms::FlagPaging>(); };
  // Flags accumulate: t3 is still set when t6 joins it, so the order of the fdoor_mc rows matters.
  // Frame numbers belong to the clip of that view: open5 means bed_mc frame 2 in gamepg1 but frame
  // 4 in bedpg.
  v.views = {
      {.label = "gamepg1",
       .pickups = {1},
       .rules = {{"open1", {fx::frame("berow_mc", 2)}},
                 {"open5", {fx::frame("bed_mc", 2)}},
                 {"open7", {fx::frame("moni_mc", 2)}},
                 {"t4", {fx::frame("puz_mc", 3)}},
                 {"t7", {fx::frame("phone_mc", 2)}}}},
      {.label = "gamepg2",
       .parent = "gamepg1",
       .pickups = {4},
       .rules = {{"open1", {fx::frame("berow_mc", 2)}},
                 {"open2", {fx::frame("coat_mc", 2)}},
                 {"open3", {fx::frame("hbag_mc", 2)}},
                 {"open4", {fx::frame("buc_mc", 2)}},
                 {"temp5", {fx::hide("thing5")}},
                 {"open8", {fx::frame("ac_mc", 6)}},
                 {"open9", {fx::frame("clo_mc", 2)}},
                 {"t3", {fx::frame("fdoor_mc", 2)}},
                 {"t6", {fx::frame("fdoor_mc", 4)}}}},
      {.label = "systempg", .parent = "gamepg1", .rules = {{"open7", {fx::frame("moni_mc", 2)}}}},
      {.label = "drawpg", .parent = "gamepg1", .rules = {{"open1", {fx::frame("berow_mc", 2)}}}},
      {.label = "bedpg", .parent = "gamepg1", .rules = {{"open5", {fx::frame("bed_mc", 4)}}}},
      {.label = "pinpg",
       .parent = "gamepg2",
       .pickups = {5},
       .rules = {{"open4", {fx::frame("buc_mc", 2)}}}},
      {.label = "bagpg",
       .parent = "gamepg2",
       .rules = {{"open3", {fx::frame("hbag_mc", 2)}}, {"open2", {fx::frame("coat_mc", 2)}}}},
      {.label = "greenpg", .parent = "gamepg2", .rules = {{"open8", {fx::frame("ac_mc", 6)}}}},
      {.label = "puzzlepg", .parent = "gamepg1", .rules = {{"t4", {fx::frame("puz_mc", 3)}}}},
      {.label = "doorpg",
       .parent = "gamepg2",
       .rules = {{"t3", {fx::frame("fdoor_mc", 2)}}, {"t6", {fx::frame("fdoor_mc", 4)}}}},
      {.label = "timepg", .parent = "gamepg2", .rules = {{"r13", {fx::frame("clock_mc", 2)}}}},
  };
  // Item 2 serves both target 3 and target 5, so its row for target 3 has no removeItem; freefun2
  // and releaseItem2 deal with it at the door.
  v.uses = {
      {.item = 4,
       .targets = {1},
       .when = "!w1",
       .effects = {fx::setFlag("w1"), fx::removeItem(), fx::frame("bed_mc", 2)}},
      {.item = 2,
       .targets = {3},
       .when = "!r11",
       .effects = {fx::setFlag("r11"), fx::frame("ac_mc", 2)}},
      {.item = 6, .targets = {4}, .effects = {fx::removeItem(), fx::frame("fdoor_mc", 2)}},
      {.item = 2,
       .targets = {5},
       .effects = {fx::frame("fdoor_mc", 3), callRoom(&Level8::freefun2)}},
      {.item = 7,
       .targets = {6},
       .effects = {fx::removeItem(), fx::frame("fdoor_mc", 5), fx::ad()}},
      // The toy in item 1's panel.
      {.item = 5,
       .targets = {2},
       .when = "!r2",
       .effects = {fx::setFlag("r2"), fx::removeItem(), fx::frame("pan2_mc.tbear1_mc", 2)}},
  };
  for (const Piece& p : kPieces) {
    std::string slot = "puz_mc.b" + std::to_string(p.slot);
    // changefn comes last because it reads the flag that the slot's frame 2 script sets.
    v.uses.push_back(
        {.item = p.item,
         .targets = {p.slot},
         .effects = {fx::removeItem(), fx::frame(slot, 2), callRoom(&Level8::changefn)}});
  }
  // Closing item 3's panel sets f1, without which the keypad ignores even the right digits. The
  // a2, a4 and a5 tested here are set by the frame scripts of the panels' contents.
  v.panels = {
      // The note with the keypad's code.
      {.item = 3,
       .panel = 1,
       .onClose = {{{}, {fx::setFlag("f1"), fx::iconFrame(3, 2)}}},
       .clip = "pan_mc",
       .close = "close_mc"},
      {.item = 8,
       .panel = 2,
       .onClose = {{"a2", {fx::iconFrame(8, 2)}}},
       .clip = "pan1_mc",
       .close = "close1_mc"},
      // The toy: item 1 goes once the piece inside it was taken.
      {.item = 1,
       .panel = 3,
       .onClose = {{"a4", {fx::iconFrame(1, 2)}}, {"a5", {fx::iconFrame(1, 3)}}},
       .removeWhen = Cond("temp9"),
       .guard = "v3",
       .clip = "pan2_mc",
       .close = "close2_mc"},
  };
  return v;
}

// The keypad sets f3 before calling; myva then keeps a repeated call from removing item 3 twice.
void Level8::freefun() {
  if (flag("f3") && !flag("myva")) {
    setFlag("myva");
    removeItem(3);
  }
  fillnull();
}

// Needs f4 set beforehand, as the keyboard does; fr1 limits the removal to one time.
void Level8::freefun1() {
  if (flag("f4") && !flag("fr1")) {
    setFlag("fr1");
    removeItem(8);
  }
}

void Level8::freefun2() {
  // f6 comes from the door's frame 3 script, so the use row changes the frame before it calls
  // this.
  if (flag("f6") && !flag("v2")) {
    setFlag("v2");
    // With r11 set, item 2 has done its other job and is removed. Otherwise only its icon is
    // hidden here, and its slot is released when the door reaches frame 4.
    if (flag("r11"))
      removeItem(2);
    else
      icon(2).setVisible(false);
  }
  fillnull();
}

void Level8::releaseItem2() {
  icon(2).setVisible(false);
  engine::Inventory& inv = inventory();
  // Both the door's timed chain and its frame 4 script may call this, so the slot is looked up
  // only while item 2 is held.
  if (inv.held(2)) inv.setSlot(inv.slotOf(2), false, 0);
}

void Level8::changefn() {
  // One unset flag is enough to stop, so the slots can be filled in any order.
  for (const Piece& p : kPieces)
    if (!flag(p.flag)) return;
  // Frame 2 starts the board's own 200 ms step to frame 3, where t4 is set.
  at("puz_mc").gotoAndStop(2);
  interAd();
}

// ---- what room 8's props share

bool Prop::roomFlag(const std::string& name) const {
  // Without a room every flag reads as unset, so a prop shown alone behaves as if nothing had been
  // done yet.
  Level8* r = room();
  return r && r->flag(name);
}

void Prop::setRoomFlag(const std::string& name) {
  if (Level8* r = room()) r->setFlag(name);
}

void Prop::control(const std::string& child, std::function<void()> fn) {
  stage::Clip& c = at(child);
  c.setHandCursor(true);
  // The child's name doubles as the handler's key, with this prop as owner.
  c.on(stage::Ev::Press, this, child, [fn = std::move(fn)](stage::PointerEvent&) { fn(); });
}

void Prop::offer(const std::string& pickup) {
  stage::Clip& p = at(pickup);
  if (Level8* r = room()) r->offer(p);
}

void Prop::hideTaken(const std::string& picture, int item) {
  stage::Clip& p = at(picture);
  // Presses are turned off whether or not the item was taken; only the hiding depends on the flag,
  // for example temp10 for item 10.
  p.setMouseEnabled(false);
  if (roomFlag("temp" + std::to_string(item))) p.setVisible(false);
}

void Prop::interAd() {
  if (shell::Main* m = shell::Main::find(stage())) m->interAdFun();
}

}  // namespace level8
