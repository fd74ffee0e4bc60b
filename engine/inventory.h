// The inventory bar: numbered slots and item icons in one clip, pick-up into
// the first empty slot, removal with compaction, and paging through the slots
// a page of cells at a time with a previous and a next arrow.
//
// The slots' `free` and `objId` and the icons' `id` and `refid` are named
// values on those clips, so props and scripts read them by name. The paging
// members (`scount1`..`scount3`, `inVar1`..`inVar3`, `space`) are mirrored as
// named values on the clip given as `members` (the room).
//
// How the next arrow follows the held items differs between engine variants;
// that is the PagingRule.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/geometry.h"

namespace engine {

struct InventoryNames {
  std::string slot = "pos", icon = "obj";
  std::string free = "free", objId = "objId";  // on slots
  std::string id = "id", refid = "refid";      // on icons
};

struct InventoryLayout {
  int slots = 30;
  int perPage = 5;                    // cells of the bar
  stage::Point parked{0.45, -428.6};  // slots of earlier pages, out of view
  stage::Point iconRest{420, -300};   // icons made by code wait here, out of view
};

struct Arrows {
  stage::Clip* next = nullptr;
  stage::Clip* prev = nullptr;
  stage::Clip* nextHit = nullptr;  // blockers, shown over a disabled arrow
  stage::Clip* prevHit = nullptr;
};

class Inventory;

// The next-arrow rule and the page changes of one engine variant.
class PagingRule {
 public:
  virtual ~PagingRule() = default;
  // Once, at the first start, after the slots were emptied.
  virtual void start(Inventory&) {}
  // Inside each compaction pass that found a gap at `firstEmpty` (below the
  // last slot), before the item behind the gap moves down.
  virtual void compactionPass(Inventory&, int firstEmpty) = 0;
  virtual void next(Inventory&) = 0;
  virtual void prev(Inventory&) = 0;
};

// Rooms 9 to 12: four pages of five; the next arrow is enabled while the
// first slot of the next page holds an item.
class PagesOfFive : public PagingRule {
 public:
  void start(Inventory&) override;
  void compactionPass(Inventory&, int firstEmpty) override;
  void next(Inventory&) override;
  void prev(Inventory&) override;
  static constexpr int kLastPage = 3;
};

// Bars that never page (rooms 1 and 2): both arrows stay dimmed under their
// blockers.
class NeverPage : public PagingRule {
 public:
  void start(Inventory& inv) override;
  void compactionPass(Inventory&, int) override {}
  void next(Inventory&) override {}
  void prev(Inventory&) override {}
};

class Inventory {
 public:
  explicit Inventory(InventoryNames names = {}, InventoryLayout layout = {});

  // Binds the bar and its arrows. Until then every operation does nothing.
  void attach(stage::Clip& bar, Arrows arrows, stage::Clip& members,
              std::unique_ptr<PagingRule> rule);
  bool attached() const { return bar_ != nullptr; }

  // First start: each slot's present position becomes its home; every slot
  // empty; page 0; both arrows disabled.
  void start();

  const InventoryNames& names() const { return names_; }
  const InventoryLayout& layout() const { return layout_; }
  stage::Clip& bar() { return *bar_; }
  stage::Clip& slot(int i);  // pos1 .. posS
  stage::Clip& icon(int k);  // objK
  int slotCount() const { return layout_.slots; }

  bool taken(int i) const;  // free is 1
  int itemIn(int i) const;  // objId, 0 when empty
  void setSlot(int i, bool taken, int item);
  int slotOf(int k) const;  // the icon's refid, 0 when never placed
  // Item K is held while its icon's refid names a slot whose objId is K.
  bool held(int k) const;

  // First empty slot, now marked taken (kept in `space`); 0 when none.
  int getfreespace();
  // Binds icon and slot (the icon's refid) and moves the icon onto the slot.
  void placeobj(stage::Clip& icon);
  // getfreespace, then placeobj. False (and said on stderr) when full.
  bool addstorage(stage::Clip& icon, int k);
  // Hides the icon, empties its slot and compacts. False when not held.
  bool remove(int k);
  void move_inv();
  void checkout();
  void movenext_inv();
  void moveprev_inv();

  // ---- paging state, for the rules
  int page() const { return scount1_; }
  void setPage(int p);
  int scount2() const { return scount2_; }
  int scount3() const { return scount3_; }
  void setOffsets(int s2, int s3);
  bool inVar(int n) const { return inVar_[n]; }  // n = 1..3
  void setInVar(int n, bool v);
  stage::Point home(int i) const;
  // Moves slot i, and the icon of the item it holds, to a point of the bar.
  void moveSlot(int i, stage::Point p);
  void enableNext();
  void disableNext(double alpha);
  void enablePrev();
  void disablePrev(double alpha);

 private:
  void publish();

  InventoryNames names_;
  InventoryLayout layout_;
  stage::Clip* bar_ = nullptr;
  stage::Clip* members_ = nullptr;
  Arrows arrows_;
  std::unique_ptr<PagingRule> rule_;
  std::vector<stage::Point> homes_;  // index = slot number; 0 unused
  int scount1_ = 0, scount2_ = 0, scount3_ = 0, space_ = 0;
  bool inVar_[4] = {false, false, false, false};
};

}  // namespace engine
