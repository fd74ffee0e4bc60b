// The window's mapping of SDL events to game input: coordinates on a
// stretched window, touch, keys, focus; and the window program itself under
// SDL's dummy drivers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/device.h"
#include "app/input.h"
#include "app/options.h"
#include "app/sound.h"
#include "stage/resources.h"
#include "stage/stage.h"
#include "test_game.h"

using app::Act;
using app::Action;
using app::InputMapper;

namespace {

// The which argument names the source: 0 is a real mouse, and SDL_TOUCH_MOUSEID marks the copy SDL
// makes of a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL gives them, not pixels. The touch device
// is always 1, so the fingers in these tests differ only by id.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Position code and key code are set separately, because some systems deliver a key with only one
// of them known.
SDL_Event key(SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// For a size change, d1 and d2 are the new width and height; other window events here leave them
// at 0.
SDL_Event windowEvent(Uint8 what, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}

// Keeps only the kind of each action, for tests where position and touch do not matter. Comparing
// the whole list still catches an extra or a missing action.
std::vector<Act> acts(const std::vector<Action>& v) {
  std::vector<Act> out;
  for (auto& a : v) out.push_back(a.act);
  return out;
}

}  // namespace

// Each axis is scaled by itself: authored size divided by window size. For (960, 270) in 1920x1080
// that is 960 * 1280 / 1920 = 640 and 270 * 720 / 1080 = 180.
TEST(WindowMapping, AuthoredScreenIsStretchedToTheWindowInBothDirections) {
  auto p = app::windowToScreen(0, 0, 1920, 1080);
  EXPECT_DOUBLE_EQ(p.x, 0);
  EXPECT_DOUBLE_EQ(p.y, 0);
  p = app::windowToScreen(1920, 1080, 1920, 1080);
  EXPECT_DOUBLE_EQ(p.x, stage::kScreenW);
  EXPECT_DOUBLE_EQ(p.y, stage::kScreenH);
  p = app::windowToScreen(960, 270, 1920, 1080);
  EXPECT_DOUBLE_EQ(p.x, 640);
  EXPECT_DOUBLE_EQ(p.y, 180);
  // A square window: the aspect ratio is not kept, each axis has its own scale.
  p = app::windowToScreen(500, 500, 1000, 1000);
  // The factors are 1.28 across and 0.72 down. Bars that kept the aspect ratio would give other
  // numbers for the point below, which maps to 250 * 1.28 = 320 and 900 * 0.72 = 648.
  EXPECT_DOUBLE_EQ(p.x, 640);
  EXPECT_DOUBLE_EQ(p.y, 360);
  p = app::windowToScreen(250, 900, 1000, 1000);
  EXPECT_DOUBLE_EQ(p.x, 320);
  EXPECT_DOUBLE_EQ(p.y, 648);
  // The authored size itself maps one to one.
  p = app::windowToScreen(647, 381, stage::kScreenW, stage::kScreenH);
  EXPECT_DOUBLE_EQ(p.x, 647);
  EXPECT_DOUBLE_EQ(p.y, 381);
}

// No window size is passed, since fractions are multiplied straight by the authored size: 0.5 *
// 1280 = 640 and 0.25 * 720 = 180.
TEST(WindowMapping, TouchIsNormalisedToTheWindow) {
  auto p = app::touchToScreen(0.5, 0.25);
  EXPECT_DOUBLE_EQ(p.x, 640);
  EXPECT_DOUBLE_EQ(p.y, 180);
  p = app::touchToScreen(1, 1);
  EXPECT_DOUBLE_EQ(p.x, stage::kScreenW);
  EXPECT_DOUBLE_EQ(p.y, stage::kScreenH);
}

TEST(WindowMapping, MouseButtonsAndMotionInWindowPixels) {
  InputMapper in(640, 360);  // half the authored size
  auto a = in.map(mouseButton(true, 100, 50));
  ASSERT_EQ(a.size(), 1u);
  // Both coordinates double in a window of half size. The last field tells touch from mouse and is
  // false for every mouse action.
  EXPECT_EQ(a[0], (Action{Act::PointerDown, {200, 100}, false}));
  a = in.map(mouseMove(320, 180));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0], (Action{Act::PointerMove, {640, 360}, false}));
  a = in.map(mouseButton(false, 640, 360));
  ASSERT_EQ(a.size(), 1u);
  // The far corner maps to the full authored size and is neither cut back nor dropped.
  EXPECT_EQ(a[0], (Action{Act::PointerUp, {1280, 720}, false}));
  // A release without a press (it began outside the window) is no click.
  EXPECT_TRUE(in.map(mouseButton(false, 10, 10)).empty());
  // Only the left button is the pointer.
  EXPECT_TRUE(in.map(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT)).empty());
}

TEST(WindowMapping, ResizingChangesTheMapping) {
  // The mapper holds the window's size and replaces it on a size event, so the order of events
  // matters: a move is scaled by the latest size seen. At a width of 2560, x is halved and 2560
  // becomes 1280, while y stays as it is.
  InputMapper in(1280, 720);
  auto a = in.map(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2560, 720));
  EXPECT_EQ(acts(a), std::vector<Act>{Act::Resized});
  a = in.map(mouseMove(2560, 360));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_DOUBLE_EQ(a[0].at.x, 1280);
  EXPECT_DOUBLE_EQ(a[0].at.y, 360);
}

TEST(WindowMapping, FingersAreThePointerAndTheirMouseCopiesAreLeftOut) {
  // The window size plays no part for fingers: 0.25 * 1280 = 320 and 0.5 * 720 = 360. The
  // fractions used in the exact comparisons are ones a float holds exactly.
  InputMapper in(1920, 1080);
  auto a = in.map(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0], (Action{Act::PointerDown, {320, 360}, true}));
  // SDL's mouse copy of the touch counts for nothing.
  EXPECT_TRUE(in.map(mouseButton(true, 480, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  // (480, 540) is the finger's own position in window pixels. If the copy got through, one touch
  // would press twice.
  EXPECT_TRUE(in.map(mouseMove(480, 540, SDL_TOUCH_MOUSEID)).empty());
  // A second finger is ignored while the first is down.
  EXPECT_TRUE(in.map(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)).empty());
  EXPECT_TRUE(in.map(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)).empty());
  // The mapper remembers which finger pressed. If the second one's release counted, it would end
  // the first one's press while that finger is still down.
  EXPECT_TRUE(in.map(finger(SDL_FINGERUP, 8, 0.8f, 0.8f)).empty());
  a = in.map(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0], (Action{Act::PointerMove, {640, 360}, true}));
  a = in.map(finger(SDL_FINGERUP, 7, 0.75f, 1.0f));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0], (Action{Act::PointerUp, {960, 720}, true}));
  // Now another finger may press.
  EXPECT_EQ(acts(in.map(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f))),
            std::vector<Act>{Act::PointerDown});
}

TEST(WindowKeys, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  InputMapper in;
  EXPECT_EQ(acts(in.map(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE))), std::vector<Act>{Act::Back});
  EXPECT_EQ(acts(in.map(key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK))), std::vector<Act>{Act::Back});
  // Here only the key code identifies the key, so looking at the position code alone would miss
  // it.
  EXPECT_EQ(acts(in.map(key(SDL_SCANCODE_UNKNOWN, SDLK_AC_BACK))), std::vector<Act>{Act::Back});
  EXPECT_EQ(acts(in.map(key(SDL_SCANCODE_F11, SDLK_F11))), std::vector<Act>{Act::ToggleFullScreen});
  // Held keys repeat; the game sees one press.
  EXPECT_TRUE(in.map(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true)).empty());
  EXPECT_TRUE(in.map(key(SDL_SCANCODE_A, SDLK_a)).empty());
  // Same key, but released: the action belongs to the press, and acting on both would go back
  // twice.
  SDL_Event up = key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  up.type = SDL_KEYUP;
  EXPECT_TRUE(in.map(up).empty());
}

// The game is active only while the window has focus and is not minimised. An action comes out
// only when that combined state flips, so deactivations and activations alternate however SDL's
// events overlap.
TEST(WindowFocus, FocusAndMinimisingGiveOneDeactivationAndOneActivation) {
  InputMapper in;
  EXPECT_TRUE(in.active());
  EXPECT_EQ(acts(in.map(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST))),
            std::vector<Act>{Act::Deactivate});
  EXPECT_FALSE(in.active());
  // Minimising a window that has already lost focus changes nothing more.
  EXPECT_TRUE(in.map(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).empty());
  // Restored but not yet focused: still in the background.
  EXPECT_TRUE(in.map(windowEvent(SDL_WINDOWEVENT_RESTORED)).empty());
  EXPECT_EQ(acts(in.map(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED))),
            std::vector<Act>{Act::Activate});
  EXPECT_TRUE(in.active());
  EXPECT_TRUE(in.map(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());
  // Minimising a focused window deactivates; restoring it activates.
  EXPECT_EQ(acts(in.map(windowEvent(SDL_WINDOWEVENT_MINIMIZED))),
            std::vector<Act>{Act::Deactivate});
  // No focus event is needed this time: focus was never reported lost, so minimising was the only
  // thing holding the game back.
  EXPECT_EQ(acts(in.map(windowEvent(SDL_WINDOWEVENT_RESTORED))), std::vector<Act>{Act::Activate});
  // The mobile notices do the same.
  SDL_Event bg{}, fg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  EXPECT_EQ(acts(in.map(bg)), std::vector<Act>{Act::Deactivate});
  EXPECT_EQ(acts(in.map(fg)), std::vector<Act>{Act::Activate});
}

TEST(WindowFocus, ClosingTheWindowQuits) {
  InputMapper in;
  SDL_Event q{};
  q.type = SDL_QUIT;
  // Quitting the program and closing the window are separate SDL events, and either one alone must
  // give Quit.
  EXPECT_EQ(acts(in.map(q)), std::vector<Act>{Act::Quit});
  EXPECT_EQ(acts(in.map(windowEvent(SDL_WINDOWEVENT_CLOSE))), std::vector<Act>{Act::Quit});
}

// The mapped input reaches the right object of the game.
TEST(WindowMapping, AClickOnAStretchedWindowHitsTheObjectUnderIt) {
  app::GameOptions go;
  go.extraScenes = {{"window_test.scene",
                     "design WinTest\n"
                     "  look shape=rect w=1280 h=720 anchor=topleft fill=#101010\n"
                     "  child button x=1000 y=600 shape=rect w=100 h=50 fill=#ff0000\n"
                     "end\n"}};
  // Makes the small scene above the root, so the button is the only object to hit.
  go.rootDesign = "WinTest";
  testing_game::TestGame tg(go);
  auto& st = tg.stage();
  int clicks = 0;
  stage::Clip& button = st.root()->at("button");
  button.on(stage::Ev::Click, &clicks, "count", [&](stage::PointerEvent&) { ++clicks; });
  InputMapper in(1920, 540);  // wider and flatter than authored
  // Plays the part of the window loop: each event goes through the mapper and the resulting
  // pointer actions go to the stage. Other kinds of action are dropped.
  auto feed = [&](const SDL_Event& e) {
    for (auto& a : in.map(e)) {
      if (a.act == Act::PointerDown) st.pointerDown(a.at.x, a.at.y);
      if (a.act == Act::PointerUp) st.pointerUp(a.at.x, a.at.y);
      if (a.act == Act::PointerMove) st.pointerMove(a.at.x, a.at.y);
    }
  };
  // (1000, 600) authored is (1500, 450) in this window.
  feed(mouseButton(true, 1500, 450));
  feed(mouseButton(false, 1500, 450));
  EXPECT_EQ(clicks, 1);
  // Window (1000, 600) is authored (667, 500): nothing there.
  feed(mouseButton(true, 1000, 600));
  feed(mouseButton(false, 1000, 600));
  EXPECT_EQ(clicks, 1);
  // A tap in normalised coordinates: (1000/1280, 600/720).
  feed(finger(SDL_FINGERDOWN, 1, 1000.0f / 1280, 600.0f / 720));
  feed(finger(SDL_FINGERUP, 1, 1000.0f / 1280, 600.0f / 720));
  EXPECT_EQ(clicks, 2);
}

// The game counts how often a sound plays, while SDL_mixer counts the repeats after the first
// time, so 3 becomes 2. A count of 0 must not become -1, which the mixer takes as endless; it
// gives 0 like a count of 1.
TEST(WindowSound, LoopCountsMapToTheMixer) {
  EXPECT_EQ(app::MixerSound::mixerLoops(INT_MAX), -1);  // 2^31-1: forever
  EXPECT_EQ(app::MixerSound::mixerLoops(1), 0);
  EXPECT_EQ(app::MixerSound::mixerLoops(0), 0);
  EXPECT_EQ(app::MixerSound::mixerLoops(3), 2);
}

TEST(WindowSound, TheMusicAssetIsBuiltIn) {
  std::string path = app::MixerSound::assetPath("bgSound");
  ASSERT_FALSE(path.empty()) << "assets/bgSound.ogg or .wav is missing";
  // Looks the file up among the resources by the path just found; the assertion that follows has
  // to hold before data is dereferenced.
  auto data = stage::resource(path);
  ASSERT_TRUE(data);
  EXPECT_GT(data->size(), 10000u);
  // The upper limit is 512000 bytes, which keeps the built-in file small; the lower one catches an
  // empty or cut-off file.
  EXPECT_LT(data->size(), 500u * 1024);
}

TEST(WindowSound, TheMusicDecodesAndIsNotSilence) {
  // Has to be set before open(), where SDL picks its audio driver. With the dummy driver the mixer
  // really runs, but no sound card is needed.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerSound sound;
  ASSERT_TRUE(sound.open());
  sound.play("bgSound", INT_MAX);
  // Channel -1 asks the mixer for the number of all channels now playing.
  EXPECT_EQ(Mix_Playing(-1), 1);
  sound.play("bgSound", 1);  // another sound goes on beside it
  EXPECT_EQ(Mix_Playing(-1), 2);
  sound.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  // An unknown name starts nothing, and asking for it twice writes only one line, so a sound the
  // game requests often does not flood the output.
  testing::internal::CaptureStderr();
  sound.play("noSuchSound", 1);
  sound.play("noSuchSound", 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Decode it the way the mixer does and look at the samples.
  auto data = *stage::resource(app::MixerSound::assetPath("bgSound"));
  // SDL reads straight from this memory without copying it, so data must live until the load is
  // done. The 1 in the next call makes the mixer close the stream itself, even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
  Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
  ASSERT_NE(c, nullptr) << Mix_GetError();
  // Mix_LoadWAV_RW converts to the format of the open device, which is why the mixer has to be
  // open by now. The samples are read as 16-bit values, two bytes each, so n counts the samples of
  // all channels together.
  auto* s = reinterpret_cast<const int16_t*>(c->abuf);
  size_t n = c->alen / 2;
  double sum = 0;
  int peak = 0;
  for (size_t i = 0; i < n; ++i) {
    // Summed as double, because the squares of a few loud samples already exceed what an int can
    // hold.
    sum += double(s[i]) * s[i];
    peak = std::max(peak, std::abs(int(s[i])));
  }
  double rms = std::sqrt(sum / double(n));
  // Frees the samples that s points into, so everything taken from them has to be worked out
  // before this line.
  Mix_FreeChunk(c);
  EXPECT_GT(rms, 1000.0);  // audible
  EXPECT_GT(peak, 6000);
  // Counts on two channels at 44100 samples a second: 1764000 bytes are 882000 samples, or 441000
  // per channel, which is 10 seconds.
  double seconds = double(n) / 2 / 44100;
  EXPECT_GT(seconds, 4.0);
  EXPECT_LT(seconds, 60.0);
}

TEST(WindowSound, WithoutAnAudioDeviceTheGameIsSilentAndSaysSoOnce) {
  // A driver name SDL does not have, so opening audio fails on any machine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  {
    // The inner block destroys the sound object while stderr is still captured, so the single line
    // allowed below covers its destructor too.
    app::MixerSound sound;
    EXPECT_FALSE(sound.open());
    sound.play("bgSound", INT_MAX);  // nothing, no crash
    sound.stopAll();
  }
  std::string err = testing::internal::GetCapturedStderr();
  // The variable belongs to the whole process, so it is set back for tests that run after this
  // one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(WindowDevice, StartUpRequestsForFullScreenWaitForThePlayer) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("t", 0, 0, 640, 360, 0);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  {
    // The block ends the device's life before its window is destroyed.
    app::SdlDevice d(w);
    d.keepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // Before started() a request is recorded, but the window stays as it is; the same call after
    // started() takes effect at once.
    d.fullScreen(true);  // while the game starts: noted
    EXPECT_TRUE(d.requestedFullScreen());
    EXPECT_FALSE(d.isFullScreen());
    d.started();
    d.fullScreen(true);
    EXPECT_TRUE(d.isFullScreen());
    // Changes the window directly, without going through the request that the game makes.
    d.setFullScreenNow(false);  // F11
    EXPECT_FALSE(d.isFullScreen());
    EXPECT_FALSE(d.exitRequested());
    // Only raises a flag for others to read; the process and the window go on, which lets the
    // lines below still clean up.
    d.exit();
    EXPECT_TRUE(d.exitRequested());
  }
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- the program

namespace {

struct Ran {
  int rc;
  std::string out, err;
};

// Goes through the shell, so env may hold both assignments and options of the env command such as
// -u, and args is split at spaces. Output goes to files because std::system returns only a status.
Ran runProgram(const std::string& env, const std::string& args) {
  auto dir = std::filesystem::temp_directory_path() / ("vm_win_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string out = (dir / "out").string(), err = (dir / "err").string();
  std::string cmd = "env " + env + " " + VM_BINARY + " " + args + " >" + out + " 2>" + err;
  int rc = std::system(cmd.c_str());
  // std::system gives a wait status, not the exit code itself. A program ended by a signal has no
  // exit code and counts as -1, so it cannot pass for a clean 0. The files are read here, before
  // their directory is removed.
  Ran r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, testing_game::readFile(out),
        testing_game::readFile(err)};
  std::filesystem::remove_all(dir);
  return r;
}

// Only builds a name, unique to this process, and creates nothing. Each test that passes it to the
// program removes the file afterwards.
std::string tempStore() {
  return (std::filesystem::temp_directory_path() /
          ("vm_win_store_" + std::to_string(getpid()) + ".store"))
      .string();
}

}  // namespace

TEST(WindowProgram, RunsInAWindowAndClosesByItself) {
  std::string store = tempStore();
  Ran r = runProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                     "--exit-after 700 --store " + store);
  // Removed before the check, so a failing run leaves no store behind.
  std::filesystem::remove(store);
  EXPECT_EQ(r.rc, 0) << r.err;
}

TEST(WindowProgram, FullScreenAtStart) {
  std::string store = tempStore();
  Ran r = runProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                     "--fullscreen --exit-after 300 --store " + store);
  std::filesystem::remove(store);
  EXPECT_EQ(r.rc, 0) << r.err;
}

TEST(WindowProgram, WithoutADisplayItSaysHowToRunHeadless) {
  // Removing both display variables while forcing the x11 driver makes opening a window fail even
  // on a desktop.
  Ran r = runProgram("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
                     "--exit-after 300");
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("--script"), std::string::npos) << r.err;
  // Exactly one line: a plain message for the player and not a trail of errors.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(WindowProgram, WithoutSoundItPlaysSilent) {
  std::string store = tempStore();
  Ran r = runProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver",
                     "--exit-after 300 --store " + store);
  std::filesystem::remove(store);
  EXPECT_EQ(r.rc, 0) << r.err;
  // The missing sound is reported, yet the exit code above stays 0, so it counts as a notice and
  // not as a failure.
  EXPECT_NE(r.err.find("no audio device"), std::string::npos) << r.err;
}

TEST(WindowOptions, HelpListsEveryOption) {
  std::string u = app::usage();
  for (const char* opt : {"--fullscreen", "--script", "--store", "--exit-after", "--help"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
  // Every option it lists is understood, with a value where it names one.
  std::istringstream in(u);
  std::string line;
  int listed = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string opt, value;
    words >> opt >> value;
    // rfind with position 0 tests whether the word starts with the two dashes; headings and
    // continuation lines are skipped.
    if (opt.rfind("--", 0) != 0) continue;
    ++listed;
    std::vector<std::string> args{opt};
    // A second word entirely in capitals is the placeholder for a value; otherwise it is taken as
    // the start of the description. The check for empty is needed because all_of is true for an
    // empty string.
    bool takesValue = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
      return std::isupper(static_cast<unsigned char>(c));
    });
    // The value has to suit the option, since parsing checks it: a number of milliseconds must be
    // a number.
    if (takesValue)
      args.push_back(value == "MS" ? "100" : value == "URL" ? "http://127.0.0.1:1/level13" : "x");
    EXPECT_TRUE(app::parseOptions(args).error.empty()) << line;
  }
  // Without this, a change in the layout of the help text could leave the loop with nothing to
  // check and the test would still pass.
  EXPECT_GE(listed, 5);
  EXPECT_EQ(app::parseOptions({"--exit-after", "250"}).exitAfterMs, 250);
  // A word, a negative number and a missing value must each give an error and not fall back
  // quietly to some default.
  EXPECT_FALSE(app::parseOptions({"--exit-after", "soon"}).error.empty());
  EXPECT_FALSE(app::parseOptions({"--exit-after", "-5"}).error.empty());
  EXPECT_FALSE(app::parseOptions({"--exit-after"}).error.empty());
}
