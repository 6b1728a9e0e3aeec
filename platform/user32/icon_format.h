// Icons as resources, .ico files and PE files hold them. Pure functions over bytes,
// shared by LoadImage and CreateIconFromResourceEx here and by the shell's ExtractIconEx.
//
// One icon image (an RT_ICON resource, or one image of an .ico file) is a DIB whose header
// counts both halves in its height: the colour (XOR) rows, then a 1-bit AND mask of the same
// size. A directory lists the images of one icon: an .ico file starts with one whose
// entries give each image's file offset; an RT_GROUP_ICON resource is the same directory
// with 14-byte entries that name RT_ICON resources by number instead.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "user32/dib_format.h"

namespace user32 {

struct IconImage {
  Picture colour;                // alpha from a 32-bit image, else opaque
  std::vector<uint8_t> andMask;  // one per pixel, 1 where the screen shows through
};

struct IconDirEntry {
  int width = 0;   // 256 for the stored 0
  int height = 0;
  int bitCount = 0;
  uint32_t bytes = 0;
  uint32_t location = 0;  // file offset (.ico) or RT_ICON number (group resource)
};

// An icon image; nothing when the bytes are malformed or too short for the mask.
std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image);

// The directory of an .ico file (`groupResource` false) or of an RT_GROUP_ICON resource
// (true). Cursors' directories (type 2) are read too.
std::optional<std::vector<IconDirEntry>> parseIconDirectory(std::span<const uint8_t> bytes, bool groupResource);

// The entry that draws best at cx by cy (0 by 0: the first entry's size): the nearest size,
// then the most colours.
size_t bestIconEntry(const std::vector<IconDirEntry> &entries, int cx, int cy);

// The image of an .ico file best fitting cx by cy.
std::optional<IconImage> iconFromIcoFile(std::span<const uint8_t> file, int cx, int cy);

// The icons of a PE file (.exe, .dll): its icon groups in resource order and the bytes
// of its RT_ICON resources by number, pointing into the file.
struct PeIcons {
  std::vector<std::vector<IconDirEntry>> groups;
  std::vector<int> groupIds;  // each group's resource number, -1 for a group named by a string
  std::map<uint16_t, std::span<const uint8_t>> images;
};
std::optional<PeIcons> readPeIcons(std::span<const uint8_t> file);

// The image of group `group` of a PE file best fitting cx by cy.
std::optional<IconImage> iconFromPeGroup(const PeIcons &icons, size_t group, int cx, int cy);

}  // namespace user32
