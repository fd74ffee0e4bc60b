/*
 * Runs six lamp grids as one puzzle, with progress kept in room flags and in the lamps' own
 * frames. init waits 300 ms before buttonfunc wires the cells; each press then carries its grid
 * index to press, which changes frames and asks done whether the pattern stands. A finished grid
 * is unwired and flagged before outfun looks at all six flags, so the last grid counts itself.
 */
#include "rooms/level9/lamp_grid.h"

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

// The row index is the grid number that cell, press and done take. In row 0 the cells are s1 to
// s12 with traps s1 and s10, so s2 to s9, s11 and s12 must be lit.
const std::array<LampGridRow, 6> kLampGrids = {{
    {"puzz", "s", "click_fun1", 1, 10, "openvar"},
    {"puzz1", "k", "click_sec", 3, 4, "openvar1"},
    {"puzz2", "t", "click_third", 6, 7, "openvar2"},
    {"puz", "tt", "click_four", 8, 10, "openvar3"},
    {"puz1", "ss", "click_five", 9, 12, "openvar4"},
    {"puz2", "kk", "click_six", 5, 11, "openvar5"},
}};

namespace {

constexpr int kDark = 1, kLit = 2;
const char* kGate = "ph8";
const char* kSolved = "openclock";
const stage::Glow kTrapGlow{0x99CCCC, 7, 7, 7, 7, 7};  // glowVarh

bool isTrap(const LampGridRow& g, int n) { return n == g.trap1 || n == g.trap2; }

}  // namespace

VM_DESIGN(LampGrid, "puzzlebmatch");

void LampGrid::init() {
  setFrameScript(1, [this] { stop(); });
  after(300, [this] { buttonfunc(); });
}

stage::Clip& LampGrid::cell(int g, int n) {
  const LampGridRow& row = kLampGrids[size_t(g)];
  return at(row.child).at(row.prefix + std::to_string(n));
}

void LampGrid::buttonfunc() {
  if (roomFlag(kSolved)) return;  // a solved grid is never armed
  armed_ = true;
  for (int g = 0; g < int(kLampGrids.size()); ++g)
    for (int n = 1; n <= kLampCells; ++n)
      wire(cell(g, n), kLampGrids[size_t(g)].handler,
           [this, g, n](stage::PointerEvent&) { press(g, cell(g, n)); });
}

void LampGrid::press(int g, stage::Clip& c) {
  const LampGridRow& row = kLampGrids[size_t(g)];
  int n = 0;
  std::string name = c.name(), prefix = row.prefix;
  // With prefix "tt", "tt10" gives 10, a trap of grid 3; a name without the prefix leaves n at 0,
  // which matches no trap.
  if (name.rfind(prefix, 0) == 0) n = std::stoi(name.substr(prefix.size()));
  if (isTrap(row, n)) {
    // A trap darkens its grid, with the gate set; without, nothing at all.
    if (roomFlag(kGate))
      for (int k = 1; k <= kLampCells; ++k) cell(g, k).gotoAndStop(kDark);
  } else {
    c.gotoAndStop(kLit);  // a lit lamp stays lit
  }
  // Pressing a lit lamp changes no frame but still gets here, so a pattern laid before ph8 was set
  // is completed by pressing one of its lit lamps again.
  if (!done(g)) return;
  for (int k = 1; k <= kLampCells; ++k) unwire(cell(g, k), row.handler);
  setRoomFlag(row.flag);
  cell(g, row.trap1).setGlow(kTrapGlow);
  cell(g, row.trap2).setGlow(kTrapGlow);
  outfun();
}

bool LampGrid::done(int g) {
  const LampGridRow& row = kLampGrids[size_t(g)];
  if (!roomFlag(kGate)) return false;
  for (int k = 1; k <= kLampCells; ++k)
    if (cell(g, k).currentFrame() != (isTrap(row, k) ? kDark : kLit)) return false;
  return true;
}

void LampGrid::outfun() {
  for (auto& row : kLampGrids)
    if (!roomFlag(row.flag)) return;
  if (!roomFlag(kGate)) return;
  // Solved, at once: the flag, the removal, the move (which discards this
  // puzzle with its view), then the ad.
  auto keep = shared_from_this();
  shell::Main* m = stage().rootAs<shell::Main>();
  setRoomFlag(kSolved);
  callRemoval(4);
  moveOn(engine::toView("s20"));
  if (m) m->interAdFun();
}

}  // namespace rooms
