// Dialogs from templates: the font and its base units, the frame, the controls, WM_INITDIALOG.
#include <unordered_map>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/dialog.h"

namespace user32 {

namespace {

// Records are keyed by window handle. An unordered_map never moves its entries, so a DialogInfo
// reference held while controls are created survives the insertion of another dialog's record.
std::unordered_map<HWND, DialogInfo> &dialogs() {
  static std::unordered_map<HWND, DialogInfo> table;
  return table;
}

// Turns the point size into a pixel height: 8 points at 96 dots per inch give MulDiv(8, 96, 72) =
// 11, passed as -11 because a negative height asks for character height rather than cell height. A
// zero size or weight falls back to 8 points and FW_NORMAL.
HFONT createTemplateFont(const DialogFont &f) {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(f.pointSize ? f.pointSize : 8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, f.weight ? f.weight : FW_NORMAL, f.italic, FALSE, FALSE, f.charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     f.faceName.c_str());
}

// Where the template's x, y put the dialog: owner client coordinates unless DS_ABSALIGN,
// centred in the work area with DS_CENTER, and always kept on the screen.
POINT dialogPosition(const DialogTemplate &t, HWND owner, const RECT &frame, POINT offset) {
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  POINT pos{offset.x, offset.y};
  // A child's position is relative to its parent's client area, so it skips both the owner offset
  // and the clamping to the screen.
  if (t.style & WS_CHILD) return pos;
  if (t.style & (DS_CENTER | DS_CENTERMOUSE)) {
    // Centred in the work area of the (only) monitor, wherever its owner stands.
    RECT area{0, 0, screenW, screenH};
    // With DS_CENTERMOUSE the area stays the whole screen set above; plain DS_CENTER narrows it to
    // the work area.
    if (!(t.style & DS_CENTERMOUSE)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    pos = {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
  } else if (owner && !(t.style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    pos.x += origin.x;
    pos.y += origin.y;
  }
  // The order of min and max matters for a dialog larger than the screen. At screen width 800 and
  // dialog width 900, min gives at most -100 and max lifts that to 0, so the left edge stays
  // visible.
  pos.x = std::max(LONG(0), std::min(pos.x, LONG(screenW - width)));
  pos.y = std::max(LONG(0), std::min(pos.y, LONG(screenH - height)));
  return pos;
}

// The template names the dialog's class by string or by atom; the standard class otherwise.
LPCSTR dialogClass(const DialogTemplate &t) {
  // The returned pointer may point into the template's own string, so the template has to outlive
  // the window creation that uses it.
  if (t.windowClass.ordinal) return MAKEINTRESOURCEA(t.windowClass.ordinal);
  return t.windowClass.name.empty() ? "#32770" : t.windowClass.name.c_str();
}

// An ordinal such as 5 becomes "#5", the string form in which resource functions accept a numeric
// id.
std::string itemText(const NameOrOrdinal &text) {
  if (text.ordinal) return "#" + std::to_string(text.ordinal);
  return text.name;
}

// Returns false on an unknown class ordinal or on a control that can't be created without
// DS_NOFAILCREATE; the controls made so far go when the caller destroys the dialog.
bool createControls(HWND dialog, HINSTANCE instance, const DialogTemplate &t, DialogInfo &info) {
  for (const DialogItemTemplate &item : t.items) {
    std::string className;
    if (item.windowClass.ordinal) {
      const char *name = predefinedClassName(item.windowClass.ordinal);
      if (!name) return false;
      className = name;
    } else {
      className = item.windowClass.name;
    }
    DWORD style = item.style | WS_CHILD, exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
    // Dialogs draw bordered edit controls and list boxes with the sunken 3D edge.
    if ((style & WS_BORDER) && (lstrcmpiA(className.c_str(), "Edit") == 0 || lstrcmpiA(className.c_str(), "ListBox") == 0)) {
      style &= ~WS_BORDER;
      exStyle |= WS_EX_CLIENTEDGE;
    }
    // Both corners are converted, not position and size, so controls that touch in dialog units
    // also touch in pixels. With base width 6, x = 7 and cx = 50 give edges 11 and 86, a width of
    // 75. MapDialogRect reads the base units from the DialogInfo, which must already be attached.
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(dialog, &r);
    std::string text = itemText(item.text);
    HWND control = CreateWindowExA(exStyle, className.c_str(), text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                   reinterpret_cast<HMENU>(UINT_PTR(item.id)), instance,
                                   item.creationData.empty() ? nullptr : const_cast<BYTE *>(item.creationData.data()));
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    // Template order is the tab order: keep each new control below the ones before it.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessageA(control, WM_SETFONT, WPARAM(info.font), FALSE);
    // The first control that reports itself as a default push button wins; later ones leave
    // defaultId alone.
    if (!info.defaultId && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      info.defaultId = WORD(item.id);
  }
  return true;
}

}  // namespace

// The pointer is good only until the dialog's record is detached, so look it up again after any
// call that can run the dialog procedure.
DialogInfo *dialogInfo(HWND dialog) {
  auto it = dialogs().find(dialog);
  return it == dialogs().end() ? nullptr : &it->second;
}

DialogInfo &attachDialogInfo(HWND dialog) { return dialogs()[dialog]; }

// Deletes the font only when it was made for this dialog; the shared default font is left alone.
// An unknown handle is ignored.
void detachDialogInfo(HWND dialog) {
  auto it = dialogs().find(dialog);
  if (it == dialogs().end()) return;
  if (it->second.ownsFont) DeleteObject(it->second.font);
  dialogs().erase(it);
}

SIZE fontBaseUnits(HFONT font) {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : defaultGuiFont());
  SIZE extent{};
  GetTextExtentPoint32A(dc, letters, 52, &extent);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Halves the width of a letter pair, rounding up: an extent of 338 gives 338 / 26 = 13, then (13
  // + 1) / 2 = 7.
  return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// Measures the font first, since every size depends on it, then creates the frame hidden, attaches
// the DialogInfo, adds the controls, sends WM_INITDIALOG and only then shows the window. The
// result is null if the dialog procedure destroys the dialog while initialising.
HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate &t, HWND owner, DLGPROC proc,
                              LPARAM param, bool modal) {
  registerControlClasses();
  HFONT font = t.font ? createTemplateFont(*t.font) : nullptr;
  bool ownsFont = font != nullptr;
  if (!font) font = defaultGuiFont();
  SIZE units = fontBaseUnits(font);

  // Visibility is held back so that nothing appears before WM_INITDIALOG has run.
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  if (t.style & DS_CONTROL) {
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  // The template gives the client size; AdjustWindowRectEx grows it by the borders and can make
  // left and top negative, hence the later use of differences. At base units 6 by 13, 200 by 100
  // becomes 300 by 163 pixels.
  RECT frame{0, 0, MulDiv(t.cx, units.cx, 4), MulDiv(t.cy, units.cy, 8)};
  AdjustWindowRectEx(&frame, style, !t.menu.empty(), exStyle);
  POINT pos = dialogPosition(t, owner, frame, POINT{MulDiv(t.x, units.cx, 4), MulDiv(t.y, units.cy, 8)});

  HMENU menu = nullptr;
  if (!t.menu.empty())
    menu = LoadMenuA(instance, t.menu.ordinal ? MAKEINTRESOURCEA(t.menu.ordinal) : t.menu.name.c_str());
  HWND dialog = CreateWindowExA(exStyle, dialogClass(t), t.title.c_str(), style, pos.x, pos.y,
                                frame.right - frame.left, frame.bottom - frame.top, owner, menu, instance, nullptr);
  if (!dialog) {
    // No DialogInfo holds the font yet, so it has to be released here; once attached,
    // detachDialogInfo does that.
    if (ownsFont) DeleteObject(font);
    return nullptr;
  }
  DialogInfo &info = attachDialogInfo(dialog);
  info.font = font;
  info.ownsFont = ownsFont;
  info.baseX = units.cx;
  info.baseY = units.cy;
  // Set only after creation, so the dialog procedure doesn't see the messages sent during
  // CreateWindowExA; WM_SETFONT below is the first one sent to it from here.
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  SendMessageA(dialog, WM_SETFONT, WPARAM(font), FALSE);
  if (!createControls(dialog, instance, t, info)) {
    DestroyWindow(dialog);
    return nullptr;
  }

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // A nonzero answer accepts the proposed first control; zero means the procedure may have set the
  // focus itself, so that choice is recorded instead. The DialogInfo is fetched anew because the
  // procedure may have destroyed the dialog.
  if (SendMessageA(dialog, WM_INITDIALOG, WPARAM(first), param)) {
    if (DialogInfo *d = dialogInfo(dialog)) d->savedFocus = first;
  } else if (DialogInfo *d = dialogInfo(dialog)) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) d->savedFocus = focus;
  }
  if (!IsWindow(dialog)) return nullptr;
  if (modal || (t.style & WS_VISIBLE)) {
    DialogInfo *d = dialogInfo(dialog);
    // EndDialog was called during WM_INITDIALOG: the dialog is never shown, and runModalDialog
    // picks up the result on its first pass.
    if (d && d->ended) return dialog;
    ShowWindow(dialog, SW_SHOWNORMAL);
    d = dialogInfo(dialog);
    // Showing the window may already have restored the focus through WM_ACTIVATE; the GetFocus
    // test avoids doing it twice.
    if (d && d->savedFocus && IsWindow(d->savedFocus) && GetFocus() != d->savedFocus) setDialogFocus(dialog, d->savedFocus);
    UpdateWindow(dialog);
  } else if (DialogInfo *d = dialogInfo(dialog); d && d->savedFocus) {
    setDialogFocus(dialog, d->savedFocus);
  }
  return dialog;
}

std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC resource = FindResourceA(instance, name, RT_DIALOG);
  if (!resource) return std::nullopt;
  HGLOBAL loaded = LoadResource(instance, resource);
  const void *bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return parseDialogTemplate(bytes, SizeofResource(instance, resource));
}

}  // namespace user32

using namespace user32;

extern "C" {

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc,
                                       LPARAM param) {
  // A template handed over in memory has no known size; the caller vouches for it.
  auto t = parseDialogTemplate(tmpl, SIZE_MAX / 2);
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return createDialogFromTemplate(instance, *t, owner, proc, param, false);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  auto t = loadDialogTemplate(instance, name);
  if (!t) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return createDialogFromTemplate(instance, *t, owner, proc, param, false);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc,
                                       LPARAM param) {
  auto t = parseDialogTemplate(tmpl, SIZE_MAX / 2);
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // The modal loop disables the owner, so a child control passed as owner is replaced by its
  // top-level window; otherwise the rest of that window would still take input.
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND dialog = createDialogFromTemplate(instance, *t, root, proc, param, true);
  // -1 reports that no dialog came into being; otherwise the value is what the modal loop returns.
  return dialog ? runModalDialog(dialog, root) : -1;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  auto t = loadDialogTemplate(instance, name);
  if (!t) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND dialog = createDialogFromTemplate(instance, *t, root, proc, param, true);
  return dialog ? runModalDialog(dialog, root) : -1;
}

}  // extern "C"
