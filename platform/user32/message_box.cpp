// MessageBoxA: a modal dialog laid out for its text, with an icon and the buttons of its type
// labelled in the user's UI language.
#include <algorithm>
#include <string>
#include <vector>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/dialog.h"

namespace user32 {
namespace {

// Builds and runs a message box as a modal "#32770" dialog. The type flags pick the buttons and
// icon, the language picks the labels, and the measured text sets the size of the box before any
// window exists. The window and its child controls are then created from those rectangles, and a
// modal loop runs until the dialog procedure ends it with the id of a button. That id travels back
// through the loop as the return value of both exported functions.
struct ButtonTexts {
  WORD language;
  const char *ok, *cancel, *abort, *retry, *ignore, *yes, *no, *tryAgain, *continueText, *error;
};

// The English row must stay first, because textsFor falls back to the first row for a language
// that has none. The order of the others does not matter.
const ButtonTexts kTexts[] = {
    {LANG_ENGLISH, "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "&Try Again", "&Continue", "Error"},
    {LANG_GERMAN, "OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein", "&Wiederholen",
     "&Weiter", "Fehler"},
    {LANG_FRENCH, "OK", "Annuler", "&Abandonner", "&Réessayer", "&Ignorer", "&Oui", "&Non", "&Réessayer",
     "&Continuer", "Erreur"},
    {LANG_SPANISH, "Aceptar", "Cancelar", "&Anular", "&Reintentar", "&Omitir", "&Sí", "&No", "&Reintentar",
     "&Continuar", "Error"},
    {LANG_ITALIAN, "OK", "Annulla", "&Interrompi", "&Riprova", "&Ignora", "&Sì", "&No", "&Riprova", "&Continua",
     "Errore"},
    {LANG_DUTCH, "OK", "Annuleren", "&Afbreken", "&Opnieuw", "&Negeren", "&Ja", "&Nee", "&Opnieuw", "&Doorgaan",
     "Fout"},
};

const ButtonTexts &textsFor(WORD languageId) {
  // Dropping the sublanguage lets one row serve all regional variants: Swiss and Austrian German
  // both match LANG_GERMAN.
  WORD primary = PRIMARYLANGID(languageId);
  for (const ButtonTexts &t : kTexts)
    if (t.language == primary) return t;
  return kTexts[0];
}

struct BoxButton {
  int id;
  const char *text;
};

// The order here is the order on screen from left to right, and also what the MB_DEFBUTTON flags
// index. An unknown type gets a single OK, so the list is never empty; the layout and the default
// index both subtract one from its size.
std::vector<BoxButton> buttonsOf(UINT type, const ButtonTexts &t) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, t.ok}, {IDCANCEL, t.cancel}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, t.abort}, {IDRETRY, t.retry}, {IDIGNORE, t.ignore}};
    case MB_YESNOCANCEL: return {{IDYES, t.yes}, {IDNO, t.no}, {IDCANCEL, t.cancel}};
    case MB_YESNO: return {{IDYES, t.yes}, {IDNO, t.no}};
    case MB_RETRYCANCEL: return {{IDRETRY, t.retry}, {IDCANCEL, t.cancel}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, t.cancel}, {IDTRYAGAIN, t.tryAgain}, {IDCONTINUE, t.continueText}};
    default: return {{IDOK, t.ok}};
  }
}

LPCSTR iconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

constexpr int kMargin = 12, kIconSize = 32, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
constexpr int kTextId = 0xFFFF, kIconId = 20;

// Rectangles are in client coordinates of the box, with one button entry per label in the same
// order.
struct Layout {
  RECT icon{}, text{};
  std::vector<RECT> buttons;
  SIZE client{};
};

// Example: text of 200 by 13 with an icon and two buttons. The text starts at x 56 and is centred
// beside the icon at y 21; the row is 156 wide, the client area max(268, 180) = 268, so the
// buttons start at x 56, y 59, and the height is 94.
Layout layOut(HFONT font, const std::string &text, bool hasIcon, size_t buttonCount) {
  Layout l;
  int maxText = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
  HDC dc = GetDC(nullptr);
  // DT_CALCRECT measures with the selected font, so this must be the font the controls get, or the
  // text would not fit its rectangle.
  HGDIOBJ old = SelectObject(dc, font);
  RECT measured{0, 0, maxText, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  int textW = measured.right - measured.left, textH = measured.bottom - measured.top;
  int left = kMargin;
  int contentH = textH;
  if (hasIcon) {
    l.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    left += kIconSize + kMargin;
    contentH = std::max(textH, kIconSize);
  }
  int textTop = kMargin + (contentH - textH) / 2;
  l.text = RECT{left, textTop, left + textW, textTop + textH};
  int rowWidth = int(buttonCount) * kButtonWidth + int(buttonCount - 1) * kButtonGap;
  int width = std::max(int(l.text.right) + kMargin, rowWidth + 2 * kMargin);
  int rowTop = kMargin + contentH + kMargin + 3;
  int x = (width - rowWidth) / 2;
  for (size_t i = 0; i < buttonCount; ++i, x += kButtonWidth + kButtonGap)
    l.buttons.push_back(RECT{x, rowTop, x + kButtonWidth, rowTop + kButtonHeight});
  l.client = SIZE{width, rowTop + kButtonHeight + kMargin};
  return l;
}

INT_PTR CALLBACK messageBoxProc(HWND box, UINT msg, WPARAM wp, LPARAM) {
  if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
  int id = LOWORD(wp);
  UINT type = UINT(GetWindowLongPtrA(box, DWLP_USER));
  if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
    // Escape and the close box end a box without Cancel only when OK is its one button.
    if ((type & MB_TYPEMASK) == MB_OK) EndDialog(box, IDOK);
    return TRUE;
  }
  // An id without a control in the box is swallowed; otherwise the button's id becomes the result.
  if (GetDlgItem(box, id)) EndDialog(box, id);
  return TRUE;
}

HWND createChild(HWND parent, const char *cls, const char *text, DWORD style, const RECT &r, int id, HFONT font) {
  HWND child = CreateWindowExA(WS_EX_NOPARENTNOTIFY, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(UINT_PTR(id)),
                               nullptr, nullptr);
  if (child) {
    // Sending each new child to the bottom makes the z-order follow creation order, and Tab, which
    // walks the z-order, then moves through the buttons from left to right.
    SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessageA(child, WM_SETFONT, WPARAM(font), FALSE);
  }
  return child;
}

// Returns the id of the button that ended the box, or 0 when its window cannot be created.
int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language) {
  registerControlClasses();
  const ButtonTexts &texts = textsFor(language ? language : GetUserDefaultUILanguage());
  std::vector<BoxButton> buttons = buttonsOf(type, texts);
  HICON icon = iconOf(type) ? LoadIconA(nullptr, iconOf(type)) : nullptr;
  HFONT font = defaultGuiFont();
  std::string body = text ? text : "";
  // Layout depends on the loaded icon, not the flag: if loading fails, no space is reserved for
  // it.
  Layout l = layOut(font, body, icon != nullptr, buttons.size());

  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | ((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
  RECT frame{0, 0, l.client.cx, l.client.cy};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  // Clamping at 0 keeps the caption of a box larger than the screen reachable.
  int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2), y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND box = CreateWindowExA(exStyle, "#32770", caption ? caption : texts.error, style, x, y, w, h, root, nullptr,
                             nullptr, nullptr);
  if (!box) return 0;
  DialogInfo &info = attachDialogInfo(box);
  info.font = font;
  SetWindowLongPtrA(box, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(messageBoxProc));
  // messageBoxProc reads the type back from here; left at 0 it would look like MB_OK, and Escape
  // would end a Yes/No box with IDOK.
  SetWindowLongPtrA(box, DWLP_USER, LONG_PTR(type));

  if (icon) {
    HWND iconStatic = createChild(box, "Static", "", SS_ICON, l.icon, kIconId, font);
    SendMessageA(iconStatic, STM_SETICON, WPARAM(icon), 0);
  }
  createChild(box, "Static", body.c_str(), SS_LEFT | SS_NOPREFIX, l.text, kTextId, font);
  // MB_DEFBUTTON2 is 0x100, giving index 1. An index past the end is clamped to the last button,
  // so MB_DEFBUTTON4 on a two-button box also gives 1.
  size_t defaultIndex = std::min(size_t((type & MB_DEFMASK) >> 8), buttons.size() - 1);
  HWND defaultButton = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    HWND b = createChild(box, "Button", buttons[i].text, kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), l.buttons[i],
                         buttons[i].id, font);
    if (i == defaultIndex) defaultButton = b;
  }
  if (DialogInfo *d = dialogInfo(box)) {
    d->defaultId = WORD(buttons[defaultIndex].id);
    d->savedFocus = defaultButton;
  }
  if (type & MB_ICONMASK) MessageBeep(type & MB_ICONMASK);
  ShowWindow(box, SW_SHOWNORMAL);
  setDialogFocus(box, defaultButton);
  UpdateWindow(box);
  return int(runModalDialog(box, root));
}

}  // namespace
}  // namespace user32

extern "C" {

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return user32::showMessageBox(owner, text, caption, type, 0);
}

int WINAPI MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language) {
  return user32::showMessageBox(owner, text, caption, type, language);
}

}  // extern "C"
