/*
 * Writes and reads PNG files through libpng's simplified png_image interface, copying the
 * library's message into why on failure.
 */
#include "app/png.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace app {

bool writePng(SDL_Surface* s, const std::string& file, std::string& why) {
  // The conversion makes a new surface, so the caller's own is neither changed nor freed here.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    why = SDL_GetError();
    return false;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(rgb->w);
  img.height = png_uint_32(rgb->h);
  img.format = PNG_FORMAT_RGB;
  // SDL may pad its rows, so the pitch is passed as the row stride.
  bool ok = png_image_write_to_file(&img, file.c_str(), 0, rgb->pixels, rgb->pitch, nullptr);
  if (!ok) why = "cannot write " + file + ": " + img.message;
  png_image_free(&img);
  SDL_FreeSurface(rgb);
  return ok;
}

bool readPng(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgb, std::string& why) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) {
    why = "cannot read " + file + ": " + img.message;
    return false;
  }
  // PNG_IMAGE_SIZE depends on the format, so it is set first: 10 by 4 pixels then take 120 bytes.
  img.format = PNG_FORMAT_RGB;
  w = int(img.width), h = int(img.height);
  // libpng blends transparent pixels onto these zeros, as no background is given, so they come out
  // black.
  rgb.assign(PNG_IMAGE_SIZE(img), 0);
  bool ok = png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr);
  if (!ok) why = "cannot decode " + file + ": " + img.message;
  png_image_free(&img);
  return ok;
}

}  // namespace app
