// Room 4's puzzles: the two dial locks, the switch panel's press order and
// the board's rotating groups.
#include <array>

#include "engine/puzzle.h"
#include "rooms/engines/flag_engine.h"
#include "rooms/shared/flag_dial_lock.h"
#include "stage/stage.h"

namespace rooms::level4 {

namespace {

// The constant exists for its initialiser, which registers both locks during static
// initialisation; && registers the second only when the first call returns true.
const bool kLocks = rooms::registerFlagDialLock("lev4_puz1", rooms::kLev4Puz1) &&
                    rooms::registerFlagDialLock("lev4_puz2", rooms::kLev4Puz2);

// The switch panel: six switches lit in the order 5, 1 or 6, 4, 3, the other
// of 1 and 6; switch 2 stays off. Gate: item 5 taken (`n5`).
class PressOrder : public engine::Puzzle {
 public:
  void init() override {
    set("dum", 0);
    set("cout2", 0);
    after(300, [this] { buttonfunc(); });
  }

 private:
  // Wanted frame for each switch, indexed by switch number with slot 0 as padding. Frame 2 is lit,
  // so only switch 2 has to stay on frame 1.
  static constexpr std::array<int, 7> kTarget{0, 2, 1, 2, 2, 2, 2};

  stage::Clip& sw(int i) { return at("s" + std::to_string(i)); }
  bool lit(int i) { return sw(i).currentFrame() == 2; }

  void buttonfunc() {
    if (solved_) return;
    for (int i = 1; i <= 6; ++i)
      wire(sw(i), "clik_fun3", [this](stage::PointerEvent& e) { clik_fun3(*e.currentTarget); });
  }

  // `dum` is the number of correct presses so far. Either 1 or 6 may come second, and the lit test
  // at step 4 then leaves only the other, so both 5, 1, 4, 3, 6 and 5, 6, 4, 3, 1 pass.
  bool nextInOrder(int i, int dum) {
    switch (dum) {
      case 0:
        return i == 5;
      case 1:
        return i == 1 || i == 6;
      case 2:
        return i == 4;
      case 3:
        return i == 3;
      case 4:
        return (i == 1 || i == 6) && !lit(i);
      default:
        return false;
    }
  }

  void clik_fun3(stage::Clip& s) {
    if (solved_ || roomFlag("ph13")) return;
    int i = stage::trailingNumber(s.name()).value_or(0);
    int dum = static_cast<int>(get("dum").asNumber());
    set("str2", i);
    // A lit switch changes nothing itself but still reaches the count below, so once `n5` is set a
    // press on one can finish an order completed earlier.
    if (!lit(i)) {
      if (nextInOrder(i, dum)) {
        s.gotoAndStop(2);
        set("dum", dum + 1);
      } else {
        set("dum", 0);
        for (int j = 1; j <= 6; ++j) sw(j).gotoAndStop(1);
      }
    }
    int cout = 0;
    for (int j = 1; j <= 6; ++j) cout += sw(j).currentFrame() == kTarget[size_t(j)] ? 1 : 0;
    set("cout2", cout);
    if (cout != 6 || !roomFlag("n5")) return;
    // Blocks presses for the 100 ms until out1fun3 sets ph13; from then on the flag does the same
    // for a panel built afresh.
    solved_ = true;
    for (int j = 1; j <= 6; ++j) unwire(sw(j), "clik_fun3");
    after(100, [this] { out1fun3(); });
    askAd();
  }

  void out1fun3() {
    setRoomFlag("ph13");
    if (auto* r = flag::FlagRoom::current(*this)) {
      r->setFlag("mi5");
      r->moveinventory();
      r->call("opfunc");
    }
  }

  bool solved_ = false;
};

// The board: 36 tiles in three groups; one tile of each group in turn, until
// all are lit. A lit tile pressed starts again. Gate: the book read (`ph8`).
class RotatingGroups : public engine::Puzzle {
 public:
  // Group 3 is the remainder: 36 tiles less two lists of 12 leaves 12, which is why twelve rounds
  // fill the board. 0 marks a number outside 1 to 36 and matches no due group.
  static int groupOf(int t) {
    static const std::array<int, 12> g1{1, 6, 10, 11, 12, 14, 22, 24, 32, 33, 35, 36};
    static const std::array<int, 12> g2{4, 5, 8, 16, 17, 18, 19, 20, 25, 28, 29, 34};
    for (int x : g1)
      if (x == t) return 1;
    for (int x : g2)
      if (x == t) return 2;
    return t >= 1 && t <= 36 ? 3 : 0;
  }

  void init() override {
    set("puzzcount3", 1);
    set("count", 0);
    after(300, [this] { buttonfunc(); });
  }

 private:
  stage::Clip& tile(int t) { return at("s" + std::to_string(t)); }

  void buttonfunc() {
    for (int t = 1; t <= 36; ++t)
      wire(tile(t), "clik_fun3", [this](stage::PointerEvent& e) { clik_fun3(*e.currentTarget); });
  }

  void clik_fun3(stage::Clip& s) {
    if (!roomFlag("ph8")) return;
    int t = stage::trailingNumber(s.name()).value_or(0);
    set("str2", t);
    if (s.currentFrame() == 2) {
      set("count", 0);
      set("puzzcount3", 1);
      for (int j = 1; j <= 36; ++j) tile(j).gotoAndStop(1);
      return;
    }
    int due = static_cast<int>(get("puzzcount3").asNumber());
    // A tile out of turn is ignored and costs no progress. On a fresh board tiles 1, 4 and 2 light
    // in that order as groups 1, 2 and 3, and the third closes the round.
    if (groupOf(t) != due) return;
    s.gotoAndStop(2);
    set("puzzcount3", due == 3 ? 1 : due + 1);
    if (due != 3) return;
    int count = static_cast<int>(get("count").asNumber()) + 1;
    set("count", count);
    if (count == 12) after(300, [this] { out1fun3(); });
  }

  void out1fun3() {
    // Tested again because a press on a lit tile during the 300 ms wait clears the board.
    for (int t = 1; t <= 36; ++t)
      if (tile(t).currentFrame() != 2) return;
    if (!roomFlag("ph8")) return;
    auto keep = shared_from_this();  // the board's frame 3 discards this puzzle
    auto* r = flag::FlagRoom::current(*this);
    if (r) {
      r->setFlag("mi8");
      r->moveinventory();
    }
    // DangerBox reads ph11 to put the board back on frame 3 on a later visit.
    setRoomFlag("ph11");
    if (stage::Clip* board = parent()) board->gotoAndStop(3);
    askAd();
  }
};

}  // namespace

VM_DESIGN(PressOrder, "le4_puz4");
VM_DESIGN(RotatingGroups, "lev4_puz3");

}  // namespace rooms::level4
