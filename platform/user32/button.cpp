// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#include "user32/control_classes.h"
#include "user32/control_util.h"

namespace user32 {
namespace {

// The state kept for each button window. The low two bits of the state field hold the check value,
// 0 to 2, and the pushed and focus bits lie above them, so the check is read and replaced through
// the mask 3.
struct ButtonState {
  UINT state = BST_UNCHECKED;  // check bits, BST_PUSHED, BST_FOCUS
  HFONT font = nullptr;
  bool mouseDown = false;  // the left button went down on us and we hold the capture
  // Space went down here and its release will click; losing the focus cancels it.
  bool spaceDown = false;
};

DWORD buttonType(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool isCheckable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
         type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}
bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool isOwnerDrawn(HWND hwnd) { return buttonType(hwnd) == BS_OWNERDRAW; }

// The button type of the window taking the focus, or a value no button has.
DWORD focusType(HWND next) {
  // A longer class name is cut to fit, and what is left is still too long to equal "Button".
  char cls[16];
  if (!next || !GetClassNameA(next, cls, sizeof cls) || lstrcmpiA(cls, "Button") != 0) return BS_TYPEMASK;
  return buttonType(next);
}

void setCheck(HWND hwnd, ButtonState &s, UINT check) {
  DWORD type = buttonType(hwnd);
  if (!isCheckable(type)) return;
  // Values a button cannot show become checked: indeterminate on a two-state box, or 5 on any of
  // them.
  if (check > BST_INDETERMINATE || (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
    check = BST_CHECKED;
  // An unchanged value stops here, before any style change or repaint.
  if ((s.state & 3) == check) return;
  s.state = (s.state & ~3u) | check;
  // A checked radio button is the tab stop of its group.
  if (isRadio(type)) {
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    SetWindowLongA(hwnd, GWL_STYLE, check ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Checks one radio button and clears the others of its group. The group walk wraps round, so it
// ends on coming back to the start. The change goes by message because each button holds its own
// state, and the others are cleared first so that two are never checked at once.
void checkRadioInGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other && other != hwnd;
       other = GetNextDlgGroupItem(parent, other, FALSE)) {
    if (SendMessageA(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// Carries out a completed click. Only the automatic types change their own check; for the rest the
// parent decides. The notification comes last so that the parent reads the new check, and since
// its handler may destroy the button, callers must not touch the state afterwards.
void click(HWND hwnd, ButtonState &s) {
  switch (buttonType(hwnd)) {
    case BS_AUTOCHECKBOX: setCheck(hwnd, s, (s.state & 3) ? BST_UNCHECKED : BST_CHECKED); break;
    // The check cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: setCheck(hwnd, s, ((s.state & 3) + 1) % 3); break;
    case BS_AUTORADIOBUTTON: checkRadioInGroup(hwnd); break;
  }
  notifyParent(hwnd, BN_CLICKED);
}

// An owner-drawn button leaves all its drawing to the parent, told what changed: the whole
// button on WM_PAINT, the pressed state or the focus as they change.
void sendDrawItem(HWND hwnd, const ButtonState &s, HDC dc, UINT action) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID(hwnd));
  item.itemAction = action;
  if (s.state & BST_PUSHED) item.itemState |= ODS_SELECTED;
  if (s.state & BST_FOCUS) item.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd)) item.itemState |= ODS_DISABLED;
  item.hwndItem = hwnd;
  item.hDC = dc;
  GetClientRect(hwnd, &item.rcItem);
  HWND parent = GetParent(hwnd);
  // The message is sent, not posted, so the structure on the stack is still alive while the parent
  // draws.
  if (parent) SendMessageA(parent, WM_DRAWITEM, WPARAM(item.CtlID), LPARAM(&item));
}

// Draws at once instead of waiting for WM_PAINT, which would report the whole button and not what
// changed. A hidden button is skipped.
void drawChange(HWND hwnd, const ButtonState &s, UINT action) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  sendDrawItem(hwnd, s, dc, action);
  ReleaseDC(hwnd, dc);
}

void setPushed(HWND hwnd, ButtonState &s, bool pushed) {
  // Repeated calls with the same value, as from mouse moves or a held key, cause no redraw.
  if (bool(s.state & BST_PUSHED) == pushed) return;
  s.state = pushed ? s.state | BST_PUSHED : s.state & ~BST_PUSHED;
  if (isOwnerDrawn(hwnd)) drawChange(hwnd, s, ODA_SELECT);
  else InvalidateRect(hwnd, nullptr, FALSE);
}

// Draws the text in the colour already set, but a disabled label looks engraved: a highlight copy
// one pixel down and to the right, then the grey text over it. The order matters, as the grey must
// end on top.
void drawLabel(HWND hwnd, HDC dc, RECT rc, UINT format) {
  std::string text = windowText(hwnd);
  if (!IsWindowEnabled(hwnd)) {
    RECT shifted = rc;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text.c_str(), int(text.size()), &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawTextA(dc, text.c_str(), int(text.size()), &rc, format);
}

void paintPush(HWND hwnd, ButtonState &s, HDC dc, RECT rc) {
  bool isDefault = buttonType(hwnd) == BS_DEFPUSHBUTTON;
  bool pushed = s.state & BST_PUSHED;
  FillRect(dc, &rc, controlColor(hwnd, dc, WM_CTLCOLORBTN));
  if (isDefault || (s.state & BST_FOCUS)) {
    FrameRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // The black frame takes one pixel on each side, so everything drawn later uses the smaller
    // rectangle.
    InflateRect(&rc, -1, -1);
  }
  // A framed button shows the press as a flat shadow line; one without the frame gets the sunken
  // edge instead.
  if (pushed && (isDefault || (s.state & BST_FOCUS))) {
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT face = rc;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  }
  RECT text = rc;
  if (pushed) OffsetRect(&text, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  drawLabel(hwnd, dc, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (s.state & BST_FOCUS) {
    RECT focus = rc;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void paintCheck(HWND hwnd, ButtonState &s, HDC dc, RECT rc, bool radio) {
  FillRect(dc, &rc, controlColor(hwnd, dc, WM_CTLCOLORSTATIC));
  const int box = 13;
  // The box is centred by height: in a client area 21 high it spans 4 to 17. The text then starts
  // four pixels right of it, at 17.
  RECT mark{rc.left, (rc.top + rc.bottom - box) / 2, rc.left + box, (rc.top + rc.bottom - box) / 2 + box};
  UINT state = radio ? DFCS_BUTTONRADIO : ((s.state & 3) == BST_INDETERMINATE ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK);
  if (s.state & 3) state |= DFCS_CHECKED;
  if (s.state & BST_PUSHED) state |= DFCS_PUSHED;
  if (!IsWindowEnabled(hwnd)) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &mark, DFC_BUTTON, state);
  RECT text{rc.left + box + 4, rc.top, rc.right, rc.bottom};
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  drawLabel(hwnd, dc, text, format);
  if (s.state & BST_FOCUS) {
    std::string label = windowText(hwnd);
    RECT focus = text;
    // Measuring shrinks the rectangle to the text but leaves it at the top, whereas the label is
    // drawn centred. The next lines move it to match: with a height of 13 in an area of 21 it
    // spans 4 to 17, and 3 to 18 once widened.
    DrawTextA(dc, label.c_str(), int(label.size()), &focus, format | DT_CALCRECT);
    int height = focus.bottom - focus.top;
    focus.top = (rc.top + rc.bottom - height) / 2;
    focus.bottom = focus.top + height;
    InflateRect(&focus, 1, 1);
    // A long or tall label must not push the focus mark outside the client area.
    IntersectRect(&focus, &focus, &rc);
    DrawFocusRect(dc, &focus);
  }
}

void paintGroup(HWND hwnd, HDC dc, RECT rc) {
  HBRUSH brush = controlColor(hwnd, dc, WM_CTLCOLORSTATIC);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  RECT frame = rc;
  // The frame's top line runs through the middle of the label: for text 16 high it lies at 8.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::string label = windowText(hwnd);
  if (label.empty()) return;
  RECT text{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
  // The rectangle is first measured, so that the gap cleared below covers the label and two pixels
  // on each side, not the whole top line. The gap must be filled after the frame is drawn and
  // before the text.
  DrawTextA(dc, label.c_str(), int(label.size()), &text, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  RECT gap = text;
  InflateRect(&gap, 2, 0);
  FillRect(dc, &gap, brush);
  SetBkMode(dc, TRANSPARENT);
  drawLabel(hwnd, dc, text, DT_LEFT | DT_SINGLELINE);
}

void paint(HWND hwnd, ButtonState &s, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  HGDIOBJ oldFont = SelectObject(dc, s.font ? s.font : defaultGuiFont());
  DWORD type = buttonType(hwnd);
  if (type == BS_OWNERDRAW) sendDrawItem(hwnd, s, dc, ODA_DRAWENTIRE);
  else if (type == BS_GROUPBOX) paintGroup(hwnd, dc, rc);
  else if (isCheckable(type)) paintCheck(hwnd, s, dc, rc, isRadio(type));
  else paintPush(hwnd, s, dc, rc);
  // The caller's device context gets its font back, so the button's font is not left selected in
  // it.
  SelectObject(dc, oldFont);
}

// In a dialog the focused push button shows as the default one; the dialog's own default
// button takes the look back when the focus leaves push buttons.
void showAsDefault(HWND button, bool focused) {
  HWND dialog = GetParent(button);
  LRESULT def = dialog ? SendMessageA(dialog, DM_GETDEFID, 0, 0) : 0;
  // A parent that is no dialog normally answers 0, which lacks this mark, so its buttons keep
  // their styles.
  if (HIWORD(def) != DC_HASDEFID) return;
  HWND original = GetDlgItem(dialog, LOWORD(def));
  if (original == button) return;
  // Only the styles are swapped; the dialog's default id stays. If the default is button 1 and
  // button 2 gets the focus, 2 takes the default look and 1 becomes plain, and the reverse happens
  // on the way out.
  SendMessageA(button, BM_SETSTYLE, focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  if (original) SendMessageA(original, BM_SETSTYLE, focused ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
}

UINT dialogCode(HWND hwnd) {
  DWORD type = buttonType(hwnd);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  // The group walk of the radio buttons relies on this flag to tell which neighbours to clear.
  if (isRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

void dumpButton(HWND hwnd, std::vector<std::string> &lines) {
  if (!isCheckable(buttonType(hwnd))) return;
  UINT check = UINT(SendMessageA(hwnd, BM_GETCHECK, 0, 0));
  // Any check other than checked or unchecked is indeterminate and prints as [-].
  lines.push_back(dumpQuoted(windowText(hwnd)) + (check == BST_CHECKED ? " [x]" : check ? " [-]" : " [ ]"));
}

bool cursorInside(HWND hwnd, LPARAM lp) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The coordinates are signed: with the mouse captured, a point left of or above the button is
  // negative and must count as outside.
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  return PtInRect(&rc, pt);
}

// Messages pass through the shared state handling first, then the shared painting and font
// handling, and only then the switch. Until the state exists, or once it is gone, messages go to
// the default procedure. Cases that break also end there.
LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result;
  if (manageControlState<ButtonState>(hwnd, msg, wp, lp, result)) return result;
  auto *s = controlState<ButtonState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wp, lp);
  if (paintedControlMessage(hwnd, s->font, msg, wp, lp, [&](HDC dc) { paint(hwnd, *s, dc); }, result)) return result;
  switch (msg) {
    case WM_GETDLGCODE:
      return dialogCode(hwnd);
    case WM_NCHITTEST:
      // Mouse input passes through a group box, so the controls it surrounds can be reached.
      if (buttonType(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
      if (isPush(buttonType(hwnd))) showAsDefault(hwnd, true);
      s->state |= BST_FOCUS;
      if (isOwnerDrawn(hwnd)) drawChange(hwnd, *s, ODA_FOCUS);
      else InvalidateRect(hwnd, nullptr, FALSE);
      if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) notifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // The window taking the focus may be null, which counts as no push button. When another push
      // button takes it, the dialog's default is not restored; this button merely becomes plain.
      if (isPush(buttonType(hwnd)) && !isPush(focusType(HWND(wp)))) showAsDefault(hwnd, false);
      else if (isPush(buttonType(hwnd))) SendMessageA(hwnd, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      // Forgetting the key here means that releasing Space later, after the focus has left, does
      // not click.
      s->spaceDown = false;
      setPushed(hwnd, *s, false);
      s->state &= ~BST_FOCUS;
      // The flag is left set: releasing the capture sends WM_CAPTURECHANGED, which clears it.
      if (s->mouseDown) ReleaseCapture();
      if (isOwnerDrawn(hwnd)) drawChange(hwnd, *s, ODA_FOCUS);
      else InvalidateRect(hwnd, nullptr, FALSE);
      if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) notifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (buttonType(hwnd) == BS_GROUPBOX) return 0;
      // The focus moves first, because a button losing it may release the capture; taking the
      // capture before that could lose it again.
      SetFocus(hwnd);
      SetCapture(hwnd);
      s->mouseDown = true;
      setPushed(hwnd, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button lets it spring up and dragging back presses it again, as long as
      // the button is held.
      if (s->mouseDown) setPushed(hwnd, *s, cursorInside(hwnd, lp));
      return 0;
    case WM_LBUTTONUP:
      if (!s->mouseDown) return 0;
      // Cleared before the capture is released, so that WM_CAPTURECHANGED finds nothing left to
      // cancel.
      s->mouseDown = false;
      setPushed(hwnd, *s, false);
      ReleaseCapture();
      // Releasing outside the button abandons the click.
      if (cursorInside(hwnd, lp)) click(hwnd, *s);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture during the press, so the press ends without a click.
      if (s->mouseDown) {
        s->mouseDown = false;
        setPushed(hwnd, *s, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && buttonType(hwnd) != BS_GROUPBOX) {
        s->spaceDown = true;
        setPushed(hwnd, *s, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      // Without the flag, a Space pressed elsewhere and released after the focus arrived would
      // click the button.
      if (wp == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        setPushed(hwnd, *s, false);
        click(hwnd, *s);
        return 0;
      }
      break;
    case WM_CHAR:
      // The key messages have already done the work, so the character is swallowed.
      if (wp == ' ') return 0;
      break;
    case BM_GETCHECK:
      return isCheckable(buttonType(hwnd)) ? s->state & 3 : 0;
    case BM_SETCHECK:
      setCheck(hwnd, *s, UINT(wp));
      return 0;
    case BM_GETSTATE:
      return s->state;
    case BM_SETSTATE:
      setPushed(hwnd, *s, wp != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      // Only the low 16 bits, which hold the button styles, are replaced. The window styles above
      // them, such as WS_TABSTOP and WS_VISIBLE, survive.
      SetWindowLongA(hwnd, GWL_STYLE, (style & ~0xFFFFL) | LONG(wp & 0xFFFF));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (!IsWindowEnabled(hwnd)) return 0;
      // A zero position is the client area's top left corner, which lies inside any button with a
      // size, so the release counts as a click. Going through the mouse messages also moves the
      // focus, as a real click does.
      SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void registerButtonClass() {
  // With CS_DBLCLKS the second of two quick presses arrives as a double click; the procedure
  // treats it as a plain press, so both count.
  registerControlClass("Button", buttonProc, CS_DBLCLKS, IDC_ARROW, dumpButton);
}

}  // namespace user32
