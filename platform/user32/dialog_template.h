// Dialog templates in their binary form (DLGTEMPLATE and DLGTEMPLATEEX), parsed into plain
// records. The parser checks every read against the size it is given.
#pragma once
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace user32 {

// A name or an ordinal, as templates store menus, classes and control texts.
struct NameOrOrdinal {
  std::string name;  // UTF-8
  WORD ordinal = 0;  // nonzero when the template gave an ordinal
  bool empty() const { return ordinal == 0 && name.empty(); }
};

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;  // a WORD in DLGTEMPLATE, a DWORD in DLGTEMPLATEEX
  NameOrOrdinal windowClass;
  NameOrOrdinal text;
  std::vector<BYTE> creationData;  // passed to the control's WM_CREATE
};

struct DialogFont {
  WORD pointSize = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charset = 0;
  std::string faceName;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string title;
  std::optional<DialogFont> font;  // present when the style has DS_SETFONT
  std::vector<DialogItemTemplate> items;
};

// Null when the bytes are not a well-formed template that fits in `size`.
std::optional<DialogTemplate> parseDialogTemplate(const void *data, size_t size);

// The class name of a predefined control class ordinal (0x80 "Button" … 0x85 "ComboBox"),
// or null for an unknown ordinal.
const char *predefinedClassName(WORD ordinal);

}  // namespace user32
