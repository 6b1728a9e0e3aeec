/*
 * Reads binary menu templates and builds menus from them in two steps. The bytes first become a
 * tree of TemplateItem, by one reader for each of the two formats, and real menus are made only
 * when the whole tree has been read, so a malformed template leaves no half-built menu behind.
 * Both loading functions share this path and differ in where the bytes come from.
 */
#include "user32/menu_template.h"

#include "kernel32/byte_reader.h"
#include "kernel32/module_resources.h"
#include "user32/menu.h"

namespace user32 {
namespace {

// Limits the recursion that a template's bytes can cause. The top level is depth 0, so depth 32 is
// still read and 33 fails.
constexpr int deepestNesting = 32;
constexpr WORD exPopup = 0x01, exLast = 0x80;

bool readText(kernel32::ByteReader &in, std::string &text) {
  std::u16string wide;
  if (!in.utf16z(wide)) return false;
  text = kernel32::utf8(wide);
  return true;
}

bool readStandardItems(kernel32::ByteReader &in, std::vector<TemplateItem> &items, int depth) {
  if (depth > deepestNesting) return false;
  for (;;) {
    WORD flags = 0;
    TemplateItem item;
    if (!in.u16(flags)) return false;
    // A popup has no id word in this format, so reading one would shift everything after it; its
    // id stays 0.
    item.popup = flags & MF_POPUP;
    if (!item.popup) {
      WORD id = 0;
      if (!in.u16(id)) return false;
      item.id = id;
    }
    if (!readText(in, item.text)) return false;
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_HELP | MF_BITMAP);
    // MF_END is masked out of the test so that a blank item closing its level still counts as a
    // separator.
    if ((flags & MF_SEPARATOR) || (!item.popup && (flags & ~MF_END) == 0 && item.id == 0 && item.text.empty()))
      item.type |= MFT_SEPARATOR;
    // A popup's items follow its text directly, so they must be read before the next item of this
    // level. Their MF_END closes the inner level alone.
    if (item.popup && !readStandardItems(in, item.children, depth + 1)) return false;
    items.push_back(std::move(item));
    if (flags & MF_END) return true;
  }
}

bool readExtendedItems(kernel32::ByteReader &in, std::vector<TemplateItem> &items, int depth) {
  if (depth > deepestNesting) return false;
  for (;;) {
    DWORD type = 0, state = 0, id = 0, helpId = 0;
    WORD flags = 0;
    TemplateItem item;
    // Texts vary in length, so each item is realigned first: after a text ending at byte 38, the
    // next item starts at 40.
    if (!in.align4() || !in.u32(type) || !in.u32(state) || !in.u32(id) || !in.u16(flags) || !readText(in, item.text))
      return false;
    item.type = type, item.state = state, item.id = id;
    item.popup = flags & exPopup;
    // The help id is read to get past it and is not kept.
    if (item.popup && (!in.align4() || !in.u32(helpId) || !readExtendedItems(in, item.children, depth + 1)))
      return false;
    items.push_back(std::move(item));
    if (flags & exLast) return true;
  }
}

void appendItems(HMENU menu, const std::vector<TemplateItem> &items) {
  for (const TemplateItem &t : items) {
    MenuItem item;
    item.type = t.type;
    item.state = t.state;
    item.id = t.id;
    item.text = t.text;
    if (t.popup) {
      item.subMenu = newMenu(true);
      appendItems(item.subMenu, t.children);
    }
    // The menu is looked up again for each item, so no Menu pointer is held across the newMenu
    // calls of the recursion.
    menuOf(menu)->items.push_back(std::move(item));
  }
}

}  // namespace

std::optional<std::vector<TemplateItem>> parseMenuTemplate(std::span<const uint8_t> bytes) {
  kernel32::ByteReader in(bytes);
  WORD version = 0, offset = 0;
  if (!in.u16(version) || !in.u16(offset)) return std::nullopt;
  std::vector<TemplateItem> items;
  if (version == 0) {
    // The offset counts from the end of the 4-byte header: an offset of 4 puts the first item at
    // byte 8.
    if (!in.skip(offset) || !readStandardItems(in, items, 0)) return std::nullopt;
  } else if (version == 1) {
    if (!in.skip(offset) || !readExtendedItems(in, items, 0)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return items;
}

HMENU menuFromTemplate(const std::vector<TemplateItem> &items) {
  HMENU menu = newMenu(false);
  appendItems(menu, items);
  return menu;
}

}  // namespace user32

namespace {

HMENU loadTemplate(std::span<const uint8_t> bytes) {
  auto items = user32::parseMenuTemplate(bytes);
  if (!items) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return user32::menuFromTemplate(*items);
}

}  // namespace

extern "C" {

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
  const kernel32::ResourceEntry *entry = kernel32::findResource(hInstance, RT_MENU, lpMenuName, 0);
  return entry ? loadTemplate(entry->data) : nullptr;
}

HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA *lpMenuTemplate) {
  if (!lpMenuTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A template in the module's resources is read within them; another one is the
  // caller's memory, read up to its end markers as Windows does.
  const uint8_t *start = static_cast<const uint8_t *>(lpMenuTemplate);
  std::span<const uint8_t> bytes = kernel32::resourceBytesFrom(start);
  return loadTemplate(bytes.empty() ? std::span<const uint8_t>(start, 0x10000) : bytes);
}

}  // extern "C"
