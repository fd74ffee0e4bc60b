// Room 5's own pick-up holders (the shared ones of items 2, 3 and 6 stand as
// drawer 1, drawer 3 and the photo) and the far copies of the wide views.
#include <string>

#include "rooms/level5/level5.h"
#include "rooms/shared/holder.h"
#include "stage/stage.h"

namespace room5 {

namespace {

// Drawer 4 up close: item 4 on its open frame.
class Gftgfcopy1207 : public rooms::Holder {
 public:
  Gftgfcopy1207() : Holder(4) {}
};
// The cupboard door: opening frames 2 and 3, item 5 on frame 4.
class Gftgfcopy31251 : public rooms::Holder {
 public:
  Gftgfcopy31251() : Holder(5, 4) {}
};
// Drawer 2: opening frames 2 and 3, item 7 on frame 4.
class Dcfe1058 : public rooms::Holder {
 public:
  Dcfe1058() : Holder(7, 4) {}
};
// Item 7's tray in panel 4: the pegs on frame 2, item 8 on frame 3.
class Gvfrcopy51191 : public rooms::Holder {
 public:
  Gvfrcopy51191() : Holder(8, 3) {}
};
// Item 4's box in panel 2: the press order on frame 1, item 9 on frame 2.
class Symbol2copy31178 : public rooms::Holder {
 public:
  Symbol2copy31178() : Holder(9, 2) {}
};

// A far copy of a holder: on its open frame it shows its object until the
// item is taken, and takes no press.
class FarCopy : public stage::Clip {
 public:
  FarCopy(int item, int openFrame) : item_(item), open_(openFrame) {}
  void init() override {
    for (int f = 1; f <= totalFrames(); ++f) setFrameScript(f, [this] { stop(); });
    setFrameScript(open_, [this] {
      level5* r = level5::current(*this);
      if (r && r->flag("n" + std::to_string(item_)))
        at("object" + std::to_string(item_)).setVisible(false);
    });
  }

 private:
  int item_, open_;
};

class Gftgfcopy1094 : public FarCopy {
 public:
  Gftgfcopy1094() : FarCopy(4, 2) {}
};
class Gftgfcopy31109 : public FarCopy {
 public:
  Gftgfcopy31109() : FarCopy(5, 4) {}
};

}  // namespace

VM_DESIGN(Gftgfcopy1207, "gftgfcopy_1207");
VM_DESIGN(Gftgfcopy31251, "gftgfcopy3_1251");
VM_DESIGN(Dcfe1058, "dcfe_1058");
VM_DESIGN(Gvfrcopy51191, "gvfrcopy5_1191");
VM_DESIGN(Symbol2copy31178, "Symbol2copy3_1178");
VM_DESIGN(Gftgfcopy1094, "gftgfcopy_1094");
VM_DESIGN(Gftgfcopy31109, "gftgfcopy3_1109");

}  // namespace room5
