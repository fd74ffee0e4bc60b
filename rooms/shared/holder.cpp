#include "rooms/shared/holder.h"

#include <cstdio>

#include "engine/room.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

void Holder::init() {
  // Frame 1 is the closed holder; frames between it and the open frame have
  // no set-up beyond stopping there.
  for (int f = 1; f < open_; ++f) setFrameScript(f, [this] { stop(); });
  setFrameScript(open_, [this] {
    stop();
    offer();
  });
}

void Holder::offer() {
  stage::Clip& object = at("object" + std::to_string(item_));  // a miss is recorded
  if (!object.isStandIn()) offerToCurrentRoom(object, item_);
}

bool offerToCurrentRoom(stage::Clip& object, int item) {
  shell::Main* m = object.stage().rootAs<shell::Main>();
  stage::Clip* room = m ? &m->bgClip() : nullptr;
  stage::Clip* icon = nullptr;
  if (auto* r = dynamic_cast<engine::Room*>(room)) {
    r->wirePickup(object);
    icon = &r->icon(item);
  } else if (auto* h = dynamic_cast<PickupHost*>(room)) {
    h->wirePickup(object);
    icon = h->itemIcon(item);
  } else {
    std::fprintf(stderr, "vaultmere: %s: the current room takes no pick-ups; not offered\n",
                 object.path().c_str());
    return false;
  }
  // A holder shared by several rooms cannot name its object: it reads as the
  // room's own icon for that item does.
  if (icon && !icon->isStandIn() && object.look().caption.empty())
    object.setCaption(icon->look().caption);
  if (room->flag("n" + std::to_string(item))) object.setVisible(false);
  return true;
}

namespace {

// The holders of rooms 4 and 5 that rooms 9 and 12 also place.
class Fdfxecopy1248 : public Holder {
 public:
  Fdfxecopy1248() : Holder(3) {}
};
class Cbvbbbbmbmn103copy31288 : public Holder {
 public:
  Cbvbbbbmbmn103copy31288() : Holder(6) {}  // its `hit` stays unwired
};
class Gftgf1211 : public Holder {
 public:
  Gftgf1211() : Holder(2) {}
};
class Hghsdhgdcopy21510 : public Holder {
 public:
  Hghsdhgdcopy21510() : Holder(2) {}  // its `hit` stays unwired
};
// The star cup of room 9, also room 10's `keyswap`.
class O97_2127 : public Holder {
 public:
  O97_2127() : Holder(7) {}
};

}  // namespace

VM_DESIGN(Fdfxecopy1248, "fdfxecopy_1248");
VM_DESIGN(Cbvbbbbmbmn103copy31288, "cbvbbbbmbmn103copy3_1288");
VM_DESIGN(Gftgf1211, "gftgf_1211");
VM_DESIGN(Hghsdhgdcopy21510, "hghsdhgdcopy2_1510");
VM_DESIGN(O97_2127, "_8o97_2127");

}  // namespace rooms
