// The engine's fixture room: its rows, its test-only classes and the
// in-process harness that the engine tests share.
#include "fixtures/engine_fixture.h"

#include "engine/dial_lock.h"
#include "engine/pick_set.h"
#include "engine/tile_swap.h"

namespace engine_fixture {

using namespace engine;

namespace {

// A shell root for the room: the screens it leads to, options and ophide,
// and none of the real shell's start-up.
class FixtureShell : public shell::Main {
 public:
  void init() override {}
};
VM_DESIGN(FixtureShell, "engine_fixture_shell");

RoomValues fixtureValues() {
  RoomValues s;
  s.level = kLevel;
  s.items = 19;
  // Position counts: hotspot hitN of the overview opens the Nth entry, so hit5 leads to s6.
  // Inserting a name in the middle would redirect the later hotspots. s3 is left out because the
  // jump in s2 leads there.
  s.zoomarr = {"s1", "s2", "s4", "s5", "s6", "s8", "s7"};
  s.hook = "tweeningFunc2";
  s.onBack = [](Room& r) { r.set("circc", 0); };
  s.flags = {"ph1", "ph2", "ph9", "opendial", "openswap", "openpick", "openblocks", "openlist"};
  // Taking item 1 sets n1, and a use row with setUse sets "use" plus the target's number. The
  // rules test these flags when a view is entered, so copy1 is gone the next time the overview is
  // shown.
  s.views = {
      {.label = "bg1",
       .rules = {{"n1", {fx::hide("copy1")}},
                 {"opendial", {fx::frame("chest", 2)}},
                 // A later rule's frame replaces an earlier one's.
                 {Cond::all({"opendial", "openpick"}), {fx::frame("chest", 3)}},
                 // An overview hotspot hidden until a flag, as in room 12.
                 {"!use1", {fx::hide("hit7")}}}},
      {.label = "s1",
       .parent = "bg1",
       .pickups = {1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19}},
      {.label = "s2",
       .parent = "bg1",
       .jumps = {{"hita1", "s3"}},
       .pickups = {2},
       .targets = {1},
       .rules = {{"opendial", {fx::hide("hita1"), fx::frame("chest2", 2)}},
                 {"use1", {fx::hide("hitobj1")}}}},
      {.label = "s3", .parent = "s2"},
      {.label = "s4", .parent = "bg1"},
      {.label = "s5", .parent = "bg1"},
      {.label = "s6", .parent = "bg1", .targets = {3}},
      {.label = "s7",
       .parent = "bg1",
       .targets = {4, 5},
       .extra =
           [](Room& r) {
             for (const char* t : {"toys1", "toys2"}) {
               r.wireCounted(r.at(t), "addfun1");
               // t + 4 skips the four letters of "toys", so toys2 gives flag k2. Prefix and
               // handler name have to agree with the counted row below. This line hides a toy
               // already taken when the view is entered again.
               if (r.flag(std::string("k") + (t + 4))) r.at(t).setVisible(false);
             }
           }},
      {.label = "s8", .parent = "bg1"},
  };
  // Order matters for item 11: countDown has to come before removeAtZero. The first use takes the
  // count from 2 to 1 and the icon stays, the second reaches 0 and frees the slot. Item 10 shares
  // target 1 with item 1 but only hides its icon, so it keeps its slot.
  s.uses = {
      {.item = 1, .targets = {1}, .effects = {fx::setUse(), fx::hideTarget(), fx::removeItem()}},
      {.item = 4, .targets = {2}, .effects = {fx::setUse(), fx::removeItem()}},
      {.item = 10, .targets = {1}, .when = "ph1", .effects = {fx::setFlag("ph9"), fx::hideIcon()}},
      {.item = 9,
       .targets = {3},
       .effects = {fx::setUse(), fx::showStop(), fx::hideBack(), fx::frame("exitway", 2),
                   fx::hideTarget(), fx::removeItem(), fx::ad()}},
      {.item = 11,
       .targets = {4, 5},
       .when = "ggvar",
       .effects = {fx::countDown(11), fx::setUse(), fx::hideTarget(), fx::removeAtZero(11)}},
  };
  // Closing the panel turns the icon to frame 2 once the clue has set ph1. If object3 was taken
  // out of the panel, n3 is set and closing removes item 2, with a3 as the guard against a second
  // removal.
  s.panels = {{.item = 2,
               .panel = 1,
               .onClose = {{"ph1", {fx::iconFrame(2, 2)}}},
               .removeWhen = Cond("n3"),
               .guard = "a3"}};
  // A row is number, arming flag, items: freefun(1) removes item 5 once opendial is set. Rows 1 to
  // 3 are named by the freefun fields of the puzzles below, and their arming flags are the ones
  // those puzzles set when solved.
  s.removals = {
      {1, "opendial", {5}}, {2, "openswap", {6, 7}}, {3, "openpick", {8}}, {4, "ph2", {2}}};
  s.counted = {{.item = 11,
                .handler = "addfun1",
                .pickupPrefix = "toys",
                .takenPrefix = "k",
                .counter = "ggcout",
                .complete = 2,
                .completeFlag = "ggvar",
                .text = "txt"}};
  return s;
}

class FixtureRoom : public Room {
 public:
  FixtureRoom() : Room(fixtureValues()) {}

 protected:
  // The panel is not a view, so no view row lists its contents and they are wired by hand here.
  void roomInit() override {
    // The panel's content: its clue and the pick-up and target inside it.
    Clip& clue = at_path("panel1_mc.clue");
    clue.setHandCursor(true);
    clue.on(stage::Ev::Press, this, "clue", [this, &clue](stage::PointerEvent&) {
      setFlag("ph1");
      clue.gotoAndStop(2);
    });
    wirePickup(at_path("panel1_mc.object3"));
    wireTarget(at_path("panel1_mc.hitobj2"));
  }
};
VM_DESIGN(FixtureRoom, "engine_fixture_room");

// The registration runs as the initializer of a namespace-scope constant, so the design name is
// known before a test builds a Fixture. Dial z1 needs face 2 and z2 face 3.
const bool kLock = registerDialLock("engine_fixture_lock", {.dials = 2,
                                                            .faces = 3,
                                                            .targets = {2, 3},
                                                            .gate = "ph1",
                                                            .solved = "opendial",
                                                            .freefun = 1,
                                                            .then = toView("s2")});

const bool kSwap = registerTileSwap("engine_fixture_swap", {.tiles = 4,
                                                            .dealMin = 1,
                                                            .dealMax = 4,
                                                            .goal = descending(4),
                                                            .solved = "openswap",
                                                            .freefun = 2,
                                                            .then = toView("bg1")});

// Two 2 x 2 blocks side by side: s1 s2 s3 s4 over s5 s6 s7 s8.
const bool kBlocks =
    registerTileSwap("engine_fixture_blocks",
                     {.tiles = 8,
                      .start = {1, 3, 2, 4, 1, 3, 2, 4},
                      .goal = {1, 3, 2, 4, 3, 1, 4, 2},
                      .gate = "ph1",
                      .blocks = {{{1, 2, 5, 6}, {{-145, -55}, {-55, -55}, {-145, 45}, {-55, 45}}},
                                 {{3, 4, 7, 8}, {{55, -55}, {145, -55}, {55, 45}, {145, 45}}}},
                      .solved = "openblocks",
                      .then = ownFrame(2),
                      .solvedFrame = {.frame = 2, .ms = 300, .view = "s1", .cover = true}});

// The combination is a list of the room, read at each press.
const bool kListLock = registerDialLock(
    "engine_fixture_lock2",
    {.dials = 2, .faces = 3, .targetList = "codes", .solved = "openlist", .then = toView("bg1")});

const bool kPick = registerPickSet("engine_fixture_pick", {.pieces = 5,
                                                           .right = 2,
                                                           .gate = "ph1",
                                                           .solved = "openpick",
                                                           .freefun = 3,
                                                           .then = toFrame("box", 2)});

app::GameOptions options() {
  app::GameOptions o;
  o.rootDesign = "engine_fixture_shell";
  o.fakeAds = true;  // ads recorded, not drawn
  o.extraScenes.push_back(testing_game::fixtureScene("engine_room.scene"));
  return o;
}

}  // namespace

Fixture::Fixture() : g(options()) { newRoom(); }

void Fixture::newRoom() {
  auto& st = g.stage();
  shell::Main& m = main();
  if (room) m.discardChild(room.get());
  room = st.makeAs<Room>("engine_fixture_room", "room");
  m.setLev(kLevel);
  m.setBgClip(room);
  m.addChild(room);
  // The room defers its start behind a 0 ms delay. Without this flush gameStart would still be
  // false when the caller gets the room.
  st.flush();
}

int Fixture::adsAsked() const {
  int n = 0;
  // A load call matches by its beginning, whatever follows, while a show call must match whole.
  // The total covers the fixture's whole life, so tests that start late compare it with an earlier
  // reading.
  for (auto& c : g.game->fakeAds->calls)
    if (c == "show interstitial" || c.rfind("load interstitial", 0) == 0) ++n;
  return n;
}

::testing::AssertionResult Fixture::run(const std::string& script) {
  int rc = g.run(script);
  if (rc == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << g.err;
}

void Fixture::take(std::initializer_list<int> items) {
  for (int k : items) {
    // Item 2 lies in s2, the other view pick-ups in s1. Items 3 and 11 are not for this helper:
    // one lies inside the panel, the other comes from the toys. The room stays in the view shown
    // last, so a test that needs another view must show it afterwards.
    std::string view = k == 2 ? "s2" : "s1";
    if (room->currentLabel() != view) room->showView(view);
    stage::Clip* p = room->find("object" + std::to_string(k));
    ASSERT_NE(p, nullptr) << "no pick-up for item " << k;
    room->addfun(*p);
  }
  stage().flush();
}

std::string Fixture::slots(int upTo) {
  std::string s;
  auto& inv = room->inventory();
  for (int i = 1; i <= upTo; ++i) {
    if (!inv.taken(i)) continue;
    if (!s.empty()) s += " ";
    s += std::to_string(i) + ":" + std::to_string(inv.itemIn(i));
  }
  return s;
}

}  // namespace engine_fixture
