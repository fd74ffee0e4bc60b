// PNG files of SDL surfaces (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace app {

// Writes the surface as an RGB PNG; false with a reason.
bool writePng(SDL_Surface* s, const std::string& file, std::string& why);

// Reads a PNG as RGB pixels (3 bytes each); false with a reason.
bool readPng(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgb, std::string& why);

}  // namespace app
