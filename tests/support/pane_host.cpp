/*
 * Builds what a list pane needs to draw in a test: nodes linked under a parent, a font and glyphs
 * in the shared app state, and a host window with an owner-drawn list box. The list box carries a
 * pointer to its pane in its user data, and the host window follows it to paint each row. Font and
 * glyphs are prepared before the list box is made, because it is given that font and the metrics
 * are measured on it.
 */
#include "support/pane_host.h"

#include <stdlib.h>
#include <string.h>

#include "app/app_state.h"

namespace testing_support {

// The parent must not be null, since its depth is read and its child list is extended.
FileNode *addNode(FileNode *parent, const char *name, DWORD attributes) {
  FileNode *node = newFileNode();
  strncpy(node->find.cFileName, name, MAX_PATH - 1);
  node->find.dwFileAttributes = attributes;
  node->parentNode = parent;
  node->depth = parent->depth + 1;
  // link points at the pointer to be filled, so an empty child list and the end of a long one are
  // handled alike.
  FileNode **link = &parent->firstChild;
  while (*link) link = &(*link)->nextSibling;
  *link = node;
  return node;
}

// For the glyph indexes 0 to 9 green runs from 0 to 180, so each block has its own colour.
COLORREF glyphColor(int index) { return RGB(200, 20 * index, 60); }

void prepareListGlyphs() {
  app.listFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // The font is set on every call, but the glyph list is made once and then shared by all panes.
  if (app.glyphs) return;
  InitCommonControls();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Ten blocks of 16 pixels side by side make the width of 160.
  HBITMAP strip = CreateCompatibleBitmap(screen, 160, 13);
  HGDIOBJ previous = SelectObject(dc, strip);
  for (int i = 0; i < 10; ++i) {
    RECT block{16 * i, 0, 16 * i + 16, 13};
    HBRUSH brush = CreateSolidBrush(glyphColor(i));
    FillRect(dc, &block, brush);
    DeleteObject(brush);
  }
  // The strip has to leave the DC before the image list takes it, as a bitmap selected into a DC
  // cannot be used there.
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  app.glyphs = ImageList_Create(16, 13, ILC_COLOR24 | ILC_MASK, 10, 0);
  // Pure green becomes transparent. No block has it, as their green stops at 180, so all ten stay
  // solid.
  ImageList_AddMasked(app.glyphs, strip, RGB(0, 255, 0));
  // The image list keeps its own copy of the pixels.
  DeleteObject(strip);
}

namespace {

// The owner-draw request comes to the parent of the list box, and its itemData is the row's node.
LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    auto *request = reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
    auto *pane = reinterpret_cast<ListPane *>(GetWindowLongPtrA(request->hwndItem, GWLP_USERDATA));
    paintItem(pane, request, reinterpret_cast<FileNode *>(request->itemData), ModeDraw);
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The static is initialised on the first call only, so further hosts reuse the class instead of
// failing to register it twice.
const char *hostClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = hostProc;
    wc.lpszClassName = "PaneHost";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return RegisterClassA(&wc) != 0;
  }();
  return registered ? "PaneHost" : nullptr;
}

}  // namespace

PaneHost::PaneHost(int treeMode, int shownColumns, int width, int height) {
  prepareListGlyphs();
  window = CreateWindowExA(0, hostClass(), "panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, nullptr, nullptr);
  pane.treeMode = treeMode;
  pane.shownColumns = shownColumns;
  RECT client;
  GetClientRect(window, &client);
  pane.listBox = CreateWindowExA(0, "ListBox", "",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL |
                                     LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                                 0, 0, client.right, client.bottom, window, reinterpret_cast<HMENU>(6), nullptr, nullptr);
  // The address of the member pane is stored here, so the host must stay in place while its window
  // lives.
  SetWindowLongPtrA(pane.listBox, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pane));
  SendMessageA(pane.listBox, WM_SETFONT, reinterpret_cast<WPARAM>(app.listFont), FALSE);
  // The metrics are shared through app, so only the first host measures them.
  if (!app.listMetricsMeasured) {
    app.listMetricsMeasured = 1;
    measureListMetrics(pane.listBox);
  }
}

// Destroying the window destroys its child list box too.
PaneHost::~PaneHost() { DestroyWindow(window); }

// The pointers are the item data of the rows, and the caller does not own the nodes.
std::vector<FileNode *> PaneHost::rows() const {
  std::vector<FileNode *> nodes;
  LRESULT count = SendMessageA(pane.listBox, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    nodes.push_back(reinterpret_cast<FileNode *>(SendMessageA(pane.listBox, LB_GETITEMDATA, WPARAM(i), 0)));
  return nodes;
}

}  // namespace testing_support
