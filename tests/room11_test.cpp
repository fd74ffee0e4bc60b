// Room 11 in the real game: the chilli cut record and the code lock it
// makes, the code display, the counted toys and cards, the nine cups' pick
// set, what each view shows from the flags, the gated locks and the ads of
// the puzzles and the exit, the panels that discard or redraw, and the
// faults this room must not have: a completion that runs twice, a back
// button open while the exit runs, a discarded prop that still acts, a far
// copy that plays a puzzle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/room.h"
#include "room_fixture.h"
#include "rooms/level11/level11.h"
#include "shell/main.h"
#include "shell_support.h"
#include "test_game.h"

namespace {

std::string num(int k) { return std::to_string(k); }

using testing_game::repeat;

// The game at level 11, just entered from the level page.
struct Room11 : testing_game::RoomFixture<rooms::Level11> {
  Room11() : RoomFixture(11) {}
  // Puts item K in the bar as its pick-up would.
  void hold(int k) {
    room().setFlag("n" + num(k));
    room().inventory().addstorage(room().icon(k), k);
    room().inventory().move_inv();
  }
  std::string slots() {
    std::string s;
    auto& inv = room().inventory();
    for (int i = 1; i <= 10; ++i) {
      if (!inv.taken(i)) continue;
      if (!s.empty()) s += " ";
      s += num(inv.itemIn(i));
    }
    return s;
  }
  std::string text(int item, const std::string& field) {
    return room().icon(item).at(field).text();
  }
  int flushes() { return static_cast<platform::MemoryStore*>(g.game->services().store)->flushes; }
};

// ---- the cut record

// The knife's cut of the chilli of item K, from the bar: its panel, the
// knife on its target, the cut's three steps, the panel closed.
std::string cut(int item) {
  const rooms::Level11::Chilli* c = nullptr;
  for (auto& ch : rooms::Level11::kChillies)
    if (ch.item == item) c = &ch;
  std::string p = "bgClip.panel" + num(c->panel) + "_mc";
  return "tap bgClip.inventory.obj" + num(item) + "\nwait 1000\ntap bgClip.inventory.obj10\n" +
         "tap " + p + ".hitobj" + num(c->target) + "\nwait 900\ntap " + p + ".close" +
         num(c->panel) + "\nwait 1000\n";
}

TEST(Room11CutRecord, TheOrderOfTheCutsIsTheCodeAndEachIconShowsItsPlace) {
  struct Case {
    std::vector<int> order;           // items cut, first to last
    std::string code;                 // pusharray
    std::vector<std::string> places;  // icon texts of items 16, 17, 18, 19
  };
  const std::vector<Case> cases = {
      {{18, 17, 16, 19}, "7,4,6,4", {"3", "2", "1", "4"}},
      {{19, 16, 18, 17}, "4,6,7,4", {"2", "4", "3", "1"}},
      {{16, 17, 18, 19}, "6,4,7,4", {"1", "2", "3", "4"}},
      // The two green chillies are both worth 4: swapping them keeps the code.
      {{17, 16, 18, 19}, "4,6,7,4", {"2", "1", "3", "4"}},
  };
  for (auto& c : cases) {
    std::string name;
    for (int k : c.order) name += num(k) + " ";
    SCOPED_TRACE(name);
    Room11 r;
    for (int k : {10, 16, 17, 18, 19}) r.hold(k);
    int ads = r.interstitials();
    for (size_t i = 0; i < c.order.size(); ++i) {
      ASSERT_TRUE(r.run(cut(c.order[i])));
      EXPECT_EQ(static_cast<int>(r.room().get("cl").asNumber()), int(i) + 1);
      bool last = i + 1 == c.order.size();
      // The knife comes back after each cut but the last, which removes it.
      EXPECT_EQ(r.room().inventory().held(10), !last);
      if (!last) {
        EXPECT_TRUE(r.room().icon(10).visible());
      }
    }
    EXPECT_EQ(r.room().member("pusharray")->asString(), c.code);
    for (int k = 16; k <= 19; ++k) {
      const auto& ch = rooms::Level11::kChillies[k - 16];
      EXPECT_EQ(r.text(k, ch.text), c.places[size_t(k - 16)]) << "icon " << k;
      EXPECT_EQ(r.room().get(ch.place).asNumber(), std::stod(c.places[size_t(k - 16)]));
      EXPECT_EQ(r.room().icon(k).currentFrame(), 5) << "its closer shows the cut picture";
    }
    EXPECT_EQ(r.slots(), "16 17 18 19") << "the knife's slot closed up";
    EXPECT_EQ(r.interstitials(), ads + 1) << "one ad, after the fourth cut";
  }
}

TEST(Room11CutRecord, AChilliIsRecordedOnceThoughItsLastFrameShowsAgain) {
  Room11 r;
  for (int k : {10, 16, 17}) r.hold(k);
  ASSERT_TRUE(r.run(cut(17)));
  stage::Clip& chilli = r.room().at_path("panel8_mc.greenchilly1");
  chilli.gotoAndStop(5);
  chilli.gotoAndStop(4);
  r.g.stage().advance(400);
  EXPECT_EQ(chilli.currentFrame(), 5);
  EXPECT_EQ(r.room().member("pusharray")->asString(), "4");
  EXPECT_EQ(r.room().get("cl").asNumber(), 1);
  EXPECT_EQ(r.text(17, "green1_txt"), "1");
}

// ---- the code lock on the cut record, and the code display

// Turns dial N of the code lock of "s24" once.
std::string turn(int dial, int times = 1) {
  return repeat("tap bgClip.puzzled3.z" + num(dial), times);
}

// Presses that bring the four dials from face 1 to the given faces.
std::string dialTo(std::vector<int> faces) {
  std::string s;
  for (size_t i = 0; i < faces.size(); ++i) s += turn(int(i) + 1, faces[i] - 1);
  return s;
}

TEST(Room11CodeLock, OpensOnlyOnTheCutOrderOfAllFourChillies) {
  struct Case {
    const char* name;
    std::vector<int> cut;     // pusharray when the lock is shown
    std::string presses;      // after the arming
    std::vector<int> later;   // values cut while the lock stands
    std::string morePresses;  // after those cuts
    bool solved;
  };
  const std::vector<Case> cases = {
      {"the four values, in order", {7, 4, 6, 4}, dialTo({7, 4, 6, 4}), {}, "", true},
      {"the same values in another order", {7, 4, 6, 4}, dialTo({4, 7, 6, 4}), {}, "", false},
      // A chilli not cut yet matches no face: no turn of the last dial opens.
      {"three cut, the last dial turned round",
       {7, 4, 6},
       dialTo({7, 4, 6, 1}) + turn(4, 10),
       {},
       "",
       false},
      {"nothing cut", {}, dialTo({1, 1, 1, 1}) + turn(1, 10), {}, "", false},
      // The list is read at each press: the fourth cut counts from the next.
      {"the fourth cut while the dials stand at the code",
       {7, 4, 6},
       dialTo({7, 4, 6, 4}),
       {4},
       turn(4, 9),
       false},
      {"... and a full turn of one dial then opens it",
       {7, 4, 6},
       dialTo({7, 4, 6, 4}),
       {4},
       turn(4, 10),
       true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room11 r;
    r.flags({"opencolors"});
    for (int k : {16, 17, 18, 19}) r.hold(k);
    r.room().list("pusharray") = c.cut;
    r.show("s24");
    ASSERT_TRUE(r.run("wait 300\n" + c.presses));
    for (int v : c.later) r.room().list("pusharray").push_back(v);
    ASSERT_TRUE(r.run(c.morePresses));
    EXPECT_EQ(r.interstitials(), c.solved ? 1 : 0) << "one ad, on the solving press";
    ASSERT_TRUE(r.run("wait 300\n"));
    EXPECT_EQ(r.room().flag("openpush"), c.solved);
    if (c.solved) {
      EXPECT_EQ(r.room().currentLabel(), "s19");
      EXPECT_EQ(r.slots(), "") << "the four chillies were used up";
      EXPECT_EQ(r.room().at_path("berow1.printcupboard").currentFrame(), 2);
      EXPECT_FALSE(r.room().at_path("berow1.nnzoom").visible());
    } else {
      EXPECT_EQ(r.room().currentLabel(), "s24");
      EXPECT_EQ(r.slots(), "16 17 18 19");
    }
  }
}

TEST(Room11CodeLock, LeftBeforeItsDelayItOpensNothingAndComesBackAfresh) {
  Room11 r;
  r.flags({"opencolors"});
  r.room().list("pusharray") = {6, 4, 7, 4};
  r.show("s24");
  ASSERT_TRUE(
      r.run("wait 300\n" + dialTo({6, 4, 7, 4}) + "wait 100\ntap bgClip.backbtn\nwait 500\n"));
  EXPECT_EQ(r.room().currentLabel(), "s19");
  EXPECT_FALSE(r.room().flag("openpush"));
  EXPECT_TRUE(r.room().at_path("berow1.nnzoom").visible());
  ASSERT_TRUE(r.run("tap bgClip.berow1.nnzoom\nwait 300\n"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.room().at_path("puzzled3.z" + num(i)).currentFrame(), 1);
  ASSERT_TRUE(r.run(dialTo({6, 4, 7, 4}) + "wait 300\n"));
  EXPECT_TRUE(r.room().flag("openpush"));
}

TEST(Room11CodeDisplay, ShowsTheCutOrderAsItStoodWhenMade) {
  struct Case {
    std::vector<int> cut;
    std::vector<int> faces;
  };
  const std::vector<Case> cases = {
      {{}, {1, 1, 1, 1}},
      {{7, 4}, {7, 4, 1, 1}},
      {{4, 6, 7, 4}, {4, 6, 7, 4}},
  };
  for (auto& c : cases) {
    Room11 r;
    r.room().list("pusharray") = c.cut;
    r.show("s19");
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(r.room().at_path("codedisplay.z" + num(i)).currentFrame(), c.faces[size_t(i - 1)])
          << "digit " << i << " after " << c.cut.size() << " cuts";
  }
  // It does not follow a cut made while it stands; the next entry shows it.
  Room11 r;
  r.room().list("pusharray") = {6};
  r.show("s19");
  r.room().list("pusharray").push_back(4);
  r.g.stage().advance(1000);
  EXPECT_EQ(r.room().at_path("codedisplay.z2").currentFrame(), 1);
  r.show("s43");
  r.show("s19");
  EXPECT_EQ(r.room().at_path("codedisplay.z2").currentFrame(), 4);
}

// ---- the counted items

TEST(Room11CountedItems, EachPickUpCountsOnTheIconAndOnlyTheFirstTakesASlot) {
  struct Pickup {
    const char* view;
    const char* path;
  };
  struct Case {
    int item;
    const char* text;
    const char* complete;
    std::vector<Pickup> pickups;
  };
  const std::vector<Case> cases = {
      {2,
       "toy_txt",
       "ggvar",
       {{"s3", "toys3"}, {"s23", "toys2"}, {"s4", "toys4"}, {"s5", "toys5"}}},
      {9,
       "puzz_txt",
       "gvar",
       {{"s8", "ninecups.puzcard10"},
        {"s8", "ninecups.puzcard11"},
        {"s8", "ninecups.puzcard12"},
        {"s8", "ninecups.puzcard13"},
        {"s8", "ninecups.puzcard14"},
        {"s8", "ninecups.puzcard15"},
        {"s8", "ninecups.puzcard16"},
        {"s9", "cardcupboard.puzcard9"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("item " + num(c.item));
    Room11 r;
    r.flags({"openmatch", "use10"});  // the cups lifted, the card cupboard open
    r.hold(1);                        // one item before: the counted one goes to slot 2
    for (size_t i = 0; i < c.pickups.size(); ++i) {
      r.show(c.pickups[i].view);
      ASSERT_TRUE(r.run(std::string("tap bgClip.") + c.pickups[i].path));
      EXPECT_EQ(r.text(c.item, c.text), num(int(i) + 1));
      EXPECT_EQ(r.slots(), "1 " + num(c.item)) << "one slot, whatever the count";
      EXPECT_EQ(r.room().flag(c.complete), i + 1 == c.pickups.size());
      // Taken once: hidden on a later entry too.
      r.show("bg1");
      r.show(c.pickups[i].view);
      EXPECT_FALSE(r.room().at_path(c.pickups[i].path).visible());
    }
    EXPECT_EQ(r.room().count(c.item), int(c.pickups.size()));
  }
}

TEST(Room11CountedItems, UsesCountDownAndTheLastRemovesTheIcon) {
  Room11 r;
  r.hold(1);
  for (auto [view, toy] : {std::pair{"s23", 2}, {"s3", 3}, {"s4", 4}}) {
    r.show(view);
    ASSERT_TRUE(r.run("tap bgClip.toys" + num(toy)));
  }
  r.hold(5);
  // Three toys: the globe takes none yet, and the toys stay selected no more.
  r.show("s6");
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj2\ntap bgClip.hitobj2\n"));
  EXPECT_FALSE(r.room().flag("use2"));
  EXPECT_EQ(r.text(2, "toy_txt"), "3");
  EXPECT_EQ(r.room().dummy(), nullptr);
  EXPECT_EQ(r.room().at_path("toysball.toyy1").currentFrame(), 1);

  r.show("s5");
  ASSERT_TRUE(r.run("tap bgClip.toys5\n"));
  r.show("s6");
  int ads = r.interstitials();
  std::vector<std::string> texts;
  for (int j = 2; j <= 5; ++j) {
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj2\ntap bgClip.hitobj" + num(j) + "\n"));
    texts.push_back(r.text(2, "toy_txt"));
    EXPECT_FALSE(r.room().at("hitobj" + num(j)).visible());
    EXPECT_EQ(r.room().at_path("toysball.toyy" + num(j - 1)).currentFrame(), 2);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(r.slots(), "1 5") << "the toys' icon gone, the bag moved up";
  EXPECT_EQ(r.interstitials(), ads + 1) << "the globe turning asks for one ad";
  EXPECT_TRUE(r.room().at("stop_mc").visible());
  r.g.stage().advance(1200);
  EXPECT_TRUE(r.room().flag("ph1"));
  EXPECT_EQ(r.room().at("toysball").currentFrame(), 3);
  EXPECT_FALSE(r.room().at("stop_mc").visible());
}

TEST(Room11CountedItems, EachCardAdvancesTheFrameAndTheEighthLeavesTheTileSwap) {
  Room11 r;
  r.flags({"openmatch"});
  r.show("s8");
  std::string take;
  for (int k = 10; k <= 16; ++k) take += "tap bgClip.ninecups.puzcard" + num(k) + "\n";
  ASSERT_TRUE(r.run(take));
  r.show("s12");
  // Seven cards: item 9 is not complete, so the frame takes none.
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj9\ntap bgClip.hitobj6\n"));
  EXPECT_EQ(r.room().at("puzzfitt").currentFrame(), 1);
  r.flags({"use10"});
  r.show("s9");
  ASSERT_TRUE(r.run("tap bgClip.cardcupboard.puzcard9\n"));
  r.show("s12");
  for (int k = 1; k <= 8; ++k) {
    ASSERT_TRUE(r.run("tap bgClip.inventory.obj9\ntap bgClip.hitobj6\n"));
    EXPECT_EQ(r.room().at("puzzfitt").currentFrame(), k + 1);
    EXPECT_TRUE(r.room().flag("ph" + num(k + 4)));
    if (k < 8) {
      EXPECT_EQ(r.text(9, "puzz_txt"), num(8 - k));
    }
  }
  EXPECT_FALSE(r.room().at("hitobj6").visible());
  EXPECT_FALSE(r.room().inventory().held(9));
  EXPECT_NE(r.room().at("puzzfitt").find("puzzledswap"), nullptr);
  // In "s11" and the overview the copy shows the same frame.
  r.show("s11");
  EXPECT_EQ(r.room().at_path("boxxcup.puzzfitt").currentFrame(), 9);
  r.show("bg1");
  EXPECT_EQ(r.room().at_path("boxxcup.puzzfitt").currentFrame(), 9);
}

// ---- the pick set of the nine cups

TEST(Room11PickSet, RightCupsCountOnceAWrongCupResetsAndRearms) {
  // Each case runs in "s8" on a fresh set; `expect` lines check it there.
  // "P.sK" is cup K; marked cups show frame 2.
  struct Case {
    const char* name;
    bool gate;
    std::string script;
    bool solved;
  };
  const std::string P = "bgClip.ninecups.puzzledmatch";
  auto press = [&](std::vector<int> cups) {
    std::string s;
    for (int k : cups) s += "tap " + P + ".s" + num(k) + "\n";
    return s;
  };
  const std::vector<Case> cases = {
      {"before the arming a press does nothing", true,
       press({1}) + "expect " + P + ".s1 frame 1\nexpect " + P + " cnt 0\n", false},
      {"the four right cups in any order", true,
       "wait 300\n" + press({3, 1, 4, 2}) + "expect " + P + ".s5 hand false\n", true},
      {"a right cup pressed twice counts once, and has lost its hand", true,
       "wait 300\n" + press({2, 2}) + "expect " + P + " cnt 1\nexpect " + P +
           ".s2 frame 2\nexpect " + P + ".s2 hand false\nexpect " + P + ".s3 hand true\n",
       false},
      {"a wrong cup resets the count and, a moment later, every mark", true,
       "wait 300\n" + press({1, 2, 7}) + "expect " + P + ".s7 frame 2\nexpect " + P +
           " cnt 0\nexpect " + P + ".s1 frame 2\nwait 300\nexpect " + P + ".s1 frame 1\nexpect " +
           P + ".s7 frame 1\n" + press({1, 2, 3, 4}),
       true},
      {"a right cup pressed just after a wrong one counts, but is unmarked", true,
       "wait 300\n" + press({7, 1}) + "expect " + P + " cnt 1\nwait 300\nexpect " + P +
           ".s1 frame 1\n" + press({1}) + "expect " + P + " cnt 1\n" + press({2, 3, 4}),
       true},
      {"with the gate shut the right cups count and stop answering", false,
       "wait 300\n" + press({1, 2, 3, 4}) + "expect " + P + " cnt 4\n" + press({1}) + "expect " +
           P + " cnt 4\n",
       false},
      {"... until a wrong cup makes them answer again", false,
       "wait 300\n" + press({1, 2, 3, 4, 9}) + "expect " + P + " cnt 0\nexpect " + P +
           ".s1 hand true\nwait 300\n" + press({1}) + "expect " + P + " cnt 1\n",
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room11 r;
    r.hold(6);
    r.room().setFlag("ph2", c.gate);
    r.show("s8");
    int ads = r.interstitials();
    ASSERT_TRUE(r.run(c.script));
    EXPECT_EQ(r.interstitials(), ads + (c.solved ? 1 : 0));
    ASSERT_TRUE(r.run("wait 199\n"));
    EXPECT_FALSE(r.room().flag("openmatch"));
    ASSERT_TRUE(r.run("wait 1\n"));
    EXPECT_EQ(r.room().flag("openmatch"), c.solved);
    EXPECT_EQ(r.room().at("ninecups").currentFrame(), c.solved ? 2 : 1);
    EXPECT_EQ(r.room().inventory().held(6), !c.solved) << "item 6 is used up by the solve";
  }
}

TEST(Room11PickSet, WithTheGateOpenedLaterTheCupsAreTakenAnew) {
  // Right cups pressed before the note was read have stopped answering; a
  // wrong cup re-arms them and the four then solve it.
  Room11 r;
  r.hold(6);
  r.show("s8");
  const std::string P = "tap bgClip.ninecups.puzzledmatch.s";
  ASSERT_TRUE(r.run("wait 300\n" + P + "1\n" + P + "2\n" + P + "3\n" + P + "4\n"));
  r.room().setFlag("ph2");
  ASSERT_TRUE(r.run(P + "1\n"));  // no longer answers: nothing
  EXPECT_FALSE(r.room().flag("openmatch"));
  ASSERT_TRUE(r.run(P + "8\nwait 300\n" + P + "4\n" + P + "3\n" + P + "2\n" + P + "1\nwait 200\n"));
  EXPECT_TRUE(r.room().flag("openmatch"));
}

// ---- what each view shows from the flags on entry

TEST(Room11Views, EachViewShowsTheFlagsOnEntry) {
  struct Case {
    const char* view;
    std::vector<std::string> flags;
    std::vector<std::string> expect;  // "path frame N" or "path visible B"
  };
  const std::vector<std::string> allToys = {"use2", "use3", "use4", "use5"};
  const std::vector<std::string> allCards = {"ph5", "ph6",  "ph7",  "ph8",
                                             "ph9", "ph10", "ph11", "ph12"};
  auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"bg1",
       {},
       {"object1 visible true", "toys3 visible true", "rodhit frame 1", "toysball frame 1",
        "berow1 frame 1", "cardcupboard frame 1", "ninecups frame 1", "boxxcup frame 1",
        "escapeways frame 1"}},
      {"bg1",
       {"n1", "k3", "k4", "k5", "n5", "n10"},
       {"object1 visible false", "toys3 visible false", "toys4 visible false",
        "toys5 visible false", "object5 visible false", "object10 visible false"}},
      {"bg1",
       {"use1", "use10", "use2", "use4"},
       {"rodhit frame 9", "cardcupboard frame 4", "toysball.toyy1 frame 2",
        "toysball.toyy2 frame 1", "toysball.toyy3 frame 2", "toysball frame 1"}},
      {"bg1",
       with(allToys, {"ph1", "opencolors", "ph4", "openpush", "ph16", "openmatch", "use11"}),
       {"toysball frame 3", "berow1 frame 2", "berow1.matchcup frame 2",
        "berow1.printcupboard frame 2", "berow1.scancup frame 2", "ninecups frame 2",
        "escapeways frame 4"}},
      {"bg1",
       {"opencolors", "openpush", "n15", "use9", "ph15", "ph5", "ph6", "ph7"},
       {"berow1.printcupboard frame 3", "berow1.scancup.scanning frame 3",
        "boxxcup.puzzfitt frame 4"}},
      {"bg1", {"opennature"}, {"boxxcup frame 2"}},
      {"s2", {}, {"hitobj1 visible true", "rodhit frame 1"}},
      {"s2", {"use1"}, {"hitobj1 visible false", "rodhit frame 10"}},
      {"s6",
       {"use3"},
       {"hitobj2 visible true", "hitobj3 visible false", "toysball.toyy2 frame 2",
        "toysball frame 1"}},
      {"s6", with(allToys, {"ph1"}), {"hitobj5 visible false", "toysball frame 3"}},
      {"s43", {}, {"hita1 visible true", "berow1 frame 1"}},
      {"s43", {"opencolors"}, {"hita1 visible false", "berow1 frame 2"}},
      {"s8", {"openmatch"}, {"ninecups frame 2"}},
      {"s9", {"use10"}, {"hitobj10 visible false", "cardcupboard frame 4"}},
      {"s11", {"ph5", "ph6"}, {"hita2 visible true", "boxxcup.puzzfitt frame 3"}},
      {"s11", {"opennature"}, {"hita2 visible false", "boxxcup frame 2"}},
      {"s12", {"ph5", "ph6"}, {"hitobj6 visible true", "puzzfitt frame 3"}},
      {"s12", allCards, {"hitobj6 visible false", "puzzfitt frame 9"}},
      {"s12", with(allCards, {"opennature"}), {"puzzfitt frame 10"}},
      {"s19", {"opencolors"}, {"berow1 frame 2", "berow1.nnzoom visible true"}},
      {"s19",
       {"opencolors", "openpush"},
       {"berow1.printcupboard frame 2", "berow1.nnzoom visible false"}},
      {"s19",
       {"opencolors", "n15"},
       {"berow1.printcupboard frame 3", "berow1.nnzoom visible false"}},
      {"s20",
       {"opencolors", "use9"},
       {"berow1.hitobj9 visible false", "berow1.scancup.scanning frame 2"}},
      {"s20", {"opencolors", "use9", "ph15", "ph16"}, {"berow1.scancup frame 2"}},
      {"s21", {"opencolors", "ph4"}, {"berow1.matchcup frame 2"}},
      {"s22", {"use11"}, {"hitobj11 visible false", "escapeways frame 3"}},
      {"s23", {}, {"toys2 visible true", "stop_mc visible false"}},
      {"s23", {"k2"}, {"toys2 visible false"}},
  };
  for (const Case& c : cases) {
    Room11 r;
    r.flags(c.flags);
    r.show(c.view);
    std::string script;
    for (auto& e : c.expect) script += "expect bgClip." + e + "\n";
    EXPECT_TRUE(r.run(script)) << c.view << " with " << c.flags.size() << " flags";
  }
}

// ---- the gated locks and the tile swap

// The colour lock and the bag box's lock: their code does nothing, and asks
// for no ad, until the gate holds; then the press that completes a full turn
// of a dial opens the lock and asks for one ad, its effect 300 ms later.
TEST(Room11Locks, TheGatedLocksStayShutUntilTheirGateHolds) {
  const std::string box = "bgClip.panel4_mc.bagbox";
  struct Case {
    std::string lock;          // the lock's path
    std::vector<int> presses;  // from face 1 to the code, per dial
    int faces;
    std::string gate, solved;
    std::string opened;  // expected once its effect has run
  };
  const Case cases[] = {
      {"bgClip.puzzled1",
       {2, 3, 0, 1},
       4,
       "ph1",
       "opencolors",
       "expect bgClip label s43\nexpect bgClip.hita1 visible false\n"},
      {box + ".puzzled2",
       {3, 1, 2, 1},
       10,
       "ph3",
       "opennumber",
       "expect " + box + " frame 3\nexpect " + box + ".object12 visible true\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    Room11 r;
    if (c.solved == "opennumber") {
      r.hold(7);
      r.hold(4);
      ASSERT_TRUE(r.run("tap bgClip.inventory.obj4\nwait 1000\ntap " + box + ".boxclick\n"));
    } else {
      r.show("s7");
    }
    std::string code;
    for (size_t d = 0; d < c.presses.size(); ++d)
      code += repeat("tap " + c.lock + ".z" + num(int(d) + 1), c.presses[d]);
    ASSERT_TRUE(r.run("wait 300\n" + code + "wait 400\n"));
    EXPECT_FALSE(r.room().flag(c.solved));
    EXPECT_EQ(r.interstitials(), 0);
    r.room().setFlag(c.gate);
    ASSERT_TRUE(r.run(repeat("tap " + c.lock + ".z4", c.faces - 1)));
    EXPECT_EQ(r.interstitials(), 0);
    ASSERT_TRUE(r.run("tap " + c.lock + ".z4\n"));
    EXPECT_EQ(r.interstitials(), 1);
    ASSERT_TRUE(r.run("wait 299\n"));
    EXPECT_FALSE(r.room().flag(c.solved));
    ASSERT_TRUE(r.run("wait 1\n" + c.opened));
    EXPECT_TRUE(r.room().flag(c.solved));
    EXPECT_EQ(r.interstitials(), 1);
  }
}

TEST(Room11Locks, TheCardPictureAsksForOneAdOnTheSwapThatSolvesIt) {
  Room11 r;
  r.flags({"ph5", "ph6", "ph7", "ph8", "ph9", "ph10", "ph11", "ph12"});
  r.g.game->fakeRandom->setFixed(0);  // dealt 1 to 12 in order
  r.show("s12");
  ASSERT_TRUE(r.run("wait 10\n"));
  // Tile k must show 13 - k: six exchanges, the last press of the sixth
  // solves it.
  const std::string P = "tap bgClip.puzzfitt.puzzledswap.s";
  std::string swaps;
  for (int k = 1; k <= 6; ++k) swaps += P + num(k) + "\n" + P + num(13 - k) + "\n";
  size_t last = swaps.rfind("tap ");
  ASSERT_TRUE(r.run(swaps.substr(0, last)));
  EXPECT_EQ(r.interstitials(), 0);
  ASSERT_TRUE(r.run(swaps.substr(last)));
  EXPECT_EQ(r.interstitials(), 1);
  ASSERT_TRUE(r.run("wait 300\nexpect bgClip label s11\nexpect bgClip.boxxcup frame 2\n"));
  EXPECT_TRUE(r.room().flag("opennature"));
  EXPECT_EQ(r.interstitials(), 1);
}

// ---- panels that put their content back or redraw their icon

TEST(Room11Panels, TheBagBoxClosedOnItsLockDiscardsTheLock) {
  Room11 r;
  r.flags({"ph3"});
  r.hold(7);
  r.hold(4);
  const std::string box = "bgClip.panel4_mc.bagbox";
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj4\nwait 1000\ntap " + box +
                    ".boxclick\nwait 300\ntap " + box + ".puzzled2.z1\n"));
  ASSERT_TRUE(r.run("tap bgClip.panel4_mc.close4\nwait 1000\n"));
  EXPECT_EQ(r.room().at_path("panel4_mc.bagbox").currentFrame(), 1);
  EXPECT_TRUE(r.room().icon(4).visible());
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj4\nwait 1000\ntap " + box + ".boxclick\nwait 300\n"));
  EXPECT_EQ(r.room().at_path("panel4_mc.bagbox.puzzled2.z1").currentFrame(), 1) << "a fresh lock";
  // 4 2 3 2 opens it; the note (item 7) is used up; item 12 is offered.
  ASSERT_TRUE(r.run(repeat("tap " + box + ".puzzled2.z1", 3) + "tap " + box + ".puzzled2.z2\n" +
                    repeat("tap " + box + ".puzzled2.z3", 2) + "tap " + box +
                    ".puzzled2.z4\nwait 300\n"));
  EXPECT_TRUE(r.room().flag("opennumber"));
  EXPECT_FALSE(r.room().inventory().held(7));
  ASSERT_TRUE(r.run("tap " + box + ".object12\ntap bgClip.panel4_mc.close4\nwait 1000\n"));
  EXPECT_EQ(r.slots(), "12") << "the emptied box went";
}

TEST(Room11Panels, TheBoxOfFiveRedrawsWhatIsLeftAndGoesWhenEmpty) {
  Room11 r;
  r.hold(12);
  const std::string items = "bgClip.panel5_mc.boxitems.object";
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj12\nwait 1000\ntap " + items + "16\ntap " + items +
                    "13\ntap bgClip.panel5_mc.close5\nwait 1000\n"));
  stage::Clip& ic = r.room().icon(12);
  EXPECT_TRUE(ic.visible());
  EXPECT_EQ(ic.currentFrame(), 1);
  EXPECT_FALSE(ic.at("object13").visible());
  EXPECT_FALSE(ic.at("object16").visible());
  EXPECT_TRUE(ic.at("object17").visible());
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj12\nwait 1000\ntap " + items + "17\ntap " + items +
                    "18\ntap " + items + "19\ntap bgClip.panel5_mc.close5\nwait 1000\n"));
  EXPECT_FALSE(r.room().inventory().held(12));
  EXPECT_EQ(r.slots(), "16 13 17 18 19");
}

// ---- the faults

TEST(Room11Faults, TheExitCompletesOnceAndNothingAnswersWhileItRuns) {
  Room11 r;
  ASSERT_TRUE(r.run("wait 2000\n"));  // two seconds played: a score above 0
  r.hold(3);
  r.show("s22");
  int flushes = r.flushes();
  ASSERT_TRUE(r.run("tap bgClip.inventory.obj3\ntap bgClip.hitobj11\n"));
  EXPECT_EQ(r.interstitials(), 1) << "the exit asks for one ad as the key goes in";
  // While the door opens the cover lies over the back button.
  EXPECT_EQ(r.g.run("tap bgClip.backbtn\n"), 1);
  EXPECT_NE(r.g.err.find("stop_mc"), std::string::npos) << r.g.err;
  ASSERT_TRUE(
      r.run("wait 600\nexpect bgClip label s16\nexpect bgClip.backbtn visible false\n"
            "expect Main.options visible false\n"));
  EXPECT_TRUE(r.room().completed());
  EXPECT_EQ(r.flushes(), flushes + 1);
  int score = r.main().gameScore(11);
  EXPECT_GT(score, 0);
  // The view shown again completes nothing again.
  ASSERT_TRUE(r.run("wait 200\n"));
  r.show("s22");
  r.show("s16");
  EXPECT_EQ(r.room().at("escapeways").currentFrame(), 4);
  EXPECT_EQ(r.flushes(), flushes + 1);
  ASSERT_TRUE(r.run("wait 299\nexpect screen addlevel\nwait 1\nexpect screen escapepage\n"));
  EXPECT_EQ(r.main().gameScore(11), score);
  EXPECT_EQ(r.interstitials(), 1);
}

TEST(Room11Faults, AnExitRunInARoomTheShellGaveUpCompletesNothing) {
  Room11 r;
  r.hold(3);
  r.show("s22");
  int flushes = r.flushes();
  ASSERT_TRUE(
      r.run("tap bgClip.inventory.obj3\ntap bgClip.hitobj11\n"
            "tap Main.options\nwait 500\ntap Main.optionsPanel.levelSelectBtn\n"
            "expect screen levelpage\nwait 2000\nexpect screen levelpage\n"));
  EXPECT_EQ(r.flushes(), flushes);
  EXPECT_EQ(r.main().gameScore(11), 0);
  // The next entry is a new room: nothing used, nothing open.
  ASSERT_TRUE(r.run("tap Main.coml.comlevel.levl11\nwait 100\n"));
  EXPECT_FALSE(r.room().flag("use11"));
  EXPECT_FALSE(r.room().completed());
}

TEST(Room11Faults, ARunWhosePropWasDiscardedTakesNoStepAndTheFlagsSayTheRest) {
  // Each run is started, its view left at once (as a puzzle or prop could
  // send the room elsewhere), and the time of the run let pass; then the
  // view is entered again.
  struct Case {
    const char* name;
    std::vector<int> held;
    std::vector<std::string> flags;
    const char* view;
    std::string start;
    std::string after;  // on entering the view again
  };
  const std::vector<Case> cases = {
      {"the rod knocks nothing down",
       {1},
       {},
       "s2",
       "tap bgClip.inventory.obj1\ntap bgClip.hitobj1\n",
       "expect bgClip label s2\nexpect bgClip.rodhit frame 10\nexpect bgClip.hitobj1 visible "
       "false\n"},
      {"the card cupboard opens on the next entry",
       {8},
       {},
       "s9",
       "tap bgClip.inventory.obj8\ntap bgClip.hitobj10\n",
       "expect bgClip.cardcupboard frame 4\nexpect bgClip.cardcupboard.puzcard9 visible true\n"
       "expect bgClip.stop_mc visible false\n"},
      {"the globe turns again, as ph1 was never set",
       {},
       {"use2", "use3", "use4", "use5"},
       "s6",
       "",
       "expect bgClip ph1 false\nexpect bgClip.toysball.rotateball playing true\nwait 1100\n"
       "expect bgClip ph1 true\nexpect bgClip.toysball frame 3\n"},
      {"the scan runs again from its second button",
       {},
       {"opencolors", "use9", "ph15"},
       "s20",
       "tap bgClip.berow1.scancup.scanning.proc1\n",
       "expect bgClip.berow1.scancup frame 2\nexpect bgClip.berow1.scancup.object3 visible true\n"
       "expect bgClip.stop_mc visible false\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room11 r;
    for (int k : c.held) r.hold(k);
    r.flags(c.flags);
    r.show(c.view);
    ASSERT_TRUE(r.run(c.start + "frames 2\n"));
    r.show("bg1");
    std::string where = r.room().currentLabel();
    ASSERT_TRUE(r.run("wait 3000\n"));
    EXPECT_EQ(r.room().currentLabel(), where) << "a discarded run moved the room";
    EXPECT_FALSE(r.room().at("stop_mc").visible());
    r.show(c.view);
    EXPECT_TRUE(r.run(c.after));
  }
}

TEST(Room11Faults, TheCardFrameInTheBoxIsAPictureOnly) {
  Room11 r;
  r.flags({"ph5", "ph6", "ph7", "ph8", "ph9", "ph10", "ph11", "ph12"});
  int draws = r.g.game->fakeRandom->draws;
  for (const char* v : {"s11", "bg1"}) {
    SCOPED_TRACE(v);
    r.show(v);
    stage::Clip& copy = r.room().at_path("boxxcup.puzzfitt");
    EXPECT_EQ(copy.currentFrame(), 9);
    EXPECT_EQ(copy.find("puzzledswap"), nullptr);
    EXPECT_TRUE(copy.children().empty());
  }
  r.g.stage().advance(500);
  EXPECT_EQ(r.g.game->fakeRandom->draws, draws) << "no tiles were dealt";
  // Its frames set no flag: the card frame of "s12" alone records the cards.
  Room11 fresh;
  fresh.show("s11");
  for (int f = 2; f <= 10; ++f) fresh.room().at_path("boxxcup.puzzfitt").gotoAndStop(f);
  for (int k = 5; k <= 12; ++k) EXPECT_FALSE(fresh.room().flag("ph" + num(k)));
  EXPECT_FALSE(fresh.room().flag("opennature"));
}

// ---- the match cup, through its far copy

TEST(Room11MatchCup, ItsFarCopyOpensItAndTheCupOffersItemSixOnEntry) {
  Room11 r;
  r.flags({"opencolors"});
  r.show("s43");
  ASSERT_TRUE(r.run("tap bgClip.berow1.matchcup.cupclick\n"));
  EXPECT_TRUE(r.room().flag("ph4"));
  EXPECT_FALSE(r.room().at_path("berow1.matchcup.object6").handCursor())
      << "the copy offers nothing";
  r.show("s21");
  EXPECT_EQ(r.room().at_path("berow1.matchcup").designName(), "lopl_2502");
  EXPECT_EQ(r.room().at_path("berow1.matchcup").currentFrame(), 2);
  ASSERT_TRUE(r.run("tap bgClip.berow1.matchcup.object6\n"));
  EXPECT_EQ(r.slots(), "6");
  r.show("s43");
  EXPECT_FALSE(r.room().at_path("berow1.matchcup.object6").visible());
}

}  // namespace
