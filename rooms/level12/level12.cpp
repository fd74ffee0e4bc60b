// Room 12: a room that starts dark. Two lamps and then the power switch
// lift the darkness, and only with the power on can the second half of the
// room's views be reached. Twelve items in a chain, five dial locks, a pick
// set, a circle that breaks at a tap count, and an exit door.
#include "engine/dial_lock.h"
#include "engine/pick_set.h"
#include "engine/room.h"
#include "stage/stage.h"

namespace level12 {

using engine::Act;
using engine::Cond;
using engine::Effect;
using engine::Room;
using engine::Rule;
namespace fx = engine::fx;

namespace {

// ---- the darkness overlay `dark`: one clip over the overview and the views
// "s1" to "s6", keeping its frame from one of them to the next. Frames: 1
// dark, 2 the first lamp lit, 3 both lamps lit, 4 power on (hidden).

// Presses go through the overlay to what lies under it.
Effect seeThrough() {
  return fx::run([](Room& r, const Act&) {
    stage::Clip& d = r.at("dark");
    d.setMouseEnabled(false);
    d.setMouseChildren(false);
  });
}

Effect darkAlpha(double a) {
  return fx::run([a](Room& r, const Act&) { r.at("dark").setAlpha(a); });
}

// The rules of a view under the overlay, by what its entry changes.
struct Darkness {
  bool firstLamp = false;   // frame 2 once `ph1`
  bool bothLamps = false;   // frame 3 once `ph2`
  bool hideWhenLit = true;  // hidden once `use1`
};

std::vector<Rule> darkness(Darkness d) {
  std::vector<Rule> rules{{{}, {seeThrough()}}};
  if (d.firstLamp) rules.push_back({"ph1", {fx::frame("dark", 2)}});
  if (d.bothLamps) rules.push_back({"ph2", {fx::frame("dark", 3)}});
  if (d.hideWhenLit) rules.push_back({"use1", {fx::hide("dark")}});
  return rules;
}

std::vector<Rule> operator+(std::vector<Rule> a, const std::vector<Rule>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Effect> eachLitHotspot(Effect (*fn)(std::string)) {
  std::vector<Effect> out;
  for (int k = 6; k <= 11; ++k) out.push_back(fn("hit" + std::to_string(k)));
  return out;
}

std::vector<Rule> overviewRules() {
  std::vector<Effect> powerOn = {fx::frame("dark", 4), darkAlpha(1), fx::hide("dark"),
                                 seeThrough()};
  for (auto& e : eachLitHotspot(fx::show)) powerOn.push_back(e);
  return {
      // The far half of the room stays out of reach until the power is on.
      {{}, eachLitHotspot(fx::hide)},
      {"use1", powerOn},
      {"ph1", {fx::frame("dark", 2)}},
      {"ph2", {fx::frame("dark", 3)}},
      // The far copies: pictures of the room's state.
      {"ph2", {fx::frame("slight", 3)}},
      {"n1", {fx::hide("object1")}},
      {"ph1", {fx::frame("flight", 2)}},
      {"opennumber", {fx::frame("cupboard1", 2)}},
      {"opennine", {fx::frame("calculateno", 3)}},
      {"use1", {fx::frame("powerlite", 3)}},
      {"n9", {fx::hide("object9")}},
      {"openarrow", {fx::frame("bedcup", 2)}},
      {"ph4", {fx::frame("systemcup.systemcup1", 2)}},
      {"use2", {fx::frame("alamary.alamary1", 4)}},
      {"openred", {fx::frame("circle1", 2)}},
      {"ph16", {fx::frame("circle1", 5)}},
      {"ph11", {fx::frame("circle1", 6)}},
      // A picture of the open door only: the room completes in "s20".
      {"use5", {fx::frame("escapeway", 4)}},
  };
}

// A use row: flag, cover, the prop started at its frame 2, target hidden,
// item used up.
engine::UseRow use(int item, int target, std::string prop, bool last = false) {
  std::vector<Effect> e = {fx::setUse(), fx::showStop(), fx::frame(std::move(prop), 2),
                           fx::hideTarget(), fx::removeItem()};
  if (last) e.push_back(fx::ad());
  return {.item = item, .targets = {target}, .effects = e};
}

}  // namespace

class Level12 : public Room {
 public:
  Level12() : Room(rows()) { set("circc", 0); }
  static engine::RoomValues rows();
};
VM_DESIGN(Level12, "level12");

engine::RoomValues Level12::rows() {
  engine::RoomValues v{
      .level = 12,
      .items = 12,
      .zoomarr = {"s1", "s2", "s3", "s5", "s6", "s43", "s8", "s9", "s16", "s17", "s20"},
      .flags = {"ph1", "ph2", "ph3", "ph4", "ph5", "ph6", "ph7", "ph8", "ph9", "ph11", "ph14",
                "ph16", "opennumber", "opennine", "opencal", "openarrow", "openmatch", "openred"},
      .hook = "tweeningFunc5",
      .hideBackAtCompletion = true,
      .escapeDelay = 500,
      // Every press of the back button, in any view and with nothing to go
      // back to, starts the circle's count again.
      .onBack = [](Room& r) { r.set("circc", 0); },
  };
  v.views = {
      {.label = "bg1", .rules = overviewRules()},
      {.label = "s1",
       .parent = "bg1",
       .pickups = {1},
       .rules =
           darkness({.firstLamp = true}) + std::vector<Rule>{{"ph1", {fx::frame("flight", 3)}}}},
      {.label = "s2",
       .parent = "bg1",
       .rules =
           darkness({.bothLamps = true}) + std::vector<Rule>{{"ph2", {fx::frame("slight", 4)}}}},
      {.label = "s3",
       .parent = "bg1",
       .jumps = {{"hita1", "s4"}},
       .rules = darkness({}) +
                std::vector<Rule>{{"opennumber", {fx::hide("hita1"), fx::frame("cupboard1", 2)}}}},
      {.label = "s4", .parent = "s3", .rules = darkness({.hideWhenLit = false})},
      {.label = "s5",
       .parent = "bg1",
       .rules = darkness({.firstLamp = true, .bothLamps = true}) +
                std::vector<Rule>{{"opennine", {fx::frame("calculateno", 3)}}}},
      {.label = "s6",
       .parent = "bg1",
       .targets = {1},
       .rules = darkness({}) +
                std::vector<Rule>{{"use1", {fx::hide("hitobj1"), fx::frame("powerlite", 4)}}}},
      {.label = "s43",
       .parent = "bg1",
       .jumps = {{"hita2", "s7"}},
       .rules = {{"openarrow", {fx::hide("hita2"), fx::frame("bedcup", 2)}}}},
      {.label = "s7", .parent = "s43"},
      {.label = "s8", .parent = "bg1", .rules = {{"ph4", {fx::frame("systemcup.systemcup1", 2)}}}},
      {.label = "s9",
       .parent = "bg1",
       .targets = {2},
       .rules = {{"use2", {fx::hide("hitobj2"), fx::frame("alamary", 4)}}}},
      {.label = "s16",
       .parent = "bg1",
       .pickups = {9},
       .rules = {{"opennumber", {fx::frame("cupboard1", 2)}}}},
      {.label = "s17",
       .parent = "bg1",
       .jumps = {{"hita4", "s22"}},
       .rules = {{"openred", {fx::hide("hita4"), fx::frame("circle1", 2)}},
                 {"ph16", {fx::frame("circle1", 5)}},
                 {"ph11", {fx::frame("circle1", 6)}}}},
      {.label = "s18", .parent = "s17", .pickups = {12}},
      {.label = "s19",
       .parent = "s20",
       .targets = {5},
       .rules = {{"use5", {fx::hide("hitobj5"), fx::frame("escapeway", 4)}}}},
      // The door's run ends here; so does a back press from "s19" during it.
      // Either way the room completes once.
      {.label = "s20",
       .parent = "bg1",
       .jumps = {{"hita5", "s19"}},
       .rules = {{"use5", {fx::hide("hita5"), fx::frame("escapeway", 4)}}}},
      {.label = "s22", .parent = "s17"},
  };
  // Frames that hold no view.
  for (int f : {12, 13, 14, 15, 16, 17, 24, 25}) v.views.push_back({.frame = f});
  v.uses = {
      use(3, 1, "powerlite"),          use(4, 2, "alamary"),
      use(10, 3, "panel5_mc.candles"), use(5, 4, "panel6_mc.firecandle"),
      use(12, 5, "escapeway", true),
  };
  v.panels = {
      {.item = 2,
       .panel = 1,
       .onClose = {{"ph3", {fx::iconFrame(2, 1), fx::frame("panel1_mc.boxx", 1)}},
                   {"opencal", {fx::iconFrame(2, 2), fx::frame("panel1_mc.boxx", 3)}}},
       .removeWhen = Cond("n3"),
       .guard = "a3"},
      {.item = 6, .panel = 2, .onClose = {{"ph5", {fx::iconFrame(6, 2)}}}},
      {.item = 7,
       .panel = 3,
       .onClose = {{"ph6", {fx::iconFrame(7, 1), fx::frame("panel3_mc.blackpuzz", 1)}},
                   {"openmatch", {fx::iconFrame(7, 2), fx::frame("panel3_mc.blackpuzz", 3)}}},
       .removeWhen = Cond("n8"),
       .guard = "a8"},
      {.item = 9,
       .panel = 4,
       .onClose = {{"ph7", {fx::iconFrame(9, 2)}},
                   {"ph8", {fx::iconFrame(9, 3)}},
                   {"ph9", {fx::iconFrame(9, 5)}}},
       .removeWhen = Cond("n10"),
       .guard = "a10"},
      {.item = 8,
       .panel = 5,
       .onClose = {{"use3", {fx::iconFrame(8, 4)}}},
       .removeWhen = Cond("n11"),
       .guard = "a11"},
      {.item = 11,
       .panel = 6,
       .onClose = {{"use4", {fx::iconFrame(11, 3), fx::frame("panel6_mc.firecandle", 3)}}}},
      {.item = 1, .panel = 7, .onClose = {{"ph14", {fx::iconFrame(1, 2)}}}},
  };
  v.removals = {{1, "openmatch", {6}}, {2, "openred", {11}}, {3, "ph16", {1}}};
  return v;
}

namespace {

using engine::registerDialLock;
using engine::toFrame;
using engine::toView;

const bool kNumberLock = registerDialLock("puzzlee1", {.dials = 4,
                                                       .faces = 10,
                                                       .targets = {5, 6, 10, 2},
                                                       .gate = "ph2",
                                                       .solved = "opennumber",
                                                       .then = toView("s3")});

const bool kBoxLock = registerDialLock("puzzlee2", {.dials = 3,
                                                    .faces = 10,
                                                    .targets = {7, 3, 10},
                                                    .gate = "opennine",
                                                    .solved = "opencal",
                                                    .then = toFrame("panel1_mc.boxx", 3)});

const bool kCalculator = registerDialLock("puzzlee3", {.dials = 1,
                                                       .faces = 10,
                                                       .targets = {10},
                                                       .solved = "opennine",
                                                       .then = toFrame("calculateno", 3),
                                                       .delay = 200});

const bool kArrowLock = registerDialLock("puzzlee4", {.dials = 5,
                                                      .faces = 4,
                                                      .targets = {1, 2, 3, 1, 4},
                                                      .gate = "use1",
                                                      .solved = "openarrow",
                                                      .then = toView("s43")});

const bool kLongLock =
    registerDialLock("puzzlee5", {.dials = 12,
                                  .faces = 10,
                                  .targets = {2, 3, 4, 2, 2, 8, 4, 7, 10, 7, 9, 4},
                                  .gate = "use4",
                                  .solved = "openred",
                                  .freefun = 2,
                                  .then = toView("s17")});

const bool kCells =
    engine::registerPickSet("puzzleematch", {.pieces = 16,
                                             .right = 6,
                                             .gate = "ph5",
                                             .solved = "openmatch",
                                             .freefun = 1,
                                             .then = toFrame("panel3_mc.blackpuzz", 3),
                                             .delay = 200,
                                             .wrongUnmarksAtOnce = true});

}  // namespace
}  // namespace level12
