// The cup with a door (`lopl_2502`): frame 1 shut, its door `cupclick` live;
// a press on the door sets the current room's `ph4` and opens the cup, whose
// frame 2 offers `object6` to that room. It uses nothing of the room but
// `ph4`, `n6` and `addfun`, reached through the shell's bgClip, so rooms 11
// (the match cup) and 12 (the system cup) place the same design.
#include "rooms/shared/holder.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

namespace {

class Lopl2502 : public Holder {
 public:
  Lopl2502() : Holder(6) {}

  void init() override {
    Holder::init();  // frame 1 stops, frame 2 offers object6
    setFrameScript(1, [this] {
      stage::Clip& door = at("cupclick");
      door.setHandCursor(true);
      door.on(stage::Ev::Press, this, "cupclick", [this](stage::PointerEvent&) { open(); });
    });
  }

 private:
  void open() {
    if (shell::Main* m = stage().rootAs<shell::Main>()) m->bgClip().setFlag("ph4");
    gotoAndStop(2);
  }
};

}  // namespace

VM_DESIGN(Lopl2502, "lopl_2502");

}  // namespace rooms
