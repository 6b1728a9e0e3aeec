// Icon and cursor objects behind HICON: the decoded colour pixels and AND mask.
#pragma once
#include <windows.h>

#include <string>

#include "user32/icon_format.h"

namespace user32 {

struct Icon {
  IconImage image;
  bool isIcon = true;
  POINT hotspot{0, 0};
  bool shared = false;  // LR_SHARED and system icons live as long as the process
  // The group resource the image came from, so that another of its sizes can be taken.
  HINSTANCE module = nullptr;
  std::string resourceName;  // "#12" for a numbered resource; empty when not from one
};

// The icon behind a handle, or null when it is not a live icon.
Icon *iconOf(HICON handle);
HICON makeIcon(IconImage image, bool isIcon, POINT hotspot, bool shared);

// The icon to draw at the small size: the small image of the same resource where the icon
// was loaded from one (as Windows does for captions), else the icon itself.
HICON smallIconOf(HICON icon);

// The image scaled to cx by cy by nearest neighbour (itself when the size is equal).
IconImage scaledIcon(const IconImage &image, int cx, int cy);

}  // namespace user32
