/*
 * Runs a room whose frames are its views, from set-up to the scored ending. init binds the bar and
 * gives the frames their scripts, so entering a frame is what runs its set-up; the first entry to
 * the overview starts the timer and the bar. Pick-ups and counted pieces go into slots, a click on
 * an icon sets selected_, and a press on a target matches that selection against the use rows.
 * Room3Paging and moveinventory share the flags h1 and h2, which must change together with the
 * page and the slots for the arrows to stay right.
 */
#include "rooms/engines/room3_engine.h"

#include <cstdio>

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

// Null when the stage's root is not a shell::Main. Callers test for that, so the room's own logic
// also runs without a shell.
shell::Main* shellOf(const Clip& c) { return c.stage().rootAs<shell::Main>(); }

// This key must match the "refId" that addToinventory1 and moveinventory write on an icon as its
// slot number.
engine::InventoryNames barNames() {
  engine::InventoryNames n;
  n.refid = "refId";
  return n;
}

// Gives 0 for a wrong prefix, for no digits and for a number too large for int, as stoi throws on
// the last two. Callers reject 0 because items count from 1: "thinks12" after "thinks" gives 12, a
// bare "thinks" gives 0.
int numberAfter(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  try {
    return std::stoi(name.substr(prefix.size()));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// ---- paging

void Room3Paging::start(engine::Inventory& inv) {
  inv.disableNext(0.58);
  inv.disablePrev(0.58);
}

void Room3Paging::next(engine::Inventory& inv) {
  if (inv.page() >= 1) return;  // the blocker takes that press
  inv.setPage(1);
  inv.setOffsets(5, inv.scount3());
  inv.enablePrev();
  inv.disableNext(0.58);
  // While h1 is set, updateNextAfterTake leaves the next arrow alone, so an item landing in slot 6
  // cannot enable it on the last page.
  room_.setFlag("h1", true);
  // Shifts the run by one page: slots 1 to 5 are parked, slot 6 takes the home of slot 1 and slot
  // 10 that of slot 5. The recorded homes do not change, so prev can put the slots back from them.
  for (int i = 1; i <= inv.slotCount(); ++i)
    inv.moveSlot(i, i <= 5 ? inv.layout().parked : inv.home(i - 5));
}

void Room3Paging::prev(engine::Inventory& inv) {
  if (inv.page() != 1) return;  // page 1 leaves everything in place
  if (room_.flag("h2")) {
    // Page 2 emptied while shown: back to page 1 with nothing to page to.
    room_.setFlag("h1", false);
    room_.setFlag("h2", false);
    inv.disableNext(0.58);
    inv.disablePrev(0.58);
  } else {
    // With h2 clear, slot 6 has not been found empty, so there is still a page to return to and
    // next is enabled again.
    inv.setOffsets(inv.scount2(), 0);
    inv.disablePrev(0.58);
    inv.enableNext();
    room_.setFlag("h1", false);
  }
  for (int i = inv.slotCount(); i >= 1; --i) inv.moveSlot(i, inv.home(i));
  inv.setPage(0);
}

// ---- the room

Room3Engine::Room3Engine(Room3Values values)
    : values_(std::move(values)), inv_(barNames(), values_.layout) {
  // values_ is declared before inv_ in the class, so the layout is ready when inv_ is built from
  // it. The argument has been moved from by now; read values_ here.
  for (auto& f : values_.flags) setFlag(f, false);
  for (int k = 1; k <= values_.items; ++k) setFlag("temp" + std::to_string(k), false);
  for (const char* f : {"game", "p1", "h1", "h2", "t1", "t2"}) setFlag(f, false);
  set("count", 0);
  set("count1", 0);
  set("dummy", 0);
  set("backArray", std::string());
}

Room3Engine* Room3Engine::current(const Clip& any) {
  shell::Main* m = shellOf(any);
  return m ? dynamic_cast<Room3Engine*>(&m->bgClip()) : nullptr;
}

std::optional<stage::Value> Room3Engine::member(const std::string& name) const {
  return Clip::member(name);
}

void Room3Engine::init() {
  if (Clip* bar = find("inventory")) {
    engine::Arrows arrows{&piece("Next_inv"), &piece("prev_inv"), &piece("nhit_mc"),
                          &piece("phit_mc")};
    inv_.attach(*bar, arrows, *this, std::make_unique<Room3Paging>(*this));
  } else {
    std::fprintf(stderr, "vaultmere: room %s has no inventory bar\n", designName().c_str());
  }
  // Frames count from 1, so the default endFrame of 0 matches none. The overview label is tested
  // first and wins if both name the same frame.
  for (int f = 1; f <= totalFrames(); ++f) {
    std::string label;
    if (design())
      if (auto it = design()->frameLabels.find(f); it != design()->frameLabels.end())
        label = it->second;
    if (label == values_.overview)
      setFrameScript(f, [this] { overviewSetUp(); });
    else if (f == values_.endFrame)
      setFrameScript(f, [this] { ending(); });
    else
      setFrameScript(f, [this, f, label] { viewSetUp(f, label); });
  }
}

// ---- start and views

void Room3Engine::overviewSetUp() {
  stop();
  // Comes before the room's own overview set-up below, so that on the first entry the bar is
  // already started when that set-up runs.
  startFunc();
  fun1();
  changeFrame(values_.overview);
  Clip& back = piece("bck_btn");
  back.setHandCursor(true);
  back.on(Ev::Press, this, "previousFrame", [this](PointerEvent&) { previousFrame(); });
  Clip& next = piece("Next_inv");
  next.setHandCursor(true);
  next.on(Ev::Press, this, "Next_fun", [this](PointerEvent&) { Next_fun(); });
  Clip& prev = piece("prev_inv");
  prev.setHandCursor(true);
  prev.on(Ev::Press, this, "prev_fun", [this](PointerEvent&) { prev_fun(); });
  auto it = values_.views.find(values_.overview);
  int frame = currentFrame();
  if (it != values_.views.end() && it->second && currentFrame() == frame) it->second(*this);
}

void Room3Engine::startFunc() {
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  // What follows runs once per room. Without this guard a return to the overview would restart the
  // level timer and free the slots of items already held.
  if (flag("game")) return;
  piece("stop_mc").setVisible(false);
  if (shell::Main* m = shellOf(*this)) m->startLevelTimer(values_.level, *this);
  inv_.start();  // homes recorded, every slot free, both arrows disabled
  setFlag("game");
  if (!inv_.attached()) return;
  for (int k = 1; k <= values_.items; ++k) {
    Clip& ic = icon(k);
    ic.setHandCursor(true);
    ic.on(Ev::Click, this, "selectFun", [this](PointerEvent& e) { selectFun(*e.currentTarget); });
  }
}

void Room3Engine::fun1() {
  for (size_t k = 1; k <= values_.hotspots.size(); ++k) {
    Clip& h = at("hit" + std::to_string(k));
    h.setHandCursor(true);
    h.on(Ev::Press, this, "startfun1", [this, k](PointerEvent&) {
      auto f = values_.hotspotFlags.find(int(k));
      // Set before the view changes, so the new view's set-up can already test the flag. Hotspots
      // count from 1 and the list from 0: hit3 shows hotspots[2].
      if (f != values_.hotspotFlags.end()) setFlag(f->second);
      showView(values_.hotspots[k - 1]);
    });
  }
}

void Room3Engine::changeFrame(const std::string& label) {
  piece("bck_btn").setVisible(label != values_.overview);
}

void Room3Engine::viewSetUp(int frame, const std::string& label) {
  stop();
  changeFrame(label);
  // Pushes the overview, not the view just left, which is why back leads there even after a jump
  // from one close-up to another.
  backArray_.push_back(values_.overview);
  std::string joined;
  for (auto& l : backArray_) joined += (joined.empty() ? "" : ",") + l;
  set("backArray", joined);
  // An unlabelled frame 7 is looked up as "#7". The frame test below skips the set-up if the room
  // is no longer on the frame this script was made for.
  auto it = values_.views.find(label.empty() ? "#" + std::to_string(frame) : label);
  if (it != values_.views.end() && it->second && currentFrame() == frame) it->second(*this);
}

void Room3Engine::previousFrame() {
  if (backArray_.empty()) return;
  std::string label = backArray_.back();
  backArray_.pop_back();
  showView(label);
}

void Room3Engine::showView(const std::string& label) {
  if (!frameOf(label)) {
    std::fprintf(stderr, "vaultmere: room %s has no view '%s'\n", designName().c_str(),
                 label.c_str());
    return;
  }
  gotoAndStop(label);
}

void Room3Engine::showFrame(int frame) {
  if (frame < 1 || frame > totalFrames()) return;
  gotoAndStop(frame);
}

// ---- the bar

Clip& Room3Engine::icon(int k) {
  if (!inv_.attached()) return stage().standIn();
  return inv_.icon(k);
}

void Room3Engine::updateNextAfterTake() {
  // Slot 6 is the first slot of page 2, so an item there is what gives next something to show. On
  // page 2 only h2 is cleared; prev then enables the arrow on the way back.
  if (inv_.taken(6)) {
    setFlag("h2", false);
    if (!flag("h1")) inv_.enableNext();
  }
}

int Room3Engine::getFreeSpace() {
  int i = inv_.getfreespace();
  // The slot just claimed may be slot 6, so the arrow is brought up to date at once. A result of 0
  // means the bar is full.
  if (i) updateNextAfterTake();
  return i;
}

void Room3Engine::addToinventory(Clip& pickup) {
  int k = numberAfter(pickup.name(), "thinks");
  if (k < 1 || k > values_.items) return;
  pickup.setVisible(false);
  setFlag("temp" + std::to_string(k));
  addToinventory1(icon(k), k);
}

void Room3Engine::addToinventory1(Clip& ic, int k) {
  if (!inv_.attached()) return;
  // The counted item's second piece joins the slot its first one took.
  if (k == values_.counted && get("count").asNumber() > 1) return;
  int i = getFreeSpace();
  if (i == 0) {
    std::fprintf(stderr, "vaultmere: room 3: every slot is taken; item %d is not placed\n", k);
    return;
  }
  ic.set("id", k);
  ic.set("refId", i);
  inv_.placeobj(ic);
  ic.setHandCursor(true);
}

void Room3Engine::ss_fun(Clip& pc) {
  int k = numberAfter(pc.name(), "ss");
  if (k < 1 || k > 2) return;
  std::string t = "t" + std::to_string(k);
  if (flag(t)) return;  // a piece counts once
  setFlag(t);
  pc.setVisible(false);
  set("count", get("count").asNumber() + 1);
  set("count1", get("count1").asNumber() + 1);
  setCountText();
  // Called for both pieces, with count already raised: the first arrives with 1 and is placed, the
  // second with 2 and returns early, so only the number on the icon changes.
  addToinventory1(icon(values_.counted), values_.counted);
}

void Room3Engine::setCountText() {
  icon(values_.counted).at("txt").setText(std::to_string(int(get("count").asNumber())));
}

void Room3Engine::moveinventory() {
  if (!inv_.attached()) return;
  // One ascending pass: a removal's hole travels to the end of the run.
  for (int i = 1; i < inv_.slotCount(); ++i) {
    // Tested before each move, so the state can flip within a pass. With seven items and slot 2
    // freed, slot 6 moves to 5, this test then finds 6 empty and disables next, and the move from
    // 7 to 6 enables it again on page 1.
    if (!inv_.taken(6)) {
      setFlag("h2", true);
      inv_.disableNext(0.58);
    }
    if (!inv_.taken(i) && inv_.taken(i + 1)) {
      int m = inv_.itemIn(i + 1);
      inv_.setSlot(i, true, m);
      inv_.setSlot(i + 1, false, 0);
      if (m > 0) {
        Clip& ic = icon(m);
        ic.set("refId", i);
        // The icon goes to where the slot stands now, not to its home, since paging may have moved
        // the slot.
        Clip& s = inv_.slot(i);
        ic.setPos(s.x(), s.y());
      }
      updateNextAfterTake();
    }
  }
}

void Room3Engine::removeItem(int k) {
  if (!inv_.held(k)) return;
  // The slot number has to be read before the slot is cleared. One hole is left, which is what the
  // single pass of moveinventory can close. selected_ keeps its value, so image_fun checks held as
  // well.
  inv_.setSlot(inv_.slotOf(k), false, 0);
  icon(k).setVisible(false);
  moveinventory();
}

void Room3Engine::Next_fun() { inv_.movenext_inv(); }
void Room3Engine::prev_fun() { inv_.moveprev_inv(); }

// ---- selection and panels

void Room3Engine::fillnull() {
  if (!inv_.attached()) return;
  // Clears all slots, not just the selected item's, because compaction may have moved that item
  // away from the slot that was lit. selected_ is untouched, so an item can still be used after
  // its panel closes.
  for (int i = 1; i <= inv_.slotCount(); ++i) inv_.slot(i).clearGlow();
  for (int k = 1; k <= values_.items; ++k) icon(k).clearGlow();
}

const Room3Panel* Room3Engine::panelOf(int item) const {
  for (auto& p : values_.panels)
    if (p.item == item) return &p;
  return nullptr;
}

void Room3Engine::selectFun(Clip& ic) {
  int k = numberAfter(ic.name(), "obj");
  if (k < 1 || k > values_.items || !inv_.held(k)) return;
  fillnull();
  selected_ = k;
  set("dummy", k);
  ic.setGlow(values_.glow);
  inv_.slot(inv_.slotOf(k)).setGlow(values_.slotGlow);
  const Room3Panel* p = panelOf(k);
  // The item is selected by now in either case; a panel already open only keeps a second one from
  // opening.
  if (!p || flag("p1")) return;
  setFlag("p1");
  openPanel_ = k;
  Clip& panel = at(p->name);
  panel.setPos(values_.panelOpen.x, values_.panelOpen.y);
  piece("stop_mc").setVisible(true);
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(true);
  Clip& close = panel.at(p->close);
  close.setHandCursor(true);
  close.on(Ev::Click, this, "close_fun", [this, k](PointerEvent&) { closePanel(k); });
  ic.setVisible(false);
}

void Room3Engine::closePanel(int k) {
  const Room3Panel* p = panelOf(k);
  // Ignores a close button whose panel is not the one recorded as open.
  if (!p || openPanel_ != k) return;
  if (shell::Main* m = shellOf(*this)) m->ophide().setVisible(false);
  fillnull();
  at(p->name).setPos(values_.panelClosed.x, values_.panelClosed.y);
  setFlag("p1", false);
  openPanel_ = 0;
  piece("stop_mc").setVisible(false);
  // An item taken away while its panel was open does not come back.
  if (inv_.held(k)) icon(k).setVisible(true);
  // Runs last, with p1 and openPanel_ already reset and the icon shown again, so a hook that
  // removes the item leaves its icon hidden.
  if (p->closed) p->closed(*this);
}

// ---- uses

void Room3Engine::image_fun(Clip& target) {
  std::string view = currentLabel();
  for (auto& u : values_.uses) {
    if (u.target != target.name() || u.view != view) continue;
    // The selection outlives its item; a use needs the item in hand.
    if (selected_ != u.item || !inv_.held(u.item)) continue;
    if (target.currentFrame() != u.frame || flag(u.done)) continue;
    if (u.act) u.act(*this, target);
    // One press runs at most one row. If the act moves the target from frame 1 to 2, a later row
    // for frame 2 waits for the next press.
    return;
  }
}

void Room3Engine::wirePickup(Clip& pickup) {
  pickup.setHandCursor(true);
  pickup.on(Ev::Press, this, "addToinventory",
            [this](PointerEvent& e) { addToinventory(*e.currentTarget); });
}

void Room3Engine::wirePiece(Clip& pc) {
  pc.setHandCursor(true);
  pc.on(Ev::Press, this, "ss_fun", [this](PointerEvent& e) { ss_fun(*e.currentTarget); });
}

void Room3Engine::wireTarget(Clip& target) {
  target.setHandCursor(true);
  target.on(Ev::Press, this, "image_fun", [this](PointerEvent& e) { image_fun(*e.currentTarget); });
}

// ---- the ending

void Room3Engine::ending() {
  stop();
  if (completed_) return;  // the level is scored and saved once
  completed_ = true;
  shell::Main* m = shellOf(*this);
  if (!m) return;
  m->options().setVisible(false);
  m->scoreFunc(values_.level);
  m->incFunc();
  after(values_.endDelay, [this] { tweeningFunc(); });
}

void Room3Engine::tweeningFunc() {
  if (shell::Main* m = shellOf(*this)) m->showScreen("escapepage");
}

}  // namespace rooms
