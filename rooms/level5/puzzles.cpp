#include "rooms/level5/puzzles.h"

#include <algorithm>
#include <string>

#include "engine/tile_swap.h"
#include "rooms/level5/level5.h"
#include "rooms/shared/flag_dial_lock.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace room5 {

namespace {

std::string cell(int k) { return "s" + std::to_string(k); }

// Item K leaves the inventory of the current room 5, as a use does.
void removeFromRoom(const stage::Clip& any, int k) {
  if (level5* r = level5::current(any)) r->removeItem(k);
}

}  // namespace

// ---- the dial locks of drawer 1 (needs item 9, which it takes) and of
// drawer 3 (needs the book opened).
const bool kLev5Puz1 = rooms::registerFlagDialLock("lev5_puz1", rooms::kLev5Puz1);
const bool kLev5Puz2 = rooms::registerFlagDialLock("lev5_puz2", rooms::kLev5Puz2);

// ---- the book's tile swap: nine tiles; two presses exchange two pictures.
// No gate; solving opens the book, which carries the swap on its closed face.
const bool kLev5Puz3 =
    engine::registerTileSwap("lev5_puz3", {.tiles = 9,
                                           .start = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                                           .goal = {9, 4, 1, 6, 3, 8, 7, 2, 5},
                                           .solved = "ph4",
                                           .then = engine::toFrame("table_mc.book_mc", 2),
                                           .delay = 100,
                                           .tile = "p",
                                           .glow = stage::Glow{0xFFFFFF, 5, 5, 5, 5, 5}});

// ---- press order

void PressOrder::init() {
  setFrameScript(1, [this] { stop(); });
  after(300, [this] { buttonfunc(); });
}

void PressOrder::buttonfunc() {
  if (solved_) return;
  for (int b = 1; b <= 16; ++b)
    wire(at(cell(b)), "clik_fun3", [this](stage::PointerEvent& e) { clik_fun3(*e.currentTarget); });
}

void PressOrder::clik_fun3(stage::Clip& button) {
  if (solved_ || roomFlag("ph6")) return;
  if (button.currentFrame() == 2) return;  // lit: neither on nor back
  int b = stage::trailingNumber(button.name()).value_or(0);
  if (dum_ < 16 && b == kOrder[size_t(dum_)]) {
    button.gotoAndStop(2);
    ++dum_;
  } else {
    for (int k = 1; k <= 16; ++k) at(cell(k)).gotoAndStop(1);
    dum_ = 0;
  }
  set("dum", dum_);
  bool all = true;
  for (int k = 1; k <= 16 && all; ++k) all = at(cell(k)).currentFrame() == 2;
  if (!all) return;
  solved_ = true;
  for (int k = 1; k <= 16; ++k) unwire(at(cell(k)), "clik_fun3");
  after(100, [this] { out1fun3(); });
  askAd();
}

void PressOrder::out1fun3() {
  auto keep = shared_from_this();  // the prop's next frame discards this puzzle
  setRoomFlag("ph6");
  if (Clip* prop = parent()) prop->gotoAndStop(2);  // offers item 9
}

void PressOrder::restart() {
  // Once solved the buttons stay lit and dead: the pending effect or the
  // prop's next frame finishes the puzzle, and a restart must not revive it.
  if (solved_) return;
  for (int k = 1; k <= 16; ++k) at(cell(k)).gotoAndStop(1);
  dum_ = 0;
  set("dum", 0);
}

// ---- path drawing

namespace {

constexpr int kNodes = 25;
constexpr int kSegments = 40;

// Neighbours of node k, in the order the move limit takes them.
const std::vector<std::vector<int>> kNeighbours = {
    {},          {6},         {4, 17},  {4, 5, 13},  {3, 2, 19},   {3, 15},  {1, 21},
    {10, 22},    {23, 10},    {14, 24}, {20, 7, 8},  {21, 14},     {13, 15}, {12, 3},
    {11, 9, 15}, {14, 12, 5}, {17, 19}, {18, 2, 16}, {17, 20, 23}, {4, 16},  {10, 18},
    {6, 11, 24}, {25, 7},     {8, 18},  {21, 9},     {22},
};

struct Edge {
  int a, b;
  std::vector<int> segments;
  int mark;  // 0: not required
};

const std::vector<Edge> kEdges = {
    {1, 6, {21}, 1},           {2, 4, {2, 3}, 9},
    {2, 17, {22, 27, 32}, 10}, {3, 4, {3}, 8},
    {3, 5, {3, 4}, 7},         {3, 13, {23, 28}, 0},
    {4, 19, {24, 29, 34}, 0},  {5, 15, {25, 30}, 6},
    {6, 21, {26, 31, 36}, 2},  {7, 10, {6, 7, 8}, 14},
    {7, 22, {27, 32, 37}, 15}, {8, 10, {7, 8}, 0},
    {8, 23, {28, 33, 38}, 0},  {9, 14, {29}, 0},
    {9, 24, {29, 34, 39}, 0},  {10, 20, {30, 35}, 13},
    {11, 14, {9, 10, 11}, 4},  {11, 21, {31, 36}, 3},
    {12, 13, {10}, 0},         {12, 15, {10, 11, 12}, 0},
    {14, 15, {12}, 5},         {16, 17, {13}, 0},
    {16, 19, {13, 14, 15}, 0}, {17, 18, {14}, 11},
    {18, 20, {15, 16}, 12},    {18, 23, {38}, 0},
    {21, 24, {17, 18, 19}, 0}, {22, 25, {18, 19, 20}, 16},
};

const Edge* edgeOf(int a, int b) {
  for (const Edge& e : kEdges)
    if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return &e;
  return nullptr;
}

}  // namespace

void PathDrawing::init() {
  setFrameScript(1, [this] { stop(); });
  for (int k = 1; k <= kSegments; ++k) at("l" + std::to_string(k)).setAlpha(0);
  for (int v = 1; v <= kNodes; ++v)
    wire(at(cell(v)), "clik_fun", [this](stage::PointerEvent& e) { clik_fun(*e.currentTarget); });
}

void PathDrawing::glowOnly(stage::Clip* node) {
  for (int v = 1; v <= kNodes; ++v) at(cell(v)).clearGlow();
  if (node) node->setGlow(stage::Glow{0xFF00FF, 3, 3, 3, 3, 3});
}

void PathDrawing::draw(int a, int b) {
  const Edge* e = edgeOf(a, b);
  if (!e) return;
  for (int s : e->segments) at("l" + std::to_string(s)).setAlpha(0.5);
  if (e->mark) marks_[size_t(e->mark)] = true;
}

void PathDrawing::clik_fun(stage::Clip& node) {
  if (solved_) return;
  int v = stage::trailingNumber(node.name()).value_or(0);
  if (v < 1 || v > kNodes) return;
  glowOnly(&node);
  if (count_ == 0) {
    if (roomFlag("ph7") && v == 1) count_ = 1;
    return;
  }
  if (count_ == 1) {
    if (v != 6) return;
    draw(1, 6);  // the first edge is not counted
    str1_ = 6;
    count_ = 2;
    return;
  }
  // The entries of the current node's list are taken in order; after a move
  // the remaining positions are read from the new node's list, so a move
  // that reaches the limit may already call for the reset.
  for (size_t i = 0; i < kNeighbours[size_t(str1_)].size(); ++i) {
    if (count1_ == 16) {
      if (!resetTimer_ || !stage().timerActive(resetTimer_))
        resetTimer_ = after(300, [this] { nextalpha(); });
    } else if (kNeighbours[size_t(str1_)][i] == v) {
      ++count1_;
      int from = str1_;
      draw(from, v);
      str1_ = v;
      if ((from == 22 && v == 25) || (from == 25 && v == 22)) after(300, [this] { openfn(); });
    }
  }
}

void PathDrawing::nextalpha() {
  resetTimer_ = 0;
  if (solved_) return;
  count_ = 0;
  count1_ = 0;
  for (int k = 1; k <= kSegments; ++k) at("l" + std::to_string(k)).setAlpha(0);
  glowOnly(nullptr);
  marks_.fill(false);
}

void PathDrawing::openfn() {
  if (solved_ || !roomFlag("ph7") || count1_ != 15) return;
  for (int j = 1; j <= 16; ++j)
    if (!marks_[size_t(j)]) return;
  solved_ = true;
  for (int v = 1; v <= kNodes; ++v) unwire(at(cell(v)), "clik_fun");
  setRoomFlag("dum1");
  removeFromRoom(*this, 6);
  // The photo is the shared holder of item 2, so the drawing lies over its
  // closed face; the open photo must be free to take item 2 from.
  room().at("photo_mc").gotoAndStop(2);
  setVisible(false);
  askAd();
}

// ---- pair moving

namespace {
constexpr std::array<int, 15> kStart = {0, 2, 3, 2, 3, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<int, 14> kGoal = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1};  // cells 1..13
}  // namespace

void PairMoving::init() {
  setFrameScript(1, [this] { stop(); });
  for (int c = 1; c <= kCells; ++c) {
    at(cell(c)).gotoAndStop(kStart[size_t(c)]);
    wire(at(cell(c)), "clik_fun", [this](stage::PointerEvent& e) { clik_fun(*e.currentTarget); });
  }
}

int PairMoving::kind(int c) const {
  stage::Clip* k = find(cell(c));
  return k ? k->currentFrame() : 1;
}

std::vector<int> PairMoving::layout() const {
  std::vector<int> v;
  for (int c = 1; c <= kCells; ++c) v.push_back(kind(c));
  return v;
}

void PairMoving::unglow() {
  for (int c = 1; c <= kCells; ++c) at(cell(c)).clearGlow();
}

void PairMoving::clik_fun(stage::Clip& pressed) {
  if (solved_) return;
  int c = stage::trailingNumber(pressed.name()).value_or(0);
  if (c < 1 || c > kCells) return;
  const stage::Glow glowvar{0xFFFFFF, 5, 5, 5, 5, 5};
  bool peg = kind(c) != 1;
  if (count_ == 0 && peg) {
    str1_ = c;
    cf1_ = kind(c);
    pressed.setGlow(glowvar);
    count_ = 1;
  } else if (count_ == 1 && peg) {
    str2_ = c;
    cf2_ = kind(c);
    if (c == str1_ - 1 || c == str1_ + 1) {
      pressed.setGlow(glowvar);
      count_ = 2;
    }
  } else if (count_ == 2 && !peg) {
    unglow();
    count_ = 0;
    if (c <= 13 && kind(c + 1) == 1) {
      at(cell(str1_)).gotoAndStop(1);
      at(cell(str2_)).gotoAndStop(1);
      at(cell(c)).gotoAndStop(cf1_);
      at(cell(c + 1)).gotoAndStop(cf2_);
    }
    after(300, [this] { outfunc(); });
  } else {
    count_ = 0;
    unglow();
  }
  set("count", count_);
}

void PairMoving::outfunc() {
  if (solved_ || roomFlag("dum3") || !roomFlag("h1")) return;
  for (int c = 1; c <= 13; ++c)
    if (kind(c) != kGoal[size_t(c)]) return;
  solved_ = true;
  for (int c = 1; c <= kCells; ++c) unwire(at(cell(c)), "clik_fun");
  auto keep = shared_from_this();  // frafun's frame 3 discards this puzzle
  shell::Main* m = shell::Main::find(stage());
  removeFromRoom(*this, 1);
  setRoomFlag("dum3");
  if (level5* r = level5::current(*this)) r->frafun();
  if (m) m->interAdFun();
}

void PairMoving::restart() {
  if (solved_) return;
  for (int c = 1; c <= kCells; ++c) at(cell(c)).gotoAndStop(kStart[size_t(c)]);
  count_ = 0;
  set("count", 0);
  unglow();
}

}  // namespace room5

VM_DESIGN(room5::PressOrder, "lev5_puz4");
VM_DESIGN(room5::PathDrawing, "lev5_puz5");
VM_DESIGN(room5::PairMoving, "lev5_puz6");
