// Room 4 on the flag room engine: sixteen views, nine items, the switch box
// and its light, the danger box and its board, the table's drawers, the
// pillow, the switch panel and the exit door.
#pragma once

#include "rooms/engines/flag_engine.h"

namespace rooms::level4 {

class level4 : public flag::FlagRoom {
 public:
  level4();
  static flag::Values values();

  // Called by the switch panel once it is solved: its drawer opens.
  void opfunc();

  // ---- uses and free presses
  void switchfun();
  void keydrwfun();
  void dangerfunc();
  void sym_drwfun();
  void doorfunc();
  void billowfun();
  void bookfunc();
  void gboxfn();
  void close3func();
  void close4func();

 protected:
  bool roomCall(const std::string& name) override;

 private:
  void restore();
};

}  // namespace rooms::level4
