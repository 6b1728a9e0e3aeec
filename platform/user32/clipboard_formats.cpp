// Registered clipboard formats: names become numbers from 0xC000 up, the same name
// (compared without regard to case) always the same number, for the whole process.
#include <windows.h>
#include <strings.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

struct FormatTable {
  std::mutex lock;
  std::vector<std::string> names;  // index + 0xC000 is the format
};

FormatTable &formatTable() {
  static FormatTable *table = new FormatTable;  // outlives every static destructor
  return *table;
}

}  // namespace

extern "C" {

UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FormatTable &table = formatTable();
  std::lock_guard guard(table.lock);
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (strcasecmp(table.names[i].c_str(), lpszFormat) == 0) return kFirstRegisteredFormat + static_cast<UINT>(i);
  }
  if (kFirstRegisteredFormat + table.names.size() > kLastRegisteredFormat) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  table.names.emplace_back(lpszFormat);
  return kFirstRegisteredFormat + static_cast<UINT>(table.names.size() - 1);
}

}  // extern "C"
