/* An editor window with a Search menu whose Find... opens the modeless find dialog, as the
   textbook editors do: the owner registers FINDMSGSTRING, searches its edit control for each
   Find Next and selects what it finds; its message loop gives the dialog its messages with
   IsDialogMessage. Run under its script (find_text.script), which searches four times, with
   and without Match case and in both directions, closes the dialog and types over the last
   find. Exits with the number of failed checks. */
#include <windows.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#define IDM_FIND 40001
#define IDC_TEXT 1

static const char initialText[] = "hello world, Hello World, hello world";
static HWND hwndEdit;
static HWND hDlgFind;
static UINT findMessage;
static FINDREPLACE fr;
static char findWhat[80];
static int found[8];
static int foundCount;
static BOOL terminated;
static char finalText[256];

static BOOL sameAt(const char *text, int at, const char *what, BOOL matchCase) {
  int i;
  for (i = 0; what[i]; i++) {
    char a = text[at + i], b = what[i];
    if (!a) return FALSE;
    if (matchCase ? a != b : toupper((unsigned char)a) != toupper((unsigned char)b)) return FALSE;
  }
  return TRUE;
}

/* Searches down from the end of the selection or up from its start; selects the match. */
static int findNext(HWND edit, const FINDREPLACE *request) {
  char text[256];
  DWORD start, end;
  int length, whatLength, at;
  BOOL matchCase = (request->Flags & FR_MATCHCASE) != 0;
  GetWindowText(edit, text, sizeof text);
  SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  length = lstrlen(text);
  whatLength = lstrlen(request->lpstrFindWhat);
  if (request->Flags & FR_DOWN) {
    for (at = (int)end; at + whatLength <= length; at++)
      if (sameAt(text, at, request->lpstrFindWhat, matchCase)) break;
    if (at + whatLength > length) return -1;
  } else {
    for (at = (int)start - 1; at >= 0; at--)
      if (sameAt(text, at, request->lpstrFindWhat, matchCase)) break;
    if (at < 0) return -1;
  }
  SendMessage(edit, EM_SETSEL, at, at + whatLength);
  return at;
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == findMessage) {
    LPFINDREPLACE request = (LPFINDREPLACE)lParam;
    if (request->Flags & FR_DIALOGTERM) {
      hDlgFind = NULL;
      terminated = TRUE;
    } else if ((request->Flags & FR_FINDNEXT) && foundCount < (int)(sizeof found / sizeof found[0])) {
      found[foundCount++] = findNext(hwndEdit, request);
    }
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      hwndEdit = CreateWindow(TEXT("EDIT"), initialText, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_NOHIDESEL,
                              0, 0, 0, 0, hwnd, (HMENU)IDC_TEXT, ((LPCREATESTRUCT)lParam)->hInstance, NULL);
      return 0;
    case WM_SIZE:
      MoveWindow(hwndEdit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(hwndEdit);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDM_FIND && !hDlgFind) {
        ZeroMemory(&fr, sizeof fr);
        fr.lStructSize = sizeof fr;
        fr.hwndOwner = hwnd;
        fr.Flags = FR_DOWN | FR_HIDEWHOLEWORD;
        fr.lpstrFindWhat = findWhat;
        fr.wFindWhatLen = sizeof findWhat;
        hDlgFind = FindText(&fr);
      }
      return 0;
    case WM_DESTROY:
      GetWindowText(hwndEdit, finalText, sizeof finalText);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

static int failures;

static void check(BOOL ok, const char *what) {
  if (ok) return;
  fprintf(stderr, "failed: %s\n", what);
  failures++;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR szCmdLine, int iCmdShow) {
  static const int expected[] = {6, 19, 32, 6};
  WNDCLASS wndclass;
  HWND hwnd;
  HMENU menu, search;
  MSG msg;
  int i;
  (void)hPrevInstance;
  (void)szCmdLine;

  findMessage = RegisterWindowMessage(FINDMSGSTRING);
  ZeroMemory(&wndclass, sizeof wndclass);
  wndclass.lpfnWndProc = WndProc;
  wndclass.hInstance = hInstance;
  wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
  wndclass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wndclass.lpszClassName = TEXT("FindText");
  if (!RegisterClass(&wndclass)) return 100;

  menu = CreateMenu();
  search = CreatePopupMenu();
  AppendMenu(search, MF_STRING, IDM_FIND, TEXT("&Find..."));
  AppendMenu(menu, MF_POPUP, (UINT_PTR)search, TEXT("&Search"));
  hwnd = CreateWindow(TEXT("FindText"), TEXT("Find Text"), WS_OVERLAPPEDWINDOW, 20, 20, 500, 300, NULL, menu,
                      hInstance, NULL);
  ShowWindow(hwnd, iCmdShow);
  UpdateWindow(hwnd);

  while (GetMessage(&msg, NULL, 0, 0)) {
    if (hDlgFind == NULL || !IsDialogMessage(hDlgFind, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  check(foundCount == 4, "four searches");
  for (i = 0; i < foundCount && i < 4; i++) {
    if (found[i] != expected[i]) fprintf(stderr, "search %d found %d, expected %d\n", i + 1, found[i], expected[i]);
    check(found[i] == expected[i], "each search finds the next match");
  }
  check(terminated, "the dialog reported its end");
  check(lstrcmp(findWhat, "world") == 0, "the find text is the caller's buffer");
  /* Typed while the dialog was open, the text went to the dialog; typed after, to the editor. */
  check(lstrcmp(finalText, "hello !, Hello World, hello world") == 0, "the last find typed over");
  if (failures) fprintf(stderr, "editor text \"%s\"\n", finalText);
  return failures;
}
