#pragma once
// Writing a picture as a PNG file (frame captures of headless runs).
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// pixels: width x height A8R8G8B8 words, top row first; written as 8-bit RGB. False (and
// no file left behind) when the file cannot be written.
bool WritePng(const std::string& path, uint32_t width, uint32_t height,
              const std::vector<uint32_t>& pixels);
// Reads a PNG back as A8R8G8B8 words (tests); false when it is not a readable PNG.
bool ReadPng(const std::string& path, uint32_t* width, uint32_t* height,
             std::vector<uint32_t>* pixels);

} // namespace plat
