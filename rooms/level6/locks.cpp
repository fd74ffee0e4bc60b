// Room 6's five dial locks. Their gates: the clue view "zoom4" seen (cl1),
// item 1 taken, the read clues on the icons of items 3 and 5, the switch.
#include "engine/puzzle.h"
#include "rooms/shared/storage_dial_lock.h"
#include "stage/stage.h"

namespace rooms {

namespace {

// A button whose press animation plays from frame 2 and comes back to rest.
class PressButton : public stage::Clip {
 public:
  void init() override {
    // Rest is frame 1, which must stop or the button would play by itself.
    setFrameScript(1, [this] { stop(); });
    // The last frame is read from the clip, so press animations of different lengths work alike.
    setFrameScript(totalFrames(), [this] { gotoAndStop(1); });
  }
};
VM_DESIGN(PressButton, "level6_button");

// The constant exists for its initialiser, which registers the lock during static initialisation.
// cl1 is set by entering "zoom4", so the right digits do nothing before that view has been seen.
const bool sol1 = registerStorageLock("sol1", {.dials = 4,
                                               .faces = {10},
                                               .targets = {6, 8, 4, 5},
                                               .gate = LockGate::onFlag("cl1"),
                                               .solved = "open4",
                                               .then = engine::toView("zoom5")});
// freefun 1 pairs with the row {1, 1, "fr4"} in level6's removals: item 1, whose pick-up flag is
// the gate here, has served its purpose once this lock opens.
const bool sol2 = registerStorageLock("sol2", {.dials = 6,
                                               .faces = {6},
                                               .targets = {1, 2, 3, 4, 5, 6},
                                               .gate = LockGate::onFlag("th1"),
                                               .solved = "open5",
                                               .freefun = 1,
                                               .then = engine::toView("zoom13")});
// The gate is an icon face, not a flag: clicking the clue in panel 3 sets item 3's face to 2.
// freefun 2 pairs with the removal row for that same item.
const bool sol3 = registerStorageLock("sol3", {.dials = 4,
                                               .faces = {4},
                                               .targets = {2, 1, 4, 3},
                                               .gate = LockGate::faceAtLeast(3, 2),
                                               .solved = "open6",
                                               .freefun = 2,
                                               .then = engine::toView("zoom13")});
// open2 comes from the switch inside place10. Solving sets open7, which makes a prop offer items
// 14 to 17, the four exit keys.
const bool sol4 = registerStorageLock("sol4", {.dials = 4,
                                               .faces = {4},
                                               .targets = {4, 1, 2, 3},
                                               .gate = LockGate::onFlag("open2"),
                                               .solved = "open7",
                                               .then = engine::toView("zoom31")});
// Faces are given per dial here, so each target must fit its own dial: 3 of 6, 7 of 9, 4 of 7. The
// gate needs item 5's clue read, and freefun 3 pairs with that item's removal.
const bool sol5 = registerStorageLock("sol5", {.dials = 3,
                                               .faces = {6, 9, 7},
                                               .targets = {3, 7, 4},
                                               .gate = LockGate::faceAtLeast(5, 2),
                                               .solved = "open8",
                                               .freefun = 3,
                                               .then = engine::toView("zoom27"),
                                               .counter = "cc"});

}  // namespace

}  // namespace rooms
