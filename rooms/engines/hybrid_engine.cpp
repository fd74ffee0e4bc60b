/*
 * Turns the rows of a room's values into frame set-ups, one kind for the two walls and one for the
 * close-ups. Entering such a view stops the clip, pushes labels on the next or back stack and
 * wires buttons, pick-ups and targets; the next arrow and the back button pop those stacks to
 * choose the view to show. Timed prop chains run beside this on the room's clock.
 */
#include "rooms/engines/hybrid_engine.h"

#include <cstdio>

#include "stage/stage.h"

namespace engines {

using engine::Room;
using engine::ViewRow;
using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

// Overwrites these fields whatever the room put in them; the others pass through as given.
engine::RoomValues HybridRoom::withPolicies(engine::RoomValues v) {
  v.words.pickup = "thing";
  v.words.taken = "temp";
  v.words.target = "hits";
  v.words.back = "bck_btn";
  v.words.panelCover = "wholepanel";
  v.layout.slots = 15;
  v.motion.ms = 500;
  v.glow = {0xFFFFFF, 1, 5, 5, 4, 4};                 // glow, on the selected icon
  v.slotGlow = stage::Glow{0xFFFFFF, 1, 7, 7, 5, 5};  // glow1, on its slot
  v.panelItemsStaySelected = true;
  v.missKeepsSelection = true;
  v.hideBackAtCompletion = true;
  v.escapeDelay = 500;
  return v;
}

HybridRoom::HybridRoom(engine::RoomValues values, Walls walls)
    : Room(withPolicies(std::move(values))), walls_(std::move(walls)) {}

std::optional<stage::Value> HybridRoom::member(const std::string& name) const {
  auto joined = [](const std::vector<std::string>& list) {
    std::string s;
    for (auto& e : list) s += (s.empty() ? "" : ",") + e;
    return stage::Value(s);
  };
  if (name == "backArray") return joined(back_);
  if (name == "nextArray") return joined(next_);
  return Room::member(name);
}

Clip* HybridRoom::memberClip(const std::string& name) {
  if (name == "nextBg" || name == "prevBg")
    if (Clip* hud = find("hud")) return hud->find(name);
  return Room::memberClip(name);
}

// ---- views

void HybridRoom::bindViews() {
  int frames = totalFrames();
  // Frames count from 1, so entry 0 stays unused. The pointers are kept by the frame scripts and
  // refer into values().views, which must therefore not be resized later. Of two rows with one
  // label the last wins.
  std::vector<const ViewRow*> byFrame(size_t(frames) + 1, nullptr);
  for (auto& row : values().views) {
    auto f = frameOf(row.label);
    if (!f) {
      std::fprintf(stderr, "vaultmere: room %s has no frame labelled '%s' for its view row\n",
                   designName().c_str(), row.label.c_str());
      continue;
    }
    byFrame[size_t(*f)] = &row;
  }
  // Frame 1 has no set-up: the room plays on from it to the first wall.
  for (int f = 2; f <= frames; ++f) {
    const ViewRow* row = byFrame[size_t(f)];
    if (!row) {
      setFrameScript(f, [this] { stop(); });
    } else if (row->label == walls_.first || row->label == walls_.second) {
      bool first = row->label == walls_.first;
      setFrameScript(f, [this, row, first] { wallSetUp(*row, first); });
    } else {
      setFrameScript(f, [this, row] { closeUpSetUp(*row); });
    }
  }
}

void HybridRoom::wallSetUp(const ViewRow& row, bool first) {
  stop();
  int frame = currentFrame();
  // With firstHotspots 4 and nine entries in zoomarr, the first wall wires hotspots 1 to 4 and the
  // second 5 to 9.
  int from = first ? 1 : walls_.firstHotspots + 1;
  int to = first ? walls_.firstHotspots : int(values().zoomarr.size());
  for (int k = from; k <= to; ++k) {
    Clip& h = at(values().words.hotspot + std::to_string(k));
    h.setHandCursor(true);
    h.on(Ev::Click, this, first ? "gotoZoomShotFunc1" : "gotoZoomShotFunc2",
         [this](PointerEvent& e) { hitfun(*e.currentTarget); });
  }
  if (first) {
    startGame();
    // Each entry pushes the label again and nextFunc pops one, so the arrow has a target whenever
    // this wall is shown.
    next_.push_back(walls_.second);
    btnAppearance(row.label);
    Clip& n = at("nextBg");
    n.setHandCursor(true);
    n.on(Ev::Click, this, "nextFunc", [this](PointerEvent&) { nextFunc(); });
  } else {
    if (!row.parent.empty()) back_.push_back(row.parent);
    at(values().words.back).on(Ev::Click, this, "backFunc", [this](PointerEvent&) { backFunc(); });
    btnAppearance(row.label);
    Clip& p = at("prevBg");
    p.setHandCursor(true);
    p.on(Ev::Click, this, "nextFunc1", [this](PointerEvent&) { nextFunc1(); });
  }
  wireRow(row);
  // A rule may have left this view or ended the room; wiring on would then reach for the clips of
  // another frame.
  if (!alive() || currentFrame() != frame) return;
  if (first) {
    at(values().words.next).on(Ev::Press, this, "movenext_inv", [this](PointerEvent&) {
      inventory().movenext_inv();
    });
    at(values().words.prev).on(Ev::Press, this, "moveprev_inv", [this](PointerEvent&) {
      inventory().moveprev_inv();
    });
  }
  if (row.extra && alive() && currentFrame() == frame) row.extra(*this);
}

void HybridRoom::closeUpSetUp(const ViewRow& row) {
  stop();
  int frame = currentFrame();
  if (!row.parent.empty()) back_.push_back(row.parent);
  Clip& back = at(values().words.back);
  back.setHandCursor(true);
  back.on(Ev::Click, this, "backFunc", [this](PointerEvent&) { backFunc(); });
  btnAppearance(row.label);
  wireRow(row);
  if (row.extra && alive() && currentFrame() == frame) row.extra(*this);
}

// Pick-ups and use targets placed on the view itself, then its rules.
void HybridRoom::wireRow(const ViewRow& row) {
  for (int k : row.pickups) offer(at(values().words.pickup + std::to_string(k)));
  for (int j : row.targets) wireTarget(at(values().words.target + std::to_string(j)));
  engine::applyRules(*this, row.rules);
}

void HybridRoom::btnAppearance(const std::string& label) {
  bool first = label == walls_.first, second = label == walls_.second;
  at("nextBg").setVisible(first);
  at("prevBg").setVisible(second);
  at(values().words.back).setVisible(!first && !second);
}

void HybridRoom::nextFunc() {
  if (next_.empty()) return;
  std::string label = next_.back();
  next_.pop_back();
  showView(label);
}

void HybridRoom::nextFunc1() { showView(walls_.first); }

void HybridRoom::backFunc() {
  if (back_.empty()) return;
  std::string label = back_.back();
  // Popped before showView, because the set-up of the view shown may push its own parent on top.
  back_.pop_back();
  showView(label);
}

void HybridRoom::offer(Clip& pickup) {
  wirePickup(pickup);
  // A pick-up named thing3 gives 3 and is hidden when temp3 is set.
  int k = stage::trailingNumber(pickup.name()).value_or(0);
  if (flag(values().words.taken + std::to_string(k))) pickup.setVisible(false);
}

// ---- timed chains of props

void HybridRoom::runChain(const std::string& propPath, std::vector<ChainStep> steps) {
  // The design seen now identifies the prop for the whole chain. If the prop is absent at the
  // start the name is empty, and a prop with a named design found later is not moved.
  Clip* prop = findPath(propPath);
  chainStep(propPath, prop ? prop->designName() : std::string(), std::move(steps), 0);
}

void HybridRoom::chainStep(std::string path, std::string design, std::vector<ChainStep> steps,
                           size_t i) {
  if (i >= steps.size()) return;
  // Copied out first, since steps is moved into the lambda below and arguments are evaluated in no
  // fixed order. Each delay counts from the previous step: 300 and then 200 ms act at 300 and 500
  // ms.
  int ms = steps[i].ms;
  after(ms, [this, path = std::move(path), design = std::move(design), steps = std::move(steps),
             i]() mutable {
    const ChainStep& s = steps[i];
    bool last = i + 1 == steps.size();
    Clip* prop = findPath(path);
    // A wall's far copy of the prop bears the same name: only the prop's
    // own design is moved.
    if (prop && prop->designName() != design) prop = nullptr;
    // A middle step moves the prop only from its expected frame; otherwise offView acts for it,
    // even if the prop is there on another frame. The last step moves any prop of the right
    // design.
    if (prop && prop->alive() && (prop->currentFrame() == s.from || last)) {
      prop->gotoAndStop(s.to);
    } else if (s.offView) {
      s.offView(*this);
    }
    chainStep(std::move(path), std::move(design), std::move(steps), i + 1);
  });
}

}  // namespace engines
