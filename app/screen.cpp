/*
 * Renders the stage into a memory surface through SDL's software renderer, so that no window is
 * needed. Drawing fills the surface, and saving or reading a pixel flushes SDL's queued calls
 * first, as they may not have reached it yet.
 */
#include "app/screen.h"

#include <SDL.h>

#include "app/png.h"
#include "app/text.h"

namespace app {

OffscreenScreen::OffscreenScreen(int w, int h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, TextEngine::shared());
}

OffscreenScreen::~OffscreenScreen() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenScreen::draw(stage::Stage& st) {
  if (!renderer_) return;
  renderer_->draw(st, surface_->w, surface_->h);
  SDL_RenderPresent(sdl_);
}

bool OffscreenScreen::save(const std::string& file, std::string& why) {
  if (!renderer_) {
    why = error_;
    return false;
  }
  SDL_RenderFlush(sdl_);
  return writePng(surface_, file, why);
}

// Points off the surface give 0, the same value as black. The pitch counts bytes, so the row is
// found through a byte pointer.
uint32_t OffscreenScreen::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  SDL_RenderFlush(sdl_);
  auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                y * surface_->pitch);
  return row[x] & 0xFFFFFF;
}

}  // namespace app
