// The game in an SDL2 window: the authored screen stretched to fill the
// window, drawn at the display rate, with mouse, touch, keys and window
// events turned into the game's input and device notices.
#include <SDL.h>

#include <algorithm>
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

struct Loop {
  SDL_Window* win;
  SDL_Renderer* ren;
  Game& game;
  SdlDevice& device;
  Renderer renderer;
  InputMapper input;
  SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  bool handShown = false;
  bool mouseLast = true;  // the last pointer input came from the mouse
  bool quit = false;

  Loop(SDL_Window* w, SDL_Renderer* r, Game& g, SdlDevice& d)
      : win(w), ren(r), game(g), device(d), renderer(r, TextEngine::shared()) {
    int ww, wh;
    SDL_GetWindowSize(win, &ww, &wh);
    input.setWindowSize(ww, wh);
  }
  ~Loop() {
    if (arrow) SDL_FreeCursor(arrow);
    if (hand) SDL_FreeCursor(hand);
  }

  void handle(const SDL_Event& e) {
    stage::Stage& st = game.stage();
    for (const Action& a : input.map(e)) {
      switch (a.act) {
        case Act::PointerDown:
          mouseLast = !a.touch;
          st.pointerDown(a.at.x, a.at.y);
          break;
        case Act::PointerUp:
          mouseLast = !a.touch;
          st.pointerUp(a.at.x, a.at.y);
          break;
        case Act::PointerMove:
          mouseLast = !a.touch;
          st.pointerMove(a.at.x, a.at.y);
          break;
        case Act::Back:
          st.backKey();
          break;
        case Act::ToggleFullScreen:
          device.setFullScreenNow(!device.isFullScreen());
          break;
        case Act::Activate:
          st.activate();
          break;
        case Act::Deactivate:
          st.deactivate();
          break;
        case Act::Quit:
          quit = true;
          break;
        case Act::Resized:
          break;
      }
      st.flush();
      if (a.act == Act::PointerMove && mouseLast) updateCursor();
    }
  }

  void updateCursor() {
    if (!mouseLast || !arrow || !hand) return;
    bool want = handCursorAt(game.stage(), game.stage().pointer());
    if (want == handShown) return;
    handShown = want;
    SDL_SetCursor(want ? hand : arrow);
  }

  void frame() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(ren, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    renderer.draw(game.stage(), ow, oh);
    SDL_RenderPresent(ren);
    updateCursor();
  }

  void run(int exitAfterMs) {
    const double freq = double(SDL_GetPerformanceFrequency());
    const double period = freq / stage::kFrameRate;
    Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    double next = double(start);
    int64_t carryUs = 0;
    while (!quit && !device.exitRequested()) {
      Uint64 now = SDL_GetPerformanceCounter();
      int wait = double(now) < next ? int((next - double(now)) * 1000 / freq) : 0;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, wait)) {
        handle(e);
        while (!quit && SDL_PollEvent(&e)) handle(e);
      }
      if (quit || device.exitRequested()) break;
      now = SDL_GetPerformanceCounter();
      if (double(now) < next) continue;
      // One display frame: the clock goes on by the real time that passed.
      next += period;
      if (double(now) > next + 3 * period) next = double(now) + period;  // fell behind
      int64_t us = int64_t(double(now - last) * 1e6 / freq) + carryUs;
      last = now;
      int64_t ms = us / 1000;
      carryUs = us % 1000;
      game.stage().advance(std::min<int64_t>(ms, 60000));
      if (device.exitRequested()) break;
      frame();
      if (exitAfterMs > 0 && double(now - start) * 1000 / freq >= exitAfterMs) break;
    }
  }
};

}  // namespace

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
    Loop loop(win, ren, game, device);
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
