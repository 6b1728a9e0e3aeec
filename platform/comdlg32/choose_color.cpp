// ChooseColorA: the colour dialog, with the 48 basic colours, the caller's 16 custom colours
// and, once "Define Custom Colors >>" opens it (or CC_FULLOPEN), the spectrum, the luminance
// bar, the preview and the edits of hue, saturation, luminance, red, green and blue. The
// choice is kept exactly as picked or typed; the hue, saturation and luminance follow it.
#include <windows.h>
#include <colordlg.h>
#include <dlgs.h>

#include <algorithm>
#include <array>
#include <string>

#include "comdlg32/colour_controls.h"
#include "comdlg32/extended_error.h"
#include "user32/built_dialog.h"
#include "user32/control_util.h"

using namespace comdlg32;

namespace {

constexpr short kCompactWidth = 150;  // dialog units: the basic and custom colours alone
constexpr short kFullWidth = 298;

// The controls of the custom-colour part, shown once it opens.
constexpr int kDefiningControls[] = {COLOR_RAINBOW, COLOR_LUMSCROLL, COLOR_CURRENT, COLOR_SOLID_LEFT, COLOR_SOLID_RIGHT,
                                     COLOR_HUEACCEL, COLOR_HUE, COLOR_SATACCEL, COLOR_SAT, COLOR_LUMACCEL, COLOR_LUM,
                                     COLOR_REDACCEL, COLOR_RED, COLOR_GREENACCEL, COLOR_GREEN, COLOR_BLUEACCEL,
                                     COLOR_BLUE, COLOR_ADD};

struct ColourState {
  CHOOSECOLORA *request = nullptr;
  COLORREF colour = RGB(0, 0, 0);  // the choice
  Hls hls;                         // its hue, saturation and luminance
  std::array<COLORREF, NUM_CUSTOM_COLORS> custom{};
  SwatchGrid basicGrid, customGrid;
  bool writingEdits = false;  // the dialog itself is filling the edits
  UINT helpMessage = 0;
  UINT setColourMessage = 0;  // SETRGBSTRING: a hook sets the choice
  UINT colourOkMessage = 0;   // COLOROKSTRING: a hook may refuse the choice
};

// Each edit with the largest value it takes.
struct EditRange {
  int id, maximum;
};
constexpr EditRange kEdits[] = {{COLOR_HUE, kHlsMax - 1}, {COLOR_SAT, kHlsMax}, {COLOR_LUM, kHlsMax},
                                {COLOR_RED, 255},         {COLOR_GREEN, 255},   {COLOR_BLUE, 255}};

int editValue(const ColourState &state, int id) {
  switch (id) {
    case COLOR_HUE: return state.hls.hue;
    case COLOR_SAT: return state.hls.saturation;
    case COLOR_LUM: return state.hls.luminance;
    case COLOR_RED: return GetRValue(state.colour);
    case COLOR_GREEN: return GetGValue(state.colour);
    default: return GetBValue(state.colour);
  }
}

// Shows the choice everywhere but in the edit being typed into.
void showChoice(HWND dialog, ColourState &state, int typedId = 0) {
  state.writingEdits = true;
  for (const EditRange &edit : kEdits)
    if (edit.id != typedId) SetDlgItemInt(dialog, edit.id, UINT(editValue(state, edit.id)), FALSE);
  state.writingEdits = false;
  for (int id : {COLOR_RAINBOW, COLOR_LUMSCROLL, COLOR_CURRENT}) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void choose(HWND dialog, ColourState &state, COLORREF colour) {
  state.colour = colour;
  state.hls = hlsOf(colour);
  showChoice(dialog, state);
}

void selectIn(HWND dialog, int gridId, SwatchGrid &grid, int index) {
  grid.selected = index;
  if (index >= 0) grid.cursor = index;
  InvalidateRect(GetDlgItem(dialog, gridId), nullptr, FALSE);
}

// A box picked in one grid takes the frame from the other.
void pickedBox(HWND dialog, ColourState &state, int gridId) {
  bool basic = gridId == COLOR_BOX1;
  SwatchGrid &picked = basic ? state.basicGrid : state.customGrid;
  selectIn(dialog, basic ? COLOR_CUSTOM1 : COLOR_BOX1, basic ? state.customGrid : state.basicGrid, -1);
  choose(dialog, state, picked.colours[picked.selected]);
}

void typedValue(HWND dialog, ColourState &state, const EditRange &edit) {
  BOOL read = FALSE;
  UINT typed = GetDlgItemInt(dialog, edit.id, &read, FALSE);
  int value = read ? int(std::min(typed, UINT(edit.maximum))) : 0;
  if (read && typed > UINT(edit.maximum)) {
    // Too large: the edit shows the largest value instead.
    state.writingEdits = true;
    SetDlgItemInt(dialog, edit.id, UINT(value), FALSE);
    SendDlgItemMessageA(dialog, edit.id, EM_SETSEL, 3, 3);
    state.writingEdits = false;
  }
  int r = GetRValue(state.colour), g = GetGValue(state.colour), b = GetBValue(state.colour);
  switch (edit.id) {
    case COLOR_HUE: state.hls.hue = value; break;
    case COLOR_SAT: state.hls.saturation = value; break;
    case COLOR_LUM: state.hls.luminance = value; break;
    case COLOR_RED: r = value; break;
    case COLOR_GREEN: g = value; break;
    case COLOR_BLUE: b = value; break;
  }
  if (edit.id == COLOR_HUE || edit.id == COLOR_SAT || edit.id == COLOR_LUM) {
    state.colour = rgbOf(state.hls);
  } else {
    state.colour = RGB(r, g, b);
    state.hls = hlsOf(state.colour);
  }
  showChoice(dialog, state, edit.id);
}

// The choice goes into the custom box the keyboard is on, and the next box is next.
void addToCustom(HWND dialog, ColourState &state) {
  int slot = state.customGrid.cursor;
  state.custom[size_t(slot)] = state.colour;
  if (state.request->lpCustColors) state.request->lpCustColors[slot] = state.colour;
  state.customGrid.cursor = (slot + 1) % NUM_CUSTOM_COLORS;
  InvalidateRect(GetDlgItem(dialog, COLOR_CUSTOM1), nullptr, FALSE);
}

RECT dialogUnits(HWND dialog, short width) {
  RECT rect{0, 0, width, 0};
  MapDialogRect(dialog, &rect);
  return rect;
}

// Shows or hides the custom-colour part, widening or narrowing the dialog to the right.
void showDefiningPart(HWND dialog, bool shown) {
  for (int id : kDefiningControls) ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  int clientWidth = dialogUnits(dialog, shown ? kFullWidth : kCompactWidth).right;
  int width = window.right - window.left + clientWidth - client.right, height = window.bottom - window.top;
  int left = window.left;
  if (!shown) left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  left = std::clamp(left, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
  SetWindowPos(dialog, nullptr, left, window.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void openFully(HWND dialog) {
  HWND define = GetDlgItem(dialog, COLOR_MIX);
  showDefiningPart(dialog, true);
  if (GetFocus() == define) SendMessageA(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, COLOR_HUE)), TRUE);
  EnableWindow(define, FALSE);
}

int indexOf(const COLORREF *colours, int count, COLORREF colour) {
  for (int i = 0; i < count; ++i)
    if (colours[i] == colour) return i;
  return -1;
}

// The choice set from outside: the box that holds the colour is framed, the basic first.
void chooseAndFrame(HWND dialog, ColourState &state, COLORREF colour) {
  colour &= 0xFFFFFF;
  int inBasic = indexOf(state.basicGrid.colours, state.basicGrid.count, colour);
  int inCustom = inBasic < 0 ? indexOf(state.custom.data(), NUM_CUSTOM_COLORS, colour) : -1;
  selectIn(dialog, COLOR_BOX1, state.basicGrid, inBasic);
  selectIn(dialog, COLOR_CUSTOM1, state.customGrid, inCustom);
  choose(dialog, state, colour);
}

void initialise(HWND dialog, ColourState &state) {
  CHOOSECOLORA &request = *state.request;
  const auto &basic = basicColours();
  state.basicGrid = SwatchGrid{basic.data(), int(basic.size())};
  state.customGrid = SwatchGrid{state.custom.data(), int(state.custom.size())};
  SetWindowLongPtrA(GetDlgItem(dialog, COLOR_BOX1), GWLP_USERDATA, LONG_PTR(&state.basicGrid));
  SetWindowLongPtrA(GetDlgItem(dialog, COLOR_CUSTOM1), GWLP_USERDATA, LONG_PTR(&state.customGrid));
  SetWindowLongPtrA(GetDlgItem(dialog, COLOR_RAINBOW), GWLP_USERDATA, LONG_PTR(&state.hls));
  SetWindowLongPtrA(GetDlgItem(dialog, COLOR_LUMSCROLL), GWLP_USERDATA, LONG_PTR(&state.hls));
  SetWindowLongPtrA(GetDlgItem(dialog, COLOR_CURRENT), GWLP_USERDATA, LONG_PTR(&state.colour));
  for (const EditRange &edit : kEdits) SendDlgItemMessageA(dialog, edit.id, EM_LIMITTEXT, 3, 0);

  chooseAndFrame(dialog, state, (request.Flags & CC_RGBINIT) ? request.rgbResult : RGB(0, 0, 0));

  if (!(request.Flags & CC_SHOWHELP)) ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
  if (request.Flags & CC_FULLOPEN) openFully(dialog);
  else showDefiningPart(dialog, false);
  if (request.Flags & CC_PREVENTFULLOPEN) EnableWindow(GetDlgItem(dialog, COLOR_MIX), FALSE);
}

void handleCommand(HWND dialog, ColourState &state, WORD id, WORD code) {
  for (const EditRange &edit : kEdits)
    if (edit.id == id) {
      if (code == EN_CHANGE && !state.writingEdits) typedValue(dialog, state, edit);
      return;
    }
  switch (id) {
    case COLOR_BOX1:
    case COLOR_CUSTOM1:
      if (code == kColourPicked) pickedBox(dialog, state, id);
      break;
    case COLOR_RAINBOW:
    case COLOR_LUMSCROLL:
      if (code == kColourPicked) {
        state.colour = rgbOf(state.hls);
        showChoice(dialog, state);
      }
      break;
    case COLOR_MIX:
      openFully(dialog);
      break;
    case COLOR_ADD:
      addToCustom(dialog, state);
      break;
    case pshHelp:
      SendMessageA(state.request->hwndOwner, state.helpMessage, WPARAM(dialog), LPARAM(state.request));
      break;
    case IDOK: {
      CHOOSECOLORA &request = *state.request;
      request.rgbResult = state.colour;
      // A hook may refuse the choice and keep the dialog open.
      bool refused = (request.Flags & CC_ENABLEHOOK) && request.lpfnHook(dialog, state.colourOkMessage, 0, LPARAM(&request));
      if (!refused) EndDialog(dialog, IDOK);
      break;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
  }
}

INT_PTR CALLBACK colourDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *state = user32::dialogState<ColourState>(dialog, message, lParam);
  if (!state) return FALSE;
  CHOOSECOLORA &request = *state->request;
  LPCCHOOKPROC hook = (request.Flags & CC_ENABLEHOOK) ? request.lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    // The hook's WM_INITDIALOG comes after the dialog's own, with the CHOOSECOLORA; what
    // it returns decides the focus.
    initialise(dialog, *state);
    return hook ? INT_PTR(hook(dialog, message, wParam, LPARAM(&request))) : TRUE;
  }
  // Any other message the hook sees first, and may take.
  if (hook && hook(dialog, message, wParam, lParam)) return TRUE;
  if (message == state->setColourMessage) {
    chooseAndFrame(dialog, *state, COLORREF(lParam));
    return TRUE;
  }
  switch (message) {
    case WM_COMMAND:
      handleCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

user32::BuiltDialog colourDialog() {
  constexpr DWORD kNumber = ES_NUMBER | ES_AUTOHSCROLL | WS_GROUP;
  user32::BuiltDialog dialog("Color", kFullWidth, 184);
  dialog.label(stc1, "&Basic colors:", 4, 4, 140, 9)
      .control(kSwatchGridClass, COLOR_BOX1, "", WS_TABSTOP | WS_GROUP, 4, 14, 140, 86)
      .label(stc2, "&Custom colors:", 4, 106, 140, 9)
      .control(kSwatchGridClass, COLOR_CUSTOM1, "", WS_TABSTOP | WS_GROUP, 4, 116, 140, 28)
      .control("Button", COLOR_MIX, "&Define Custom Colors >>", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 150, 140, 14)
      .control("Button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 166, 44, 14)
      .control("Button", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 52, 166, 44, 14)
      .control("Button", pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, 166, 44, 14)
      .control(kSpectrumClass, COLOR_RAINBOW, "", 0, 152, 4, 118, 116, WS_EX_STATICEDGE)
      .control(kLuminanceClass, COLOR_LUMSCROLL, "", 0, 278, 1, 16, 122)
      .control(kPreviewClass, COLOR_CURRENT, "", 0, 152, 124, 40, 26, WS_EX_STATICEDGE)
      .label(COLOR_SOLID_LEFT, "Color", 152, 151, 20, 9, SS_RIGHT)
      .label(COLOR_SOLID_RIGHT, "|Solid", 172, 151, 20, 9, SS_LEFT | SS_NOPREFIX)
      .label(COLOR_HUEACCEL, "Hu&e:", 194, 126, 20, 9, SS_RIGHT)
      .edit(COLOR_HUE, 216, 124, 18, 12, kNumber)
      .label(COLOR_SATACCEL, "&Sat:", 194, 140, 20, 9, SS_RIGHT)
      .edit(COLOR_SAT, 216, 138, 18, 12, kNumber)
      .label(COLOR_LUMACCEL, "&Lum:", 194, 154, 20, 9, SS_RIGHT)
      .edit(COLOR_LUM, 216, 152, 18, 12, kNumber)
      .label(COLOR_REDACCEL, "&Red:", 243, 126, 24, 9, SS_RIGHT)
      .edit(COLOR_RED, 269, 124, 18, 12, kNumber)
      .label(COLOR_GREENACCEL, "&Green:", 243, 140, 24, 9, SS_RIGHT)
      .edit(COLOR_GREEN, 269, 138, 18, 12, kNumber)
      .label(COLOR_BLUEACCEL, "Bl&ue:", 243, 154, 24, 9, SS_RIGHT)
      .edit(COLOR_BLUE, 269, 152, 18, 12, kNumber)
      .control("Button", COLOR_ADD, "&Add to Custom Colors", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 152, 166, 142, 14);
  return dialog;
}

BOOL failWith(DWORD code) {
  setExtendedError(code);
  return FALSE;
}

}  // namespace

extern "C" BOOL WINAPI ChooseColorA(LPCHOOSECOLORA lpcc) {
  setExtendedError(0);
  if (!lpcc || lpcc->lStructSize != sizeof(CHOOSECOLORA)) return failWith(CDERR_STRUCTSIZE);
  if ((lpcc->Flags & CC_ENABLEHOOK) && !lpcc->lpfnHook) return failWith(CDERR_NOHOOK);
  // Only the dialog's own template is offered.
  if (lpcc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) return failWith(CDERR_FINDRESFAILURE);

  ColourState state;
  state.request = lpcc;
  state.helpMessage = RegisterWindowMessageA(HELPMSGSTRINGA);
  state.setColourMessage = RegisterWindowMessageA(SETRGBSTRINGA);
  state.colourOkMessage = RegisterWindowMessageA(COLOROKSTRINGA);
  // Without the caller's array the custom colours start white and last as long as the dialog.
  state.custom.fill(RGB(255, 255, 255));
  if (lpcc->lpCustColors) std::copy_n(lpcc->lpCustColors, NUM_CUSTOM_COLORS, state.custom.begin());
  for (COLORREF &colour : state.custom) colour &= 0xFFFFFF;
  registerColourControls();
  INT_PTR result = colourDialog().run(lpcc->hwndOwner, colourDialogProc, LPARAM(&state));
  if (result == -1) return failWith(CDERR_DIALOGFAILURE);
  return result == IDOK;
}
