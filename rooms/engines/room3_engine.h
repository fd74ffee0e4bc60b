// The room-3 engine: a room whose frames are its views, a bar of fifteen
// slots shown five at a time on two pages, pick-ups `thinksK` that place
// item icons in the first free slot, one counted item gathered from two
// pieces `ssN`, selection by clicking an icon, item panels that open in
// place, one use handler over the room's rows, a back button that always
// returns to the overview, the level timer and the completion.
//
// The bar, its slots, homes, parking and arrows are the reference engine's
// Inventory; the next-arrow rule and the one-pass compaction are room 3's
// own (Room3Paging, moveinventory).
//
// Scene: the room places, on every frame and after all view children,
// `bck_btn`, `stop_mc`, `inventory` (slots `pos1`.., icons `objK`),
// `prev_inv`, `phit_mc`, `Next_inv`, `nhit_mc`, then its item panels, so
// that the cover lies over the views but under the bar and the panels.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "stage/clip.h"

namespace rooms {

class Room3Engine;

// An item whose icon opens a close-up panel; `closed` runs after the
// engine's own closing steps.
struct Room3Panel {
  int item = 0;
  std::string name{};   // "panel1_mc"
  std::string close{};  // "close1"
  std::function<void(Room3Engine&)> closed{};
};

// A row of the use handler: the selected item on a target, in one view,
// while the target shows `frame` and the done flag is clear.
struct Room3Use {
  int item = 0;
  std::string view{};
  std::string target{};
  int frame = 1;
  std::string done{};
  std::function<void(Room3Engine&, stage::Clip& target)> act{};
};

struct Room3Values {
  int level = 3;
  int items = 9;
  std::string overview = "s1";
  int endFrame = 0;  // entering it ends the room; it pushes nothing
  int endDelay = 400;
  std::vector<std::string> hotspots{};        // view of hit1 .. hitN
  std::map<int, std::string> hotspotFlags{};  // set by a press on hitK
  std::vector<Room3Panel> panels{};
  std::vector<Room3Use> uses{};
  // Each view's set-up by label (by "#F" for an unlabelled frame F), run
  // after the engine's.
  std::map<std::string, std::function<void(Room3Engine&)>> views{};
  std::vector<std::string> flags{};  // declared false
  int counted = 4;                   // the item gathered from the pieces `ssN`
  stage::Glow glow{0xFFFFFF, 1, 5, 5, 4, 4};
  stage::Glow slotGlow{0xFFFFFF, 1, 7, 7, 5, 5};
  stage::Point panelOpen{619, 352}, panelClosed{619, 1352};
  engine::InventoryLayout layout{15, 5, {84.75, -815.3}, {0, -900}};
};

class Room3Engine : public stage::Clip {
 public:
  explicit Room3Engine(Room3Values values);
  void init() override;

  // The shell's current room when it runs this engine (null otherwise).
  static Room3Engine* current(const stage::Clip& any);

  const Room3Values& values() const { return values_; }
  engine::Inventory& inventory() { return inv_; }
  stage::Clip& icon(int k);
  bool held(int k) const { return inv_.held(k); }
  int selected() const { return selected_; }
  int openPanel() const { return openPanel_; }
  const std::vector<std::string>& backArray() const { return backArray_; }
  bool completed() const { return completed_; }

  // ---- what views, props and puzzles use
  void showView(const std::string& label);
  void showFrame(int frame);
  void addToinventory(stage::Clip& pickup);  // `thinksK` gives item K
  void addToinventory1(stage::Clip& icon, int k);
  int getFreeSpace();
  void ss_fun(stage::Clip& piece);  // `ssN`: a piece of the counted item
  void moveinventory();
  // Icon hidden, slot freed, bar closed up; nothing when not held.
  void removeItem(int k);
  void selectFun(stage::Clip& icon);
  void fillnull();
  void closePanel(int item);
  void image_fun(stage::Clip& target);
  void previousFrame();
  void Next_fun();
  void prev_fun();
  // Wires a pick-up or a piece placed in a prop or panel.
  void wirePickup(stage::Clip& pickup);
  void wirePiece(stage::Clip& piece);
  void wireTarget(stage::Clip& target);
  void setCountText();
  void tweeningFunc();

  std::optional<stage::Value> member(const std::string& name) const override;

 private:
  void overviewSetUp();
  void viewSetUp(int frame, const std::string& label);
  void startFunc();
  void fun1();
  void changeFrame(const std::string& label);
  void ending();
  void updateNextAfterTake();
  const Room3Panel* panelOf(int item) const;
  stage::Clip& piece(const std::string& name) { return at(name); }

  Room3Values values_;
  engine::Inventory inv_;
  std::vector<std::string> backArray_;
  int selected_ = 0;
  int openPanel_ = 0;  // the item whose panel is open
  bool completed_ = false;
};

// Room 3's next arrow: enabled exactly on page 1 while slot 6 holds an
// item; prev enabled exactly on page 2. `h1` (page 2 shown) and `h2` (slot 6
// found empty) are named values on the room.
class Room3Paging : public engine::PagingRule {
 public:
  explicit Room3Paging(stage::Clip& room) : room_(room) {}
  void start(engine::Inventory& inv) override;
  void compactionPass(engine::Inventory&, int) override {}
  void next(engine::Inventory& inv) override;
  void prev(engine::Inventory& inv) override;

 private:
  stage::Clip& room_;
};

}  // namespace rooms
