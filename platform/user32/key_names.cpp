// GetKeyNameTextA: the names of the keys of the US keyboard, by scan code, as the key
// hints of menus and the keyboard settings show them.
#include <windows.h>

#include <cstring>

namespace {

// Gives the display name of a key from the lParam of its key message. GetKeyNameTextA takes the
// scan code and flag bits out of lParam, finds the scan code's row in a constant table and copies
// the fitting name, cut to the caller's buffer. No state is kept between calls.
struct KeyName {
  BYTE scan;
  const char *name;          // the main block's key, or the key pad's
  const char *extendedName;  // the same scan code with the extended bit; null when alike
};

// Searched from the start, with the first matching scan code taken, so each code needs just one
// row. The order is otherwise free.
const KeyName kNames[] = {
    {1, "Esc", nullptr},        {2, "1", nullptr},          {3, "2", nullptr},
    {4, "3", nullptr},          {5, "4", nullptr},          {6, "5", nullptr},
    {7, "6", nullptr},          {8, "7", nullptr},          {9, "8", nullptr},
    {10, "9", nullptr},         {11, "0", nullptr},         {12, "-", nullptr},
    {13, "=", nullptr},         {14, "Backspace", nullptr}, {15, "Tab", nullptr},
    {16, "Q", nullptr},         {17, "W", nullptr},         {18, "E", nullptr},
    {19, "R", nullptr},         {20, "T", nullptr},         {21, "Y", nullptr},
    {22, "U", nullptr},         {23, "I", nullptr},         {24, "O", nullptr},
    {25, "P", nullptr},         {26, "[", nullptr},         {27, "]", nullptr},
    {28, "Enter", "Num Enter"}, {29, "Ctrl", "Right Ctrl"}, {30, "A", nullptr},
    {31, "S", nullptr},         {32, "D", nullptr},         {33, "F", nullptr},
    {34, "G", nullptr},         {35, "H", nullptr},         {36, "J", nullptr},
    {37, "K", nullptr},         {38, "L", nullptr},         {39, ";", nullptr},
    {40, "'", nullptr},         {41, "`", nullptr},         {42, "Shift", nullptr},
    {43, "\\", nullptr},        {44, "Z", nullptr},         {45, "X", nullptr},
    {46, "C", nullptr},         {47, "V", nullptr},         {48, "B", nullptr},
    {49, "N", nullptr},         {50, "M", nullptr},         {51, ",", nullptr},
    {52, ".", nullptr},         {53, "/", "Num /"},         {54, "Right Shift", nullptr},
    {55, "Num *", "Prnt Scrn"}, {56, "Alt", "Right Alt"},   {57, "Space", nullptr},
    {58, "Caps Lock", nullptr}, {59, "F1", nullptr},        {60, "F2", nullptr},
    {61, "F3", nullptr},        {62, "F4", nullptr},        {63, "F5", nullptr},
    {64, "F6", nullptr},        {65, "F7", nullptr},        {66, "F8", nullptr},
    {67, "F9", nullptr},        {68, "F10", nullptr},       {69, "Pause", "Num Lock"},
    {70, "Scroll Lock", nullptr}, {71, "Num 7", "Home"},    {72, "Num 8", "Up"},
    {73, "Num 9", "Page Up"},   {74, "Num -", nullptr},     {75, "Num 4", "Left"},
    {76, "Num 5", nullptr},     {77, "Num 6", "Right"},     {78, "Num +", nullptr},
    {79, "Num 1", "End"},       {80, "Num 2", "Down"},      {81, "Num 3", "Page Down"},
    {82, "Num 0", "Insert"},    {83, "Num Del", "Delete"},  {87, "F11", nullptr},
    {88, "F12", nullptr},       {91, nullptr, "Left Windows"}, {92, nullptr, "Right Windows"},
    {93, nullptr, "Application"},
};

}  // namespace

extern "C" {

// Returns the number of characters copied without the terminator, or 0 when there is no usable
// buffer or no name.
int WINAPI GetKeyNameTextA(LONG lParam, LPSTR lpString, int cchSize) {
  if (!lpString || cchSize <= 0) return 0;
  // Bits 16 to 23 hold the scan code and bit 24 the extended flag, as in a key message.
  BYTE scan = BYTE((lParam >> 16) & 0xFF);
  bool extended = (lParam >> 24) & 1;
  bool sidesAlike = (lParam >> 25) & 1;  // "do not care": left and right keys share a name
  const char *name = nullptr;
  for (const KeyName &k : kNames) {
    if (k.scan != scan) continue;
    // Scan code 75 is "Num 4", or "Left" with the extended bit. A row without an extended name
    // falls back to the plain one.
    name = extended && k.extendedName ? k.extendedName : k.name;
    break;
  }
  if (sidesAlike && name) {
    // With bit 25 set, scan code 29 with the extended bit gives "Ctrl" instead of "Right Ctrl".
    if (!std::strcmp(name, "Right Ctrl")) name = "Ctrl";
    else if (!std::strcmp(name, "Right Shift")) name = "Shift";
    else if (!std::strcmp(name, "Right Alt")) name = "Alt";
  }
  // Also reached for a row whose plain name is null, such as 91 without the extended bit. The
  // buffer still ends up as an empty string.
  if (!name) {
    lpString[0] = 0;
    return 0;
  }
  int length = int(std::strlen(name));
  // One place is kept for the terminator: a buffer of 5 turns "Page Up" into "Page" and the result
  // is 4.
  if (length > cchSize - 1) length = cchSize - 1;
  std::memcpy(lpString, name, size_t(length));
  lpString[length] = 0;
  return length;
}

}  // extern "C"
