/*
 * Decodes a PNG row by row with libpng and packs each pixel into one 32-bit number, dropping any
 * alpha.
 */
#include "support/png_image.h"

#include <png.h>

#include <cstdio>

namespace testing_support {

bool readPng(const std::string &path, Image &image) {
  FILE *file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // On an error libpng jumps back here with a nonzero value, which skips the block and leaves ok
  // false. The cleanup below still runs.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 8 && (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGBA)) {
      // The size is stored before the rows are read, so image may be partly filled when the result
      // is false.
      image.width = int(png_get_image_width(png, info));
      image.height = int(png_get_image_height(png, info));
      size_t channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 3;
      std::vector<png_byte> row(size_t(image.width) * channels);
      image.pixels.resize(size_t(image.width) * size_t(image.height));
      for (int y = 0; y < image.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < image.width; ++x) {
          const png_byte *p = &row[size_t(x) * channels];
          // The bytes 0x12, 0x34, 0x56 become 0x00123456.
          image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
      }
      ok = true;
    }
  }
  // Null is passed for a structure that was never created.
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(file);
  return ok;
}

}  // namespace testing_support
