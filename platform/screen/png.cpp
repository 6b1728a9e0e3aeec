// Screenshots: the framebuffer written as an 8-bit RGB PNG.
#include <png.h>

#include <cstdio>
#include <vector>

#include "screen/screen.h"

namespace screen {

// Converts the frame one row at a time and hands each to libpng. A libpng error jumps back to
// setjmp, which skips the writing and reaches the common cleanup with `ok` still false.
bool Screen::writePng(const char *path) const {
  FILE *file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, frame_.width, frame_.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(frame_.width) * 3);
    for (int y = 0; y < frame_.height; ++y) {
      const uint32_t *src = &frame_.pixels[size_t(y) * frame_.width];
      for (int x = 0; x < frame_.width; ++x) {
        // The casts keep the low eight bits: 0x00123456 gives 0x12, 0x34, 0x56.
        row[x * 3] = png_byte(src[x] >> 16);
        row[x * 3 + 1] = png_byte(src[x] >> 8);
        row[x * 3 + 2] = png_byte(src[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes buffered data and can fail, so it counts; it comes first so that the file is
  // closed either way.
  return std::fclose(file) == 0 && ok;
}

}  // namespace screen
