/*
 * Passes the game's device requests to SDL, but only notes full-screen requests until started()
 * has been called.
 */
#include "app/device.h"

#include <SDL.h>

#include <cstdio>

namespace app {

void SdlDevice::keepAwake(bool on) {
  awake_ = on;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDevice::fullScreen(bool on) {
  requested_ = on;
  if (started_) setFullScreenNow(on);
}

void SdlDevice::setFullScreenNow(bool on) {
  // With no window isFullScreen() is false, so the null test is what stops a request for true.
  if (!window_ || on == isFullScreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "vaultmere: cannot switch full screen: %s\n", SDL_GetError());
}

bool SdlDevice::isFullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace app
