// The "ComboBox" class: a selection field with a list, as a drop-down list (CBS_DROPDOWNLIST),
// an edit with a drop-down list (CBS_DROPDOWN) or an edit above a fixed list (CBS_SIMPLE);
// owner-drawn (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE), its parent draws the field and rows.
#include <algorithm>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/listbox.h"

namespace user32 {
namespace {

// Builds the combo box as a shell around a real list box and, except for the drop-down list kind,
// a real edit. The rows and the current selection live in the list, so the CB_ messages are mostly
// passed on as their LB_ counterparts. comboProc receives everything: keys go to keyDown, and
// while the list is down the mouse goes to trackDroppedList. Moving the highlight with the mouse
// is silent; closeUp later compares the list's selection with the one last shown, and tells the
// parent only if they differ.
constexpr int kEditId = 1001, kListId = 1000;

// One per window, allocated in WM_NCCREATE and deleted in WM_NCDESTROY. The sizes given here are
// placeholders until create computes them from the font and the requested height.
struct Combo {
  HWND hwnd = nullptr;
  HWND edit = nullptr;
  HWND list = nullptr;
  HFONT font = nullptr;
  int fieldHeight = 21;
  int dropHeight = 100;
  bool dropped = false;
  bool focused = false;
  bool scrollingList = false;  // the dropped list's scroll bar holds the mouse for a while
  int keptSelection = -1;  // the selection when the list dropped, for cancelling
  int shownSelection = -1;  // the selection the field shows (and the parent was told of)
};

// The low two style bits hold the kind as a number from 1 to 3, not as separate flags, so it must
// be compared whole: CBS_DROPDOWNLIST (3) contains the bits of the other two.
DWORD kind(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & 3; }

bool ownerDrawn(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

UINT comboId(const Combo &c) { return UINT(GetDlgCtrlID(c.hwnd)); }

// A copy of the list's item structure, naming the combo box as its control, sent to `parent`.
template <typename Item>
LRESULT forwardAsCombo(const Combo &c, HWND parent, UINT msg, LPARAM lp) {
  // The parent gets a copy, so the list's own structure keeps naming the list. What the parent
  // writes into it is lost; only the message result goes back.
  Item item = *reinterpret_cast<const Item *>(lp);
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = comboId(c);
  item.hwndItem = c.hwnd;
  return SendMessageA(parent, msg, item.CtlID, LPARAM(&item));
}

// The list's owner-drawing messages go to the combo box's parent as the combo box's own.
LRESULT forwardOwnerDrawing(Combo &c, UINT msg, LPARAM lp) {
  HWND parent = GetParent(c.hwnd);
  if (!parent) return 0;
  switch (msg) {
    // Measuring can't use forwardAsCombo, because the parent answers by writing itemHeight, which
    // has to be copied back into the list's structure.
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT measure = *reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
      measure.CtlType = ODT_COMBOBOX;
      measure.CtlID = comboId(c);
      LRESULT result = SendMessageA(parent, msg, measure.CtlID, LPARAM(&measure));
      reinterpret_cast<MEASUREITEMSTRUCT *>(lp)->itemHeight = measure.itemHeight;
      return result;
    }
    case WM_DRAWITEM: return forwardAsCombo<DRAWITEMSTRUCT>(c, parent, msg, lp);
    case WM_DELETEITEM: return forwardAsCombo<DELETEITEMSTRUCT>(c, parent, msg, lp);
    case WM_COMPAREITEM: return forwardAsCombo<COMPAREITEMSTRUCT>(c, parent, msg, lp);
  }
  return 0;
}

// The parent of an owner-drawn combo box says how high its rows (item 0) and the field of a
// drop-down one (item -1) are.
void measureOwnerDrawn(Combo &c, int fontHeight, bool withField) {
  HWND parent = GetParent(c.hwnd);
  if (!parent) return;
  for (UINT item : {0u, UINT(-1)}) {
    if (item != 0 && !withField) break;
    RECT rc;
    GetClientRect(c.hwnd, &rc);
    // The height is filled in beforehand with that of the font, so a parent that ignores the
    // message still leaves a usable value.
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX, comboId(c), item, UINT(rc.right), UINT(fontHeight), 0};
    SendMessageA(parent, WM_MEASUREITEM, measure.CtlID, LPARAM(&measure));
    if (measure.itemHeight == 0 || measure.itemHeight > 255) continue;
    // The field's answer can only enlarge it. With a 13-pixel font the field is 21 high: an answer
    // of 20 makes it 26, while 13 would give 19 and leaves it at 21.
    if (item == 0) SendMessageA(c.list, LB_SETITEMHEIGHT, 0, MAKELPARAM(measure.itemHeight, 0));
    else c.fieldHeight = std::max(c.fieldHeight, int(measure.itemHeight) + 6);
  }
}

// The selection field of an owner-drawn combo box, drawn by its parent.
void drawOwnerField(Combo &c, HDC dc, const RECT &rc, bool highlight) {
  HWND parent = GetParent(c.hwnd);
  if (!parent) return;
  // With nothing selected the parent is still asked to draw, with item number UINT(-1) and data 0,
  // so that it can paint an empty field.
  int sel = int(SendMessageA(c.list, LB_GETCURSEL, 0, 0));
  UINT state = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (IsWindowEnabled(c.hwnd) ? 0 : ODS_DISABLED);
  ULONG_PTR data = sel >= 0 ? ULONG_PTR(SendMessageA(c.list, LB_GETITEMDATA, WPARAM(sel), 0)) : 0;
  DRAWITEMSTRUCT draw{ODT_COMBOBOX, comboId(c), UINT(sel), ODA_DRAWENTIRE, state, c.hwnd, dc, rc, data};
  SendMessageA(parent, WM_DRAWITEM, draw.CtlID, LPARAM(&draw));
}

LRESULT toList(Combo &c, UINT msg, WPARAM wp, LPARAM lp) { return SendMessageA(c.list, msg, wp, lp); }

int selection(Combo &c) { return int(toList(c, LB_GETCURSEL, 0, 0)); }

std::string rowText(Combo &c, int row) {
  LRESULT len = toList(c, LB_GETTEXTLEN, row, 0);
  // A row of -1 makes the list answer with an error, so "nothing selected" becomes empty text.
  // Otherwise the buffer has one byte more for the terminator, which is cut off again: "Red" is
  // read into 4 bytes and returned as 3.
  if (len < 0) return "";
  std::string s(size_t(len) + 1, '\0');
  toList(c, LB_GETTEXT, row, LPARAM(s.data()));
  s.resize(size_t(len));
  return s;
}

// Brings the field in line with the list without telling the parent, so the CB_ messages can use
// it silently. Callers acting for the user send CBN_SELCHANGE afterwards, when the parent can
// already read the new text.
void showSelection(Combo &c) {
  c.shownSelection = selection(c);
  if (c.edit) SetWindowTextA(c.edit, rowText(c, selection(c)).c_str());
  InvalidateRect(c.hwnd, nullptr, FALSE);
}

// Measured from the field, not from the window's full height. A client area 100 wide with a
// 16-pixel scroll bar and a field 21 high gives 82 to 98 across and 2 to 19 down.
RECT buttonRect(Combo &c) {
  RECT rc;
  GetClientRect(c.hwnd, &rc);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{rc.right - 2 - w, 2, rc.right - 2, c.fieldHeight - 2};
}

void closeUp(Combo &c, bool accept) {
  if (!c.dropped) return;
  // Cleared before the capture is released: that sends WM_CAPTURECHANGED, whose handler would
  // otherwise close the list a second time, as cancelled.
  c.dropped = false;
  if (GetCapture() == c.hwnd) ReleaseCapture();
  ShowWindow(c.list, SW_HIDE);
  // Say row 2 was selected when the list dropped. If the pointer went over row 5, cancelling
  // returns to 2, which is still the shown row, so no CBN_SELCHANGE follows. If the Down key chose
  // row 3, the parent was told of it at once, so going back to 2 is a change and is reported
  // again.
  if (!accept && selection(c) != c.keptSelection) toList(c, LB_SETCURSEL, c.keptSelection, 0);
  // The row the pointer went over is chosen only now; a cancelled one goes back.
  if (selection(c) != c.shownSelection) {
    showSelection(c);
    notifyParent(c.hwnd, CBN_SELCHANGE);
  }
  notifyParent(c.hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  notifyParent(c.hwnd, CBN_CLOSEUP);
  InvalidateRect(c.hwnd, nullptr, FALSE);
}

void dropDown(Combo &c) {
  if (c.dropped || kind(c.hwnd) == CBS_SIMPLE) return;
  // Sent before the rows are counted and the selection is kept, so a parent that fills the list on
  // this notification gets the right height and the right row to return to.
  notifyParent(c.hwnd, CBN_DROPDOWN);
  RECT rc;
  GetWindowRect(c.hwnd, &rc);
  int itemHeight = int(toList(c, LB_GETITEMHEIGHT, 0, 0));
  // As many rows as there are items, limited by what the drop height holds, and at least one even
  // for an empty list. With a drop height of 100 and rows of 13, up to 7 fit; 3 items give 3 rows
  // and a height of 41, border included.
  int rows = std::clamp(int(toList(c, LB_GETCOUNT, 0, 0)), 1, std::max(1, c.dropHeight / std::max(1, itemHeight)));
  int height = rows * itemHeight + 2;
  int top = rc.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = rc.top - height;  // opens upward near the bottom
  SetWindowPos(c.list, HWND_TOPMOST, rc.left, top, rc.right - rc.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  c.keptSelection = selection(c);
  c.dropped = true;
  if (c.edit || GetFocus() != c.hwnd) SetFocus(c.edit ? c.edit : c.hwnd);
  // The combo takes the mouse while its list is down: the highlight follows the pointer,
  // a release on a row chooses it, a press outside closes the list.
  SetCapture(c.hwnd);
  InvalidateRect(c.hwnd, nullptr, FALSE);
}

// The row of the dropped list under a point of the combo's client area; -1 off the list.
int listRowAt(Combo &c, POINT p) {
  MapWindowPoints(c.hwnd, c.list, &p, 1);
  RECT inside;
  GetClientRect(c.list, &inside);
  // Checked first because LB_ITEMFROMPOINT also names the nearest row for a point outside. The
  // client area leaves out the scroll bar, so a point on that is no row either.
  if (!PtInRect(&inside, p)) return -1;
  LRESULT hit = toList(c, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  return HIWORD(hit) ? -1 : int(LOWORD(hit));
}

// Leaves shownSelection alone, which is how closeUp finds out later that the highlight has moved.
void highlightRowAt(Combo &c, POINT p) {
  int row = listRowAt(c, p);
  if (row >= 0 && row != selection(c)) toList(c, LB_SETCURSEL, row, 0);
}

// A press on the dropped list's scroll bar scrolls the list, which stays down: the bar
// holds the mouse until the button is released, then the combo takes it back. False when
// the press is elsewhere.
bool pressListScrollBar(Combo &c, POINT p) {
  ClientToScreen(c.hwnd, &p);
  LPARAM at = MAKELPARAM(SHORT(p.x), SHORT(p.y));
  LRESULT hit = SendMessageA(c.list, WM_NCHITTEST, 0, at);
  if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
  // The handle is copied because messages run during the scrolling may destroy the combo and free
  // `c`; after the call only the copy may be used until IsWindow confirms the window.
  HWND combo = c.hwnd;
  // Set before the press is passed on: the list then takes the capture, and without this flag
  // WM_CAPTURECHANGED would read that as a cancel.
  c.scrollingList = true;
  SendMessageA(c.list, WM_NCLBUTTONDOWN, WPARAM(hit), at);
  if (!IsWindow(combo)) return true;
  c.scrollingList = false;
  if (c.dropped) SetCapture(combo);
  return true;
}

// Mouse messages while the list is down and the combo holds the mouse; false for others.
bool trackDroppedList(Combo &c, UINT msg, LPARAM lp) {
  // While the list's scroll bar holds the mouse this fails, so these messages don't move the
  // highlight.
  if (!c.dropped || GetCapture() != c.hwnd) return false;
  // The coordinates are read as signed values, since with the mouse captured the pointer may be
  // left of or above the combo and give negative ones.
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  RECT field;
  GetClientRect(c.hwnd, &field);
  switch (msg) {
    case WM_MOUSEMOVE: highlightRowAt(c, p); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (pressListScrollBar(c, p)) return true;
      if (listRowAt(c, p) >= 0) highlightRowAt(c, p);  // chosen when the button comes up
      else closeUp(c, PtInRect(&field, p));             // on the field it toggles; elsewhere it cancels
      return true;
    case WM_LBUTTONUP:
      if (listRowAt(c, p) >= 0) {
        highlightRowAt(c, p);
        closeUp(c, true);
      }
      return true;  // released on the field (the press that dropped it): the list stays
  }
  return false;
}

// Selects for a key press and tells the parent at once, even while the list is down. The row may
// be out of range: with 10 rows, Page Down from row 5 asks for 13 and gets 9, and Up from row 0
// asks for -1 and stays, without a notification.
void selectByUser(Combo &c, int row) {
  int count = int(toList(c, LB_GETCOUNT, 0, 0));
  if (count == 0) return;
  row = std::clamp(row, 0, count - 1);
  if (row == selection(c)) return;
  toList(c, LB_SETCURSEL, row, 0);
  showSelection(c);
  notifyParent(c.hwnd, CBN_SELCHANGE);
}

// Shared by the combo's own window and its edit. A true result means the key was used up;
// otherwise the caller passes it on.
bool keyDown(Combo &c, WPARAM key) {
  bool alt = GetKeyState(VK_MENU) < 0;
  int sel = selection(c);
  switch (key) {
    case VK_F4: c.dropped ? closeUp(c, true) : dropDown(c); return true;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        c.dropped ? closeUp(c, true) : dropDown(c);
        return true;
      }
      // With nothing selected, both arrows choose the first row.
      selectByUser(c, sel < 0 ? 0 : sel + (key == VK_DOWN ? 1 : -1));
      return true;
    case VK_PRIOR: selectByUser(c, sel - 8); return true;
    case VK_NEXT: selectByUser(c, sel + 8); return true;
    // With an edit, Home and End are left to it for moving the text cursor.
    case VK_HOME: if (!c.edit) selectByUser(c, 0); return !c.edit;
    case VK_END: if (!c.edit) selectByUser(c, int(toList(c, LB_GETCOUNT, 0, 0)) - 1); return !c.edit;
    case VK_RETURN: if (c.dropped) closeUp(c, true); return c.dropped;
    case VK_ESCAPE: if (c.dropped) closeUp(c, false); return c.dropped;
  }
  return false;
}

void typeAhead(Combo &c, char ch) {
  char prefix[2] = {ch, 0};
  // The search starts after the current row and wraps round, so repeating a letter steps through
  // its matches. With "Apple", "Avocado" and "Beet" and row 0 selected, "a" goes to row 1, and a
  // second "a" goes back to row 0.
  LRESULT row = toList(c, LB_FINDSTRING, selection(c), LPARAM(prefix));
  if (row != LB_ERR) selectByUser(c, int(row));
}

void paint(Combo &c, HDC dc) {
  RECT rc;
  GetClientRect(c.hwnd, &rc);
  RECT field{0, 0, rc.right, c.fieldHeight};
  // The whole client area is filled here because WM_ERASEBKGND does nothing but report success.
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT);
  if (kind(c.hwnd) == CBS_SIMPLE) return;
  RECT button = buttonRect(c);
  DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (c.dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                                                 (IsWindowEnabled(c.hwnd) ? 0 : DFCS_INACTIVE));
  // The edit is a child window that paints its own text; only the frame and the button are drawn
  // for it.
  if (c.edit) return;
  RECT inner{2, 2, button.left, c.fieldHeight - 2};
  HBRUSH brush = controlColor(c.hwnd, dc, WM_CTLCOLOREDIT);
  FillRect(dc, &inner, brush);
  RECT text{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  // While the list is down the highlight is shown there, not in the field.
  bool highlight = c.focused && !c.dropped;
  // The old font must be selected back on both ways out, the owner-drawn one and the plain one.
  HGDIOBJ old = SelectObject(dc, c.font ? c.font : defaultGuiFont());
  if (ownerDrawn(c.hwnd)) {
    drawOwnerField(c, dc, text, highlight);
    SelectObject(dc, old);
    return;
  }
  if (highlight) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!IsWindowEnabled(c.hwnd) ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  std::string s = rowText(c, selection(c));
  RECT label{text.left + 2, text.top, text.right, text.bottom};
  DrawTextA(dc, s.c_str(), int(s.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (highlight) DrawFocusRect(dc, &text);
  SelectObject(dc, old);
}

// The edit of a combo box hands the keys that move in the list to the box, as on Windows.
WNDPROC editProcedure = nullptr;

// Alt+Down and Alt+Up come as system keys (Alt is held): they open and close the list.
bool isListToggle(UINT msg, WPARAM wp) { return msg == WM_SYSKEYDOWN && (wp == VK_UP || wp == VK_DOWN); }

// Runs in place of the edit's own procedure. Keys for the list are tried on the combo first;
// whatever keyDown does not take, and all other messages, go on to the saved procedure.
LRESULT CALLBACK comboEditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  bool listKey = msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT || wp == VK_F4);
  if (listKey || isListToggle(msg, wp))
    if (auto *c = controlState<Combo>(GetParent(edit)); c && keyDown(*c, wp)) return 0;
  return CallWindowProcA(editProcedure, edit, msg, wp, lp);
}

void create(Combo &c, const CREATESTRUCTA &cs) {
  int itemHeight = std::max(1, int(fontMetrics(c.font).tmHeight));
  // Room for the text and the frame: a 13-pixel font gives a field of 21.
  c.fieldHeight = itemHeight + 8;
  DWORD type = cs.style & 3;
  // The scroll bar styles are taken from the creation data because WM_NCCREATE has already removed
  // them from the window. LBS_NOTIFY is needed for the list to report clicks, which
  // commandFromChild relies on.
  DWORD listStyle = (cs.style & (WS_VSCROLL | WS_HSCROLL)) | WS_BORDER | LBS_NOTIFY | LBS_HASSTRINGS | LBS_COMBOBOX;
  if (cs.style & CBS_SORT) listStyle |= LBS_SORT;
  if (cs.style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  if (cs.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    listStyle |= (cs.style & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : LBS_OWNERDRAWVARIABLE;
    if (!(cs.style & CBS_HASSTRINGS)) listStyle &= ~DWORD(LBS_HASSTRINGS);
  }
  if (type == CBS_SIMPLE) {
    c.list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | listStyle | LBS_NOINTEGRALHEIGHT, 0, c.fieldHeight,
                             cs.cx, std::max(0, cs.cy - c.fieldHeight), c.hwnd, HMENU(UINT_PTR(kListId)), cs.hInstance, nullptr);
    if (cs.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) measureOwnerDrawn(c, itemHeight, false);
  } else {
    // The height asked for at creation covers field and list together: 121 with a field of 21
    // leaves 100 for the list.
    c.dropHeight = std::max(itemHeight, cs.cy - c.fieldHeight);
    c.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "ComboLBox", "",
                             WS_POPUP | listStyle | LBS_NOINTEGRALHEIGHT, 0, 0, cs.cx, c.dropHeight, c.hwnd, nullptr,
                             cs.hInstance, nullptr);
    setListOwner(c.list, c.hwnd);
    // Must come before the window is resized and the edit is created, since the parent's answer
    // may raise fieldHeight, which both use.
    if (cs.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) measureOwnerDrawn(c, itemHeight, true);
    SetWindowPos(c.hwnd, nullptr, 0, 0, cs.cx, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (type != CBS_DROPDOWNLIST) {
    // The edit stops short of the button: a drop-down 100 wide with a 16-pixel scroll bar gives
    // 82, so the edit starts at 3 and is 78 wide. A simple combo has no button and uses the full
    // width.
    int right = type == CBS_SIMPLE ? cs.cx : cs.cx - 2 - GetSystemMetrics(SM_CXVSCROLL);
    c.edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 3, 3, std::max(0, right - 4),
                             c.fieldHeight - 6, c.hwnd, HMENU(UINT_PTR(kEditId)), cs.hInstance, nullptr);
    if (c.edit)
      editProcedure = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(c.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(comboEditProc)));
  }
}

void commandFromChild(Combo &c, WPARAM wp) {
  WORD code = HIWORD(wp);
  if (LOWORD(wp) == kEditId) {
    if (code == EN_CHANGE) notifyParent(c.hwnd, CBN_EDITCHANGE);
    if (code == EN_UPDATE) notifyParent(c.hwnd, CBN_EDITUPDATE);
    if (code == EN_SETFOCUS) notifyParent(c.hwnd, CBN_SETFOCUS);
    // With an edit, the combo's focus notifications come from the edit's; leaving it accepts the
    // highlighted row.
    if (code == EN_KILLFOCUS) {
      closeUp(c, true);
      notifyParent(c.hwnd, CBN_KILLFOCUS);
    }
    return;
  }
  if (code == LBN_SELCHANGE) {
    // Records the row as shown before closing, so closeUp does not report the same change again.
    showSelection(c);
    notifyParent(c.hwnd, CBN_SELCHANGE);
    if (c.dropped) closeUp(c, true);  // a click in the dropped list chose
  } else if (code == LBN_DBLCLK) {
    notifyParent(c.hwnd, CBN_DBLCLK);
  }
}

void dumpCombo(HWND hwnd, std::vector<std::string> &lines) {
  auto *c = controlState<Combo>(hwnd);
  if (!c) return;
  int sel = selection(*c);
  lines.push_back("items=" + std::to_string(toList(*c, LB_GETCOUNT, 0, 0)) + " sel=" + std::to_string(sel) + " " +
                  dumpQuoted(c->edit ? windowText(c->edit) : rowText(*c, sel)) + (c->dropped ? " [dropped]" : ""));
}

LRESULT comboMessage(Combo &c, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case CB_ADDSTRING: return toList(c, LB_ADDSTRING, wp, lp);
    case CB_INSERTSTRING: return toList(c, LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: return toList(c, LB_DELETESTRING, wp, lp);
    case CB_DIR: return toList(c, LB_DIR, wp, lp);
    case CB_GETCOUNT: return toList(c, LB_GETCOUNT, wp, lp);
    case CB_GETCURSEL: return toList(c, LB_GETCURSEL, wp, lp);
    // A selection made by the program updates the field but sends the parent no CBN_SELCHANGE.
    case CB_SETCURSEL: {
      LRESULT r = toList(c, LB_SETCURSEL, wp, lp);
      showSelection(c);
      return r;
    }
    case CB_GETLBTEXT: return toList(c, LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return toList(c, LB_GETTEXTLEN, wp, lp);
    case CB_RESETCONTENT:
      toList(c, LB_RESETCONTENT, 0, 0);
      showSelection(c);
      return CB_OKAY;
    case CB_FINDSTRING: return toList(c, LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return toList(c, LB_FINDSTRINGEXACT, wp, lp);
    case CB_SELECTSTRING: {
      LRESULT r = toList(c, LB_SELECTSTRING, wp, lp);
      showSelection(c);
      return r;
    }
    case CB_GETITEMDATA: return toList(c, LB_GETITEMDATA, wp, lp);
    case CB_SETITEMDATA: return toList(c, LB_SETITEMDATA, wp, lp);
    // An index of -1 means the field, whose height can be read but not set. Any other index stands
    // for all rows, which share the height of row 0.
    case CB_SETITEMHEIGHT: return int(wp) == -1 ? CB_ERR : toList(c, LB_SETITEMHEIGHT, 0, lp);
    case CB_GETITEMHEIGHT: return int(wp) == -1 ? c.fieldHeight : toList(c, LB_GETITEMHEIGHT, 0, 0);
    case CB_SHOWDROPDOWN:
      wp ? dropDown(c) : closeUp(c, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped;
    case CB_GETDROPPEDCONTROLRECT:
      if (lp) GetWindowRect(c.list, reinterpret_cast<RECT *>(lp));
      return TRUE;
    case CB_LIMITTEXT: return c.edit ? SendMessageA(c.edit, EM_LIMITTEXT, wp, 0), TRUE : CB_ERR;
    case CB_GETEDITSEL: return c.edit ? SendMessageA(c.edit, EM_GETSEL, wp, lp) : CB_ERR;
    // The combo message packs start and end into one parameter, while the edit expects them as
    // two.
    case CB_SETEDITSEL: return c.edit ? SendMessageA(c.edit, EM_SETSEL, LOWORD(lp), HIWORD(lp)), TRUE : CB_ERR;
    case CB_GETTOPINDEX: return toList(c, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return toList(c, LB_SETTOPINDEX, wp, 0);
  }
  return DefWindowProcA(c.hwnd, msg, wp, lp);
}

LRESULT CALLBACK comboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto *c = controlState<Combo>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      // The state is attached before anything else, so that later messages, WM_CREATE among them,
      // find it.
      auto *state = new Combo;
      state->hwnd = hwnd;
      setControlState(hwnd, state);
      // The scroll bar styles are meant for the list, not for the combo box itself.
      SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case WM_NCDESTROY:
      delete c;
      setControlState(hwnd, nullptr);
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // No state means the message came before WM_NCCREATE or after WM_NCDESTROY, and the combo can't
  // handle it.
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg >= CB_GETEDITSEL && msg <= CB_INITSTORAGE) return comboMessage(*c, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      create(*c, *reinterpret_cast<CREATESTRUCTA *>(lp));
      // Without a list nothing else here works, so -1 makes the creation of the window fail.
      return c->list ? 0 : -1;
    case WM_DESTROY:
      // The dropped list is a popup, not a child, so it is destroyed explicitly; the list of a
      // simple combo is a child and goes with the window.
      if (c->list && (GetWindowLongA(c->list, GWL_STYLE) & WS_POPUP)) DestroyWindow(c->list);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(*c, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      c->font = HFONT(wp);
      SendMessageA(c->list, WM_SETFONT, wp, lp);
      if (c->edit) SendMessageA(c->edit, WM_SETFONT, wp, lp);
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return LRESULT(c->font);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (c->edit) return SendMessageA(c->edit, msg, wp, lp);
      // Without an edit there is no free text: setting it selects the first row that begins with
      // it, and fails if there is none.
      if (msg == WM_SETTEXT) return toList(*c, LB_SELECTSTRING, WPARAM(-1), lp) != LB_ERR ? (showSelection(*c), TRUE) : CB_ERR;
      break;
    case WM_COMMAND:
      commandFromChild(*c, wp);
      return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
      return forwardOwnerDrawing(*c, msg, lp);
    case WM_SETFOCUS:
      if (c->edit) {
        // As on Windows, focus coming to the box selects the whole text of its edit.
        SendMessageA(c->edit, EM_SETSEL, 0, -1);
        SetFocus(c->edit);
        return 0;
      }
      c->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Focus moving from the box to its own edit is not a loss; the edit reports the real one
      // through EN_KILLFOCUS.
      if (c->edit) return 0;
      c->focused = false;
      closeUp(*c, true);
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (trackDroppedList(*c, msg, lp)) return 0;
      break;
    case WM_CAPTURECHANGED:
      if (c->dropped && HWND(lp) != hwnd && !c->scrollingList) closeUp(*c, false);  // the mouse went elsewhere
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (trackDroppedList(*c, msg, lp)) return 0;
      if (!c->edit && GetFocus() != hwnd) SetFocus(hwnd);
      RECT b = buttonRect(*c);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // With an edit only the button opens the list, so a press elsewhere does not; without one
      // the whole field acts as a button.
      if (!c->edit || PtInRect(&b, pt)) c->dropped ? closeUp(*c, true) : dropDown(*c);
      return 0;
    }
    case WM_KEYDOWN:
      if (keyDown(*c, wp)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (isListToggle(msg, wp) && keyDown(*c, wp)) return 0;
      break;
    case WM_CHAR:
      // Control characters and the space don't start a search.
      if (!c->edit && wp > ' ') typeAhead(*c, char(wp));
      return 0;
    case WM_GETDLGCODE: {
      UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto *m = reinterpret_cast<const MSG *>(lp);
      // Return and Escape are claimed only while the list is down, so that a dialog doesn't take
      // them for its default or cancel button. At other times they keep that meaning.
      if (c->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_ENABLE:
      // The edit and the list are windows of their own and have to follow the combo's state
      // explicitly.
      if (c->edit) EnableWindow(c->edit, BOOL(wp));
      EnableWindow(c->list, BOOL(wp));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      // The children ask the combo for their colours; passing the question on lets the combo's
      // parent choose them.
      HWND parent = GetParent(hwnd);
      return parent ? SendMessageA(parent, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void registerComboBoxClass() {
  // CS_DBLCLKS makes a quick second press arrive as a double click, which comboProc therefore
  // handles just like a single press.
  registerControlClass("ComboBox", comboProc, CS_DBLCLKS, IDC_ARROW, dumpCombo);
}

}  // namespace user32
