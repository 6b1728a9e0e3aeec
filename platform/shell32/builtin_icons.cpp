/*
 * Makes icons from pictures drawn as text. The palette and art strings are parsed once into pixel
 * images; for a wanted size the nearest image is scaled, turned into a colour bitmap and a mask,
 * and made into a master icon. createBuiltinIcon checks index and size and hands out copies of
 * that master. The parsed art and the masters are shared by all threads and kept until the process
 * ends.
 */
#include "shell32/builtin_icons.h"

#include <stdlib.h>
#include <strings.h>

#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "shell32/icon_art.h"

namespace shell32 {

// An array rather than a pointer, because isBuiltinIconModule takes the name's length from its
// sizeof: 12 with the terminator, so 11 characters.
const char kBuiltinIconModule[] = "shell32.dll";

namespace {

// Images are square. pixelsAt indexes size rows of size pixels, so art announcing 32 must supply
// all 32 rows.
struct ArtImage {
  int size = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first; alpha 0 is transparent
};

using Palette = std::map<char, uint32_t>;

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Palette readPalette() {
  Palette palette;
  for (std::string_view line : linesOf(kIconPalette)) {
    // A line is one character, one separator and a value: "a 336699" maps 'a' to 0xFF336699, fully
    // opaque. A line needs at least two characters, or substr throws.
    std::string_view value = line.substr(2);
    palette[line[0]] = value == "transparent" ? 0 : 0xFF000000u | strtoul(std::string(value).c_str(), nullptr, 16);
  }
  return palette;
}

// The images of one icon's art: "image W H" and H rows of W characters, for each size.
std::vector<ArtImage> readArt(const char *art, const Palette &palette) {
  std::vector<ArtImage> images;
  std::vector<std::string_view> lines = linesOf(art);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].substr(0, 6) != "image ") continue;
    ArtImage image;
    // atoi stops at the blank, so only the width is read, and it serves as the height too.
    image.size = atoi(std::string(lines[i].substr(6)).c_str());
    for (int row = 0; row < image.size && i + 1 < lines.size(); ++row) {
      // Moving i on here consumes the row, so the outer loop continues after the image.
      std::string_view pixels = lines[++i];
      for (int column = 0; column < image.size; ++column) {
        // Short rows and characters outside the palette give transparent pixels.
        auto colour = column < static_cast<int>(pixels.size()) ? palette.find(pixels[column]) : palette.end();
        image.pixels.push_back(colour == palette.end() ? 0 : colour->second);
      }
    }
    images.push_back(std::move(image));
  }
  return images;
}

// The vector is never deleted, so the reference stays valid even during shutdown. Positions follow
// kIconArt and are the icon indexes callers use.
const std::vector<std::vector<ArtImage>> &allArt() {
  static std::once_flag once;
  static std::vector<std::vector<ArtImage>> *art = nullptr;
  std::call_once(once, [] {
    Palette palette = readPalette();
    art = new std::vector<std::vector<ArtImage>>;
    for (int i = 0; i < kIconArtCount; ++i) art->push_back(readArt(kIconArt[i], palette));
  });
  return *art;
}

// The drawn image nearest to the size asked for, scaled to it when it differs.
std::vector<uint32_t> pixelsAt(const std::vector<ArtImage> &images, int size) {
  const ArtImage *best = nullptr;
  for (const ArtImage &image : images) {
    // On a tie the image listed first stays: with 16 and 32 drawn, 24 is 8 away from both.
    if (!best || abs(image.size - size) < abs(best->size - size)) best = &image;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  if (!best || best->size == 0) return pixels;
  for (int y = 0; y < size; ++y) {
    // Nearest-pixel scaling: from 32 to 48, column 47 reads 47 * 32 / 48 = 31, the last one.
    for (int x = 0; x < size; ++x) pixels[y * size + x] = best->pixels[(y * best->size / size) * best->size + x * best->size / size];
  }
  return pixels;
}

// The receiver owns both bitmaps, and either may be null after a failure.
struct IconBitmaps {
  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;
};

IconBitmaps bitmapsFromPixels(const std::vector<uint32_t> &pixels, int size) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top-down, as the art is drawn
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  IconBitmaps bitmaps;
  bitmaps.colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The AND mask: one bit per pixel, set where the icon is transparent, rows in 16-bit words.
  size_t stride = static_cast<size_t>((size + 15) / 16) * 2;
  std::vector<BYTE> maskBits(stride * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint32_t pixel = pixels[y * size + x];
      // Where the mask keeps the background, the colour is combined with it by XOR, so it must be
      // zero there to leave it unchanged.
      if (bits) static_cast<uint32_t *>(bits)[y * size + x] = (pixel >> 24) ? pixel : 0;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (!(pixel >> 24)) maskBits[y * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  bitmaps.mask = CreateBitmap(size, size, 1, 1, maskBits.data());
  return bitmaps;
}

// The first icon of each index and size, made once from its bitmaps; every icon handed
// out is a copy of it, which costs less than reading the bitmaps again.
HICON masterIcon(int index, int size) {
  static std::mutex lock;
  static auto *made = new std::map<std::pair<int, int>, HICON>;
  // Held while the icon is made, so two threads can't both make the same master.
  std::lock_guard guard(lock);
  auto found = made->find({index, size});
  if (found != made->end()) return found->second;
  // The index isn't checked here; createBuiltinIcon must have done so.
  IconBitmaps bitmaps = bitmapsFromPixels(pixelsAt(allArt()[index], size), size);
  HICON icon = nullptr;
  if (bitmaps.colour && bitmaps.mask) {
    ICONINFO iconInfo = {TRUE, 0, 0, bitmaps.mask, bitmaps.colour};
    icon = CreateIconIndirect(&iconInfo);
  }
  if (bitmaps.colour) DeleteObject(bitmaps.colour);
  if (bitmaps.mask) DeleteObject(bitmaps.mask);
  // A failure isn't stored, so the next call tries again.
  if (icon) (*made)[{index, size}] = icon;
  return icon;
}

}  // namespace

// Folder and letter case don't matter: "C:\Windows\SHELL32.DLL" matches. Null does not.
bool isBuiltinIconModule(const char *file) {
  if (!file) return false;
  std::string_view name = file;
  size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return name.size() == sizeof kBuiltinIconModule - 1 &&
         strncasecmp(name.data(), kBuiltinIconModule, name.size()) == 0;
}

HICON createBuiltinIcon(int index, int size) {
  const auto &art = allArt();
  if (index < 0 || index >= static_cast<int>(art.size()) || size <= 0 || size > 256) return nullptr;
  HICON master = masterIcon(index, size);
  // The caller owns the copy and may destroy it without touching the master.
  return master ? CopyIcon(master) : nullptr;
}

}  // namespace shell32
