// A browser window's record: making it, handing it to its new window, changing the current
// directory and filling the content pane again.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/app_state.h"
#include "app/bars.h"
#include "browser/browser_parts.h"
#include "browser/browser_window.h"
#include "resources/resource.h"
#include "tree/paths.h"
#include "tree/readers.h"

// Builds the state of one browser window before the window exists, attaches it during creation,
// and moves it between directories afterwards. makeBrowserRecord opens the tree's root and enters
// the start directory while both list boxes are still null. spawnBrowserWindow then has the MDI
// client create the window, and handoffHookProc attaches the record in the middle of that call,
// finding it through app.pendingWindow. Later moves go through enterDirectory, which reads an
// unread folder through reloadContent and shows a read one from its kept nodes through
// refillContent.
void splitDriveText(const char *pathText, char *driveText) {
  driveText[0] = 0;
  // Tested left to right, so null or one-character text is never read too far: "C:\docs" gives
  // "C:", and text without a drive leaves the result empty.
  if (pathText && pathText[0] && pathText[1] == ':') {
    driveText[0] = pathText[0];
    driveText[1] = ':';
    driveText[2] = 0;
  }
}

namespace {

void nameRoot(BrowserWindow *record, const char *driveText) {
  FileNode *root = &record->volume.top;
  char text[TextBufferSize];
  if (root->source == NodeSource::Shell) {
    fetchResourceText(text, IDS_DESKTOP);
    lstrcpynA(root->find.cFileName, text, sizeof root->find.cFileName);
  } else {
    fetchResourceText(text, IDS_DISK_ROOT_NAME);
    // The fetched string is itself the format, so it may consume at most these two strings, the
    // drive text first.
    snprintf(root->find.cFileName, sizeof root->find.cFileName, text, driveText, record->volume.fileSystemName);
  }
  root->find.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
}

void setDefaults(BrowserWindow *record) {
  record->folderPane.treeMode = 1;
  record->folderPane.shownColumns = 0;
  record->contentPane.treeMode = 0;
  record->contentPane.shownColumns = ColSize | ColDate | ColTime | ColAttributes | ColIndex | ColLinks;
  record->placement.length = sizeof record->placement;
  record->placement.showCmd = SW_SHOWNORMAL;
  record->placement.rcNormalPosition = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  record->activePane = 0;
  // Only a starting value: placedDividerX limits it to half the width until the user moves the
  // divider, so a client width of 320 puts it at 160.
  record->dividerX = 300;
  record->sortKey = ByName;
  record->treeColumnsFitted = 0;
  lstrcpynA(record->namePattern, "*", sizeof record->namePattern);
  record->typeMask = ShowDirectories | ShowPrograms | ShowDocuments | ShowOtherFiles | ShowHiddenSystem;
  record->volume.top.depth = 0;
}

void fillContentPane(BrowserWindow *record, FileNode *first) {
  ListPane *pane = &record->contentPane;
  insertNodes(pane, first, record->namePattern, record->typeMask, -1);
  recomputeColumns(pane, 0);
  syncHeaderToScroll(pane);
}

// A path without a drive (such as /home/me, or docs) names a folder of the current drive or
// directory, as everywhere in Windows; the tree needs the full path with its drive. Quoted
// text stays as it is.
const char *withDrive(const char *pathText, char *full) {
  if (!pathText || !pathText[0] || pathText[1] == ':' || pathText[0] == '"') return pathText;
  DWORD length = GetFullPathNameA(pathText, MAX_PATH, full, nullptr);
  // A length of MAX_PATH or more means the buffer was too small, and a network path has no colon
  // in second place; both fall back to the original text. With C:\work current, "docs" becomes
  // "C:\work\docs".
  return length > 0 && length < MAX_PATH && full[1] == ':' ? full : pathText;
}

}  // namespace

BrowserWindow *makeBrowserRecord(const char *pathText, LPITEMIDLIST shellRoot, HWND owner) {
  BrowserWindow *record = static_cast<BrowserWindow *>(calloc(1, sizeof(BrowserWindow)));
  if (!record) {
    // Ownership of the shell id passes to this function even when it fails, so the caller must not
    // free it.
    if (shellRoot) app.shellAllocator->Free(shellRoot);
    return nullptr;
  }
  setDefaults(record);
  char full[MAX_PATH];
  pathText = withDrive(pathText, full);
  // Room for the backslash that opening the root appends to the drive text.
  char driveText[MAX_PATH];
  splitDriveText(pathText, driveText);
  // This text remains as the window title only if the path is not reached; otherwise
  // enterDirectory replaces it with the composed path.
  if (pathText) lstrcpynA(record->currentPath, pathText, sizeof record->currentPath);
  // The root keeps the shell root's id: the record owns it from here on.
  FileNode *node =
      openVolumeRoot(&record->volume, pathText ? pathText : "", shellRoot, driveText, record->sortKey, owner);
  nameRoot(record, driveText);
  record->folderPane.topNode = &record->volume.top;
  record->contentPane.topNode = nullptr;
  enterDirectory(record, node, 0, owner);
  return record;
}

void releaseBrowserTree(BrowserWindow *record) {
  FileNode *root = &record->volume.top;
  releaseChildren(root);
  if (root->itemId) app.shellAllocator->Free(root->itemId);
  // Cleared so that releasing the tree again cannot free the id twice. The root node itself is
  // part of the record and is not freed here.
  root->itemId = nullptr;
}

void discardBrowserRecord(BrowserWindow *record) {
  if (!record) return;
  releaseBrowserTree(record);
  free(record);
}

HWND spawnBrowserWindow(BrowserWindow *record) {
  const RECT &position = record->placement.rcNormalPosition;
  MDICREATESTRUCTA create = {};
  create.szClass = "QRV_Tree";
  create.szTitle = record->currentPath;
  create.hOwner = app.instance;
  create.x = position.left;
  create.y = position.top;
  create.cx = position.right - position.left;
  create.cy = position.bottom - position.top;
  // The hook covers this thread only and runs before the new window gets its first messages, so
  // the window procedure can already find its record while handling them.
  app.creationHook = SetWindowsHookExA(WH_CBT, handoffHookProc, nullptr, GetCurrentThreadId());
  app.pendingWindow = record;
  record->window = reinterpret_cast<HWND>(SendMessageA(app.mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  UnhookWindowsHookEx(app.creationHook);
  app.creationHook = nullptr;
  // Cleared here as well, in case creation failed before the hook took the record; a later window
  // would otherwise receive it.
  app.pendingWindow = nullptr;
  if (!record->window) return nullptr;
  LPARAM height = app.spaceExtent.cy > 16 ? app.spaceExtent.cy : 16;
  SendMessageA(record->folderPane.listBox, LB_SETITEMHEIGHT, 0, height);
  SendMessageA(record->contentPane.listBox, LB_SETITEMHEIGHT, 0, height);
  if (record->folderPane.selectedNode) {
    // The rows are matched by node pointer, not by text. Without a match the result is LB_ERR,
    // which clears the selection in the next call.
    LRESULT row = SendMessageA(record->folderPane.listBox, LB_FINDSTRING, 0,
                               reinterpret_cast<LPARAM>(record->folderPane.selectedNode));
    SendMessageA(record->folderPane.listBox, LB_SETCURSEL, WPARAM(row), 0);
  }
  return record->window;
}

LRESULT CALLBACK handoffHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && app.pendingWindow) {
    BrowserWindow *record = app.pendingWindow;
    // Taken once: the list boxes and other windows created during the same call pass through this
    // hook too and must not be given the record.
    app.pendingWindow = nullptr;
    record->window = reinterpret_cast<HWND>(wParam);
    SetWindowLongPtrA(record->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  }
  return CallNextHookEx(app.creationHook, code, wParam, lParam);
}

void enterDirectory(BrowserWindow *record, FileNode *node, int folderRow, HWND owner) {
  if (!node) return;
  record->folderPane.selectedNode = node;
  record->contentPane.selectedNode = node;
  // Noted before the reload, which fills the content pane itself; a folder read just now is
  // therefore not filled a second time below.
  int wasRead = node->isRead;
  if (!wasRead) reloadContent(record, node, folderRow, owner);
  // A folder without children lists nothing: the pane is never filled from the folder itself,
  // which would show it together with its siblings.
  record->contentPane.topNode = node->firstChild;
  if (wasRead) refillContent(record);
  char pathText[MAX_PATH];
  composePath(node, pathText);
  lstrcpynA(record->currentPath, pathText, sizeof record->currentPath);
  if (record->window) SetWindowTextA(record->window, pathText);
  // The process's current directory follows the window, and withDrive resolves relative paths
  // against it.
  if (pathText[0] && SetCurrentDirectoryA(pathText)) refreshFreeSpaceText();
}

void reloadContent(BrowserWindow *record, FileNode *node, int folderRow, HWND owner) {
  HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Before the window exists there are no rows: the panes are filled when they are created.
  bool hasPanes = record->contentPane.listBox != nullptr;
  if (hasPanes) {
    // The rows hold pointers to nodes, and deleteDeeperRows reads the depth of each, so they have
    // to go before releaseChildren frees those nodes.
    deleteDeeperRows(record->folderPane.listBox, folderRow, node);
    SendMessageA(record->contentPane.listBox, LB_RESETCONTENT, 0, 0);
  }
  releaseChildren(node);
  char pathText[MAX_PATH] = "";
  if (node->source != NodeSource::Shell) composePath(node, pathText);
  readLevel(node, node->source == NodeSource::Shell ? nullptr : pathText, record->sortKey, owner);
  if (hasPanes) fillContentPane(record, node->firstChild);
  // Makes the next unfoldFolder measure the tree's columns again, since the names may have
  // changed.
  record->treeColumnsFitted = 0;
  SetCursor(previousCursor);
}

void refillContent(BrowserWindow *record) {
  if (!record->contentPane.listBox) return;
  SendMessageA(record->contentPane.listBox, LB_RESETCONTENT, 0, 0);
  fillContentPane(record, record->contentPane.topNode);
}
