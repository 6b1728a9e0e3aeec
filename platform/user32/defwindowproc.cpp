// DefWindowProcA: the default handling of every message a window does not handle itself.
#include <algorithm>
#include <cstring>

#include "kernel32/utf8_cut.h"
#include "user32/cursors.h"
#include "user32/dispatch.h"
#include "user32/focus.h"
#include "user32/geometry.h"
#include "user32/input.h"
#include "user32/nonclient.h"
#include "user32/painting.h"
#include "user32/scrollbars.h"
#include "user32/sizemove.h"
#include "user32/window_tree.h"

using namespace user32;

namespace {

// A child asks its parent first, and a non-zero answer settles the cursor; the shapes below apply
// only when no parent took the message.
LRESULT setCursorFor(Window *w, LRESULT hit, UINT mouseMessage) {
  if (w->parent && (w->style & WS_CHILD)) {
    if (send(w->parent, WM_SETCURSOR, WPARAM(w->handle), MAKELPARAM(WORD(hit), WORD(mouseMessage)))) return TRUE;
  }
  LPCSTR shape = IDC_ARROW;
  switch (SHORT(hit)) {
    case HTCLIENT:
      if (w->cls->info.hCursor) {
        SetCursor(w->cls->info.hCursor);
        return TRUE;
      }
      // With no class cursor, FALSE reports that nothing was set, and the current cursor stays.
      return FALSE;
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    case HTERROR:
      if (mouseMessage == WM_LBUTTONDOWN) MessageBeep(0);
      break;
  }
  SetCursor(LoadCursorA(nullptr, shape));
  return TRUE;
}

HBRUSH classBrush(Window *w) {
  HBRUSH b = w->cls->info.hbrBackground;
  ULONG_PTR value = ULONG_PTR(b);
  // A class may give a system colour index plus one instead of a brush handle, which leaves zero
  // free to mean no brush: COLOR_WINDOW + 1 is 6 and gives the brush of colour 5.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(int(value - 1));
  return b;
}

LRESULT eraseBackground(Window *w, HDC dc) {
  HBRUSH brush = classBrush(w);
  // Answering 0 tells the sender that the background is still unerased, which BeginPaint reports
  // in fErase.
  if (!brush) return 0;
  RECT r;
  GetClipBox(dc, &r);
  FillRect(dc, &r, brush);
  return 1;
}

// Reached when a parent leaves a WM_CTLCOLOR* message to the default, so the control still gets
// colours and a brush. The brushes are shared system ones that the caller must not delete.
LRESULT controlColor(UINT message, HDC dc) {
  bool editLike = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  if (message == WM_CTLCOLORSCROLLBAR) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return LRESULT(GetSysColorBrush(COLOR_SCROLLBAR));
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(editLike ? COLOR_WINDOW : COLOR_BTNFACE));
  return LRESULT(GetSysColorBrush(editLike ? COLOR_WINDOW : COLOR_BTNFACE));
}

LRESULT systemCommand(Window *w, WPARAM wParam, LPARAM lParam) {
  HWND h = w->handle;
  if (cbtVeto(HCBT_SYSCOMMAND, wParam, lParam)) return 0;
  // The low four bits may carry a hit code or sizing edge, so they are masked off to pick the
  // command: SC_MOVE + HTCAPTION is 0xF012 and matches SC_MOVE, 0xF010. The move, size and menu
  // handlers still get the full wParam.
  switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: moveSizeLoop(w, wParam, lParam); return 0;
    case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(h, SW_RESTORE); return 0;
    case SC_CLOSE: send(w, WM_CLOSE, 0, 0); return 0;
    case SC_VSCROLL:
    case SC_HSCROLL: trackWindowScrollBar(w, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, lParam); return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
      if (menuBarHooks().track) menuBarHooks().track(h, wParam, lParam);
      return 0;
  }
  return 0;
}

// Mouse presses on the frame start the matching system command.
LRESULT nonClientButtonDown(Window *w, WPARAM hit, LPARAM lParam) {
  switch (hit) {
    case HTCAPTION: return send(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    // The edges from HTLEFT (10) to HTBOTTOMRIGHT (17) run in the same order as WMSZ_LEFT (1) to
    // WMSZ_BOTTOMRIGHT (8), so a subtraction converts them: HTTOPLEFT, 13, becomes 4,
    // WMSZ_TOPLEFT.
    case HTBOTTOMRIGHT: return send(w, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
    case HTSIZE: return send(w, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE: trackCaptionButton(w, int(hit)); return 0;
    case HTSYSMENU:
    case HTMENU: return send(w, WM_SYSCOMMAND, SC_MOUSEMENU + hit, lParam);
    case HTVSCROLL: return send(w, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
    case HTHSCROLL: return send(w, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
  }
  return 0;
}

LRESULT nonClientDoubleClick(Window *w, WPARAM hit, LPARAM lParam) {
  // The second of two quick clicks on a scroll bar is another press.
  if (hit == HTVSCROLL || hit == HTHSCROLL) return nonClientButtonDown(w, hit, lParam);
  if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
    return send(w, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, 0);
  if (hit == HTSYSMENU && (w->style & WS_SYSMENU)) return send(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

// System commands go to the root window, since keys arrive at whichever control has the focus,
// while a context menu request starts at the control itself. Bit 29 of lParam is set while Alt is
// held.
LRESULT keyMessage(Window *w, UINT message, WPARAM wParam, LPARAM lParam) {
  Window *top = rootOf(w);
  switch (message) {
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      // Shift+F10 asks for the context menu of where the keyboard is.
      if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) send(w, WM_CONTEXTMENU, WPARAM(w->handle), LPARAM(-1));
      return 0;
    case WM_SYSKEYUP:
      // Releasing Alt or F10 sends SC_KEYMENU, but not with Shift down, because Shift+F10 has
      // already asked for the context menu on the key press.
      if ((wParam == VK_MENU || wParam == VK_F10) && !(GetKeyState(VK_SHIFT) & 0x8000))
        send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_APPS) send(w, WM_CONTEXTMENU, WPARAM(w->handle), LPARAM(-1));
      return 0;
    case WM_SYSCHAR:
      if (wParam == VK_RETURN && (top->style & WS_MINIMIZE)) return send(top, WM_SYSCOMMAND, SC_RESTORE, 0);
      if (lParam & (LPARAM(1) << 29)) send(top, WM_SYSCOMMAND, SC_KEYMENU, wParam);
      return 0;
  }
  return 0;
}

LRESULT setText(Window *w, LPCSTR text) {
  w->text = text ? text : "";
  if (hasCaption(w->style)) paintCaption(w);
  return TRUE;
}

LRESULT getText(Window *w, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  // One byte of the buffer is kept for the terminator, so a size of 10 copies at most 9 bytes; the
  // returned count leaves the terminator out.
  size_t n = kernel32::cutBetweenCharacters(w->text, size - 1);
  memcpy(buffer, w->text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT windowPosChanging(Window *w, WINDOWPOS *wp) {
  // Size limits apply to windows with a thick frame and to those that are not children. Another
  // child keeps the size asked for, and so does a maximised or minimised window.
  if (!(wp->flags & SWP_NOSIZE) && (hasThickFrame(w) || !(w->style & WS_CHILD)) &&
      !(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) {
    MINMAXINFO mmi = minMaxInfo(w);
    wp->cx = std::clamp<int>(wp->cx, std::min<int>(mmi.ptMinTrackSize.x, wp->cx), mmi.ptMaxTrackSize.x);
    wp->cy = std::clamp<int>(wp->cy, std::min<int>(mmi.ptMinTrackSize.y, wp->cy), mmi.ptMaxTrackSize.y);
  }
  return 0;
}

// A window procedure that handles WM_WINDOWPOSCHANGED without passing it on gets no WM_MOVE or
// WM_SIZE from here.
LRESULT windowPosChanged(Window *w, const WINDOWPOS *wp) {
  HWND h = w->handle;
  if (!(wp->flags & SWP_NOCLIENTMOVE_INTERNAL)) send(w, WM_MOVE, 0, MAKELPARAM(SHORT(w->client.left), SHORT(w->client.top)));
  // The WM_MOVE handler may have destroyed the window, so it is looked up again by its saved
  // handle before its fields are read.
  if (!(w = findWindow(h))) return 0;
  if (!(wp->flags & SWP_NOCLIENTSIZE_INTERNAL) || (wp->flags & SWP_FRAMECHANGED)) {
    WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send(w, WM_SIZE, type, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  }
  return 0;
}

}  // namespace

extern "C" {

// Messages without a case, and handles findWindow does not know, get 0. Several cases send a
// further message to the same window instead of acting at once, so its procedure can step in: a
// press on the caption becomes WM_SYSCOMMAND, and SC_CLOSE becomes WM_CLOSE, whose default
// destroys the window.
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window *w = findWindow(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto *cs = reinterpret_cast<CREATESTRUCTA *>(lParam);
      // An IS_INTRESOURCE name is an ordinal rather than a pointer and must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      initWindowScrollBars(w);
      // Zero here would make the window's creation fail.
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT *r = reinterpret_cast<RECT *>(lParam);  // rgrc[0] leads NCCALCSIZE_PARAMS too
      if (r) *r = defaultClientRect(w, *r);
      return 0;
    }
    case WM_NCHITTEST: return defaultHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: paintNonClient(w); return 0;
    case WM_NCACTIVATE:
      w->active = wParam != 0;
      if (hasCaption(w->style)) paintCaption(w);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        // The parent may settle the activation first; a non-zero answer such as MA_NOACTIVATE is
        // passed back unchanged.
        if (LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: return setCursorFor(w, SHORT(LOWORD(lParam)), HIWORD(lParam));
    case WM_NCLBUTTONDOWN: return nonClientButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return nonClientDoubleClick(w, wParam, lParam);
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION || wParam == HTSYSMENU)
        send(w, WM_CONTEXTMENU, WPARAM(hwnd), lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // WM_RBUTTONUP carries client coordinates but WM_CONTEXTMENU takes screen ones; the
      // WM_NCRBUTTONUP position above is in screen coordinates already.
      ClientToScreen(hwnd, &p);
      send(w, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(SHORT(p.x), SHORT(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // An unhandled message climbs from child to parent until a procedure takes it or a window
      // that is no child is reached.
      if ((w->style & WS_CHILD) && w->parent) return send(w->parent, message, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND: return systemCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_KEYUP: return keyMessage(w, message, wParam, lParam);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return eraseBackground(w, HDC(wParam));
    case WM_PAINT:
    case WM_PAINTICON: {
      PAINTSTRUCT ps;
      // The empty paint pair validates the update region; without it WM_PAINT would keep coming
      // back.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: return setText(w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return getText(w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_GETFONT: return 0;
    case WM_SETREDRAW:
      // Redrawing off: the window counts as hidden, without anything being repainted;
      // turning it on again leaves the repainting to the caller, as on Windows.
      if (wParam) w->style |= WS_VISIBLE;
      else w->style &= ~DWORD(WS_VISIBLE);
      return 0;
    case WM_WINDOWPOSCHANGING: return windowPosChanging(w, reinterpret_cast<WINDOWPOS *>(lParam));
    case WM_WINDOWPOSCHANGED: return windowPosChanged(w, reinterpret_cast<const WINDOWPOS *>(lParam));
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return controlColor(message, HDC(wParam));
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_SETICON: {
      // Icons are kept as window properties. Only ICON_BIG selects the large one; other values,
      // ICON_SMALL2 included, share the small one.
      HANDLE old = GetPropA(hwnd, wParam == ICON_BIG ? "#icon-big" : "#icon-small");
      SetPropA(hwnd, wParam == ICON_BIG ? "#icon-big" : "#icon-small", HANDLE(lParam));
      if (hasCaption(w->style)) paintCaption(w);
      return LRESULT(old);
    }
    case WM_GETICON: return LRESULT(GetPropA(hwnd, wParam == ICON_BIG ? "#icon-big" : "#icon-small"));
  }
  return 0;
}

}  // extern "C"
