// The words a room's rows are written in: conditions on the room's flags and
// effects on its clips. View rules, use rows and panel closers are lists of
// these, applied in the room's order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {
class Clip;
}

namespace engine {

class Room;

// A condition on the room: a flag name, "!name" for a flag still false, or
// code. The empty condition always holds.
struct Cond {
  Cond() = default;
  Cond(const char* flag);
  Cond(std::string flag);
  Cond(std::function<bool(const Room&)> fn) : fn(std::move(fn)) {}
  bool operator()(const Room& r) const { return !fn || fn(r); }

  static Cond all(std::vector<std::string> flags);  // every one set
  static Cond any(std::vector<std::string> flags);  // at least one set
  Cond operator!() const;

  std::function<bool(const Room&)> fn;
};

// What a use row's effect acts on: the selected item and the pressed target.
// View rules and closers run their effects with an empty Act.
struct Act {
  int item = 0;
  int target = 0;  // J of hitobjJ
  stage::Clip* targetClip = nullptr;
};

using Effect = std::function<void(Room&, const Act&)>;

// A flag and its effects, applied when the flag holds.
struct Rule {
  Cond when{};
  std::vector<Effect> effects{};
};

void applyRules(Room& room, const std::vector<Rule>& rules, const Act& act = {});

// Effects. Paths are the room's children by dotted name ("clothcup.mirror1";
// the engine's pieces too: "stop_mc", "backbtn", "inventory.obj3").
namespace fx {
Effect hide(std::string path);
Effect show(std::string path);
Effect frame(std::string path, int frame);  // gotoAndStop
Effect play(std::string path, int frame);   // gotoAndPlay
Effect nextFrame(std::string path);         // one frame on, stopped
Effect setFlag(std::string name);
Effect setUse();  // `useJ` of the pressed target hitobjJ
Effect showStop();
Effect hideStop();
Effect hideBack();
Effect hideTarget();
Effect removeItem();      // the row's item, with compaction
Effect remove(int item);  // any item, with compaction
Effect hideIcon();        // the row's item's icon; its slot stays taken
Effect hideIcon(int item);
Effect showIcon(int item);  // only while the item is held
Effect iconFrame(int item, int frame);
Effect ad();                     // the shell's interAdFun
Effect goTo(std::string label);  // the room shows a view
Effect when(Cond c, std::vector<Effect> then);
// Counted items: one down and the icon's text rewritten; the removal once
// the count is back at zero.
Effect countDown(int item);
Effect removeAtZero(int item);
Effect run(std::function<void(Room&, const Act&)> fn);
}  // namespace fx

}  // namespace engine
