// The system's icons (IDI_*), drawn here as 32 by 32 grids of palette characters.
#include "user32/system_icons.h"

#include <map>
#include <tuple>

#include "user32/icons.h"

namespace user32 {
namespace {

// A palette entry: the character that stands for a pixel in the grids, and its colour with alpha
// in the top byte. The 0x50 of 's' is 80 out of 255, so the shadow is about 31 percent opaque.
struct Colour {
  char key;
  uint32_t argb;
};

// One palette for all: '-' shows the screen, 's' is a translucent shadow.
constexpr Colour palette[] = {
    {'-', 0x00000000}, {'s', 0x50000000}, {'k', 0xFF000000}, {'w', 0xFFFFFFFF}, {'r', 0xFFFF0000},
    {'m', 0xFF800000}, {'b', 0xFF0000FF}, {'y', 0xFFFFFF00}, {'n', 0xFF0A246A},
};

// A grid needs exactly 32 rows of 32 characters. A missing row would leave a null pointer for
// imageOf to read through, and a row one character short would move every later pixel one place
// forward. The shadow here is the frame's outline moved one pixel right and down. The caption's
// 'n' occurs in no other grid.
constexpr const char *applicationGrid[32] = {
    "--------------------------------",
    "--------------------------------",
    "--------------------------------",
    "--------------------------------",
    "--kkkkkkkkkkkkkkkkkkkkkkkkkkkk--",
    "--knnnnnnnnnnnnnnnnnnnnnnnnnnks-",
    "--knnnnnnnnnnnnnnnnnnnnnnnnnnks-",
    "--knnnnnnnnnnnnnnnnnnnnnnnnnnks-",
    "--knnnnnnnnnnnnnnnnnnnnnnnnnnks-",
    "--knnnnnnnnnnnnnnnnnnnnnnnnnnks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kkkkkkkkkkkkkkkkkkkkkkkkkkkks-",
    "---ssssssssssssssssssssssssssss-",
    "--------------------------------",
    "--------------------------------",
    "--------------------------------",
};

// 'm' and 'r' occur in this grid alone, so changing them in the palette alters no other icon. The
// rim is dark red instead of the black 'k' of the other grids.
constexpr const char *errorGrid[32] = {
    "--------------------------------",
    "--------------------------------",
    "-----------mmmmmmmmmm-----------",
    "---------mmrrrrrrrrrrmm---------",
    "-------mmrrrrrrrrrrrrrrmm-------",
    "------mmrrrrrrrrrrrrrrrrmm------",
    "-----mmrrrrrrrrrrrrrrrrrrmm-----",
    "----mmrrrrrrrrrrrrrrrrrrrrmm----",
    "----mrrrrrrrrrrrrrrrrrrrrrrms---",
    "---mrrrrwwwrrrrrrrrrrwwwrrrrms--",
    "---mrrrrrwwwrrrrrrrrwwwrrrrrms--",
    "--mrrrrrrrwwwrrrrrrwwwrrrrrrrms-",
    "--mrrrrrrrrwwwrrrrwwwrrrrrrrrms-",
    "--mrrrrrrrrrwwwrrwwwrrrrrrrrrms-",
    "--mrrrrrrrrrrwwwwwwrrrrrrrrrrmss",
    "--mrrrrrrrrrrrwwwwrrrrrrrrrrrmss",
    "--mrrrrrrrrrrrwwwwrrrrrrrrrrrmss",
    "--mrrrrrrrrrrwwwwwwrrrrrrrrrrmss",
    "--mrrrrrrrrrwwwrrwwwrrrrrrrrrmss",
    "--mrrrrrrrrwwwrrrrwwwrrrrrrrrmss",
    "--mrrrrrrrwwwrrrrrrwwwrrrrrrrmss",
    "---mrrrrrwwwrrrrrrrrwwwrrrrrmss-",
    "---mrrrrwwwrrrrrrrrrrwwwrrrrmss-",
    "----mrrrrrrrrrrrrrrrrrrrrrrmsss-",
    "----mmrrrrrrrrrrrrrrrrrrrrmmss--",
    "-----mmrrrrrrrrrrrrrrrrrrmmsss--",
    "------mmrrrrrrrrrrrrrrrrmmsss---",
    "-------mmrrrrrrrrrrrrrrmmsss----",
    "--------smmrrrrrrrrrrmmssss-----",
    "---------ssmmmmmmmmmmsssss------",
    "-----------sssssssssssss--------",
    "--------------sssssss-----------",
};

// The strokes of the mark are four pixels wide, which leaves about two when the picture is halved
// to 16 by 16. Its 'b' is shared with informationGrid.
constexpr const char *questionGrid[32] = {
    "--------------------------------",
    "--------------------------------",
    "-----------kkkkkkkkkk-----------",
    "---------kkwwwwwwwwwwkk---------",
    "-------kkwwwwwwwwwwwwwwkk-------",
    "------kkwwwwwwwwwwwwwwwwkk------",
    "-----kkwwwwwwwwwwwwwwwwwwkk-----",
    "----kkwwwwwwbbbbbbbbwwwwwwkk----",
    "----kwwwwwwwbbbbbbbbwwwwwwwks---",
    "---kwwwwwwbbbbwwwwbbbbwwwwwwks--",
    "---kwwwwwwbbbbwwwwbbbbwwwwwwks--",
    "--kwwwwwwwwwwwwwwwbbbbwwwwwwwks-",
    "--kwwwwwwwwwwwwwwwbbbbwwwwwwwks-",
    "--kwwwwwwwwwwwwwbbbbwwwwwwwwwks-",
    "--kwwwwwwwwwwwwwbbbbwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwkss",
    "---kwwwwwwwwwwbbbbwwwwwwwwwwkss-",
    "---kwwwwwwwwwwbbbbwwwwwwwwwwkss-",
    "----kwwwwwwwwwwwwwwwwwwwwwwksss-",
    "----kkwwwwwwwwwwwwwwwwwwwwkkss--",
    "-----kkwwwwwwwwwwwwwwwwwwkksss--",
    "------kkwwwwwwwwwwwwwwwwkksss---",
    "-------kkwwwwwwwwwwwwwwkksss----",
    "--------skkwwwwwwwwwwkkssss-----",
    "---------sskkkkkkkkkksssss------",
    "-----------sssssssssssss--------",
    "--------------sssssss-----------",
};

// The base line fills all 32 columns, so the shadow, which runs down the right side only, has no
// room beside it or below. 'y' occurs in this grid alone.
constexpr const char *warningGrid[32] = {
    "--------------------------------",
    "--------------------------------",
    "---------------kk---------------",
    "---------------kks--------------",
    "--------------kkkks-------------",
    "--------------kyyks-------------",
    "-------------kkyykks------------",
    "-------------kyyyyks------------",
    "------------kkyyyykks-----------",
    "------------kyyyyyyks-----------",
    "-----------kkyyyyyykks----------",
    "----------kkyyykkyyykk----------",
    "----------kyyyykkyyyyks---------",
    "---------kkyyyykkyyyykks--------",
    "---------kyyyyykkyyyyyks--------",
    "--------kkyyyyykkyyyyykks-------",
    "--------kyyyyyykkyyyyyyks-------",
    "-------kkyyyyyykkyyyyyykks------",
    "-------kyyyyyyykkyyyyyyyks------",
    "------kkyyyyyyykkyyyyyyykks-----",
    "-----kkyyyyyyyykkyyyyyyyykk-----",
    "-----kyyyyyyyyykkyyyyyyyyyks----",
    "----kkyyyyyyyyyyyyyyyyyyyykks---",
    "----kyyyyyyyyyyyyyyyyyyyyyyks---",
    "---kkyyyyyyyyyykkyyyyyyyyyykks--",
    "---kyyyyyyyyyyykkyyyyyyyyyyyks--",
    "--kkyyyyyyyyyyyyyyyyyyyyyyyykks-",
    "--kyyyyyyyyyyyyyyyyyyyyyyyyyyks-",
    "-kkyyyyyyyyyyyyyyyyyyyyyyyyyykks",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "--------------------------------",
    "--------------------------------",
};

// The disc and its shadow have the same outline as in questionGrid; a change to that outline has
// to be made in both to keep the two icons alike.
constexpr const char *informationGrid[32] = {
    "--------------------------------",
    "--------------------------------",
    "-----------kkkkkkkkkk-----------",
    "---------kkwwwwwwwwwwkk---------",
    "-------kkwwwwwwwwwwwwwwkk-------",
    "------kkwwwwwwwwwwwwwwwwkk------",
    "-----kkwwwwwwwbbbbwwwwwwwkk-----",
    "----kkwwwwwwwwbbbbwwwwwwwwkk----",
    "----kwwwwwwwwwbbbbwwwwwwwwwks---",
    "---kwwwwwwwwwwbbbbwwwwwwwwwwks--",
    "---kwwwwwwwwwwwwwwwwwwwwwwwwks--",
    "--kwwwwwwwwwwwwwwwwwwwwwwwwwwks-",
    "--kwwwwwwwbbbbbbbbwwwwwwwwwwwks-",
    "--kwwwwwwwbbbbbbbbwwwwwwwwwwwks-",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "--kwwwwwwwwwwwbbbbwwwwwwwwwwwkss",
    "---kwwwwwwwwwwbbbbwwwwwwwwwwkss-",
    "---kwwwwwwwwwwbbbbwwwwwwwwwwkss-",
    "----kwwwwwwwwwbbbbwwwwwwwwwksss-",
    "----kkwwwwbbbbbbbbbbbbwwwwkkss--",
    "-----kkwwwbbbbbbbbbbbbwwwkksss--",
    "------kkwwwwwwwwwwwwwwwwkksss---",
    "-------kkwwwwwwwwwwwwwwkksss----",
    "--------skkwwwwwwwwwwkkssss-----",
    "---------sskkkkkkkkkksssss------",
    "-----------sssssssssssss--------",
    "--------------sssssss-----------",
};

// Turns a grid into a 32 by 32 image, row by row from the top, so the character at column x of row
// y becomes pixel y * 32 + x. Colour and mask are filled in step and end with 1024 entries each.
IconImage imageOf(const char *const (&grid)[32]) {
  IconImage image;
  image.colour.width = image.colour.height = 32;
  image.colour.hasAlpha = true;
  for (const char *row : grid)
    for (const char *c = row; *c; ++c) {
      // A character without a palette entry keeps this 0 and comes out transparent, like '-'.
      uint32_t argb = 0;
      for (const Colour &colour : palette)
        if (colour.key == *c) argb = colour.argb;
      image.colour.pixels.push_back(argb);
      // The mask is set only where alpha is exactly 0. For 's' the shift gives 0x50, so the shadow
      // stays part of the picture and its alpha decides how strongly it shows.
      image.andMask.push_back((argb >> 24) == 0);
    }
  return image;
}

// Returns a pointer to the whole array, not to its first row, so that the length 32 stays in the
// type imageOf asks for. Null means the name has no picture here.
const char *const (*gridOf(LPCSTR name))[32] {
  // A name that points to text is an address, not a number, and must not reach the switch.
  if (!IS_INTRESOURCE(name)) return nullptr;
  // The IDI_* names are pointers and cannot be case labels, so the name is turned back into its
  // number.
  switch (reinterpret_cast<ULONG_PTR>(name)) {
    case 32512: return &applicationGrid;  // IDI_APPLICATION
    case 32513: return &errorGrid;        // IDI_HAND
    case 32514: return &questionGrid;     // IDI_QUESTION
    case 32515: return &warningGrid;      // IDI_EXCLAMATION
    case 32516: return &informationGrid;  // IDI_ASTERISK
    // Shares a picture with IDI_APPLICATION, but systemIcon stores icons by name, so it still gets
    // a handle of its own.
    case 32517: return &applicationGrid;  // IDI_WINLOGO
    default: return nullptr;
  }
}

}  // namespace

// Draws an icon the first time a name and size are asked for and returns the same handle from then
// on. Entries are never removed from the map, so a handle given out here has to stay valid as long
// as the program runs.
HICON systemIcon(LPCSTR name, int cx, int cy) {
  const char *const(*grid)[32] = gridOf(name);
  if (!grid) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  static std::map<std::tuple<ULONG_PTR, int, int>, HICON> loaded;
  // The size is part of the key: IDI_HAND at 16 by 16 and at 32 by 32 are two separate icons.
  auto key = std::make_tuple(reinterpret_cast<ULONG_PTR>(name), cx, cy);
  if (auto found = loaded.find(key); found != loaded.end()) return found->second;
  // Each size is scaled from the 32 by 32 drawing, never from another scaled copy. The point is
  // the middle of the icon, (8, 8) for 16 by 16.
  HICON icon = makeIcon(scaledIcon(imageOf(*grid), cx, cy), true, POINT{cx / 2, cy / 2}, true);
  loaded.emplace(key, icon);
  return icon;
}

}  // namespace user32
