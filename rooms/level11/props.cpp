// Room 11's props: the rod, the globe, the cupboard `berow1` with its three
// compartments and the scanner, the nine cups, the card cupboard, the box
// with the card frame, the item panels' contents (bag, bag box, box of five,
// lipstick case, chillies), the box icon, the code display and the exit;
// and the far copies that only picture them. A prop's state is its frame; it
// reaches the current room (the shell's bgClip) by member name. Its timed
// steps are its own delays, so a prop that was discarded (its view left, or
// the room given up by the shell) takes no further step.
#include <functional>
#include <memory>
#include <string>

#include "engine/room.h"
#include "rooms/level11/level11.h"
#include "rooms/shared/holder.h"
#include "stage/stage.h"

namespace rooms {

namespace {

using engine::Room;
using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

constexpr int kStepMs = 300;

std::string num(int k) { return std::to_string(k); }

Room* roomOf(const Clip& c) { return Room::current(c); }

void cover(const Clip& c, bool shown) {
  if (Room* r = roomOf(c)) r->at("stop_mc").setVisible(shown);
}

// A press on a child, with the hand cursor; wiring it again adds nothing.
void onPress(Clip& owner, const std::string& child, const std::string& key,
             std::function<void()> fn) {
  Clip& c = owner.at(child);
  c.setHandCursor(true);
  c.on(Ev::Press, &owner, key, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

// Offers `objectK` to the room's addfun; hidden at once once taken.
void offerObject(Clip& owner, int k) {
  Clip& p = owner.at("object" + num(k));
  Room* r = roomOf(owner);
  if (!r || p.isStandIn()) return;
  r->wirePickup(p);
  if (r->flag("n" + num(k))) p.setVisible(false);
}

// Offers the card `puzcardK` to the room's counted pick-up of item 9.
void offerCard(Clip& owner, int k) {
  Clip& p = owner.at("puzcard" + num(k));
  Room* r = roomOf(owner);
  if (!r || p.isStandIn()) return;
  r->wireCounted(p, "addfun2");
  if (r->flag("l" + num(k))) p.setVisible(false);
}

// The flag that marks a pick-up as taken, from its name.
std::string takenFlag(const std::string& name) {
  for (auto [prefix, flag] : {std::pair{"object", "n"}, {"puzcard", "l"}, {"toys", "k"}}) {
    std::string p = prefix;
    if (name.rfind(p, 0) == 0 && name.size() > p.size()) return flag + name.substr(p.size());
  }
  return "";
}

// The base of the props: a timed step is "wait, then show the next frame".
class Prop : public Clip {
 protected:
  void stopAt(int f) {
    setFrameScript(f, [this] { stop(); });
  }
  void timed(int f) {
    setFrameScript(f, [this, f] {
      stop();
      after(kStepMs, [this, f] { gotoAndStop(f + 1); });
    });
  }
  // The last step of a run: wait, then act (typically on the room).
  void thenAfter(int f, std::function<void()> fn) {
    setFrameScript(f, [this, fn] {
      stop();
      after(kStepMs, [keep = shared_from_this(), fn] { fn(); });
    });
  }
  void stopAll() {
    for (int f = 1; f <= totalFrames(); ++f) stopAt(f);
  }
};

// A container whose frames only picture its states.
class Frames : public Prop {
 public:
  void init() override { stopAll(); }
};

// A far copy: the frames that the room's set-ups choose, and on each of them
// the pictures of pick-ups already taken hidden. It offers nothing.
class DisplayCopy : public Prop {
 public:
  void init() override {
    for (int f = 1; f <= totalFrames(); ++f) {
      setFrameScript(f, [this] {
        stop();
        hideTaken();
      });
    }
  }

 protected:
  void hideTaken() {
    Room* r = roomOf(*this);
    if (!r) return;
    for (auto& c : children()) {
      std::string flag = takenFlag(c->name());
      if (!flag.empty() && r->flag(flag)) c->setVisible(false);
    }
  }
};

// ---- the rod

// "s2": the use of the rod plays frames 2 to 8 in steps; frame 9 waits and
// shows "s23", where the toy it knocked down lies; frame 10 is the end
// picture of later entries.
class Hrthy2722 : public Prop {
 public:
  void init() override {
    stopAt(1);
    for (int f = 2; f <= 8; ++f) timed(f);
    thenAfter(9, [this] {
      if (Room* r = roomOf(*this)) r->showView("s23");
    });
    stopAt(10);
  }
};

// The overview's copy: on frame 9 its zoom spot leads to "s23".
class Ael2622 : public DisplayCopy {
 public:
  void init() override {
    DisplayCopy::init();
    setFrameScript(9, [this] {
      onPress(*this, "zzoo", "zzoofun", [this] {
        if (Room* r = roomOf(*this)) r->showView("s23");
      });
    });
  }
};

// ---- the globe

// Frame 2 turns it, unless it has turned already; frame 3 ends the turn.
class Globe2579 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      Room* r = roomOf(*this);
      if (r && r->flag("ph1")) return gotoAndStop(3);
      at("rotateball").gotoAndPlay(2);
    });
    setFrameScript(3, [this] {
      stop();
      cover(*this, false);
    });
  }
};

// Its turning part: frames 2 to 22 played at the display rate.
class Round2584 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] { cover(*this, true); });
    setFrameScript(totalFrames(), [this] {
      stop();
      if (Room* r = roomOf(*this)) r->setFlag("ph1");
      // Showing frame 3 discards this part of the globe: nothing of it is
      // touched after that.
      after(kStepMs, [this] {
        auto keep = shared_from_this();
        if (Room* r = roomOf(*this)) r->at("toysball").gotoAndStop(3);
      });
    });
  }
};

// ---- the cupboard berow1 and its compartments

// "s43": once open, three zoom spots into its compartments.
class Cuboard2731 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      zoom("numzoom", "s19");
      zoom("cupzoom", "s20");
      zoom("cupzoom1", "s21");
    });
  }

 protected:
  void zoom(const std::string& spot, const std::string& view) {
    onPress(*this, spot, spot + "fun", [this, view] {
      if (Room* r = roomOf(*this)) r->showView(view);
    });
  }
};

// "s19": the zoom spot to the code lock, gone once the print cupboard opened.
class Cuboardcopy2770 : public Cuboard2731 {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      zoom("nnzoom", "s24");
      Room* r = roomOf(*this);
      if (!r) return;
      if (r->flag("openpush")) {
        at("nnzoom").setVisible(false);
        at("printcupboard").gotoAndStop(2);
      }
      if (r->flag("n15")) {
        at("nnzoom").setVisible(false);
        at("printcupboard").gotoAndStop(3);
      }
    });
  }
};

// "s20": the scanner's use target.
class Cupboard87uo7o2787 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      Room* r = roomOf(*this);
      if (!r) return;
      r->wireTarget(at("hitobj9"));
      if (r->flag("use9")) {
        at("hitobj9").setVisible(false);
        at_path("scancup.scanning").gotoAndStop(2);
      }
    });
  }
};

// The match cup's far copy (s43 and the overview): its door opens the cup
// as the cup itself would, but its open frame only pictures object 6.
class J2570 : public DisplayCopy {
 public:
  void init() override {
    DisplayCopy::init();
    setFrameScript(1, [this] {
      onPress(*this, "cupclick", "cupclick", [this] {
        if (Room* r = roomOf(*this)) r->setFlag("ph4");
        gotoAndStop(2);
      });
    });
  }
};

// The print cupboard of "s19": frame 2 offers object 15, frame 3 is empty.
class Ae2767 : public Holder {
 public:
  Ae2767() : Holder(15) {}
  void init() override {
    Holder::init();
    setFrameScript(3, [this] { stop(); });
  }
};

// The jewel boxes: frame 2 open, its door gone, offering the key (object 3).
class JewelBox : public Holder {
 public:
  explicit JewelBox(bool uncovers) : Holder(3), uncovers_(uncovers) {}
  void init() override {
    Holder::init();
    setFrameScript(2, [this] {
      if (Clip* door = find("doorh")) door->setVisible(false);
      // The scan's run ends here.
      if (uncovers_) cover(*this, false);
    });
  }

 private:
  bool uncovers_;
};
class O98o2790 : public JewelBox {  // "s20", with the working scanner
 public:
  O98o2790() : JewelBox(true) {}
};
class Jewlbx2765 : public JewelBox {  // "s19"
 public:
  Jewlbx2765() : JewelBox(false) {}
};
class Jewlbxcopy22806 : public JewelBox {  // "s21"
 public:
  Jewlbxcopy22806() : JewelBox(false) {}
};

// The jewel box's far copy (s43): open, its door and a taken key hidden.
class Jewlbx2734 : public DisplayCopy {
 public:
  void init() override {
    DisplayCopy::init();
    setFrameScript(2, [this] {
      if (Clip* door = find("doorh")) door->setVisible(false);
    });
  }
};

// The scanner of "s20": two buttons, then the scan's run of frames 4 to 26,
// after which the jewel box opens.
class Scanner2791 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      onPress(*this, "proc", "proc", [this] {
        if (Room* r = roomOf(*this)) r->setFlag("ph15");
        gotoAndStop(3);
      });
    });
    setFrameScript(3, [this] {
      stop();
      onPress(*this, "proc1", "proc1", [this] {
        if (Room* r = roomOf(*this)) r->setFlag("ph16");
        gotoAndPlay(4);
      });
    });
    setFrameScript(4, [this] { cover(*this, true); });
    setFrameScript(totalFrames(), [this] {
      stop();
      after(kStepMs, [this] {
        if (Room* r = roomOf(*this)) r->at_path("berow1.scancup").gotoAndStop(2);
      });
    });
  }
};

// ---- nine cups, card cupboard, box and card frame

// Frame 1 holds the pick set; frame 2 offers items 7 and 8 and seven cards.
class Knob2534 : public Prop {
 public:
  void init() override {
    stopAt(1);
    setFrameScript(2, [this] {
      stop();
      offerObject(*this, 7);
      offerObject(*this, 8);
      for (int k = 10; k <= 16; ++k) offerCard(*this, k);
    });
  }
};

// Opened by item 8: two steps, then the first card, and the cover gone.
class Nkml2614 : public Prop {
 public:
  void init() override {
    stopAt(1);
    timed(2);
    timed(3);
    setFrameScript(4, [this] {
      stop();
      offerCard(*this, 9);
      cover(*this, false);
    });
  }
};

// "s11": closed with a picture of the card frame; open, it offers item 4.
class Qa2588 : public Holder {
 public:
  Qa2588() : Holder(4) {}
};

// "s12": each card fitted shows the next frame, whose flag records it
// (frame k sets ph(k+3)); frame 9 holds the tile swap, frame 10 the done
// picture.
class H6u772761 : public Prop {
 public:
  void init() override {
    stopAt(1);
    for (int f = 2; f <= 9; ++f) {
      setFrameScript(f, [this, f] {
        stop();
        if (Room* r = roomOf(*this)) r->setFlag("ph" + num(f + 3));
      });
    }
    stopAt(10);
  }
};

// ---- item panels' contents

// Panel 3 (item 5), the bag: its first frame takes item 14.
class Panel7uij72688 : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (Room* r = roomOf(*this)) r->wireTarget(at("hitobj7"));
    });
  }
};

// The bag's inside: item 14 starts five steps that end with a second use
// target; item 15 starts one step that ends with the fingerprint.
class Yh2689 : public Prop {
 public:
  void init() override {
    stopAt(1);
    for (int f = 2; f <= 6; ++f) timed(f);
    setFrameScript(7, [this] {
      stop();
      cover(*this, false);
      if (Room* r = roomOf(*this)) r->wireTarget(at("hitobj8"));
    });
    setFrameScript(8, [this] {
      cover(*this, true);
      stop();
      after(kStepMs, [this] { gotoAndStop(9); });
    });
    setFrameScript(9, [this] {
      stop();
      offerObject(*this, 11);
      cover(*this, false);
    });
  }
};

// Panel 4 (item 4), the bag box: its lid shows the number lock (frame 2);
// solved, frame 3 offers item 12.
class Jtu62694 : public Holder {
 public:
  Jtu62694() : Holder(12, 3) {}
  void init() override {
    Holder::init();
    setFrameScript(1, [this] {
      onPress(*this, "boxclick", "boxclick", [this] {
        if (Room* r = roomOf(*this)) r->setFlag("ph13");
        gotoAndStop(2);
      });
    });
  }
};

// Panel 5 (item 12), the box of five: items 13 and 16 to 19.
class Ggt562697 : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      for (int k : {13, 16, 17, 18, 19}) offerObject(*this, k);
    });
  }
};

// Panel 6 (item 13), the lipstick case: opened, one step, then item 14.
class Hyu2704 : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      onPress(*this, "lipstick", "lipstick", [this] {
        if (Room* r = roomOf(*this)) r->setFlag("ph14");
        gotoAndStop(2);
      });
    });
    setFrameScript(2, [this] {
      cover(*this, true);
      stop();
      after(kStepMs, [this] { gotoAndStop(3); });
    });
    setFrameScript(3, [this] {
      stop();
      cover(*this, false);
      offerObject(*this, 14);
    });
  }
};

// Panels 7 to 10, one chilli each: the first frame takes the knife.
template <int Target>
class ChilliPanel : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      if (Room* r = roomOf(*this)) r->wireTarget(at("hitobj" + num(Target)));
    });
  }
};

// A chilli: the knife's cut runs three steps; at its end the knife comes
// back unless this was the last chilli, and the cut joins the cut order.
template <int Target>
class ChilliClip : public Prop {
 public:
  void init() override {
    stopAt(1);
    for (int f = 2; f <= 4; ++f) timed(f);
    setFrameScript(5, [this] {
      stop();
      auto* r = dynamic_cast<Level11*>(roomOf(*this));
      if (!r) return;
      r->at("stop_mc").setVisible(false);
      bool allCut = true;
      for (auto& c : Level11::kChillies) allCut = allCut && r->flag(c.useFlag());
      if (!allCut && r->inventory().held(10)) r->icon(10).setVisible(true);
      if (const Level11::Chilli* c = Level11::chilliOfTarget(Target)) r->recordCut(*c);
    });
  }
};

// ---- the box icon and the code display

// Item 12's icon: the box pictures what is left in it; frame 2 redraws.
class Uoi82657 : public DisplayCopy {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      hideTaken();
    });
    setFrameScript(2, [this] { gotoAndStop(1); });
  }
};

// The code display: its digits show the cut order as it stood when the
// display was made; a place not cut yet shows face 1.
class Gk2578 : public Prop {
 public:
  void init() override {
    setFrameScript(1, [this] {
      stop();
      Room* r = roomOf(*this);
      const std::vector<int>* cut = r && r->hasList("pusharray") ? &r->list("pusharray") : nullptr;
      for (int i = 1; i <= 4; ++i) {
        int face = cut && size_t(i) <= cut->size() ? (*cut)[size_t(i - 1)] : 1;
        at("z" + num(i)).gotoAndStop(face);
      }
    });
  }
};

// ---- the exit

// "s22": opened by the key, one step, then a wait and the room to "s16".
class Mx2809 : public Prop {
 public:
  void init() override {
    stopAt(1);
    timed(2);
    thenAfter(3, [this] {
      if (Room* r = roomOf(*this)) r->showView("s16");
    });
  }
};

// "s16": frame 4 completes the room that holds it (back button and options
// hidden, score, save, the completion hook); the room does that once, so a
// later entry of the view completes nothing again.
class Juyjk2768 : public Prop {
 public:
  void init() override {
    for (int f = 1; f < totalFrames(); ++f) stopAt(f);
    setFrameScript(totalFrames(), [this] {
      stop();
      for (Clip* p = parent(); p; p = p->parent())
        if (auto* r = dynamic_cast<Room*>(p)) return r->complete();
    });
  }
};

}  // namespace

VM_DESIGN(Hrthy2722, "hrthy_2722");
VM_DESIGN(Ael2622, "ael_2622");
VM_DESIGN(Globe2579, "globe_2579");
VM_DESIGN(Round2584, "round_2584");
VM_DESIGN(Cuboard2731, "cuboard_2731");
VM_DESIGN(Cuboardcopy2770, "cuboardcopy_2770");
VM_DESIGN(Cupboard87uo7o2787, "_87uo7o_2787");
VM_DESIGN(J2570, "j_2570");
VM_DESIGN(Ae2767, "ae_2767");
VM_DESIGN(DisplayCopy, "ae_2743");
VM_DESIGN(O98o2790, "_8o98o_2790");
VM_DESIGN(Jewlbx2765, "jewlbx_2765");
VM_DESIGN(Jewlbxcopy22806, "jewlbxcopy2_2806");
VM_DESIGN(Jewlbx2734, "jewlbx_2734");
VM_DESIGN(Scanner2791, "_____2791");
VM_DESIGN(Knob2534, "knob_2534");
VM_DESIGN(Nkml2614, "nkml_2614");
VM_DESIGN(Qa2588, "qa_2588");
VM_DESIGN(H6u772761, "h6u77_2761");
VM_DESIGN(Panel7uij72688, "_7uij7_2688");
VM_DESIGN(Yh2689, "yh_2689");
VM_DESIGN(Jtu62694, "jtu6_2694");
VM_DESIGN(Ggt562697, "ggt56_2697");
VM_DESIGN(Hyu2704, "hyu_2704");
VM_DESIGN(ChilliPanel<12>, "th_2707");
VM_DESIGN(ChilliPanel<13>, "rtg_2710");
VM_DESIGN(ChilliPanel<14>, "nyj_2713");
VM_DESIGN(ChilliPanel<15>, "yuu6_2716");
VM_DESIGN(ChilliClip<12>, "fwr4f_2708");
VM_DESIGN(ChilliClip<13>, "gry_2711");
VM_DESIGN(ChilliClip<14>, "hy67u_2714");
VM_DESIGN(ChilliClip<15>, "bhytru_2717");
VM_DESIGN(Uoi82657, "uoi8_2657");
VM_DESIGN(Gk2578, "gk_2578");
VM_DESIGN(Mx2809, "mx_2809");
VM_DESIGN(Juyjk2768, "juyjk_2768");
// The cupboard of "s21": the match cup and a jewel box in it.
VM_DESIGN(Frames, "level11_cupboard_s21");

// Far copies of the overview and the card frame's copy in the box: pictures
// of the frames the set-ups choose, offering nothing and setting no flag.
VM_DESIGN(DisplayCopy, "level11_globe_far");
VM_DESIGN(DisplayCopy, "level11_cupboard_far");
VM_DESIGN(DisplayCopy, "level11_cards_far");
VM_DESIGN(DisplayCopy, "level11_ninecups_far");
VM_DESIGN(DisplayCopy, "level11_box_far");
VM_DESIGN(DisplayCopy, "level11_cardframe_copy");
VM_DESIGN(DisplayCopy, "level11_exit_far");

}  // namespace rooms
