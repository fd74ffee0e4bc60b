/*
 * Adapts the reference engine to rooms whose icons carry face pictures. storageValues fills in
 * names and layout, withCurrentbg adds the back-button rules on the way into the base constructor,
 * and init then gives the icons their faces. StoragePaging decides when the next arrow is enabled,
 * from the slots taken, the page and the inVar flags kept on the Inventory. The conditions and the
 * effect at the end let a room's rows read and set the frame of an icon's face.
 */
#include "rooms/engines/storage_engine.h"

#include <memory>

#include "shell/main.h"
#include "stage/stage.h"

namespace rooms {

using engine::Inventory;
using stage::Clip;

// ---- paging

void StoragePaging::start(Inventory& inv) {
  inv.disableNext(0.58);
  inv.disablePrev(0.58);
}

void StoragePaging::compactionPass(Inventory& inv, int) {
  int page = inv.page();
  // Each test sees what the earlier ones left; once the items are packed the
  // next arrow is enabled exactly when the next page's first slot is taken.
  if (inv.taken(6) && !inv.inVar(1)) {
    inv.setInVar(1, false);
    inv.disableNext(0.5);
  }
  if (inv.taken(5) && page == 0 && !inv.inVar(1)) {
    inv.setInVar(1, true);
    inv.enableNext();
  }
  // Pages count from 0, so on page 1 the next page begins at slot 11 and on page 2 at slot 16.
  // inVar(2) and inVar(3) remember that next was enabled there, so the arrow is touched only on a
  // change.
  if (inv.taken(11) && page == 1 && !inv.inVar(2)) {
    inv.setInVar(2, true);
    inv.enableNext();
  }
  if (inv.taken(16) && page == 2 && !inv.inVar(3)) {
    inv.setInVar(3, true);
    inv.enableNext();
  }
  if (!inv.taken(6) && page == 0 && inv.inVar(1)) {
    inv.setInVar(1, false);
    inv.disableNext(0.5);
  }
  if (!inv.taken(11) && page == 1 && inv.inVar(2)) {
    inv.setInVar(2, false);
    inv.disableNext(0.5);
  }
  if (!inv.taken(16) && page == 2 && inv.inVar(3)) {
    inv.setInVar(3, false);
    inv.disableNext(0.5);
  }
}

// ---- values

engine::RoomValues storageValues(int level, int items) {
  engine::RoomValues v;
  v.level = level;
  v.items = items;
  v.hook = "tweeningFunc";
  v.escapeDelay = 400;
  v.iconDesign = "storage_icon";
  v.motion = {{516, 340}, {-1037, 340}, 500};
  v.glow = {0xFFFFFF, 1, 5, 5, 4, 4};
  v.slotGlow = stage::Glow{0xFFFFFF, 1, 7, 7, 5, 5};
  v.names.slot = "pos";
  v.names.icon = "stobj";
  v.names.objId = "objectId";
  v.layout.slots = 30;
  v.layout.parked = {0.45, -428.6};
  // A factory, not an object: each call makes a new rule, so copies of these values do not share
  // one.
  v.paging = [] { return std::make_unique<StoragePaging>(); };
  engine::EngineWords& w = v.words;
  w.pickup = "thing";
  w.taken = "th";
  w.target = "hitstobj";
  w.panel = "panel";
  w.panelSuffix = "";
  w.close = "close";
  w.hotspot = "hit";
  w.back = "back_btn";
  // One cover serves panels, animating props and the completion.
  w.cover = "panel_stop_mc";
  w.panelCover = "panel_stop_mc";
  w.bar = "storagedevice";
  w.next = "next_inv";
  w.prev = "prev_inv";
  w.nextHit = "nhit";
  w.prevHit = "phit";
  return v;
}

std::vector<engine::RemovalRow> onceOnly(std::vector<OnceOnly> rows) {
  std::vector<engine::RemovalRow> out;
  // {1, 1, "fr4"} becomes row 1, removing the one-item list {1} under guard "fr4".
  for (auto& r : rows) out.push_back({r.number, "", {r.item}, r.guard});
  return out;
}

namespace {

// currentbg: the back button is hidden on the overview, shown elsewhere; a
// view's own rules may hide it again.
engine::RoomValues withCurrentbg(engine::RoomValues v) {
  for (auto& row : v.views) {
    bool overview = row.label == "bg1" || (row.label.empty() && row.frame == 1);
    engine::Rule r{{}, {overview ? engine::fx::hide("backbtn") : engine::fx::show("backbtn")}};
    // Goes in front so that the view's own rules come after it and can override it.
    row.rules.insert(row.rules.begin(), std::move(r));
    if (overview) {
      // The overview wires the back button too, so that it answers on views
      // a prop enters without a set-up of the engine's.
      auto extra = row.extra;
      // The old hook is copied into the new one before being replaced, and is called after the
      // back button is wired.
      row.extra = [extra](engine::Room& room) {
        room.at("backbtn").on(stage::Ev::Press, &room, "backfun",
                              [&room](stage::PointerEvent&) { room.backfun(); });
        if (extra) extra(room);
      };
    }
  }
  return v;
}

}  // namespace

// ---- the room

StorageRoom::StorageRoom(engine::RoomValues values) : Room(withCurrentbg(std::move(values))) {}

void StorageRoom::init() {
  // The base set-up comes first, because the faces are added to icons that must already exist.
  Room::init();
  if (!inventory().attached()) return;
  for (int k = 1; k <= values().items; ++k) {
    Clip& ic = icon(k);
    std::string name = "obj" + std::to_string(k);
    // An icon whose design already holds its face is left as it is, caption included.
    if (ic.find(name)) continue;
    std::string own = designName() + "_face" + std::to_string(k);
    // In a room of design "level7", item 3 looks for "level7_face3". Only the shared fallback face
    // gets the number as its caption, since it looks the same for all items.
    bool hasOwn = stage().scenes().find(own) != nullptr;
    auto f = stage().make(hasOwn ? own : "storage_face", name);
    if (!hasOwn) f->setCaption(std::to_string(k));
    ic.addChild(f);
    // The face names the item; the icon's own number would lie hidden under it.
    ic.setCaption("");
  }
}

StorageRoom* StorageRoom::current(const Clip& any) {
  return dynamic_cast<StorageRoom*>(engine::Room::current(any));
}

Clip& StorageRoom::face(int k) {
  Clip& ic = icon(k);
  if (ic.isStandIn()) return ic;
  return ic.at("obj" + std::to_string(k));
}

int StorageRoom::iconFace(int k) {
  Clip& f = face(k);
  // 0 stands for no face. It lies below the first frame, so faceAtLeast(k, 1) fails for an item
  // without one.
  return f.isStandIn() ? 0 : f.currentFrame();
}

void StorageRoom::setIconFace(int k, int frame) { face(k).gotoAndStop(frame); }

void StorageRoom::showCover(bool shown) { at("panel_stop_mc").setVisible(shown); }

std::optional<stage::Value> StorageRoom::member(const std::string& name) const {
  // Maps the storage rooms' spellings to the base engine's names; other names pass through
  // unchanged.
  if (name == "bg1array") return Room::member("zoomarr");
  if (name == "backarray") return Room::member("backArray");
  return Room::member(name);
}

engine::Cond inView(std::string label) {
  return engine::Cond(std::function<bool(const engine::Room&)>(
      [label](const engine::Room& r) { return r.currentLabel() == label; }));
}

engine::Cond faceAtLeast(int item, int frame) {
  return engine::Cond(
      std::function<bool(const engine::Room&)>([item, frame](const engine::Room& r) {
        // The cast drops const only because iconFace is not a const method; the frame is just
        // read. In a room of another engine the condition is false. A face on frame 3 meets
        // faceAtLeast(k, 2) but not faceIs(k, 2).
        auto* s = dynamic_cast<StorageRoom*>(const_cast<engine::Room*>(&r));
        return s && s->iconFace(item) >= frame;
      }));
}

engine::Cond faceIs(int item, int frame) {
  return engine::Cond(
      std::function<bool(const engine::Room&)>([item, frame](const engine::Room& r) {
        auto* s = dynamic_cast<StorageRoom*>(const_cast<engine::Room*>(&r));
        return s && s->iconFace(item) == frame;
      }));
}

namespace sfx {
engine::Effect faceFrame(int item, int frame) {
  return [item, frame](engine::Room& r, const engine::Act&) {
    // Does nothing in a room that is not a StorageRoom.
    if (auto* s = dynamic_cast<StorageRoom*>(&r)) s->setIconFace(item, frame);
  };
}
}  // namespace sfx

}  // namespace rooms
