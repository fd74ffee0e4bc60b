// The game's screen drawn without any display server: SDL's software
// renderer on a surface of the authored size. Screenshots, tests and the
// benchmark use it.
#pragma once

#include <memory>
#include <string>

#include "app/render.h"
#include "stage/stage.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace app {

class OffscreenScreen {
 public:
  explicit OffscreenScreen(int w = stage::kScreenW, int h = stage::kScreenH);
  ~OffscreenScreen();
  OffscreenScreen(const OffscreenScreen&) = delete;
  OffscreenScreen& operator=(const OffscreenScreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* sdl() const { return sdl_; }
  Renderer& renderer() { return *renderer_; }

  void draw(stage::Stage& st);
  bool save(const std::string& file, std::string& why);
  // The pixel at (x, y) as 0xRRGGBB.
  uint32_t pixel(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
};

}  // namespace app
