// The "Static" class: labels, icons and etched lines.
#include <memory>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/icons.h"

namespace user32 {
namespace {

struct StaticState {
  HFONT font = nullptr;
  HICON icon = nullptr;
};

UINT textFormat(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
  // A shortened text stays on its line instead of wrapping.
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format = (format & ~UINT(DT_WORDBREAK)) | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format = (format & ~UINT(DT_WORDBREAK)) | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format = (format & ~UINT(DT_WORDBREAK)) | DT_WORD_ELLIPSIS; break;
  }
  return format;
}

void paint(HWND hwnd, StaticState &s, HDC dc) {
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  RECT rc;
  GetClientRect(hwnd, &rc);
  DWORD type = style & SS_TYPEMASK;
  if (type == SS_ETCHEDFRAME) {
    // A frame is drawn around other controls: its inside is theirs, not painted over.
    DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
    return;
  }
  // A line's control is usually a few pixels higher or wider than the line: the rest is
  // filled too, or whatever covered it last (a dropped list) would stay there.
  HBRUSH brush = controlColor(hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &rc, brush);
  if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
    DrawEdge(dc, &rc, EDGE_ETCHED, type == SS_ETCHEDHORZ ? BF_TOP : BF_LEFT);
    return;
  }
  if (type == SS_ICON) {
    if (s.icon) DrawIconEx(dc, 0, 0, s.icon, 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  std::string text = windowText(hwnd);
  HGDIOBJ oldFont = SelectObject(dc, s.font ? s.font : defaultGuiFont());
  SetBkMode(dc, TRANSPARENT);
  UINT format = textFormat(style);
  if (!IsWindowEnabled(hwnd)) {
    // The disabled look: an embossed grey text.
    RECT shifted = rc;
    OffsetRect(&shifted, 1, 1);
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text.c_str(), int(text.size()), &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), int(text.size()), &rc, format);
    SetTextColor(dc, old);
  } else {
    DrawTextA(dc, text.c_str(), int(text.size()), &rc, format);
  }
  SelectObject(dc, oldFont);
}

// An icon static takes the size of its icon, whatever size it was made with, unless it
// centres the icon in itself or keeps its own size.
void fitToIcon(HWND hwnd, HICON handle) {
  Icon *icon = iconOf(handle);
  if (!icon || (GetWindowLongA(hwnd, GWL_STYLE) & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) return;
  SetWindowPos(hwnd, nullptr, 0, 0, icon->image.colour.width, icon->image.colour.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON setIcon(HWND hwnd, StaticState &s, HICON icon) {
  HICON old = s.icon;
  s.icon = icon;
  fitToIcon(hwnd, icon);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result;
  if (manageControlState<StaticState>(hwnd, msg, wp, lp, result)) return result;
  auto *s = controlState<StaticState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wp, lp);
  if (paintedControlMessage(hwnd, s->font, msg, wp, lp, [&](HDC dc) { paint(hwnd, *s, dc); }, result)) return result;
  switch (msg) {
    case WM_CREATE: {
      auto *cs = reinterpret_cast<CREATESTRUCTA *>(lp);
      if ((cs->style & SS_TYPEMASK) == SS_ICON && cs->lpszName && *cs->lpszName) {
        s->icon = LoadIconA(cs->hInstance, cs->lpszName);
        fitToIcon(hwnd, s->icon);
      }
      return 0;
    }
    case WM_NCHITTEST:
      if (!(GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
      notifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      notifyParent(hwnd, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON:
      return LRESULT(setIcon(hwnd, *s, HICON(wp)));
    case STM_GETICON:
      return LRESULT(s->icon);
    case STM_SETIMAGE:
      return wp == IMAGE_ICON ? LRESULT(setIcon(hwnd, *s, HICON(lp))) : 0;
    case STM_GETIMAGE:
      return wp == IMAGE_ICON ? LRESULT(s->icon) : 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void registerStaticClass() { registerControlClass("Static", staticProc, 0, IDC_ARROW, nullptr); }

}  // namespace user32
