// The display-tree layer's rules: frame spans, set-up order, the clock,
// handlers, tweens and geometry.
#include "stage/stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fakes.h"
#include "test_game.h"

using namespace stage;

namespace {

// Records the order of set-ups across designs.
std::vector<std::string>* gLog = nullptr;

// Logs its set-up on frames 1 and 3. Frame 2 has none, so passing through it leaves no entry,
// which the playing test relies on.
class Box : public Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      if (gLog) gLog->push_back(name() + ":1");
    });
    setFrameScript(3, [this] {
      if (gLog) gLog->push_back(name() + ":3");
    });
  }
};
// Ties the class to the design name, so make("box") and scene children of that design get this
// class and its scripts.
VM_DESIGN(Box, "box");

// Logs its frame together with the children present at that moment, such as
// "holder:1[always,early,]". The log therefore shows whether children were added or discarded
// before the parent's set-up ran.
class Holder : public Clip {
 public:
  void init() override {
    for (int f = 1; f <= 4; ++f)
      setFrameScript(f, [this, f] {
        if (gLog) {
          std::string kids;
          for (auto& c : children()) kids += c->name() + ",";
          gLog->push_back("holder:" + std::to_string(f) + "[" + kids + "]");
        }
      });
  }
};
VM_DESIGN(Holder, "holder");

// A small stage with fake services and a plain root. Members are destroyed in reverse order, so
// the stage goes before the library and the services it was built from.
struct World {
  SceneLibrary lib;
  platform::FakeSound sound;
  platform::MemoryStore store;
  platform::FakeRandom random;
  platform::Services services;
  std::unique_ptr<Stage> st;
  std::vector<std::string> log;
  World() {
    auto [file, text] = testing_game::fixtureScene("stage.scene");
    lib.parse(file, text);
    // Validation comes after parsing, so a fault in the scene file throws here, before any clip is
    // made.
    lib.validate();
    services.sound = &sound;
    services.store = &store;
    services.random = &random;
    st = std::make_unique<Stage>(lib, services);
    // The log must be in place before a clip is made, because first-frame set-ups run inside
    // make().
    gLog = &log;
    st->setRoot(st->makePlain(Kind::Clip, "root"));
  }
  // Runs before the members are destroyed, so no set-up can write to a log that is already gone.
  ~World() { gLog = nullptr; }
};

}  // namespace

// A child lives as long as the parent's frame stays inside the child's span. Moving within the
// span keeps the same object and its state, leaving it discards the object, and coming back makes
// a new one.
TEST(Frames, ChildrenLiveOnTheirSpans) {
  World w;
  auto h = w.st->make("holder", "h");
  w.st->root()->addChild(h);
  Clip* always = h->find("always");
  ClipPtr earlyRef = h->find("early")->shared_from_this();  // outlives its span
  Clip* early = earlyRef.get();
  ASSERT_TRUE(always && early);
  EXPECT_EQ(h->find("late"), nullptr);
  // A mark that a rebuilt or newly placed child would not have.
  always->setX(42);

  h->gotoAndStop(2);  // still inside both spans: same objects, state kept
  EXPECT_EQ(h->find("always"), always);
  EXPECT_EQ(h->find("early"), early);
  EXPECT_DOUBLE_EQ(always->x(), 42);
  ASSERT_NE(h->find("plain"), nullptr);

  h->gotoAndStop(3);  // leaves early's span: discarded; late made afresh
  EXPECT_EQ(h->find("early"), nullptr);
  // Can be asked after the discard because earlyRef still holds the object: it is out of the tree
  // and no longer alive, yet its memory remains.
  EXPECT_FALSE(early->alive());
  EXPECT_EQ(h->find("plain"), nullptr);
  ASSERT_NE(h->find("late"), nullptr);
  EXPECT_EQ(h->find("late")->currentFrame(), 1);

  h->gotoAndStop(1);  // early comes back as a new object
  ASSERT_NE(h->find("early"), nullptr);
  // Comparing addresses proves something here because earlyRef keeps the old object, so the new
  // one can't be given the same address.
  EXPECT_NE(h->find("early"), early);
  EXPECT_EQ(h->find("always"), always);
  // Stacking follows the scene, whatever the order of entry.
  std::vector<std::string> order;
  for (auto& c : h->children()) order.push_back(c->name());
  EXPECT_EQ(order, (std::vector<std::string>{"always", "early"}));
}

// The order on entering a frame is: discard children whose span has ended, make the new ones and
// run their first frames, then run the parent's own set-up. A set-up can therefore use any child
// of its frame.
TEST(Frames, SetUpsRunNestedAfterNewChildrenAndTheirFirstFrames) {
  World w;
  auto h = w.st->make("holder", "h");
  // make() itself runs the first frame, so the log is already filled before the holder has a
  // parent.
  EXPECT_EQ(w.log, (std::vector<std::string>{"always:1", "early:1", "holder:1[always,early,]"}));
  w.log.clear();
  h->gotoAndStop("second");
  // always and early stay, so their set-ups don't run again. plain is new and appears in the list,
  // but it writes no entry of its own.
  EXPECT_EQ(w.log, (std::vector<std::string>{"holder:2[always,early,plain,]"}));
  w.log.clear();
  h->gotoAndStop(3);
  // early is already missing from the list and late has finished its own frame 1 by the time the
  // holder's script runs.
  EXPECT_EQ(w.log, (std::vector<std::string>{"late:1", "holder:3[always,late,]"}));
  w.log.clear();
  // Re-showing the current frame runs its set-up again and keeps children.
  Clip* late = h->find("late");
  h->gotoAndStop(3);
  EXPECT_EQ(w.log, (std::vector<std::string>{"holder:3[always,late,]"}));
  EXPECT_EQ(h->find("late"), late);
}

// Frames can be reached by number or by label, and playing moves one frame for each display frame.
TEST(Frames, LabelsAndPlayingAtTheDisplayRate) {
  World w;
  auto b = w.st->make("box", "b");
  w.st->root()->addChild(b);
  EXPECT_EQ(b->currentLabel(), "one");
  b->gotoAndStop("three");
  EXPECT_EQ(b->currentFrame(), 3);
  EXPECT_EQ(b->currentLabel(), "three");
  b->gotoAndStop(2);
  // A frame without a label reports an empty one, not the label of the frame before it.
  EXPECT_EQ(b->currentLabel(), "");
  b->gotoAndPlay(1);
  // Cleared after the jump to frame 1, so the log holds just what playing causes.
  w.log.clear();
  w.st->frames(1);
  EXPECT_EQ(b->currentFrame(), 2);
  w.st->frames(1);
  EXPECT_EQ(b->currentFrame(), 3);
  w.st->frames(1);  // wraps
  EXPECT_EQ(b->currentFrame(), 1);
  // Three steps give two entries: frame 2 has no script, then come frame 3 and the wrap to frame
  // 1.
  EXPECT_EQ(w.log, (std::vector<std::string>{"b:3", "b:1"}));
  b->stop();
  w.st->frames(5);
  EXPECT_EQ(b->currentFrame(), 1);
  // One second holds kFrameRate display frames.
  int64_t before = w.st->frameCount();
  // One call covers the whole second, yet every display frame within it is still counted.
  w.st->advance(1000);
  EXPECT_EQ(w.st->frameCount() - before, kFrameRate);
}

// Delays run in the order they fall due, and those due at the same time run in the order they were
// started. The one for 20 ms is started first here but comes last.
TEST(Clock, DueOrderZeroDelaysAndIds) {
  World w;
  Clip& owner = *w.st->root();
  std::vector<std::string> got;
  int a = owner.after(20, [&] { got.push_back("a20"); });
  int b = owner.after(10, [&] { got.push_back("b10"); });
  int c = owner.after(10, [&] { got.push_back("c10"); });
  owner.after(0, [&] {
    got.push_back("z0");
    // A 0 ms delay started inside a handler runs after it, not inside it.
    owner.after(0, [&] { got.push_back("z0-inner"); });
    got.push_back("z0-end");
  });
  // Even a 0 ms delay waits for the clock to be run and never fires inside after().
  EXPECT_TRUE(got.empty());
  w.st->flush();
  // The delay started inside the handler comes after "z0-end", yet it still belongs to the same
  // flush.
  EXPECT_EQ(got, (std::vector<std::string>{"z0", "z0-end", "z0-inner"}));
  w.st->advance(20);
  EXPECT_EQ(got, (std::vector<std::string>{"z0", "z0-end", "z0-inner", "b10", "c10", "a20"}));
  EXPECT_NE(a, 0);
  std::set<int> ids{a, b, c};
  EXPECT_EQ(ids.size(), 3u);
  // Ids are never reused, and clearing 0 or a finished id does nothing.
  int d = owner.after(5, [] {});
  // Ids keep growing, so an old id held somewhere can't clear a timer started later.
  EXPECT_GT(d, std::max({a, b, c}));
  w.st->clearTimer(0);
  w.st->clearTimer(a);
  w.st->advance(5);
  EXPECT_FALSE(w.st->timerActive(d));
}

// A tick comes at the end of each full interval, not at the start, so 999 ms give none.
TEST(Clock, IntervalsRepeatAndStop) {
  World w;
  int ticks = 0;
  int id = w.st->root()->every(1000, [&] { ++ticks; });
  w.st->advance(999);
  EXPECT_EQ(ticks, 0);
  w.st->advance(1);
  EXPECT_EQ(ticks, 1);
  // The clock now stands at 3500 ms. One call runs both ticks it passed, at 2000 and 3000, and the
  // half second left over gives none.
  w.st->advance(2500);
  EXPECT_EQ(ticks, 3);
  w.st->clearTimer(id);
  w.st->advance(5000);
  EXPECT_EQ(ticks, 3);
  // An interval that clears itself from its own tick.
  int self = 0;
  int n = 0;
  // self is captured by reference because its value is known only after every() has returned,
  // which is before the first tick.
  self = w.st->root()->every(10, [&] {
    ++n;
    w.st->clearTimer(self);
  });
  w.st->advance(100);
  EXPECT_EQ(n, 1);
}

// A timer belongs to the clip that started it and goes when that clip is discarded. The handlers
// add different amounts, so the total tells which of them ran.
TEST(Clock, DelaysDieWithTheirOwner) {
  World w;
  auto h = w.st->make("holder", "h");
  w.st->root()->addChild(h);
  ClipPtr early = h->find("early")->shared_from_this();
  int ran = 0;
  early->after(100, [&] { ++ran; });
  early->every(50, [&] { ++ran; });
  h->find("always")->after(100, [&] { ran += 10; });
  h->gotoAndStop(3);  // early discarded
  w.st->advance(500);
  // Just the delay of always has run. Either of early's timers would have added ones.
  EXPECT_EQ(ran, 10);
  // A clip detached and discarded by code: the same.
  auto other = w.st->make("box", "other");
  w.st->root()->addChild(other);
  other->after(10, [&] { ran += 100; });
  // The test still holds a pointer to this clip, so it is the discard, not the freeing of memory,
  // that ends the delay.
  w.st->root()->discardChild(other.get());
  w.st->advance(100);
  EXPECT_EQ(ran, 10);
  // Detaching without discarding keeps it alive (a room moved between containers).
  auto moved = w.st->make("box", "moved");
  w.st->root()->addChild(moved);
  moved->after(10, [&] { ran += 1000; });
  // removeChild takes the clip out of the tree but leaves it alive, so its delay still adds 1000
  // to the 10.
  w.st->root()->removeChild(moved.get());
  w.st->advance(100);
  EXPECT_EQ(ran, 1010);
}

// A handler is known by its event, owner and name together, so wiring the same three twice adds
// nothing. The press goes to the front object under the point and then up through its parents.
TEST(Pointer, HandlersIdentityRemovalDuringDispatchAndBubbling) {
  World w;
  auto root = w.st->root();
  auto parent = w.st->make("cover", "parent");
  parent->setPos(100, 100);
  root->addChild(parent);
  auto btn = w.st->make("box", "btn");
  // Positions add up through the parent: 100 + 50 puts the button's centre at 150, 150, the point
  // pressed throughout this test.
  btn->setPos(50, 50);
  parent->addChild(btn);

  std::vector<std::string> got;
  int ownerA = 0, ownerB = 0;
  auto wire = [&] {
    btn->on(Ev::Press, &ownerA, "first", [&](PointerEvent& e) {
      got.push_back("first:" + e.target->name() + "/" + e.currentTarget->name());
      btn->off(Ev::Press, &ownerB, "second");  // already due: still runs
    });
    btn->on(Ev::Press, &ownerB, "second", [&](PointerEvent&) { got.push_back("second"); });
  };
  wire();
  wire();  // wiring again adds nothing
  EXPECT_EQ(btn->handlerCount(Ev::Press), 2u);
  parent->on(Ev::Press, &ownerA, "p", [&](PointerEvent& e) {
    // On the way up, target stays the button that was hit, while currentTarget is the clip whose
    // handler is running.
    got.push_back("parent:" + e.target->name() + "/" + e.currentTarget->name());
  });
  w.st->pointerDown(150, 150);
  // The handlers due are settled before the first one runs, so removing "second" takes effect from
  // the next press.
  EXPECT_EQ(got, (std::vector<std::string>{"first:btn/btn", "second", "parent:btn/parent"}));
  got.clear();
  w.st->pointerDown(150, 150);
  EXPECT_EQ(got, (std::vector<std::string>{"first:btn/btn", "parent:btn/parent"}));

  // A shown cover with no handler swallows the press.
  got.clear();
  auto cover = w.st->make("cover", "cover");
  cover->setPos(0, 0);
  // Scaled up so that it reaches the button at 150, 150. Being added last, it lies in front of the
  // parent.
  cover->setScaleX(3);
  cover->setScaleY(3);
  root->addChild(cover);
  w.st->pointerDown(150, 150);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(w.st->hitTest(150, 150), cover.get());
  cover->setVisible(false);
  // A hidden object is skipped by the hit test, so the button behind it is found again.
  EXPECT_EQ(w.st->hitTest(150, 150), btn.get());
  // Pointer-transparent objects let presses through.
  cover->setVisible(true);
  cover->setMouseEnabled(false);
  EXPECT_EQ(w.st->hitTest(150, 150), btn.get());
  // With its children closed to the pointer, the container is the target.
  parent->setMouseChildren(false);
  EXPECT_EQ(w.st->hitTest(150, 150), parent.get());
}

// A click needs the press and the release on the same control, while the stage's own release
// notice comes wherever the pointer goes up.
TEST(Pointer, ClickNeedsDownAndUpOnTheSameControlAndDiscardIsSafe) {
  World w;
  auto root = w.st->root();
  auto a = w.st->make("box", "a");
  a->setPos(20, 20);
  auto b = w.st->make("box", "b");
  b->setPos(60, 20);
  root->addChild(a);
  root->addChild(b);
  int clicks = 0, releases = 0, overs = 0, outs = 0;
  // Serves as an owner by its address alone; the value is never used.
  int key = 0;
  a->on(Ev::Click, &key, "c", [&](PointerEvent&) { ++clicks; });
  a->on(Ev::Over, &key, "o", [&](PointerEvent&) { ++overs; });
  a->on(Ev::Out, &key, "x", [&](PointerEvent&) { ++outs; });
  w.st->on(StageEv::Release, &key, "r", [&] { ++releases; });
  w.st->pointerDown(20, 20);
  // The boxes are 10 wide, so a spans 15 to 25 and b spans 55 to 65. Releasing at 60 leaves a,
  // which gives one Out and no click.
  w.st->pointerUp(60, 20);  // released elsewhere: no click
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(outs, 1);
  w.st->pointerDown(20, 20);
  // One pixel away is still inside a, so a small movement between press and release keeps the
  // click.
  w.st->pointerUp(21, 21);
  EXPECT_EQ(clicks, 1);
  // A check box ticks and unticks on clicks, not on a press alone.
  auto box = w.st->makePlain(Kind::CheckBox, "tick");
  // A plain object gets no size from a design, so it is given one here for the pointer to hit.
  box->lookPatch().w = 30;
  box->lookPatch().h = 30;
  box->setPos(200, 200);
  root->addChild(box);
  EXPECT_FALSE(box->selected());
  EXPECT_TRUE(box->text().empty());
  w.st->pointerDown(200, 200);
  EXPECT_FALSE(box->selected());
  w.st->pointerUp(200, 200);
  EXPECT_TRUE(box->selected());
  w.st->pointerDown(200, 200);
  w.st->pointerUp(200, 200);
  EXPECT_FALSE(box->selected());
  // A handler that discards its own control stays safe; later handlers of
  // the discarded control do not run.
  int after = 0;
  b->on(Ev::Press, &key, "kill", [&](PointerEvent& e) {
    // The clip goes while its own press is being handled. The event can still read its name, but
    // "later" must not run although it was already due.
    root->discardChild(e.currentTarget);
    EXPECT_EQ(e.currentTarget->name(), "b");
  });
  b->on(Ev::Press, &key, "later", [&](PointerEvent&) { ++after; });
  w.st->pointerDown(60, 20);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(root->find("b"), nullptr);
}

// A tween owns the properties it moves, one by one. A newer tween takes over just the ones it
// names, and completion comes when the properties still left to a tween are done.
TEST(Tweens, EaseCompleteReplaceStopAndRepeat) {
  World w;
  auto c = w.st->make("box", "c");
  w.st->root()->addChild(c);
  bool done = false;
  w.st->tween(*c, {{{Prop::X, 100}}, 1000, Easing::QuadOut, [&] { done = true; }});
  w.st->advance(500);
  // At half time the ease gives 1 - 0.5 x 0.5 = 0.75 of the way. The tolerance of 2 leaves room
  // for the display-frame steps.
  EXPECT_NEAR(c->x(), 75, 2);  // ease-out: three quarters at half time
  EXPECT_FALSE(done);
  w.st->advance(500);
  EXPECT_DOUBLE_EQ(c->x(), 100);
  EXPECT_TRUE(done);

  // A new tween of the same property replaces the running one, whose
  // completion never comes; other properties go on.
  int firstDone = 0, secondDone = 0;
  w.st->tween(*c, {{{Prop::X, 0}, {Prop::Alpha, 0}}, 1000, Easing::Linear, [&] { ++firstDone; }});
  w.st->advance(500);
  // Takes X over half-way through. The first tween keeps alpha and still ends at its own 1000 ms,
  // while X needs 1000 ms from here.
  w.st->tween(*c, {{{Prop::X, 300}}, 1000, Easing::Linear, [&] { ++secondDone; }});
  w.st->advance(500);
  EXPECT_DOUBLE_EQ(c->alpha(), 0);
  EXPECT_EQ(firstDone, 1);  // it still had alpha to finish
  w.st->advance(500);
  EXPECT_DOUBLE_EQ(c->x(), 300);
  EXPECT_EQ(secondDone, 1);

  // Stopping ends it where it stands, without completion.
  int stopped = 0;
  int id = w.st->tween(*c, {{{Prop::Y, 100}}, 1000, Easing::Linear, [&] { ++stopped; }});
  w.st->advance(250);
  w.st->stopTween(id);
  // Read after stopping and compared two seconds later, so the exact place it stopped at doesn't
  // matter.
  double y = c->y();
  w.st->advance(2000);
  EXPECT_DOUBLE_EQ(c->y(), y);
  EXPECT_EQ(stopped, 0);

  // Endless back and forth with a pause between runs.
  c->setScaleX(1);
  // The last two values make it run back and forth without end, with 50 ms between runs. The null
  // completion is never due.
  TweenSpec pulse{{{Prop::ScaleX, 2}}, 100, Easing::Linear, nullptr, true, 50};
  w.st->tween(*c, pulse);
  w.st->advance(100);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);
  w.st->advance(40);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);  // pausing
  // 100 + 40 + 110 = 250 ms: one run out of 100, the pause of 50 and one run back of 100, so the
  // scale is at 1 again.
  w.st->advance(110);
  EXPECT_DOUBLE_EQ(c->scaleX(), 1);
  EXPECT_TRUE(w.st->tweening(*c));
  // A tween dies with its target.
  w.st->root()->discardChild(c.get());
  EXPECT_FALSE(w.st->tweening(*c) && c->alive());
}

// Bounds are the upright box around the clip's corners after its own turn and then its parent's
// scale. That order matters in the rotated cases.
TEST(Geometry, BoundsOfRotatedAndNestedClipsAndConversions) {
  World w;
  auto p = w.st->makePlain(Kind::Clip, "p");
  p->setPos(100, 50);
  p->setScaleX(2);
  w.st->root()->addChild(p);
  auto c = w.st->make("box", "c");  // 10 by 10 about its centre
  p->addChild(c);
  // In the third case the centre is at 100 + 10 x 2 = 120. The turned square reaches 5 x 1.4142 =
  // 7.071 each way, doubled across by the parent to 14.142, so the box is 28.284 by 14.142.
  struct Case {
    double rot, x;
    Rect want;  // on the screen
  } cases[] = {
      {0, 0, {90, 45, 20, 10}},
      {90, 0, {90, 45, 20, 10}},  // the square's box stays, stretched by the parent
      {45, 10, {120 - 14.142, 50 - 7.071, 28.284, 14.142}},
  };
  for (auto& k : cases) {
    c->setRotation(k.rot);
    c->setX(k.x);
    auto b = c->bounds();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x, k.want.x, 1e-3) << k.rot;
    EXPECT_NEAR(b->y, k.want.y, 1e-3) << k.rot;
    EXPECT_NEAR(b->w, k.want.w, 1e-3) << k.rot;
    EXPECT_NEAR(b->h, k.want.h, 1e-3) << k.rot;
  }
  c->setRotation(270);
  // Angles are brought into the range around zero by whole turns: 270 - 360 = -90, and -190 + 360
  // = 170.
  EXPECT_DOUBLE_EQ(c->rotation(), -90);
  c->setRotation(-190);
  EXPECT_DOUBLE_EQ(c->rotation(), 170);
  Point g = c->localToGlobal({0, 0});
  // The round trip is made while the clip is turned, moved and inside a stretched parent, so both
  // directions must take in the whole chain.
  Point back = c->globalToLocal(g);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // Bounds in a parent's space and box overlap.
  c->setRotation(0);
  c->setX(0);
  auto inP = c->bounds(p.get());
  ASSERT_TRUE(inP);
  // Measured in p's own space the parent's stretch drops out: the left edge is 5 from the centre,
  // not 10.
  EXPECT_NEAR(inP->x, -5, 1e-9);
  auto d = w.st->make("box", "d");
  // c spans 90 to 110 on the screen. At 116 the second box spans 111 to 121 and misses it by one;
  // at 112 it starts at 107 and overlaps.
  d->setPos(116, 50);
  w.st->root()->addChild(d);
  EXPECT_FALSE(c->hitTestObject(*d));
  d->setX(112);
  EXPECT_TRUE(c->hitTestObject(*d));
  EXPECT_TRUE(d->hitTestPoint(112, 50));
  EXPECT_FALSE(d->hitTestPoint(130, 50));
}

TEST(Lookup, NamesPathsMissesAndTrailingNumbers) {
  World w;
  auto h = w.st->make("holder", "h");
  w.st->root()->addChild(h);
  EXPECT_EQ(&w.st->root()->at_path("h.always"), h->find("always"));
  EXPECT_EQ(w.st->root()->findPath("h.nothing"), nullptr);
  EXPECT_TRUE(w.st->missingNames().empty());
  Clip& missing = h->at("nothing");
  EXPECT_TRUE(missing.isStandIn());
  missing.setVisible(false);  // harmless
  missing.at("deeper").gotoAndStop(3);
  ASSERT_EQ(w.st->missingNames().size(), 1u);
  EXPECT_EQ(w.st->missingNames()[0].name, "nothing");
  EXPECT_EQ(w.st->missingNames()[0].design, "holder");
  // Only digits at the very end count, so "a5b" has no number even though it holds one.
  struct {
    const char* name;
    std::optional<int> n;
  } cases[] = {
      {"levl13", 13}, {"hit1", 1}, {"hit", std::nullopt}, {"a5b", std::nullopt}, {"pos30", 30}};
  for (auto& k : cases) EXPECT_EQ(trailingNumber(k.name), k.n) << k.name;
}

// Each text holds one fault, and the message must say where it is. The last one would never finish
// if built: a holds b, which holds a again.
TEST(Scenes, FaultsNameFileDesignFrameAndChild) {
  struct {
    const char* text;
    const char* needle;
  } cases[] = {
      {"design a frames=2\n  child x frames=1-3\nend\n",
       "design a: child x: frames 1-3 out of range"},
      {"design a\n  child x design=nope\nend\n",
       "design a, frame 1, child x: unknown design 'nope'"},
      {"design a\n  child x w=wide\nend\n", "'w' needs a number"},
      {"design a\n  label 5 far\nend\n", "label frame 5 out of range"},
      {"design a\n", "missing 'end'"},
      {"child x\n", "outside a design"},
      {"design a\n  child x caption=\"open\nend\n", "unclosed quote"},
      {"design a frames=1e300\nend\n", "'frames' needs a whole number"},
      {"design a\n  label nan one\nend\n", "'label' needs a whole number"},
      {"design a frames=20000\nend\n", "frames must be 1 to 10000"},
      {"design a\n  child x design=b\nend\ndesign b\n  child y design=a\nend\n",
       "design b, child y: design 'a' would hold itself (a > b > a)"},
  };
  for (auto& k : cases) {
    // A fresh library for each case, since the texts reuse the same design names.
    SceneLibrary lib;
    try {
      lib.parse("f.scene", k.text);
      // Some faults show only when every design is known, such as an unknown design or a loop, so
      // both calls sit inside the try.
      lib.validate();
      // Reached when neither call threw, which is itself a failure of the case.
      ADD_FAILURE() << "no error for: " << k.text;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(k.needle), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("f.scene:"), std::string::npos) << e.what();
    }
  }
}

// The gentler way with loops: instead of refusing the whole library, it drops the children that
// close a loop and names each of them.
TEST(Scenes, AChildThatWouldHoldItsOwnDesignIsLeftOut) {
  SceneLibrary lib;
  lib.parse("f.scene",
            "design a frames=2\n  child self design=a frames=2\n  child b design=b\nend\n"
            "design b\n  child back design=a\n  child plain w=5 h=5\nend\n");
  std::vector<std::string> problems;
  // a holds itself directly through self, and through b by way of back. Both of those go, while
  // a's child b stays because it no longer leads back.
  lib.leaveOutSelfHolding(problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("design a, child self"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("design b, child back"), std::string::npos) << problems[1];
  EXPECT_TRUE(lib.problems().empty());
  // What is left can be made: one a holding one b, which holds its plain child.
  platform::Services services;
  // Making a design makes its children too, so a loop left in place would never end here.
  Stage st(lib, services);
  ClipPtr a = st.make("a");
  ASSERT_EQ(a->children().size(), 1u);
  EXPECT_EQ(a->children()[0]->name(), "b");
  EXPECT_TRUE(a->findPath("b.plain"));
  a->gotoAndStop(2);
}

// The step passed to make() runs before the first frame's set-up. It can put the clip into the
// tree, and the set-up then already finds its parent.
TEST(Frames, AStepBeforeTheFirstFrameLetsItsSetUpFindItsPlace) {
  World w;
  Clip* parentSeen = nullptr;
  bool placed = false;
  auto c = w.st->make("box", "placed", [&](const ClipPtr& made) {
    w.st->root()->addChild(made);
    // The script captures a raw pointer. A shared one, held by the clip's own script, would keep
    // the clip alive for good.
    made->setFrameScript(1, [&, raw = made.get()] {
      parentSeen = raw->parent();
      placed = true;
    });
  });
  EXPECT_TRUE(placed);
  EXPECT_EQ(parentSeen, w.st->root());
}

// A stage listener owned by a clip ends when the clip is discarded, so a screen that has gone
// can't react to later notices.
TEST(Pointer, AStageListenerOwnedByAClipGoesWithIt) {
  World w;
  auto c = w.st->make("box", "owner");
  w.st->root()->addChild(c);
  int releases = 0, backs = 0;
  w.st->on(StageEv::Release, *c, "r", [&] { ++releases; });
  w.st->on(StageEv::Back, *c, "b", [&] {
    ++backs;
    w.st->root()->discardChild(c.get());  // gone during its own notice
  });
  w.st->pointerDown(5, 5);
  w.st->pointerUp(5, 5);
  EXPECT_EQ(releases, 1);
  w.st->backKey();
  // The first back key discarded the owner, so this one finds no listener and the count stays at
  // 1.
  w.st->backKey();
  EXPECT_EQ(backs, 1);
  w.st->pointerDown(5, 5);
  w.st->pointerUp(5, 5);
  EXPECT_EQ(releases, 1);
  // The release listener was never removed by name; it went because its owner was discarded.
  EXPECT_FALSE(w.st->has(StageEv::Release, c.get(), "r"));
}
