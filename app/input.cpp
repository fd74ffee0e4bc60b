/*
 * Turns SDL events into game actions placed on the authored screen. InputMapper::map() keeps state
 * between events: the window size that scales mouse positions, the held left button, the finger
 * acting as pointer, and the focus and minimised flags. Cases that change those two flags read
 * active() first and pass the old answer to activity(), which reports a change or nothing. Events
 * without a meaning for the game give an empty list.
 */
#include "app/input.h"

#include "stage/stage.h"

namespace app {

stage::Point windowToScreen(double wx, double wy, int winW, int winH) {
  // A window without a size would mean dividing by zero, so the position goes through unscaled.
  if (winW <= 0 || winH <= 0) return {wx, wy};
  // In a window 1280 wide, wx = 640 gives half of kScreenW.
  return {wx * stage::kScreenW / winW, wy * stage::kScreenH / winH};
}

stage::Point touchToScreen(double nx, double ny) {
  return {nx * stage::kScreenW, ny * stage::kScreenH};
}

std::vector<Action> InputMapper::activity(bool wasActive) {
  // Minimising a window that has already lost focus changes nothing in active(), so no second
  // Deactivate is sent.
  if (wasActive == active()) return {};
  return {{active() ? Act::Activate : Act::Deactivate}};
}

std::vector<Action> InputMapper::map(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return {{Act::Quit}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as finger events; the mouse copies SDL makes of them
      // are left out so that a tap counts once.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release counts only after a press that was passed on; a stray one is dropped.
      if (!down && !mouseDown_) return {};
      mouseDown_ = down;
      return {{down ? Act::PointerDown : Act::PointerUp,
               windowToScreen(e.button.x, e.button.y, w_, h_), false}};
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
      return {{Act::PointerMove, windowToScreen(e.motion.x, e.motion.y, w_, h_), false}};
    case SDL_FINGERDOWN:
      // One finger is the pointer; others are ignored while it is down.
      if (fingerDown_) return {};
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      // The device id is matched along with the finger id, so an equal finger number on another
      // touch device is not taken for the pointer.
      touch_ = e.tfinger.touchId;
      return {{Act::PointerDown, touchToScreen(e.tfinger.x, e.tfinger.y), true}};
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId != touch_) return {};
      return {{Act::PointerMove, touchToScreen(e.tfinger.x, e.tfinger.y), true}};
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId != touch_) return {};
      // A second finger still resting on the glass does not take over; the next SDL_FINGERDOWN
      // does.
      fingerDown_ = false;
      return {{Act::PointerUp, touchToScreen(e.tfinger.x, e.tfinger.y), true}};
    case SDL_KEYDOWN:
      // Without this, holding F11 would flip full screen again and again.
      if (e.key.repeat) return {};
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK)
        return {{Act::Back}};
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) return {{Act::ToggleFullScreen}};
      return {};
    case SDL_APP_WILLENTERBACKGROUND: {
      bool was = active();
      minimised_ = true;
      return activity(was);
    }
    case SDL_APP_DIDENTERFOREGROUND: {
      bool was = active();
      minimised_ = false;
      // Coming to the foreground counts as focus, so the game wakes without waiting for a focus
      // event.
      focused_ = true;
      return activity(was);
    }
    case SDL_WINDOWEVENT: {
      bool was = active();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          setWindowSize(e.window.data1, e.window.data2);
          return {{Act::Resized}};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          return {{Act::Quit}};
        default:
          return {};
      }
      return activity(was);
    }
    default:
      return {};
  }
}

}  // namespace app
