// The storage room engine of rooms 6 and 7: the reference engine (views and
// back stack, the bar, panels, use rows, removals, counted items) with the
// storage rooms' names and policies.
//
// How a room uses it:
//
//   class level7 : public rooms::StorageRoom {
//    public:
//     level7() : StorageRoom(values()) {}
//     static engine::RoomValues values() {
//       engine::RoomValues v = rooms::storageValues(7, 26);  // level, items
//       v.zoomarr = {...};             // bg1array: the views of hit1 .. hitN
//       v.overviewHotspots = 15;       // how many of them stand on "bg1"
//       v.views = {...};               // set-ups; the back button's showing
//                                      // (currentbg) is added to each row
//       v.uses = {{.item = 3, .targets = {5}, .when = rooms::inView("zoom9"),
//                  .effects = {..., engine::fx::removeItem()}}};
//       v.panels = {{.item = 1, .panel = 1, .onClose = {...},
//                    .removeWhen = "th13", .guard = "fr2"}};
//       v.removals = rooms::onceOnly({{1, 1, "fr4"}, {2, 3}});  // freefunK
//       return v;
//     }
//   };
//   VM_DESIGN(level7, "level7");
//
// Names the scene provides: on every frame the child `hud` of design
// `storage_hud` (back_btn, panel_stop_mc, storagedevice with pos1..pos30,
// next_inv/nhit, prev_inv/phit) after the views' children, then the panels
// `panel1`.. each holding `close1`..; the overview's hotspots `hit1`..;
// pick-ups `thingK`, use targets `hitstobjJ`. Icons `stobjK` are made by the
// engine (design "<room>_obj<K>" when the scene has one, else
// `storage_icon`), and each gets its face picture `objK` (design
// "<room>_face<K>", else `storage_face`) unless its design holds one.
//
// What puzzles and props use:
//   StorageRoom::current(clip)      the current room when it runs this engine
//   face(k) / iconFace(k)           icon K's face picture and its frame
//   setIconFace(k, f)
//   showCover(bool)                 panel_stop_mc, while a prop animates
//   addstoragefunction / addfun1    wire with wirePickup / wireCounted
//   hitobject                       wire with wireTarget
//   freefun(k), call("freefunK"), tweeningFunc(), complete(), showView(label)
// Conditions and effects for rows: inView, faceAtLeast, faceIs, faceFrame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/room.h"

namespace rooms {

// The storage rooms' next-arrow rule: the reference page changes, with each
// compaction pass testing the first slots of pages 1 to 3 in a fixed order.
class StoragePaging : public engine::PagesOfFive {
 public:
  void start(engine::Inventory&) override;
  void compactionPass(engine::Inventory&, int firstEmpty) override;
};

// The engine's values for a storage room of this level and item count:
// names, bar, glows, panel moves, cover, paging.
engine::RoomValues storageValues(int level, int items);

// Removal rows `freefunK` that each remove one item once, with no arming
// flag: {K, item} guarded by `frK`, or {K, item, "fr4"} by a guard of its own.
struct OnceOnly {
  int number = 0;
  int item = 0;
  std::string guard{};
};
std::vector<engine::RemovalRow> onceOnly(std::vector<OnceOnly> rows);

class StorageRoom : public engine::Room {
 public:
  explicit StorageRoom(engine::RoomValues values);
  void init() override;

  static StorageRoom* current(const stage::Clip& any);

  // Icon K's face picture `storagedevice.stobjK.objK`.
  stage::Clip& face(int k);
  int iconFace(int k);
  void setIconFace(int k, int frame);
  void showCover(bool shown);

  std::optional<stage::Value> member(const std::string& name) const override;
};

engine::Cond inView(std::string label);
engine::Cond faceAtLeast(int item, int frame);
engine::Cond faceIs(int item, int frame);

namespace sfx {
engine::Effect faceFrame(int item, int frame);
}  // namespace sfx

}  // namespace rooms
