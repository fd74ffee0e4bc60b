// The flag rule for the next arrow of a fifteen-slot bar (rooms 4, 5 and 8):
// the bar reaches two pages. Next is enabled only on page 0 while slot 6
// holds an item; one next press shows slots 6 to 10 and disables next until
// prev returns to page 0. Use: RoomValues::paging or Inventory::attach with
// std::make_unique<rooms::FlagPaging>(); m1() / m2() are the rule's marks.
#pragma once

#include "engine/inventory.h"

namespace rooms {

class FlagPaging : public engine::PagingRule {
 public:
  static constexpr double kDimmed = 0.58;

  void start(engine::Inventory& inv) override;
  // Every compaction pass re-reads slot 6 (after a pick-up, call
  // Inventory::move_inv(), or check(), to apply the rule).
  void compactionPass(engine::Inventory& inv, int firstEmpty) override;
  void next(engine::Inventory& inv) override;
  void prev(engine::Inventory& inv) override;

  // The check after every pick-up and removal: m2 follows slot 6; next is
  // enabled when slot 6 is taken and no next press is pending, disabled when
  // slot 6 is empty.
  void check(engine::Inventory& inv);

  bool m1() const { return m1_; }  // from a next press until prev
  bool m2() const { return m2_; }  // the last check found slot 6 empty

 private:
  bool m1_ = false, m2_ = false;
};

}  // namespace rooms
