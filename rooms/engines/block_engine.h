// The block room engine (room 2): a bar of fifteen slots `block1`..`block15`
// of which the first five are shown and which never pages, item icons
// `obj1`..`objN`, selection by a press on an icon, use flags `hiK` set from
// the room's use list, five item panels put in place at once, a use table
// matched by the view's label and the target's name, a back stack, the level
// timer and the completion. Every control answers a press.
//
// The bar itself is the reference engine's Inventory, given this engine's
// names, fifteen slots and a paging rule that never enables an arrow.
//
// The room's scene places `hud` (design block_hud) on every frame after the
// views, and its panels `panel1`..`panelP` on every frame after `hud`. The
// pieces inside `hud` are reached as members of the room ("back_btn",
// "panel_stop_mc", "inventory" ...).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "stage/clip.h"

namespace rooms::block {

class BlockRoom;

// One view: its label, the parent it pushes for the back button (none for
// the overview) and the room's own steps after the engine's.
struct View {
  std::string label{};
  std::string parent{};
  std::function<void(BlockRoom&)> setUp{};
};

// A row of the use table: the use flag, the view shown, the target's name
// ("" for any target), a further condition, and the effects in order.
struct Use {
  std::string flag{};
  std::string view{};
  std::string target{};
  std::function<bool(BlockRoom&, stage::Clip& target)> when{};
  std::function<void(BlockRoom&, stage::Clip& target)> effects{};
};

// An item whose icon opens `panelP`: closing shows the icon again unless the
// reward flag is set, on its second picture when the panel's `content`
// shows its frame 2.
struct Panel {
  int item = 0;
  std::string reward{};   // "n6"
  std::string content{};  // child of the panel; "" when the icon keeps frame 1
};

// Picking up `item` sets `flag` (the note gates).
struct Note {
  int item = 0;
  std::string flag{};
};

// Picking up `trigger` takes `item` out, once (guard flag).
struct TakeOut {
  int trigger = 0;
  int item = 0;
  std::string guard{};
};

struct Values {
  int level = 2;
  int items = 16;
  std::vector<int> useList{};  // entry K names the item of flag hiK
  std::vector<Panel> panels{};
  std::vector<std::string> zoom{};  // the views of hit1 .. hitH
  std::vector<View> views{};
  std::vector<Use> uses{};
  std::vector<Note> notes{};
  std::vector<TakeOut> takeOuts{};
  std::vector<std::string> flags{};  // further flags, declared false
  int escapeDelay = 400;
  stage::Point panelOpen{630.65, 315.75};
  stage::Point panelClosed{630.65, 1200};
};

class BlockRoom : public stage::Clip {
 public:
  explicit BlockRoom(Values values);
  void init() override;

  // The shell's current room when it runs this engine.
  static BlockRoom* current(const stage::Clip& any);
  // The room a prop stands in: its enclosing room, else the current one.
  static BlockRoom* of(const stage::Clip& prop);

  const Values& values() const { return values_; }

  // ---- what props and locks use
  void initfun();
  void addinv(stage::Clip& pickup);
  void wirePickup(stage::Clip& pickup);
  void wireTarget(stage::Clip& target);
  void hitfunction(stage::Clip& target);
  // Takes item K out if held: icon hidden, slot emptied; no compaction.
  bool takeOut(int k);
  void move_inv();
  void fillnull();
  void fixed();
  void showView(const std::string& label);
  void closePanel(int p);
  void backBtnVisible(bool shown);
  // The end view: options hidden, score and save, then "escapepage" after
  // the delay. Runs once per room object.
  void complete();
  void interAd();

  // ---- engine steps
  void addobj(stage::Clip& icon);
  void hitfun(stage::Clip& hotspot);
  void back_fun();
  void change_frame(const std::string& label);

  engine::Inventory& inventory() { return inv_; }
  stage::Clip& icon(int k);
  stage::Clip& panel(int p);
  stage::Clip* dummy() const { return dummy_; }
  bool held(int k) const { return inv_.held(k); }
  const std::vector<std::string>& backarray() const { return backarray_; }
  bool completed() const { return completed_; }

  std::optional<stage::Value> member(const std::string& name) const override;
  stage::Clip* memberClip(const std::string& name) override;

 private:
  void declare(const std::string& flag);
  void bindViews();
  void viewSetUp(const View& row);
  void makeIcons();
  void addinventory(stage::Clip& icon, int k);
  int useEntry(int item) const;  // K of hiK, 0 when none
  const Panel* panelOf(int item, int* index) const;
  stage::Clip& piece(const std::string& name);

  Values values_;
  engine::Inventory inv_;
  stage::Clip* hud_ = nullptr;
  std::vector<std::string> backarray_;
  stage::Clip* dummy_ = nullptr;
  int openPanel_ = 0;
  bool completed_ = false;
};

}  // namespace rooms::block
