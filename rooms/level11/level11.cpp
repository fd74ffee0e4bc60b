// Room 11 (`level11`): the reference room engine with this room's values and
// rows: 19 items, two of them counted (four toys, eight cards), 13 overview
// hotspots, 10 item panels, the chilli cut record `pusharray`, three removal
// functions and 25 views. Its props are in props.cpp, its puzzles in
// puzzles.cpp, its layout in level11.scene.
#include "rooms/level11/level11.h"

#include <string>

#include "stage/stage.h"

namespace rooms {

using engine::Act;
using engine::Cond;
using engine::Room;
using engine::RoomValues;
namespace fx = engine::fx;

namespace {

std::string num(int k) { return std::to_string(k); }

// The flags of a run of numbers: "ph", 5, 12 gives ph5 .. ph12.
std::vector<std::string> series(const std::string& prefix, int from, int to) {
  // Both ends are included, and a `from` above `to` gives an empty list.
  std::vector<std::string> v;
  for (int k = from; k <= to; ++k) v.push_back(prefix + num(k));
  return v;
}

// The card frame shows one frame more for each card fitted (ph5 .. ph12).
std::vector<engine::Rule> cardFrameRules(const std::string& path) {
  // The flag number runs three ahead of the frame: ph5 gives frame 2 and ph12 frame 9. Several of
  // these flags stand at once, so the rows go from low frame to high; applied in that order, the
  // last flag set decides what is shown.
  std::vector<engine::Rule> rules;
  for (int k = 2; k <= 9; ++k) rules.push_back({"ph" + num(k + 3), {fx::frame(path, k)}});
  return rules;
}

// The scanner in the cupboard's jewel box, as the flags leave it.
std::vector<engine::Rule> scannerRules() {
  // The first two rows set the inner clip `scanning`, the third its container `scancup`. The views
  // bg1, s43, s19 and s20 share this list; s21 has its own row for ph16, so a change to that frame
  // has to be made there too.
  return {{"use9", {fx::frame("berow1.scancup.scanning", 2)}},
          {"ph15", {fx::frame("berow1.scancup.scanning", 3)}},
          {"ph16", {fx::frame("berow1.scancup", 2)}}};
}

// Appends the later lists to a copy of the first and keeps their order. The first argument may be
// a bare braced list because its type is fixed; a later one has to be spelled
// `std::vector<engine::Rule>{...}`, since a template parameter cannot be deduced from braces.
template <class... Lists>
std::vector<engine::Rule> join(std::vector<engine::Rule> first, Lists... rest) {
  (first.insert(first.end(), rest.begin(), rest.end()), ...);
  return first;
}

// A toy pick-up of the views s3, s4, s5 and s23, counted into item 2.
std::function<void(Room&)> toy(int k) {
  // The number is captured by value because the returned function runs later, at a view's set-up,
  // when this call is long over. One number picks both clip and flag: `toy(3)` wires `toys3` and
  // hides it if k3 is set. The handler name has to match the one in the counted row of item 2.
  return [k](Room& r) {
    stage::Clip& t = r.at("toys" + num(k));
    r.wireCounted(t, "addfun1");
    if (r.flag("k" + num(k))) t.setVisible(false);
  };
}

// The use flags are numbered by target, not by item: use2 to use5 stand for the four places that
// item 2 is used on, and use12 to use15 below for the four chillies that item 10 cuts.
const Cond kAllToysPlaced = Cond::all({"use2", "use3", "use4", "use5"});
const Cond kAllChilliesCut = Cond::all({"use12", "use13", "use14", "use15"});

}  // namespace

// The first row reads: clip `redchilly1` in panel 7, item 16, cut as target 12, guard arrbool1,
// value 6 for the cut record, place kept in cn1, number written to `red1_txt`. Both green chillies
// have the value 4, so `pusharray` cannot tell them apart; cn2 and cn4 can. Use rows, panel rows
// and the cut record all draw on this table.
const Level11::Chilli Level11::kChillies[4] = {
    {"redchilly1", 7, 16, 12, "arrbool1", 6, "cn1", "red1_txt"},
    {"greenchilly1", 8, 17, 13, "arrbool2", 4, "cn2", "green1_txt"},
    {"redchilly2", 9, 18, 14, "arrbool3", 7, "cn3", "red2_txt"},
    {"greenchilly2", 10, 19, 15, "arrbool4", 4, "cn4", "green2_txt"},
};

// Gives null for a target outside 12 to 15, so callers have to test the result. The pointer leads
// into the static table and stays valid.
const Level11::Chilli* Level11::chilliOfTarget(int target) {
  for (auto& c : kChillies)
    if (c.target == target) return &c;
  return nullptr;
}

// Builds the whole description of the room as data. It is static and touches no instance, which
// lets the constructor pass its result to the base class before any member of this class exists.
RoomValues Level11::rows() {
  RoomValues v;
  v.level = 11;
  v.items = 19;
  // s23 also has bg1 as its parent but is left out here: it is reached at the end of the rod's
  // run, not from a hotspot.
  v.zoomarr = {"s1", "s2", "s3", "s4", "s5", "s6", "s43", "s8", "s9", "s10", "s11", "s13", "s16"};
  v.hook = "tweeningFunc4";
  // The exit's last frame hides the back button with the options button.
  v.hideBackAtCompletion = true;
  v.escapeDelay = 500;
  // The numbers have to cover what the tables below use: k2 to k5 are the four toys, l9 to l16 the
  // eight cards, and arrbool1 to arrbool4 the guards in `kChillies`.
  v.flags = series("ph", 1, 16);
  for (auto& f : series("k", 2, 5)) v.flags.push_back(f);
  for (auto& f : series("l", 9, 16)) v.flags.push_back(f);
  for (auto& f : series("arrbool", 1, 4)) v.flags.push_back(f);
  for (const char* f : {"opencolors", "opennumber", "openpush", "openmatch", "opennature"})
    v.flags.push_back(f);

  // A prop that appears in several views has its rows repeated in each of them, so a new state
  // needs a row wherever the prop is seen: opennature sets `boxxcup` in bg1 and s11, and
  // `puzzfitt` in s12. The frames can differ by view, as with `rodhit`, 9 in bg1 and 10 in s2. The
  // rows without a label carry frames 16, 17 and 19, which are also their places in this list
  // counted from 1; a row inserted above them would break that match.
  v.views = {
      {.label = "bg1",
       .rules = join({{"n1", {fx::hide("object1")}},
                      {"k3", {fx::hide("toys3")}},
                      {"k4", {fx::hide("toys4")}},
                      {"k5", {fx::hide("toys5")}},
                      {"n5", {fx::hide("object5")}},
                      {"n10", {fx::hide("object10")}},
                      {"use1", {fx::frame("rodhit", 9)}},
                      {"use10", {fx::frame("cardcupboard", 4)}},
                      {"use2", {fx::frame("toysball.toyy1", 2)}},
                      {"use3", {fx::frame("toysball.toyy2", 2)}},
                      {"use4", {fx::frame("toysball.toyy3", 2)}},
                      {"use5", {fx::frame("toysball.toyy4", 2)}},
                      {kAllToysPlaced, {fx::frame("toysball", 2)}},
                      {"ph1", {fx::frame("toysball", 3)}},
                      {"opencolors", {fx::frame("berow1", 2)}},
                      {"ph4", {fx::frame("berow1.matchcup", 2)}},
                      {"openpush", {fx::frame("berow1.printcupboard", 2)}},
                      {"n15", {fx::frame("berow1.printcupboard", 3)}}},
                     scannerRules(), cardFrameRules("boxxcup.puzzfitt"),
                     std::vector<engine::Rule>{{"opennature", {fx::frame("boxxcup", 2)}},
                                               {"openmatch", {fx::frame("ninecups", 2)}},
                                               {"use11", {fx::frame("escapeways", 4)}}})},
      {.label = "s1", .parent = "bg1", .pickups = {1}},
      {.label = "s2",
       .parent = "bg1",
       .targets = {1},
       .rules = {{"use1", {fx::hide("hitobj1"), fx::frame("rodhit", 10)}}}},
      {.label = "s3", .parent = "bg1", .extra = toy(3)},
      {.label = "s4", .parent = "bg1", .extra = toy(4)},
      {.label = "s5", .parent = "bg1", .extra = toy(5)},
      {.label = "s6",
       .parent = "bg1",
       .targets = {2, 3, 4, 5},
       .rules = {{"use2", {fx::hide("hitobj2"), fx::frame("toysball.toyy1", 2)}},
                 {"use3", {fx::hide("hitobj3"), fx::frame("toysball.toyy2", 2)}},
                 {"use4", {fx::hide("hitobj4"), fx::frame("toysball.toyy3", 2)}},
                 {"use5", {fx::hide("hitobj5"), fx::frame("toysball.toyy4", 2)}},
                 {kAllToysPlaced, {fx::frame("toysball", 2)}},
                 {"ph1", {fx::frame("toysball", 3)}}}},
      {.label = "s43",
       .parent = "bg1",
       .jumps = {{"hita1", "s7"}},
       .rules = join({{"opencolors", {fx::hide("hita1"), fx::frame("berow1", 2)}},
                      {"ph4", {fx::frame("berow1.matchcup", 2)}},
                      {"openpush", {fx::frame("berow1.printcupboard", 2)}},
                      {"n15", {fx::frame("berow1.printcupboard", 3)}}},
                     scannerRules())},
      {.label = "s7", .parent = "s43"},  // the colour lock puzzled1
      {.label = "s8",
       .parent = "bg1",
       .rules = {{"openmatch", {fx::frame("ninecups", 2)}}}},  // the pick set in ninecups
      {.label = "s9",
       .parent = "bg1",
       .targets = {10},
       .rules = {{"use10", {fx::hide("hitobj10"), fx::frame("cardcupboard", 4)}}}},
      {.label = "s10", .parent = "bg1", .pickups = {5}},
      {.label = "s11",
       .parent = "bg1",
       .jumps = {{"hita2", "s12"}},
       .rules = join(cardFrameRules("boxxcup.puzzfitt"),
                     std::vector<engine::Rule>{
                         {"opennature", {fx::hide("hita2"), fx::frame("boxxcup", 2)}}})},
      {.label = "s12",
       .parent = "s11",
       .targets = {6},
       .rules = join(cardFrameRules("puzzfitt"),
                     std::vector<engine::Rule>{{"ph12", {fx::hide("hitobj6")}},
                                               {"opennature", {fx::frame("puzzfitt", 10)}}})},
      {.label = "s13", .parent = "bg1", .pickups = {10}},
      {.frame = 16, .parent = "s13"},  // views that nothing opens
      {.frame = 17, .parent = "bg1"},
      {.label = "s16",
       .parent = "bg1",
       .jumps = {{"hitb", "s22"}},
       .rules = {{"use11", {fx::hide("hitb"), fx::frame("escapeways", 4)}}}},
      {.frame = 19, .parent = "s1"},
      {.label = "s19",
       .parent = "s43",
       .rules = join({{"opencolors", {fx::frame("berow1", 2)}},
                      {"openpush", {fx::frame("berow1.printcupboard", 2)}},
                      {"n15", {fx::frame("berow1.printcupboard", 3)}}},
                     scannerRules())},
      {.label = "s20",
       .parent = "s43",
       .rules =
           join({{"opencolors", {fx::frame("berow1", 2)}}, {"use9", {fx::hide("berow1.hitobj9")}}},
                scannerRules())},
      {.label = "s21",
       .parent = "s43",
       .rules = {{"opencolors", {fx::frame("berow1", 2)}},
                 {"ph4", {fx::frame("berow1.matchcup", 2)}},
                 {"ph16", {fx::frame("berow1.scancup", 2)}}}},
      {.label = "s22",
       .parent = "s16",
       .targets = {11},
       .rules = {{"use11", {fx::hide("hitobj11"), fx::frame("escapeways", 3)}}}},
      {.label = "s24", .parent = "s19"},  // the chilli-order lock puzzled3
      {.label = "s23",
       .parent = "bg1",
       // The rod's run showed the cover and ends here.
       .rules = {{Cond(), {fx::hideStop()}}},
       .extra = toy(2)},
  };

  // The order of effects matters where a later one tests what an earlier one changed. `setUse`
  // comes before the test for all toys placed, so the fourth toy finds its own flag already set;
  // the card row counts down before it compares the count with 0, so the last card removes the
  // item.
  v.uses = {
      {.item = 1,
       .targets = {1},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("rodhit", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 2,
       .targets = {2, 3, 4, 5},
       .when = "ggvar",
       .effects = {fx::countDown(2), fx::setUse(), fx::run([](Room& r, const Act& a) {
                     // Targets start at 2 and the clips at 1: target 2 shows `toyy1` and target 5
                     // `toyy4`, the same pairs that the rules of bg1 and s6 restore.
                     r.at_path("toysball.toyy" + num(a.target - 1)).gotoAndStop(2);
                   }),
                   fx::hideTarget(), fx::when(kAllToysPlaced, {fx::frame("toysball", 2), fx::ad()}),
                   fx::removeAtZero(2)}},
      {.item = 9,
       .targets = {6},
       .when = "gvar",
       .effects = {fx::setUse(), fx::countDown(9), fx::nextFrame("puzzfitt"),
                   fx::when(Cond(std::function<bool(const Room&)>(
                                [](const Room& r) { return r.count(9) == 0; })),
                            {fx::hideTarget(), fx::removeItem()})}},
      {.item = 14,
       .targets = {7},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("panel3_mc.bagg", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 15,
       .targets = {8},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("panel3_mc.bagg", 8), fx::removeItem()}},
      {.item = 11,
       .targets = {9},
       .effects = {fx::setUse(), fx::frame("berow1.scancup.scanning", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 8,
       .targets = {10},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("cardcupboard", 2), fx::hideTarget(),
                   fx::removeItem()}},
      {.item = 3,
       .targets = {11},
       .effects = {fx::setUse(), fx::showStop(), fx::frame("escapeways", 2), fx::hideTarget(),
                   fx::removeItem(), fx::ad()}},
      {.item = 10,
       .targets = {12, 13, 14, 15},
       .effects = {fx::setUse(), fx::showStop(), fx::run([](Room& r, const Act& a) {
                     // Target 12 finds the first chilli and so the path `panel7_mc.redchilly1`.
                     // Item 10 stays in use through the first three cuts, with its icon merely
                     // hidden; the fourth completes `kAllChilliesCut` and removes it.
                     if (const Chilli* c = chilliOfTarget(a.target))
                       r.at_path("panel" + num(c->panel) + "_mc." + c->clip).gotoAndStop(2);
                   }),
                   fx::hideIcon(), fx::hideTarget(),
                   fx::when(kAllChilliesCut, {fx::removeItem(), fx::ad()})}},
  };

  // One row per chilli, so that its icon shows the cut once the panel closes: with use12 set, item
  // 16 goes to frame 5. These rows have no removal condition, as the four items leave together
  // through the third removal below.
  std::vector<engine::PanelRow> chilliPanels;
  for (auto& c : kChillies)
    chilliPanels.push_back(
        {.item = c.item, .panel = c.panel, .onClose = {{c.useFlag(), {fx::iconFrame(c.item, 5)}}}});
  // Where an item holds others, its icon follows what is left inside. For item 12 the redraw and
  // the removal test opposite conditions on the same five flags: with n13 and n16 set but n17 not,
  // the icon is redrawn; once all five are set, the item goes. The two lists have to be changed
  // together.
  v.panels = {
      {.item = 6, .panel = 1, .onClose = {{"ph2", {fx::iconFrame(6, 2)}}}},
      {.item = 7, .panel = 2, .onClose = {{"ph3", {fx::iconFrame(7, 2)}}}},
      {.item = 5,
       .panel = 3,
       .onClose = {{"use7", {fx::iconFrame(5, 7)}}, {"use8", {fx::iconFrame(5, 9)}}},
       .removeWhen = Cond("n11"),
       .guard = "a11"},
      // An unsolved lock is discarded with the closed lid.
      {.item = 4,
       .panel = 4,
       .onClose = {{"ph13", {fx::iconFrame(4, 1), fx::frame("panel4_mc.bagbox", 1)}},
                   {"opennumber", {fx::iconFrame(4, 2), fx::frame("panel4_mc.bagbox", 3)}}},
       .removeWhen = Cond("n12"),
       .guard = "a12"},
      // The box's icon redraws itself without what was taken.
      {.item = 12,
       .panel = 5,
       .onClose = {{!Cond::all({"n13", "n16", "n17", "n18", "n19"}), {fx::iconFrame(12, 2)}}},
       .removeWhen = Cond::all({"n13", "n16", "n17", "n18", "n19"}),
       .guard = "a13"},
      {.item = 13,
       .panel = 6,
       .onClose = {{"ph14", {fx::iconFrame(13, 3)}}},
       .removeWhen = Cond("n14"),
       .guard = "a14"},
  };
  // The fixed rows cover panels 1 to 6 and the chillies 7 to 10, so appending keeps the list in
  // panel order.
  v.panels.insert(v.panels.end(), chilliPanels.begin(), chilliPanels.end());

  // Each row gives the number of the removal, its flag and the items that go. The items of the
  // third are those of `kChillies` and have to stay in step with it.
  v.removals = {{1, "openmatch", {6}}, {2, "opennumber", {7}}, {3, "openpush", {16, 17, 18, 19}}};
  // `complete` has to equal the number of taken flags: 4 for k2 to k5, 8 for l9 to l16. The
  // `completeFlag` is the same name that the item's use row gives as `when`, which ties using toys
  // or cards to having the full set.
  v.counted = {{.item = 2,
                .handler = "addfun1",
                .pickupPrefix = "toys",
                .takenPrefix = "k",
                .counter = "ggcout",
                .complete = 4,
                .completeFlag = "ggvar",
                .text = "toy_txt"},
               {.item = 9,
                .handler = "addfun2",
                .pickupPrefix = "puzcard",
                .takenPrefix = "l",
                .counter = "gcout",
                .complete = 8,
                .completeFlag = "gvar",
                .text = "puzz_txt"}};
  return v;
}

Level11::Level11() : Room(rows()) {
  // The cut record: empty, nothing cut yet.
  list("pusharray");
  set("cl", 0);
  // A place of 0 means not cut; `recordCut()` writes 1 to 4.
  for (auto& c : kChillies) set(c.place, 0);
}

// Puts the box icon into the inventory bar before the base set-up runs, so that `obj12` is already
// there when the engine makes its icons. An icon found under that name is kept, not doubled, and
// without a bar this step is skipped while the base set-up still runs.
void Level11::init() {
  // Item 12's icon is the box that draws what is left in it; the engine
  // makes the other icons from this room's icon designs.
  if (stage::Clip* bar = findPath("hud.inventory"); bar && !bar->find("obj12")) {
    auto box = stage().make("uoi8_2657", "obj12");
    // Out of view beside the engine's icons until it is first placed.
    const stage::Point rest = values().layout.iconRest;
    // Eleven places of 90 to the right of the rest point, which is 990.
    box->setPos(rest.x + 90.0 * 11, rest.y);
    bar->addChild(box);
  }
  Room::init();
}

// Notes the order in which the chillies are cut. If the first green one is cut first and the first
// red one second, `pusharray` holds 4, 6, cn2 is 1 and cn1 is 2. The guard keeps a repeated call
// from adding a second entry, so `cl` ends at 4 at the most.
void Level11::recordCut(const Chilli& c) {
  if (flag(c.guard)) return;  // each chilli is recorded once
  setFlag(c.guard);
  // The count lives in the room's named value, not in a field, so it is read back before each
  // step.
  int cl = static_cast<int>(get("cl").asNumber()) + 1;
  set("cl", cl);
  list("pusharray").push_back(c.value);
  set(c.place, cl);
  // The icon shows the chilli's place in the order, not its value from the table.
  icon(c.item).at(c.text).setText(num(cl));
}

VM_DESIGN(Level11, "level11");

}  // namespace rooms
