// The reference room engine. A room is a clip whose labelled frames are its
// views; a room class gives this engine its values and rows (RoomValues) and
// adds only what is its own.
//
//   class Level9 : public engine::Room {
//    public:
//     Level9() : Room(rows()) {}
//     static engine::RoomValues rows();  // level, items, zoomarr, views, rows
//   };
//   VM_DESIGN(Level9, "level9");
//
// The room's scene lays out its views and places, on every frame, the
// engine's pieces as the child `hud` (design engine_hud: back button, covers,
// inventory bar and arrows) after all view children, and the item panels
// `panelP_mc` after `hud`, so that the views lie under the covers and the
// panels over everything. The pieces inside `hud` are reached as members of
// the room ("backbtn", "stop_mc", "inventory" ...).
//
// Progress flags (`nK`, `useJ`, `phK`, solved flags, `aM`, `frK`) and the
// engine's members (`gameStart`, `panelvar1`, `str1`, `scount1` ...) are named
// values on the room, declared false or 0 when the room is made.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "engine/rules.h"
#include "stage/clip.h"

namespace engine {

// A close-up hotspot and the view its one-line jump handler shows.
struct Jump {
  std::string hotspot{};  // "hita1": handler `hita1fun`
  std::string label{};
};

// One view: its set-up pushes the parent, wires the back button, then in
// this order wires the jumps, the pick-ups and the use targets placed on the
// view, runs the rules and last the room's own steps. The overview's row
// (frame 1, "bg1") has no parent; its set-up starts the room and wires the
// overview hotspots and the arrows before the rules.
struct ViewRow {
  std::string label{};  // the frame's label; or
  int frame = 0;        // an unlabelled frame by number
  std::string parent{};
  std::vector<Jump> jumps{};
  std::vector<int> pickups{};  // `objectK` on this view (hidden again once `nK`)
  std::vector<int> targets{};  // `hitobjJ` on this view
  std::vector<Rule> rules{};
  std::function<void(Room&)> extra{};
};

// The selected item on a use target: the effects, in order, when the item,
// the target and the further condition agree.
struct UseRow {
  int item = 0;
  std::vector<int> targets{};  // J of `hitobjJ`; several for rows like the toys'
  Cond when{};
  std::vector<Effect> effects{};
};

// A panel item: its icon opens `panelP_mc`, whose button `closeP` closes it.
// On closing the rules run in order (icon frames, clips inside the panel);
// then, where the row has a removal condition that holds, the item is removed
// once (guard `aM`), or else its icon comes back.
struct PanelRow {
  int item = 0;
  int panel = 0;
  std::vector<Rule> onClose{};
  std::optional<Cond> removeWhen{};
  std::string guard{};  // "a5"
  // The panel's and its close button's names, where they are not numbered
  // (empty: the words' `panelP_mc` and `closeP`).
  std::string clip{}, close{};
};

// `freefunK`: once its solved flag is set (or at any call when it names
// none), removes its items once (`frK`).
struct RemovalRow {
  int number = 0;
  std::string armedBy{};
  std::vector<int> items{};
  std::string guard{};  // "" : `frK`, K its number
};

// An item that gathers several pick-ups in one slot (room 11's toys, cards).
struct CountedItem {
  int item = 0;
  std::string handler{};       // "addfun1": the pick-ups' press handler
  std::string pickupPrefix{};  // "toys": K is read after it
  std::string takenPrefix{};   // "k": flag of each pick-up taken
  std::string counter{};       // "ggcout": the count, a named value
  int complete = 0;            // count at which ...
  std::string completeFlag{};  // ... this flag is set ("ggvar")
  std::string text{};          // the icon's text field that shows the count
};

// Where and how fast item panels move.
struct PanelMotion {
  stage::Point open{529.3, 331.5};
  stage::Point closed{529.3, -568.5};
  int ms = 1000;
};

// The names of the engine's series and pieces. The defaults are those of
// rooms 9 to 12; another engine variant gives its own.
struct EngineWords {
  std::string pickup = "object";  // pick-ups `objectK`
  std::string taken = "n";        // flag `nK`: item K taken
  std::string target = "hitobj";  // use targets `hitobjJ`
  std::string panel = "panel";    // item panels `panelP_mc` ...
  std::string panelSuffix = "_mc";
  std::string close = "close";  // ... closed by `closeP`
  std::string hotspot = "hit";  // overview hotspots `hitK`
  // The pieces inside `hud`. The reference names stay usable as aliases.
  std::string back = "backbtn";
  std::string cover = "stop_mc";          // hidden at every start, shown at completion
  std::string panelCover = "panel_stop";  // shown while a panel is open
  std::string bar = "inventory";
  std::string next = "next_inv", prev = "prev_inv";
  std::string nextHit = "next_hit", prevHit = "prev_hit";
};

struct RoomValues {
  int level = 0;                       // the shell's timer and score members of this level
  int items = 0;                       // N: icons obj1 .. objN
  std::vector<std::string> zoomarr{};  // the views of hit1 .. hitH, in order
  std::vector<ViewRow> views{};
  std::vector<UseRow> uses{};
  std::vector<PanelRow> panels{};
  std::vector<RemovalRow> removals{};
  std::vector<CountedItem> counted{};
  std::vector<std::string> flags{};  // further flags, declared false
  std::string hook{};                // the completion hook's name ("tweeningFunc2")
  bool hideBackAtCompletion = false;
  int escapeDelay = 500;  // from the hook to "escapepage"
  // Room 12: the back button first resets its tap counter.
  std::function<void(Room&)> onBack{};
  // Icon designs: "<room design>_obj<K>" when the scene has it, else this.
  std::string iconDesign = "engine_icon";
  PanelMotion motion{};
  // The bar: slot and icon names, slot count and parked place, and the
  // next-arrow rule (empty: pages of five, as rooms 9 to 12 have).
  InventoryNames names{};
  InventoryLayout layout{};
  std::function<std::unique_ptr<PagingRule>()> paging{};
  stage::Glow glow{0xFFFFFF, 7, 7, 7, 7, 7};  // glowVarh
  // The selected item's slot, when it glows unlike its icon.
  std::optional<stage::Glow> slotGlow{};
  EngineWords words{};
  // How many of the hotspots `hit1`.. stand on the overview and are wired by
  // its set-up (0: one per zoomarr entry); the others are wired by their own
  // view's rules with Room::wireHotspot.
  int overviewHotspots = 0;
  // Room 8: a panel item stays the selection while its panel is open and
  // after it closes; an item pressed on a target where no row acts stays
  // selected, glows and all.
  bool panelItemsStaySelected = false;
  bool missKeepsSelection = false;
};

class Room : public stage::Clip {
 public:
  explicit Room(RoomValues values);
  void init() override;

  // The shell's current room (bgClip) when it runs this engine.
  static Room* current(const stage::Clip& any);

  const RoomValues& values() const { return values_; }
  int level() const { return values_.level; }

  // ---- what puzzles and props use (also by name through call())
  void addfun(stage::Clip& pickup);
  void addCounted(const CountedItem& c, stage::Clip& pickup);
  void hitfunction(stage::Clip& target);
  void freefun(int k);
  void tweeningFunc();  // the completion hook, whatever the room names it
  // The exit clip's last frame: options (and back button) hidden, score,
  // save, hook. Runs once per room object.
  void complete();
  void showView(const std::string& label);
  // Wires a pick-up, use target or counted pick-up placed in a prop or panel.
  void wirePickup(stage::Clip& pickup);
  void wireTarget(stage::Clip& target);
  void wireCounted(stage::Clip& pickup, const std::string& handler);
  void wireHotspot(stage::Clip& hotspot);
  // A member function by name: `freefunK`, the hook, `stagefix`, `move_inv`,
  // `startGame`, `backfun`. False (said on stderr) for anything else.
  bool call(const std::string& member);
  void interAd();

  // ---- engine steps
  void startGame();
  void hitfun(stage::Clip& hotspot);
  void backfun();
  void selectfn(stage::Clip& icon);
  void closePanel(int panel);
  void stagefix();
  // Clears every icon's and slot's glow; the selection stays.
  void fillnull() { clearGlows(); }
  // Removes item K if held: icon hidden, slot emptied, compaction; clears the
  // selection and its glows when K was the selected item.
  void removeItem(int k);
  void countDown(int item);
  int count(int item) const;

  Inventory& inventory() { return inv_; }
  stage::Clip& icon(int k);
  stage::Clip* dummy() const { return dummy_; }
  int openPanel() const { return openPanel_; }
  const std::vector<std::string>& backArray() const { return backArray_; }
  std::vector<int>& list(const std::string& name) { return lists_[name]; }
  bool hasList(const std::string& name) const { return lists_.count(name) > 0; }
  bool completed() const { return completed_; }

  std::optional<stage::Value> member(const std::string& name) const override;
  stage::Clip* memberClip(const std::string& name) override;

 protected:
  // The room's own steps run after the engine's: override to add.
  virtual void roomInit() {}
  // Binds each frame's set-up from the view rows: an engine variant whose
  // views differ binds its own.
  virtual void bindViews();

 private:
  void declare(const std::string& flag);
  void overviewSetUp(const ViewRow* row);
  void closeUpSetUp(const ViewRow& row);
  void makeIcons();
  void checkStacking();
  void openPanelOf(const PanelRow& row);
  void slidePanel(stage::Clip& panel, stage::Point to);
  void clearGlows();
  void glowItem(int k, bool withIcon);
  void setSelection(stage::Clip* icon);
  const PanelRow* panelRowOf(int item) const;
  const CountedItem* countedOf(int item) const;
  stage::Clip& piece(const std::string& name);
  std::string panelName(int panel) const;

  RoomValues values_;
  Inventory inv_;
  stage::Clip* hud_ = nullptr;
  std::vector<std::string> backArray_;
  std::map<std::string, std::vector<int>> lists_;
  stage::Clip* dummy_ = nullptr;
  int glowItem_ = 0;  // the item whose slot glows (selected, or its panel open)
  int openPanel_ = 0;
  bool completed_ = false;
  bool hooked_ = false;
};

}  // namespace engine
