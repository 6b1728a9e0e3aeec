// Menu templates (MENU and MENUEX resources, and LoadMenuIndirect's argument).
//
// MENU (version 0): a 4-byte header, then items: WORD flags (MF_POPUP, MF_END on the last
// item of each level, MF_GRAYED ...), WORD id unless MF_POPUP, a NUL-terminated UTF-16 text;
// a popup's items follow it. An item of no flags, id 0 and no text is a separator.
// MENUEX (version 1): header WORD version, WORD offset to the items, DWORD help id; each
// item DWORD-aligned: DWORD type, DWORD state, DWORD id, WORD flags (0x01 popup, 0x80 last),
// the text, and for a popup a DWORD help id, then its items.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace user32 {

struct TemplateItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  std::string text;
  bool popup = false;
  std::vector<TemplateItem> children;
};

// The items of a template; nothing when it is malformed (truncated, unterminated, nested
// deeper than 32 levels, or of another version).
std::optional<std::vector<TemplateItem>> parseMenuTemplate(std::span<const uint8_t> bytes);

// A menu made from parsed items (a menu bar; popups for the submenus).
HMENU menuFromTemplate(const std::vector<TemplateItem> &items);

}  // namespace user32
