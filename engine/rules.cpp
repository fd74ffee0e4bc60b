/*
 * Builds conditions and effects as closures and runs them against a room. The fx functions only
 * capture their arguments; the room's clips and flags are reached when applyRules, or a nested
 * when, calls the result. Rules run in list order and each condition is tested as its turn comes,
 * so a flag set by one rule counts for those after it.
 */
#include "engine/rules.h"

#include "engine/room.h"

namespace engine {

Cond::Cond(const char* flag) : Cond(std::string(flag ? flag : "")) {}

Cond::Cond(std::string flag) {
  if (flag.empty()) return;
  // Only the first '!' is taken off: "!ph8" holds while ph8 is false.
  if (flag[0] == '!') {
    std::string name = flag.substr(1);
    fn = [name](const Room& r) { return !r.flag(name); };
  } else {
    fn = [flag](const Room& r) { return r.flag(flag); };
  }
}

// An empty list holds, as no flag fails it; in any() an empty list never holds.
Cond Cond::all(std::vector<std::string> flags) {
  return Cond(std::function<bool(const Room&)>([flags](const Room& r) {
    for (auto& f : flags)
      if (!r.flag(f)) return false;
    return true;
  }));
}

Cond Cond::any(std::vector<std::string> flags) {
  return Cond(std::function<bool(const Room&)>([flags](const Room& r) {
    for (auto& f : flags)
      if (r.flag(f)) return true;
    return false;
  }));
}

// An empty condition holds, so its negation never does; testing inner first also avoids calling an
// empty function.
Cond Cond::operator!() const {
  auto inner = fn;
  return Cond(
      std::function<bool(const Room&)>([inner](const Room& r) { return inner && !inner(r); }));
}

void applyRules(Room& room, const std::vector<Rule>& rules, const Act& act) {
  // An effect may drop the last other owner of the room; this one keeps alive() callable until the
  // loop ends.
  auto keep = room.shared_from_this();
  for (auto& rule : rules) {
    if (!room.alive()) return;
    if (!rule.when(room)) continue;
    for (auto& e : rule.effects) {
      if (!room.alive()) return;
      if (e) e(room, act);
    }
  }
}

namespace fx {

Effect hide(std::string path) {
  return [path](Room& r, const Act&) { r.at_path(path).setVisible(false); };
}

Effect show(std::string path) {
  return [path](Room& r, const Act&) { r.at_path(path).setVisible(true); };
}

Effect frame(std::string path, int f) {
  return [path, f](Room& r, const Act&) { r.at_path(path).gotoAndStop(f); };
}

Effect play(std::string path, int f) {
  return [path, f](Room& r, const Act&) { r.at_path(path).gotoAndPlay(f); };
}

Effect nextFrame(std::string path) {
  return [path](Room& r, const Act&) {
    stage::Clip& c = r.at_path(path);
    c.gotoAndStop(c.currentFrame() + 1);
  };
}

Effect setFlag(std::string name) {
  return [name](Room& r, const Act&) { r.setFlag(name); };
}

Effect setUse() {
  return [](Room& r, const Act& a) {
    // An empty Act has target 0 and sets nothing; target 4 sets use4.
    if (a.target > 0) r.setFlag("use" + std::to_string(a.target));
  };
}

Effect showStop() { return show("stop_mc"); }
Effect hideStop() { return hide("stop_mc"); }
Effect hideBack() { return hide("backbtn"); }

Effect hideTarget() {
  return [](Room&, const Act& a) {
    if (a.targetClip) a.targetClip->setVisible(false);
  };
}

Effect removeItem() {
  return [](Room& r, const Act& a) { r.removeItem(a.item); };
}

Effect remove(int item) {
  return [item](Room& r, const Act&) { r.removeItem(item); };
}

Effect hideIcon() {
  return [](Room& r, const Act& a) { r.icon(a.item).setVisible(false); };
}

Effect hideIcon(int item) {
  return [item](Room& r, const Act&) { r.icon(item).setVisible(false); };
}

Effect showIcon(int item) {
  return [item](Room& r, const Act&) {
    if (r.inventory().held(item)) r.icon(item).setVisible(true);
  };
}

Effect iconFrame(int item, int f) {
  return [item, f](Room& r, const Act&) { r.icon(item).gotoAndStop(f); };
}

Effect ad() {
  return [](Room& r, const Act&) { r.interAd(); };
}

Effect goTo(std::string label) {
  return [label](Room& r, const Act&) { r.showView(label); };
}

// The condition is tested once, before the first effect, so an effect that changes its flag does
// not stop the rest.
Effect when(Cond c, std::vector<Effect> then) {
  return [c, then](Room& r, const Act& a) {
    if (!c(r)) return;
    for (auto& e : then) {
      if (!r.alive()) return;
      if (e) e(r, a);
    }
  };
}

Effect countDown(int item) {
  return [item](Room& r, const Act&) { r.countDown(item); };
}

// Reads the count when run, so it belongs after countDown: a count of 1 is lowered to 0 first,
// then the item goes.
Effect removeAtZero(int item) {
  return [item](Room& r, const Act&) {
    if (r.count(item) <= 0) r.removeItem(item);
  };
}

Effect run(std::function<void(Room&, const Act&)> fn) { return fn; }

}  // namespace fx

}  // namespace engine
