/*
 * Shows a modal box whose controls are created and measured at run time. askChoice opens an empty
 * in-memory template and passes a Box on its stack through the dialog parameter. On WM_INITDIALOG
 * choiceProc stores that pointer and layOut creates the controls, then sizes and centres the
 * window around them. A click ends the dialog with the button's id, which askChoice checks against
 * the choices before returning it.
 */
#include "shell32/file_choice_box.h"

#include <algorithm>

namespace shell32::fileops {
namespace {

constexpr int margin = 11, iconSize = 32, buttonHeight = 23, buttonGap = 6, minButtonWidth = 75;
constexpr int paragraphGap = 10, textWidth = 380;
// The first paragraph is control 100, the others 110 and on; their icons 130 and on.
constexpr int textId = 100, iconId = 101, moreTextId = 110, paragraphIconId = 130;

// Text and buttons are borrowed from askChoice's caller, which works because the dialog is modal
// and ends before askChoice returns.
struct Box {
  std::string caption;
  const std::vector<Paragraph> *text;
  LPCSTR icon;
  const std::vector<Choice> *buttons;
  size_t defaultIndex;
  int escapeId;
};

SIZE measured(HWND box, const std::string &text, int width, UINT flags) {
  HDC dc = GetDC(box);
  // A fresh DC holds the system font, so the box's font is selected for the measurement to match
  // what the controls draw. The old font goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &r, flags | DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void layOut(HWND box, const Box &b) {
  int left = margin;
  if (b.icon) {
    HWND icon = makeControl(box, "Static", "", SS_ICON, iconId, RECT{margin, margin, margin + iconSize, margin + iconSize});
    SendMessageA(icon, STM_SETICON, WPARAM(LoadIconA(nullptr, b.icon)), 0);
    left += iconSize + margin;
  }
  int y = margin, right = left;
  for (size_t i = 0; i < b.text->size(); ++i) {
    const Paragraph &p = (*b.text)[i];
    int x = left + p.indent, height = 0;
    if (p.icon) {
      HWND icon = makeControl(box, "Static", "", SS_ICON, paragraphIconId + int(i), RECT{x, y, x + iconSize, y + iconSize});
      SendMessageA(icon, STM_SETICON, WPARAM(p.icon), 0);
      x += iconSize + margin;
      height = iconSize;
    }
    // Indent and icon narrow the text: with an indent of 20 and an icon, x - left is 20 + 32 + 11
    // = 63, leaving 317 pixels. Deep indents still get 100.
    SIZE text = measured(box, p.text, std::max(textWidth - (x - left), 100), DT_WORDBREAK | DT_EXPANDTABS);
    // Later texts have ids from 111, so up to 20 paragraphs stay clear of the icon ids from 130.
    makeControl(box, "Static", p.text, SS_LEFT | SS_NOPREFIX, i == 0 ? textId : moreTextId + int(i),
                RECT{x, y, x + text.cx, y + text.cy});
    right = std::max<int>(right, x + text.cx);
    y += std::max<int>(height, text.cy) + (i + 1 < b.text->size() ? paragraphGap : 0);
  }
  // One short line beside the main icon is lower than the icon, which then sets the height.
  int contentHeight = std::max(y - margin, b.icon ? iconSize : 0);
  int buttonWidth = minButtonWidth;
  // All buttons share the width of the longest label plus 16 pixels of padding.
  for (const Choice &c : *b.buttons) buttonWidth = std::max<int>(buttonWidth, measured(box, c.text, 1000, DT_SINGLELINE).cx + 16);
  int count = int(b.buttons->size());
  int row = count * buttonWidth + (count - 1) * buttonGap;
  int width = std::max(right, row) + margin;
  int top = margin + contentHeight + margin + 4;
  // Centres the row in the client width, which is width + margin. Three 75-pixel buttons make a
  // row of 237; with text ending at 354, width is 365, the client 376 and x is 69.
  int x = (width + margin - row) / 2;
  HWND focus = nullptr;
  for (size_t i = 0; i < b.buttons->size(); ++i, x += buttonWidth + buttonGap) {
    const Choice &c = (*b.buttons)[i];
    DWORD style = (i == b.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    HWND button = makeControl(box, "Button", c.text, style, c.id, RECT{x, top, x + buttonWidth, top + buttonHeight});
    if (i == b.defaultIndex) focus = button;
  }
  RECT frame{0, 0, width + margin, top + buttonHeight + margin};
  // The frame so far is the client area; this adds caption and borders for SetWindowPos.
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongA(box, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(box, GWL_EXSTYLE)));
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  // A box larger than the screen keeps its top left corner visible.
  SetWindowPos(box, nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2),
               std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextA(box, b.caption.c_str());
  if (focus) {
    // The button style only draws the default look; this message makes Enter press it.
    SendMessageA(box, DM_SETDEFID, WPARAM(GetDlgCtrlID(focus)), 0);
    SetFocus(focus);
  }
}

INT_PTR CALLBACK choiceProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(box, DWLP_USER, lParam);
    layOut(box, *reinterpret_cast<const Box *>(lParam));
    return FALSE;  // the focus is set
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const Box *b = reinterpret_cast<const Box *>(GetWindowLongPtrA(box, DWLP_USER));
  int id = LOWORD(wParam);
  // Escape and the close box arrive as IDCANCEL even when no such button exists. The id then has
  // to match a button below, so escapeId must be one of the choices for Escape to close the box.
  if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) id = b->escapeId;
  for (const Choice &c : *b->buttons)
    if (c.id == id) EndDialog(box, id);
  return TRUE;
}

void putText(std::vector<WORD> &words, const char *ascii) {
  while (*ascii) words.push_back(WORD(*ascii++));
  words.push_back(0);
}

}  // namespace

// Writes the DLGTEMPLATE layout word by word, so the order of the pushes is the format.
std::vector<WORD> emptyDialogTemplate(DWORD style) {
  std::vector<WORD> words;
  // The font size and face name at the end are read only when this style is set.
  style |= DS_SETFONT;
  words.push_back(LOWORD(style));
  words.push_back(HIWORD(style));
  words.push_back(0);
  words.push_back(0);  // extended style
  words.push_back(0);  // no items
  for (int i = 0; i < 4; ++i) words.push_back(0);  // placed when it opens
  words.push_back(0);  // no menu
  words.push_back(0);  // the dialog class
  words.push_back(0);  // no title yet
  words.push_back(8);
  putText(words, "MS Shell Dlg");
  return words;
}

HWND makeControl(HWND box, const char *cls, const std::string &text, DWORD style, int id, const RECT &at) {
  HWND control = CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.left, at.top, at.right - at.left,
                                 at.bottom - at.top, box, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
  // Controls created by hand start with the system font, not the dialog's.
  if (control) SendMessageA(control, WM_SETFONT, WPARAM(SendMessageA(box, WM_GETFONT, 0, 0)), FALSE);
  return control;
}

int askChoice(HWND owner, const std::string &caption, const std::string &text, LPCSTR icon,
              const std::vector<Choice> &buttons, size_t defaultIndex, int escapeId) {
  return askChoice(owner, caption, std::vector<Paragraph>{{text}}, icon, buttons, defaultIndex, escapeId);
}

int askChoice(HWND owner, const std::string &caption, const std::vector<Paragraph> &text, LPCSTR icon,
              const std::vector<Choice> &buttons, size_t defaultIndex, int escapeId) {
  // An index past the end selects the last button: 5 of three buttons becomes 2.
  Box box{caption, &text, icon, &buttons, std::min(defaultIndex, buttons.size() - 1), escapeId};
  std::vector<WORD> dialog = emptyDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  INT_PTR chosen = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialog.data()), owner, choiceProc,
                                           reinterpret_cast<LPARAM>(&box));
  // DialogBoxIndirectParamA returns 0 or -1 when it fails, which matches no button as long as no
  // choice uses those ids.
  for (const Choice &c : buttons)
    if (c.id == chosen) return c.id;
  return escapeId;
}

}  // namespace shell32::fileops
