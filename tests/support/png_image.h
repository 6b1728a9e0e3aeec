// Screenshots read back for pixel checks.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
  COLORREF at(int x, int y) const {
    uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

// Reads an 8-bit RGB or RGBA PNG; false if the file is missing or not such a PNG.
bool readPng(const std::string &path, Image &image);

}  // namespace testing_support
