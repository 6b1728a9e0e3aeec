/* A C program in the style of the SDK's samples: message crackers, control macros and the
   generic text names. Each check that fails adds one to the exit code. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

/* Set by the handlers and read in WinMain. created is a flag, the others are counts. */
static int created, sized, commands, clicks;

/* For a child window the menu argument carries its id; WinMain finds the controls again by 10, 11
   and 12. The cracker turns TRUE into the 0 that lets creation go on, and FALSE into -1. */
static BOOL onCreate(HWND hwnd, LPCREATESTRUCT create) {
  HWND list = CreateWindow(_T("ListBox"), NULL, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 80, 60, hwnd,
                           (HMENU)10, create->hInstance, NULL);
  HWND edit = CreateWindow(_T("Edit"), _T("typed"), WS_CHILD | WS_VISIBLE, 0, 70, 80, 20, hwnd, (HMENU)11,
                           create->hInstance, NULL);
  HWND check = CreateWindow(_T("Button"), _T("Check"), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 90, 80, 20, hwnd,
                            (HMENU)12, create->hInstance, NULL);
  created = list && edit && check;
  return TRUE;
}

static void onSize(HWND hwnd, UINT state, int cx, int cy) {
  (void)hwnd;
  (void)state;
  if (cx > 0 && cy > 0) ++sized;
}

static void onCommand(HWND hwnd, int id, HWND control, UINT code) {
  (void)hwnd;
  (void)control;
  /* The controls send WM_COMMAND to this window too, under their own ids, so 99 keeps their
     notifications out of the count. */
  if (id == 99 && code == 0) ++commands;
}

static void onLButtonDown(HWND hwnd, BOOL doubleClick, int x, int y, UINT keys) {
  (void)hwnd;
  (void)keys;
  /* The negative y shows that the cracker keeps the sign; a plain LOWORD or HIWORD would give
     65533. */
  if (!doubleClick && x == 5 && y == -3) ++clicks;
}

static void onDestroy(HWND hwnd) { (void)hwnd; }

/* Each HANDLE_MSG expands to a case label and a return, so no break is needed between them. */
static LRESULT CALLBACK crackedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    HANDLE_MSG(hwnd, WM_CREATE, onCreate);
    HANDLE_MSG(hwnd, WM_SIZE, onSize);
    HANDLE_MSG(hwnd, WM_COMMAND, onCommand);
    HANDLE_MSG(hwnd, WM_LBUTTONDOWN, onLButtonDown);
    HANDLE_MSG(hwnd, WM_DESTROY, onDestroy);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI _tWinMain(HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine, int show) {
  int failures = 0;
  WNDCLASS wc;
  HWND hwnd, list, edit, check;
  TCHAR text[32];
  UNREFERENCED_PARAMETER(previous);
  UNREFERENCED_PARAMETER(commandLine);
  UNREFERENCED_PARAMETER(show);

  ZeroMemory(&wc, sizeof wc);
  wc.lpfnWndProc = crackedProc;
  wc.hInstance = instance;
  wc.lpszClassName = _T("Cracked");
  RegisterClass(&wc);
  hwnd = CreateWindow(_T("Cracked"), _T("crackers"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL,
                      instance, NULL);
  /* Creating the window visible sends WM_CREATE and WM_SIZE before CreateWindow returns, so both
     results can be checked without a message loop. */
  if (!hwnd || !created || !sized) ++failures;
  /* Goes through SendMessage, so onCommand has run by the time the count is read. */
  FORWARD_WM_COMMAND(hwnd, 99, NULL, 0, SendMessage);
  if (commands != 1) ++failures;
  SendMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(5, -3));
  if (clicks != 1) ++failures;

  list = GetDlgItem(hwnd, 10);
  ListBox_AddString(list, _T("b"));
  ListBox_InsertString(list, 0, _T("a"));
  /* "a" was inserted in front of "b", so index 1 must now give "b". */
  ListBox_SetCurSel(list, 1);
  ListBox_GetText(list, ListBox_GetCurSel(list), text);
  if (ListBox_GetCount(list) != 2 || _tcscmp(text, _T("b")) != 0) ++failures;

  edit = GetDlgItem(hwnd, 11);
  /* _countof gives characters rather than bytes, which matters when TCHAR is wide. */
  Edit_GetText(edit, text, _countof(text));
  if (_tcscmp(text, _T("typed")) != 0 || Edit_GetTextLength(edit) != 5) ++failures;
  check = GetDlgItem(hwnd, 12);
  Button_SetCheck(check, BST_CHECKED);
  if (Button_GetCheck(check) != BST_CHECKED) ++failures;
  if (GetWindowID(check) != 12 || GetWindowInstance(hwnd) != instance) ++failures;
  if (max(3, 4) != 4 || min(3, 4) != 3) ++failures;

  DestroyWindow(hwnd);
  return failures;
}
