// GetOpenFileNameA and GetSaveFileNameA: the classic dialog with the name box, the file
// list, the folder list, the file types and the drives; the checks the flags ask for, with
// the messages Windows gives; and the choice written back as Windows writes it.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg32/explorer_hook.h"
#include "comdlg32/extended_error.h"
#include "comdlg32/file_dialog.h"
#include "user32/built_dialog.h"
#include "user32/control_util.h"

using namespace comdlg32;
using user32::controlText;

namespace {

bool isFolder(const std::string &path) {
  DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A caller's string that may fill its buffer without a NUL.
std::string boundedText(const char *text, DWORD size) { return text ? std::string(text, strnlen(text, size)) : ""; }

// The custom filter's pattern: the second string of the caller's buffer, when it has one.
std::string customPattern(const OPENFILENAMEA &request) {
  if (!request.lpstrCustomFilter || request.nMaxCustFilter == 0) return "";
  size_t description = strnlen(request.lpstrCustomFilter, request.nMaxCustFilter);
  if (description + 1 >= request.nMaxCustFilter) return "";
  return boundedText(request.lpstrCustomFilter + description + 1, DWORD(request.nMaxCustFilter - description - 1));
}

// The caller's old-style hook procedure, which sees the dialog's messages first; Explorer-style
// hooks belong to a child dialog this dialog does not make.
UINT_PTR callHook(const FileDialogState &state, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const OPENFILENAMEA &request = *state.request;
  if (!(request.Flags & OFN_ENABLEHOOK) || (request.Flags & OFN_EXPLORER) || !request.lpfnHook) return 0;
  return request.lpfnHook(dialog, message, wParam, lParam);
}

int message(HWND dialog, const FileDialogState &state, const std::string &text, UINT type) {
  return MessageBoxA(dialog, text.c_str(), state.title.c_str(), type);
}

void focusName(HWND dialog) {
  HWND name = GetDlgItem(dialog, edt1);
  SetFocus(name);
  SendMessageA(name, EM_SETSEL, 0, -1);
}

void showFolder(HWND dialog, FileDialogState &state, const std::string &folder) {
  state.folder = folder;
  fillFileAndFolderLists(dialog, state);
  fillDrives(dialog, state);
  notifyHookChild(state.hookChild, dialog, *state.request, CDN_FOLDERCHANGE);
}

// The filter combo's row of the filter with index `filterIndex` (1 for the first pair, 0
// for the custom filter).
int rowOfFilter(const FileDialogState &state, DWORD filterIndex) {
  if (state.hasCustomFilter) return int(filterIndex);
  return filterIndex == 0 ? 0 : int(filterIndex) - 1;
}

DWORD filterIndexOfRow(const FileDialogState &state, LRESULT row) {
  if (row == CB_ERR) return 0;
  return state.hasCustomFilter ? DWORD(row) : DWORD(row + 1);
}

std::string patternOfRow(const FileDialogState &state, LRESULT row) {
  if (state.hasCustomFilter) {
    if (row == 0) return customPattern(*state.request);
    --row;
  }
  if (row < 0 || size_t(row) >= state.filters.size()) return state.filters.empty() ? "" : state.filters[0].patterns;
  return state.filters[size_t(row)].patterns;
}

void initialise(HWND dialog, FileDialogState &state) {
  OPENFILENAMEA &request = *state.request;
  SetWindowTextA(dialog, state.title.c_str());
  std::string initial = boundedText(request.lpstrFile, request.nMaxFile);

  // The starting folder: the one named with the initial file, the initial folder, or the
  // current directory.
  char current[MAX_PATH] = "C:\\";
  GetCurrentDirectoryA(sizeof current, current);
  std::string folder = current;
  std::string initialDir = request.lpstrInitialDir ? fullPathOf(current, request.lpstrInitialDir) : "";
  if (isFolder(initialDir)) folder = initialDir;
  std::string name = initial;
  size_t split = initial.find_last_of("\\/:");
  if (split != std::string::npos) {
    // The folder part of a name or a pattern ("D:\docs\*.txt").
    std::string full = fullPathOf(folder, initial), head = fullPathOf(folder, initial.substr(0, split + 1));
    if (isFolder(full)) folder = full, name.clear();
    else if (isFolder(head)) folder = head, name = initial.substr(split + 1);
  }

  state.hasCustomFilter = !customPattern(request).empty();
  int row = rowOfFilter(state, request.nFilterIndex);
  int rows = int(state.filters.size()) + (state.hasCustomFilter ? 1 : 0);
  if (row >= rows) row = 0;
  // Without a filter every file is listed, as Windows does.
  state.pattern = rows ? patternOfRow(state, row) : "*.*";
  if (kernel32::hasWildcards(name)) state.pattern = name;
  fillFilters(dialog, state, rows ? row : -1);
  if (!rows) EnableWindow(GetDlgItem(dialog, cmb1), FALSE);

  SetDlgItemTextA(dialog, edt1, name.empty() ? state.pattern.c_str() : name.c_str());
  SendDlgItemMessageA(dialog, edt1, EM_LIMITTEXT, MAX_PATH - 1, 0);
  CheckDlgButton(dialog, chx1, (request.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  if (request.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
  showFolder(dialog, state, folder);
  focusName(dialog);
}

// A typed pattern such as "*.txt" or "..\docs\*.c": the file list shows it, from its
// folder when it names one.
void applyTypedPattern(HWND dialog, FileDialogState &state, const std::string &typed) {
  size_t split = typed.find_last_of("\\/:");
  std::string folder = state.folder;
  if (split != std::string::npos) {
    folder = fullPathOf(state.folder, typed.substr(0, split + 1));
    if (!isFolder(folder)) {
      message(dialog, state, typed + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
      focusName(dialog);
      return;
    }
  }
  state.pattern = typed.substr(split == std::string::npos ? 0 : split + 1);
  SetDlgItemTextA(dialog, edt1, state.pattern.c_str());
  showFolder(dialog, state, folder);
  focusName(dialog);
}

enum class Check { Accepted, Refused };

// The checks of one chosen file the flags ask for; a question the user answers "No" to
// refuses the choice too.
Check checkFile(HWND dialog, const FileDialogState &state, const std::string &full) {
  DWORD flags = state.request->Flags;
  DWORD attributes = GetFileAttributesA(full.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  bool pathMustExist = (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
  if (!exists && pathMustExist && !isFolder(folderOf(full))) {
    message(dialog, state, full + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
    return Check::Refused;
  }
  if (!exists && (flags & OFN_FILEMUSTEXIST)) {
    message(dialog, state, lastNameOf(full) + "\nFile not found.\nPlease verify the correct file name was given.",
            MB_OK | MB_ICONEXCLAMATION);
    return Check::Refused;
  }
  if (!exists && (flags & OFN_CREATEPROMPT)) {
    if (message(dialog, state, full + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return Check::Refused;
  }
  if (exists && (flags & OFN_NOREADONLYRETURN) && (attributes & FILE_ATTRIBUTE_READONLY)) {
    message(dialog, state, full + "\nThis file is set to read-only.\nTry again with a different file name.",
            MB_OK | MB_ICONEXCLAMATION);
    return Check::Refused;
  }
  if (exists && state.save && (flags & OFN_OVERWRITEPROMPT)) {
    if (message(dialog, state, full + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return Check::Refused;
  }
  return Check::Accepted;
}

// The full path of a typed name, with the default extension where the name has none (an
// existing file of the bare name is opened as it is).
std::string chosenPath(const FileDialogState &state, const std::string &typed) {
  std::string full = fullPathOf(state.folder, typed);
  if (full.empty()) return full;
  std::string extended = joinPath(folderOf(full), withDefaultExtension(lastNameOf(full), state.request->lpstrDefExt));
  if (extended != full && !state.save && GetFileAttributesA(extended.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetFileAttributesA(full.c_str()) != INVALID_FILE_ATTRIBUTES)
    return full;
  return extended;
}

void saveCustomPattern(const FileDialogState &state) {
  OPENFILENAMEA &request = *state.request;
  if (!request.lpstrCustomFilter || request.nMaxCustFilter == 0) return;
  size_t description = strnlen(request.lpstrCustomFilter, request.nMaxCustFilter);
  if (description + 1 + state.pattern.size() + 1 > request.nMaxCustFilter) return;
  memcpy(request.lpstrCustomFilter + description + 1, state.pattern.c_str(), state.pattern.size() + 1);
}

void finish(HWND dialog, FileDialogState &state, const std::string &folder, const std::vector<std::string> &names) {
  OPENFILENAMEA &request = *state.request;
  state.result = writeChosenFiles(request, folder, names);
  if (state.result == 0) {
    LRESULT row = SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (IsWindowEnabled(GetDlgItem(dialog, cmb1))) request.nFilterIndex = filterIndexOfRow(state, row);
    saveCustomPattern(state);
    request.Flags &= ~DWORD(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED && !(request.Flags & OFN_HIDEREADONLY)) request.Flags |= OFN_READONLY;
    if (request.lpstrDefExt && names.size() == 1 && lstrcmpiA(extensionOf(names[0]).c_str(), request.lpstrDefExt) != 0)
      request.Flags |= OFN_EXTENSIONDIFFERENT;
    // An old-style hook may still refuse the name, and the dialog stays.
    if (callHook(state, dialog, RegisterWindowMessageA(FILEOKSTRINGA), 0, LPARAM(&request)) ||
        notifyHookChild(state.hookChild, dialog, request, CDN_FILEOK))
      return focusName(dialog);
    if (!(request.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(folder.c_str());
  }
  EndDialog(dialog, state.result == 0 ? IDOK : IDABORT);
}

void refuseName(HWND dialog, const FileDialogState &state, const std::string &typed) {
  message(dialog, state, typed + "\nThe file name is not valid.", MB_OK | MB_ICONEXCLAMATION);
  focusName(dialog);
}

// OK, or Enter: enters the folder the folder list has the focus on, follows a typed folder,
// drive or pattern, or checks and returns the typed files.
void handleOk(HWND dialog, FileDialogState &state) {
  if (GetFocus() == GetDlgItem(dialog, lst2)) {
    LRESULT row = SendDlgItemMessageA(dialog, lst2, LB_GETCURSEL, 0, 0);
    if (row != LB_ERR) showFolder(dialog, state, folderOfRow(dialog, state, int(row)));
    return;
  }
  bool multiple = (state.request->Flags & OFN_ALLOWMULTISELECT) != 0;
  std::vector<std::string> typed = typedNames(controlText(dialog, edt1), multiple, state.folder);
  if (typed.empty()) return;
  if (typed.size() == 1 && kernel32::hasWildcards(typed[0])) return applyTypedPattern(dialog, state, typed[0]);
  if (typed.size() == 1) {
    std::string full = fullPathOf(state.folder, typed[0]);
    if (isFolder(full)) {
      SetDlgItemTextA(dialog, edt1, state.pattern.c_str());
      showFolder(dialog, state, full);
      focusName(dialog);
      return;
    }
  }
  std::string folder;
  std::vector<std::string> names;
  for (const std::string &name : typed) {
    std::string full = kernel32::hasWildcards(name) ? "" : chosenPath(state, name);
    // Several names are all of one folder.
    if (full.empty() || (typed.size() > 1 && folderOf(full) != state.folder) || isFolder(full)) return refuseName(dialog, state, name);
    if (checkFile(dialog, state, full) == Check::Refused) return focusName(dialog);
    folder = folderOf(full);
    names.push_back(lastNameOf(full));
  }
  finish(dialog, state, folder, names);
}

std::string fileRowText(HWND dialog, int row) {
  char name[MAX_PATH];
  if (SendDlgItemMessageA(dialog, lst1, LB_GETTEXTLEN, WPARAM(row), 0) >= LRESULT(sizeof name)) return "";
  SendDlgItemMessageA(dialog, lst1, LB_GETTEXT, WPARAM(row), LPARAM(name));
  return name;
}

// The name box shows the file chosen in the list, or the files: each in quotes when there
// are several, so that names with blanks stay whole.
void showChosenFiles(HWND dialog, const FileDialogState &state) {
  HWND list = GetDlgItem(dialog, lst1);
  std::vector<int> rows;
  if (state.request->Flags & OFN_ALLOWMULTISELECT) {
    LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    rows.resize(size_t(count > 0 ? count : 0));
    if (count > 0) rows.resize(size_t(SendMessageA(list, LB_GETSELITEMS, WPARAM(count), LPARAM(rows.data()))));
  } else if (LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0); row != LB_ERR) {
    rows.push_back(int(row));
  }
  // The hook hears of the row chosen, or added to or taken from the files chosen.
  LRESULT caret = SendMessageA(list, LB_GETCARETINDEX, 0, 0);
  WORD change = CD_LBSELCHANGE;
  if (rows.empty()) change = WORD(CD_LBSELNOITEMS);
  else if (state.request->Flags & OFN_ALLOWMULTISELECT) change = SendMessageA(list, LB_GETSEL, WPARAM(caret), 0) > 0 ? CD_LBSELADD : CD_LBSELSUB;
  callHook(state, dialog, RegisterWindowMessageA(LBSELCHSTRINGA), lst1, MAKELPARAM(rows.size() == 1 ? rows[0] : caret, change));
  if (rows.empty()) return;
  std::string text;
  for (int row : rows) {
    std::string name = fileRowText(dialog, row);
    if (rows.size() > 1) name = "\"" + name + "\"";
    text += (text.empty() ? "" : " ") + name;
  }
  SetDlgItemTextA(dialog, edt1, text.c_str());
  notifyHookChild(state.hookChild, dialog, *state.request, CDN_SELCHANGE);
}

void handleCommand(HWND dialog, FileDialogState &state, WORD id, WORD code) {
  switch (id) {
    case lst1:
      if (code == LBN_SELCHANGE) {
        showChosenFiles(dialog, state);
      } else if (code == LBN_DBLCLK) {
        handleOk(dialog, state);
      }
      break;
    case lst2:
      if (code == LBN_DBLCLK) handleOk(dialog, state);
      break;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        LRESULT row = SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
        state.pattern = patternOfRow(state, row);
        std::string typed = controlText(dialog, edt1);
        if (typed.empty() || kernel32::hasWildcards(typed)) SetDlgItemTextA(dialog, edt1, state.pattern.c_str());
        fillFileAndFolderLists(dialog, state);
        if (state.hookChild) {
          state.request->nFilterIndex = filterIndexOfRow(state, row);
          notifyHookChild(state.hookChild, dialog, *state.request, CDN_TYPECHANGE);
        }
      }
      break;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        LRESULT row = SendDlgItemMessageA(dialog, cmb2, CB_GETCURSEL, 0, 0);
        char drive[3] = {char(SendDlgItemMessageA(dialog, cmb2, CB_GETITEMDATA, WPARAM(row), 0)), ':', 0};
        std::string folder = fullPathOf(state.folder, drive);
        if (isFolder(folder)) {
          showFolder(dialog, state, folder);
        } else {
          message(dialog, state, std::string(drive) + "\\ is not accessible.\n\nThe device is not ready.", MB_OK | MB_ICONERROR);
          fillDrives(dialog, state);
        }
      }
      break;
    case pshHelp:
      if (state.request->hwndOwner)
        SendMessageA(state.request->hwndOwner, RegisterWindowMessageA(HELPMSGSTRINGA), WPARAM(dialog), LPARAM(state.request));
      break;
    case IDOK:
      handleOk(dialog, state);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
  }
}

// The CDM_ messages an Explorer-style hook sends its parent, this dialog.
LRESULT answerHook(HWND dialog, const FileDialogState &state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CDM_GETSPEC: return answerText(controlText(dialog, edt1), wParam, lParam);
    case CDM_GETFILEPATH: {
      std::vector<std::string> names = typedNames(controlText(dialog, edt1), false, state.folder);
      return answerText(names.empty() ? state.folder : fullPathOf(state.folder, names[0]), wParam, lParam);
    }
    case CDM_GETFOLDERPATH: return answerText(state.folder, wParam, lParam);
    case CDM_SETCONTROLTEXT: return SetDlgItemTextA(dialog, int(wParam), reinterpret_cast<LPCSTR>(lParam));
    case CDM_HIDECONTROL: return ShowWindow(GetDlgItem(dialog, int(wParam)), SW_HIDE), TRUE;
  }
  return 0;
}

INT_PTR CALLBACK fileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *state = user32::dialogState<FileDialogState>(dialog, message, lParam);
  // The owner-drawn lists ask their row height as they are made, before WM_INITDIALOG.
  if (message == WM_MEASUREITEM) {
    auto *measure = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
    if (measure->CtlID != lst2 && measure->CtlID != cmb2) return FALSE;
    measure->itemHeight = 16;
    return TRUE;
  }
  if (!state) return FALSE;
  // The hook hears WM_INITDIALOG, with the OPENFILENAMEA, once the controls are filled, so it
  // may change them; every other message it sees first and may take.
  if (message == WM_INITDIALOG) {
    initialise(dialog, *state);
    callHook(*state, dialog, message, wParam, LPARAM(state->request));
    state->hookChild = createHookChild(dialog, *state->request);
    // Made as a dialog, the child took the focus; it stays on the name box.
    if (state->hookChild) focusName(dialog);
    notifyHookChild(state->hookChild, dialog, *state->request, CDN_INITDONE);
    return FALSE;  // the focus is on the name box
  }
  if (message >= CDM_FIRST && message <= CDM_LAST) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, answerHook(dialog, *state, message, wParam, lParam));
    return TRUE;
  }
  if (callHook(*state, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_COMMAND:
      handleCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      if (item->CtlID == lst2) drawFolderRow(*item);
      else if (item->CtlID == cmb2) drawDriveRow(*item);
      else return FALSE;
      return TRUE;
    }
  }
  return FALSE;
}

user32::BuiltDialog fileDialog(const FileDialogState &state) {
  constexpr DWORD kList = LBS_NOTIFY | LBS_HASSTRINGS | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  constexpr DWORD kCombo = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  DWORD flags = state.request->Flags;
  user32::BuiltDialog dialog(state.title, 268, 134);
  dialog.label(stc3, "File &name:", 6, 6, 90, 9)
      .edit(edt1, 6, 16, 90, 12)
      .control("ListBox", lst1, "", kList | LBS_NOINTEGRALHEIGHT | ((flags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0), 6,
               32, 90, 68, WS_EX_CLIENTEDGE)
      .label(-1, "&Folders:", 110, 6, 96, 9)
      .label(stc1, "", 110, 16, 96, 12, SS_NOPREFIX | SS_PATHELLIPSIS | SS_CENTERIMAGE)
      .control("ListBox", lst2, "", kList | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 110, 32, 96, 68, WS_EX_CLIENTEDGE)
      .label(stc2, state.save ? "Save file as &type:" : "List files of &type:", 6, 104, 90, 9)
      .control("ComboBox", cmb1, "", kCombo, 6, 114, 90, 96)
      .label(stc4, "Dri&ves:", 110, 104, 96, 9)
      .control("ComboBox", cmb2, "", kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 110, 114, 96, 96)
      .button(IDOK, "OK", 212, 6, 50, 14, true)
      .button(IDCANCEL, "Cancel", 212, 24, 50, 14);
  short below = 46;
  if (flags & OFN_SHOWHELP) {
    dialog.button(pshHelp, "&Help", 212, below, 50, 14);
    below = short(below + 22);
  }
  dialog.control("Button", chx1, "&Read only", BS_AUTOCHECKBOX | WS_TABSTOP, 212, below, 50, 12);
  return dialog;
}

BOOL failWith(DWORD code) {
  setExtendedError(code);
  return FALSE;
}

// The dialog's own template, or an old-style request's whole template of its own, whose
// controls have the dialog's control ids.
INT_PTR runDialog(FileDialogState &state) {
  OPENFILENAMEA &request = *state.request;
  HWND owner = request.hwndOwner ? GetAncestor(request.hwndOwner, GA_ROOT) : nullptr;
  if (!(request.Flags & OFN_EXPLORER)) {
    if (request.Flags & OFN_ENABLETEMPLATEHANDLE)
      return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(request.hInstance), owner,
                                     fileDialogProc, LPARAM(&state));
    if (request.Flags & OFN_ENABLETEMPLATE)
      return DialogBoxParamA(request.hInstance, request.lpTemplateName, owner, fileDialogProc, LPARAM(&state));
  }
  return fileDialog(state).run(request.hwndOwner, fileDialogProc, LPARAM(&state));
}

BOOL runFileDialog(LPOPENFILENAMEA request, bool save) {
  setExtendedError(0);
  if (!request || (request->lStructSize != sizeof(OPENFILENAMEA) && request->lStructSize != OPENFILENAME_SIZE_VERSION_400A))
    return failWith(CDERR_STRUCTSIZE);
  if (!request->lpstrFile) return failWith(CDERR_INITIALIZATION);
  if ((request->Flags & OFN_ENABLEHOOK) && !request->lpfnHook) return failWith(CDERR_NOHOOK);
  if ((request->Flags & OFN_ENABLETEMPLATEHANDLE) && !request->hInstance) return failWith(CDERR_NOHINSTANCE);
  if ((request->Flags & OFN_ENABLETEMPLATE) && !(request->Flags & OFN_ENABLETEMPLATEHANDLE) &&
      !FindResourceA(request->hInstance, request->lpTemplateName, RT_DIALOG))
    return failWith(CDERR_FINDRESFAILURE);
  std::string initial = boundedText(request->lpstrFile, request->nMaxFile);
  if (initial.find_first_of("<>|\"") != std::string::npos) return failWith(FNERR_INVALIDFILENAME);

  FileDialogState state;
  state.request = request;
  state.save = save;
  state.title = request->lpstrTitle ? request->lpstrTitle : save ? "Save As" : "Open";
  state.filters = parseFilterPairs(request->lpstrFilter);
  INT_PTR result = runDialog(state);
  if (result == -1) return failWith(CDERR_DIALOGFAILURE);
  if (result == IDCANCEL) return FALSE;
  if (state.result) return failWith(state.result);
  return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA lpofn) { return runFileDialog(lpofn, false); }

extern "C" BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA lpofn) { return runFileDialog(lpofn, true); }
