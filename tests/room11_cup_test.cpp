// The cup with a door (lopl_2502), which rooms 11 and 12 both place: it
// reaches whichever engine room is current by `ph4`, `n6` and `addfun` only.
// Tried in the engine's fixture room, which is neither of them.
#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"

using engine_fixture::Fixture;

namespace {

stage::Clip& placeCup(Fixture& f) {
  f.show("s8");
  auto cup = f.stage().make("lopl_2502", "cup");
  cup->setPos(600, 360);
  f.room->addChild(cup);
  f.stage().flush();
  return *cup;
}

}  // namespace

TEST(Room11Cup, DoorOpensTheCupForTheCurrentRoomWhichThenTakesObjectSix) {
  Fixture f;
  f.room->setFlag("ph4", false);
  stage::Clip& cup = placeCup(f);
  EXPECT_EQ(cup.currentFrame(), 1);
  EXPECT_EQ(cup.find("object6"), nullptr) << "the shut cup offers nothing";
  EXPECT_TRUE(cup.at("cupclick").handCursor());
  ASSERT_TRUE(f.run("tap bgClip.cup.cupclick"));
  EXPECT_TRUE(f.room->flag("ph4"));
  EXPECT_EQ(cup.currentFrame(), 2);
  ASSERT_TRUE(f.run("tap bgClip.cup.object6"));
  EXPECT_TRUE(f.room->flag("n6"));
  EXPECT_EQ(f.slots(), "1:6");
}

TEST(Room11Cup, OpenedAgainAfterTheObjectWasTakenItShowsItNoMore) {
  Fixture f;
  f.room->setFlag("n6");
  stage::Clip& cup = placeCup(f);
  cup.gotoAndStop(2);  // a view's set-up once ph4
  EXPECT_FALSE(cup.at("object6").visible());
  EXPECT_EQ(f.slots(), "");
}
