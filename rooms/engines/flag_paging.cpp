/*
 * Drives the arrows of a two-page bar with two marks, so that next is offered only on page 0 with
 * slot 6 filled, and prev can tell from the last check whether to offer it again.
 */
#include "rooms/engines/flag_paging.h"

namespace rooms {

void FlagPaging::start(engine::Inventory& inv) {
  m1_ = m2_ = false;
  inv.disableNext(kDimmed);
  inv.disablePrev(kDimmed);
}

void FlagPaging::check(engine::Inventory& inv) {
  if (!inv.taken(6)) {
    m2_ = true;
    inv.disableNext(kDimmed);
    return;
  }
  m2_ = false;
  if (!m1_) inv.enableNext();
}

void FlagPaging::compactionPass(engine::Inventory& inv, int) { check(inv); }

void FlagPaging::next(engine::Inventory& inv) {
  if (inv.page() != 0) return;  // its blocker takes the press
  inv.setPage(1);
  inv.setOffsets(5, inv.scount3());
  inv.enablePrev();
  inv.disableNext(kDimmed);
  m1_ = true;
  // With 15 slots, 1 to 5 are parked, slot 6 takes the home of slot 1 and slot 15 that of slot 10.
  for (int i = 1; i <= inv.slotCount(); ++i)
    inv.moveSlot(i, i <= 5 ? inv.layout().parked : inv.home(i - 5));
}

void FlagPaging::prev(engine::Inventory& inv) {
  if (inv.page() != 1) return;
  inv.setOffsets(1, 0);
  inv.setPage(0);
  inv.disablePrev(kDimmed);
  if (m2_)
    inv.disableNext(kDimmed);
  else
    inv.enableNext();
  m1_ = false;
  for (int i = 1; i <= inv.slotCount(); ++i) inv.moveSlot(i, inv.home(i));
}

}  // namespace rooms
