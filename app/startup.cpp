// Start-up and shutdown: the process-wide resources, the frame with its bars and first
// browser window, the one message loop, and the release when it ends.
#include <locale.h>
#include <objbase.h>

#include "app/bars.h"
#include "app/frame.h"
#include "browser/browser_window.h"
#include "resources/resource.h"

#ifndef MAKEINTATOM
// Puts the atom into the low word of a pointer, the form in which CreateWindowExA accepts a class
// atom in place of a name.
#define MAKEINTATOM(atom) reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(atom)))
#endif

namespace {

void registerWindowClasses(HINSTANCE instance) {
  WNDCLASSEXA frameClass = {};
  frameClass.cbSize = sizeof frameClass;
  frameClass.lpfnWndProc = frameProc;
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_CABINET));
  // With LR_SHARED the system owns the small icon, so it must not be destroyed here or at
  // shutdown.
  frameClass.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_CABINET), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                     LR_SHARED));
  frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The rows between the tool bar and the drive bar belong to the frame itself: without a
  // brush they would keep whatever was on the screen before.
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frameClass.lpszClassName = "QRV_Frame";
  // openMainFrame creates the frame from this atom, not from the class name.
  app.frameClass = RegisterClassExA(&frameClass);

  WNDCLASSA browserClass = {};
  // Without CS_DBLCLKS the windows of this class would get no double-click messages. CS_CLASSDC
  // makes them share one device context.
  browserClass.style = CS_VREDRAW | CS_DBLCLKS | CS_CLASSDC;
  browserClass.lpfnWndProc = browserProc;
  browserClass.hInstance = instance;
  browserClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  browserClass.lpszClassName = "QRV_Tree";
  RegisterClassA(&browserClass);
}

// An 8-point face at the screen's vertical resolution.
HFONT createListFont(HDC screen) {
  // A negative height asks for the character height without internal leading. At 96 dpi, 8 * 96 /
  // 72 rounds to 11, so the height is -11; at 120 dpi it is -13.
  return CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                     ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Microsoft Sans Serif");
}

// Reads app.instance, so prepareProcess has to set that first. Slot 1 receives
// IDS_FIRST_COLUMN_TITLE and slot 9 the id eight above it.
void loadColumnTitles() {
  // Slot 0 stays empty; each slot is wide enough for the longest title of any language.
  for (int column = 1; column < 10; ++column)
    LoadStringA(app.instance, IDS_FIRST_COLUMN_TITLE + column - 1, app.columnTitles[column],
                sizeof app.columnTitles[column]);
}

TBBUTTON toolButton(int image, int command) {
  TBBUTTON button = {};
  button.iBitmap = image;
  button.idCommand = command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = TBSTYLE_BUTTON;
  return button;
}

HWND createToolBar() {
  TBBUTTON buttons[5] = {};
  // The separator only leaves a gap before the first real button.
  buttons[0].fsStyle = TBSTYLE_SEP;
  buttons[1] = toolButton(0, IDM_NEW_WINDOW);
  buttons[2] = toolButton(1, IDM_CASCADE);
  buttons[3] = toolButton(2, IDM_TILE_HORIZONTALLY);
  buttons[4] = toolButton(3, IDM_TILE_VERTICALLY);
  return CreateToolbarEx(app.frameWindow, WS_CHILD | WS_VISIBLE, IDC_TOOL_BAR, 11, app.instance, IDB_TOOLBAR, buttons,
                         5, 16, 15, 16, 15, sizeof(TBBUTTON));
}

// The bars are created visible, so their menu items start checked; from then on flipBarVisibility
// keeps the two in step.
void markOption(int command) { CheckMenuItem(app.optionsMenu, command, MF_BYCOMMAND | MF_CHECKED); }

// The first browser window fills the MDI client; restored, it is 320 by 280 at the top left.
void openFirstBrowserWindow(const char *startPath) {
  // The record stays this function's to discard if no window comes of it; after a successful spawn
  // it must not be freed here.
  BrowserWindow *record = makeBrowserRecord(startPath, nullptr, app.frameWindow);
  if (!record) return;
  record->placement.showCmd = SW_SHOWMAXIMIZED;
  SetRect(&record->placement.rcNormalPosition, 0, 0, 320, 280);
  HWND window = spawnBrowserWindow(record);
  if (window)
    SetWindowPlacement(window, &record->placement);
  else
    discardBrowserRecord(record);
}

}  // namespace

// Must run before openMainFrame, which needs the class atom and app.instance. Within it,
// app.instance precedes the column titles, and CoInitialize precedes the shell objects.
void prepareProcess(HINSTANCE instance) {
  HDC screen = GetDC(nullptr);
  // Only the collation follows the user: sprintf keeps the full stop as decimal point.
  setlocale(LC_COLLATE, "");
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  registerWindowClasses(instance);
  app.accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
  app.listFont = createListFont(screen);
  ReleaseDC(nullptr, screen);
  app.instance = instance;
  CoInitialize(nullptr);
  CoGetMalloc(MEMCTX_TASK, &app.shellAllocator);
  SHGetDesktopFolder(&app.desktopFolder);
  app.fileNameFormat = RegisterClipboardFormatA("FileName");
  loadColumnTitles();
}

void openMainFrame(HWND parent, int showCommand, const char *startPath) {
  // A second call does nothing while a frame exists; closeFrame clears the handle again.
  if (app.frameWindow) return;
  HMENU menu = LoadMenuA(app.instance, MAKEINTRESOURCEA(IDR_MAINMENU));
  // The window list goes to the last popup but one: with seven entries on the bar, index 5. The
  // popups are looked up by position now because a maximised MDI child later puts its system menu
  // at the front of the bar and shifts them.
  HMENU windowMenu = GetSubMenu(menu, GetMenuItemCount(menu) - 2);
  app.menuBar = menu;
  app.viewMenu = GetSubMenu(menu, 3);
  app.optionsMenu = GetSubMenu(menu, 4);

  char caption[TextBufferSize];
  fetchResourceText(caption, IDS_FRAME_CAPTION);
  app.frameWindow = CreateWindowExA(0, MAKEINTATOM(app.frameClass), caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, menu, app.instance, nullptr);
  // The window list of the MDI client goes into the "Window" popup.
  CLIENTCREATESTRUCT client = {windowMenu, IDM_FIRST_MDI_CHILD};
  // Created with no size; layoutFrame gives it its place when the frame receives WM_SIZE.
  app.mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                  0, 0, app.frameWindow, nullptr, app.instance, &client);
  markOption(IDM_DRIVE_BAR);
  constructDriveBar();
  app.toolBar = createToolBar();
  markOption(IDM_TOOL_BAR);
  app.statusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", app.frameWindow, IDC_STATUS_BAR);
  markOption(IDM_STATUS_BAR);

  char currentDirectory[MAX_PATH];
  // An empty command tail counts like a null one: the first window then opens on the current
  // directory.
  if (!startPath || !*startPath) {
    GetCurrentDirectoryA(MAX_PATH, currentDirectory);
    startPath = currentDirectory;
  }
  // Shown only after the bars and the MDI client exist, so that the first layout can take account
  // of them all.
  ShowWindow(app.frameWindow, showCommand);
  openFirstBrowserWindow(startPath);
  // Each image is 16 pixels wide, so the bitmap's width sets their number; pure green pixels
  // become transparent.
  app.glyphs = ImageList_LoadImageA(app.instance, MAKEINTRESOURCEA(IDB_GLYPHS), 16, 0, RGB(0, 255, 0), IMAGE_BITMAP,
                                    LR_DEFAULTCOLOR);
  UpdateWindow(app.frameWindow);
}

// Runs after the message loop. The shell interfaces have to be released before CoUninitialize ends
// COM for this thread.
void releaseProcessResources() {
  if (app.desktopFolder) app.desktopFolder->Release();
  if (app.shellAllocator) app.shellAllocator->Release();
  CoUninitialize();
  DeleteObject(app.listFont);
  ImageList_Destroy(app.glyphs);
}

int applicationMain(HINSTANCE instance, int showCommand, const char *commandTail) {
  prepareProcess(instance);
  // Only a plain "normal" start is turned into a maximised one; a request such as minimised is
  // kept.
  if (showCommand == SW_SHOWNORMAL) showCommand = SW_SHOWMAXIMIZED;
  openMainFrame(nullptr, showCommand, commandTail);
  MSG message = {};
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // A key taken by either translator must skip the dispatch below, or it would act a second time
    // as ordinary input. Both handles are tested because closeFrame clears them while messages may
    // still be queued.
    if (app.mdiClient && TranslateMDISysAccel(app.mdiClient, &message)) continue;
    if (app.frameWindow && TranslateAcceleratorA(app.frameWindow, app.accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  releaseProcessResources();
  return static_cast<int>(message.wParam);
}
