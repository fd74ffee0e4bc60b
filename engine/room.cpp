/*
 * Runs a room from its value rows. The constructor declares the flags, init() attaches the
 * inventory bar and binds a set-up to each frame, and those set-ups wire the press handlers that
 * carry the play from then on. A pick-up puts an item on the bar, selectfn makes it the selection
 * or opens its panel, and hitfunction tries the selection on a target. These steps share dummy_,
 * glowItem_, openPanel_ and the flag `panelvar1`, which have to change together. The hud must be
 * found before its pieces are asked for.
 */
#include "engine/room.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

#include "shell/main.h"
#include "stage/stage.h"

namespace engine {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

shell::Main* shellOf(const Clip& c) { return c.stage().rootAs<shell::Main>(); }

// The number after a known prefix ("object12" after "object"), else the
// trailing number of the name.
int numberAfter(const std::string& name, const std::string& prefix) {
  // The rest after the prefix counts only if it is digits throughout: "object12" gives 12, while
  // "object_b3" fails here and goes on to the trailing number. A name with no number gives 0,
  // which no item or hotspot uses, since they count from 1.
  if (!prefix.empty() && name.rfind(prefix, 0) == 0) {
    std::string rest = name.substr(prefix.size());
    if (!rest.empty() &&
        std::all_of(rest.begin(), rest.end(), [](unsigned char ch) { return std::isdigit(ch); }))
      return std::stoi(rest);
  }
  return stage::trailingNumber(name).value_or(0);
}

}  // namespace

// values_ has been moved into place before inv_ reads its names and layout, because the class
// declares the two members in that order. Swapping the declarations would hand inv_ an
// unconstructed object.
Room::Room(RoomValues values) : values_(std::move(values)), inv_(values_.names, values_.layout) {
  for (int k = 1; k <= values_.items; ++k) declare(values_.words.taken + std::to_string(k));
  for (auto& u : values_.uses)
    for (int j : u.targets) declare("use" + std::to_string(j));
  for (auto& p : values_.panels)
    if (!p.guard.empty()) declare(p.guard);
  for (auto& r : values_.removals) {
    // freefun() builds the same default name, so both places must agree: a row with number 3 and
    // no guard uses `fr3`.
    declare(r.guard.empty() ? "fr" + std::to_string(r.number) : r.guard);
    if (!r.armedBy.empty()) declare(r.armedBy);
  }
  for (auto& c : values_.counted) {
    if (!c.counter.empty()) set(c.counter, 0);
    if (!c.completeFlag.empty()) declare(c.completeFlag);
  }
  for (auto& f : values_.flags) declare(f);
  setFlag("gameStart", false);
  setFlag("panelvar1", false);
  set("str1", 0);
}

void Room::declare(const std::string& flag) {
  // A flag that exists keeps its value, so two rows may name the same one.
  if (!flag.empty() && !hasVar(flag)) setFlag(flag, false);
}

Room* Room::current(const Clip& any) {
  shell::Main* m = shellOf(any);
  // Null both when the root is not the shell and when the shell's current clip is no engine room,
  // so callers must check.
  return m ? dynamic_cast<Room*>(&m->bgClip()) : nullptr;
}

Clip& Room::piece(const std::string& name) { return at(name); }

std::string Room::panelName(int panel) const {
  // A row's own clip name wins; without one, panel 4 becomes `panel4_mc` under the default words.
  for (auto& p : values_.panels)
    if (p.panel == panel && !p.clip.empty()) return p.clip;
  return values_.words.panel + std::to_string(panel) + values_.words.panelSuffix;
}

Clip* Room::memberClip(const std::string& name) {
  if (!hud_) return nullptr;
  const EngineWords& w = values_.words;
  const std::pair<const char*, const std::string*> pieces[] = {
      {"backbtn", &w.back},     {"stop_mc", &w.cover},   {"panel_stop", &w.panelCover},
      {"inventory", &w.bar},    {"next_inv", &w.next},   {"prev_inv", &w.prev},
      {"next_hit", &w.nextHit}, {"prev_hit", &w.prevHit}};
  // The reference name and the room's own name lead to the same child. The rest of this code can
  // therefore ask for "stop_mc" even where the room calls its cover something else.
  for (auto& [alias, own] : pieces)
    if (name == alias || name == *own) return hud_->find(*own);
  return nullptr;
}

std::optional<stage::Value> Room::member(const std::string& name) const {
  // The base clip's answer comes first, so a named value hides an engine list of the same name.
  // Lists are given as text joined by commas: 4 and 7 read "4,7".
  if (auto v = Clip::member(name)) return v;
  auto joined = [](const auto& list) {
    std::string s;
    for (auto& e : list) {
      if (!s.empty()) s += ",";
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, std::string>)
        s += e;
      else
        s += std::to_string(e);
    }
    return s;
  };
  if (name == "backArray") return stage::Value(joined(backArray_));
  if (name == "zoomarr") return stage::Value(joined(values_.zoomarr));
  if (name == "dummy") return stage::Value(dummy_ ? dummy_->name() : std::string());
  if (auto it = lists_.find(name); it != lists_.end()) return stage::Value(joined(it->second));
  return std::nullopt;
}

// ---- set-up

void Room::init() {
  // Has to come first: memberClip() answers null until hud_ is set, and the arrows below are
  // looked up as pieces of the hud.
  hud_ = find("hud");
  Clip* bar = hud_ ? hud_->find(values_.words.bar) : find(values_.words.bar);
  if (!bar) {
    std::fprintf(stderr,
                 "vaultmere: room %s has no inventory bar: place child 'hud' "
                 "(design engine_hud) on every frame\n",
                 designName().c_str());
  } else {
    Arrows arrows{&piece("next_inv"), &piece("prev_inv"), &piece("next_hit"), &piece("prev_hit")};
    auto rule = values_.paging ? values_.paging() : std::make_unique<PagesOfFive>();
    inv_.attach(*bar, arrows, *this, std::move(rule));
    makeIcons();
  }
  checkStacking();
  bindViews();
  // Last, so that a room's own steps find the icons made and the frame scripts bound, and can add
  // to them or replace them.
  roomInit();
}

void Room::makeIcons() {
  Clip& bar = inv_.bar();
  for (int k = 1; k <= values_.items; ++k) {
    std::string name = inv_.names().icon + std::to_string(k);
    // An icon already placed on the bar under this name is kept, which lets a scene lay out its
    // own.
    if (bar.find(name)) continue;
    std::string own = designName() + "_obj" + std::to_string(k);
    bool hasOwn = stage().scenes().find(own) != nullptr;
    auto ic = stage().make(hasOwn ? own : values_.iconDesign, name);
    // The shared design looks the same for each item, so the number is written on it; a room's own
    // design needs none.
    if (!hasOwn) ic->setCaption(std::to_string(k));
    // Side by side out of view, so that each can be told apart in a dump.
    ic->setPos(inv_.layout().iconRest.x + 90.0 * (k - 1), inv_.layout().iconRest.y);
    bar.addChild(ic);
  }
}

// Only reports on stderr and changes nothing. The order of the design's children is taken as their
// stacking order, so a child listed after `hud` would cover the covers.
void Room::checkStacking() {
  const stage::Design* d = design();
  if (!d) return;
  // The words go into the pattern as regex text, and the whole name must match: `panel12_mc`
  // passes, `panel_mc` does not.
  const std::regex panel(values_.words.panel + "[0-9]+" + values_.words.panelSuffix);
  auto named = [this](const std::string& n) {
    for (auto& p : values_.panels)
      if (!p.clip.empty() && p.clip == n) return true;
    return false;
  };
  bool afterHud = false;
  for (auto& c : d->children) {
    if (c.name == "hud") {
      afterHud = true;
      if (c.first != 1 || c.last != d->frames)
        std::fprintf(stderr, "vaultmere: %s:%d: room %s: 'hud' must be on every frame\n",
                     d->file.c_str(), c.line, d->name.c_str());
      continue;
    }
    if (afterHud && !std::regex_match(c.name, panel) && !named(c.name))
      std::fprintf(stderr,
                   "vaultmere: %s:%d: room %s: child '%s' comes after 'hud', so it lies over "
                   "the covers; only item panels belong there\n",
                   d->file.c_str(), c.line, d->name.c_str(), c.name.c_str());
  }
}

void Room::bindViews() {
  const stage::Design* d = design();
  int frames = totalFrames();
  // One slot more than there are frames, so that a frame number is its own index; slot 0 stays
  // unused. The pointers lead into values_.views and are captured by the frame scripts, so that
  // vector must not change after this.
  std::vector<const ViewRow*> byFrame(size_t(frames) + 1, nullptr);
  for (auto& row : values_.views) {
    int f = row.frame;
    // A label takes precedence over the row's frame number.
    if (!row.label.empty()) {
      auto lf = frameOf(row.label);
      if (!lf) {
        std::fprintf(stderr, "vaultmere: room %s has no frame labelled '%s' for its view row\n",
                     designName().c_str(), row.label.c_str());
        continue;
      }
      f = *lf;
    }
    if (f < 1 || f > frames) {
      std::fprintf(stderr, "vaultmere: room %s: a view row names frame %d of %d\n",
                   designName().c_str(), f, frames);
      continue;
    }
    // When two rows name the same frame, the later one replaces the earlier.
    byFrame[size_t(f)] = &row;
  }
  // Frame 1 is bound even without a row, since its set-up also starts the game and wires the
  // arrows; overviewSetUp() accepts null for that.
  setFrameScript(1, [this, row = byFrame[1]] { overviewSetUp(row); });
  for (int f = 2; f <= frames; ++f) {
    const ViewRow* row = byFrame[size_t(f)];
    if (!row) {
      if (d)
        std::fprintf(stderr, "vaultmere: room %s: frame %d has no view row; it only stops\n",
                     d->name.c_str(), f);
      setFrameScript(f, [this] { stop(); });
      continue;
    }
    setFrameScript(f, [this, row] { closeUpSetUp(*row); });
  }
}

void Room::overviewSetUp(const ViewRow* row) {
  stop();
  // Scheduled each time this set-up runs, not just the first; startGame() itself tells a first
  // start from a return.
  after(0, [this] { startGame(); });
  piece("next_inv").on(Ev::Press, this, "movenext_inv", [this](PointerEvent&) {
    inv_.movenext_inv();
  });
  piece("prev_inv").on(Ev::Press, this, "moveprev_inv", [this](PointerEvent&) {
    inv_.moveprev_inv();
  });
  // With six zoomarr entries and overviewHotspots 4, only `hit1` to `hit4` are wired here. The
  // other two still index zoomarr once their own view wires them.
  size_t hotspots =
      values_.overviewHotspots > 0 ? size_t(values_.overviewHotspots) : values_.zoomarr.size();
  for (size_t k = 1; k <= hotspots; ++k) wireHotspot(at(values_.words.hotspot + std::to_string(k)));
  if (!row) return;
  applyRules(*this, row->rules);
  // A rule may have discarded the room or sent it to another frame, and the extra steps are meant
  // for the overview alone.
  if (row->extra && alive() && currentFrame() == 1) row->extra(*this);
}

void Room::closeUpSetUp(const ViewRow& row) {
  stop();
  // Noted before the rules run, so that the check at the end can tell whether one of them changed
  // the view.
  int frame = currentFrame();
  // Pushed at each set-up of the view, also when it is reached by the back button, so the top
  // entry is this view's parent. A row without a parent pushes nothing and leaves an older entry
  // on top.
  if (!row.parent.empty()) backArray_.push_back(row.parent);
  piece("backbtn").on(Ev::Press, this, "backfun", [this](PointerEvent&) { backfun(); });
  for (auto& j : row.jumps) {
    Clip& h = at_path(j.hotspot);
    h.setHandCursor(true);
    std::string label = j.label;
    h.on(Ev::Press, this, j.hotspot + "fun", [this, label](PointerEvent&) { showView(label); });
  }
  for (int k : row.pickups) {
    Clip& p = at(values_.words.pickup + std::to_string(k));
    wirePickup(p);
    // The set-up runs again on a return to the view, so the taken flag decides whether the pick-up
    // shows.
    if (flag(values_.words.taken + std::to_string(k))) p.setVisible(false);
  }
  for (int j : row.targets) wireTarget(at(values_.words.target + std::to_string(j)));
  applyRules(*this, row.rules);
  // A rule may have moved the room on; the rest belongs to this view only.
  if (row.extra && alive() && currentFrame() == frame) row.extra(*this);
}

void Room::wirePickup(Clip& p) {
  p.setHandCursor(true);
  // addfun() gets the pressed clip from the event and reads K out of its name, so a clip wired
  // here must carry its item number in the name. Targets and hotspots work the same way.
  p.on(Ev::Press, this, "addfun", [this](PointerEvent& e) { addfun(*e.currentTarget); });
}

void Room::wireTarget(Clip& t) {
  t.setHandCursor(true);
  t.on(Ev::Press, this, "hitfunction", [this](PointerEvent& e) { hitfunction(*e.currentTarget); });
}

void Room::wireHotspot(Clip& h) {
  h.setHandCursor(true);
  h.on(Ev::Press, this, "hitfun", [this](PointerEvent& e) { hitfun(*e.currentTarget); });
}

void Room::wireCounted(Clip& p, const std::string& handler) {
  const CountedItem* c = nullptr;
  // The search runs on to the end, so the last row with this handler name counts. The handler
  // below keeps a pointer to that row, which lives as long as the room's values.
  for (auto& ci : values_.counted)
    if (ci.handler == handler) c = &ci;
  if (!c) {
    std::fprintf(stderr, "vaultmere: room %s has no counted item handled by '%s'\n",
                 designName().c_str(), handler.c_str());
    return;
  }
  p.setHandCursor(true);
  p.on(Ev::Press, this, handler, [this, c](PointerEvent& e) { addCounted(*c, *e.currentTarget); });
}

// ---- start

void Room::startGame() {
  // A prop may bring the room back here while a panel is open: the panel's
  // covers stay, or the view and the options button would be live under it.
  bool panelOpen = flag("panelvar1");
  if (!panelOpen)
    if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  // Some rooms use one clip for both covers. Hiding "stop_mc" would then also uncover the view
  // under an open panel, so it is skipped in that case; a separate cover can be hidden at any
  // time.
  if (!panelOpen || values_.words.cover != values_.words.panelCover)
    piece("stop_mc").setVisible(false);
  // What stands above runs at each return to the overview; what follows runs once per room, or the
  // timer would start again and the selection would be lost.
  if (flag("gameStart")) return;
  if (shell::Main* m = shellOf(*this)) m->startLevelTimer(values_.level, *this);
  clearGlows();
  piece("panel_stop").setVisible(false);
  setSelection(nullptr);
  inv_.start();
  setFlag("gameStart");
  for (int k = 1; k <= values_.items; ++k) {
    Clip& ic = icon(k);
    ic.setHandCursor(true);
    ic.on(Ev::Press, this, "selectfn", [this](PointerEvent& e) { selectfn(*e.currentTarget); });
  }
}

// ---- views

void Room::showView(const std::string& label) {
  // An unknown label leaves the room on its present view.
  if (!frameOf(label)) {
    std::fprintf(stderr, "vaultmere: room %s has no view '%s'\n", designName().c_str(),
                 label.c_str());
    return;
  }
  gotoAndStop(label);
}

void Room::hitfun(Clip& hotspot) {
  int k = numberAfter(hotspot.name(), values_.words.hotspot);
  if (k < 1 || size_t(k) > values_.zoomarr.size()) return;
  // Hotspot numbers start at 1 and the list at 0: `hit3` shows zoomarr[2].
  showView(values_.zoomarr[size_t(k) - 1]);
}

void Room::backfun() {
  // Runs before the empty check, so the room's hook is called even when there is no view to go
  // back to.
  if (values_.onBack) values_.onBack(*this);
  if (backArray_.empty()) return;
  std::string label = backArray_.back();
  // Popped before the move, because the view shown next may push a parent of its own. Say "desk"
  // has parent "bg1" and "drawer" has parent "desk": back from "drawer" pops "desk", whose set-up
  // pushes "bg1" for the next press.
  backArray_.pop_back();
  showView(label);
}

// ---- inventory

Clip& Room::icon(int k) {
  // Without a bar the callers get an inert clip, so they can set visibility or glow without a
  // check of their own.
  if (!inv_.attached()) return stage().standIn();
  return inv_.icon(k);
}

void Room::addfun(Clip& pickup) {
  pickup.setVisible(false);
  int k = numberAfter(pickup.name(), values_.words.pickup);
  if (k < 1 || k > values_.items) {
    std::fprintf(stderr, "vaultmere: room %s: pick-up '%s' names no item of 1..%d\n",
                 designName().c_str(), pickup.name().c_str(), values_.items);
    return;
  }
  // This flag, not the hidden clip, is what the view's set-up looks at when the player comes back.
  setFlag(values_.words.taken + std::to_string(k));
  inv_.addstorage(icon(k), k);
  inv_.move_inv();
}

// The pick-ups of one row share a single icon and slot. The first makes n 1 and stores the icon;
// the second makes n 2 and changes only the counter and the text. If countDown() has brought the
// count back to 0, the next pick-up stores the icon again.
void Room::addCounted(const CountedItem& c, Clip& pickup) {
  pickup.setVisible(false);
  int k = numberAfter(pickup.name(), c.pickupPrefix);
  int n = count(c.item) + 1;
  set(c.counter, n);
  setFlag(c.takenPrefix + std::to_string(k));
  // Compared for equality, so the flag is set on reaching the count, and countDown() does not
  // clear it.
  if (n == c.complete && !c.completeFlag.empty()) setFlag(c.completeFlag);
  if (!c.text.empty()) icon(c.item).at(c.text).setText(std::to_string(n));
  if (n <= 1) inv_.addstorage(icon(c.item), c.item);
  inv_.move_inv();
}

int Room::count(int item) const {
  for (auto& c : values_.counted)
    if (c.item == item) return static_cast<int>(get(c.counter).asNumber());
  return 0;
}

void Room::countDown(int item) {
  const CountedItem* c = countedOf(item);
  if (!c) return;
  // Stops at 0. Reaching 0 does not take the item off the bar; that needs removeItem().
  int n = std::max(0, count(item) - 1);
  set(c->counter, n);
  if (!c->text.empty()) icon(item).at(c->text).setText(std::to_string(n));
}

void Room::removeItem(int k) {
  if (!inv_.held(k)) return;
  bool wasSelected = dummy_ && dummy_ == inv_.bar().find(inv_.names().icon + std::to_string(k));
  if (wasSelected) setSelection(nullptr);
  // Saved now because clearGlows() sets glowItem_ to 0. If item 5 glows in slot 4 and an item
  // before it goes, the glow is cleared and set again on the slot that slotOf(5) gives afterwards.
  int glowing = glowItem_;
  inv_.remove(k);
  // The glow marks an item, not a slot number: after the bar closed up it
  // must not be left on a slot that now holds another item.
  if (glowing == k || wasSelected) {
    clearGlows();
  } else if (glowing) {
    // With a panel open there may be a glowing slot but no selection; then the icon must not start
    // to glow.
    bool withIcon = dummy_ != nullptr;
    clearGlows();
    glowItem(glowing, withIcon);
  }
}

void Room::freefun(int k) {
  const RemovalRow* row = nullptr;
  for (auto& r : values_.removals)
    if (r.number == k) row = &r;
  if (!row) {
    std::fprintf(stderr, "vaultmere: room %s has no freefun%d\n", designName().c_str(), k);
    return;
  }
  std::string guard = row->guard.empty() ? "fr" + std::to_string(k) : row->guard;
  // A call before the arming flag is set returns without touching the guard, so a later call can
  // still do the removal.
  if ((!row->armedBy.empty() && !flag(row->armedBy)) || flag(guard)) return;
  // Set whether or not the items are held. removeItem() skips those that are not, and the row will
  // not run for them again.
  setFlag(guard);
  for (int item : row->items) removeItem(item);
}

// ---- selection, use, panels

void Room::clearGlows() {
  if (inv_.attached()) {
    for (int k = 1; k <= values_.items; ++k) icon(k).clearGlow();
    for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
  }
  glowItem_ = 0;
}

void Room::glowItem(int k, bool withIcon) {
  int s = inv_.slotOf(k);
  if (withIcon) icon(k).setGlow(values_.glow);
  // An item with no slot in range gets no slot glow, yet it is still remembered in glowItem_.
  if (s >= 1 && s <= inv_.slotCount())
    inv_.slot(s).setGlow(values_.slotGlow.value_or(values_.glow));
  glowItem_ = k;
}

void Room::setSelection(Clip* ic) {
  // The pointer and the named value "dummy" are changed only here, so that rules reading the name
  // agree with the engine.
  dummy_ = ic;
  set("dummy", ic ? ic->name() : std::string());
}

const PanelRow* Room::panelRowOf(int item) const {
  for (auto& p : values_.panels)
    if (p.item == item) return &p;
  return nullptr;
}

const CountedItem* Room::countedOf(int item) const {
  for (auto& c : values_.counted)
    if (c.item == item) return &c;
  return nullptr;
}

void Room::selectfn(Clip& ic) {
  int k = numberAfter(ic.name(), inv_.names().icon);
  // An icon that stands in no slot (never taken, or removed) is no item.
  if (!inv_.held(k)) return;
  clearGlows();
  setSelection(nullptr);
  glowItem(k, true);
  setSelection(&ic);
  // hitfunction() reads the item number back from this value on the icon, so it must be set before
  // the selection can be used on a target.
  ic.set(inv_.names().id, k);
  const PanelRow* row = panelRowOf(k);
  // While a panel is open, pressing another panel item selects it but opens no second panel;
  // openPanel_ holds one number only.
  if (row && !flag("panelvar1")) openPanelOf(*row);
}

void Room::slidePanel(Clip& panel, stage::Point to) {
  // A new slide takes over from one still running (reopened while closing).
  stage::TweenSpec t;
  t.to = {{stage::Prop::X, to.x}, {stage::Prop::Y, to.y}};
  t.ms = values_.motion.ms;
  stage().tween(panel, std::move(t));
}

void Room::openPanelOf(const PanelRow& row) {
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(true);
  piece("panel_stop").setVisible(true);
  // The slot keeps its glow although nothing is selected: glowItem_ still names the item whose
  // panel is open.
  if (!values_.panelItemsStaySelected) setSelection(nullptr);
  setFlag("panelvar1");
  openPanel_ = row.panel;
  // The icon is away while its panel shows; closePanel() brings it back if the item is still held
  // and no removal applies.
  icon(row.item).setVisible(false);
  std::string p = std::to_string(row.panel);
  Clip& panel = at(panelName(row.panel));
  panel.setVisible(true);
  slidePanel(panel, values_.motion.open);
  int n = row.panel;
  // Panel 4 without a close name of its own listens on `close4` under the key "close4func".
  panel.at(row.close.empty() ? values_.words.close + p : row.close)
      .on(Ev::Click, this, "close" + p + "func", [this, n](PointerEvent&) { closePanel(n); });
}

void Room::closePanel(int n) {
  // Only the open panel's own button closes it, once: a second click while
  // it slides away finds no open panel.
  if (openPanel_ != n || !flag("panelvar1")) return;
  const PanelRow* row = nullptr;
  for (auto& p : values_.panels)
    if (p.panel == n) row = &p;
  if (!row) return;
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  Clip& panel = at(panelName(n));
  slidePanel(panel, values_.motion.closed);
  if (!values_.panelItemsStaySelected) setSelection(nullptr);
  piece("panel_stop").setVisible(false);
  setFlag("panelvar1", false);
  // The panel counts as closed before the onClose rules run, so a rule that asks finds `panelvar1`
  // false, and a further closePanel() for it returns at once.
  openPanel_ = 0;
  applyRules(*this, row->onClose);
  int k = row->item;
  // Asked after the onClose rules, so what they change can decide the removal. With guard `a5`,
  // the first close at which the condition holds sets `a5` and removes the item.
  if (row->removeWhen && (*row->removeWhen)(*this)) {
    if (!row->guard.empty() && !flag(row->guard)) {
      setFlag(row->guard);
      removeItem(k);
    } else if (row->guard.empty()) {
      removeItem(k);
    }
  } else if (inv_.held(k)) {
    // A removal function may have taken the item while the panel was open.
    icon(k).setVisible(true);
    icon(k).clearGlow();
  }
  // Takes away the slot glow left on during the panel. It does not touch dummy_, so an item that
  // stays selected loses only its glow.
  clearGlows();
}

void Room::hitfunction(Clip& target) {
  int j = numberAfter(target.name(), values_.words.target);
  set("str1", j);
  if (!dummy_) return;
  // Read once before the loop: an effect may clear or change the selection, and the remaining rows
  // must still be matched against the item that was used.
  int item = static_cast<int>(dummy_->get(inv_.names().id).asNumber());
  Act act{item, j, &target};
  // An effect may lead to the room being discarded. This reference keeps the object until the
  // function returns, so that alive() and the rows can still be read.
  auto keep = shared_from_this();
  bool acted = false;
  // The search does not stop at the first match. Each further row's condition is tested after the
  // effects of the rows before it, so the order of the rows matters.
  for (auto& row : values_.uses) {
    if (!alive()) return;
    if (row.item != item) continue;
    if (std::find(row.targets.begin(), row.targets.end(), j) == row.targets.end()) continue;
    if (!row.when(*this)) continue;
    acted = true;
    for (auto& e : row.effects) {
      if (!alive()) return;
      if (e) e(*this, act);
    }
  }
  // A press where no row acted also drops the selection, unless the room asks to keep it.
  if (acted || !values_.missKeepsSelection) stagefix();
}

void Room::stagefix() {
  clearGlows();
  setSelection(nullptr);
}

// ---- completion

void Room::complete() {
  if (completed_) return;
  // Set before any other step, so a second call, even one made from within these steps, does not
  // score the level twice.
  completed_ = true;
  setFlag("completed");
  piece("stop_mc").setVisible(true);
  shell::Main* m = shellOf(*this);
  if (m) m->options().setVisible(false);
  if (values_.hideBackAtCompletion) piece("backbtn").setVisible(false);
  if (m) {
    m->scoreFunc(values_.level);
    m->incFunc();
  }
  tweeningFunc();
}

void Room::tweeningFunc() {
  // Both complete() and a room's own call can get here; the first one schedules the page and later
  // ones do nothing, also while the delay is running.
  if (hooked_) return;
  hooked_ = true;
  after(values_.escapeDelay, [this] {
    // The shell is looked up when the delay ends, not when it is set.
    if (shell::Main* m = shellOf(*this)) m->showScreen("escapepage");
  });
}

void Room::interAd() {
  if (shell::Main* m = shellOf(*this)) m->interAdFun();
}

bool Room::call(const std::string& name) {
  if (name.rfind("freefun", 0) == 0) {
    // "freefun3" runs freefun(3) and counts as handled even if the room has no such row, as
    // freefun() reports that itself. Without a number the name falls through to the message at the
    // end.
    if (auto k = stage::trailingNumber(name)) {
      freefun(*k);
      return true;
    }
  }
  // The empty check keeps a room without a hook name from matching an empty request.
  // "tweeningFunc" works in any room, whatever its hook is called.
  if ((!values_.hook.empty() && name == values_.hook) || name == "tweeningFunc") {
    tweeningFunc();
    return true;
  }
  if (name == "stagefix") return stagefix(), true;
  if (name == "move_inv") return inv_.move_inv(), true;
  if (name == "startGame") return startGame(), true;
  if (name == "backfun") return backfun(), true;
  if (name == "complete") return complete(), true;
  std::fprintf(stderr, "vaultmere: room %s has no member function '%s'\n", designName().c_str(),
               name.c_str());
  return false;
}

}  // namespace engine
