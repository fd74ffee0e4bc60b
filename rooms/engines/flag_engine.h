// The flag room engine (rooms 4 and 5): a room is a clip whose labelled
// frames are its views; it gives this engine its Values and adds its own
// props, uses and closers.
//
//   class level4 : public rooms::flag::FlagRoom {
//    public:
//     level4() : FlagRoom(values()) {}
//     static rooms::flag::Values values();
//   };
//   VM_DESIGN(level4, "level4");
//
// Selection works by flags: a press on icon K clears the glows and the use
// flags of the use items, glows icon and slot, sets `hK` for a use item or
// opens K's panel (`hK` then marks the panel opened). A use target tests
// armed(K) and then calls used(K) (clears `hK`, sets `miK`, moveinventory()).
// The bar is the reference engine's Inventory with rooms::FlagPaging.
//
// The room's scene places `hud` (design flag_hud: back_btn, panel_mc,
// inventory with pos1..pos15, arrows and blockers, invent_mc) on every frame
// after the view children, then its panels `panelP_mc` with buttons
// `closeP`. The hud's pieces are members of the room ("back_btn",
// "panel_mc", "inventory" ...). Icons `objK` are made in the bar from the
// room's design "<room>_objK" (else engine_icon, captioned K).
//
// Named values on the room: nK, hK, miK (K = 1..items), the room's flags,
// `gamestart`, `ini`, `panel`; read-only members `backArray`, `m1`, `m2`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "rooms/engines/flag_paging.h"
#include "rooms/shared/holder.h"
#include "stage/clip.h"

namespace rooms::flag {

class FlagRoom;
using Step = std::function<void(FlagRoom&)>;

// A view: its label, the parent it pushes for the back button (none for the
// overview and the end view) and the room's own set-up, run after the
// engine's (hotspots hitsK found on the view are wired by the engine).
struct View {
  std::string label{};
  std::string parent{};
  Step setUp{};
};

// A panel item: icon K opens `panelP_mc` (close button `closeP`).
// `onOpen` wires the panel's content; `onClose` replaces the common closing
// (empty: endPanel(item, true)).
struct PanelItem {
  int item = 0;
  int panel = 0;
  Step onOpen{};
  Step onClose{};
};

struct Values {
  int level = 0;   // the shell's tIdN / timerFuncN / scoreFuncN
  int items = 9;   // icons obj1..objN, pick-ups objectK
  int slots = 15;  // pos1..posS
  std::string overview = "pg1";
  std::string endLabel = "end";
  std::vector<std::string> bg1array{};   // views of hit1..hitN
  std::vector<std::string> zoomarray{};  // views of hits1..hitsM
  std::vector<int> useItems{};           // items whose icon sets hK
  std::vector<PanelItem> panels{};
  stage::Point panelAt{591.15, 408};
  bool panelCover = true;  // panel_mc shown with the panels
  std::vector<View> views{};
  std::vector<std::string> flags{};  // further flags, declared false
  int escapeDelay = 400;             // from the end view to "escapepage"
  int backDelay = 100;
  stage::Glow iconGlow{0xFFFFFF, 1, 5, 5, 4, 4};  // glow
  stage::Glow slotGlow{0xFFFFFF, 1, 7, 7, 5, 5};  // glow1
};

class FlagRoom : public stage::Clip, public rooms::PickupHost {
 public:
  explicit FlagRoom(Values values);
  void init() override;

  // The shell's current room when it runs this engine.
  static FlagRoom* current(const stage::Clip& any);
  const Values& values() const { return values_; }

  // ---- what puzzles and props use
  void addfun(stage::Clip& pickup);
  void wirePickup(stage::Clip& pickup) override;
  stage::Clip* itemIcon(int k) override { return &icon(k); }
  // Removes every held item whose miK is set, and clears miK.
  void moveinventory();
  void fillnull();
  void tweeningFunc();
  void showView(const std::string& label);
  // Item K's use flag is set and K is still held.
  bool armed(int k) const;
  // The common end of a use: hK cleared, miK set, moveinventory().
  void used(int k);
  // A use target or press area of the room: hand cursor and press handler.
  void wire(stage::Clip& c, const std::string& key, std::function<void()> fn);
  void unwire(stage::Clip& c, const std::string& key);
  void backBtnVisible(bool shown);
  void interAd();
  // Closes the open panel of `item`: ophide hidden, glows cleared, panel and
  // cover hidden; its icon shown again when showIcon and still held.
  void endPanel(int item, bool showIcon);
  // The end view: options hidden, score and save, the hook 400 ms later.
  // Runs once per room object.
  void complete();
  // A member by name: "moveinventory", "fillnull", "tweeningFunc",
  // "back_fun", or what a room adds (roomCall). False when unknown.
  bool call(const std::string& member);

  // ---- engine steps
  void initfunction1();
  void inventobjfun(stage::Clip& icon);
  void closePanel(int panel);
  void back_fun();

  engine::Inventory& inventory() { return inv_; }
  const engine::Inventory& inventory() const { return inv_; }
  FlagPaging* paging() const { return paging_; }
  stage::Clip& icon(int k);
  stage::Clip& panelClip(int panel);
  bool held(int k) const { return inv_.held(k); }
  int openPanelItem() const { return openItem_; }
  const std::vector<std::string>& backArray() const { return backArray_; }
  bool completed() const { return completed_; }

  std::optional<stage::Value> member(const std::string& name) const override;
  stage::Clip* memberClip(const std::string& name) override;

 protected:
  virtual bool roomCall(const std::string&) { return false; }
  // After the engine's init: the room's own bindings.
  virtual void roomInit() {}

 private:
  void declare(const std::string& flag);
  void bindViews();
  void overviewSetUp(const View* row);
  void closeUpSetUp(const View& row);
  void makeIcons();
  void openPanel(const PanelItem& row);
  const PanelItem* panelOf(int item) const;
  bool isUseItem(int k) const;
  void glowItem(int k);
  void followGlow();
  stage::Clip& piece(const std::string& name);

  Values values_;
  engine::Inventory inv_;
  FlagPaging* paging_ = nullptr;  // owned by inv_
  stage::Clip* hud_ = nullptr;
  std::vector<std::string> backArray_;
  int openItem_ = 0;
  int glowing_ = 0;
  int glowSlot_ = 0;  // the slot that carries glowing_'s slot glow
  bool completed_ = false, hooked_ = false;
};

}  // namespace rooms::flag
