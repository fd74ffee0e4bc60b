/*
 * Runs a room whose items are steered by flags: nK once taken, hK when armed or its panel opened,
 * miK when due for removal. Frame scripts wire the overview or a close-up as it is entered.
 * Pick-ups go through addfun() into the bar, a press on an icon arms a use item or opens a panel,
 * and used() takes an item out again. Storing and removing are followed by followGlow(), which
 * keeps the slot glow off other items. Going back takes effect after a delay, and the end frame
 * scores the level and leads to the level-complete screen.
 */
#include "rooms/engines/flag_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms::flag {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

shell::Main* shellOf(const Clip& c) { return c.stage().rootAs<shell::Main>(); }

// The number after a prefix ("object12"), else the name's trailing number.
int numberAfter(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) == 0) {
    std::string rest = name.substr(prefix.size());
    if (!rest.empty() &&
        std::all_of(rest.begin(), rest.end(), [](unsigned char ch) { return std::isdigit(ch); }))
      return std::stoi(rest);
  }
  // Names that do not fit the prefix still count by their last digits: "object12" read with the
  // prefix "obj" fails the digit test above and gives 12 here. Without a trailing number the
  // result is 0, which is no item.
  return stage::trailingNumber(name).value_or(0);
}

const char* kPieces[] = {"back_btn", "panel_mc", "inventory", "next_inv",
                         "prev_inv", "next_hit", "prev_hit",  "invent_mc"};

}  // namespace

// The bar's layout reads values_.slots, and members are initialised in the order the class
// declares them, so values_ must be declared before inv_.
FlagRoom::FlagRoom(Values values)
    : values_(std::move(values)),
      inv_(engine::InventoryNames{"pos", "obj", "free", "objectId"},
           engine::InventoryLayout{values_.slots, 5}) {
  for (int k = 1; k <= values_.items; ++k) {
    std::string n = std::to_string(k);
    declare("n" + n);
    declare("h" + n);
    declare("mi" + n);
  }
  for (auto& f : values_.flags) declare(f);
  setFlag("gamestart", false);
  setFlag("ini", false);
  setFlag("panel", false);
}

void FlagRoom::declare(const std::string& flag) {
  if (!flag.empty() && !hasVar(flag)) setFlag(flag, false);
}

FlagRoom* FlagRoom::current(const Clip& any) {
  shell::Main* m = shellOf(any);
  return m ? dynamic_cast<FlagRoom*>(&m->bgClip()) : nullptr;
}

// The hud's pieces; each blocker stands inside its arrow.
static std::string piecePath(const std::string& name) {
  // The blockers are not direct children of the hud, so a lookup by their bare name has to be
  // turned into a path through the arrow.
  if (name == "next_hit") return "next_inv.next_hit";
  if (name == "prev_hit") return "prev_inv.prev_hit";
  return name;
}

Clip& FlagRoom::piece(const std::string& name) {
  // Without a hud the name is looked for on the room itself.
  if (hud_) return hud_->at_path(piecePath(name));  // a miss is recorded
  return at(name);
}

Clip* FlagRoom::memberClip(const std::string& name) {
  if (!hud_) return nullptr;
  for (const char* p : kPieces)
    if (name == p) return hud_->findPath(piecePath(name));
  return nullptr;
}

std::optional<stage::Value> FlagRoom::member(const std::string& name) const {
  if (auto v = Clip::member(name)) return v;
  if (name == "backArray") {
    std::string s;
    for (auto& e : backArray_) s += (s.empty() ? "" : ",") + e;
    return stage::Value(s);
  }
  // Both paging answers are false until init() has attached a bar, since paging_ is null before
  // that.
  if (name == "m1") return stage::Value(paging_ && paging_->m1());
  if (name == "m2") return stage::Value(paging_ && paging_->m2());
  return std::nullopt;
}

// ---- set-up

void FlagRoom::init() {
  hud_ = find("hud");
  Clip* bar = hud_ ? hud_->find("inventory") : nullptr;
  if (!bar) {
    std::fprintf(stderr,
                 "vaultmere: room %s has no inventory bar: place child 'hud' (design flag_hud) "
                 "on every frame\n",
                 designName().c_str());
  } else {
    engine::Arrows arrows{&piece("next_inv"), &piece("prev_inv"), &piece("next_hit"),
                          &piece("prev_hit")};
    auto rule = std::make_unique<FlagPaging>();
    // The plain pointer is taken before ownership of the rule passes to the inventory; it is valid
    // only as long as the inventory keeps that rule.
    paging_ = rule.get();
    inv_.attach(*bar, arrows, *this, std::move(rule));
    makeIcons();
  }
  bindViews();
  // The room's own set-up comes last, when the icons exist and the views are bound. It also runs
  // when the bar is missing.
  roomInit();
}

void FlagRoom::makeIcons() {
  Clip& bar = inv_.bar();
  for (int k = 1; k <= values_.items; ++k) {
    std::string name = "obj" + std::to_string(k);
    if (bar.find(name)) continue;
    std::string own = designName() + "_obj" + std::to_string(k);
    bool hasOwn = stage().scenes().find(own) != nullptr;
    auto ic = stage().make(hasOwn ? own : "engine_icon", name);
    if (!hasOwn) ic->setCaption(std::to_string(k));
    // Out of view, side by side and hidden, until a pick-up places it.
    ic->setPos(inv_.layout().iconRest.x + 90.0 * (k - 1), inv_.layout().iconRest.y);
    ic->setVisible(false);
    bar.addChild(ic);
  }
}

void FlagRoom::bindViews() {
  int frames = totalFrames();
  // This default holds frames that have no row; the scripts set below replace it.
  for (int f = 1; f <= frames; ++f) setFrameScript(f, [this] { stop(); });
  bool overviewBound = false;
  for (auto& row : values_.views) {
    auto f = frameOf(row.label);
    if (!f) {
      std::fprintf(stderr, "vaultmere: room %s has no frame labelled '%s'\n", designName().c_str(),
                   row.label.c_str());
      continue;
    }
    if (row.label == values_.overview) {
      overviewBound = true;
      // The script refers to the row inside values_.views, so that list must stay unchanged after
      // binding.
      setFrameScript(*f, [this, &row] { overviewSetUp(&row); });
    } else {
      setFrameScript(*f, [this, &row] { closeUpSetUp(row); });
    }
  }
  // An overview without a row of its own is wired all the same, with no extra steps to run.
  if (!overviewBound)
    if (auto f = frameOf(values_.overview)) setFrameScript(*f, [this] { overviewSetUp(nullptr); });
  // Bound last, so the end frame completes the level even if a view row carries the same label.
  if (auto f = frameOf(values_.endLabel))
    setFrameScript(*f, [this] {
      stop();
      complete();
    });
}

void FlagRoom::overviewSetUp(const View* row) {
  stop();
  int frame = currentFrame();
  // Must come before the room's own steps at the end, which may rely on a started bar and wired
  // icons.
  initfunction1();
  piece("back_btn").on(Ev::Click, this, "back_fun", [this](PointerEvent&) { back_fun(); });
  backBtnVisible(false);
  piece("panel_mc").setVisible(false);
  // A press on a shown blocker reaches its arrow too, and ends there.
  piece("next_inv").on(Ev::Press, this, "movenext_inv", [this](PointerEvent&) {
    if (!piece("next_hit").visible()) inv_.movenext_inv();
  });
  piece("prev_inv").on(Ev::Press, this, "moveprev_inv", [this](PointerEvent&) {
    if (!piece("prev_hit").visible()) inv_.moveprev_inv();
  });
  // The steps above may have ended the room or changed its view; the row's steps belong to this
  // frame alone.
  if (row && row->setUp && alive() && currentFrame() == frame) row->setUp(*this);
}

void FlagRoom::initfunction1() {
  for (size_t k = 1; k <= values_.bg1array.size(); ++k) {
    Clip& h = at("hit" + std::to_string(k));
    // The handler keeps its own copy of the label. hit2 opens the second entry, bg1array[1].
    std::string label = values_.bg1array[k - 1];
    h.setHandCursor(true);
    h.on(Ev::Press, this, "startfun1", [this, label](PointerEvent&) { showView(label); });
  }
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  // The hotspots above are wired at every visit to the overview; the timer, the bar and the icons
  // below only at the first.
  if (flag("gamestart")) return;
  piece("panel_mc").setVisible(false);
  if (shell::Main* m = shellOf(*this)) m->startLevelTimer(values_.level, *this);
  if (Clip* c = hud_ ? hud_->find("invent_mc") : nullptr) c->setVisible(false);
  setFlag("gamestart");
  // A flag of its own guards the bar, so its contents are not started afresh even if gamestart is
  // cleared and this part runs again.
  if (!flag("ini")) {
    inv_.start();
    setFlag("ini");
  }
  if (!inv_.attached()) return;
  for (int k = 1; k <= values_.items; ++k) {
    Clip& ic = icon(k);
    ic.setHandCursor(true);
    ic.on(Ev::Press, this, "inventobjfun",
          [this](PointerEvent& e) { inventobjfun(*e.currentTarget); });
  }
}

void FlagRoom::closeUpSetUp(const View& row) {
  stop();
  int frame = currentFrame();
  // Pushed on every entry, so the top of the stack is the parent of the close-up just shown,
  // whichever way it was reached.
  if (!row.parent.empty()) backArray_.push_back(row.parent);
  piece("back_btn").on(Ev::Click, this, "back_fun", [this](PointerEvent&) { back_fun(); });
  backBtnVisible(true);
  for (size_t k = 1; k <= values_.zoomarray.size(); ++k) {
    Clip* h = find("hits" + std::to_string(k));
    // A close-up need not hold all the hotspots; those absent from this frame are passed over, and
    // the numbers keep their meaning: hits3 opens zoomarray[2] wherever it stands.
    if (!h) continue;
    std::string label = values_.zoomarray[k - 1];
    h->setHandCursor(true);
    h->on(Ev::Press, this, "zoomshot2", [this, label](PointerEvent&) { showView(label); });
  }
  if (row.setUp && alive() && currentFrame() == frame) row.setUp(*this);
}

// ---- views

void FlagRoom::showView(const std::string& label) {
  if (!frameOf(label)) {
    std::fprintf(stderr, "vaultmere: room %s has no view '%s'\n", designName().c_str(),
                 label.c_str());
    return;
  }
  gotoAndStop(label);
}

void FlagRoom::back_fun() {
  // Each click takes one step back after the delay, so two quick clicks
  // take two steps.
  after(values_.backDelay, [this] {
    // The stack is read when the delay ends, not at the click, so an earlier click may have
    // emptied it by then.
    if (backArray_.empty()) return;
    // Copied and popped first, because the script of the view shown next may push its own parent.
    std::string label = backArray_.back();
    backArray_.pop_back();
    showView(label);
  });
}

void FlagRoom::backBtnVisible(bool shown) { piece("back_btn").setVisible(shown); }

// ---- inventory

Clip& FlagRoom::icon(int k) {
  if (!inv_.attached()) return stage().standIn();
  return inv_.icon(k);
}

Clip& FlagRoom::panelClip(int panel) { return at("panel" + std::to_string(panel) + "_mc"); }

void FlagRoom::wirePickup(Clip& p) {
  p.setHandCursor(true);
  p.on(Ev::Press, this, "addfun", [this](PointerEvent& e) { addfun(*e.currentTarget); });
}

void FlagRoom::addfun(Clip& pickup) {
  pickup.setVisible(false);
  int k = numberAfter(pickup.name(), "object");
  if (k < 1 || k > values_.items) {
    std::fprintf(stderr, "vaultmere: room %s: pick-up '%s' names no item of 1..%d\n",
                 designName().c_str(), pickup.name().c_str(), values_.items);
    return;
  }
  std::string n = "n" + std::to_string(k);
  // A second copy of a pick-up already taken gives nothing more.
  if (flag(n)) return;
  setFlag(n);
  // The item counts as taken even when there is no bar to hold it.
  if (!inv_.attached()) return;
  if (inv_.addstorage(icon(k), k)) icon(k).setVisible(true);
  // The new item may have landed in a slot that still glows for a removed one; the paging rule is
  // then asked again because the bar's contents changed.
  followGlow();
  if (paging_) paging_->check(inv_);
}

void FlagRoom::moveinventory() {
  for (int k = 1; k <= values_.items; ++k) {
    std::string n = std::to_string(k);
    if (!flag("mi" + n)) continue;
    // Only the removal flag goes: a use flag is the room's to clear, and a
    // panel item's mark of its opened panel lasts for the room's life.
    if (inv_.held(k)) {
      inv_.remove(k);
      // Done after each single removal, since the next one may shift the items again. A marked
      // item that is not held just loses its mark.
      followGlow();
    }
    setFlag("mi" + n, false);
  }
}

void FlagRoom::fillnull() {
  if (inv_.attached()) {
    for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
    for (int k = 1; k <= values_.items; ++k) icon(k).clearGlow();
  }
  glowing_ = 0;
  glowSlot_ = 0;
}

// Adds the glow and records item and slot, but does not clear an earlier glow; the callers do that
// first.
void FlagRoom::glowItem(int k) {
  icon(k).setGlow(values_.iconGlow);
  int s = inv_.slotOf(k);
  if (s >= 1 && s <= inv_.slotCount()) inv_.slot(s).setGlow(values_.slotGlow);
  glowing_ = k;
  glowSlot_ = s;
}

void FlagRoom::followGlow() {
  if (!glowSlot_ || !inv_.attached()) return;
  // Say item 4 glows in slot 3. If it moves to slot 2, the glow goes with it. If item 4 is removed
  // and slot 3 is empty, the glow stays, and it is cleared once item 7, say, turns up there.
  int now = inv_.itemIn(glowSlot_);
  if (now == glowing_) return;
  // The slot's glow marks an item: it moves with a glowing item that moved,
  // stays where a removed one was, and never lies on another item.
  if (inv_.held(glowing_)) {
    inv_.slot(glowSlot_).clearGlow();
    glowItem(glowing_);
  } else if (now != 0) {
    inv_.slot(glowSlot_).clearGlow();
    glowSlot_ = 0;
  }
}

bool FlagRoom::isUseItem(int k) const {
  return std::find(values_.useItems.begin(), values_.useItems.end(), k) != values_.useItems.end();
}

const PanelItem* FlagRoom::panelOf(int item) const {
  for (auto& p : values_.panels)
    if (p.item == item) return &p;
  return nullptr;
}

// Both are needed: the h flag can outlast the item, which may have left the bar by another way.
bool FlagRoom::armed(int k) const { return flag("h" + std::to_string(k)) && inv_.held(k); }

void FlagRoom::used(int k) {
  std::string n = std::to_string(k);
  setFlag("h" + n, false);
  // Removal goes through the mark: used(5) clears h5, sets mi5, and moveinventory() takes item 5
  // out and clears mi5. Other items marked by then leave in the same pass.
  setFlag("mi" + n);
  moveinventory();
}

void FlagRoom::wire(Clip& c, const std::string& key, std::function<void()> fn) {
  c.setHandCursor(true);
  c.on(Ev::Press, this, key, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

void FlagRoom::unwire(Clip& c, const std::string& key) {
  // Only the key given to wire() for the same event finds the handler, so the two calls must agree
  // on it.
  c.off(Ev::Press, this, key);
  c.setHandCursor(false);
}

void FlagRoom::inventobjfun(Clip& ic) {
  int k = numberAfter(ic.name(), "obj");
  if (!inv_.held(k)) return;  // an icon in no slot is no item
  fillnull();
  glowItem(k);
  // Only use items are disarmed. The h flag of a panel item says its panel has been opened and has
  // to survive later selections.
  for (int u : values_.useItems) setFlag("h" + std::to_string(u), false);  // objvarfunc
  if (isUseItem(k)) {
    setFlag("h" + std::to_string(k));
  } else if (const PanelItem* row = panelOf(k)) {
    // With a panel already open the item only glows. An item listed both for use and for a panel
    // is armed and opens nothing.
    if (!flag("panel")) openPanel(*row);
  }
}

void FlagRoom::openPanel(const PanelItem& row) {
  std::string p = std::to_string(row.panel);
  icon(row.item).setVisible(false);
  Clip& panel = panelClip(row.panel);
  panel.setVisible(true);
  if (values_.panelCover) piece("panel_mc").setVisible(true);
  setFlag("h" + std::to_string(row.item));
  panel.setPos(values_.panelAt.x, values_.panelAt.y);
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(true);
  int n = row.panel;
  panel.at("close" + p).setHandCursor(true);
  // The handler carries the panel's number, and closePanel() looks the row up again and checks
  // that this panel is the open one.
  panel.at("close" + p).on(Ev::Press, this, "close" + p + "func", [this, n](PointerEvent&) {
    closePanel(n);
  });
  // The open state is recorded before the room's hook runs, so a hook that closes the panel at
  // once finds it open.
  openItem_ = row.item;
  setFlag("panel");
  if (row.onOpen) row.onOpen(*this);
}

void FlagRoom::closePanel(int n) {
  const PanelItem* row = nullptr;
  for (auto& p : values_.panels)
    if (p.panel == n) row = &p;
  // Only the open panel's button closes it, once.
  if (!row || openItem_ != row->item || !flag("panel")) return;
  // A room's own close hook replaces the usual ending. It has to reach endPanel() itself, or the
  // panel flag stays set and no further panel opens.
  if (row->onClose)
    row->onClose(*this);
  else
    endPanel(row->item, true);
}

void FlagRoom::endPanel(int item, bool showIcon) {
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  fillnull();
  const PanelItem* row = panelOf(item);
  setFlag("panel", false);
  openItem_ = 0;
  piece("panel_mc").setVisible(false);
  if (row) panelClip(row->panel).setVisible(false);
  // An item used up while its panel was open is no longer held, and its icon must not come back.
  if (showIcon && inv_.held(item)) icon(item).setVisible(true);
}

// ---- completion

void FlagRoom::complete() {
  if (completed_) return;
  // Set first, so entering the end frame again does not score the level twice.
  completed_ = true;
  // The level is over: nothing of the room answers a press in the wait
  // before the level-complete screen (the back button would walk the player
  // into a room that then vanishes).
  setMouseChildren(false);
  shell::Main* m = shellOf(*this);
  if (m) {
    m->options().setVisible(false);
    m->scoreFunc(values_.level);
    m->incFunc();
  }
  after(values_.escapeDelay, [this] { tweeningFunc(); });  // endfnn
}

void FlagRoom::tweeningFunc() {
  // The screen can be asked for by name through call() as well as by the delay in complete();
  // whichever comes first shows it, the other does nothing.
  if (hooked_) return;
  hooked_ = true;
  if (shell::Main* m = shellOf(*this)) m->showScreen("escapepage");
}

void FlagRoom::interAd() {
  if (shell::Main* m = shellOf(*this)) m->interAdFun();
}

bool FlagRoom::call(const std::string& name) {
  // The engine's own names are tried before roomCall(), so a room cannot replace them. The comma
  // runs the function, which has no result, and then returns true.
  if (name == "moveinventory") return moveinventory(), true;
  if (name == "fillnull") return fillnull(), true;
  if (name == "tweeningFunc") return tweeningFunc(), true;
  if (name == "back_fun") return back_fun(), true;
  if (roomCall(name)) return true;
  std::fprintf(stderr, "vaultmere: room %s has no member function '%s'\n", designName().c_str(),
               name.c_str());
  return false;
}

}  // namespace rooms::flag
