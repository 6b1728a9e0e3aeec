// The "Edit" class: single-line and multi-line text editing with the caret, selection by
// keyboard and mouse, the clipboard and one level of undo.
#include "user32/edit.h"

#include <algorithm>
#include <cstring>

#include "kernel32/utf8_cut.h"
#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/drag_scroll.h"
#include "user32/edit_menu.h"

namespace user32 {
namespace {

constexpr int kMargin = 1;

Edit *editOf(HWND hwnd) { return controlState<Edit>(hwnd); }

// A DC for measuring outside WM_PAINT, with the control's font selected. The destructor selects
// the old font back before it releases the DC.
struct EditDC {
  HWND hwnd;
  HDC dc;
  HGDIOBJ old;
  explicit EditDC(const Edit &e) : hwnd(e.hwnd), dc(GetDC(e.hwnd)) {
    old = SelectObject(dc, e.font ? e.font : defaultGuiFont());
  }
  ~EditDC() {
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
};

// At least 1, because visibleLines and positionAt divide by it.
int lineHeight(const Edit &e) { return std::max(1, int(fontMetrics(e.font).tmHeight)); }

// The margin applies at the left and right; top and bottom keep the full client height.
RECT textArea(const Edit &e) {
  RECT rc;
  GetClientRect(e.hwnd, &rc);
  InflateRect(&rc, -kMargin, 0);
  return rc;
}

// What the control shows: the text, or one password character per character.
std::string shownText(const Edit &e, size_t from, size_t to) {
  // `from` and `to` are byte offsets into the real text. A password shows one mask byte per
  // character, so the result can be shorter than the range.
  if (!e.passwordChar) return e.text.substr(from, to - from);
  return std::string(charCount(e.text, from, to), e.passwordChar);
}

// Measures the shown text, so the caret, hit testing and scrolling agree with the painted mask of
// a password field.
int textWidth(HDC dc, const Edit &e, size_t from, size_t to) {
  std::string s = shownText(e, from, to);
  SIZE size{};
  if (!s.empty()) GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &size);
  return size.cx;
}

// `lines` is a cache. Code that changes the text, font, size or password character clears
// `layoutValid`, and readers call this before they index `lines`.
void ensureLayout(Edit &e) {
  if (e.layoutValid) return;
  if (e.multiLine()) {
    EditDC d(e);
    RECT area = textArea(e);
    // ES_AUTOHSCROLL passes 0 instead of a width. The minimum of 1 keeps a very narrow window from
    // passing that same 0.
    int wrap = (e.style() & ES_AUTOHSCROLL) ? 0 : std::max(LONG(1), area.right - area.left);
    e.lines = layOutLines(d.dc, e.text, wrap);
  } else {
    e.lines = {EditLine{0, e.text.size()}};
  }
  e.layoutValid = true;
}

int lineOf(Edit &e, size_t pos) {
  ensureLayout(e);
  for (size_t i = e.lines.size(); i-- > 0;)
    if (e.lines[i].start <= pos) return int(i);
  return 0;
}

// Counts whole lines only, but at least one: 50 pixels at height 16 give 3.
int visibleLines(const Edit &e) {
  RECT rc;
  GetClientRect(e.hwnd, &rc);
  return std::max(1, int(rc.bottom) / lineHeight(e));
}

// The x where a line's text starts, for the alignment styles of a single line.
int lineOrigin(HDC dc, const Edit &e, const EditLine &line) {
  RECT area = textArea(e);
  int width = textWidth(dc, e, line.start, line.end);
  int room = area.right - area.left;
  // Alignment holds only while the text is narrower than the area; a longer line starts at the
  // left, moved by `scrollX`.
  if (width < room && (e.style() & ES_CENTER)) return area.left + (room - width) / 2;
  if (width < room && (e.style() & ES_RIGHT)) return area.right - width;
  return area.left - e.scrollX;
}

int lineTop(const Edit &e, int line) {
  // Negative for lines scrolled off above the first visible one.
  if (e.multiLine()) return (line - e.firstLine) * lineHeight(e);
  RECT rc;
  GetClientRect(e.hwnd, &rc);
  // A single line is centred vertically: client height 30 and line height 16 give 7. It does not
  // start above 0 in a lower window.
  return std::max(0, int(rc.bottom - lineHeight(e)) / 2);
}

POINT positionOf(Edit &e, HDC dc, size_t pos) {
  int line = lineOf(e, pos);
  const EditLine &l = e.lines[size_t(line)];
  // `pos` is capped at the line's end, so a caret within the line break shows right after the last
  // character.
  return POINT{lineOrigin(dc, e, l) + textWidth(dc, e, l.start, std::min(pos, l.end)), lineTop(e, line)};
}

// Needs a valid layout and an existing line number; callers see to both.
size_t positionInLine(Edit &e, HDC dc, int line, int px) {
  const EditLine &l = e.lines[size_t(line)];
  int x = lineOrigin(dc, e, l);
  for (size_t p = l.start; p < l.end;) {
    size_t next = nextChar(e.text, p);
    int w = textWidth(dc, e, p, next);
    // The nearer edge wins: for a character 8 wide at x = 0, px 3 gives the position before it and
    // px 4 the one after.
    if (px < x + w / 2) return p;
    x += w;
    p = next;
  }
  return l.end;
}

size_t positionAt(Edit &e, HDC dc, POINT pt) {
  ensureLayout(e);
  // Division rounds towards zero, so y = -5 would give row 0. The explicit -1 lets a drag above
  // the window reach the line before the first visible one.
  int row = pt.y >= 0 ? pt.y / lineHeight(e) : -1;
  int line = e.multiLine() ? std::clamp(e.firstLine + row, 0, int(e.lines.size()) - 1) : 0;
  return positionInLine(e, dc, line, pt.x);
}

// With the page size set, the bar's last position is nMax - nPage + 1, which matches the clamp in
// setFirstLine: 100 lines with 10 visible end at 90.
void updateScrollBar(Edit &e) {
  if (!e.multiLine() || !(e.style() & WS_VSCROLL)) return;
  ensureLayout(e);
  // The bar stays on screen, disabled while the text fits: hiding it would clear WS_VSCROLL
  // and with it the bar for good.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, int(e.lines.size()) - 1,
                UINT(visibleLines(e)), e.firstLine, 0};
  SetScrollInfo(e.hwnd, SB_VERT, &si, TRUE);
}

void placeCaret(Edit &e) {
  // The caret is shared by the thread's windows, so a control without the focus must not move it.
  if (!e.focused) return;
  EditDC d(e);
  POINT p = positionOf(e, d.dc, e.caret);
  SetCaretPos(p.x, p.y);
}

void setFirstLine(Edit &e, int line) {
  ensureLayout(e);
  // Clamping here lets callers pass a line out of range, as scrollLines does for SB_BOTTOM.
  line = std::clamp(line, 0, std::max(0, int(e.lines.size()) - visibleLines(e)));
  if (line == e.firstLine) return;
  // Set before the calls below, since the scroll bar and the caret position are both computed from
  // it.
  e.firstLine = line;
  updateScrollBar(e);
  InvalidateRect(e.hwnd, nullptr, TRUE);
  placeCaret(e);
}

// Scrolls so that the caret is inside the client area.
void scrollToCaret(Edit &e) {
  EditDC d(e);
  ensureLayout(e);
  if (e.multiLine()) {
    int line = lineOf(e, e.caret);
    if (line < e.firstLine) setFirstLine(e, line);
    else if (line >= e.firstLine + visibleLines(e)) setFirstLine(e, line - visibleLines(e) + 1);
  }
  // Wrapped text fits the width and needs no horizontal scrolling.
  if (e.multiLine() && !(e.style() & ES_AUTOHSCROLL)) return;
  RECT area = textArea(e);
  const EditLine &l = e.lines[size_t(lineOf(e, e.caret))];
  int x = textWidth(d.dc, e, l.start, e.caret);
  int room = area.right - area.left;
  int old = e.scrollX;
  // Scrolls a quarter of the width further than needed, so that typing at the edge does not scroll
  // on each character. With room 100 and x 210, `scrollX` goes from 0 to 135 and the caret shows
  // at 75.
  if (x - e.scrollX > room - 1) e.scrollX = x - room + std::max(1, room / 4);
  // The same on the way back: x = 120 with `scrollX` 135 gives 95, leaving the caret at 25.
  if (x < e.scrollX) e.scrollX = std::max(0, x - room / 4);
  if (old != e.scrollX) InvalidateRect(e.hwnd, nullptr, TRUE);
}

// The caller passes the bounds from before the change; equal bounds need no repaint, though the
// caret may still have moved to the other end.
void selectionChanged(Edit &e, size_t oldStart, size_t oldEnd) {
  if (oldStart != e.selStart() || oldEnd != e.selEnd()) InvalidateRect(e.hwnd, nullptr, FALSE);
  scrollToCaret(e);
  placeCaret(e);
}

// `anchor` is the end that stays and `caret` the end that moves, in either order. Offsets past the
// text are capped. `wantedX` is left to the callers.
void setSelection(Edit &e, size_t anchor, size_t caret) {
  size_t oldStart = e.selStart(), oldEnd = e.selEnd();
  e.anchor = std::min(anchor, e.text.size());
  e.caret = std::min(caret, e.text.size());
  selectionChanged(e, oldStart, oldEnd);
}

// The window record keeps what the control shows, for GetWindowText's callers inside the
// platform (the dump); WM_GETTEXT answers from the control's own text.
void syncWindowText(Edit &e) {
  std::string shown = shownText(e, 0, e.text.size());
  // Goes straight to the default procedure; sending WM_SETTEXT to the window would come back
  // through editProc and reset the text. For a password only the mask is stored.
  DefWindowProcA(e.hwnd, WM_SETTEXT, 0, LPARAM(shown.c_str()));
}

// Common end of each edit. The caller must already have set text, anchor and caret, because the
// layout and scrolling here read them. EN_UPDATE goes out before the repaint is requested,
// EN_CHANGE after everything is settled.
void textChanged(Edit &e) {
  syncWindowText(e);
  e.layoutValid = false;
  e.modified = true;
  ensureLayout(e);
  // The edit may have removed the lines that were at the top of the view.
  e.firstLine = std::clamp(e.firstLine, 0, std::max(0, int(e.lines.size()) - 1));
  notifyParent(e.hwnd, EN_UPDATE);
  updateScrollBar(e);
  InvalidateRect(e.hwnd, nullptr, TRUE);
  scrollToCaret(e);
  placeCaret(e);
  notifyParent(e.hwnd, EN_CHANGE);
}

std::string filtered(const Edit &e, std::string s) {
  DWORD style = e.style();
  // A single-line control drops line breaks, so "a\r\nb" becomes "ab".
  if (!e.multiLine()) s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }), s.end());
  for (char &c : s) {
    // The cast matters: toupper and tolower are undefined for negative char values.
    if (style & ES_UPPERCASE) c = char(toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = char(tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

// Replaces the selection; false when nothing could change.
bool replaceSelection(Edit &e, std::string insert, bool undoable) {
  insert = filtered(e, std::move(insert));
  size_t start = e.selStart(), end = e.selEnd();
  // Bytes that still fit once the selection is gone: limit 10, text 8 and selection 3 leave 5. The
  // inner min keeps the unsigned subtraction from wrapping when the text already exceeds the
  // limit.
  size_t room = e.limit - std::min(e.limit, e.text.size() - (end - start));
  if (insert.size() > room) {
    // The cut moves back off UTF-8 continuation bytes: "a" and a two-byte character with room 2
    // keeps only "a".
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(insert[cut]) & 0xC0) == 0x80) --cut;
    insert.resize(cut);
    notifyParent(e.hwnd, EN_MAXTEXT);
  }
  if (insert.empty() && start == end) return false;
  // A change that cannot be undone also ends the undo of earlier ones.
  e.canUndo = undoable;
  if (undoable) {
    // Saves the whole text before the change, together with the selection, which gives exactly one
    // level.
    e.undoText = e.text;
    e.undoAnchor = e.anchor;
    e.undoCaret = e.caret;
  }
  e.text.replace(start, end - start, insert);
  e.anchor = e.caret = start + insert.size();
  e.wantedX = -1;
  textChanged(e);
  return true;
}

// Swapping keeps the present state as the next one to restore, so a second undo brings the change
// back.
void undo(Edit &e) {
  if (!e.canUndo) return;
  std::swap(e.text, e.undoText);
  std::swap(e.anchor, e.undoAnchor);
  std::swap(e.caret, e.undoCaret);
  textChanged(e);
}

void copy(Edit &e) {
  // Password text must not reach the clipboard.
  if (e.passwordChar || e.selStart() == e.selEnd()) return;
  std::string s = e.text.substr(e.selStart(), e.selEnd() - e.selStart());
  if (!OpenClipboard(e.hwnd)) return;
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  if (h) {
    memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    // The clipboard takes over the memory block, so it is not freed here.
    SetClipboardData(CF_TEXT, h);
  }
  CloseClipboard();
}

void paste(Edit &e) {
  if (e.readOnly() || !OpenClipboard(e.hwnd)) return;
  std::string s;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    // The length is bounded by the block's size, since another program's data may lack a
    // terminator. The copy is needed because the pointer holds only while the block is locked.
    if (const char *p = static_cast<const char *>(GlobalLock(h))) s.assign(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
  }
  // Closed before the text changes, as the notifications sent then can run parent code that uses
  // the clipboard.
  CloseClipboard();
  if (!s.empty()) replaceSelection(e, s, true);
}

void cut(Edit &e) {
  // The password test is needed here too: copy would refuse, but the deletion after it would still
  // go ahead.
  if (e.readOnly() || e.passwordChar) return;
  copy(e);
  replaceSelection(e, "", true);
}

size_t lineStart(Edit &e, size_t pos) { return e.lines[size_t(lineOf(e, pos))].start; }
size_t lineEnd(Edit &e, size_t pos) { return e.lines[size_t(lineOf(e, pos))].end; }

// The position one line up or down (by `lines`) at the x the caret keeps.
size_t verticalMove(Edit &e, int lines) {
  EditDC d(e);
  // The x is recorded at the first vertical move and kept for the following ones, so passing
  // through a short line does not lose the column. -1 means none is recorded.
  if (e.wantedX < 0) e.wantedX = positionOf(e, d.dc, e.caret).x;
  int target = std::clamp(lineOf(e, e.caret) + lines, 0, int(e.lines.size()) - 1);
  return positionInLine(e, d.dc, target, e.wantedX);
}

// With `extend` the anchor stays and the selection grows; otherwise both ends move to `to`. The
// kept x survives, whereas the other caret keys reset it.
void moveCaret(Edit &e, size_t to, bool extend) {
  int keep = e.wantedX;
  setSelection(e, extend ? e.anchor : to, to);
  e.wantedX = keep;
}

// True means the key is used up; false lets editProc pass it to the default procedure.
bool keyDown(Edit &e, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  ensureLayout(e);
  const std::string &t = e.text;
  size_t pos = e.caret;
  switch (key) {
    case VK_LEFT:
      // Without Shift an arrow key first collapses a selection to its edge: for 2 to 5, Left goes
      // to 2 and Right to 5.
      if (!shift && e.selStart() != e.selEnd()) pos = e.selStart();
      else pos = ctrl ? prevWord(t, pos) : prevChar(t, pos);
      break;
    case VK_RIGHT:
      if (!shift && e.selStart() != e.selEnd()) pos = e.selEnd();
      else pos = ctrl ? nextWord(t, pos) : nextChar(t, pos);
      break;
    case VK_UP:
      // In a single line Up and Down act as Left and Right, with the same Shift and Ctrl handling.
      if (!e.multiLine()) return keyDown(e, VK_LEFT);
      moveCaret(e, verticalMove(e, -1), shift);
      return true;
    case VK_DOWN:
      if (!e.multiLine()) return keyDown(e, VK_RIGHT);
      moveCaret(e, verticalMove(e, 1), shift);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      if (!e.multiLine()) return false;
      moveCaret(e, verticalMove(e, key == VK_PRIOR ? -visibleLines(e) : visibleLines(e)), shift);
      return true;
    case VK_HOME: pos = (ctrl || !e.multiLine()) ? 0 : lineStart(e, pos); break;
    case VK_END: pos = (ctrl || !e.multiLine()) ? t.size() : lineEnd(e, pos); break;
    case VK_DELETE:
      if (e.readOnly()) return true;
      if (shift) {
        cut(e);
      } else {
        // With nothing selected, the next character is selected and then deleted as a selection.
        // The undo state is saved after that, so undo brings the character back selected.
        if (e.selStart() == e.selEnd()) {
          e.anchor = e.caret;
          e.caret = nextChar(t, e.caret);
        }
        replaceSelection(e, "", true);
      }
      return true;
    case VK_INSERT:
      if (ctrl) copy(e);
      else if (shift) paste(e);
      return true;
    default: return false;
  }
  e.wantedX = -1;
  setSelection(e, shift ? e.anchor : pos, pos);
  return true;
}

void charInput(Edit &e, WPARAM wp) {
  char c = char(wp);
  // These codes come before the read-only test so that select all and copy work in a read-only
  // control; paste and cut test for it themselves.
  switch (c) {
    case 0x01: setSelection(e, 0, e.text.size()); return;  // Ctrl+A
    case 0x03: copy(e); return;                               // Ctrl+C
    case 0x16: paste(e); return;                              // Ctrl+V
    case 0x18: cut(e); return;                                // Ctrl+X
    case 0x1A: undo(e); return;                               // Ctrl+Z
  }
  if (e.readOnly()) return;
  if (c == '\b') {
    if (e.selStart() == e.selEnd()) {
      // Backspace selects the character before the caret, and the replacement below removes it.
      e.anchor = prevChar(e.text, e.caret);
    }
    replaceSelection(e, "", true);
    return;
  }
  if (c == '\r' || c == '\n') {
    if (e.multiLine()) replaceSelection(e, "\r\n", true);
    return;
  }
  if (c == '\t' && !e.multiLine()) return;
  if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return;
  // Applies to typed characters; pasted text does not come through here.
  if ((e.style() & ES_NUMBER) && !(c >= '0' && c <= '9')) {
    MessageBeep(0);
    return;
  }
  replaceSelection(e, std::string(1, c), true);
}

void paintLine(Edit &e, HDC dc, const EditLine &l, int y, COLORREF textColor, bool showSelection) {
  int x = lineOrigin(dc, e, l);
  // Clamping cuts the selection to this line: for a line from 10 to 20, a selection of 5 to 15
  // gives 10 to 15, and one of 25 to 30 collapses to an empty range at 20.
  size_t s = std::clamp(e.selStart(), l.start, l.end), t = std::clamp(e.selEnd(), l.start, l.end);
  if (!showSelection) s = t = l.start;
  std::string before = shownText(e, l.start, s), selected = shownText(e, s, t), after = shownText(e, t, l.end);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  TextOutA(dc, x, y, before.c_str(), int(before.size()));
  x += textWidth(dc, e, l.start, s);
  if (!selected.empty()) {
    int w = textWidth(dc, e, s, t);
    RECT sel{x, y, x + w, y + lineHeight(e)};
    // Text is drawn transparently, so the highlight has to be filled in first.
    FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, x, y, selected.c_str(), int(selected.size()));
    SetTextColor(dc, textColor);
    x += w;
  }
  TextOutA(dc, x, y, after.c_str(), int(after.size()));
}

void paint(Edit &e, HDC dc) {
  ensureLayout(e);
  bool grey = e.readOnly() || !IsWindowEnabled(e.hwnd);
  // Comes before the text colour is read below, so that a colour set on the DC during this call is
  // used.
  HBRUSH brush = controlColor(e.hwnd, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT rc;
  GetClientRect(e.hwnd, &rc);
  // Fills the whole client area, because WM_ERASEBKGND reports the background as done without
  // painting.
  FillRect(dc, &rc, brush);
  HGDIOBJ old = SelectObject(dc, e.font ? e.font : defaultGuiFont());
  COLORREF color = IsWindowEnabled(e.hwnd) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  bool showSelection = e.focused || (e.style() & ES_NOHIDESEL);
  RECT clip = textArea(e);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  int first = e.multiLine() ? e.firstLine : 0;
  // One line more than fits whole, so that a line cut off at the bottom edge is painted too.
  int last = e.multiLine() ? std::min(int(e.lines.size()) - 1, first + visibleLines(e)) : 0;
  for (int i = first; i <= last; ++i) paintLine(e, dc, e.lines[size_t(i)], lineTop(e, i), color, showSelection);
  SelectObject(dc, old);
}

// Replaces everything and resets selection, scrolling, undo and the modified flag. It notifies
// nobody, so creation can use it as well; WM_SETTEXT sends the notifications itself. Null counts
// as empty text.
void setText(Edit &e, const char *text) {
  e.text = filtered(e, text ? text : "");
  if (e.text.size() > e.limit && !e.multiLine()) e.text.resize(e.limit);
  e.anchor = e.caret = 0;
  e.scrollX = 0;
  e.firstLine = 0;
  e.canUndo = false;
  e.layoutValid = false;
  ensureLayout(e);
  updateScrollBar(e);
  InvalidateRect(e.hwnd, nullptr, TRUE);
  placeCaret(e);
  e.modified = false;
}

void mouseDown(Edit &e, LPARAM lp, bool extend) {
  // Focus comes first: placeCaret does nothing until focusChanged has set `focused`.
  if (GetFocus() != e.hwnd) SetFocus(e.hwnd);
  EditDC d(e);
  size_t pos = positionAt(e, d.dc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  e.wantedX = -1;
  setSelection(e, extend ? e.anchor : pos, pos);
  e.mouseSelecting = true;
  // Capture keeps mouse moves coming while the pointer is outside the window, which selecting by
  // dragging depends on.
  SetCapture(e.hwnd);
}

void mouseMove(Edit &e, LPARAM lp) {
  if (!e.mouseSelecting) return;
  EditDC d(e);
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  setSelection(e, e.anchor, positionAt(e, d.dc, pt));
  dragMovedTo(e.hwnd, pt);
}

// Runs on button release and again for the WM_CAPTURECHANGED that ReleaseCapture causes, so it
// must stay harmless when repeated.
void endMouseSelection(Edit &e) {
  e.mouseSelecting = false;
  endDragScroll(e.hwnd);
}

void selectWordAt(Edit &e, LPARAM lp) {
  EditDC d(e);
  size_t pos = positionAt(e, d.dc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  // Steps one character on before searching back; from a word's first letter the search would
  // otherwise find the word before it.
  size_t start = prevWord(e.text, nextChar(e.text, pos));
  size_t end = nextWord(e.text, start);
  setSelection(e, start, end);
}

void focusChanged(Edit &e, bool focused) {
  // Set before placeCaret, which returns at once for an unfocused control. The caret must also
  // exist before it is placed and shown.
  e.focused = focused;
  if (focused) {
    CreateCaret(e.hwnd, nullptr, 1, lineHeight(e));
    placeCaret(e);
    ShowCaret(e.hwnd);
  } else {
    DestroyCaret();
  }
  // The selection highlight depends on the focus unless ES_NOHIDESEL is set.
  InvalidateRect(e.hwnd, nullptr, FALSE);
  notifyParent(e.hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

UINT dialogCode(Edit &e, LPARAM lp) {
  UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  auto *msg = reinterpret_cast<const MSG *>(lp);
  // `lp` may be null when no particular message is asked about. Return is claimed only for a
  // writable multi-line control with ES_WANTRETURN; otherwise the dialog may use it for its
  // default button.
  if (e.multiLine() && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !e.readOnly() &&
      (e.style() & ES_WANTRETURN))
    code |= DLGC_WANTALLKEYS;
  return code;
}

void scrollLines(Edit &e, WORD code) {
  // A page keeps one line of overlap: 10 visible lines scroll by 9.
  int page = std::max(1, visibleLines(e) - 1);
  switch (code) {
    case SB_LINEUP: setFirstLine(e, e.firstLine - 1); break;
    case SB_LINEDOWN: setFirstLine(e, e.firstLine + 1); break;
    case SB_PAGEUP: setFirstLine(e, e.firstLine - page); break;
    case SB_PAGEDOWN: setFirstLine(e, e.firstLine + page); break;
    case SB_TOP: setFirstLine(e, 0); break;
    case SB_BOTTOM: setFirstLine(e, int(e.lines.size())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // Asks for the position because the scroll message itself carries only 16 bits of it.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(e.hwnd, SB_VERT, &si);
      setFirstLine(e, si.nTrackPos);
      break;
    }
  }
}

LRESULT getLine(Edit &e, int line, LPARAM lp) {
  ensureLayout(e);
  if (!lp || line < 0 || line >= int(e.lines.size())) return 0;
  // The caller puts the buffer's size in its first two bytes, so it must be read before the text
  // overwrites it. No terminator is written.
  WORD size;
  memcpy(&size, reinterpret_cast<void *>(lp), sizeof size);
  const EditLine &l = e.lines[size_t(line)];
  size_t n = std::min(size_t(size), l.end - l.start);
  memcpy(reinterpret_cast<char *>(lp), e.text.c_str() + l.start, n);
  return LRESULT(n);
}

LRESULT editMessage(Edit &e, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case EM_GETSEL:
      if (wp) *reinterpret_cast<DWORD *>(wp) = DWORD(e.selStart());
      if (lp) *reinterpret_cast<DWORD *>(lp) = DWORD(e.selEnd());
      // Each half of the result holds 16 bits and is capped at 0xFFFF; the pointers above receive
      // the full offsets.
      return MAKELRESULT(std::min<size_t>(e.selStart(), 0xFFFF), std::min<size_t>(e.selEnd(), 0xFFFF));
    case EM_SETSEL: {
      // Going through int makes a 32-bit -1 negative however the caller widened it.
      long from = long(int(wp)), to = long(int(lp));
      if (from < 0) {
        setSelection(e, e.caret, e.caret);  // -1 removes the selection
        return 0;
      }
      // A negative end means the end of the text, so 0 and -1 select everything. The loops below
      // move offsets back to the start of a UTF-8 character.
      size_t a = std::min(size_t(from), e.text.size()), b = to < 0 ? e.text.size() : std::min(size_t(to), e.text.size());
      while (a > 0 && a < e.text.size() && (static_cast<unsigned char>(e.text[a]) & 0xC0) == 0x80) --a;
      while (b > 0 && b < e.text.size() && (static_cast<unsigned char>(e.text[b]) & 0xC0) == 0x80) --b;
      setSelection(e, a, b);
      return 0;
    }
    case EM_REPLACESEL:
      replaceSelection(e, lp ? reinterpret_cast<const char *>(lp) : "", wp != 0);
      return 0;
    case EM_LIMITTEXT:
      // 0 asks for the largest limit. Text already present is not shortened.
      e.limit = wp ? size_t(wp) : (e.multiLine() ? 0xFFFFFFFFu : 0x7FFFFFFEu);
      return 0;
    case EM_GETLIMITTEXT: return LRESULT(e.limit);
    case EM_GETLINECOUNT: ensureLayout(e); return LRESULT(e.lines.size());
    case EM_LINEINDEX: {
      ensureLayout(e);
      // A negative number asks for the line with the caret; one past the last line returns -1.
      int line = int(wp) < 0 ? lineOf(e, e.caret) : int(wp);
      return line < int(e.lines.size()) ? LRESULT(e.lines[size_t(line)].start) : -1;
    }
    case EM_LINELENGTH: {
      ensureLayout(e);
      if (int(wp) < 0) return 0;
      // The parameter is a character position, not a line number.
      const EditLine &l = e.lines[size_t(lineOf(e, std::min(size_t(wp), e.text.size())))];
      return LRESULT(l.end - l.start);
    }
    case EM_LINEFROMCHAR: return lineOf(e, int(wp) < 0 ? e.caret : std::min(size_t(wp), e.text.size()));
    case EM_GETFIRSTVISIBLELINE: return e.multiLine() ? e.firstLine : 0;
    case EM_GETLINE: return getLine(e, int(wp), lp);
    case EM_LINESCROLL:
      if (e.multiLine()) setFirstLine(e, e.firstLine + int(lp));
      return TRUE;
    case EM_SCROLL:
      scrollLines(e, LOWORD(wp));
      return MAKELRESULT(1, 1);
    case EM_SCROLLCARET: scrollToCaret(e); placeCaret(e); return TRUE;
    case EM_GETMODIFY: return e.modified;
    case EM_SETMODIFY: e.modified = wp != 0; return 0;
    case EM_CANUNDO: return e.canUndo;
    case EM_UNDO: undo(e); return TRUE;
    case EM_EMPTYUNDOBUFFER: e.canUndo = false; return 0;
    case EM_SETREADONLY: {
      LONG style = GetWindowLongA(e.hwnd, GWL_STYLE);
      SetWindowLongA(e.hwnd, GWL_STYLE, wp ? style | ES_READONLY : style & ~ES_READONLY);
      InvalidateRect(e.hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      e.passwordChar = char(wp);
      // Mask and text differ in width, so lines have to be laid out again.
      e.layoutValid = false;
      InvalidateRect(e.hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(e.passwordChar);
    case EM_GETRECT:
      if (lp) *reinterpret_cast<RECT *>(lp) = textArea(e);
      return 0;
    case EM_POSFROMCHAR: {
      EditDC d(e);
      POINT p = positionOf(e, d.dc, std::min(size_t(wp), e.text.size()));
      return MAKELRESULT(p.x, p.y);
    }
    case EM_CHARFROMPOS: {
      EditDC d(e);
      size_t pos = positionAt(e, d.dc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return MAKELRESULT(pos, lineOf(e, pos));
    }
  }
  return DefWindowProcA(e.hwnd, msg, wp, lp);
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Edit *e = editOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto *state = new Edit;
      state->hwnd = hwnd;
      auto *cs = reinterpret_cast<CREATESTRUCTA *>(lp);
      if (cs->style & ES_PASSWORD) state->passwordChar = '*';
      if (cs->style & ES_MULTILINE) state->limit = 0xFFFFFFFFu;
      // Attached before the default procedure runs, so messages it sends to this window already
      // find the state.
      setControlState(hwnd, state);
      LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      setText(*state, cs->lpszName);
      syncWindowText(*state);
      return r;
    }
    case WM_NCDESTROY:
      delete e;
      // Cleared so that later messages take the path for a missing state instead of using the
      // deleted object.
      setControlState(hwnd, nullptr);
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
  if (!e) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg >= EM_GETSEL && msg <= EM_CHARFROMPOS) return editMessage(*e, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      // Painting over a visible caret would leave traces. Hiding is counted, so each HideCaret
      // needs its ShowCaret after EndPaint.
      if (e->focused) HideCaret(hwnd);
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(*e, dc);
      EndPaint(hwnd, &ps);
      if (e->focused) ShowCaret(hwnd);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(*e, HDC(wp));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT:
      setText(*e, reinterpret_cast<const char *>(lp));
      syncWindowText(*e);
      notifyParent(hwnd, EN_UPDATE);
      notifyParent(hwnd, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // `wp` counts the terminator: a value of 5 allows at most 4 bytes of text, cut between
      // characters.
      size_t n = kernel32::cutBetweenCharacters(e->text, size_t(wp) - 1);
      memcpy(reinterpret_cast<char *>(lp), e->text.c_str(), n);
      reinterpret_cast<char *>(lp)[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(e->text.size());
    case WM_SETFONT:
      e->font = HFONT(wp);
      e->layoutValid = false;
      if (e->focused) {
        // The caret's height follows the font, so it is created anew.
        CreateCaret(hwnd, nullptr, 1, lineHeight(*e));
        placeCaret(*e);
        ShowCaret(hwnd);
      }
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return LRESULT(e->font);
    case WM_SIZE:
      // The wrap width comes from the client area, so a new size can move the line breaks.
      e->layoutValid = false;
      updateScrollBar(*e);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      focusChanged(*e, true);
      return 0;
    case WM_KILLFOCUS:
      focusChanged(*e, false);
      return 0;
    case WM_GETDLGCODE:
      return dialogCode(*e, lp);
    case WM_KEYDOWN:
      if (keyDown(*e, wp)) return 0;
      break;
    case WM_CHAR:
      charInput(*e, wp);
      return 0;
    case WM_LBUTTONDOWN:
      mouseDown(*e, lp, (wp & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      selectWordAt(*e, lp);
      return 0;
    case WM_MOUSEMOVE:
      mouseMove(*e, lp);
      return 0;
    case WM_LBUTTONUP:
      if (e->mouseSelecting) {
        // Ends the selection before the capture is given up, so `mouseSelecting` is already false
        // when WM_CAPTURECHANGED arrives.
        endMouseSelection(*e);
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      endMouseSelection(*e);
      return 0;
    case WM_VSCROLL:
      scrollLines(*e, LOWORD(wp));
      return 0;
    case WM_MOUSEWHEEL:
      // Three lines per full wheel step: a delta of 120 moves up 3 and -120 down 3, while a
      // smaller delta divides to 0.
      if (e->multiLine()) setFirstLine(*e, e->firstLine - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
      return 0;
    case WM_CUT: cut(*e); return 0;
    case WM_COPY: copy(*e); return 0;
    case WM_PASTE: paste(*e); return 0;
    case WM_CLEAR:
      if (!e->readOnly()) replaceSelection(*e, "", true);
      return 0;
    case WM_UNDO: undo(*e); return TRUE;
    case WM_CONTEXTMENU:
      showEditMenu(*e, lp);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void dumpEdit(HWND hwnd, std::vector<std::string> &lines) {
  Edit *e = editOf(hwnd);
  if (!e) return;
  // The offsets count bytes of the real text, also for a password field.
  lines.push_back("sel=" + std::to_string(e->selStart()) + "," + std::to_string(e->selEnd()) +
                  (e->readOnly() ? " [readonly]" : ""));
}

}  // namespace

// CS_DBLCLKS is needed to receive WM_LBUTTONDBLCLK, which selects a word.
void registerEditClass() { registerControlClass("Edit", editProc, CS_DBLCLKS, IDC_IBEAM, dumpEdit); }

}  // namespace user32
