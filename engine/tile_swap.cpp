/*
 * Deals faces to numbered tiles and swaps them in pairs of presses until they match the row's
 * goal. init schedules startfun, which deals and wires the tiles; from then on click_fun drives
 * everything. It swaps on the second press, then tests the blocks and the whole board after either
 * press, and solve switches the tiles off and schedules the outcome.
 */
#include "engine/tile_swap.h"

#include <cstdio>

#include "nature/random_number.h"
#include "platform/services.h"

namespace engine {

std::vector<int> descending(int n) {
  std::vector<int> v;
  for (int k = n; k >= 1; --k) v.push_back(k);
  return v;
}

std::string TileSwap::tileName(int k) const { return row_.tile + std::to_string(k); }

void TileSwap::init() {
  snapped_.assign(row_.blocks.size(), false);
  // Indexed by tile number from 1, so slot 0 stays unused; snapped_ counts from 0.
  live_.assign(size_t(row_.tiles) + 1, false);
  setFlag("count", false);
  set("st", 0);
  set("cf1", 0);
  set("cf", 0);
  setFrameScript(1, [this] { stop(); });
  if (row_.solvedFrame.frame > 1) {
    setFrameScript(row_.solvedFrame.frame, [this] {
      stop();
      const SolvedFrame& sf = row_.solvedFrame;
      if (sf.cover) room().at("stop_mc").setVisible(true);
      if (!sf.view.empty()) after(sf.ms, [this] { moveOn(toView(row_.solvedFrame.view)); });
    });
  }
  after(0, [this] { startfun(); });
}

void TileSwap::startfun() {
  std::vector<int> deal = row_.start;
  // A fixed deal wins over the shuffle. The default range, 1 to 0, gives an empty deal, which
  // leaves the faces alone.
  if (deal.empty()) {
    platform::Random* rng = stage().services().random;
    if (rng) {
      deal = nature::randomNumber::generateRandom(row_.dealMin, row_.dealMax, *rng);
    } else {
      std::fprintf(stderr, "vaultmere: %s: no random source; the tiles keep their faces\n",
                   path().c_str());
    }
  }
  for (int k = 1; k <= row_.tiles; ++k) {
    Clip& t = at(tileName(k));
    if (size_t(k - 1) < deal.size()) t.gotoAndStop(deal[size_t(k - 1)]);
    wire(t, "click_fun", [this](stage::PointerEvent& e) { click_fun(*e.currentTarget); });
    live_[size_t(k)] = true;
  }
}

bool TileSwap::shows(int tile, int face) const {
  Clip* t = find(tileName(tile));
  return t && t->currentFrame() == face;
}

bool TileSwap::snapped(int b) const {
  return b >= 1 && size_t(b) <= snapped_.size() && snapped_[size_t(b - 1)];
}

void TileSwap::goOff(int k) {
  unwire(at(tileName(k)), "click_fun");
  if (size_t(k) < live_.size()) live_[size_t(k)] = false;
}

// The first press remembers tile and face, the second exchanges them: s2 showing 5, then s7
// showing 9, leaves 9 on s2 and 5 on s7. Pressing the same tile twice changes no face and just
// drops the selection.
void TileSwap::click_fun(Clip& tile) {
  if (solved_) return;
  int t = stage::trailingNumber(tile.name()).value_or(0);
  // The range test must come first, since t indexes live_.
  if (t < 1 || t > row_.tiles || !live_[size_t(t)]) return;
  if (row_.glow) {
    for (int k = 1; k <= row_.tiles; ++k) at(tileName(k)).clearGlow();
    tile.setGlow(*row_.glow);
  }
  int cf = tile.currentFrame();
  set("cf", cf);
  if (!count_) {
    count_ = true;
    st_ = t;
    cf1_ = cf;
  } else {
    count_ = false;
    at(tileName(st_)).gotoAndStop(cf);
    tile.gotoAndStop(cf1_);
  }
  setFlag("count", count_);
  set("st", st_);
  set("cf1", cf1_);

  auto goalOf = [this](int k) {
    return size_t(k - 1) < row_.goal.size() ? row_.goal[size_t(k - 1)] : 0;
  };
  // The gate is read only on a press: faces arranged before its flag is set complete nothing until
  // the next press.
  bool gate = row_.gate.empty() || roomFlag(row_.gate);
  for (size_t b = 0; b < row_.blocks.size(); ++b) {
    const SnapBlock& blk = row_.blocks[b];
    bool complete = gate;
    for (int k : blk.tiles) complete = complete && shows(k, goalOf(k));
    if (!complete || snapped_[b]) continue;
    snapped_[b] = true;
    for (size_t i = 0; i < blk.tiles.size(); ++i) {
      Clip& bt = at(tileName(blk.tiles[i]));
      if (i < blk.at.size()) bt.setPos(blk.at[i].x, blk.at[i].y);
      goOff(blk.tiles[i]);
      // A tile that went off keeps no selection: the next press would
      // otherwise swap a face out of the snapped block and break it for good.
      if (count_ && st_ == blk.tiles[i]) {
        count_ = false;
        setFlag("count", false);
      }
    }
  }
  bool all = gate;
  // Snapped tiles count here too; they still show their goal faces.
  for (int k = 1; k <= row_.tiles && all; ++k) all = shows(k, goalOf(k));
  if (all) solve();
}

void TileSwap::solve() {
  solved_ = true;
  for (int k = 1; k <= row_.tiles; ++k) goOff(k);
  // The ad is asked for without waiting for this delay. The flag and the removal come before
  // moveOn, so both are done when the room moves on.
  after(row_.delay, [this] {
    setRoomFlag(row_.solved);
    callRemoval(row_.freefun);
    moveOn(row_.then);
  });
  askAd();
}

// The result lets a static initialiser do the registering. Each puzzle made gets its own copy of
// the row.
bool registerTileSwap(const std::string& design, TileSwapRow row) {
  stage::Registry::global().add(design, [row] { return std::make_shared<TileSwap>(row); });
  return true;
}

}  // namespace engine
