// The real Device service on an SDL window: keeping the screen awake, full
// screen, exiting.
#pragma once

#include "platform/services.h"

struct SDL_Window;

namespace app {

class SdlDevice : public platform::Device {
 public:
  explicit SdlDevice(SDL_Window* window) : window_(window) {}

  void keepAwake(bool on) override;
  // On the desktop the player chooses full screen (--fullscreen, F11): a
  // request the game makes while it starts up is noted, not obeyed; later
  // requests switch the window.
  void fullScreen(bool on) override;
  void exit() override { exit_ = true; }
  bool exitRequested() const override { return exit_; }

  // The game has started: its requests are obeyed from now on.
  void started() { started_ = true; }
  // The window's own switch (F11).
  void setFullScreenNow(bool on);
  bool isFullScreen() const;
  bool awake() const { return awake_; }
  bool requestedFullScreen() const { return requested_; }

 private:
  SDL_Window* window_;
  bool exit_ = false, started_ = false, awake_ = false, requested_ = false;
};

}  // namespace app
