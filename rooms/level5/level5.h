// Room 5 on the flag room engine: a table with four drawers, a cupboard, a
// book, a photo and the exit. Nine items; the press order, the tile swap,
// the path drawing, the pair moving and two dial locks lie on the one road
// to the door.
#pragma once

#include <string>

#include "rooms/engines/flag_engine.h"

namespace room5 {

class level5 : public rooms::flag::FlagRoom {
 public:
  level5();
  static rooms::flag::Values values();
  // The shell's current room when it is room 5.
  static level5* current(const stage::Clip& any);

  // Item K leaves the inventory, as a use or a solved puzzle takes it.
  void removeItem(int k);
  // The pair moving's end: item 7's tray opens on item 8.
  void frafun();

  // Presses on props and uses on targets.
  void drw4func();
  void left1func();
  void drw2func();
  void bpfunc();
  void rfunc();
  void doorfunc();

 protected:
  bool roomCall(const std::string& member) override;

 private:
  // The far pictures of the two wide views, from the flags.
  void refresh();
  // Item 2 on the cupboard door and item 3 on drawer 2 run three frames
  // 300 ms apart; the flag is set at the end whatever view is shown then.
  void containerStep(const std::string& view, const std::string& prop, int frame);
  void close2func();
  void close3func();
  void close4func();
};

}  // namespace room5
