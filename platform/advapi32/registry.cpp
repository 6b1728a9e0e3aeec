// The registry as far as this platform has one: HKEY_CLASSES_ROOT answers for the file
// extensions the shared MIME database knows (the value of ".ext" is its MIME type).
// Nothing is ever written.
#include <windows.h>
#include <string.h>

#include <mutex>
#include <string>
#include <unordered_set>

#include "advapi32/mime_globs.h"

namespace {

// Answers registry queries for file extensions from the MIME table and hands out heap-allocated
// OpenKey objects as handles. RegQueryValueA and RegOpenKeyExA both resolve their key through
// findKey; opening stores the value found in a new OpenKey, whose address becomes the HKEY and is
// entered in openKeys. RegCloseKey takes it out and deletes it. Predefined keys are never in that
// set, and keysLock guards the set and the objects in it.
struct OpenKey {
  std::string value;  // the key's default value
};

std::mutex keysLock;
std::unordered_set<OpenKey *> openKeys;

bool isPredefined(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

// Resolves key\subKey to its default value.
LSTATUS findKey(HKEY key, LPCSTR subKey, std::string &value) {
  bool toKeyItself = !subKey || !*subKey;
  if (!isPredefined(key)) {
    // The handle is looked up by address before it is dereferenced, and the value is copied under
    // the lock because RegCloseKey may delete the object on another thread.
    std::lock_guard guard(keysLock);
    auto *open = reinterpret_cast<OpenKey *>(key);
    if (!openKeys.count(open)) return ERROR_INVALID_HANDLE;
    if (!toKeyItself) return ERROR_FILE_NOT_FOUND;  // extension keys have no subkeys
    value = open->value;
    return ERROR_SUCCESS;
  }
  if (toKeyItself) {
    value.clear();
    return ERROR_SUCCESS;
  }
  if (key != HKEY_CLASSES_ROOT || subKey[0] != '.') return ERROR_FILE_NOT_FOUND;
  std::string extension(subKey);
  // Table keys are lower-case, so ".TXT" has to become ".txt" before the lookup.
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const advapi32::ExtensionTable &table = advapi32::knownExtensions();
  auto found = table.find(extension);
  if (found == table.end()) return ERROR_FILE_NOT_FOUND;
  value = found->second;
  return ERROR_SUCCESS;
}

}  // namespace

extern "C" {

LSTATUS WINAPI RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData) {
  if (!hKey || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  std::string value;
  if (LSTATUS status = findKey(hKey, lpSubKey, value); status != ERROR_SUCCESS) return status;
  // Sizes count the closing NUL: "text/plain" needs 11 bytes. A null lpData just asks for that
  // size.
  LONG needed = static_cast<LONG>(value.size() + 1);
  if (!lpcbData) return ERROR_SUCCESS;
  if (lpData) {
    if (*lpcbData < needed) {
      *lpcbData = needed;
      return ERROR_MORE_DATA;
    }
    memcpy(lpData, value.c_str(), needed);
  }
  *lpcbData = needed;
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  (void)ulOptions;
  (void)samDesired;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::string value;
  if (LSTATUS status = findKey(hKey, lpSubKey, value); status != ERROR_SUCCESS) return status;
  auto *key = new OpenKey{value};
  std::lock_guard guard(keysLock);
  openKeys.insert(key);
  *phkResult = reinterpret_cast<HKEY>(key);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  // Predefined keys own no OpenKey, so closing one has nothing to free.
  if (isPredefined(hKey)) return ERROR_SUCCESS;
  std::lock_guard guard(keysLock);
  auto *key = reinterpret_cast<OpenKey *>(hKey);
  if (!openKeys.erase(key)) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

}  // extern "C"
