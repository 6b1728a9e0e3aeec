/*
 * Lists the entries of a compiled resource file by type, name and language, and uses that list to
 * decide which copies may be asked of the running program. The bytes themselves come from the
 * program's own resources, not from the file. Strings, dialogs and menus are all reached through
 * bytesOf, which gives null when the list lacks the exact language. A malformed file gives an
 * empty list, and then every lookup finds nothing.
 */
#include "support/program_resources.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

// Low byte first: 20 00 00 00 reads as 32. The caller makes sure that four bytes are there.
uint32_t read32(const std::vector<uint8_t> &b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t read16(const std::vector<uint8_t> &b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// A type or name field: 0xFFFF and an ordinal. A named one reads as ordinal 0 and is
// skipped to its terminator. False when the field runs past `end`.
bool readId(const std::vector<uint8_t> &b, size_t &at, size_t end, WORD &ordinal) {
  // Four bytes are the least for both forms: a marker with its ordinal, or one character with its
  // terminator.
  if (at + 4 > end) return false;
  if (read16(b, at) == 0xFFFF) {
    ordinal = read16(b, at + 2);
    at += 4;
    return true;
  }
  ordinal = 0;
  for (; at + 2 <= end; at += 2)
    if (read16(b, at) == 0) return (at += 2), true;
  return false;
}

// Each entry is a header, its data and padding to a multiple of four. One bad entry discards the
// whole list.
std::vector<ResourceCopy> readCopies(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ResourceCopy> copies;
  for (size_t at = 0; at + 8 <= b.size();) {
    size_t dataSize = read32(b, at), headerSize = read32(b, at + 4);
    size_t end = at + headerSize;
    // A header with two ordinals takes 32 bytes, the least possible. The data size is compared
    // with what remains after the header, so the sum cannot overflow.
    if (headerSize < 32 || end > b.size() || dataSize > b.size() - end) return {};
    size_t field = at + 8;
    ResourceCopy copy;
    if (!readId(b, field, end, copy.type) || !readId(b, field, end, copy.name)) return {};
    // The fixed fields start on a multiple of four: a type named "AB" takes 6 bytes and an ordinal
    // name 4, so from 8 the position reaches 18 and moves to 20.
    field = (field + 3) & ~size_t(3);
    if (field + 16 > end) return {};
    // The language follows a four-byte data version and two bytes of memory flags.
    copy.language = read16(b, field + 6);
    if (dataSize || copy.type) copies.push_back(copy);  // not the empty entry that opens the file
    // A 32-byte header with 5 bytes of data ends at 37, so the next entry starts at 40.
    at = (end + dataSize + 3) & ~size_t(3);
  }
  return copies;
}

// Types such as RT_STRING are small numbers cast to pointers, and this takes the number back.
WORD ordinalOf(LPCSTR type) { return WORD(uintptr_t(type)); }

}  // namespace

ProgramResources::ProgramResources(const std::string &resPath) : copies_(readCopies(resPath)) {}

std::vector<WORD> ProgramResources::languagesOf(LPCSTR type, WORD name) const {
  std::vector<WORD> languages;
  for (const ResourceCopy &copy : copies_)
    if (copy.type == ordinalOf(type) && copy.name == name) languages.push_back(copy.language);
  return languages;
}

bool ProgramResources::has(LPCSTR type, WORD name, WORD language) const {
  for (WORD found : languagesOf(type, name))
    if (found == language) return true;
  return false;
}

// The loader finds the copy in exactly `language` when there is one.
const void *ProgramResources::bytesOf(LPCSTR type, WORD name, WORD language, DWORD *size) const {
  // Without this test the loader could fall back to another language and hide that the copy is
  // absent.
  if (!has(type, name, language)) return nullptr;
  HRSRC found = FindResourceExA(nullptr, type, MAKEINTRESOURCEA(name), language);
  if (!found) return nullptr;
  if (size) *size = SizeofResource(nullptr, found);
  return LockResource(LoadResource(nullptr, found));
}

std::string ProgramResources::stringIn(WORD language, UINT id) const {
  DWORD size = 0;
  // Strings are stored in blocks of 16, numbered from 1: id 35 is in block 3 at index 3.
  auto text = static_cast<const WCHAR *>(bytesOf(RT_STRING, WORD(id / 16 + 1), language, &size));
  if (!text) return "";
  const WCHAR *end = text + size / sizeof(WCHAR);
  for (UINT index = 0; text < end; ++index) {
    // Each string is a length and then that many characters without a terminator, so the earlier
    // ones must be stepped over to reach the wanted one.
    UINT length = *text++;
    // A length that runs past the block ends the search.
    if (length > UINT(end - text)) return "";
    if (index == id % 16) {
      // The first conversion only measures the UTF-8 length, and the second fills the string. An
      // empty slot gives "", as a missing block does.
      int bytes = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
      std::string utf8(size_t(bytes), '\0');
      WideCharToMultiByte(CP_UTF8, 0, text, int(length), utf8.data(), bytes, nullptr, nullptr);
      return utf8;
    }
    text += length;
  }
  return "";
}

// The dialog is modeless, and the caller must destroy it. Its procedure returns FALSE, which
// leaves every message to the default handling.
HWND ProgramResources::dialogIn(WORD language, WORD id) const {
  auto tmpl = static_cast<LPCDLGTEMPLATEA>(bytesOf(RT_DIALOG, id, language));
  if (!tmpl) return nullptr;
  return CreateDialogIndirectParamA(nullptr, tmpl, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
}

std::string ProgramResources::dialogCaptionIn(WORD language, WORD id) const {
  HWND dialog = dialogIn(language, id);
  if (!dialog) return "";
  char caption[1024] = "";
  // The caption is copied out before the window is destroyed.
  GetWindowTextA(dialog, caption, sizeof caption);
  DestroyWindow(dialog);
  return caption;
}

// The caller owns the menu and must destroy it unless a window takes it.
HMENU ProgramResources::menuIn(WORD language, WORD id) const {
  auto tmpl = static_cast<const MENUTEMPLATEA *>(bytesOf(RT_MENU, id, language));
  return tmpl ? LoadMenuIndirectA(tmpl) : nullptr;
}

// Joins the titles with bars, as in "File|Edit". An item without text leaves an empty place, so
// positions are kept.
std::string menuTitles(HMENU menu) {
  std::string titles;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[1024] = "";
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    titles += (i ? "|" : "") + std::string(text);
  }
  return titles;
}

}  // namespace testing_support
