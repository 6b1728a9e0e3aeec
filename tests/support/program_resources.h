// The program's compiled resources as the tests of its menus, dialogs and texts see them:
// which copies its .res holds, and the texts of one language's own copy (never a
// fallback: a resource missing in that language gives nothing).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct ResourceCopy {
  WORD type = 0;  // ordinal types and names only: the program names every resource by number
  WORD name = 0;
  WORD language = 0;
};

class ProgramResources {
 public:
  // Reads the .res that the running test has linked; no copies when it cannot be read or is
  // malformed.
  explicit ProgramResources(const std::string &resPath);

  const std::vector<ResourceCopy> &copies() const { return copies_; }
  // The languages in which resource (type, name) exists, in file order.
  std::vector<WORD> languagesOf(LPCSTR type, WORD name) const;
  bool has(LPCSTR type, WORD name, WORD language) const;

  // String `id` from its block's copy in `language`, as UTF-8; empty when the block or the
  // string is missing in that language.
  std::string stringIn(WORD language, UINT id) const;
  // Dialog `id` in `language`, created hidden and without an owner; the caller destroys it.
  HWND dialogIn(WORD language, WORD id) const;
  std::string dialogCaptionIn(WORD language, WORD id) const;
  // Menu `id` in `language`; the caller destroys it.
  HMENU menuIn(WORD language, WORD id) const;

 private:
  const void *bytesOf(LPCSTR type, WORD name, WORD language, DWORD *size = nullptr) const;
  std::vector<ResourceCopy> copies_;
};

// The texts of a menu's items, joined by "|".
std::string menuTitles(HMENU menu);

}  // namespace testing_support
