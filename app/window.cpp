// The game in an SDL2 window: the authored screen stretched to fill the
// window, its clock run at the display rate and its picture presented when
// it changes, with mouse, touch, keys and window events turned into the
// game's input and device notices.
#include "app/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/device.h"
#include "app/game.h"
#include "app/input.h"
#include "app/options.h"
#include "app/render.h"
#include "app/screen.h"
#include "app/sound.h"
#include "app/text.h"
#include "platform/http_curl.h"
#include "platform/system.h"
#include "shell/remote_room.h"

namespace app {

namespace {

void sayNoDisplay(const char* what) {
  std::fprintf(stderr,
               "vaultmere: cannot open a window (%s); without a display, run the game headless: "
               "vaultmere --script FILE\n",
               what);
}

// The window's first size: the authored screen, made smaller to fit the
// desktop when it is smaller.
void firstSize(int& w, int& h) {
  w = stage::kScreenW, h = stage::kScreenH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  double k = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
  w = int(w * k), h = int(h * k);
}

}  // namespace

WindowLoop::WindowLoop(SDL_Window* w, SDL_Renderer* r, Game& g, SdlDevice& d)
    : win_(w),
      ren_(r),
      game_(g),
      device_(d),
      renderer_(r, TextEngine::shared()),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
  int ww, wh;
  SDL_GetWindowSize(win_, &ww, &wh);
  input_.setWindowSize(ww, wh);
}

WindowLoop::~WindowLoop() {
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
}

void WindowLoop::handle(const SDL_Event& e) {
  // The window's own picture is gone: draw it again even if the game's
  // has not changed.
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) contentsLost_ = true;
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        contentsLost_ = true;
        break;
      default:
        break;
    }
  }
  stage::Stage& st = game_.stage();
  for (const Action& a : input_.map(e)) {
    switch (a.act) {
      case Act::PointerDown:
        mouseLast_ = !a.touch;
        st.pointerDown(a.at.x, a.at.y);
        break;
      case Act::PointerUp:
        mouseLast_ = !a.touch;
        st.pointerUp(a.at.x, a.at.y);
        break;
      case Act::PointerMove:
        mouseLast_ = !a.touch;
        st.pointerMove(a.at.x, a.at.y);
        break;
      case Act::Back:
        st.backKey();
        break;
      case Act::ToggleFullScreen:
        device_.setFullScreenNow(!device_.isFullScreen());
        contentsLost_ = true;
        break;
      case Act::Activate:
        st.activate();
        break;
      case Act::Deactivate:
        st.deactivate();
        break;
      case Act::Quit:
        quit_ = true;
        break;
      case Act::Resized:
        contentsLost_ = true;
        break;
    }
    st.flush();
    if (a.act == Act::PointerMove && mouseLast_) updateCursor();
  }
}

void WindowLoop::updateCursor() {
  if (!mouseLast_ || !arrow_ || !hand_) return;
  bool want = handCursorAt(game_.stage(), game_.stage().pointer());
  if (want == handShown_) return;
  handShown_ = want;
  SDL_SetCursor(want ? hand_ : arrow_);
}

bool WindowLoop::frame(int64_t ms) {
  stage::Stage& st = game_.stage();
  st.advance(ms);
  if (device_.exitRequested()) return false;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(ren_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
  bool same = shownAny_ && !contentsLost_ && st.pictureVersion() == shownVersion_ &&
              ow == shownW_ && oh == shownH_;
  if (same) return false;
  shownVersion_ = st.pictureVersion();
  shownW_ = ow, shownH_ = oh;
  shownAny_ = true;
  contentsLost_ = false;
  renderer_.draw(st, ow, oh);
  SDL_RenderPresent(ren_);
  ++presented_;
  // Something under a still pointer may have changed its cursor.
  updateCursor();
  return true;
}

void WindowLoop::run(int exitAfterMs) {
  const double freq = double(SDL_GetPerformanceFrequency());
  const double period = freq / stage::kFrameRate;
  Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double next = double(start);
  int64_t carryUs = 0;
  while (!quit_ && !device_.exitRequested()) {
    Uint64 now = SDL_GetPerformanceCounter();
    // Asleep on the events until the next display frame is due, rounded up:
    // waking a little early would spin on the events for the rest.
    int wait = double(now) < next ? int(std::ceil((next - double(now)) * 1000 / freq)) : 0;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait)) {
      handle(e);
      while (!quit_ && SDL_PollEvent(&e)) handle(e);
    }
    if (quit_ || device_.exitRequested()) break;
    now = SDL_GetPerformanceCounter();
    if (double(now) < next) continue;
    // One display frame: the clock goes on by the real time that passed.
    next += period;
    if (double(now) > next + 3 * period) next = double(now) + period;  // fell behind
    int64_t us = int64_t(double(now - last) * 1e6 / freq) + carryUs;
    last = now;
    int64_t ms = us / 1000;
    carryUs = us % 1000;
    frame(std::min<int64_t>(ms, 60000));
    if (device_.exitRequested()) break;
    if (exitAfterMs > 0 && double(now - start) * 1000 / freq >= exitAfterMs) break;
  }
}

int runWindow(const Options& opts) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "vaultmere");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    sayNoDisplay(SDL_GetError());
    return 1;
  }
  int w, h;
  firstSize(w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* win =
      SDL_CreateWindow("vaultmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win) {
    sayNoDisplay(SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) {
    sayNoDisplay(SDL_GetError());
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 1;
  }
  SDL_DisableScreenSaver();  // held off for as long as the game runs
  {
    // The real services; those not given here are the game's stand-ins.
    MixerSound sound;
    SdlDevice device(win);
    platform::DesktopBrowser browser;
    platform::SystemRandom random;
    platform::CurlHttp http;
    platform::Services services;
    services.sound = &sound;
    services.device = &device;
    services.browser = &browser;
    services.random = &random;
    services.http = &http;
    if (!opts.room13Url.empty()) shell::RemoteRoom::setAddress(opts.room13Url);

    GameOptions go;
    go.storePath = opts.storePath;
    Game game(go, services);
    TextEngine::shared().hasFonts();  // says once when there are none
    game.start();
    device.started();
    WindowLoop loop(win, ren, game, device);
    loop.run(opts.exitAfterMs);
    sound.stopAll();
  }
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

std::function<bool(const std::string&, std::string&)> screenshotHook(Game& game) {
  auto screen = std::make_shared<std::unique_ptr<OffscreenScreen>>();
  Game* g = &game;
  return [g, screen](const std::string& file, std::string& why) {
    if (!*screen) *screen = std::make_unique<OffscreenScreen>();
    OffscreenScreen& s = **screen;
    if (!s.ok()) {
      why = s.error();
      return false;
    }
    s.draw(g->stage());
    return s.save(file, why);
  };
}

}  // namespace app
