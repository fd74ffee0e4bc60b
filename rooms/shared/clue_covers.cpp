#include "rooms/shared/clue_covers.h"

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

void ClueCover::init() {
  // The panel keeps its content for the whole life of the room, so frame 1
  // is shown again only if the room sends the cover back; wiring is by
  // identity and adds nothing the second time.
  setFrameScript(1, [this] {
    stop();
    stage::Clip& c = at(clue_);
    c.setHandCursor(true);
    c.on(stage::Ev::Press, this, "clue", [this](stage::PointerEvent&) { reveal(); });
  });
  setFrameScript(2, [this] { stop(); });
}

void ClueCover::reveal() {
  // The clue child stays on the revealed frame: a second press sets the
  // same flag again and leaves the cover where it is.
  if (shell::Main* m = stage().rootAs<shell::Main>()) m->bgClip().setFlag(flag_);
  gotoAndStop(2);
}

namespace {

class Grty2683 : public ClueCover {
 public:
  Grty2683() : ClueCover("clue1", "ph2") {}
};
class Frt52686 : public ClueCover {
 public:
  Frt52686() : ClueCover("clue2", "ph3") {}
};

}  // namespace

VM_DESIGN(Grty2683, "grty_2683");
VM_DESIGN(Frt52686, "frt5_2686");

}  // namespace rooms
