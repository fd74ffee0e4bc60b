// Room 11's puzzles: three dial locks (the colour lock, the bag box's number
// lock and the lock whose combination is the chilli cut order), the card
// picture's twelve-tile swap and the nine cups' pick set.
#include "engine/dial_lock.h"
#include "engine/pick_set.h"
#include "engine/tile_swap.h"

namespace rooms {

namespace {

using engine::toFrame;
using engine::toView;

const bool kPuzzled1 = engine::registerDialLock("puzzled1", {.dials = 4,
                                                             .faces = 4,
                                                             .targets = {3, 4, 1, 2},
                                                             .gate = "ph1",
                                                             .solved = "opencolors",
                                                             .then = toView("s43")});

const bool kPuzzled2 =
    engine::registerDialLock("puzzled2", {.dials = 4,
                                          .faces = 10,
                                          .targets = {4, 2, 3, 2},
                                          .gate = "ph3",
                                          .solved = "opennumber",
                                          .freefun = 2,
                                          .then = toFrame("panel4_mc.bagbox", 3)});

// No gate: the dials must show the values of the chillies in the order they
// were cut, and a chilli not cut yet matches no face.
const bool kPuzzled3 = engine::registerDialLock("puzzled3", {.dials = 4,
                                                             .faces = 10,
                                                             .targetList = "pusharray",
                                                             .solved = "openpush",
                                                             .freefun = 3,
                                                             .then = toView("s19")});

const bool kPuzzledswap = engine::registerTileSwap("puzzledswap", {.tiles = 12,
                                                                   .dealMin = 1,
                                                                   .dealMax = 12,
                                                                   .goal = engine::descending(12),
                                                                   .solved = "opennature",
                                                                   .then = toView("s11")});

const bool kPuzzledmatch = engine::registerPickSet("puzzledmatch", {.pieces = 9,
                                                                    .right = 4,
                                                                    .gate = "ph2",
                                                                    .solved = "openmatch",
                                                                    .freefun = 1,
                                                                    .then = toFrame("ninecups", 2),
                                                                    .delay = 200});

}  // namespace

}  // namespace rooms
