// The window's frame loop: the clock goes on at the display rate, but a frame
// is drawn and presented only when the picture may have changed since the
// last one shown; in between the loop sleeps on SDL's events. The program,
// its tests and the benchmark all drive this one.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "app/input.h"
#include "app/render.h"

namespace app {

class Game;
class SdlDevice;

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, SDL_Renderer* renderer, Game& game, SdlDevice& device);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Until the window closes, the game exits, or exitAfterMs of real time
  // have passed (0: no limit).
  void run(int exitAfterMs);

  // One SDL event, handed to the game.
  void handle(const SDL_Event& e);
  // One display frame: the clock goes on by `ms`, then the frame is drawn
  // and presented if it would not look the same as the last one shown.
  // True when it was presented.
  bool frame(int64_t ms);

  int64_t presented() const { return presented_; }
  Renderer& renderer() { return renderer_; }
  bool quit() const { return quit_; }

 private:
  void updateCursor();

  SDL_Window* win_;
  SDL_Renderer* ren_;
  Game& game_;
  SdlDevice& device_;
  Renderer renderer_;
  InputMapper input_;
  SDL_Cursor* arrow_;
  SDL_Cursor* hand_;
  bool handShown_ = false;
  bool mouseLast_ = true;  // the last pointer input came from the mouse
  bool quit_ = false;

  // What the window shows: the picture's version and the size it was drawn
  // at; the window's contents lost (exposed, reset) ask for a new drawing.
  int64_t presented_ = 0;
  bool shownAny_ = false;
  uint64_t shownVersion_ = 0;
  int shownW_ = 0, shownH_ = 0;
  bool contentsLost_ = false;
};

}  // namespace app
