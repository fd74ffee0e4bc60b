/*
 * Runs a room as a set of labelled frames: entering a frame fires its script, which sets the back
 * button, records the parent view and, on frame 1, wires the overview's clips. A pick-up press
 * sets the item's n flag and stores its icon in the bar; a press on that icon selects the item and
 * sets its hi flag; a press on a target then looks for the first use row that fits flag, view and
 * target. init() must attach the bar before the icons are made, and the first pass through
 * initfun() starts the bar and the level timer.
 */
#include "rooms/engines/block_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms::block {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

shell::Main* shellOf(const Clip& c) { return c.stage().rootAs<shell::Main>(); }

// The number after a prefix ("object12" after "object"); 0 otherwise.
int numberAfter(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return 0;
  std::string rest = name.substr(prefix.size());
  // At most six digits are read, so std::stoi cannot overflow. "object12" read with the prefix
  // "obj" leaves "ect12", which is not all digits, and gives 0: a pick-up's name is not taken for
  // an icon's.
  if (rest.empty() || rest.size() > 6 ||
      !std::all_of(rest.begin(), rest.end(), [](unsigned char ch) { return std::isdigit(ch); }))
    return 0;
  return std::stoi(rest);
}

const stage::Glow kIconGlow{0xFFFFFF, 1, 5, 5, 4, 4};  // glow
const stage::Glow kSlotGlow{0xFFFFFF, 1, 7, 7, 5, 5};  // glow1

const char* kPieces[] = {"back_btn", "panel_stop_mc", "inventory", "prev_inv",
                         "next_inv", "up_hit",        "down_hit"};

engine::InventoryNames names() {
  engine::InventoryNames n;
  n.slot = "block";
  n.icon = "obj";
  n.free = "free";
  n.objId = "objectId";
  n.id = "id";
  n.refid = "blockid";
  return n;
}

engine::InventoryLayout layout() {
  engine::InventoryLayout l;
  l.slots = 15;
  l.perPage = 5;
  l.iconRest = {420, -300};
  return l;
}

}  // namespace

BlockRoom::BlockRoom(Values values) : values_(std::move(values)), inv_(names(), layout()) {
  for (int k = 1; k <= values_.items; ++k) declare("n" + std::to_string(k));
  for (size_t k = 1; k <= values_.useList.size(); ++k) declare("hi" + std::to_string(k));
  for (auto& n : values_.notes) declare(n.flag);
  for (auto& t : values_.takeOuts) declare(t.guard);
  for (auto& f : values_.flags) declare(f);
  setFlag("begin", false);
  setFlag("pc", false);
  set("num", 0);
}

// Keeps a flag that already exists, so the same name may stand in several of the room's lists, and
// an empty name is skipped.
void BlockRoom::declare(const std::string& flag) {
  if (!flag.empty() && !hasVar(flag)) setFlag(flag, false);
}

BlockRoom* BlockRoom::current(const Clip& any) {
  shell::Main* m = shellOf(any);
  // The cast gives null when the room on show runs another engine, so callers must test the
  // result.
  return m ? dynamic_cast<BlockRoom*>(&m->bgClip()) : nullptr;
}

BlockRoom* BlockRoom::of(const Clip& prop) {
  for (Clip* p = prop.parent(); p; p = p->parent())
    if (auto* r = dynamic_cast<BlockRoom*>(p)) return r;
  return current(prop);
}

Clip& BlockRoom::piece(const std::string& name) { return at(name); }

Clip* BlockRoom::memberClip(const std::string& name) {
  if (!hud_) return nullptr;
  for (const char* p : kPieces)
    if (name == p) return hud_->find(name);
  return nullptr;
}

std::optional<stage::Value> BlockRoom::member(const std::string& name) const {
  // What Clip itself answers comes first; the names below are computed only when it has nothing. A
  // back stack of bg1 and bg2 reads as "bg1,bg2".
  if (auto v = Clip::member(name)) return v;
  if (name == "backarray") {
    std::string s;
    for (auto& e : backarray_) s += (s.empty() ? "" : ",") + e;
    return stage::Value(s);
  }
  if (name == "dummy") return stage::Value(dummy_ ? dummy_->name() : std::string());
  return std::nullopt;
}

// ---- set-up

void BlockRoom::init() {
  hud_ = find("hud");
  Clip* bar = hud_ ? hud_->find("inventory") : nullptr;
  if (!bar) {
    std::fprintf(stderr,
                 "vaultmere: room %s has no inventory bar: place child 'hud' "
                 "(design block_hud) on every frame\n",
                 designName().c_str());
  } else {
    engine::Arrows arrows{&piece("next_inv"), &piece("prev_inv"), &piece("down_hit"),
                          &piece("up_hit")};
    inv_.attach(*bar, arrows, *this, std::make_unique<engine::NeverPage>());
    makeIcons();
  }
  bindViews();
}

void BlockRoom::makeIcons() {
  Clip& bar = inv_.bar();
  for (int k = 1; k <= values_.items; ++k) {
    std::string name = "obj" + std::to_string(k);
    // An icon the scene has already placed in the bar is kept as it is.
    if (bar.find(name)) continue;
    std::string own = designName() + "_obj" + std::to_string(k);
    // The room's own design for the item is preferred; without one the generic icon is used, with
    // the item number as its caption so that items can be told apart.
    bool hasOwn = stage().scenes().find(own) != nullptr;
    auto ic = stage().make(hasOwn ? own : "engine_icon", name);
    if (!hasOwn) ic->setCaption(std::to_string(k));
    // Icons wait in a row 90 apart: with the rest point at x 420, icon 3 stands at 420 + 180 =
    // 600.
    ic->setPos(inv_.layout().iconRest.x + 90.0 * (k - 1), inv_.layout().iconRest.y);
    bar.addChild(ic);
  }
}

void BlockRoom::bindViews() {
  // Every frame first gets a plain stop, so one without a view row still holds. The rows then
  // replace that script on their own frames.
  for (int f = 1; f <= totalFrames(); ++f) setFrameScript(f, [this] { stop(); });
  for (auto& row : values_.views) {
    if (!frameOf(row.label)) {
      std::fprintf(stderr, "vaultmere: room %s has no frame labelled '%s' for its view row\n",
                   designName().c_str(), row.label.c_str());
      continue;
    }
    // The script keeps a reference to the row, so values_.views must not be resized or reassigned
    // once the views are bound.
    setFrameScript(row.label, [this, &row] { viewSetUp(row); });
  }
}

// Hold the frame, show or hide the back button, push the parent, wire the
// overview's pieces, then the room's own steps.
void BlockRoom::viewSetUp(const View& row) {
  stop();
  int frame = currentFrame();
  change_frame(row.label);
  // The parent is pushed at entry, also when the view is reached by going back, so the top of the
  // stack is the parent of the view just entered.
  if (!row.parent.empty()) backarray_.push_back(row.parent);
  if (frame == 1) {
    Clip& back = piece("back_btn");
    back.setHandCursor(true);
    back.on(Ev::Press, this, "back_fun", [this](PointerEvent&) { back_fun(); });
    for (size_t k = 1; k <= values_.zoom.size(); ++k) {
      Clip& h = at("hit" + std::to_string(k));
      h.setHandCursor(true);
      h.on(Ev::Press, this, "hitfun", [this](PointerEvent& e) { hitfun(*e.currentTarget); });
    }
    initfun();
  }
  // The room's own steps are skipped if the steps before them ended the room or moved it to
  // another frame; otherwise they would act on clips of a view no longer shown.
  if (row.setUp && alive() && currentFrame() == frame) row.setUp(*this);
}

void BlockRoom::change_frame(const std::string& label) { backBtnVisible(label != "bg1"); }

void BlockRoom::backBtnVisible(bool shown) { piece("back_btn").setVisible(shown); }

// ---- start

void BlockRoom::initfun() {
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  // The overview is entered again after each close-up. From here on the steps run once, so a
  // return neither restarts the timer nor resets the bar and the selection.
  if (flag("begin")) return;
  setFlag("begin");
  dummy_ = nullptr;
  piece("panel_stop_mc").setVisible(false);
  inv_.start();
  if (shell::Main* m = shellOf(*this)) m->startLevelTimer(values_.level, *this);
  for (int k = 1; k <= values_.items; ++k) {
    Clip& ic = icon(k);
    ic.setHandCursor(true);
    ic.on(Ev::Press, this, "addobj", [this](PointerEvent& e) { addobj(*e.currentTarget); });
  }
}

// ---- views

void BlockRoom::showView(const std::string& label) {
  if (!frameOf(label)) {
    std::fprintf(stderr, "vaultmere: room %s has no view '%s'\n", designName().c_str(),
                 label.c_str());
    return;
  }
  gotoAndStop(label);
}

void BlockRoom::hitfun(Clip& hotspot) {
  int k = numberAfter(hotspot.name(), "hit");
  // Hotspots count from 1 and the list from 0: hit3 opens zoom[2]. A name without a valid number
  // does nothing.
  if (k < 1 || size_t(k) > values_.zoom.size()) return;
  showView(values_.zoom[size_t(k) - 1]);
}

void BlockRoom::back_fun() {
  if (backarray_.empty()) return;
  // The label is copied and popped before the view is shown, because the new view's script may
  // push onto the same stack.
  std::string label = backarray_.back();
  backarray_.pop_back();
  showView(label);
}

// ---- the bar

Clip& BlockRoom::icon(int k) {
  // With no bar attached the caller still gets a clip to work on, so the code here need not test
  // for a missing icon.
  if (!inv_.attached()) return stage().standIn();
  return inv_.icon(k);
}

Clip& BlockRoom::panel(int p) { return at("panel" + std::to_string(p)); }

void BlockRoom::wirePickup(Clip& p) {
  p.setHandCursor(true);
  p.on(Ev::Press, this, "addinv", [this](PointerEvent& e) { addinv(*e.currentTarget); });
}

void BlockRoom::wireTarget(Clip& t) {
  t.setHandCursor(true);
  t.on(Ev::Press, this, "hitfunction", [this](PointerEvent& e) { hitfunction(*e.currentTarget); });
}

void BlockRoom::addinv(Clip& pickup) {
  pickup.setVisible(false);
  int k = numberAfter(pickup.name(), "object");
  if (k < 1 || k > values_.items) {
    std::fprintf(stderr, "vaultmere: room %s: pick-up '%s' names no item of 1..%d\n",
                 designName().c_str(), pickup.name().c_str(), values_.items);
    return;
  }
  // A pick-up whose press arrives twice (or a second copy of it) gives the
  // item once.
  if (flag("n" + std::to_string(k))) return;
  setFlag("n" + std::to_string(k));
  for (auto& n : values_.notes)
    if (n.item == k) setFlag(n.flag);
  for (auto& t : values_.takeOuts) {
    // All rows are looked at, not only those triggered by item k. The guard is set even when
    // takeOut() finds the item not held, so a row gets one chance only.
    if (flag("n" + std::to_string(t.trigger)) && !flag(t.guard)) {
      setFlag(t.guard);
      takeOut(t.item);
    }
  }
  // takeOut() empties a slot without shifting the rest, so the bar rearranges its items before the
  // new one is stored.
  move_inv();
  addinventory(icon(k), k);
}

void BlockRoom::addinventory(Clip& ic, int k) {
  // The icon is shown only when the bar accepted it; a refused one stays as it was.
  if (!inv_.addstorage(ic, k)) return;
  ic.setVisible(true);
}

bool BlockRoom::takeOut(int k) {
  if (!inv_.held(k)) return false;
  int s = inv_.slotOf(k);
  // The glows belong to the item: its slot will soon hold another.
  if (s >= 1 && s <= inv_.slotCount()) inv_.slot(s).clearGlow();
  icon(k).clearGlow();
  icon(k).setVisible(false);
  inv_.setSlot(s, false, 0);
  return true;
}

void BlockRoom::move_inv() {
  // A glow marks an item, so it travels with the item the bar moves.
  int glowing = 0;
  // The glow is read as an item number before the bar moves anything. If item 4 glows in slot 3
  // and ends up in slot 2, slot 3 is cleared and slot 2 is lit; if it is no longer held, no slot
  // glows.
  for (int i = 1; i <= inv_.slotCount(); ++i)
    if (inv_.slot(i).glow()) glowing = inv_.itemIn(i);
  inv_.move_inv();
  if (glowing) {
    for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
    int s = inv_.slotOf(glowing);
    if (inv_.held(glowing)) inv_.slot(s).setGlow(kSlotGlow);
  }
}

// Clears only the glows. The selected icon in dummy_ and the hi flags stay as they are.
void BlockRoom::fillnull() {
  if (!inv_.attached()) return;
  for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
  for (int k = 1; k <= values_.items; ++k) icon(k).clearGlow();
}

void BlockRoom::fixed() {
  dummy_ = nullptr;
  set("dummy", std::string());
}

int BlockRoom::useEntry(int item) const {
  // The result is the place in the list, not the item: with a use list of 4, 9 item 9 gives 2 and
  // so belongs to flag hi2.
  for (size_t j = 0; j < values_.useList.size(); ++j)
    if (values_.useList[j] == item) return int(j) + 1;
  return 0;
}

// The index is written only on a match and counts from 1 to fit the panel names, so a caller must
// set it beforehand.
const Panel* BlockRoom::panelOf(int item, int* index) const {
  for (size_t j = 0; j < values_.panels.size(); ++j) {
    if (values_.panels[j].item == item) {
      *index = int(j) + 1;
      return &values_.panels[j];
    }
  }
  return nullptr;
}

void BlockRoom::addobj(Clip& ic) {
  int k = numberAfter(ic.name(), "obj");
  // An icon no slot holds (never placed, or taken out) is no item.
  if (!inv_.held(k)) return;
  fillnull();
  ic.setGlow(kIconGlow);
  inv_.slot(inv_.slotOf(k)).setGlow(kSlotGlow);
  dummy_ = &ic;
  set("dummy", ic.name());
  set("num", k);
  ic.set("id", k);
  int entry = useEntry(k);
  // Selecting an item clears the other use flags. An item outside the use list has entry 0, which
  // matches no j, so all of them become false.
  for (size_t j = 1; j <= values_.useList.size(); ++j)
    setFlag("hi" + std::to_string(j), int(j) == entry);
  int p = 0;
  // While pc is set a panel is already open; another panel item is then selected but its panel
  // stays away.
  if (panelOf(k, &p) && !flag("pc")) {
    setFlag("pc");
    openPanel_ = p;
    ic.setVisible(false);
    if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(true);
    piece("panel_stop_mc").setVisible(true);
    Clip& pn = panel(p);
    // Panels are opened and closed by moving them between two points, not by their visibility.
    pn.setPos(values_.panelOpen.x, values_.panelOpen.y);
    pn.at("close" + std::to_string(p))
        .on(Ev::Press, this, "close" + std::to_string(p),
            [this, p](PointerEvent&) { closePanel(p); });
  }
}

void BlockRoom::closePanel(int p) {
  // Only the open panel's own button closes it.
  if (!flag("pc") || openPanel_ != p || p < 1 || size_t(p) > values_.panels.size()) return;
  const Panel& row = values_.panels[size_t(p) - 1];
  setFlag("pc", false);
  openPanel_ = 0;
  Clip& ic = icon(row.item);
  // The reward's pick-up took the panel item out; its icon stays hidden.
  if (!flag(row.reward) && inv_.held(row.item)) {
    ic.setVisible(true);
    ic.setScaleX(1);
    ic.setScaleY(1);
    ic.setAlpha(1);
    if (!row.content.empty() && panel(p).at_path(row.content).currentFrame() == 2)
      ic.gotoAndStop(2);
  }
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  fillnull();
  Clip& pn = panel(p);
  pn.setPos(values_.panelClosed.x, values_.panelClosed.y);
  piece("panel_stop_mc").setVisible(false);
}

void BlockRoom::hitfunction(Clip& target) {
  // The cover is visible while a panel is open, and targets behind it must not react.
  if (piece("panel_stop_mc").visible()) return;
  std::string view = currentLabel();
  // An effect may take this room off the stage. The extra owner keeps the object, and with it the
  // row being run, until the function returns.
  auto keep = shared_from_this();
  // The order of the rows matters: the first one that passes every test runs its effects and ends
  // the search, so a special case must stand before a general one.
  for (auto& row : values_.uses) {
    if (!flag(row.flag) || row.view != view) continue;
    if (!row.target.empty() && target.name() != row.target) continue;
    // The use flags outlive a use; the item they name must still be held.
    int entry = numberAfter(row.flag, "hi");
    if (entry >= 1 && size_t(entry) <= values_.useList.size() &&
        !inv_.held(values_.useList[size_t(entry) - 1]))
      continue;
    if (row.when && !row.when(*this, target)) continue;
    if (row.effects) row.effects(*this, target);
    return;
  }
}

// ---- completion

void BlockRoom::complete() {
  if (completed_) return;
  // Set before anything else, so a second call cannot score the level or advance the progress
  // twice.
  completed_ = true;
  shell::Main* m = shellOf(*this);
  if (m) {
    m->options().setVisible(false);
    m->scoreFunc(values_.level);
    m->incFunc();
  }
  // The room's own delay: it runs whatever view is shown by then.
  after(values_.escapeDelay, [this] {
    if (shell::Main* sh = shellOf(*this)) sh->showScreen("escapepage");
  });
}

void BlockRoom::interAd() {
  if (shell::Main* m = shellOf(*this)) m->interAdFun();
}

}  // namespace rooms::block
