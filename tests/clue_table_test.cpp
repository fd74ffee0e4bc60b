// Every puzzle's answer can be found on the screen. One row per clue: the
// room is entered from the level page, brought to the point of its road
// where the clue is met (flags and items, as the road before leaves them),
// and the player's own presses then lead to the view; there the clip that
// shows the clue must be drawn, inside the screen, with the clue's text
// readable (nothing painted over it). A gated clue must not be readable
// before its gate's press, only after it.
//
// VM_CLUE_SHOTS=DIR writes a screenshot of each clue view into DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/screen.h"
#include "engine/room.h"
#include "room_fixture.h"
#include "rooms/engines/block_engine.h"
#include "rooms/engines/flag_engine.h"
#include "rooms/engines/room1_engine.h"
#include "rooms/engines/room3_engine.h"
#include "screen_check.h"

namespace {

using screen_check::Screen;
using screen_check::Text;
using stage::Clip;

// One row is one test. The first starts room 1 with flag dvar set and item 8 held, runs "tap
// bgClip.inventory.obj8; wait 500", has no gate, and then needs "9 3 8 7" to be readable under
// bgClip.puzz_mc. The rows are filled in by position, so a new field belongs at the end with a
// default, as prep has; put anywhere else, it would shift the values of every row.
struct Clue {
  int room;
  // Goes only into the trace printed with a failure. The answer written in it is not compared with
  // anything; what is checked is the text field.
  const char* puzzle;  // the puzzle, for messages
  // The road so far: the flags the room has set and the items held by the
  // time the clue is met.
  std::vector<std::string> flags;
  // Each number is the K that hold() puts in the bar, in the order listed. A row that taps an icon
  // such as bgClip.inventory.obj8 has to list that item here, unless its own presses bring it.
  std::vector<int> items;
  // Runner lines from the overview to the clue's view, ';' between lines;
  // "bgClip." reaches the room.
  const char* reach;
  // The press(es) that show the clue; before them the text must not be
  // readable anywhere on the screen ("": none).
  const char* gate;
  // The path is looked up from the stage root, not from the room, which is why it begins with
  // "bgClip.". It is looked up after the gate's press, so it may name a clip that the press itself
  // brings into being.
  const char* clip;  // the clip that shows the clue (runner path)
  // Matched as one unbroken run within the joined readable texts under the clip. Other words may
  // stand before or after it, but none may come between. The join follows paint order, so for a
  // clue spread over several texts this has to be written in the order they are painted, even
  // where the eye would read them differently.
  const char* text;  // what must be readable there, read across its texts
  // State of the road that flags and items do not hold.
  std::function<void(Clip& room)> prep = {};
};

// clang-format off
const Clue kClues[] = {
    // ---- room 1
    {1, "dial lock puzz: 9 3 8 7", {"dvar"}, {8},
     "tap bgClip.inventory.obj8; wait 500", "",
     "bgClip.puzz_mc", "9 3 8 7"},
    {1, "colour swap colorPuzz: green purple yellow red blue, each row", {"d5"}, {13},
     "", "tap bgClip.inventory.obj13; wait 500",
     "bgClip.bookin_mc", "green purple yellow red blue"},

    // ---- room 2
    {2, "dial lock puzzle1 (drawer 1): 5 2 7 4", {"p1"}, {2},
     "", "tap bgClip.inventory.obj2",
     "bgClip.panel1", "note: drawer 1, 5 2 7 4"},
    {2, "dial lock lev2_puzzle2 (drawer 2): 4 9 2 10", {"p2"}, {4},
     "", "tap bgClip.inventory.obj4",
     "bgClip.panel2", "note: drawer 2, 4 9 2 10"},
    {2, "dial lock puzzle3 (the cupboard): 3 4 10 6", {"p3", "a8", "a10"}, {14},
     "", "tap bgClip.inventory.obj14",
     "bgClip.panel4", "note: cupboard, 3 4 10 6"},
    {2, "rotating pieces puzzle4: up left down right", {"a11"}, {15},
     "", "tap bgClip.inventory.obj15",
     "bgClip.panel5.box", "on the lid: up, left, down, right"},

    // ---- room 3
    {3, "dial lock l2puz1 (upper drawer): 3 2 1 4", {}, {},
     "", "tap bgClip.hit5",
     "bgClip.tv_mc", "upper drawer 3 2 1 4"},
    {3, "dial lock l2puz2 (lower drawer): 6 4 7 10", {"a23"}, {7},
     "tap bgClip.hit5", "tap bgClip.inventory.obj7; tap bgClip.tv_mc",
     "bgClip.tv_mc", "lower drawer 6 4 7 10"},
    {3, "dial lock l2puz4 (small drawer): 3 8 7 5", {}, {},
     "", "tap bgClip.hit1",
     "bgClip.mirror_clue", "small drawer 3 8 7 5"},
    {3, "dial lock l3puz3 (last drawer): 8 3 5 7", {}, {3},
     "", "tap bgClip.inventory.obj3",
     "bgClip.panel2_mc", "last drawer: 8 3 5 7"},
    {3, "tile swap l2puz5: the picture's order", {"a1"}, {},
     "tap bgClip.hit3", "tap bgClip.image1_mc.im_mc",
     "bgClip.title", "order: 10 16 13 14 / 3 2 5 6 / 8 12 1 4 / 7 11 9 15"},
    {3, "rotary dial: four turns to the stop", {"a25"}, {9},
     "", "tap bgClip.inventory.obj9",
     "bgClip.panel4_mc",
     "turn until the hole named here meets the red stop, then let go. 1st: hole 4, clockwise. "
     "2nd: hole 3, clockwise. 3rd: hole 3, anticlockwise. 4th: hole 2, anticlockwise."},
    {3, "rotary dial: its holes' numbers", {"temp9"}, {},
     "tap bgClip.hit7; tap bgClip.zhit6_mc", "",
     "bgClip.locker_mc", "1 2 3 4"},

    // ---- room 4
    {4, "dial lock lev4_puz1: 1 2 3, on the lamp the switch lights", {"ph1"}, {},
     "tap bgClip.hit2", "tap bgClip.switch1.s_mc; wait 200",
     "bgClip.ball", "1 - 2 - 3"},
    {4, "dial lock lev4_puz2: 3 13 6 27", {}, {6},
     "tap bgClip.inventory.obj6", "",
     "bgClip.panel2_mc.note", "3 - 13 - 6 - 27"},
    {4, "rotating groups lev4_puz3: a tile of each colour in turn", {}, {8},
     "tap bgClip.inventory.obj8", "tap bgClip.panel3_mc.book_mc",
     "bgClip.panel3_mc.book_mc", "light them all, their colours in turn: red, green, blue"},
    {4, "rotating groups lev4_puz3: each tile's colour", {"ph5"}, {},
     "tap bgClip.hit5", "",
     "bgClip.danger1.board_mc.puz",
     "red 1 blue 2 blue 3 green 4 green 5 red 6 blue 7 green 8 blue 9 red 10 red 11 red 12 blue 13 red 14 blue 15 green 16 green 17 green 18 green 19 green 20 blue 21 red 22 blue 23 red 24 green 25 blue 26 blue 27 green 28 green 29 blue 30 blue 31 red 32 red 33 green 34 red 35 red 36"},
    {4, "press order le4_puz4: 5, 1 or 6, 4, 3, the other", {}, {5},
     "tap bgClip.inventory.obj5", "",
     "bgClip.panel1_mc.card", "5, then 1 or 6, then 4, then 3, then the other of 1 and 6; never 2"},
    {4, "press order le4_puz4: the switches' numbers", {}, {},
     "tap bgClip.hit10", "",
     "bgClip.escape_mc", "switch 1 switch 2 switch 3 switch 4 switch 5 switch 6"},

    // ---- room 5
    {5, "dial lock lev5_puz1: 3 8 4", {}, {9},
     "tap bgClip.inventory.obj9", "",
     "bgClip.panel5_mc.card", "3 8 4"},
    {5, "tile swap lev5_puz3: the pieces of a clock face", {}, {},
     "tap bgClip.hit4; wait 1", "",
     "bgClip.table_mc.book_mc.lev5_puz3",
     "the cover's clock face is cut in nine: swap two pieces by pressing them "
     "1 2 6 the hands 12 5 4 9 8 7 3 10 11"},
    {5, "dial lock lev5_puz2: 4 6 7 5, in the book the tile swap opens", {}, {},
     "tap bgClip.hit4; wait 1",
     "tap bgClip.table_mc.book_mc.lev5_puz3.p1; tap bgClip.table_mc.book_mc.lev5_puz3.p9; tap bgClip.table_mc.book_mc.lev5_puz3.p9; tap bgClip.table_mc.book_mc.lev5_puz3.p5; tap bgClip.table_mc.book_mc.lev5_puz3.p5; tap bgClip.table_mc.book_mc.lev5_puz3.p3; tap bgClip.table_mc.book_mc.lev5_puz3.p2; tap bgClip.table_mc.book_mc.lev5_puz3.p4; tap bgClip.table_mc.book_mc.lev5_puz3.p4; tap bgClip.table_mc.book_mc.lev5_puz3.p6; tap bgClip.table_mc.book_mc.lev5_puz3.p6; tap bgClip.table_mc.book_mc.lev5_puz3.p8; wait 100",
     "bgClip.table_mc.book_mc", "4 6 7 5"},
    {5, "press order lev5_puz4: the order on the box", {}, {4},
     "tap bgClip.inventory.obj4", "",
     "bgClip.panel2_mc.obj4",
     "1, 6, 11, 5, 10, 15, 2, 7, 12, 9, 14, 3, 8, 13, 4, 16 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
    {5, "path drawing lev5_puz5: the route, in the small book", {}, {6},
     "tap bgClip.inventory.obj6", "tap bgClip.panel3_mc.book_mc",
     "bgClip.panel3_mc.book_mc", "1 - 6 - 21 - 11 - 14 - 15 - 5 - 3 - 4 - 2 - 17 - 18 - 20 - 10 - 7 - 22 - 25"},
    {5, "path drawing lev5_puz5: the photo's dots", {"ph7"}, {},
     "tap bgClip.hit6", "",
     "bgClip.lev5_puz5", "from dot 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25"},
    {5, "pair moving lev5_puz6: the goal, on item 1's note", {}, {1},
     "tap bgClip.inventory.obj1", "",
     "bgClip.panel1_mc.note", "three reds in holes 5 6 7, three blues in holes 8 9 10"},
    {5, "pair moving lev5_puz6: the holes' numbers", {}, {7, 5},
     "tap bgClip.inventory.obj7; tap bgClip.inventory.obj5; tap bgClip.panel4_mc.r_mc", "",
     "bgClip.panel4_mc.r_mc.f_mc.p_mc", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 red blue red blue red blue"},

    // ---- room 6
    {6, "dial lock sol1 (the desk): 6 8 4 5", {}, {},
     "tap bgClip.hit1", "tap bgClip.zss1",
     "bgClip.clue", "6 8 4 5"},
    {6, "dial lock sol2 (left door): 1 2 3 4 5 6", {"use4"}, {1},
     "", "tap bgClip.storagedevice.stobj1; wait 600",
     "bgClip.panel1", "set 1 2 3 4 5 6 from left to right"},
    {6, "dial lock sol3 (right door): 2 1 4 3", {"open5"}, {3},
     "tap bgClip.storagedevice.stobj3; wait 600", "tap bgClip.panel3.clue.zs1",
     "bgClip.panel3.clue", "note: cupboard, right door 2 1 4 3"},
    {6, "counter lock sol5 (the scale): 3 7 4", {}, {5},
     "tap bgClip.storagedevice.stobj5; wait 600", "tap bgClip.panel5.clue.zs1",
     "bgClip.panel5.clue", "card: the scale's counters 3 7 4"},
    {6, "dial lock sol4 (key chest): the lamp the switch lights, 4 1 2 3", {"use10"}, {},
     "", "tap bgClip.door.zss1; tap bgClip.door.zss1; tap bgClip.hit13; tap bgClip.place10.box.zss1; wait 400",
     "bgClip.lamp", "key chest 4 1 2 3"},
    {6, "exit lock: each key's hole", {}, {},
     "tap bgClip.hit7; tap bgClip.zss1", "",
     "bgClip.place11", "key D here key C here key A here key B here"},

    // ---- room 7
    {7, "dial lock soll1 (top drawer): 4 8 6 7", {}, {1},
     "tap bgClip.storagedevice.stobj1; wait 600",
     "tap bgClip.panel1.content.zs1; wait 1000; tap bgClip.panel1.content.zs1; wait 1000",
     "bgClip.panel1.content", "reel: top drawer 4 8 6 7"},
    {7, "letter lock soll2 (the desk): PLUMB", {"use1"}, {2},
     "tap bgClip.storagedevice.stobj2; wait 600", "tap bgClip.panel2.content.zs1",
     "bgClip.panel2.content", "P L U M B"},
    {7, "shape lock soll3 (middle drawer): 4 1 3 2", {}, {},
     "", "tap bgClip.hit6",
     "bgClip.poster", "shapes 4 1 3 2 (moon, circle, star, square)"},
    {7, "dial lock soll4 (bottom drawer): 6 3 4 9", {"open9"}, {4},
     "tap bgClip.storagedevice.stobj4; wait 600", "tap bgClip.panel4.content.zs1",
     "bgClip.panel4.content", "dial card: bottom drawer 6 3 4 9"},
    {7, "seven dials soll5 (the cabinet): 5 6 7 3 4 2 1", {}, {},
     "", "tap bgClip.hit11",
     "bgClip.cabinet", "5 6 7 3 4 2 1"},
    {7, "press order soll6: A twice, B four times, C three times", {"use16"}, {6, 12, 13},
     "tap bgClip.storagedevice.stobj6; wait 600",
     "tap bgClip.storagedevice.stobj12; tap bgClip.panel6.content.hitstobj19; "
     "tap bgClip.storagedevice.stobj13; tap bgClip.panel6.content.hitstobj19",
     "bgClip.panel6.content", "press A twice, then B four times, then C three times"},
    {7, "press order soll7: the top row's first four", {"open6"}, {7},
     "tap bgClip.storagedevice.stobj7; wait 600", "tap bgClip.panel7.content.zs1",
     "bgClip.panel7.content", "press the first four buttons of the top row, left to right"},
    {7, "three wheels soll8 (the wheel box): 1 7 1", {"use2"}, {3},
     "tap bgClip.storagedevice.stobj3; wait 600", "tap bgClip.panel3.content.zs1",
     "bgClip.panel3.content", "the box's wheels 1 7 1"},
    {7, "tile swap soll9: the parts in order",
     {"use3", "use4", "use5", "use6", "use7", "use8", "use9", "use10", "use11"}, {},
     "tap bgClip.hit9; tap bgClip.zss1", "",
     "bgClip.place3.order", "1 2 3 / 4 5 6 / 7 8 9"},
    {7, "car dodge soll10: the player's car", {"use13", "use14"}, {},
     "tap bgClip.hit10; tap bgClip.place14.zss1", "",
     "bgClip.soll10.car", "you"},

    // ---- room 8
    {8, "keypad: 1552", {"open2"}, {3},
     "", "tap bgClip.inventory.obj3; wait 600",
     "bgClip.pan_mc", "the note: 1552"},
    {8, "keypad: the digits typed", {"f1"}, {},
     "tap bgClip.hit3", "tap bgClip.moni_mc.phone_mc.kl1; tap bgClip.moni_mc.phone_mc.kl5",
     "bgClip.moni_mc.pwd_txt", "15"},
    {8, "letter keyboard: VANE", {"open5"}, {8},
     "tap bgClip.inventory.obj8; wait 600", "tap bgClip.pan1_mc.hity1",
     "bgClip.pan1_mc", "back of the photo: VANE"},
    {8, "letter keyboard: the letters typed", {}, {},
     "tap bgClip.hit3", "tap bgClip.key.k22; tap bgClip.key.k1",
     "bgClip.key.key_txt", "VA"},
    {8, "clock: which hand to which mark", {"r12"}, {},
     "tap bgClip.nextBg; tap bgClip.hit6", "",
     "bgClip.clock_mc", "drag each hand to the mark of its colour 3 6"},
    {8, "board: each piece's slot", {}, {},
     "tap bgClip.hit1", "",
     "bgClip.puz_mc",
     "slot 11: piece A slot 12: piece B slot 13: piece C slot 14: piece D slot 15: piece E "
     "slot 16: piece F"},

    // ---- room 9
    {9, "colour lock puzzleb1: blue red yellow green", {"n2"}, {2},
     "tap bgClip.inventory.obj2; wait 1000", "tap bgClip.panel1_mc.content.makeup",
     "bgClip.panel1_mc.content", "blue, red, yellow, green"},
    {9, "number lock puzzleb2: 7 3 9 5", {"use1", "use2"}, {},
     "tap bgClip.hit10; wait 100", "tap bgClip.clothcup.mirror1.zoomno",
     "bgClip.clothcup.mirror1", "7 3 9 5"},
    {9, "star lock puzzleb3: 5 9 7 3", {"opennumber", "n6"}, {6},
     "tap bgClip.inventory.obj6; wait 1000", "tap bgClip.panel3_mc.content.clues",
     "bgClip.panel3_mc.content", "5 9 7 3"},
    {9, "symbol lock puzzleb4: square triangle circle", {"use4"}, {},
     "tap bgClip.hit2", "tap bgClip.cupboard1.cluecups.zoomclue",
     "bgClip.clue", "square, triangle, circle"},
    {9, "two-digit lock puzzleb5: 6 7", {"n4"}, {4},
     "tap bgClip.inventory.obj4; wait 1000", "",
     "bgClip.panel5_mc.content", "6 7"},
    {9, "clock lock puzzleb6: 0 1 5 6", {"ph7", "opensymbol", "opennum"}, {},
     "tap bgClip.hit7; tap bgClip.hita9", "",
     "bgClip.system1", "01:56"},
    {9, "tile swap diamndpuz: the whole board, row by row", {"openstar", "n7"}, {7},
     "tap bgClip.inventory.obj7; wait 1000", "tap bgClip.panel4_mc.content.star1",
     "bgClip.panel4_mc.content",
     "1 10 | 4 13 | 8 17 10 1 | 13 4 | 17 8 2 11 | 9 18 | 6 15 11 2 | 18 9 | 15 6 "
     "3 12 | 5 14 | 7 16 12 3 | 14 5 | 16 7"},
    {9, "lamp grid: the traps", {"openclock", "n10"}, {10},
     "tap bgClip.inventory.obj10; wait 1000", "tap bgClip.panel6_mc.content.clockcluue",
     "bgClip.panel6_mc.content", "never light: s1 s10 | k3 k4 | t6 t7 | tt8 tt10 | ss9 ss12 | kk5 kk11"},

    // ---- room 10
    {10, "shape lock puzzlec1: star triangle circle square", {}, {},
     "tap bgClip.hit1", "tap bgClip.cloths.cloth1; tap bgClip.cloths.cloth2",
     "bgClip.underthecloth", "star, triangle, circle, square"},
    {10, "tile swap puzzlecswap: 12 down to 1", {"use1"}, {},
     "tap bgClip.hit4; tap bgClip.hita3", "tap bgClip.tv.buttclick; tap bgClip.tv.buttclick1",
     "bgClip.tvscreen", "twelve pictures counting down, 12 first and 1 last"},
    {10, "keypad: the order of the CDs", {"use2", "n9"}, {9},
     "tap bgClip.inventory.obj9; wait 1000", "tap bgClip.panel2_mc.clue_mc.clue2",
     "bgClip.panel2_mc", "the numbers of the orange, green, yellow and violet CDs, in that order"},
    {10, "keypad: the orange CD's number", {"n15"}, {15},
     "tap bgClip.hit4; tap bgClip.inventory.obj15; tap bgClip.hitobj4; wait 500", "",
     "bgClip.tv", "7 (orange CD)"},
    {10, "keypad: the green CD's number", {"n12"}, {12},
     "tap bgClip.hit4; tap bgClip.inventory.obj12; tap bgClip.hitobj4; wait 500", "",
     "bgClip.tv", "4 (green CD)"},
    {10, "keypad: the yellow CD's number", {"n13"}, {13},
     "tap bgClip.hit4; tap bgClip.inventory.obj13; tap bgClip.hitobj4; wait 500", "",
     "bgClip.tv", "8 (yellow CD)"},
    {10, "keypad: the violet CD's number", {"n14"}, {14},
     "tap bgClip.hit4; tap bgClip.inventory.obj14; tap bgClip.hitobj4; wait 500", "",
     "bgClip.tv", "6 (violet CD)"},
    {10, "box lock puzzlec2: 6 2, then 1, then 4 with the last message", {"ph10"}, {1},
     "tap bgClip.inventory.obj1; wait 1000; tap bgClip.panel3_mc.phone.phoneclick; wait 900; "
     "tap bgClip.panel3_mc.phone.msgclick; tap bgClip.panel3_mc.phone.msgclick1; "
     "tap bgClip.panel3_mc.phone.msgclick2; tap bgClip.panel3_mc.phone.msgclick3",
     "tap bgClip.panel3_mc.phone.msgclick4",
     "bgClip.panel3_mc.phone", "the last number is 4, so the box opens with 6 2 1 4"},
    {10, "swipe order puzzleswipe: 6 down to 1", {"use2", "n8"}, {8},
     "tap bgClip.inventory.obj8; wait 1000", "tap bgClip.panel1_mc.clue_mc.clue1",
     "bgClip.panel1_mc", "press the pads from 6 down to 1"},

    // ---- room 11
    {11, "colour lock puzzled1: blue yellow red green", {"use2", "use3", "use4", "use5", "ph1"}, {},
     "tap bgClip.hit6", "",
     "bgClip.toysball", "blue, yellow, red, green"},
    {11, "code lock puzzled3: the chillies in the order cut", {"opencolors"}, {},
     "tap bgClip.hit7; tap bgClip.berow1.numzoom", "",
     "bgClip.codedisplay", "7 4 6 4",
     [](Clip& r) { static_cast<engine::Room&>(r).list("pusharray") = {7, 4, 6, 4}; }},
    {11, "pick set puzzledmatch: cups 1 to 4", {"opencolors", "ph4", "n6"}, {6},
     "tap bgClip.inventory.obj6; wait 1000", "tap bgClip.panel1_mc.cover.clue1",
     "bgClip.panel1_mc", "of the nine cups only cups 1, 2, 3 and 4 are right"},
    {11, "number lock puzzled2: 4 2 3 2", {"openmatch", "n7"}, {7},
     "tap bgClip.inventory.obj7; wait 1000", "tap bgClip.panel2_mc.cover.clue2",
     "bgClip.panel2_mc", "the locked box opens with 4 2 3 2"},
    {11, "tile swap puzzledswap: 12 down to 1",
     {"ph5", "ph6", "ph7", "ph8", "ph9", "ph10", "ph11", "ph12"}, {},
     "tap bgClip.hit11; tap bgClip.hita2", "",
     "bgClip.puzzfitt", "12 at the top left, counting down row by row to 1"},

    // ---- room 12
    {12, "number lock puzzlee1: 5 6 10 2", {}, {},
     "tap bgClip.hit1", "tap bgClip.flight.light1; wait 400; tap bgClip.hit1",
     "bgClip.flight", "5 6 10 2"},
    {12, "one-dial lock puzzlee3: 10", {"ph1", "ph2"}, {},
     "tap bgClip.hit4", "",
     "bgClip.calculateno", "turn its dial to 10"},
    {12, "box lock puzzlee2: 7 3 10", {"ph1", "ph2"}, {},
     "tap bgClip.hit4; wait 400",
     // nine turns bring its one dial to 10
     "tap bgClip.calculateno.puzzlee3.z1; tap bgClip.calculateno.puzzlee3.z1; "
     "tap bgClip.calculateno.puzzlee3.z1; tap bgClip.calculateno.puzzlee3.z1; "
     "tap bgClip.calculateno.puzzlee3.z1; tap bgClip.calculateno.puzzlee3.z1; "
     "tap bgClip.calculateno.puzzlee3.z1; tap bgClip.calculateno.puzzlee3.z1; "
     "tap bgClip.calculateno.puzzlee3.z1; wait 300",
     "bgClip.calculateno", "7 3 10"},
    {12, "arrow lock puzzlee4: up right down up left", {"use1"}, {},
     "tap bgClip.hit5", "tap bgClip.powerlite.zoomarr",
     "bgClip.powerlite", "up right down up left"},
    {12, "pick set puzzleematch: the first six cells", {"use1", "n6"}, {6},
     "tap bgClip.inventory.obj6; wait 1000", "tap bgClip.panel2_mc.clue.clue1",
     "bgClip.panel2_mc.clue", "the first six cells, and only those"},
    {12, "long lock puzzlee5: 2 3 4 2 2 8 4 7 10 7 9 4", {"use1"}, {11, 5},
     "tap bgClip.inventory.obj11; wait 1000; tap bgClip.inventory.obj5; tap bgClip.panel6_mc.hitobj4; wait 400",
     "tap bgClip.panel6_mc.firecandle.zoombg",
     "bgClip.panel6_mc.firecandle", "2 3 4 2 2 8 4 7 10 7 9 4"},
    {12, "the circle: four taps", {"n1"}, {1},
     "tap bgClip.inventory.obj1; wait 1000", "tap bgClip.panel7_mc.clue.times4",
     "bgClip.panel7_mc.clue", "tap the circle four times, no more"},
};
// clang-format on

// Item K in the bar, as its pick-up would put it there. The engines share
// no pick-up interface, so each is reached its own way.
void hold(Clip& room, int k) {
  // The casts are tried from the top and the first engine that fits takes the item; a cast that
  // does not fit gives null and falls through to the next. A room built on a new engine needs a
  // branch of its own here before its rows can list items.
  if (auto* r = dynamic_cast<engine::Room*>(&room)) {
    // The pick-up is a bare clip made for this one call. What it carries is its name: the room's
    // own pick-up word with the number behind it, so the word comes from the room's values and is
    // not fixed here.
    auto pickup =
        room.stage().makePlain(stage::Kind::Clip, r->values().words.pickup + std::to_string(k));
    r->addfun(*pickup);
  } else if (auto* r1 = dynamic_cast<rooms::Room1Engine*>(&room)) {
    // This engine takes the bare number, so no pick-up clip and no flag have to be made up for it.
    r1->placeObj(k);
  } else if (auto* r2 = dynamic_cast<rooms::block::BlockRoom*>(&room)) {
    // Here the pick-up is done in its separate steps: for item 14 the flag "n14" is set, then the
    // icon goes into the inventory under the number 14, and move_inv() comes last, once the new
    // icon is there. A row need not list "n14" among its flags, since this sets it.
    r2->setFlag("n" + std::to_string(k));
    r2->inventory().addstorage(r2->icon(k), k);
    r2->move_inv();
  } else if (auto* r3 = dynamic_cast<rooms::Room3Engine*>(&room)) {
    // The flag for item 7 is "temp7". A row can also set such a flag without holding the item: the
    // one for the rotary dial's hole numbers lists "temp9" and no items, which gives the state
    // after item 9 was taken and is no longer in the bar.
    r3->setFlag("temp" + std::to_string(k));
    r3->addToinventory1(r3->icon(k), k);
  } else if (auto* rf = dynamic_cast<rooms::flag::FlagRoom*>(&room)) {
    // As for engine::Room, a bare clip stands in for the thing picked up, but the word is fixed:
    // item 5 is taken through a clip named "object5".
    auto pickup = room.stage().makePlain(stage::Kind::Clip, "object" + std::to_string(k));
    rf->addfun(*pickup);
  } else {
    // This marks the test as failed but does not stop it, so the later steps still run without the
    // item and may add failures of their own. The message to act on is this one, which names the
    // room's design.
    ADD_FAILURE() << "holding an item in room " << room.designName()
                  << ": teach hold() this room's engine";
  }
}

// Turns a one-line script from the table into the runner's form: "tap bgClip.hit4; wait 1" becomes
// two lines, the second still with its leading space. Only reach and gate pass through here, so a
// clue's text may contain a semicolon, as the press order on room 4's card does, while a command
// may not.
std::string lines(const char* script) {
  std::string s = script;
  for (auto& ch : s)
    if (ch == ';') ch = '\n';
  // The last command has no ';' behind it, so its line end is added here. An empty script becomes
  // a single blank line, which is what the runner gets for the many rows whose reach is "".
  return s + "\n";
}

// The readable texts under a clip, in paint order, joined as they read.
std::string readableUnder(const Screen& s, const Clip& c) {
  // Joining is what lets a clue be split over several clips: four texts holding 9, 3, 8 and 7 come
  // out as "9 3 8 7". The space before each text keeps neighbours from running together into 9387.
  // With no readable text under the clip the result comes from an empty string, so a wanted text
  // is not found in it.
  std::string out;
  for (auto& t : s.texts)
    if (screen_check::isAncestor(&c, t.clip) && s.readable(t)) out += " " + t.text;
  // The wanted text goes through the same words() before it is compared, so both sides have the
  // same form. A change to how one side is prepared has to be made to the other as well.
  return screen_check::words(out);
}

// Why each text under a clip can or cannot be read, for messages.
std::string explain(const Screen& s, const Clip& c, const Clip& room) {
  // Unlike readableUnder(), this lists the texts that cannot be read too, since they are the ones
  // a failure is about. Each gets its path, words and box, then a note if it is off the screen and
  // another if something covers it; both can appear. An empty result means that the clip holds no
  // texts at all.
  std::ostringstream os;
  for (auto& t : s.texts) {
    if (!screen_check::isAncestor(&c, t.clip)) continue;
    os << "\n    " << screen_check::pathBelow(t.clip, &room) << " \"" << t.text << "\" "
       << screen_check::show(t.box);
    if (!screen_check::onScreen(t.box)) os << ": off the screen";
    // A cover can lie outside the room, as the clips of the hud do. It then has no path below the
    // room, and its full path is printed instead.
    if (const Clip* by = s.coveredBy(t))
      os << ": under " << (room.contains(by) ? screen_check::pathBelow(by, &room) : by->path());
  }
  return os.str();
}

// A clip counts as drawn when the renderer's own paint list holds that very clip, compared by
// address. Finding it by path is not enough, because a hidden clip can still be found. A drawn
// child does not count for its parent either, so a row has to name a clip that is itself in the
// list.
bool drawn(const stage::Stage& st, const Clip& c) {
  for (auto& p : app::Renderer::paintOrder(st))
    if (p.clip == &c) return true;
  return false;
}

// Does nothing unless VM_CLUE_SHOTS is set, so a normal run writes no files. The file name is
// built like the test's name: row 0, of room 1, is the test room1_0 and the picture room1_0.png,
// so a failing test leads straight to its picture.
void shoot(stage::Stage& st, int room, size_t row) {
  const char* dir = std::getenv("VM_CLUE_SHOTS");
  if (!dir) return;
  // Every row calls this with the same directory; one that already exists is no error, so the rows
  // can run in any order or alone.
  std::filesystem::create_directories(dir);
  app::OffscreenScreen screen;
  screen.draw(st);
  std::string why;
  std::string file =
      std::string(dir) + "/room" + std::to_string(room) + "_" + std::to_string(row) + ".png";
  // A picture that cannot be saved fails the test with the reason, but the checks on the clue
  // still run after it.
  EXPECT_TRUE(screen.save(file, why)) << why;
}

// The parameter is an index into kClues and not the row itself, so that the same number can serve
// in the test's name and in the screenshot's.
class ClueTable : public ::testing::TestWithParam<size_t> {};

// The order of the steps matters: the room's state is set first, then the overview is shown again,
// then reach is played, then the screen is checked for a clue shown too early, then the gate is
// pressed, and only then is the clue looked for. The ASSERT lines end the test at once, because
// what follows them would be checking the wrong view or using a null clip.
TEST_P(ClueTable, ReadableWhereThePlayerLooks) {
  const Clue& row = kClues[GetParam()];
  // Stays in force to the end of the test, so a failure inside hold() or shoot() also names the
  // room and the puzzle.
  SCOPED_TRACE(std::string("room ") + std::to_string(row.room) + ": " + row.puzzle);
  testing_game::RoomFixture<Clip> fx(row.room);
  Clip& room = fx.room();
  stage::Stage& st = fx.g.stage();
  // Flags come before items, and both before prep, so prep finds the room with its flags and items
  // in place and has the last word on its state.
  fx.flags(row.flags);
  for (int k : row.items) hold(room, k);
  // Most rows leave prep empty, and calling an empty std::function throws, hence the test. The one
  // row that fills it, the chillies of room 11, uses a static_cast to engine::Room, so a prep like
  // it belongs only to rooms built on that engine.
  if (row.prep) row.prep(room);
  room.gotoAndStop(room.currentFrame());  // the overview as the road leaves it
  // The fixture entered the room before the flags and items were set, so the frame is shown again
  // and the stage flushed before the first press of reach.
  st.flush();
  ASSERT_TRUE(fx.run(lines(row.reach)));

  // Made once and used both before and after the gate, so the text that must be absent first is
  // exactly the one that must be present later.
  std::string want = screen_check::words(row.text);
  // With an empty gate there is nothing to hold the clue back, so only the check at the end
  // applies. The screen is read after reach and before the gate's press; reading it any later
  // would show the clue already open.
  if (*row.gate) {
    Screen before = screen_check::read(st);
    // Looks at each text of the whole screen by itself, not just those under the row's clip, so a
    // clue also readable somewhere else is caught. A short text must therefore not be part of
    // another: "15", the digits typed on room 8's keypad, would fail here if a readable note on
    // the same view said 1552.
    for (auto& t : before.texts)
      EXPECT_FALSE(before.readable(t) &&
                   screen_check::words(t.text).find(want) != std::string::npos)
          << "\"" << row.text << "\" can be read before the gate, on "
          << screen_check::pathBelow(t.clip, &room);
    // The loop above sees one text at a time and would miss a clue made of several, such as four
    // separate digits, so the clip's texts are also joined and searched. Before the gate the clip
    // may not exist yet; then there is nothing to read on it and that is no failure.
    if (Clip* c = st.root()->findPath(row.clip)) {
      EXPECT_TRUE(readableUnder(before, *c).find(want) == std::string::npos)
          << "\"" << row.text << "\" can be read on " << row.clip << " before the gate";
    }
    ASSERT_TRUE(fx.run(lines(row.gate)));
  }

  // Taken before the checks below, so that a clue that fails them still has its picture. A row
  // whose reach or gate script fails has ended by now and leaves none.
  shoot(st, row.room, GetParam());
  // Looked up afresh, since the gate's presses may have made the clip or replaced the one found
  // before them.
  Clip* c = st.root()->findPath(row.clip);
  ASSERT_TRUE(c) << row.clip << " is not in the view";
  ASSERT_TRUE(drawn(st, *c)) << row.clip << " is not drawn (hidden or transparent)";
  Screen s = screen_check::read(st);
  // A clip with no entry in extent has no box to test and skips this check; its text must still be
  // found below. This check and the next are EXPECTs, so one run can report both a wrong place and
  // an unreadable text.
  auto box = s.extent.find(c);
  if (box != s.extent.end()) {
    EXPECT_TRUE(screen_check::onScreen(box->second))
        << row.clip << " lies off the screen: " << screen_check::show(box->second);
  }
  EXPECT_NE(readableUnder(s, *c).find(want), std::string::npos)
      << "\"" << row.text << "\" cannot be read on " << row.clip << "; it reads \""
      << readableUnder(s, *c) << "\"" << explain(s, *c, room);
}

// The index keeps the names apart where a room has several rows: room 1 has rows 0 and 1, so room
// 2 begins with room2_2. A row put in the middle of the table renumbers all those after it, in the
// test names and the screenshots alike.
std::string rowName(const ::testing::TestParamInfo<size_t>& info) {
  return "room" + std::to_string(kClues[info.param].room) + "_" + std::to_string(info.param);
}

// The range stops before its end value, so it runs from 0 to the last row, and a row added to
// kClues becomes a test without a change here. Both ends are size_t because Range needs them to be
// of one type, the same as the fixture's parameter.
INSTANTIATE_TEST_SUITE_P(Clues, ClueTable, ::testing::Range(size_t(0), std::size(kClues)), rowName);

}  // namespace
