/* A small editor's File menu as an old C program writes it: Open... asks GetOpenFileName
   for an existing file, Save As... asks GetSaveFileName with a default extension and the
   overwrite prompt, Exit ends. Run under its script (file_open.script) on a folder it makes
   for itself; exits with the number of failed checks. */
#include <windows.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#define IDM_OPEN 101
#define IDM_SAVEAS 102
#define IDM_EXIT 103

static int failures = 0;
static int dialogsShown = 0;
/* Full path without a trailing backslash. WinMain sets it before any file is made or dialog shown. */
static char folder[MAX_PATH];
/* Pairs of description and pattern, each ended by a null. The literal's own terminator adds the
   second null that ends the list. */
static const char filter[] = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

static void check(BOOL ok, const char *what) {
  if (ok) return;
  fprintf(stderr, "failed: %s\n", what);
  ++failures;
}

/* Nothing checks the length: path must have room for the folder, a backslash, the name and the
   terminator. */
static void fileIn(char *path, const char *name) {
  lstrcpy(path, folder);
  lstrcat(path, TEXT("\\"));
  lstrcat(path, name);
}

static void makeFile(const char *name) {
  char path[MAX_PATH];
  HANDLE file;
  fileIn(path, name);
  file = CreateFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  check(file != INVALID_HANDLE_VALUE, "a file for the dialog to find");
  /* The file was opened without sharing, so the handle must be closed before anything else can
     open or delete it. */
  CloseHandle(file);
}

/* GetOpenFileName is modal and returns only once the dialog is answered, so the checks after it
   run on the final result. They expect letter.txt to be chosen. */
static void onOpen(HWND hwnd) {
  OPENFILENAME ofn;
  char file[MAX_PATH] = "";
  char title[MAX_PATH] = "";
  char expected[MAX_PATH];
  ZeroMemory(&ofn, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd;
  ofn.lpstrFilter = filter;
  /* Filters are numbered from 1, so this selects the text files. */
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = folder;
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  ++dialogsShown;
  check(GetOpenFileName(&ofn), "a file opened");
  fileIn(expected, "letter.txt");
  /* The path is compared without regard to case, the title exactly. */
  check(lstrcmpi(file, expected) == 0, "the full path of the file opened");
  check(lstrcmp(title, TEXT("letter.txt")) == 0, "the file title");
  /* Both offsets index into file. For C:\d\letter.txt the name starts at 5 and the extension, past
     its dot, at 12. */
  check(lstrcmp(file + ofn.nFileOffset, TEXT("letter.txt")) == 0, "the offset of the name");
  check(lstrcmp(file + ofn.nFileExtension, TEXT("txt")) == 0, "the offset of the extension");
}

/* Shows two dialogs for one menu command, so the script has to answer both. */
static void onSaveAs(HWND hwnd) {
  OPENFILENAME ofn;
  char file[MAX_PATH] = "";
  char expected[MAX_PATH];
  char small[8] = "";
  ZeroMemory(&ofn, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder;
  /* Given without a dot; it is added when the name typed has no extension, so letter becomes
     letter.txt. */
  ofn.lpstrDefExt = TEXT("txt");
  ofn.lpstrTitle = TEXT("Save Letter As");
  /* letter.txt already exists, so accepting that name also brings up the overwrite prompt. The
     dialog only returns a name and writes no file. */
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  ++dialogsShown;
  check(GetSaveFileName(&ofn), "a name to save under");
  fileIn(expected, "letter.txt");
  check(lstrcmpi(file, expected) == 0, "the default extension added");

  /* A buffer too small for the path: the size it needs comes back in its first WORD. */
  ofn.lpstrFile = small;
  /* The other fields carry over from the first call; only the buffer and its size change. */
  ofn.nMaxFile = sizeof small;
  ++dialogsShown;
  check(!GetSaveFileName(&ofn), "no name fits the small buffer");
  check(CommDlgExtendedError() == FNERR_BUFFERTOOSMALL, "FNERR_BUFFERTOOSMALL");
  /* The size counts the terminator: a path of 20 characters needs 21. */
  check(*(WORD *)small == (WORD)(lstrlen(expected) + 1), "the size needed");
}

static LRESULT CALLBACK editorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_OPEN: onOpen(hwnd); return 0;
        case IDM_SAVEAS: onSaveAs(hwnd); return 0;
        case IDM_EXIT: DestroyWindow(hwnd); return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASS wc;
  HWND hwnd;
  HMENU menu, fileMenu;
  MSG msg;
  char path[MAX_PATH];
  (void)previous;
  (void)commandLine;

  GetCurrentDirectory(sizeof folder, folder);
  /* The process id keeps runs started in the same directory apart. */
  wsprintf(folder + lstrlen(folder), TEXT("\\file_open.%lu"), (unsigned long)GetCurrentProcessId());
  check(CreateDirectory(folder, NULL), "a folder of our own");
  makeFile("letter.txt");
  makeFile("memo.txt");

  ZeroMemory(&wc, sizeof wc);
  wc.lpfnWndProc = editorProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = TEXT("FileOpenEditor");
  if (!RegisterClass(&wc)) return 100;
  fileMenu = CreatePopupMenu();
  AppendMenu(fileMenu, MF_STRING, IDM_OPEN, TEXT("&Open..."));
  AppendMenu(fileMenu, MF_STRING, IDM_SAVEAS, TEXT("Save &As..."));
  AppendMenu(fileMenu, MF_SEPARATOR, 0, NULL);
  AppendMenu(fileMenu, MF_STRING, IDM_EXIT, TEXT("E&xit"));
  menu = CreateMenu();
  AppendMenu(menu, MF_POPUP, (UINT_PTR)fileMenu, TEXT("&File"));
  /* The window owns the menu from here and destroys it, popup included, when it goes. */
  hwnd = CreateWindow(TEXT("FileOpenEditor"), TEXT("Editor"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 500, 350,
                      NULL, menu, instance, NULL);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  while (GetMessage(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }

  /* One dialog from Open and two from Save As. Without this count, a run in which no command
     arrived would pass, because the handlers' own checks would never run. */
  check(dialogsShown == 3, "every dialog the script asks for");
  fileIn(path, "letter.txt");
  DeleteFile(path);
  fileIn(path, "memo.txt");
  DeleteFile(path);
  /* Only an empty folder can be removed, so both files go first; a stray file left in it would
     fail this check. */
  check(RemoveDirectory(folder), "our folder removed");
  return failures;
}
