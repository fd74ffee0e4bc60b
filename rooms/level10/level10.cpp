/*
 * Gives room 10 its tables of views, item uses, panels and removals, registers its puzzles, and
 * keeps the timed runs of its props. Flags link the tables: a prop or puzzle sets one, and the
 * rules of the views and panels turn it into frames and hidden clips. A timed run goes through
 * startRun, one or more steps, finishRun and then releaseCover. The set of open runs decides when
 * the cover `stop_mc` may go, so overlapping runs do not uncover the room early.
 */
#include "rooms/level10/level10.h"

#include "engine/dial_lock.h"
#include "engine/tile_swap.h"
#include "stage/stage.h"

namespace rooms {

using engine::Cond;
using engine::Room;
using stage::Clip;
namespace fx = engine::fx;

namespace {

// A CD can only be played while it is in the bar: one that a removal took
// out is no item any more, whatever its icon shows.
Cond held(int item) {
  // The condition receives a const Room, but the inventory is reached through a non-const one,
  // hence the cast. Keep this a plain query.
  return Cond(std::function<bool(const Room&)>(
      [item](const Room& r) { return const_cast<Room&>(r).inventory().held(item); }));
}

// Has no setUse or removeItem, so a CD can be played again; its icon is just hidden until the
// player's end frame. The start frame must match CdPlayer::kCds: playCd(12, 4) enters frame 4,
// which moves to 5 after 500 ms.
engine::UseRow playCd(int item, int startFrame) {
  return {.item = item,
          .targets = {4},
          .when = held(item),
          .effects = {fx::showStop(), fx::frame("tv.cdplayer", startFrame), fx::hideIcon()}};
}

// A CD case: its icon shows the case opened; once its CD is taken, closing
// the panel removes the case.
engine::PanelRow cdCase(int item, int panel, const char* opened, int cd) {
  // For CD 12 these become n12, which removes the case, and a12, its guard.
  std::string taken = "n" + std::to_string(cd), guard = "a" + std::to_string(cd);
  return {.item = item,
          .panel = panel,
          .onClose = {{opened, {fx::iconFrame(item, 2)}}},
          .removeWhen = Cond(taken),
          .guard = guard};
}

}  // namespace

// Called for the base constructor's argument, before any Level10 member exists, so it must not
// touch the room.
engine::RoomValues Level10::rows() {
  engine::RoomValues v;
  v.level = 10;
  v.items = 15;
  v.zoomarr = {"s1", "s3", "s4", "s20", "s7", "s9", "s13", "s15", "s19", "s19"};
  v.flags = {"ph1",  "ph2",  "ph3",  "ph4",       "ph5",        "ph6",          "ph7",       "ph8",
             "ph9",  "ph10", "ph11", "ph12",      "ph13",       "ph14",         "ph15",      "ph16",
             "ph17", "ph18", "ph19", "openshape", "opennature", "openpassword", "opensignal"};
  v.hook = "tweeningFunc3";
  // The exit door's last frame hides the back button as the room completes.
  v.hideBackAtCompletion = true;

  // Rules for one clip stand in order of progress: with use1 and ph8 both set, tv is given frame 2
  // and then 4. The same flag drives the far picture in bg1 and the close-ups, so a changed frame
  // has to be changed in each of those views.
  v.views = {
      {.label = "bg1",
       .rules = {{"n1", {fx::hide("object1")}},
                 {"n2", {fx::hide("object2")}},
                 {"n3", {fx::hide("object3")}},
                 {"n4", {fx::hide("object4")}},
                 {"n5", {fx::hide("object5")}},
                 {"ph1", {fx::frame("cloths", 2)}},
                 {"openshape", {fx::frame("cpucups.cpucups1", 2)}},
                 {"use1", {fx::frame("tv", 2)}},
                 {"ph8", {fx::frame("tv", 4)}},
                 {"opennature", {fx::frame("keyswap", 2)}},
                 {"use2", {fx::frame("cluecup1.cluecup2", 4)}},
                 {"ph18", {fx::frame("cluecup1.boxxcup", 2)}},
                 {"ph9", {fx::frame("system1", 2)}},
                 {"opensignal", {fx::frame("system1", 3)}},
                 {"use3", {fx::frame("exitway", 3)}},
                 {"ph19", {fx::frame("exitway", 4)}}}},
      {.label = "s1", .parent = "bg1", .rules = {{"ph1", {fx::frame("cloths", 2)}}}},
      {.label = "s2", .parent = "s1"},
      {.label = "s3",
       .parent = "bg1",
       .jumps = {{"hita5", "s10"}},
       .rules = {{"ph18", {fx::frame("cluecup1.boxxcup", 2)}},
                 {"openshape", {fx::frame("cpucups.cpucups1", 2)}}}},
      {.label = "s4",
       .parent = "bg1",
       .jumps = {{"hita2", "s5"}},
       .rules = {{"openshape", {fx::hide("hita2"), fx::frame("cpucups.cpucups1", 2)}}}},
      {.label = "s5", .parent = "s4"},
      {.label = "s6",
       .parent = "s20",
       .targets = {1},
       .rules = {{"use1", {fx::hide("hitobj1"), fx::frame("tv", 2)}},
                 {"ph8", {fx::frame("tv", 4)}}}},
      {.label = "s43", .parent = "s6"},
      {.label = "s7",
       .parent = "bg1",
       .jumps = {{"hita1", "s8"}},
       .rules = {{"opennature", {fx::hide("hita1"), fx::frame("keyswap", 2)}}}},
      {.label = "s8", .parent = "s7"},
      {.label = "s9",
       .parent = "bg1",
       .jumps = {{"hitx1", "s21"}},
       .rules = {{"use2", {fx::hide("hitx1"), fx::frame("cluecup1.cluecup2", 4)}}}},
      {.label = "s10", .parent = "s3", .rules = {{"ph18", {fx::frame("cluecup1.boxxcup", 2)}}}},
      {.label = "s11", .parent = "s20", .pickups = {2, 3, 4, 5}},
      {.frame = 14, .parent = "bg1"},
      {.label = "s13",
       .parent = "bg1",
       .jumps = {{"hita8", "s14"}},
       .rules = {{"ph9", {fx::frame("system1", 2)}}, {"opensignal", {fx::frame("system1", 3)}}}},
      {.label = "s14",
       .parent = "s13",
       .rules = {{"ph9", {fx::frame("system1", 2)}}, {"opensignal", {fx::frame("system1", 3)}}}},
      {.label = "s15", .parent = "bg1", .pickups = {1}},
      {.frame = 18, .parent = "s15"},
      {.frame = 19, .parent = "bg1"},
      {.frame = 20, .parent = "s1"},
      {.label = "s19",
       .parent = "bg1",
       .jumps = {{"hitx", "s22"}},
       .rules = {{"use3", {fx::hide("hitx"), fx::frame("exitway", 3)}},
                 {"ph19", {fx::frame("exitway", 4)}}}},
      {.frame = 22, .parent = "bg1"},
      {.label = "s20",
       .parent = "bg1",
       .jumps = {{"hita3", "s6"}, {"hita4", "s11"}},
       .targets = {4},
       .rules = {{"n2", {fx::hide("object2")}},
                 {"n3", {fx::hide("object3")}},
                 {"n4", {fx::hide("object4")}},
                 {"n5", {fx::hide("object5")}},
                 {"use1", {fx::frame("tv", 2)}},
                 {"ph8", {fx::frame("tv", 4)}}}},
      {.label = "s21",
       .parent = "s9",
       .targets = {2},
       .rules = {{"use2", {fx::hide("hitobj2"), fx::frame("cluecup1.cluecup2", 4)}}}},
      {.label = "s22",
       .parent = "s19",
       .targets = {3},
       .rules = {{"use3", {fx::hide("hitobj3"), fx::frame("exitway", 3)}}}},
  };

  // The frame set here is the one shown at the moment of use, and a later visit may differ: item 7
  // puts cluecup2 on 2, while the use2 rules put it on 4. Likewise exitway gets 2 here and 3 from
  // use3.
  v.uses = {
      {.item = 6,
       .targets = {1},
       .effects = {fx::setUse(), fx::frame("tv", 2), fx::hideTarget(), fx::removeItem()}},
      {.item = 7,
       .targets = {2},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("cluecup1.cluecup2", 2),
                   fx::hideTarget(), fx::removeItem()}},
      {.item = 11,
       .targets = {3},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("exitway", 2), fx::hideTarget(),
                   fx::removeItem(), fx::ad()}},
      playCd(15, 2),
      playCd(12, 4),
      playCd(13, 6),
      playCd(14, 8),
  };

  // The phone's flags are listed in reading order, not by number, as in Phone: ph16 is the first
  // message and ph15 the last. With ph11, ph16 and ph12 set, the icon ends on frame 7.
  v.panels = {
      {.item = 8, .panel = 1, .onClose = {{"ph2", {fx::iconFrame(8, 2)}}}},
      {.item = 9, .panel = 2, .onClose = {{"ph3", {fx::iconFrame(9, 2)}}}},
      // The phone: the last of its steps that happened wins.
      {.item = 1,
       .panel = 3,
       .onClose = {{"ph11", {fx::iconFrame(1, 5)}},
                   {"ph16", {fx::iconFrame(1, 6)}},
                   {"ph12", {fx::iconFrame(1, 7)}},
                   {"ph13", {fx::iconFrame(1, 8)}},
                   {"ph14", {fx::iconFrame(1, 9)}},
                   {"ph15", {fx::iconFrame(1, 10)}}}},
      // The box: an unsolved lock face is closed again; a solved one stays
      // open until item 11 is taken and the box goes.
      {.item = 10,
       .panel = 4,
       .onClose = {{"ph17", {fx::iconFrame(10, 1), fx::frame("panel4_mc.box", 1)}},
                   {"openpassword", {fx::iconFrame(10, 2), fx::frame("panel4_mc.box", 3)}}},
       .removeWhen = Cond("n11"),
       .guard = "a11"},
      cdCase(2, 5, "ph4", 12),
      cdCase(3, 6, "ph5", 13),
      cdCase(4, 7, "ph6", 14),
      cdCase(5, 8, "ph7", 15),
  };

  // The leading number is the one passed to freefun: the console calls freefun(2) after setting
  // ph9, and puzzlec2 names 1 with openpassword. Row 2 takes the four CDs along with item 9, which
  // is why playing a CD checks that it is still held.
  v.removals = {{1, "openpassword", {1}}, {2, "ph9", {9, 12, 13, 14, 15}}, {3, "opensignal", {8}}};
  return v;
}

Level10::Level10() : Room(rows()) {}

// Null when the prop stands in another kind of room; startRun, step and releaseCover then fall
// back to plain handling.
Level10* Level10::current(const Clip& any) { return dynamic_cast<Level10*>(Room::current(any)); }

std::optional<stage::Value> Level10::member(const std::string& name) const {
  if (name == "runs") return stage::Value(runsInProgress());
  return Room::member(name);
}

// ---- timed runs

int Level10::beginRun() {
  // Numbers count up and are not reused, so an old timer cannot mistake a prop's newer run for its
  // own. They must never be 0, which on a prop means no run.
  int run = nextRun_++;
  runs_.insert(run);
  at("stop_mc").setVisible(true);
  return run;
}

// Leaves the cover alone; the caller has to follow with hideCoverIfIdle or releaseCover.
void Level10::endRun(int run) { runs_.erase(run); }

// With runs 1 and 2 open, ending 1 leaves the cover up until 2 has ended too.
void Level10::hideCoverIfIdle() {
  if (runs_.empty()) at("stop_mc").setVisible(false);
}

// The number lives on the prop itself, so it goes with a discarded prop while the room's set keeps
// the run open.
static int runOf(const Clip& prop) { return static_cast<int>(prop.get("run").asNumber()); }

void Level10::startRun(Clip& prop) {
  if (Level10* r = current(prop)) return prop.set("run", r->beginRun());
  if (Room* r = Room::current(prop)) r->at("stop_mc").setVisible(true);
}

// Moves the prop to frame `next` after `ms`; 0 means there is no further frame. `restMs` is the
// time the later steps would have taken, used when the prop is gone. The phone's first step has
// 300 and 600, so a discarded phone still ends its run at 900 ms. The timer belongs to the room
// and so outlives the prop.
void Level10::step(Clip& prop, int ms, int next, int restMs, RunEnd end) {
  Level10* r = current(prop);
  if (!r) {
    // Outside room 10 the prop steps on by itself and its steps die with it.
    prop.after(ms, [&prop, next, end] {
      // Here `end` is called just for a last step; otherwise the next frame's script carries on.
      if (next > 0) return prop.gotoAndStop(next);
      if (Room* room = Room::current(prop); room && end) end(*room);
    });
    return;
  }
  int run = runOf(prop);
  // A weak pointer, so the waiting timer does not keep a discarded prop alive.
  std::weak_ptr<Clip> weak = prop.shared_from_this();
  r->after(ms, [r, weak, run, next, restMs, end] {
    stage::ClipPtr p = weak.lock();
    // The number must match as well: a prop restarted as run 4 while a step of run 3 waits is not
    // moved by that step, which then just closes run 3.
    bool attached = p && p->alive() && runOf(*p) == run;
    // The run stays open here; the script of the next frame takes the next step or calls
    // finishRun.
    if (attached && next > 0) return p->gotoAndStop(next);
    auto finish = [r, run, end] {
      r->endRun(run);
      if (end) end(*r);
    };
    // Cleared before `end` runs, so a later finishRun on this prop finds nothing to close.
    if (attached) p->set("run", 0);
    // Waits on only if the prop is gone and later steps were still due. A CD has a rest of 0, so
    // its run ends at the 500 ms mark either way.
    if (attached || next == 0 || restMs <= 0) return finish();
    r->after(restMs, finish);
  });
}

// Does nothing for a prop without a run, such as a signal tower put straight on frame 5 because
// ph10 is already set.
void Level10::finishRun(Clip& prop) {
  int run = runOf(prop);
  if (run == 0) return;
  prop.set("run", 0);
  if (Level10* r = current(prop)) r->endRun(run);
}

// Call it after finishRun: while the prop's own run is still in the set, the cover stays up.
// Outside room 10 nothing is counted and the cover goes at once.
void Level10::releaseCover(const Clip& prop) {
  if (Level10* r = current(prop)) return r->hideCoverIfIdle();
  if (Room* r = Room::current(prop)) r->at("stop_mc").setVisible(false);
}

VM_DESIGN(Level10, "level10");

// ---- the room's dial locks and tile swap

static const bool kPuzzlec1 = engine::registerDialLock("puzzlec1", {.dials = 4,
                                                                    .faces = 4,
                                                                    .targets = {4, 3, 1, 2},
                                                                    .gate = "ph1",
                                                                    .solved = "openshape",
                                                                    .then = engine::toView("s4")});

// The bool exists so that the registration runs during static initialisation. The gate ph15 is set
// by reading the phone's last message. Solving shows box frame 3, the same frame the item 10 panel
// restores for openpassword.
static const bool kPuzzlec2 =
    engine::registerDialLock("puzzlec2", {.dials = 4,
                                          .faces = 10,
                                          .targets = {6, 2, 1, 4},
                                          .gate = "ph15",
                                          .solved = "openpassword",
                                          .freefun = 1,
                                          .then = engine::toFrame("panel4_mc.box", 3)});

// Gated by ph8, which switching on the tv sets. Solving sets opennature and returns to s7, whose
// rule then hides hita1, the way back into the puzzle's view s8.
static const bool kPuzzlecswap =
    engine::registerTileSwap("puzzlecswap", {.tiles = 12,
                                             .dealMin = 1,
                                             .dealMax = 12,
                                             .goal = engine::descending(12),
                                             .gate = "ph8",
                                             .solved = "opennature",
                                             .then = engine::toView("s7")});

}  // namespace rooms
