// Room 8's props: four compartments, the bed, the air conditioner, the front
// door, the board with its slots, the panels' contents and the walls' far
// copies. What must outlast a visit lives in the room's flags; timed chains
// run on the room's clock (HybridRoom::runChain), so that leaving a view
// never cuts one short.
#include <map>
#include <utility>
#include <vector>

#include "rooms/level8/level8.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace level8 {

namespace {

// ---- the compartments: a press on the hotspot opens; the open frame sets
// the flag and offers what lies inside.
struct Compartment {
  const char* hotspot;
  const char* flag;
  std::vector<const char*> offers;
};
const std::map<std::string, Compartment>& compartments() {
  static const std::map<std::string, Compartment> m = {
      {"ghjghjcopy_3037", {"drawhit", "open1", {"thing2", "thing10"}}},
      {"KHJKHJK_3055", {"shirthit", "open2", {"thing3"}}},
      {"fcdsff_3058", {"baghit", "open3", {"thing12"}}},
      {"khjkhj_3049", {"pinkhit", "open4", {"thing11"}}},
  };
  return m;
}

class CompartmentProp : public Prop {
 public:
  void init() override {
    auto it = compartments().find(designName());
    if (it == compartments().end()) return;
    const Compartment& c = it->second;
    setFrameScript(1, [this, &c] {
      stop();
      control(c.hotspot, [this] { gotoAndStop(2); });
    });
    setFrameScript(2, [this, &c] {
      stop();
      setRoomFlag(c.flag);
      for (const char* p : c.offers) offer(p);
    });
  }
};
VM_DESIGN(CompartmentProp, "ghjghjcopy_3037");
VM_DESIGN(CompartmentProp, "KHJKHJK_3055");
VM_DESIGN(CompartmentProp, "fcdsff_3058");
VM_DESIGN(CompartmentProp, "khjkhj_3049");

// Where the room finds a prop.
std::string pathIn(const stage::Clip& prop, const stage::Clip& room) {
  std::string p = prop.name();
  for (stage::Clip* c = prop.parent(); c && c != &room; c = c->parent()) p = c->name() + "." + p;
  return p;
}

// ---- the bed: item 4 on its target; two 300 ms steps; open with item 8.
class Bed : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (Level8* r = room()) r->wireTarget(at("hits1"));
    });
    setFrameScript(2, [this] {
      stop();
      if (Level8* r = room())
        r->runChain(pathIn(*this, *r),
                    {{.ms = 300, .from = 2, .to = 3},
                     {.ms = 300, .from = 3, .to = 4, .offView = [](engine::Room& rr) {
                        rr.setFlag("open5");
                      }}});
    });
    setFrameScript(3, [this] { stop(); });
    setFrameScript(4, [this] {
      stop();
      setRoomFlag("open5");
      offer("thing8");
    });
  }
};
VM_DESIGN(Bed, "hkkhjcopy_3040");

// ---- the air conditioner: item 2 on its target; item 2's icon is hidden
// during the 800 ms run and shown again at its end; item 2 stays held.
class AirConditioner : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (Level8* r = room()) r->wireTarget(at("hits3"));
    });
    setFrameScript(2, [this] {
      stop();
      Level8* r = room();
      if (!r) return;
      r->icon(2).setVisible(false);
      auto iconBack = [](engine::Room& rr) {
        if (rr.inventory().held(2)) rr.icon(2).setVisible(true);
      };
      r->runChain(pathIn(*this, *r),
                  {{.ms = 200, .from = 2, .to = 3},
                   {.ms = 200, .from = 3, .to = 4},
                   {.ms = 200, .from = 4, .to = 5},
                   {.ms = 200, .from = 5, .to = 6, .offView = [iconBack](engine::Room& rr) {
                      iconBack(rr);
                      rr.setFlag("open8");
                    }}});
    });
    for (int f : {3, 4, 5}) setFrameScript(f, [this] { stop(); });
    setFrameScript(6, [this] {
      stop();
      // Shown again at the run's end, and whenever the open unit is shown
      // while item 2 is still held.
      if (Level8* r = room())
        if (r->inventory().held(2) && !r->flag("v2")) r->icon(2).setVisible(true);
      setRoomFlag("open8");
      offer("thing13");
    });
  }
};
VM_DESIGN(AirConditioner, "yutyu_3064");

// ---- the front door: item 6, then item 2, opens it; it offers item 7,
// and item 7 on it ends the level.
class FrontDoor : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (Level8* r = room()) r->wireTarget(at("hits4"));
    });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag("t3");
      if (Level8* r = room()) r->wireTarget(at("hits5"));
    });
    setFrameScript(3, [this] {
      stop();
      setRoomFlag("f6");
      if (Level8* r = room())
        r->runChain(pathIn(*this, *r),
                    {{.ms = 100, .from = 3, .to = 4, .offView = [](engine::Room& rr) {
                        rr.setFlag("t6");
                        if (auto* l = dynamic_cast<Level8*>(&rr)) l->releaseItem2();
                      }}});
    });
    setFrameScript(4, [this] {
      stop();
      setRoomFlag("t6");
      offer("thing7");
      Level8* r = room();
      if (!r) return;
      r->releaseItem2();
      r->wireTarget(at("hits6"));
    });
    setFrameScript(5, [this] {
      stop();
      if (Level8* r = room()) r->complete();
    });
  }
};
VM_DESIGN(FrontDoor, "ghjjkmbncopy5_3075");

// ---- the board: six slots, filled in any order; the sixth completes it.
constexpr const char* kSlotFlags[] = {"r4", "r5", "r6", "r7", "r8", "r9"};

class Board : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      Level8* r = room();
      for (int k = 0; k < 6; ++k) {
        stage::Clip& s = at("b" + std::to_string(11 + k));
        if (r) r->wireTarget(s);
        if (roomFlag(kSlotFlags[k])) s.gotoAndStop(2);
      }
    });
    setFrameScript(2, [this] {
      stop();
      if (Level8* r = room())
        r->runChain(pathIn(*this, *r),
                    {{.ms = 200, .from = 2, .to = 3, .offView = [](engine::Room& rr) {
                        rr.setFlag("t4");
                      }}});
    });
    setFrameScript(3, [this] {
      stop();
      setRoomFlag("t4");
      for (int k = 0; k < 6; ++k)
        if (roomFlag(kSlotFlags[k])) at("b" + std::to_string(11 + k)).gotoAndStop(2);
    });
  }
};
VM_DESIGN(Board, "dsfsfsfdfdsfds_3067");

// A board slot: its filled frame sets its flag.
class BoardSlot : public Prop {
 public:
  void init() override {
    static const std::map<std::string, const char*> flags = {
        {"eewgcopy_3068", "r4"},    {"rrerecopy_3069", "r5"},  {"reherhcopy_3070", "r6"},
        {"rtjjrtjcopy_3071", "r7"}, {"egweewcopy_3072", "r8"}, {"rrehrehcopy_3073", "r9"}};
    auto it = flags.find(designName());
    setFrameScript(1, [this] { stop(); });
    setFrameScript(2, [this, it] {
      stop();
      if (it != flags.end()) setRoomFlag(it->second);
    });
  }
};
VM_DESIGN(BoardSlot, "eewgcopy_3068");
VM_DESIGN(BoardSlot, "rrerecopy_3069");
VM_DESIGN(BoardSlot, "reherhcopy_3070");
VM_DESIGN(BoardSlot, "rtjjrtjcopy_3071");
VM_DESIGN(BoardSlot, "egweewcopy_3072");
VM_DESIGN(BoardSlot, "rrehrehcopy_3073");

// ---- the panels' contents

// Item 8's panel: a press on its hotspot advances it.
class Item8Panel : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      control("hity1", [this] { gotoAndStop(2); });
    });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag("a2");
    });
  }
};
VM_DESIGN(Item8Panel, "lui_2988");

// Item 1's panel: a press on its hotspot shows the toy.
class ToyPanel : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      control("hity", [this] { gotoAndStop(2); });
    });
    setFrameScript(2, [this] { stop(); });
  }
};
VM_DESIGN(ToyPanel, "kyuii_2980");

// The toy: item 5 on its target gives item 9.
class Toy : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      setRoomFlag("a4");
      if (Level8* r = room()) r->wireTarget(at("hits2"));
    });
    setFrameScript(2, [this] {
      stop();
      setRoomFlag("a5");
      offer("thing9");
    });
  }
};
VM_DESIGN(Toy, "sdfsffdcopy_2986");

// ---- far copies on the walls: each frame hides the pictures of items
// already taken; they take no presses.
struct Picture {
  int frame;
  const char* child;
  int item;
};
const std::map<std::string, std::vector<Picture>>& farCopies() {
  static const std::map<std::string, std::vector<Picture>> m = {
      {"JHKH_2929", {{2, "pic2", 2}, {2, "pic10", 10}}},
      {"sdfdsff_2936", {{2, "pic6", 6}}},
      {"hj_2938", {{2, "pic8", 8}}},
      {"fdghcopy_2994", {{2, "pic14", 14}}},
      {"kjkhgkj_3000", {{2, "pic3", 3}}},
      {"mhghbnm_3003", {{2, "pic12", 12}}},
      {"ghjjkmbncopy2_3007", {{4, "pic7", 7}}},
      {"ghnvbn_3015", {{2, "pic11", 11}}},
      {"gvfdgg_3019", {{6, "pic13", 13}}},
      {"ftgrvh_2916", {}},
  };
  return m;
}

class FarCopy : public Prop {
 public:
  void init() override {
    setMouseEnabled(false);
    setMouseChildren(false);
    auto it = farCopies().find(designName());
    for (int f = 1; f <= totalFrames(); ++f) {
      setFrameScript(f, [this, it, f] {
        stop();
        if (it == farCopies().end()) return;
        for (const Picture& p : it->second)
          if (p.frame == f) hideTaken(p.child, p.item);
      });
    }
  }
};
VM_DESIGN(FarCopy, "JHKH_2929");
VM_DESIGN(FarCopy, "sdfdsff_2936");
VM_DESIGN(FarCopy, "hj_2938");
VM_DESIGN(FarCopy, "fdghcopy_2994");
VM_DESIGN(FarCopy, "kjkhgkj_3000");
VM_DESIGN(FarCopy, "mhghbnm_3003");
VM_DESIGN(FarCopy, "ghjjkmbncopy2_3007");
VM_DESIGN(FarCopy, "ghnvbn_3015");
VM_DESIGN(FarCopy, "gvfdgg_3019");
VM_DESIGN(FarCopy, "ftgrvh_2916");

// The board's far copy: each placed piece shows, then the solved look.
class BoardCopy : public Prop {
 public:
  void init() override {
    setMouseEnabled(false);
    setMouseChildren(false);
    setFrameScript(1, [this] {
      stop();
      shell::Main* m = shell::Main::find(stage());
      if (!m || m->lev() != 8) return;
      for (int k = 0; k < 6; ++k)
        if (roomFlag(kSlotFlags[k])) at("b" + std::to_string(11 + k)).gotoAndStop(2);
    });
    for (int f = 2; f <= 3; ++f) setFrameScript(f, [this] { stop(); });
  }
};
VM_DESIGN(BoardCopy, "dvsbgrw_2942");

}  // namespace

}  // namespace level8
