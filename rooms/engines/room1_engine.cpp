/*
 * Runs a room from tables in its values: each frame gets a set-up that stops the clip, and each
 * press on a wired icon or target goes through hitObject, which picks at most one row. Picking up
 * a prop puts its icon in the bar and wires it to that same handler, so choosing an item and using
 * it are both rows, linked by flags. Panels slide in and out under the twN flags. init() must
 * attach the bar before the overview starts it; the end view completes the room once and, after a
 * delay, hands over to the escape page.
 */
#include "rooms/engines/room1_engine.h"

#include <cstdio>

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

shell::Main* shellOf(const Clip& c) { return c.stage().rootAs<shell::Main>(); }

// The slot's item is `refId`, the icon's slot `objId`.
engine::InventoryNames barNames() {
  engine::InventoryNames n;
  n.objId = "refId";
  n.refid = "objId";
  return n;
}

}  // namespace

Room1Cond allOf(std::vector<std::string> flags) {
  return [flags](const Room1Engine& r) {
    for (auto& f : flags)
      if (!r.flag(f)) return false;
    return true;
  };
}

Room1Row armRow(int item, std::string onlyIn, std::vector<std::string> sets,
                std::vector<std::string> clears, int panel) {
  Room1Row row;
  row.control = "obj" + std::to_string(item);
  if (!onlyIn.empty())
    row.when = [onlyIn](const Room1Engine& r) { return r.currentLabel() == onlyIn; };
  // Clears come after sets, so a flag in both lists ends false. The flags are settled before a
  // panel opens, and panel 0 opens none.
  row.act = [sets, clears, panel](Room1Engine& r, Clip&) {
    for (auto& f : sets) r.setFlag(f);
    for (auto& f : clears) r.setFlag(f, false);
    if (panel) r.openPanel(panel);
  };
  return row;
}

Room1Engine::Room1Engine(Room1Values values)
    : values_(std::move(values)), inv_(barNames(), values_.layout) {
  // The listed flags, one twN per panel and d13 (the bar and timer have been started) begin false.
  for (auto& f : values_.flags) setFlag(f, false);
  for (size_t p = 1; p <= values_.panels.size(); ++p) setFlag("tw" + std::to_string(p), false);
  setFlag("d13", false);
}

Room1Engine* Room1Engine::current(const Clip& any) {
  shell::Main* m = shellOf(any);
  return m ? dynamic_cast<Room1Engine*>(&m->bgClip()) : nullptr;
}

Room1Engine* Room1Engine::of(const Clip& any) {
  // The search starts at the parent: a prop inside a room finds that room even when the shell
  // shows another, while a room passed itself falls through to current() unless it is nested in
  // one.
  for (Clip* p = any.parent(); p; p = p->parent())
    if (auto* r = dynamic_cast<Room1Engine*>(p)) return r;
  return current(any);
}

std::optional<stage::Value> Room1Engine::member(const std::string& name) const {
  if (auto v = Clip::member(name)) return v;
  if (name == "dummy") return stage::Value(dummyName_);
  return std::nullopt;
}

void Room1Engine::init() {
  if (Clip* bar = find("inventory")) {
    engine::Arrows arrows{&piece("next_inv"), &piece("prev_inv"), &piece("down_hit"),
                          &piece("up_hit")};
    inv_.attach(*bar, arrows, *this, std::make_unique<engine::NeverPage>());
  } else {
    std::fprintf(stderr, "vaultmere: room %s has no inventory bar\n", designName().c_str());
  }
  for (int f = 1; f <= totalFrames(); ++f) {
    std::string label;
    if (design())
      if (auto it = design()->frameLabels.find(f); it != design()->frameLabels.end())
        label = it->second;
    if (label == values_.overview)
      setFrameScript(f, [this] { overviewSetUp(); });
    else
      setFrameScript(f, [this, label] { closeUpSetUp(label); });
  }
}

// ---- start and views

void Room1Engine::overviewSetUp() {
  stop();
  piece("stop_panel").setVisible(false);
  // No view to go back from.
  piece("back_btn").setVisible(false);
  // Only on the first showing: a second start would free the slots of items already held and ask
  // for the timer again.
  if (!flag("d13")) startFunc();
  auto it = values_.views.find(values_.overview);
  if (it != values_.views.end() && it->second) it->second(*this);
}

void Room1Engine::startFunc() {
  setFlag("d13");
  inv_.start();  // every slot free; both arrows dimmed under their blockers
  if (shell::Main* m = shellOf(*this)) m->startLevelTimer(values_.level, *this);
}

void Room1Engine::closeUpSetUp(const std::string& label) {
  stop();
  // The end view returns from this branch, so a step listed for it in values_.views is not run.
  if (label == values_.endView) {
    // The ending leaves nothing to go back to.
    piece("back_btn").setVisible(false);
    complete();
    return;
  }
  Clip& back = piece("back_btn");
  back.setVisible(true);
  back.setHandCursor(true);
  back.on(Ev::Click, this, "backFunc", [this](PointerEvent&) { showView(values_.overview); });
  int frame = currentFrame();
  auto it = values_.views.find(label);
  if (it != values_.views.end() && it->second && currentFrame() == frame) it->second(*this);
}

void Room1Engine::showView(const std::string& label) {
  if (!frameOf(label)) {
    std::fprintf(stderr, "vaultmere: room %s has no view '%s'\n", designName().c_str(),
                 label.c_str());
    return;
  }
  gotoAndStop(label);
}

// ---- the bar

Clip& Room1Engine::icon(int k) {
  if (!inv_.attached()) return stage().standIn();
  return inv_.icon(k);
}

void Room1Engine::wirePickup(Clip& c, Ev ev) {
  c.setHandCursor(true);
  c.on(ev, this, "addToInventory", [this](PointerEvent& e) { addToInventory(*e.currentTarget); });
}

void Room1Engine::wireTarget(Clip& c, Ev ev) {
  c.setHandCursor(true);
  c.on(ev, this, "hitObject", [this](PointerEvent& e) { hitObject(*e.currentTarget); });
}

void Room1Engine::addToInventory(Clip& pickup) {
  pickup.setVisible(false);
  int k = 0;
  // A pick-up named tak7 gives item 7. Another prefix leaves 0, and a number missing from
  // values_.items is reported and puts nothing in the bar, though the pick-up is already hidden.
  if (pickup.name().rfind("tak", 0) == 0) k = stage::trailingNumber(pickup.name()).value_or(0);
  bool known = false;
  for (int i : values_.items) known = known || i == k;
  if (!known) {
    std::fprintf(stderr, "vaultmere: room %s: pick-up '%s' gives no item\n", designName().c_str(),
                 pickup.name().c_str());
    return;
  }
  // Holds the room while the step below runs, in case that step makes the shell drop it.
  auto keep = shared_from_this();
  placeObj(k);
  auto it = values_.pickedUp.find(k);
  if (it != values_.pickedUp.end() && it->second) it->second(*this);
}

void Room1Engine::placeObj(int k) {
  if (held(k)) return;  // one icon, one slot
  Clip& ic = icon(k);
  if (!inv_.addstorage(ic, k)) return;
  wireTarget(ic, Ev::Press);
}

void Room1Engine::removeItem(int k) {
  if (!held(k)) return;
  inv_.remove(k);
}

// ---- the press handler

void Room1Engine::fillnull() {
  if (!inv_.attached()) return;
  for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
  for (int k : values_.items) icon(k).clearGlow();
}

void Room1Engine::hitObject(Clip& pressed) {
  auto keep = shared_from_this();
  if (dummy_) fillnull();
  pressed.setGlow(values_.glow);
  dummy_ = true;
  dummyName_ = pressed.name();
  const std::string& name = pressed.name();
  // Rows are tried in order and the first that fits wins, so a conditional row must stand before a
  // general one for the same control: if the first row's condition fails, the second gets the
  // press. With no fitting row the press still leaves its glow and dummyName_.
  for (auto& row : values_.rows) {
    if (row.control != name) continue;
    if (row.when && !row.when(*this)) continue;
    // An item that has left the bar is used no more, whatever its arm flag.
    if (row.uses && !held(row.uses)) continue;
    if (row.act) row.act(*this, pressed);
    return;  // one row per press
  }
}

// ---- panels

bool Room1Engine::panelFlag(int p) const { return flag("tw" + std::to_string(p)); }

void Room1Engine::openPanel(int p) {
  if (p < 1 || size_t(p) > values_.panels.size()) return;
  const Room1Panel& row = values_.panels[size_t(p) - 1];
  // With panel 1 open, openPanel(2) sets tw2 but moves nothing. Closing panel 1 then clears both
  // flags, so panel 2 has to be opened again to appear.
  bool other = false;
  for (size_t q = 1; q <= values_.panels.size(); ++q)
    if (int(q) != p && panelFlag(int(q))) other = true;
  setFlag("tw" + std::to_string(p));
  piece("stop_panel").setVisible(true);
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(true);
  if (other) return;  // the open panel stays; this one waits parked
  Clip& panel = piece(row.name);
  stage::TweenSpec t;
  t.to = {{stage::Prop::X, row.open.x}, {stage::Prop::Y, row.open.y}};
  if (row.scaleToOne) {
    t.to.push_back({stage::Prop::ScaleX, 1});
    t.to.push_back({stage::Prop::ScaleY, 1});
  }
  t.ms = 500;
  stage().tween(panel, std::move(t));
  // The number at the end of the button's name chooses the panel to park, so it must match p: a
  // button ending in 2 closes panel 2. A name with no number gives 0, which moves no panel.
  panel.at(row.close).on(Ev::Click, this, "closFunc", [this](PointerEvent& e) {
    closFunc(stage::trailingNumber(e.currentTarget->name()).value_or(0));
  });
}

void Room1Engine::closFunc(int p) { closeAll(p); }

void Room1Engine::closeAll(int p) {
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  fillnull();
  piece("stop_panel").setVisible(false);
  for (size_t q = 1; q <= values_.panels.size(); ++q) setFlag("tw" + std::to_string(q), false);
  // Checked only here, so a number out of range still clears the glows, the covers and the twN
  // flags.
  if (p < 1 || size_t(p) > values_.panels.size()) return;
  const Room1Panel& row = values_.panels[size_t(p) - 1];
  stage::TweenSpec t;
  t.to = {{stage::Prop::X, row.parked.x}, {stage::Prop::Y, row.parked.y}};
  t.ms = 500;
  stage().tween(piece(row.name), std::move(t));
}

// ---- completion

void Room1Engine::complete() {
  // Once per room, however often the last view is shown.
  if (completed_) return;
  completed_ = true;
  setFlag("completed");
  shell::Main* m = shellOf(*this);
  if (m) {
    m->options().setVisible(false);
    m->scoreFunc(values_.level);
    m->incFunc();
  }
  // If a room of another engine is current by then, current() gives null and the hook does
  // nothing.
  after(values_.endDelay, [this] {
    // endfnn: the hook of whichever room is current.
    if (Room1Engine* r = current(*this)) r->tweeningFunc();
  });
}

void Room1Engine::tweeningFunc() {
  shell::Main* m = shellOf(*this);
  if (!m) return;
  // From here on only the shell is used, not the room, which may be gone after this call.
  m->removeBgFun();
  m->showScreen("escapepage");
}

}  // namespace rooms
