// SHFormatDrive: the format dialog (capacity, file system, allocation unit, volume label,
// quick format, progress, Start and Close). A disk image, or a removable block device that
// is not mounted, gets a fresh FAT file system from mkfs.fat after a warning; every other
// drive gets a message that it cannot be formatted.
#include <shlobj.h>
#include <commctrl.h>

#include <string>

#include "shell32/format_target.h"
#include "shell32/process_spawn.h"
#include "user32/built_dialog.h"

using namespace shell32;

namespace {

constexpr int kCapacity = 1101, kFileSystem = 1102, kAllocation = 1103, kLabel = 1104, kQuick = 1105, kProgress = 1106;
// The order matters: entry i + 1 of the allocation list stands for element i here, as entry 0 is
// the default size.
constexpr unsigned kClusterSizes[] = {512, 1024, 2048, 4096, 8192, 16384, 32768};

// Lives on the stack of SHFormatDrive while the dialog runs; the dialog procedure reaches it
// through DWLP_USER, and result carries the outcome back.
struct FormatState {
  FormatTarget target;
  std::string title;
  UINT options = 0;
  // Stays SHFMT_CANCEL until an attempt gets past the warning; after that the latest attempt
  // decides what SHFormatDrive returns.
  DWORD result = SHFMT_CANCEL;
};

std::string controlText(HWND dialog, int id) {
  char text[64];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Fills the lists in the order choiceOf relies on: FAT is entry 0 and FAT32 entry 1, and the
// default allocation size comes before the sizes of kClusterSizes.
void initialise(HWND dialog, FormatState &state) {
  SendDlgItemMessageA(dialog, kCapacity, CB_ADDSTRING, 0, LPARAM(capacityText(state.target.capacity).c_str()));
  SendDlgItemMessageA(dialog, kCapacity, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageA(dialog, kFileSystem, CB_ADDSTRING, 0, LPARAM("FAT"));
  SendDlgItemMessageA(dialog, kFileSystem, CB_ADDSTRING, 0, LPARAM("FAT32"));
  // FAT32 is preselected from 512 MB up: a 256 MB image starts with FAT, an 8 GB stick with FAT32.
  bool large = state.target.capacity >= 512ull * 1024 * 1024;
  SendDlgItemMessageA(dialog, kFileSystem, CB_SETCURSEL, large ? 1 : 0, 0);
  SendDlgItemMessageA(dialog, kAllocation, CB_ADDSTRING, 0, LPARAM("Default allocation size"));
  for (unsigned size : kClusterSizes)
    SendDlgItemMessageA(dialog, kAllocation, CB_ADDSTRING, 0, LPARAM((std::to_string(size) + " bytes").c_str()));
  SendDlgItemMessageA(dialog, kAllocation, CB_SETCURSEL, 0, 0);
  // This bounds the length only; validVolumeLabel checks the characters when Start is pressed.
  SendDlgItemMessageA(dialog, kLabel, EM_LIMITTEXT, 11, 0);
  // SHFMT_OPT_FULL is documented to select the Quick Format option.
  CheckDlgButton(dialog, kQuick, (state.options & SHFMT_OPT_FULL) ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, kProgress, PBM_SETRANGE32, 0, 100);
}

// The capacity list is left out, as it holds a single entry and offers no choice.
void enableControls(HWND dialog, bool enable) {
  for (int id : {kFileSystem, kAllocation, kLabel, kQuick, IDOK, IDCANCEL}) EnableWindow(GetDlgItem(dialog, id), enable);
}

// Callback for eraseTarget, with the dialog as its data. An erase that is 80 percent done shows as
// 40. No message loop runs during the erase, so UpdateWindow has to paint the bar at once.
void showProgress(int percent, void *dialog) {
  HWND bar = GetDlgItem(static_cast<HWND>(dialog), kProgress);
  SendMessageA(bar, PBM_SETPOS, WPARAM(percent / 2), 0);  // erasing is the first half
  UpdateWindow(bar);
}

FormatChoice choiceOf(HWND dialog) {
  FormatChoice choice;
  choice.fat32 = SendDlgItemMessageA(dialog, kFileSystem, CB_GETCURSEL, 0, 0) == 1;
  LRESULT cluster = SendDlgItemMessageA(dialog, kAllocation, CB_GETCURSEL, 0, 0);
  // Entry 3 gives kClusterSizes[2], 2048 bytes. Entry 0, the default, and CB_ERR, which is
  // negative, both leave clusterBytes as it was.
  if (cluster > 0) choice.clusterBytes = kClusterSizes[cluster - 1];
  choice.label = controlText(dialog, kLabel);
  return choice;
}

// One format, from the warning to the result; the dialog stays open for another.
void format(HWND dialog, FormatState &state) {
  // The choice is read once, before the warning, and the same values go into the command later.
  FormatChoice choice = choiceOf(dialog);
  if (!validVolumeLabel(choice.label)) {
    MessageBoxA(dialog,
                "The volume label is not valid. A label has at most 11 characters and none of these:\n"
                "* ? . , ; : / \\ | + = < > [ ] \"",
                state.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, kLabel));
    return;
  }
  if (MessageBoxA(dialog,
                  "WARNING: Formatting will erase ALL data on this disk.\n"
                  "To format the disk, click OK. To quit, click CANCEL.",
                  state.title.c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  // Looked up before anything is written, so a missing mkfs.fat leaves the disk's data as it was.
  std::string program = formatProgram();
  if (program.empty()) {
    MessageBoxA(dialog, "The disk cannot be formatted: mkfs.fat (from the dosfstools package) is not installed.",
                state.title.c_str(), MB_OK | MB_ICONERROR);
    state.result = SHFMT_ERROR;
    return;
  }
  // Erasing and mkfs.fat run inside this call, so the controls, Close among them, stay disabled
  // until both are done.
  enableControls(dialog, false);
  std::string problem;
  bool quick = IsDlgButtonChecked(dialog, kQuick) == BST_CHECKED;
  if (!quick) {
    // A full format writes zeros over the whole target first. If that fails, problem is set and
    // mkfs.fat is not started.
    if (int error = eraseTarget(state.target, showProgress, dialog); error != 0)
      problem = std::string("The disk could not be erased: ") + strerror(error) + ".";
  }
  if (problem.empty()) {
    std::string output;
    int startError = 0;
    // startError separates a program that could not be started from one that ran and failed; in
    // the second case its own output goes into the message.
    int status = runToCompletion(formatCommand(program, state.target, choice), output, 4096, &startError);
    if (status != 0)
      problem = startError ? std::string("mkfs.fat could not be started: ") + strerror(startError) + "."
                           : "mkfs.fat could not write the file system:\n\n" + output;
  }
  SendDlgItemMessageA(dialog, kProgress, PBM_SETPOS, problem.empty() ? 100 : 0, 0);
  if (problem.empty()) {
    int media = mediaDescriptorOf(state.target);
    // Success returns the media byte read back from the new boot sector, for example 0xF8 as 248;
    // if it cannot be read back, the result is SHFMT_ERROR.
    state.result = media >= 0 ? DWORD(media) : SHFMT_ERROR;
    MessageBoxA(dialog, "Format Complete.", state.title.c_str(), MB_OK | MB_ICONINFORMATION);
  } else {
    state.result = SHFMT_ERROR;
    MessageBoxA(dialog, ("The format did not complete. " + problem).c_str(), state.title.c_str(), MB_OK | MB_ICONERROR);
  }
  SendDlgItemMessageA(dialog, kProgress, PBM_SETPOS, 0, 0);
  // Must come before SetFocus, because a disabled button cannot take the focus.
  enableControls(dialog, true);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

INT_PTR CALLBACK formatProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, which is why the command branch below tests
  // it: some messages arrive before that one.
  auto *state = reinterpret_cast<FormatState *>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    state = reinterpret_cast<FormatState *>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    initialise(dialog, *state);
    SetFocus(GetDlgItem(dialog, IDOK));
    // FALSE keeps the dialog manager from moving the focus away from Start, where it was just set.
    return FALSE;
  }
  if (message != WM_COMMAND || !state) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    format(dialog, *state);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

user32::BuiltDialog formatDialog(const std::string &title) {
  user32::BuiltDialog dialog(title, 160, 197);
  // Each label stands right before its field, since a label's mnemonic moves the focus to the next
  // control. Labels have id -1 because no code addresses them. Margins of 7 on both sides of a
  // width of 160 leave 146 for the fields.
  dialog.label(-1, "Ca&pacity:", 7, 7, 146, 9)
      .control("ComboBox", kCapacity, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 17, 146, 60)
      .label(-1, "&File system", 7, 36, 146, 9)
      .control("ComboBox", kFileSystem, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 46, 146, 60)
      .label(-1, "&Allocation unit size", 7, 65, 146, 9)
      .control("ComboBox", kAllocation, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 75, 146, 90)
      .label(-1, "Volume &label", 7, 94, 146, 9)
      .edit(kLabel, 7, 104, 146, 13)
      .group(-1, "Format &options", 7, 123, 146, 30)
      .control("Button", kQuick, "&Quick Format", BS_AUTOCHECKBOX | WS_TABSTOP, 14, 136, 120, 10)
      .control(PROGRESS_CLASSA, kProgress, "", 0, 7, 160, 146, 10)
      .button(IDOK, "&Start", 47, 176, 50, 14, true)
      .button(IDCANCEL, "&Close", 103, 176, 50, 14);
  return dialog;
}

}  // namespace

extern "C" DWORD WINAPI SHFormatDrive(HWND hwnd, UINT drive, UINT fmtID, UINT options) {
  (void)fmtID;  // one capacity per image or device: the default is the only one
  FormatState state;
  state.target = formatTargetOf(drive);
  // Drive 3 becomes "D:". A number above 25 falls back to A to keep the character valid;
  // formatTargetOf refuses such a drive, so that title is not shown.
  std::string driveName{char('A' + (drive > 25 ? 0 : drive)), ':'};
  state.title = "Format Removable Disk (" + driveName + ")";
  if (!state.target.formattable) {
    MessageBoxA(hwnd, state.target.reason.c_str(), "Format", MB_OK | MB_ICONEXCLAMATION);
    return SHFMT_NOFORMAT;
  }
  state.options = options;
  InitCommonControls();
  // run returns -1 when the dialog could not be shown; otherwise the result comes from state, not
  // from the button that closed it.
  if (formatDialog(state.title).run(hwnd, formatProc, LPARAM(&state)) == -1) return SHFMT_ERROR;
  return state.result;
}
