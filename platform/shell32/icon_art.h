// The text art of the built-in icons (see icon_art.cpp for the format).
#pragma once

namespace shell32 {

extern const char kIconPalette[];
extern const char *const kIconArt[];
extern const int kIconArtCount;

}  // namespace shell32
