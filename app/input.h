// SDL events to game actions: pure, so that tests can feed made-up events.
// Mouse positions come in window coordinates and touch positions normalised
// to 0..1; both are mapped into the authored screen, which is stretched to
// fill the window in both directions.
#pragma once

#include <SDL.h>

#include <vector>

#include "stage/geometry.h"

namespace app {

// Window coordinates (points) to the authored screen.
stage::Point windowToScreen(double wx, double wy, int winW, int winH);
// A touch position, normalised to the window (0..1), to the authored screen.
stage::Point touchToScreen(double nx, double ny);

enum class Act {
  PointerDown,
  PointerUp,
  PointerMove,
  Back,              // Escape or the Android back key
  ToggleFullScreen,  // F11
  Activate,
  Deactivate,
  Quit,
  Resized,
};

struct Action {
  Act act;
  stage::Point at{};   // pointer actions: where, on the authored screen
  bool touch = false;  // from a finger (no hand cursor then)
  bool operator==(const Action& o) const {
    return act == o.act && at.x == o.at.x && at.y == o.at.y && touch == o.touch;
  }
};

// Keeps what the mapping needs between events: the window size, which
// finger is the pointer, and whether the game is active (focused and not
// minimised), so that activation and deactivation come once each.
class InputMapper {
 public:
  explicit InputMapper(int winW = 1280, int winH = 720) : w_(winW), h_(winH) {}
  void setWindowSize(int w, int h) { w_ = w > 0 ? w : 1, h_ = h > 0 ? h : 1; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool active() const { return focused_ && !minimised_; }

  std::vector<Action> map(const SDL_Event& e);

 private:
  std::vector<Action> activity(bool wasActive);
  int w_, h_;
  bool focused_ = true, minimised_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  SDL_TouchID touch_ = 0;
  bool mouseDown_ = false;
};

}  // namespace app
