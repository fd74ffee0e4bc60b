// The hybrid room engine (room 8): the reference engine's bar, pick-ups,
// removals, panels, use rows and completion, with its own policies:
//
// - two walls, each an overview: the first wall's hotspots lead to its
//   close-ups, the second's to theirs; the wall arrows `nextBg` and `prevBg`
//   pass between the walls and `bck_btn` returns from a close-up to its wall;
// - the room's first frame is blank and moves on by itself to the first
//   wall, whose set-up starts the room;
// - a panel item stays the selection while its panel is open and after it
//   closes; a use target pressed with an item that has no row there leaves
//   the selection and its glows as they are;
// - panels move over 0.5 s; an icon's face is its own frame;
// - a prop's chain of timed steps runs on the room's clock to its end, also
//   when the player leaves the prop's view meanwhile (runChain).
//
// A room gives the engine its RoomValues (level, items, uses, panels, view
// rows with their parents and rules, zoomarr: the view of each hotspot
// `hitK`) and its Walls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/room.h"

namespace engines {

struct Walls {
  std::string first = "gamepg1", second = "gamepg2";
  int firstHotspots = 4;  // hit1 .. hitN on the first wall, the rest on the second
};

// One timed step of a prop: after `ms`, a prop still on `from` is sent to
// `to`; when the prop is gone (its view was left) `offView` does what that
// frame's set-up would have done to the room.
struct ChainStep {
  int ms = 0;
  int from = 0, to = 0;
  std::function<void(engine::Room&)> offView{};
};

class HybridRoom : public engine::Room {
 public:
  HybridRoom(engine::RoomValues values, Walls walls = {});

  // The engine's values with the hybrid policies filled in.
  static engine::RoomValues withPolicies(engine::RoomValues v);

  const Walls& walls() const { return walls_; }
  const std::vector<std::string>& backArray() const { return back_; }
  const std::vector<std::string>& nextArray() const { return next_; }

  // ---- what the views and props use
  // Shows the wall arrows and the back button as the view wants them.
  void btnAppearance(const std::string& label);
  void nextFunc();   // the first wall's arrow: pops nextArray
  void nextFunc1();  // the second wall's arrow
  void backFunc();
  // Offers a pick-up `thingK`, hidden at once if it was taken.
  void offer(stage::Clip& pickup);
  // Runs a prop's timed frames on the room's clock. The prop is looked up
  // by its path in the room at every step, so that a prop made afresh on a
  // later entry is the one moved; the last step also brings a fresh prop,
  // on whatever frame, to the chain's end.
  void runChain(const std::string& propPath, std::vector<ChainStep> steps);

  std::optional<stage::Value> member(const std::string& name) const override;
  // The wall arrows stand in the hud with the engine's pieces.
  stage::Clip* memberClip(const std::string& name) override;

 protected:
  void bindViews() override;

 private:
  void wallSetUp(const engine::ViewRow& row, bool first);
  void closeUpSetUp(const engine::ViewRow& row);
  void wireRow(const engine::ViewRow& row);
  void chainStep(std::string path, std::string design, std::vector<ChainStep> steps, size_t i);

  Walls walls_;
  std::vector<std::string> back_;
  std::vector<std::string> next_;
};

}  // namespace engines
