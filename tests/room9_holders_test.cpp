// The shared pick-up holders (rooms/shared): closed at frame 1, and on their
// open frame offering their object to whichever engine room is current, by
// its `addfun` and its flag `nK` only. Tried here in the engine's fixture
// room, which is none of the rooms that place them.
#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"

using engine_fixture::Fixture;

namespace {

struct HolderCase {
  const char* design;
  int item;
  bool hasHit;
};

const HolderCase kHolders[] = {
    {"fdfxecopy_1248", 3, false}, {"cbvbbbbmbmn103copy3_1288", 6, true},
    {"gftgf_1211", 2, false},     {"hghsdhgdcopy2_1510", 2, true},
    {"_8o97_2127", 7, false},
};

// Places the holder on the room's view, above everything, as `holder`.
stage::Clip& place(Fixture& f, const char* design) {
  f.show("s8");
  auto h = f.stage().make(design, "holder");
  h->setPos(600, 360);
  f.room->addChild(h);
  f.stage().flush();
  return *h;
}

}  // namespace

TEST(Room9Holders, ClosedAtFrameOneOpenFrameOffersItsObject) {
  for (auto& c : kHolders) {
    SCOPED_TRACE(c.design);
    Fixture f;
    stage::Clip& h = place(f, c.design);
    std::string obj = "object" + std::to_string(c.item);
    EXPECT_EQ(h.currentFrame(), 1);
    EXPECT_EQ(h.find(obj), nullptr) << "the closed holder shows no object";
    EXPECT_EQ(h.find("hit") != nullptr, c.hasHit);
    if (stage::Clip* hit = h.find("hit")) {
      EXPECT_FALSE(hit->handCursor());
      EXPECT_FALSE(hit->hasHandlers(stage::Ev::Press)) << "the holder never wires hit";
    }
    h.gotoAndStop(2);
    ASSERT_NE(h.find(obj), nullptr);
    EXPECT_EQ(h.at(obj).look().caption, f.room->icon(c.item).look().caption)
        << "the object reads as the room's icon for it";
    EXPECT_FALSE(h.at(obj).look().caption.empty());
    EXPECT_TRUE(h.at(obj).handCursor());
    EXPECT_EQ(h.at(obj).handlerCount(stage::Ev::Press), 1u);
    h.gotoAndStop(2);  // shown again: still one handler
    EXPECT_EQ(h.at(obj).handlerCount(stage::Ev::Press), 1u);
    ASSERT_TRUE(f.run("tap bgClip.holder." + obj));
    EXPECT_FALSE(h.at(obj).visible());
    EXPECT_TRUE(f.room->flag("n" + std::to_string(c.item)));
    EXPECT_EQ(f.slots(), "1:" + std::to_string(c.item));
  }
}

TEST(Room9Holders, AnObjectAlreadyTakenIsHiddenAtOnce) {
  for (auto& c : kHolders) {
    SCOPED_TRACE(c.design);
    Fixture f;
    f.room->setFlag("n" + std::to_string(c.item));
    stage::Clip& h = place(f, c.design);
    h.gotoAndStop(2);
    EXPECT_FALSE(h.at("object" + std::to_string(c.item)).visible());
  }
}

TEST(Room9Holders, ReachTheRoomThatIsCurrentNow) {
  Fixture f;
  auto old = f.room;
  f.newRoom();  // a new entry of the level: a new room object
  stage::Clip& h = place(f, "_8o97_2127");
  h.gotoAndStop(2);
  ASSERT_TRUE(f.run("tap bgClip.holder.object7"));
  EXPECT_TRUE(f.room->flag("n7"));
  EXPECT_FALSE(old->flag("n7"));
}
