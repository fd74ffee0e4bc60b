/*
 * Keeps items in a run of slots and shows the run page by page. The state lives on the clips: a
 * slot holds its taken mark and item number, an icon the number of its slot, and both have to
 * agree for an item to count as held. Pick-up reserves a slot and then binds the icon; removal
 * empties the slot and shifts later items down, calling the paging rule on the way. Paging moves
 * slots and icons on screen but leaves their numbers alone. attach has to come first, then start,
 * which records the home positions that paging works from.
 */
#include "engine/inventory.h"

#include <cstdio>

#include "stage/stage.h"

namespace engine {

using stage::Clip;
using stage::Point;

// ---- the rule of rooms 9 to 12

void PagesOfFive::start(Inventory& inv) {
  inv.disableNext(0.5);
  inv.disablePrev(0.5);
}

void PagesOfFive::compactionPass(Inventory& inv, int) {
  int p = inv.page();
  if (p < 0 || p > 2) return;  // page 3 leaves the arrow as it is
  int w = 5 * p + 6;           // the first slot of the next page
  int flag = p + 1;
  // Acts only on a change. With flag 1 set on page 0, items in slots 1 to 6 and the one in slot 3
  // removed, three passes close the gap; the fourth finds slot 6 empty and dims the arrow.
  if (inv.taken(w) && !inv.inVar(flag)) {
    inv.setInVar(flag, true);
    inv.enableNext();
  } else if (!inv.taken(w) && inv.inVar(flag)) {
    inv.setInVar(flag, false);
    inv.disableNext(0.5);
  }
}

void PagesOfFive::next(Inventory& inv) {
  if (inv.page() >= kLastPage) return;  // the blocker takes that press
  inv.setPage(inv.page() + 1);
  // Pick-ups don't touch the inVar flags, so they are refreshed from the slots before the arrow is
  // chosen.
  inv.checkout();
  inv.enablePrev();
  switch (inv.page()) {
    case 1:
      inv.inVar(2) ? inv.enableNext() : inv.disableNext(0.5);
      break;
    case 2:
      inv.inVar(3) ? inv.enableNext() : inv.disableNext(0.58);
      break;
    default:
      inv.disableNext(0.58);
      break;
  }
  int s2 = 5 * inv.page();
  inv.setOffsets(s2, inv.scount3());
  // On page 1, slots 1 to 5 are parked, slot 6 takes home 1 and slot 11 takes home 6.
  for (int i = 1; i <= inv.slotCount(); ++i)
    inv.moveSlot(i, i <= s2 ? inv.layout().parked : inv.home(i - s2));
}

void PagesOfFive::prev(Inventory& inv) {
  int leaving = inv.page();
  if (leaving <= 0) return;  // the blocker takes that press
  inv.checkout();
  if (leaving == 1) {
    inv.disablePrev(0.5);
    inv.inVar(1) ? inv.enableNext() : inv.disableNext(0.5);
  } else {
    inv.enablePrev();
    // The flag numbered as the page being left tells whether that page's first slot is taken:
    // leaving page 2 reads inVar(2), which is slot 11.
    inv.inVar(leaving) ? inv.enableNext() : inv.disableNext(0.5);
  }
  int q = leaving - 1;
  inv.setOffsets(5 * q + 1, 5 * q);
  // Going from page 2 to 1 with 30 slots, q is 1: slots 30 down to 6 move to homes 25 to 1, while
  // slots 1 to 5 stay parked.
  for (int i = inv.slotCount(); i >= inv.scount2(); --i) inv.moveSlot(i, inv.home(i - 5 * q));
  inv.setPage(q);
}

// ---- the bar

Inventory::Inventory(InventoryNames names, InventoryLayout layout)
    : names_(std::move(names)), layout_(layout) {
  homes_.assign(static_cast<size_t>(layout_.slots) + 1, Point{});
}

// Holds plain pointers to the clips, which must outlive their use here, but owns the rule.
void Inventory::attach(Clip& bar, Arrows arrows, Clip& members, std::unique_ptr<PagingRule> rule) {
  bar_ = &bar;
  arrows_ = arrows;
  members_ = &members;
  rule_ = std::move(rule);
  publish();
}

void Inventory::start() {
  if (!bar_) return;
  for (int i = 1; i <= layout_.slots; ++i) {
    Clip& s = slot(i);
    // Has to be read before any paging: a slot already moved would record the wrong home.
    homes_[size_t(i)] = {s.x(), s.y()};
    setSlot(i, false, 0);
  }
  scount1_ = scount2_ = scount3_ = 0;
  for (bool& v : inVar_) v = false;
  if (rule_) rule_->start(*this);
  publish();
}

Clip& Inventory::slot(int i) { return bar_->at(names_.slot + std::to_string(i)); }
Clip& Inventory::icon(int k) { return bar_->at(names_.icon + std::to_string(k)); }

bool Inventory::taken(int i) const {
  if (!bar_ || i < 1 || i > layout_.slots) return false;
  Clip* s = bar_->find(names_.slot + std::to_string(i));
  return s && s->get(names_.free).asNumber() == 1;
}

int Inventory::itemIn(int i) const {
  if (!bar_ || i < 1 || i > layout_.slots) return 0;
  Clip* s = bar_->find(names_.slot + std::to_string(i));
  return s ? static_cast<int>(s->get(names_.objId).asNumber()) : 0;
}

void Inventory::setSlot(int i, bool isTaken, int item) {
  Clip& s = slot(i);
  s.set(names_.free, isTaken ? 1 : 0);
  s.set(names_.objId, item);
}

int Inventory::slotOf(int k) const {
  if (!bar_) return 0;
  Clip* c = bar_->find(names_.icon + std::to_string(k));
  if (!c) return 0;
  stage::Value r = c->get(names_.refid);
  return r.isNumber() ? static_cast<int>(r.asNumber()) : 0;
}

// remove leaves the old refid on the icon, so the slot has to name the item too; otherwise a
// removed item would still pass as held.
bool Inventory::held(int k) const {
  int s = slotOf(k);
  return s >= 1 && s <= layout_.slots && itemIn(s) == k;
}

int Inventory::getfreespace() {
  for (int i = 1; i <= layout_.slots; ++i) {
    if (!taken(i)) {
      // Marked at once, so a second call gives another slot even before placeobj has run.
      slot(i).set(names_.free, 1);
      space_ = i;
      publish();
      return i;
    }
  }
  return 0;
}

void Inventory::placeobj(Clip& ic) {
  int i = static_cast<int>(ic.get(names_.refid).asNumber());
  if (i < 1 || i > layout_.slots) return;
  Clip& s = slot(i);
  s.set(names_.objId, ic.get(names_.id));
  // Uses the slot's present position, not its home, so an icon put into a parked slot is parked
  // with it.
  ic.setPos(s.x(), s.y());
}

bool Inventory::addstorage(Clip& ic, int k) {
  if (!bar_) return false;
  int i = getfreespace();
  if (i == 0) {
    std::fprintf(stderr, "vaultmere: %s: every slot is taken; item %d is not placed\n",
                 bar_->path().c_str(), k);
    return false;
  }
  // placeobj reads both values from the icon, so they are set first.
  ic.set(names_.refid, i);
  ic.set(names_.id, k);
  placeobj(ic);
  return true;
}

bool Inventory::remove(int k) {
  if (!held(k)) return false;
  icon(k).setVisible(false);
  setSlot(slotOf(k), false, 0);
  move_inv();
  return true;
}

void Inventory::move_inv() {
  if (!bar_) return;
  // Each pass moves the item behind the first gap one slot down; as many
  // passes as slots let one removal's gap travel to the end of the run.
  for (int pass = 0; pass < layout_.slots; ++pass) {
    int f = 0;
    for (int i = 1; i <= layout_.slots; ++i) {
      if (!taken(i)) {
        f = i;
        break;
      }
    }
    if (f == 0 || f == layout_.slots) continue;
    if (rule_) rule_->compactionPass(*this, f);
    // Looks just one slot past the gap, so a wider gap stays open; remove compacts after each item
    // and so deals with one gap at a time.
    if (taken(f + 1)) {
      int m = itemIn(f + 1);
      setSlot(f, true, m);
      setSlot(f + 1, false, 0);
      // A slot can be reserved with no item yet; then just the taken mark moves.
      if (m > 0) {
        Clip& ic = icon(m);
        ic.set(names_.refid, f);
        Clip& s = slot(f);
        ic.setPos(s.x(), s.y());
      }
    }
  }
  publish();
}

void Inventory::checkout() {
  // These are the first slots of pages 1, 2 and 3.
  inVar_[1] = taken(6);
  inVar_[2] = taken(11);
  inVar_[3] = taken(16);
  publish();
}

void Inventory::movenext_inv() {
  if (bar_ && rule_) rule_->next(*this);
  publish();
}

void Inventory::moveprev_inv() {
  if (bar_ && rule_) rule_->prev(*this);
  publish();
}

void Inventory::setPage(int p) {
  scount1_ = p;
  publish();
}

void Inventory::setOffsets(int s2, int s3) {
  scount2_ = s2;
  scount3_ = s3;
  publish();
}

void Inventory::setInVar(int n, bool v) {
  if (n >= 1 && n <= 3) inVar_[n] = v;
  publish();
}

Point Inventory::home(int i) const {
  if (i < 1 || i > layout_.slots) return layout_.parked;
  return homes_[size_t(i)];
}

void Inventory::moveSlot(int i, Point p) {
  Clip& s = slot(i);
  s.setPos(p.x, p.y);
  int k = itemIn(i);
  if (k > 0) icon(k).setPos(p.x, p.y);
}

static void setArrow(Clip* arrow, Clip* blocker, bool enabled, double alpha) {
  if (arrow) arrow->setAlpha(enabled ? 1.0 : alpha);
  if (blocker) blocker->setVisible(!enabled);
}

void Inventory::enableNext() { setArrow(arrows_.next, arrows_.nextHit, true, 1); }
void Inventory::disableNext(double a) { setArrow(arrows_.next, arrows_.nextHit, false, a); }
void Inventory::enablePrev() { setArrow(arrows_.prev, arrows_.prevHit, true, 1); }
void Inventory::disablePrev(double a) { setArrow(arrows_.prev, arrows_.prevHit, false, a); }

// A one-way copy: the fields decide, and a script that changes the named values changes nothing
// here.
void Inventory::publish() {
  if (!members_) return;
  members_->set("scount1", scount1_);
  members_->set("scount2", scount2_);
  members_->set("scount3", scount3_);
  members_->set("space", space_);
  for (int n = 1; n <= 3; ++n) members_->set("inVar" + std::to_string(n), inVar_[n]);
}

void NeverPage::start(Inventory& inv) {
  inv.disableNext(0.5);
  inv.disablePrev(0.5);
}

}  // namespace engine
