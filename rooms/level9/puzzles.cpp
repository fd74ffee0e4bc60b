// Room 9's six dial locks and its tile swap `puzzleclickswap` (the room's
// `diamndpuz`): rows of the engine's families.
#include "engine/dial_lock.h"
#include "engine/tile_swap.h"

namespace rooms {

namespace {

using engine::registerDialLock;
using engine::toView;

// Initialising the constant makes the registration call during static initialisation. Targets are
// one face per dial, counted from 1, so each must lie within faces. The solved flag is what view
// "s2" tests to hide hita1, and freefun 1 names the removal row for item 2, whose clue set the
// gate ph2.
const bool kPuzzleb1 = registerDialLock("puzzleb1", {.dials = 4,
                                                     .faces = 4,
                                                     .targets = {3, 1, 4, 2},
                                                     .gate = "ph2",
                                                     .solved = "opencolor",
                                                     .freefun = 1,
                                                     .then = toView("s2")});
// The gate is the second use of an item on the mirror, not a clue panel, so there is no freefun
// and no item to remove. The target 10 is the highest face these dials have.
const bool kPuzzleb2 = registerDialLock("puzzleb2", {.dials = 4,
                                                     .faces = 10,
                                                     .targets = {8, 4, 10, 6},
                                                     .gate = "use2",
                                                     .solved = "opennumber",
                                                     .then = toView("s6")});
// The targets are puzzleb2's four faces in another order, so the order of the dials matters. Gate
// ph5 comes from item 6's panel, and removal 2 takes that item.
const bool kPuzzleb3 = registerDialLock("puzzleb3", {.dials = 4,
                                                     .faces = 10,
                                                     .targets = {6, 10, 8, 4},
                                                     .gate = "ph5",
                                                     .solved = "openstar",
                                                     .freefun = 2,
                                                     .then = toView("s7")});
// Reached from frame 4 of the monitor. Solving it sets opensymbol, for which view "s15" shows
// monitor frame 5, the way to puzzleb5, so these two locks are solved in this order.
const bool kPuzzleb4 = registerDialLock("puzzleb4", {.dials = 3,
                                                     .faces = 3,
                                                     .targets = {3, 2, 1},
                                                     .gate = "use4",
                                                     .solved = "opensymbol",
                                                     .then = toView("s15")});
// The gate n4 means object 4 has been taken, and removal 3 then takes item 4 away. Its solved flag
// opennum is also the gate of puzzleb6.
const bool kPuzzleb5 = registerDialLock("puzzleb5", {.dials = 2,
                                                     .faces = 10,
                                                     .targets = {7, 8},
                                                     .gate = "n4",
                                                     .solved = "opennum",
                                                     .freefun = 3,
                                                     .then = toView("s15")});
// Gated by another lock's solved flag, so it cannot be solved before puzzleb5. opentime then opens
// `times` in "s17", which offers object 10, whose panel sets the lamp grid's gate ph8.
const bool kPuzzleb6 = registerDialLock("puzzleb6", {.dials = 4,
                                                     .faces = 10,
                                                     .targets = {1, 2, 6, 7},
                                                     .gate = "opennum",
                                                     .solved = "opentime",
                                                     .then = toView("s17")});

// The 6 x 6 board: faces by tile, row by row.
const std::vector<int> kStart = {2,  3,  5, 1,  18, 9, 15, 16, 13, 2,  3, 17, 4, 10, 5,  1,  6,  14,
                                 15, 17, 8, 18, 11, 7, 4,  10, 12, 14, 9, 6,  8, 16, 11, 13, 12, 7};
// Tile n is entry n - 1. Both boards hold faces 1 to 18 twice each; keep that, since swapping
// tiles can only rearrange faces. In the goal each 2 x 2 block has two faces on its diagonals:
// tiles 1, 2, 7 and 8 show 1, 10, 10 and 1. These tables stand above the registration that reads
// them because constants in a file are initialised in order.
const std::vector<int> kGoal = {1, 10, 4, 13, 8, 17, 10, 1, 13, 4, 17, 8,  2, 11, 9, 18, 6, 15, 11,
                                2, 18, 9, 15, 6, 3,  12, 5, 14, 7, 16, 12, 3, 14, 5, 16, 7};

// Nine 2 x 2 blocks: top-left, top-right, bottom-left, bottom-right, and
// where each snaps to in the puzzle's own space.
const std::vector<engine::SnapBlock> kBlocks = {
    {{1, 2, 7, 8}, {{-143.55, -144.7}, {-95.55, -146.9}, {-145.85, -110.25}, {-102.95, -100.95}}},
    {{3, 4, 9, 10}, {{-20.55, -144.7}, {25.25, -146.9}, {-22.85, -110.5}, {18.9, -100.95}}},
    {{5, 6, 11, 12}, {{102.45, -144.7}, {148.25, -146.9}, {99.2, -110.2}, {141.9, -100.95}}},
    {{13, 14, 19, 20}, {{-142.4, -21.1}, {-96.6, -23.65}, {-146.8, 13.85}, {-102.95, 23.1}}},
    {{15, 16, 21, 22}, {{-20.55, -21.45}, {26.2, -25.1}, {-22.85, 12.75}, {19.85, 22.35}}},
    {{17, 18, 23, 24}, {{102.45, -20.35}, {148.05, -22.55}, {99.2, 13.85}, {141.9, 23.1}}},
    {{25, 26, 31, 32}, {{-141.35, 102.15}, {-96.8, 99.6}, {-144.6, 136.35}, {-102.95, 145.25}}},
    {{27, 28, 33, 34}, {{-20.55, 101.8}, {25.25, 99.6}, {-22.85, 136.35}, {19.85, 145.6}}},
    {{29, 30, 35, 36}, {{102.45, 101.8}, {148.05, 99.6}, {99.2, 136}, {141.7, 145.25}}},
};

// Solved: opendiamnd, freefun5 (item 7), then the puzzle's own frame 2,
// which covers the room and 300 ms later shows view "s9".
const bool kDiamndpuz = engine::registerTileSwap(
    "puzzleclickswap", {.tiles = 36,
                        .start = kStart,
                        .goal = kGoal,
                        .gate = "ph6",
                        .blocks = kBlocks,
                        .solved = "opendiamnd",
                        .freefun = 5,
                        .then = engine::ownFrame(2),
                        .delay = 300,
                        .solvedFrame = {.frame = 2, .ms = 300, .view = "s9", .cover = true}});

}  // namespace

}  // namespace rooms
