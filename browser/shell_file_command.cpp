/*
 * Moves, copies or deletes the entry selected in a pane through SHFileOperationA. shellFileCommand
 * composes the source path, has askDestination turn the dialog's answer into a target where one is
 * needed, and checks with stillListed that the path still names the listed entry before acting.
 * The dialog procedure works directly in the buffer askDestination lends it. The tree is rebuilt
 * after a successful operation or when the listing proves stale.
 */
#include "browser/shell_file_command.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "app/app_state.h"
#include "resources/resource.h"
#include "tree/paths.h"

#ifndef FILE_FLAG_OPEN_REPARSE_POINT
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000
#endif

namespace {

const int textLength = 1024;
const int requestLength = MAX_PATH;

// Whether the node's path still names the entry that was listed (same volume and file
// index), so that a stale listing never acts on another file. Nodes without handle
// information cannot be told apart and pass.
int stillListed(const FileNode *node) {
  if (!node->hasFileInfo) return 1;
  char path[MAX_PATH];
  composePath(node, path);
  // No access rights are needed to query the identity. Backup semantics let directories be opened,
  // and the reparse flag opens a link itself rather than its target.
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION now;
  BOOL known = GetFileInformationByHandle(file, &now);
  CloseHandle(file);
  return known && now.dwVolumeSerialNumber == node->fileInfo.dwVolumeSerialNumber &&
         now.nFileIndexHigh == node->fileInfo.nFileIndexHigh && now.nFileIndexLow == node->fileInfo.nFileIndexLow;
}

int isAbsoluteText(const char *text) { return text[0] == '/' || (text[0] != '\0' && text[1] == ':'); }

// The last name of a path, after its last backslash or slash.
const char *lastName(const char *path) {
  // Without a separator the whole text is the name; a path ending in one gives an empty name.
  const char *name = path;
  for (const char *at = path; *at; ++at)
    if (*at == '\\' || *at == '/') name = at + 1;
  return name;
}

UINT fileFunction(int command) {
  if (command == IDM_MOVE) return FO_MOVE;
  if (command == IDM_COPY) return FO_COPY;
  return FO_DELETE;
}

}  // namespace

int isDirectoryPath(const char *path) {
  DWORD attributes = GetFileAttributesA(path);
  // A path that cannot be queried counts as no directory, so askDestination takes a destination
  // that does not exist yet as the new name.
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

INT_PTR CALLBACK destinationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SetDlgItemTextA(dialog, IDC_COMMAND_TEXT, reinterpret_cast<const char *>(lParam));
      return 1;
    case WM_COMMAND: {
      char *request = reinterpret_cast<char *>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
      if (wParam == IDOK) {
        // The limit must match the size of askDestination's buffer. Cancelling leaves the buffer
        // untouched.
        GetDlgItemTextA(dialog, IDC_COMMAND_TEXT, request, requestLength);
        EndDialog(dialog, IDOK);
      } else if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if (wParam == IDC_DIALOG_HELP) {
        char text[1024], caption[1024];
        MessageBoxA(dialog, fetchResourceText(text, IDS_NOT_IMPLEMENTED), fetchResourceText(caption, IDS_PROGRAM_NAME),
                    MB_OK);
      }
      return 1;
    }
    default: return 0;
  }
}

int askDestination(ListPane *pane, char *source, char *target) {
  FileNode *node = pane->selectedNode;
  char request[requestLength];
  composePath(node, request);
  INT_PTR result = DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_DESTINATION), pane->listBox, destinationDlgProc,
                                   reinterpret_cast<LPARAM>(request));
  if (result != IDOK) return 0;
  composePath(node, source);
  if (isAbsoluteText(request)) {
    lstrcpynA(target, request, textLength);
  } else {
    // Relative to the folder that holds the entry; the volume root has none, so the root itself.
    char folder[MAX_PATH];
    composePath(node->parentNode ? node->parentNode : node, folder);
    size_t length = strlen(folder);
    // Avoids a doubled separator after a root: "C:\" and "b.txt" give "C:\b.txt", while "C:\docs"
    // gives "C:\docs/b.txt".
    const char *separator = length && (folder[length - 1] == '\\' || folder[length - 1] == '/') ? "" : "/";
    snprintf(target, textLength, "%s%s%s", folder, separator, request);
  }
  // An existing directory receives the entry under its old name: C:\a.txt sent to D:\old becomes
  // D:\old/a.txt.
  if (isDirectoryPath(request)) snprintf(target, textLength, "%s/%s", request, lastName(source));
  return 1;
}

void shellFileCommand(BrowserWindow *record, ListPane *pane, int command) {
  if (!pane->selectedNode) return;
  // One byte beyond textLength: a text of 1023 characters has its NUL at index 1023 and the list's
  // at 1024.
  char source[textLength + 1], target[textLength + 1];
  memset(source, 0, sizeof source);
  memset(target, 0, sizeof target);
  if (command == IDM_DELETE) composePath(pane->selectedNode, source);
  else if (!askDestination(pane, source, target)) return;
  // Checked after the dialog, since the entry may have been replaced while it was open.
  if (!stillListed(pane->selectedNode)) {
    rebuildBrowser(record);
    return;
  }
  SHFILEOPSTRUCTA operation;
  memset(&operation, 0, sizeof operation);
  operation.hwnd = record->window;
  operation.wFunc = fileFunction(command);
  operation.pFrom = source;
  operation.pTo = command == IDM_DELETE ? nullptr : target;
  // Without FOF_ALLOWUNDO a delete does not go to the Recycle Bin; the shell still asks for its
  // usual confirmations.
  operation.fFlags = 0;
  // Each list holds one name: its NUL, then the list's.
  source[strlen(source) + 1] = '\0';
  target[strlen(target) + 1] = '\0';
  if (SHFileOperationA(&operation) == 0) rebuildBrowser(record);
}
