/*
 * Turns an icon name into an HICON: the name is resolved to a PNG file, the file is read into
 * memory, decoded to 32-bit pixels, averaged down or repeated up to the wanted square, and made
 * into an icon. Each step reports failure by an empty result or a null handle, and applicationIcon
 * then falls back to the built-in program icon. No state is kept between calls, so files are
 * searched and read again each time.
 */
#include "shell32/application_icon.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell32/builtin_icons.h"
#include "shell32/xdg_dirs.h"

namespace shell32 {

namespace {

// Theme pictures larger than these are not application icons worth reading.
constexpr png_uint_32 kLargestIcon = 512;
constexpr size_t kLargestIconFile = 4u << 20;

bool isFile(const std::string &path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Empty means no picture. An absolute path is taken only if it ends in ".png"; other names become
// part of a file name, so one with a slash is refused.
std::string iconFile(const std::string &name) {
  if (name.empty()) return {};
  if (name[0] == '/') return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && isFile(name) ? name : "";
  if (name.find('/') != std::string::npos) return {};
  for (const std::string &dir : xdgDataDirs()) {
    // The smallest size found wins, whatever size the caller wants, and an earlier data folder
    // goes before a later one.
    for (const char *size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
      std::string path = dir + "/icons/hicolor/" + size + "/apps/" + name + ".png";
      if (isFile(path)) return path;
    }
    std::string pixmap = dir + "/pixmaps/" + name + ".png";
    if (isFile(pixmap)) return pixmap;
  }
  return {};
}

std::vector<uint32_t> scaled(const std::vector<uint32_t> &source, png_uint_32 width, png_uint_32 height, int size) {
  std::vector<uint32_t> pixels(size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // From 48 to 16 pixels, x = 1 averages columns 3 to 5. From 16 to 32, x = 4 would cover 2 up
      // to 2, nothing; the max makes it one column, so count is never zero.
      png_uint_32 x0 = png_uint_32(x) * width / size, x1 = std::max(x0 + 1, png_uint_32(x + 1) * width / size);
      png_uint_32 y0 = png_uint_32(y) * height / size, y1 = std::max(y0 + 1, png_uint_32(y + 1) * height / size);
      uint64_t sum[4] = {}, count = 0;
      for (png_uint_32 sy = y0; sy < y1; ++sy) {
        for (png_uint_32 sx = x0; sx < x1; ++sx, ++count) {
          uint32_t pixel = source[size_t(sy) * width + sx];
          for (int c = 0; c < 4; ++c) sum[c] += (pixel >> (8 * c)) & 0xFF;
        }
      }
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= uint32_t(sum[c] / count) << (8 * c);
      pixels[size_t(y) * size + x] = pixel;
    }
  }
  return pixels;
}

std::vector<uint8_t> fileBytes(const std::string &path) {
  std::vector<uint8_t> bytes;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) return bytes;
  uint8_t chunk[16384];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() < kLargestIconFile;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  fclose(file);
  return bytes;
}

HICON iconOfPixels(const std::vector<uint32_t> &pixels, int size) {
  std::vector<BYTE> mask(size_t((size + 15) / 16 * 2) * size, 0);  // opaque: the alpha decides
  HBITMAP colour = CreateBitmap(size, size, 1, 32, pixels.data());
  HBITMAP andMask = CreateBitmap(size, size, 1, 1, mask.data());
  ICONINFO info = {TRUE, 0, 0, andMask, colour};
  HICON icon = colour && andMask ? CreateIconIndirect(&info) : nullptr;
  // CreateIconIndirect copies the bitmaps, so both are deleted whether or not it succeeded.
  if (colour) DeleteObject(colour);
  if (andMask) DeleteObject(andMask);
  return icon;
}

}  // namespace

std::vector<uint32_t> iconPixelsOfPng(std::span<const uint8_t> png, int size) {
  if (size <= 0 || size > int(kLargestIcon)) return {};
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // Checked before the pixel buffer is allocated, since the header alone sets its size. Leaving
  // here skips the finishing read, so the image must be freed by hand.
  if (image.width == 0 || image.height == 0 || image.width > kLargestIcon || image.height > kLargestIcon) {
    png_image_free(&image);
    return {};
  }
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> source(size_t(image.width) * image.height);
  // Row stride 0 means tightly packed rows, which the indexing in scaled relies on.
  if (!png_image_finish_read(&image, nullptr, source.data(), 0, nullptr)) return {};  // freed on failure
  return scaled(source, image.width, image.height, size);
}

HICON applicationIcon(const std::string &iconName, int size) {
  std::string file = iconFile(iconName);
  if (!file.empty()) {
    std::vector<uint32_t> pixels = iconPixelsOfPng(fileBytes(file), size);
    if (!pixels.empty())
      if (HICON icon = iconOfPixels(pixels, size)) return icon;
  }
  return createBuiltinIcon(int(BuiltinIcon::Program), size);
}

}  // namespace shell32
