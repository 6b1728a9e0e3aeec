// The properties dialog: it only shows; its check boxes can be toggled but are never read.
#include "dialogs/properties_dialog.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/app_state.h"
#include "panes/list_pane.h"
#include "resources/resource.h"
#include "tree/paths.h"

namespace {

// The request of the dialog that is open (the dialog is modal: one at a time).
PropertiesRequest *currentRequest = nullptr;

// Looked up once per translation; a key the file lacks gets no row.
const char *const versionKeys[] = {
    "Comments",         "CompanyName",  "FileDescription", "FileVersion",    "InternalName",   "LegalCopyright",
    "LegalTrademarks",  "OriginalFilename", "PrivateBuild", "ProductName",   "ProductVersion", "SpecialBuild",
};

const struct {
  int control;
  DWORD attribute;
} attributeBoxes[] = {
    {IDC_PROP_READ_ONLY, FILE_ATTRIBUTE_READONLY}, {IDC_PROP_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
    {IDC_PROP_COMPRESSED, FILE_ATTRIBUTE_COMPRESSED}, {IDC_PROP_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
    {IDC_PROP_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
};

// The caption template holds one %s where the name goes. The name is put in place of it
// rather than the template being used as a format, and the result has room for both.
void setCaption(HWND dialog, const char *name) {
  char format[MAX_PATH + 1];
  GetWindowTextA(dialog, format, MAX_PATH + 1);
  // The template gives at most 260 characters, less the two of "%s", and the name at most 259: 517
  // and the terminator fit in these 522.
  char caption[2 * MAX_PATH + 2];
  const char *slot = strstr(format, "%s");
  if (!slot) return;
  // With "About %s!" and "a.txt" the precision is 6, so "About " is copied, then the name, then
  // "!" from slot + 2.
  snprintf(caption, sizeof caption, "%.*s%s%s", int(slot - format), format, name, slot + 2);
  SetWindowTextA(dialog, caption);
}

void showRequest(HWND dialog, PropertiesRequest *request) {
  const WIN32_FIND_DATAA &find = request->node.find;
  setCaption(dialog, find.cFileName);
  char text[TextBufferSize];
  formatFileTime(&find.ftLastWriteTime, text, ColDate | ColTime);
  SetDlgItemTextA(dialog, IDC_PROP_LAST_CHANGE, text);
  // wsprintfA knows the 64-bit "%I64d" on Windows and on the platform alike.
  char digits[32];
  // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32. High
  // 1 and low 5 give 4294967301.
  LONGLONG size = (LONGLONG(find.nFileSizeHigh) << 32) | find.nFileSizeLow;
  wsprintfA(digits, "%I64d", size);
  wsprintfA(text, "%s Bytes", digits);
  SetDlgItemTextA(dialog, IDC_PROP_SIZE, text);
  SetDlgItemTextA(dialog, IDC_PROP_FILE_NAME, find.cFileName);
  SetDlgItemTextA(dialog, IDC_PROP_FULL_PATH, request->fullPath);
  // The bit is reduced to 1 or 0 because BM_SETCHECK takes a state, not a flag:
  // FILE_ATTRIBUTE_HIDDEN is 2, which would mean the indeterminate state.
  for (const auto &box : attributeBoxes)
    SendDlgItemMessageA(dialog, box.control, BM_SETCHECK, (find.dwFileAttributes & box.attribute) ? 1 : 0, 0);
}

// The root path "\\" yields the fixed block; when it is absent or of another size, the version
// field keeps its text.
void showFixedVersion(HWND dialog, void *block) {
  void *value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block, "\\", &value, &length) || length != sizeof(VS_FIXEDFILEINFO)) return;
  const VS_FIXEDFILEINFO *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
  char text[64];
  // Each DWORD holds two parts, high word first: MS 0x00020005 and LS 0x0001000A give 2.5.1.10.
  snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(HIWORD(fixed->dwFileVersionMS)),
           unsigned(LOWORD(fixed->dwFileVersionMS)), unsigned(HIWORD(fixed->dwFileVersionLS)),
           unsigned(LOWORD(fixed->dwFileVersionLS)));
  SetDlgItemTextA(dialog, IDC_PROP_VERSION, text);
}

}  // namespace

// The request lives on the heap for the whole modal run. calloc leaves versionBlock null, and the
// dialog frees that block itself in WM_NCDESTROY, so only the request is freed here. Without
// memory no dialog appears.
void showProperties(FileNode *node, HWND owner) {
  PropertiesRequest *request = static_cast<PropertiesRequest *>(calloc(1, sizeof(PropertiesRequest)));
  if (!request) return;
  composePath(node, request->fullPath);
  request->node = *node;
  DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_PROPERTIES), owner, propertiesDlgProc,
                  reinterpret_cast<LPARAM>(request));
  free(request);
}

// Files without version information leave the list empty. The loaded block must outlive the list,
// because the rows point into it instead of holding copies.
void fillVersionInfo(PropertiesRequest *request, HWND dialog, const char *fileName) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(fileName, &handle);
  if (size == 0) return;
  // Kept in the request at once, so that WM_NCDESTROY frees it even when the read below fails.
  request->versionBlock = malloc(size);
  if (!request->versionBlock || !GetFileVersionInfoA(fileName, handle, size, request->versionBlock)) return;
  showFixedVersion(dialog, request->versionBlock);
  void *table = nullptr;
  UINT tableLength = 0;
  if (!VerQueryValueA(request->versionBlock, "\\VarFileInfo\\Translation", &table, &tableLength)) return;
  HWND list = GetDlgItem(dialog, IDC_PROP_VERSION_KEYS);
  const WORD *entries = static_cast<const WORD *>(table);
  // The length is in bytes and a translation is two WORDs, language then code page: 8 bytes make
  // two passes.
  for (UINT i = 0; i < tableLength / 4; ++i) {
    for (const char *key : versionKeys) {
      char path[128];
      // Language 0x0409 with code page 0x04b0 and the first key gives
      // \StringFileInfo\040904b0\Comments; the zero padding is part of the name.
      snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", unsigned(entries[2 * i]),
               unsigned(entries[2 * i + 1]), key);
      void *value = nullptr;
      UINT length = 0;
      if (!VerQueryValueA(request->versionBlock, path, &value, &length)) continue;
      LRESULT row = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key));
      // The row index comes from LB_ADDSTRING, so the value stays with its key even if the list
      // sorts. A key found in two translations gets two rows.
      SendMessageA(list, LB_SETITEMDATA, WPARAM(row), reinterpret_cast<LPARAM>(value));
    }
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the first value has to be shown by a direct call.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  showVersionValue(list, GetDlgItem(dialog, IDC_PROP_VERSION_VALUE));
}

// Reads the text pointer stored as the selected row's item data. With no selection, as in an empty
// list, the box keeps its text.
void showVersionValue(HWND list, HWND valueBox) {
  LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  LRESULT value = SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0);
  if (!value || value == LB_ERR) return;
  SetWindowTextA(valueBox, reinterpret_cast<const char *>(value));
}

INT_PTR CALLBACK propertiesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      currentRequest = reinterpret_cast<PropertiesRequest *>(lParam);
      showRequest(dialog, currentRequest);
      fillVersionInfo(currentRequest, dialog, currentRequest->fullPath);
      return 1;
    case WM_COMMAND:
      // Button clicks, Enter and Esc arrive with a high word of 0.
      if (HIWORD(wParam) == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        EndDialog(dialog, LOWORD(wParam));
      else if (HIWORD(wParam) == LBN_SELCHANGE)
        showVersionValue(GetDlgItem(dialog, IDC_PROP_VERSION_KEYS), GetDlgItem(dialog, IDC_PROP_VERSION_VALUE));
      return 1;
    // The child windows are already destroyed at this point, so no list row can still lead into
    // the block.
    case WM_NCDESTROY:
      if (currentRequest) {
        free(currentRequest->versionBlock);
        currentRequest->versionBlock = nullptr;
      }
      return 0;
    default: return 0;
  }
}
