// Application icons read from PNG files and scaled to the size a menu draws them at.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "shell32/application_icon.h"
#include "support/headless_run.h"

namespace {

// Checks how PNG bytes become a square of 32-bit pixels of a wanted size, and that unusable input
// gives an empty vector. Inputs come from seed files read as text and from pictures built in
// memory, and each goes through one conversion call whose result is judged by its length and a few
// chosen pixels.
std::vector<uint8_t> bytesOf(const std::string &text) { return {text.begin(), text.end()}; }

// A PNG of width by height pixels of one RGBA colour, made in memory.
std::vector<uint8_t> pngOf(png_uint_32 width, png_uint_32 height, uint32_t rgba) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint32_t> pixels(size_t(width) * height, rgba);
  png_alloc_size_t size = 0;
  // With no buffer this call just reports how many bytes the PNG needs; the second call, with the
  // same picture, fills them.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<uint8_t> png(size);
  png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
  return png;
}

TEST(ApplicationIcon, PicturesAreScaledAndTheirTransparencyKept) {
  std::string seeds = std::string(VIRURIRAR_FIXTURES) + "/../../fuzz/seeds/application_icon/";
  std::vector<uint32_t> disc = shell32::iconPixelsOfPng(bytesOf(testing_support::readFile(seeds + "disc-rgba.png")), 16);
  ASSERT_EQ(disc.size(), 256u);
  EXPECT_EQ(disc[8 * 16 + 8], 0xFFDC1E1Eu) << "red in the middle, as BGRA words";
  EXPECT_EQ(disc[0] >> 24, 0u) << "the corner shows through";
  std::vector<uint32_t> ramp = shell32::iconPixelsOfPng(bytesOf(testing_support::readFile(seeds + "ramp-grey.png")), 16);
  ASSERT_EQ(ramp.size(), 256u);
  EXPECT_LT(ramp[0] & 0xFF, ramp[15] & 0xFF) << "three source columns average into each";
  // On a little-endian machine 0xFFFF0000 lies in memory as 00 00 FF FF, which is opaque blue in
  // RGBA order; the result has blue in its low byte, so 0xFF0000FF. Index 255 is the last pixel of
  // 16 by 16.
  std::vector<uint32_t> blue = shell32::iconPixelsOfPng(pngOf(7, 3, 0xFFFF0000u), 16);  // scaled up
  ASSERT_EQ(blue.size(), 256u);
  EXPECT_EQ(blue[255], 0xFF0000FFu);
}

TEST(ApplicationIcon, WhatIsNoSensiblePictureGivesNone) {
  std::vector<uint8_t> good = pngOf(16, 16, 0xFF00FF00u);
  std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 2));
  const std::pair<const char *, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"text", bytesOf("not a picture")},
      {"cut off", cut},
      {"too wide", pngOf(600, 1, 0xFF00FF00u)},
  };
  for (const auto &[name, bytes] : cases) EXPECT_TRUE(shell32::iconPixelsOfPng(bytes, 16).empty()) << name;
  EXPECT_TRUE(shell32::iconPixelsOfPng(good, 0).empty()) << "no size";
  EXPECT_EQ(shell32::iconPixelsOfPng(good, 16).size(), 256u);
}

}  // namespace
