// Finding and bringing forward an open browser window, and the drive bar's buttons, which
// raise a window that shows their drive before they open a new one.
#include "app/frame.h"
#include "app/frame_commands.h"
#include "browser/browser_window.h"
#include "resources/resource.h"
#include "tree/paths.h"

namespace {

// The drive letter and colon a text starts with; empty when it has none.
void drivePart(const char *text, char out[3]) {
  out[0] = '\0';
  if (text[0] && text[1] == ':') {
    out[0] = text[0];
    out[1] = ':';
    out[2] = '\0';
  }
}

void activateBrowserWindow(HWND window) {
  SendMessageA(app.mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  if (IsIconic(window)) ShowWindow(window, SW_SHOWNORMAL);
}

// Activates the first browser window, in the MDI client's window order, that `matches`.
template <typename Matches>
int raiseFirstMatching(Matches matches) {
  for (HWND child = GetWindow(app.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    auto *record = reinterpret_cast<BrowserWindow *>(GetWindowLongPtrA(child, GWLP_USERDATA));
    if (record && matches(*record)) {
      activateBrowserWindow(child);
      return 1;
    }
  }
  return 0;
}

// Entry `index` of AppState.driveStrings; null past the end of the list.
const char *driveRootText(int index) {
  const char *end = app.driveStrings + sizeof app.driveStrings;
  const char *root = app.driveStrings;
  for (int k = 0; k < index && *root; ++k) {
    root += lstrlenA(root) + 1;
    if (root >= end) return nullptr;
  }
  return *root ? root : nullptr;
}

}  // namespace

int raiseWindowForDrive(const char *rootText) {
  char wanted[3];
  drivePart(rootText, wanted);
  if (!wanted[0]) return 0;
  return raiseFirstMatching([&](const BrowserWindow &record) {
    char drive[3];
    drivePart(record.volume.rootPath, drive);
    return lstrcmpiA(drive, wanted) == 0;
  });
}

int raiseWindowForFileSystem(const char *name) {
  return raiseFirstMatching(
      [&](const BrowserWindow &record) { return lstrcmpiA(record.volume.fileSystemName, name) == 0; });
}

HWND openBrowserWindow(const char *pathText, LPITEMIDLIST shellRoot, HWND owner) {
  BrowserWindow *record = makeBrowserRecord(pathText, shellRoot, owner);
  if (!record) return nullptr;
  HWND window = spawnBrowserWindow(record);
  if (!window) discardBrowserRecord(record);
  return window;
}

void pressDriveButton(HWND frame, int index) {
  // A command for a button the current bar does not have names no drive.
  const char *rootText = driveRootText(index);
  if (!rootText || raiseWindowForDrive(rootText)) return;
  char drive[3];
  drivePart(rootText, drive);
  // The drive alone: the process moves to that drive's own current directory.
  if (!SetCurrentDirectoryA(drive)) {
    reportSystemError(frame, GetLastError());
    return;
  }
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  openBrowserWindow(current, nullptr, frame);
}

void pressShellButton(HWND frame) {
  char shellName[TextBufferSize];
  if (raiseWindowForFileSystem(fetchResourceText(shellName, IDS_SHELL))) return;
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  openBrowserWindow(current, pathToItemId(current, frame), frame);
}
