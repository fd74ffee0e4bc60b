// The room-1 engine: a room whose frames are its views, a bar of fifteen
// slots of which five are shown and which never pages, pick-ups that place
// item icons, one press handler that both arms an item (its icon pressed)
// and uses armed items on use targets, close-up item panels that slide in
// and out, a back button that always returns to the overview, the level
// timer and the completion.
//
// There is no selected item: pressing an icon runs its arming row, which
// sets or clears the room's arm flags; a use target's row tests the flags it
// needs. The bar, its slots, layout and arrows are the reference engine's
// Inventory with a paging rule that never pages.
//
//   class Level1 : public rooms::Room1Engine {
//    public:
//     Level1() : Room1Engine(values()) {}
//     static rooms::Room1Values values();
//   };
//
// Scene: the room places, on every frame and after all view children,
// `back_btn`, `stop_panel`, `inventory` (slots `pos1`.., icons `objK`),
// `prev_inv`, `up_hit`, `next_inv`, `down_hit`, then its item panels, so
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

class Room1Engine;

using Room1Cond = std::function<bool(const Room1Engine&)>;
using Room1Step = std::function<void(Room1Engine&, stage::Clip& pressed)>;

// Every one of these flags set.
Room1Cond allOf(std::vector<std::string> flags);

// A close-up of one item, opened by a press on its icon and closed by its
// button (its number read from the end of the button's name).
struct Room1Panel {
  int item = 0;
  std::string name{};   // "bookin_mc"
  std::string close{};  // "closeMc1"
  stage::Point open{}, parked{};
  bool scaleToOne = true;  // the opening also brings it to scale 1
};

// A row of the press handler: the pressed control's name, a condition, and
// what it does. An icon's row arms its item; a target's rows use items.
// A use row names the item it uses: it acts only while that item is held.
struct Room1Row {
  std::string control{};
  Room1Cond when{};
  Room1Step act{};
  int uses = 0;
};

// An icon's arming row: in one view only (or any), flags set and cleared,
// and the panel (1-based) it opens.
Room1Row armRow(int item, std::string onlyIn, std::vector<std::string> sets,
                std::vector<std::string> clears, int panel = 0);

struct Room1Values {
  int level = 1;
  std::vector<int> items{};  // icons objK
  std::string overview = "bg1";
  std::string endView{};  // entering it completes the room
  int endDelay = 400;
  std::vector<Room1Panel> panels{};
  std::vector<Room1Row> rows{};
  // Each view's set-up by label, the overview's after the engine's start.
  std::map<std::string, std::function<void(Room1Engine&)>> views{};
  // What a pick-up does after its icon is placed, by item.
  std::map<int, std::function<void(Room1Engine&)>> pickedUp{};
  std::vector<std::string> flags{};  // declared false
  stage::Glow glow{0xFFFFFF, 1, 5, 5, 4, 4};
  engine::InventoryLayout layout{15, 5, {0, -900}, {0, -900}};
};

class Room1Engine : public stage::Clip {
 public:
  explicit Room1Engine(Room1Values values);
  void init() override;

  // The shell's current room when it runs this engine (null otherwise).
  static Room1Engine* current(const stage::Clip& any);
  // The room a prop or puzzle stands in: its enclosing room, else the
  // current one. A room's panels are made before the shell holds the room.
  static Room1Engine* of(const stage::Clip& any);

  const Room1Values& values() const { return values_; }
  engine::Inventory& inventory() { return inv_; }
  stage::Clip& icon(int k);
  bool held(int k) const { return inv_.held(k); }

  // ---- what views, props and puzzles use
  void showView(const std::string& label);
  void addToInventory(stage::Clip& pickup);  // `takK` gives item K
  void placeObj(int k);
  // Icon hidden, slot freed, bar closed up; nothing when not held.
  void removeItem(int k);
  void moveInventory() { inv_.move_inv(); }
  void hitObject(stage::Clip& pressed);
  void fillnull();
  void openPanel(int panel);  // 1-based
  void closFunc(int panel);
  // What every close does: covers hidden, glows cleared, all panel flags
  // cleared, the panel parked. The book's last step does the same.
  void closeAll(int panel);
  bool panelFlag(int panel) const;
  // Wires a control inside a view or prop to the press handler / pick-up.
  void wireTarget(stage::Clip& c, stage::Ev ev);
  void wirePickup(stage::Clip& c, stage::Ev ev);
  void tweeningFunc();
  bool completed() const { return completed_; }
  bool started() const { return flag("d13"); }

  std::optional<stage::Value> member(const std::string& name) const override;

 private:
  void overviewSetUp();
  void closeUpSetUp(const std::string& label);
  void startFunc();
  void complete();
  stage::Clip& piece(const std::string& name) { return at(name); }

  Room1Values values_;
  engine::Inventory inv_;
  bool dummy_ = false;  // a control was pressed through hitObject
  std::string dummyName_;
  bool completed_ = false;
};

}  // namespace rooms
