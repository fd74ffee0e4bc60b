// The window's frame loop under SDL's dummy video driver: a still picture is
// presented once and then left alone, an animation is presented every frame,
// and each kind of change to what is drawn brings exactly one new frame,
// which shows what a headless screenshot of the game shows.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/device.h"
#include "app/options.h"
#include "app/png.h"
#include "app/window.h"
#include "engine/room.h"
#include "shell/main.h"
#include "shell_support.h"
#include "stage/stage.h"
#include "test_game.h"

namespace {

// Bundles a list of target values and a duration, leaving every other setting of the spec at its
// default; a caller that needs more, such as a yoyo, sets it on the returned copy.
stage::TweenSpec tweenOf(std::vector<std::pair<stage::Prop, double>> to, int ms) {
  stage::TweenSpec t;
  t.to = std::move(to);
  t.ms = ms;
  return t;
}

// A scene holding one object for each kind of change the tests make. The clip steps has three
// frames: the second has a look of another colour, and the third gains a child square, so moving
// between frames tests both a changed look and a newly made clip. The clip hidden starts invisible
// but shares its design with group, so it has an inner child that can be changed without anything
// showing.
const char* kScene = R"(
design FramesTest
  look shape=rect w=1280 h=720 anchor=topleft fill=#202830
  child box x=200 y=150 shape=rect w=160 h=90 fill=#c04040 caption=box
  child spot x=600 y=150 shape=hotspot w=160 h=90
  child field kind=text x=100 y=320 w=400 h=40 anchor=topleft text="seven" size=30 color=#ffffff
  child tick kind=checkbox x=700 y=330 w=200 h=24 anchor=topleft label="sound" color=#ffffff
  child group x=900 y=500 design=FramesGroup
  child steps x=300 y=550 design=FramesSteps
  child hidden x=640 y=600 visible=0 design=FramesGroup
end
design FramesGroup
  child inner shape=ellipse w=80 h=80 fill=#40c040
end
design FramesSteps frames=3
  look shape=rect w=120 h=60 fill=#4040c0
  look frames=2 shape=rect w=120 h=60 fill=#c0c040
  child extra frames=3 x=100 shape=rect w=40 h=40 fill=#ffffff
end
)";

// Starts the game on the scene above instead of its own root; rootDesign has to match a design
// name in that text. No store path is set, so TestGame keeps the store in memory and one run
// leaves nothing for the next.
app::GameOptions fixtureOptions() {
  app::GameOptions go;
  go.extraScenes = {{"window_frames.scene", kScene}};
  go.rootDesign = "FramesTest";
  go.fakeAds = true;
  return go;
}

// SDL_Event is a union, so the type decides which member may be filled: motion for a move, button
// for anything else, which is taken to be a left press or release. The zeroed event leaves the
// mouse id at 0, an ordinary mouse and not SDL's copy of a touch.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A game in a window of the authored size, its loop driven frame by frame.
struct Framed {
  // Raw SDL handles, owned here and released by the destructor. The loop, game and device below
  // work with them.
  SDL_Window* win = nullptr;
  SDL_Renderer* ren = nullptr;
  std::unique_ptr<testing_game::TestGame> tg;
  std::unique_ptr<app::SdlDevice> device;
  std::unique_ptr<app::WindowLoop> loop;

  // Any SDL failure leaves loop null, and the constructor reports nothing itself, so a test must
  // check ok() before it uses anything else. If video fails to start, even tg and device stay
  // null. The dummy driver has to be chosen before SDL's video starts, because SDL reads the
  // variable at that point.
  explicit Framed(const app::GameOptions& go) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    win = SDL_CreateWindow("frames", 0, 0, stage::kScreenW, stage::kScreenH, 0);
    if (win) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    tg = std::make_unique<testing_game::TestGame>(go);
    device = std::make_unique<app::SdlDevice>(win);
    // Ends the device's start-up phase, during which full screen requests are only noted. TestGame
    // has already started the game by now.
    device->started();
    if (ren) loop = std::make_unique<app::WindowLoop>(win, ren, *tg->game, *device);
  }
  // The order matters: the loop was built on the renderer, the window and the game, so it goes
  // first, then the game, and only then the SDL objects, the renderer before its window.
  ~Framed() {
    loop.reset();
    tg.reset();
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return loop != nullptr; }
  stage::Stage& stage() { return tg->stage(); }
  // Finds a clip by its dotted path from the root, such as "hidden.inner".
  stage::Clip& at(const std::string& path) { return stage().root()->at_path(path); }

  // Runs n display frames, each tick of the loop reaching the next frame of
  // the stage's clock; how many of them were presented.
  int64_t frames(int n) {
    int64_t before = loop->presented();
    for (int i = 0; i < n; ++i) {
      // The time in ms at which the next stage frame falls due, rounded up. At a rate of 30, for
      // example, frame 1 is due at (1000 + 29) / 30 = 34 ms; rounding down to 33 would stop just
      // short of it, and a display frame would pass without a stage frame. Working from the frame
      // count, not adding a fixed step, keeps rounding errors from piling up.
      int64_t due = ((stage().frameCount() + 1) * 1000 + stage::kFrameRate - 1) / stage::kFrameRate;
      loop->frame(due - stage().now());
    }
    return loop->presented() - before;
  }
  // Press and release at one point with no frame between them. The window has the authored size,
  // so window pixels and stage coordinates are the same numbers here.
  void tap(int x, int y) {
    loop->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    loop->handle(mouse(SDL_MOUSEBUTTONUP, x, y));
  }

  // Pixels that differ between what the window shows and a headless
  // screenshot of the game now.
  ::testing::AssertionResult showsTheScreenshot() {
    // Both pictures must have the authored size, since pixels are compared by index alone.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    if (w != stage::kScreenW || h != stage::kScreenH)
      return ::testing::AssertionFailure() << "window drawn at " << w << "x" << h;
    // One 32-bit value per pixel, hence the row length of w * 4 bytes passed below. The screenshot
    // has three separate bytes per pixel instead.
    std::vector<uint32_t> shown(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), w * 4) != 0)
      return ::testing::AssertionFailure() << SDL_GetError();
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    auto dir = std::filesystem::temp_directory_path() / ("vm_frames_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "shot.png").string(), why;
    auto hook = app::screenshotHook(*tg->game);
    std::vector<uint8_t> rgb;
    int sw = 0, sh = 0;
    // The file is read only if the hook managed to write it; whichever step fails, why carries its
    // message.
    bool read = hook(file, why) && app::readPng(file, sw, sh, rgb, why);
    // Removed before the results are checked, so a failure leaves no files behind either.
    std::filesystem::remove_all(dir);
    if (!read) return ::testing::AssertionFailure() << why;
    if (sw != w || sh != h)
      return ::testing::AssertionFailure() << "screenshot " << sw << "x" << sh;
    int differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      uint32_t p = shown[i];
      // The largest difference among red, green and blue. A shown 0x202830 splits into 32, 40 and
      // 48; against a screenshot pixel of 32, 41, 50 the result is 2, which still passes. The
      // tolerance absorbs small rounding differences in drawing, while one pixel off by 3 fails
      // the whole comparison.
      int d = std::max({std::abs(int(p >> 16 & 255) - rgb[3 * i]),
                        std::abs(int(p >> 8 & 255) - rgb[3 * i + 1]),
                        std::abs(int(p & 255) - rgb[3 * i + 2])});
      differ += d > 2;
    }
    if (differ > 0) return ::testing::AssertionFailure() << differ << " pixels differ";
    return ::testing::AssertionSuccess();
  }
};

// One row of the table below: a label for failure messages, the change itself, and how many of the
// five display frames after it must be presented.
struct Change {
  const char* what;
  std::function<void(Framed&)> make;
  int64_t frames;  // new frames it brings
};

}  // namespace

TEST(WindowFrames, EachKindOfChangeBringsOneFrameThatShowsIt) {
  using stage::Clip;
  const std::vector<Change> changes = {
      {"visibility", [](Framed& f) { f.at("box").setVisible(false); }, 1},
      {"alpha", [](Framed& f) { f.at("box").setAlpha(0.4); }, 1},
      {"x", [](Framed& f) { f.at("box").setX(260); }, 1},
      {"y", [](Framed& f) { f.at("box").setY(90); }, 1},
      {"scale", [](Framed& f) { f.at("box").setScaleY(1.5); }, 1},
      {"rotation", [](Framed& f) { f.at("box").setRotation(30); }, 1},
      {"frame", [](Framed& f) { f.at("steps").gotoAndStop(2); }, 1},
      {"frame that makes a child", [](Framed& f) { f.at("steps").gotoAndStop(3); }, 1},
      {"text", [](Framed& f) { f.at("field").setText("eight"); }, 1},
      {"text colour", [](Framed& f) { f.at("field").textStyle().color = 0xff8000; }, 1},
      {"check box", [](Framed& f) { f.at("tick").setSelected(true); }, 1},
      {"caption", [](Framed& f) { f.at("box").setCaption("crate"); }, 1},
      {"look", [](Framed& f) { f.at("box").lookPatch().fill = 0x40c040; }, 1},
      {"glow",
       [](Framed& f) {
         // The glow is set up on a local value and handed over whole, so the clip changes once.
         stage::Glow g;
         g.color = 0xffe080;
         f.at("box").setGlow(g);
       },
       1},
      {"a hotspot's name", [](Framed& f) { f.at("spot").setName("drawer"); }, 1},
      {"an ancestor moved", [](Framed& f) { f.at("group").setScaleX(2); }, 1},
      {"a hidden clip shown", [](Framed& f) { f.at("hidden").setVisible(true); }, 1},
      {"a child added",
       [](Framed& f) {
         // The clip gets its shape, size and place before it joins the root. No display frame runs
         // in between, so all the steps together bring a single new picture.
         auto c = f.stage().makePlain();
         c->lookPatch().shape = stage::Shape::Rect;
         c->lookPatch().w = 50;
         c->lookPatch().h = 50;
         c->setPos(1100, 100);
         f.stage().root()->addChild(c);
       },
       1},
      {"a child discarded", [](Framed& f) { f.stage().root()->discardChild(&f.at("box")); }, 1},
      {"the cursor's shape under a still pointer",
       [](Framed& f) { f.at("box").setHandCursor(true); }, 1},
      {"a tween step",
       [](Framed& f) {
         // With a length of 1 ms the tween reaches its end within the next stage frame, so it
         // brings one new picture and not a run of them.
         f.stage().tween(f.at("box"), tweenOf({{stage::Prop::X, 240}}, 1));
       },
       1},
      {"the window exposed",
       [](Framed& f) { f.loop->handle(windowEvent(SDL_WINDOWEVENT_EXPOSED)); }, 1},
      // What draws nothing new brings no frame.
      {"the same position again", [](Framed& f) { f.at("box").setPos(200, 150); }, 0},
      {"a set-up run again on its frame", [](Framed& f) { f.at("steps").gotoAndStop(1); }, 0},
      {"a change inside a hidden clip", [](Framed& f) { f.at("hidden.inner").setX(30); }, 0},
      {"a named value", [](Framed& f) { f.at("box").set("count", 3); }, 0},
      {"a detached clip", [](Framed& f) { f.stage().makePlain()->setX(5); }, 0},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A new game and window for every row, so no change carries over to the next and each one
    // starts from the authored scene.
    Framed f(fixtureOptions());
    ASSERT_TRUE(f.ok()) << SDL_GetError();
    // Sent before the first frame so that it belongs to the first picture. The row about the
    // cursor's shape depends on it: that change shows only because the pointer is already over the
    // box.
    f.loop->handle(mouse(SDL_MOUSEMOTION, 200, 150));  // the pointer rests on the box
    EXPECT_EQ(f.frames(3), 1);
    EXPECT_EQ(f.frames(5), 0) << "still";
    EXPECT_TRUE(f.showsTheScreenshot()) << "before";
    c.make(f);
    // Checks both directions: a missed change gives 0, and one that keeps the picture marked as
    // changed gives more than 1.
    EXPECT_EQ(f.frames(5), c.frames);
    EXPECT_TRUE(f.showsTheScreenshot()) << "after";
  }
}

// Runs twice with a new window each time, once for a changed size and once for F11.
TEST(WindowFrames, TheWindowResizedOrSwitchedToFullScreenIsDrawnAgain) {
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "resized" : "full screen");
    Framed f(fixtureOptions());
    ASSERT_TRUE(f.ok()) << SDL_GetError();
    EXPECT_EQ(f.frames(3), 1);
    if (kind == 0) {
      // Half the authored size on both axes. The count of frames is checked, not the pixels,
      // because showsTheScreenshot accepts only a window of the authored size.
      SDL_SetWindowSize(f.win, 640, 360);
    } else {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_F11;
      f.loop->handle(e);
    }
    // SDL reports changes to the window through its event queue, so what is waiting is handed to
    // the loop before counting. However many events arrive, together they must cause just one
    // redraw.
    SDL_Event e;
    while (SDL_PollEvent(&e)) f.loop->handle(e);
    EXPECT_EQ(f.frames(5), 1);
    EXPECT_EQ(f.frames(5), 0);
  }
}

TEST(WindowFrames, AnimationsArePresentedEveryFrame) {
  Framed f(fixtureOptions());
  ASSERT_TRUE(f.ok()) << SDL_GetError();
  EXPECT_EQ(f.frames(3), 1);
  // A tween of half a second, then still again.
  f.stage().tween(f.at("box"), tweenOf({{stage::Prop::X, 600}, {stage::Prop::Alpha, 0.5}}, 500));
  EXPECT_EQ(f.frames(14), 14);
  // Not counted: these frames let the tween reach its end, wherever exactly its last step falls,
  // before stillness is checked.
  f.frames(3);
  EXPECT_EQ(f.frames(5), 0);
  // A clip playing through its frames, until it stops.
  f.at("steps").play();
  // Nine display frames take the three-frame clip round three times. Neighbouring frames look
  // different, so each has to be presented.
  EXPECT_EQ(f.frames(9), 9);
  f.at("steps").stop();
  EXPECT_EQ(f.frames(5), 0);
  // An endless pulse, as on the more-games arrows.
  stage::TweenSpec pulse = tweenOf({{stage::Prop::ScaleX, 1.2}}, 300);
  // Makes the tween run back and forth, so the picture never settles and the check below falls in
  // the middle of movement.
  pulse.yoyo = true;
  f.stage().tween(f.at("group"), pulse);
  EXPECT_EQ(f.frames(8), 8);
  EXPECT_TRUE(f.showsTheScreenshot());
}

TEST(WindowFrames, TheLevelPageSlideIsPresentedEveryFrameAndTheScreensAroundItOnce) {
  Framed f(app::GameOptions{});
  ASSERT_TRUE(f.ok()) << SDL_GetError();
  // Nothing on the loading screen shows the count: it is presented once.
  EXPECT_EQ(f.frames(100), 1) << "the loading count";
  // The second's pause, the pass-through screen, the main menu.
  EXPECT_LE(f.frames(40), 2);
  // The taps below are aimed at places on this screen, so the test stops here if the game is
  // somewhere else.
  ASSERT_EQ(f.stage().root()->currentLabel(), "playPage");
  EXPECT_EQ(f.frames(30), 0) << "the still main menu";
  f.tap(640, 430);  // Play
  // Leaves time for the change of screen without counting it; only the stillness afterwards is
  // checked.
  f.frames(30);
  EXPECT_EQ(f.frames(30), 0) << "the still level page";
  f.tap(1205, 380);  // to the next page of levels: the strip slides for a second
  // These 27 frames lie inside the slide. The 10 uncounted ones after them cover its end, so the
  // exact last frame need not be known.
  EXPECT_EQ(f.frames(27), 27);
  f.frames(10);
  EXPECT_EQ(f.frames(30), 0);
  EXPECT_TRUE(f.showsTheScreenshot());
}

TEST(WindowFrames, AStillRoomViewPresentsNothingAndTheCarGameEveryFrame) {
  Framed f(app::GameOptions{});
  ASSERT_TRUE(f.ok()) << SDL_GetError();
  // The script drives the stage directly and not through the window loop, so nothing is presented
  // while it runs. The first of the three frames counted below catches up with all of it.
  ASSERT_EQ(f.tg->run(std::string(shell_test::kToMenu) + shell_test::enterLevel(7) + "wait 100\n"),
            0)
      << f.tg->err;
  // The background clip is a Room only if the level was really entered; otherwise the cast gives
  // null and the test ends before room is used.
  auto* room = dynamic_cast<engine::Room*>(&shell::Main::of(f.stage()).bgClip());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(f.frames(3), 1);
  EXPECT_EQ(f.frames(60), 0) << "the room's overview, its level timer counting";
  // Sets the flag and the view directly instead of playing up to them, so that the clip tapped by
  // the next script is there.
  room->setFlag("use14");
  room->showView("zoom35");
  ASSERT_EQ(f.tg->run("tap bgClip.place14.zss1\nwait 150\n"), 0) << f.tg->err;
  EXPECT_EQ(f.frames(30), 30) << "the car game";
  EXPECT_TRUE(f.showsTheScreenshot());
}

// The real loop on the real clock, sleeping on SDL's events.
TEST(WindowFrames, AStillMainMenuIsPresentedOnceInTwoSeconds) {
  Framed f(app::GameOptions{});
  ASSERT_TRUE(f.ok()) << SDL_GetError();
  f.frames(200);  // through the loading count to the main menu
  ASSERT_EQ(f.stage().root()->currentLabel(), "playPage");
  int64_t before = f.loop->presented();
  // Two seconds of real time, unlike the computed ticks of frames().
  f.loop->run(2000);
  // Leaves room for one frame more than the title says, yet far fewer than a loop that presents at
  // every stage frame would make.
  EXPECT_LE(f.loop->presented() - before, 2);
  // Sleeping must not hold up the game's own time. The 200 driven frames account for the first
  // term; of the 2000 ms after them, 100 are allowed for imprecise timing.
  EXPECT_GE(f.stage().now(), 200 * 1000 / stage::kFrameRate + 1900) << "the clock went on";
}
