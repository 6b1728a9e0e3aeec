// The Map Network Drive and Disconnect Network Drives dialogs. A network drive here is a
// letter of the process's drive map given to a folder: a mounted share or any folder.
#include <windows.h>
#include <winnetwk.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kernel32/drives.h"
#include "kernel32/paths.h"
#include "mpr/extended_error.h"
#include "user32/built_dialog.h"

namespace {

constexpr int kLetterCombo = 1001, kFolderEdit = 1002, kDriveList = 1003;
// Stays the result unless OK is carried out, so closing the dialog in another way reports a
// cancel.
constexpr DWORD kCancelled = 0xFFFFFFFF;

// Lives on the stack of the WNet call and reaches the dialog procedure as a pointer in DWLP_USER.
// That holds because the call reads the result only after the dialog's run has returned.
struct MapRequest {
  DWORD result = kCancelled;
};

std::vector<char> freeLetters() {
  std::shared_ptr<const kernel32::DriveList> drives = kernel32::currentDrives();
  std::vector<char> letters;
  // Starts at D, so A, B and C are not offered even when they are free.
  for (char letter = 'D'; letter <= 'Z'; ++letter)
    if (!kernel32::findDrive(*drives, letter)) letters.push_back(letter);
  return letters;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The POSIX folder a typed text names: a POSIX path as it stands, else a drive path.
std::string folderOf(const std::string &text) {
  // An empty result is the sign of failure throughout; connectChosen turns it into an error.
  if (text.empty()) return {};
  std::string posix;
  // A POSIX path is not translated or searched for another spelling, so its case must match
  // exactly.
  if (text[0] == '/') {
    posix = text;
  } else {
    kernel32::HostPath path;
    // findCaseVariant works on the path that translatePath fills in, so the order matters.
    if (kernel32::translatePath(text.c_str(), path) != ERROR_SUCCESS || kernel32::findCaseVariant(path) != ERROR_SUCCESS)
      return {};
    posix = path.posix;
  }
  struct stat status;
  // stat follows symbolic links, so a link to a folder is accepted too.
  return stat(posix.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? posix : std::string();
}

std::string windowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  // One byte more than the text, for the NUL that GetWindowTextA writes; the resize below drops it
  // again.
  std::string text(size_t(length) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(size_t(length));
  return text;
}

DWORD connectChosen(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kLetterCombo);
  LRESULT chosen = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (chosen == CB_ERR) return ERROR_BAD_DEVICE;
  // The letter comes from the row's item data, not from its displayed text.
  char letter = char(SendMessageA(combo, CB_GETITEMDATA, WPARAM(chosen), 0));
  std::string typed = trimmed(windowText(GetDlgItem(dialog, kFolderEdit)));
  std::string folder = folderOf(typed);
  if (folder.empty()) {
    // The text must be stored before ERROR_EXTENDED_ERROR is returned: that code sends the program
    // to WNetGetLastErrorA, which reads it on the same thread.
    mpr::setExtendedError(ERROR_BAD_NET_NAME, "The folder \"" + typed + "\" does not exist or is not a folder.");
    return ERROR_EXTENDED_ERROR;
  }
  return kernel32::mapNetworkDrive(letter, folder, typed);
}

INT_PTR CALLBACK mapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    HWND combo = GetDlgItem(dialog, kLetterCombo);
    for (char letter : freeLetters()) {
      char text[3] = {letter, ':', '\0'};
      // The returned index says where the row landed, and the letter is attached to that row.
      LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(text));
      SendMessageA(combo, CB_SETITEMDATA, WPARAM(index), LPARAM(letter));
    }
    // As on Windows, the last free letter is offered first.
    LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    // With no free letter there is nothing to select, and OK is disabled below.
    SendMessageA(combo, CB_SETCURSEL, WPARAM(count > 0 ? count - 1 : 0), 0);
    EnableWindow(GetDlgItem(dialog, IDOK), count > 0);
    SetFocus(GetDlgItem(dialog, kFolderEdit));
    // FALSE keeps the focus just set on the folder; TRUE would let the dialog manager move it to
    // the first control.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto *request = reinterpret_cast<MapRequest *>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (LOWORD(wParam)) {
    case IDOK:
      // Only a blank folder keeps the dialog open. A folder that does not exist closes it, and the
      // program gets the error code.
      if (trimmed(windowText(GetDlgItem(dialog, kFolderEdit))).empty()) {
        MessageBoxA(dialog, "Type the folder that the drive is to stand for.", "Map Network Drive",
                    MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kFolderEdit));
        return TRUE;
      }
      request->result = connectChosen(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

// The mapped letters as "Z:  what it stands for", each row's data its letter.
void fillMappedDrives(HWND list) {
  for (const kernel32::Drive &drive : *kernel32::currentDrives()) {
    // Only drives with a remote name are network drives; the same test decides ERROR_NOT_CONNECTED
    // in WNetGetConnectionA.
    if (drive.remoteName.empty()) continue;
    std::string row = std::string{drive.letter, ':'} + "   " + drive.remoteName;
    LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, LPARAM(row.c_str()));
    SendMessageA(list, LB_SETITEMDATA, WPARAM(index), LPARAM(drive.letter));
  }
}

INT_PTR CALLBACK disconnectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    HWND list = GetDlgItem(dialog, kDriveList);
    fillMappedDrives(list);
    bool any = SendMessageA(list, LB_GETCOUNT, 0, 0) > 0;
    if (any) SendMessageA(list, LB_SETCURSEL, 0, 0);
    // With no mapped drive, OK is disabled and only Cancel is left.
    EnableWindow(GetDlgItem(dialog, IDOK), any);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto *request = reinterpret_cast<MapRequest *>(GetWindowLongPtrA(dialog, DWLP_USER));
  HWND list = GetDlgItem(dialog, kDriveList);
  // The control's id is in the low word and the notification in the high word. The list sends
  // double clicks only because it is created with LBS_NOTIFY.
  bool chosenByDoubleClick = LOWORD(wParam) == kDriveList && HIWORD(wParam) == LBN_DBLCLK;
  if (LOWORD(wParam) == IDOK || chosenByDoubleClick) {
    LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // Without a selected row the command is swallowed and the dialog stays open.
    if (chosen == LB_ERR) return TRUE;
    // The unmapping's own code becomes the result of WNetDisconnectDialog, so a failure also
    // closes the dialog and reaches the program.
    request->result = kernel32::unmapNetworkDrive(char(SendMessageA(list, LB_GETITEMDATA, WPARAM(chosen), 0)));
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

extern "C" {

DWORD WINAPI WNetConnectionDialog(HWND hwnd, DWORD dwType) {
  if (dwType != RESOURCETYPE_DISK) return ERROR_INVALID_PARAMETER;
  user32::BuiltDialog dialog("Map Network Drive", 262, 96);
  dialog.label(-1, "Give a drive letter to a folder: a mounted network share, such as /mnt/share, or any other folder.",
               7, 7, 248, 18)
      .label(-1, "&Drive:", 7, 32, 36, 8)
      .control("ComboBox", kLetterCombo, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 46, 30, 44, 140)
      .label(-1, "&Folder:", 7, 52, 36, 8)
      .edit(kFolderEdit, 46, 50, 209, 13)
      .button(IDOK, "OK", 151, 75, 50, 14, true)
      .button(IDCANCEL, "Cancel", 205, 75, 50, 14);
  MapRequest request;
  // -1 means that the dialog could not be run, which differs from a cancel: that leaves kCancelled
  // in the request.
  if (dialog.run(hwnd, mapDialogProc, LPARAM(&request)) == -1) return ERROR_NOT_ENOUGH_MEMORY;
  return request.result;
}

DWORD WINAPI WNetDisconnectDialog(HWND hwnd, DWORD dwType) {
  if (dwType != RESOURCETYPE_DISK) return ERROR_INVALID_PARAMETER;
  user32::BuiltDialog dialog("Disconnect Network Drives", 220, 122);
  dialog.label(-1, "&Network drives:", 7, 7, 206, 8)
      .control("ListBox", kDriveList, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 206, 76)
      .button(IDOK, "OK", 109, 101, 50, 14, true)
      .button(IDCANCEL, "Cancel", 163, 101, 50, 14);
  MapRequest request;
  if (dialog.run(hwnd, disconnectDialogProc, LPARAM(&request)) == -1) return ERROR_NOT_ENOUGH_MEMORY;
  return request.result;
}

DWORD WINAPI WNetGetConnectionA(LPCSTR lpLocalName, LPSTR lpRemoteName, LPDWORD lpnLength) {
  if (!lpLocalName || !lpnLength) return ERROR_INVALID_ADDRESS;
  // Exactly a letter and a colon: "Z:" passes and "Z:\" does not. Each test guards the next from
  // reading past the NUL.
  bool driveName = lpLocalName[0] && lpLocalName[1] == ':' && lpLocalName[2] == '\0';
  // A name of another form becomes 0, which the range test below refuses along with non-letters;
  // "z:" becomes 'Z'.
  char letter = driveName ? char(toupper(static_cast<unsigned char>(lpLocalName[0]))) : 0;
  if (letter < 'A' || letter > 'Z') return ERROR_BAD_DEVICE;
  std::shared_ptr<const kernel32::DriveList> drives = kernel32::currentDrives();
  const kernel32::Drive *drive = kernel32::findDrive(*drives, letter);
  if (!drive || drive->remoteName.empty()) return ERROR_NOT_CONNECTED;
  DWORD needed = DWORD(drive->remoteName.size() + 1);
  // The size counts the NUL: "/mnt/share" needs 11. A null buffer serves as a query for the size,
  // and on success *lpnLength is left as it was.
  if (!lpRemoteName || *lpnLength < needed) {
    *lpnLength = needed;
    return ERROR_MORE_DATA;
  }
  memcpy(lpRemoteName, drive->remoteName.c_str(), needed);
  return NO_ERROR;
}

}  // extern "C"
