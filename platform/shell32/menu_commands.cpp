// The context menu's commands that need no file operation: open, rename, copy the path,
// and the properties box.
#include "shell32/menu_commands.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "shell32/entry_status.h"
#include "shell32/shell_folder.h"

namespace shell32 {

namespace {

std::string errorText(HRESULT result) {
  char text[512] = "";
  // An HRESULT that wraps a Win32 error is looked up by the bare code: 0x80070005 becomes 5.
  // Others are looked up whole, and a code without a system message is shown in hexadecimal.
  DWORD code = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : DWORD(result);
  if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                      nullptr))
    std::snprintf(text, sizeof text, "Error 0x%08lX.", static_cast<unsigned long>(result));
  return text;
}

std::string displayName(const MenuTarget &target) {
  ItemView item = target.view();
  DisplayName name;
  if (FAILED(itemDisplayName(target.folder, item, SHGDN_INFOLDER, &name))) return {};
  return name.text;
}

const char *kindText(const ItemView &item) {
  switch (item.kind) {
    case ItemKind::Computer: return "Computer";
    case ItemKind::Drive: return "Drive";
    case ItemKind::Home: return "Home folder";
    case ItemKind::Trash: return "Trash";
    case ItemKind::TrashEntry: return item.folder ? "Folder in the trash" : "File in the trash";
    case ItemKind::Entry: return item.folder ? "Folder" : "File";
  }
  return "";
}

std::string timeText(const FILETIME &time) {
  // A zero time stands for no time, and the empty text lets the caller leave the line out.
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return {};
  FILETIME local;
  SYSTEMTIME parts;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts)) return {};
  char date[64] = "", clock[64] = "";
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &parts, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &parts, nullptr, clock, sizeof clock);
  return std::string(date) + "  " + clock;
}

}  // namespace

// The computer and the trash are opened by their parsing names, other items by their file path. An
// item without a path fails before anything is started.
HRESULT openTarget(HWND owner, const MenuTarget &target, int showCommand) {
  ItemView item = target.view();
  std::string file = item.kind == ItemKind::Computer ? kComputerParsingName
                     : item.kind == ItemKind::Trash  ? kTrashParsingName
                                                     : target.filePath();
  if (file.empty()) return E_FAIL;
  auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(owner, nullptr, file.c_str(), nullptr, nullptr, showCommand));
  // ShellExecuteA reports success as a value above 32; it is not a real handle.
  if (result > 32) return S_OK;
  DWORD error = GetLastError();
  // An error of 0 would turn into S_OK, so it is replaced by E_FAIL.
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

HRESULT renameTargetAsked(HWND owner, const MenuTarget &target) {
  ItemView item = target.view();
  // newName starts as the old name, which the dialog shows for editing and then overwrites.
  // oldName is kept for the messages.
  std::string oldName(item.name), newName(item.name);
  std::string prompt = "New name for \"" + oldName + "\":";
  // S_FALSE passes SUCCEEDED, so a caller that cares about cancelling must compare for it.
  if (!askForText(owner, "Rename", prompt.c_str(), newName)) return S_FALSE;
  LPITEMIDLIST renamed = nullptr;
  HRESULT result = renameItem(target.folder, item, newName, &renamed);
  // Only the outcome matters here, so the new id is freed at once.
  if (renamed) CoTaskMemFree(renamed);
  if (FAILED(result)) {
    std::string message = "\"" + oldName + "\" cannot be renamed to \"" + newName + "\".\n\n" + errorText(result);
    MessageBoxA(owner, message.c_str(), "Rename", MB_OK | MB_ICONERROR);
  }
  // The failure is still returned after the user has seen it.
  return result;
}

HRESULT copyTargetPaths(HWND owner, const std::vector<MenuTarget> &targets) {
  std::string text;
  for (const MenuTarget &target : targets) {
    std::string path = target.filePath();
    if (path.empty()) continue;
    // The break goes before each path but the first, so the text does not end in an empty line.
    // Items without a path are skipped, and it is a failure only when none has one.
    if (!text.empty()) text += "\r\n";
    text += path;
  }
  if (text.empty()) return E_FAIL;
  // The clipboard takes movable memory, and CF_TEXT ends with a NUL, hence the extra byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) return E_OUTOFMEMORY;
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return HRESULT_FROM_WIN32(GetLastError());
  }
  // Needs the clipboard open, and must come before SetClipboardData, as it discards the old
  // contents in every format.
  EmptyClipboard();
  bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
  CloseClipboard();
  // Once placed, the memory belongs to the system and must not be freed here; only a refused block
  // is still ours.
  if (placed) return S_OK;
  GlobalFree(memory);
  return E_FAIL;
}

// Builds the box line by line and leaves out what is not known, so an item without a path or file
// data still gets a box and S_OK.
HRESULT showTargetProperties(HWND owner, const MenuTarget &target) {
  ItemView item = target.view();
  std::string name = displayName(target), path = target.filePath();
  std::string text = "Name:\t" + name + "\nKind:\t" + kindText(item);
  if (!path.empty()) text += "\nLocation:\t" + path;
  if (item.kind == ItemKind::TrashEntry) text += "\nFrom:\t" + std::string(item.original);
  WIN32_FIND_DATAA find;
  size_t slash = path.find_last_of('\\');
  // A length over 3 leaves out drive roots such as "C:\", which have no name after the backslash
  // to look up.
  if (path.size() > 3 && slash != std::string::npos && entryFindData(path, std::string_view(path).substr(slash + 1), &find)) {
    if (!(find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // The cast comes before the shift, since a 32-bit value cannot be shifted by 32. A high part
      // of 1 and a low part of 0 make 4,294,967,296 bytes.
      unsigned long long size = (static_cast<unsigned long long>(find.nFileSizeHigh) << 32) | find.nFileSizeLow;
      text += "\nSize:\t" + std::to_string(size) + " bytes";
    }
    std::string changed = timeText(find.ftLastWriteTime);
    if (!changed.empty()) text += "\nModified:\t" + changed;
  }
  std::string caption = "Properties of " + name;
  MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  return S_OK;
}

}  // namespace shell32
