// ChooseFontA: the font dialog, with the installed families, their styles, the sizes
// (CF_LIMITSIZE), effects (CF_EFFECTS) and a sample; OK fills the caller's LOGFONTA as
// Windows does.
#include <windows.h>
#include <dlgs.h>
#include <strings.h>

#include <string>
#include <vector>

#include "comdlg32/extended_error.h"
#include "comdlg32/font_choices.h"
#include "gdi32/face_cache.h"
#include "user32/built_dialog.h"
#include "user32/control_util.h"

using namespace comdlg32;
using user32::controlText;

namespace {

// Serves both as the dialog's title and as the caption of the message boxes that refuse shows.
constexpr char kTitle[] = "Font";

struct NamedColour {
  const char *name;
  COLORREF colour;
};
// The drop-down keeps this order, because cmb4 is created without CBS_SORT. The first entry,
// Black, is what fillColours selects when the caller's colour is not listed.
const NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// Lives on the stack of ChooseFontA while the dialog runs and is handed to it as the LPARAM. The
// two vectors are filled before the dialog starts and left alone afterwards, so the pointers into
// families that the lookups return stay valid throughout.
struct DialogState {
  CHOOSEFONTA *request = nullptr;
  std::vector<FontFamily> families;
  std::vector<int> sizes;
  int pixelsPerInch = 96;
  // Owned here: updateSample replaces and deletes it, and WM_DESTROY deletes the last one. It is
  // null while the boxes name no complete choice, and the sample then uses the stock font.
  HFONT sampleFont = nullptr;
};

// Compares whole names without regard to case, so a typed "arial" finds "Arial" but "Ari" finds
// nothing. The result points into state.families, and null means that the text names no listed
// family.
const FontFamily *familyNamed(const DialogState &state, const std::string &name) {
  for (const FontFamily &family : state.families)
    if (strcasecmp(family.name.c_str(), name.c_str()) == 0) return &family;
  return nullptr;
}

// Matches like familyNamed. The result points into the family passed in, so that family must
// outlive it.
const FontStyle *styleNamed(const FontFamily &family, const std::string &name) {
  for (const FontStyle &style : family.styles)
    if (strcasecmp(style.name.c_str(), name.c_str()) == 0) return &style;
  return nullptr;
}

// Puts the text in a combo box, selecting the matching entry if there is one. CB_ERR is -1, which
// makes CB_SETCURSEL clear both selection and edit, so text that is not in the list has to be
// written after that call.
void selectText(HWND dialog, int id, const std::string &text) {
  HWND combo = GetDlgItem(dialog, id);
  LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
  if (index == CB_ERR) SetWindowTextA(combo, text.c_str());
}

// The styles of the family now named in the face box, keeping the chosen style's name
// where the new family has it, else the nearest one.
void fillStyles(HWND dialog, DialogState &state, LONG weight, bool italic, std::string previous) {
  // CB_RESETCONTENT empties the edit as well as the list. That is why the previous style name
  // comes in as a string of its own, read by the caller beforehand.
  HWND combo = GetDlgItem(dialog, cmb2);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const FontFamily *family = familyNamed(state, controlText(dialog, cmb1));
  // A face that is not installed leaves the style box empty; accept can still supply a style for
  // it.
  if (!family) return;
  for (const FontStyle &style : family->styles) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(style.name.c_str()));
  const FontStyle *same = previous.empty() ? nullptr : styleNamed(*family, previous);
  // The weight and slant count only when the previous name is empty or unknown to this family. The
  // family must have at least one style, as the result of nearestStyle is used as an index.
  selectText(dialog, cmb2, same ? same->name : family->styles[nearestStyle(*family, weight, italic)].name);
}

// Rebuilds the sample from the texts of the three boxes, so the edits have to show the new choice
// before this is called. A face, style or size that can't be resolved puts the sample back in the
// stock font.
void updateSample(HWND dialog, DialogState &state) {
  const FontFamily *family = familyNamed(state, controlText(dialog, cmb1));
  const FontStyle *style = family ? styleNamed(*family, controlText(dialog, cmb2)) : nullptr;
  std::optional<int> size = parseSize(controlText(dialog, cmb3));
  HFONT previous = state.sampleFont;
  state.sampleFont = nullptr;
  if (family && style && size && *size > 0) {
    bool underline = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
    bool strikeOut = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
    // The sample box is small: very large sizes are shown at the largest that fits.
    int shown = *size > 360 ? 360 : *size;
    // Sizes are in tenths of a point, so the limit of 360 is 36 points: a typed 72 gives 720 and
    // is shown as 360. Only the sample is limited, as accept reads the size box again.
    LOGFONTA font = logFontOf(*family, *style, shown, state.pixelsPerInch, underline, strikeOut);
    state.sampleFont = CreateFontIndirectA(&font);
  }
  HWND sample = GetDlgItem(dialog, stc5);
  SendMessageA(sample, WM_SETFONT, WPARAM(state.sampleFont ? state.sampleFont : GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  InvalidateRect(sample, nullptr, TRUE);
  // The old font goes last, once the sample control has been given its replacement; deleting it
  // earlier would leave the control with a dead handle.
  if (previous) DeleteObject(previous);
}

void fillColours(HWND dialog, COLORREF chosen) {
  HWND combo = GetDlgItem(dialog, cmb4);
  // The colour box exists only when the dialog was built with CF_EFFECTS.
  if (!combo) return;
  // An unlisted colour falls back to entry 0. With RGB(1, 2, 3) from the caller, Black is
  // selected, and OK then returns Black if the user leaves it so.
  LRESULT selected = 0;
  for (const NamedColour &colour : kColours) {
    LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(colour.name));
    SendMessageA(combo, CB_SETITEMDATA, WPARAM(index), LPARAM(colour.colour));
    if (colour.colour == chosen) selected = index;
  }
  SendMessageA(combo, CB_SETCURSEL, WPARAM(selected), 0);
}

// The user interface font under the name of the installed family that draws it.
LOGFONTA interfaceFont() {
  LOGFONTA font{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  // The face is replaced by the name of the family that draws it, so that initialise can look it
  // up among the installed families. lstrcpynA cuts the name to fit LF_FACESIZE with its
  // terminator.
  lstrcpynA(font.lfFaceName, gdi::FaceCache::forFont(font).family().c_str(), LF_FACESIZE);
  return font;
}

// Works in the order of dependence: the lists are filled first, then the face is set, since
// fillStyles reads it, then style, size and effects, and the sample last, since it reads them all.
void initialise(HWND dialog, DialogState &state) {
  CHOOSEFONTA &request = *state.request;
  HWND faces = GetDlgItem(dialog, cmb1);
  for (const FontFamily &family : state.families) SendMessageA(faces, CB_ADDSTRING, 0, LPARAM(family.name.c_str()));
  HWND sizes = GetDlgItem(dialog, cmb3);
  for (int size : state.sizes) SendMessageA(sizes, CB_ADDSTRING, 0, LPARAM(std::to_string(size).c_str()));
  // The script box has this one entry, and accept does not read it.
  SendDlgItemMessageA(dialog, cmb5, CB_ADDSTRING, 0, LPARAM("Western"));
  SendDlgItemMessageA(dialog, cmb5, CB_SETCURSEL, 0, 0);
  if (request.Flags & CF_NOSCRIPTSEL) EnableWindow(GetDlgItem(dialog, cmb5), FALSE);
  fillColours(dialog, request.rgbColors);

  // The starting choice: the caller's font, or the user interface font.
  LOGFONTA start = (request.Flags & CF_INITTOLOGFONTSTRUCT) ? *request.lpLogFont : interfaceFont();
  const FontFamily *family = familyNamed(state, start.lfFaceName);
  // The first family stands in only for the interface font. A face the caller asked for is shown
  // as given even if it is not installed, so accept can take it or refuse it.
  if (!family && !(request.Flags & CF_INITTOLOGFONTSTRUCT) && !state.families.empty()) family = &state.families.front();
  if (family) selectText(dialog, cmb1, family->name);
  else SetWindowTextA(faces, start.lfFaceName);
  std::string styleName = (request.Flags & CF_USESTYLE) && request.lpszStyle ? request.lpszStyle : "";
  // A weight of 0 means "don't care" in a LOGFONTA and is treated as normal. A style name from the
  // caller takes precedence over weight and slant if the family has it.
  fillStyles(dialog, state, start.lfWeight ? start.lfWeight : FW_NORMAL, start.lfItalic != 0, styleName);
  int points = pointsOfHeight(start, state.pixelsPerInch);
  // Without a usable height the size box stays empty, and the user must give a size before OK is
  // accepted.
  if (points > 0) selectText(dialog, cmb3, std::to_string(points));
  if (request.Flags & CF_INITTOLOGFONTSTRUCT) {
    CheckDlgButton(dialog, chx1, start.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, chx2, start.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  }
  updateSample(dialog, state);
  // The end position 0xFFFF is -1 as a signed word, which selects the whole text, so typing
  // replaces the face name.
  SendMessageA(faces, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// Refuses the choice with the message Windows gives, putting the focus where it is wrong.
bool refuse(HWND dialog, int control, const std::string &message) {
  MessageBoxA(dialog, message.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
  HWND combo = GetDlgItem(dialog, control);
  SetFocus(combo);
  SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  // Returned so that accept can end with the refusal in one statement, which keeps the dialog
  // open.
  return false;
}

// Checks face, style and size in turn and writes to the caller's structures only after the last
// check, so a refused choice leaves them untouched. The texts of the boxes are what counts, not
// the list selections.
bool accept(HWND dialog, DialogState &state) {
  CHOOSEFONTA &request = *state.request;
  std::string faceText = controlText(dialog, cmb1);
  const FontFamily *family = familyNamed(state, faceText);
  // Stands in for a face that is not installed, with one regular style. It is declared outside the
  // branch below because family and style may point into it until the end of the function.
  FontFamily typedFamily{faceText, DEFAULT_PITCH | FF_DONTCARE, {{"Regular", FW_NORMAL, false, false}}};
  if (!family) {
    if ((request.Flags & CF_FORCEFONTEXIST) || faceText.empty())
      return refuse(dialog, cmb1, "There is no font with that name.\nChoose a font from the list of fonts.");
    family = &typedFamily;
  }
  std::string styleText = controlText(dialog, cmb2);
  const FontStyle *style = styleNamed(*family, styleText);
  if (!style) {
    if (request.Flags & CF_FORCEFONTEXIST)
      return refuse(dialog, cmb2, "There is no style of this font with that name.\nChoose a style from the list of styles.");
    // Without CF_FORCEFONTEXIST an unknown or empty style name becomes the style nearest to normal
    // upright.
    style = &family->styles[nearestStyle(*family, FW_NORMAL, false)];
  }
  std::optional<int> size = parseSize(controlText(dialog, cmb3));
  if (!size || *size <= 0) return refuse(dialog, cmb3, "Size must be a number.");
  // The caller's limits are whole points and the size is in tenths: with a maximum of 12, a typed
  // 14 compares as 140 > 120 and is refused. A maximum of 0 or less sets no upper limit here.
  if ((request.Flags & CF_LIMITSIZE) && (*size < request.nSizeMin * 10 || (request.nSizeMax > 0 && *size > request.nSizeMax * 10)))
    return refuse(dialog, cmb3, "Size must be between " + std::to_string(request.nSizeMin) + " and " +
                                    std::to_string(request.nSizeMax) + " points.");
  bool effects = (request.Flags & CF_EFFECTS) != 0;
  bool underline = effects && IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
  bool strikeOut = effects && IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
  *request.lpLogFont = logFontOf(*family, *style, *size, state.pixelsPerInch, underline, strikeOut);
  // iPointSize is in tenths of a point, as the parsed size already is.
  request.iPointSize = *size;
  if (effects) {
    LRESULT colour = SendDlgItemMessageA(dialog, cmb4, CB_GETCURSEL, 0, 0);
    // The colour comes from the entry's item data, which fillColours stored. With nothing selected
    // the caller's colour stays as it was.
    if (colour != CB_ERR) request.rgbColors = COLORREF(SendDlgItemMessageA(dialog, cmb4, CB_GETITEMDATA, WPARAM(colour), 0));
  }
  // Bold and italic can combine, while regular means neither: weight 700 italic gives both flags,
  // and weight 600 upright gives REGULAR_FONTTYPE.
  WORD type = SCREEN_FONTTYPE | (style->simulated ? SIMULATED_FONTTYPE : 0);
  if (style->weight >= FW_BOLD) type |= BOLD_FONTTYPE;
  if (style->italic) type |= ITALIC_FONTTYPE;
  if (style->weight < FW_BOLD && !style->italic) type |= REGULAR_FONTTYPE;
  request.nFontType = type;
  // Up to LF_FACESIZE characters are written, terminator included, so the caller's style buffer
  // must be that large.
  if ((request.Flags & CF_USESTYLE) && request.lpszStyle) lstrcpynA(request.lpszStyle, style->name.c_str(), LF_FACESIZE);
  return true;
}

// The list of a simple combo box marks the entry that the typed text names, or begins,
// without changing the text being typed.
void followTypedText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::string text = controlText(dialog, id);
  // The exact match is tried first, so that a full name is preferred to a longer one beginning
  // with it. Failing that, a beginning is enough: a typed 7 can mark 72.
  LRESULT index = text.empty() ? CB_ERR : SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  if (index == CB_ERR && !text.empty()) index = SendMessageA(combo, CB_FINDSTRING, WPARAM(-1), LPARAM(text.c_str()));
  // The inner list is addressed directly because CB_SETCURSEL would also overwrite the edit. An
  // index of CB_ERR clears the mark.
  if (HWND list = FindWindowExA(combo, nullptr, "ListBox", nullptr)) SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
}

void handleCommand(HWND dialog, DialogState &state, WORD id, WORD code) {
  switch (id) {
    case cmb1:
      if (code == CBN_SELCHANGE) {
        // The list changes its selection before the edit shows it.
        LRESULT index = SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) SetWindowTextA(GetDlgItem(dialog, cmb1), state.families[size_t(index)].name.c_str());
      }
      if (code == CBN_EDITCHANGE) followTypedText(dialog, cmb1);
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
        // The style text is read before fillStyles empties the box, so a chosen "Bold" carries
        // over to a new family that has it. Normal upright is the fallback.
        fillStyles(dialog, state, FW_NORMAL, false, controlText(dialog, cmb2));
        updateSample(dialog, state);
      }
      break;
    case cmb2:
    case cmb3:
      if (code == CBN_SELCHANGE) {
        // As with the face box, the edit still holds the old text at this point. It is brought up
        // to date first, because updateSample reads the edit and not the selection.
        LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        char text[LF_FACESIZE];
        if (index != CB_ERR && SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, WPARAM(index), LPARAM(text)) != CB_ERR)
          SetWindowTextA(GetDlgItem(dialog, id), text);
      }
      if (code == CBN_EDITCHANGE) followTypedText(dialog, id);
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) updateSample(dialog, state);
      break;
    case chx1:
    case chx2:
      updateSample(dialog, state);
      break;
    case IDOK:
      if (accept(dialog, state)) EndDialog(dialog, IDOK);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
  }
}

INT_PTR CALLBACK fontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *state = user32::dialogState<DialogState>(dialog, message, lParam);
  // Messages that come while the dialog has no state get the default handling.
  if (!state) return FALSE;
  CHOOSEFONTA &request = *state->request;
  LPCFHOOKPROC hook = (request.Flags & CF_ENABLEHOOK) ? request.lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    // The hook's WM_INITDIALOG comes after the dialog's own, with the CHOOSEFONTA; what
    // it returns decides the focus.
    initialise(dialog, *state);
    return hook ? INT_PTR(hook(dialog, message, wParam, LPARAM(&request))) : TRUE;
  }
  // Any other message the hook sees first, and may take.
  if (hook && hook(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_COMMAND:
      handleCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      if (state->sampleFont) {
        // The sample is given the stock font before its own is deleted, so it holds no dead handle
        // while the window is being torn down. No redraw is asked for.
        SendDlgItemMessageA(dialog, stc5, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        DeleteObject(state->sampleFont);
        state->sampleFont = nullptr;
      }
      return FALSE;
  }
  return FALSE;
}

user32::BuiltDialog fontDialog(DWORD flags) {
  // CBS_SIMPLE keeps each list open below its edit. Sorting is added for the faces alone: styles
  // and sizes must keep the order in which they are added, since sorted as text 10 would come
  // before 8.
  constexpr DWORD kList = CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP;
  user32::BuiltDialog dialog(kTitle, 283, 180);
  dialog.label(stc1, "&Font:", 7, 7, 98, 9)
      .control("ComboBox", cmb1, "", kList | CBS_SORT, 7, 16, 98, 76)
      .label(stc2, "Font st&yle:", 110, 7, 74, 9)
      .control("ComboBox", cmb2, "", kList, 110, 16, 74, 76)
      .label(stc3, "&Size:", 189, 7, 36, 9)
      .control("ComboBox", cmb3, "", kList, 189, 16, 36, 76)
      .button(IDOK, "OK", 231, 16, 45, 14, true)
      .button(IDCANCEL, "Cancel", 231, 32, 45, 14);
  // Without CF_EFFECTS these controls do not exist, so code that uses them has to test the flag or
  // the window handle.
  if (flags & CF_EFFECTS) {
    dialog.group(grp1, "Effects", 7, 97, 98, 72)
        .control("Button", chx1, "Stri&keout", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 110, 80, 10)
        .control("Button", chx2, "&Underline", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 123, 80, 10)
        .label(stc4, "&Color:", 13, 136, 80, 9)
        .control("ComboBox", cmb4, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 13, 146, 82, 100);
  }
  dialog.group(grp2, "Sample", 110, 97, 116, 43)
      .label(stc5, "AaBbYyZz", 116, 108, 104, 28, SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE)
      .label(stc7, "Sc&ript:", 110, 147, 116, 9)
      .control("ComboBox", cmb5, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 110, 157, 116, 30);
  return dialog;
}

// Lets a check set the extended error and return FALSE in one statement.
BOOL failWith(DWORD code) {
  setExtendedError(code);
  return FALSE;
}

}  // namespace

// Checks the request, gathers families, sizes and resolution, then runs the dialog. The extended
// error is cleared first, so after FALSE a value of 0 means the user cancelled and any other value
// names the failure.
extern "C" BOOL WINAPI ChooseFontA(LPCHOOSEFONTA lpcf) {
  setExtendedError(0);
  if (!lpcf || lpcf->lStructSize != sizeof(CHOOSEFONTA)) return failWith(CDERR_STRUCTSIZE);
  // Required whatever the flags, since accept writes the chosen font through this pointer
  // unchecked.
  if (!lpcf->lpLogFont) return failWith(CDERR_INITIALIZATION);
  if ((lpcf->Flags & CF_ENABLEHOOK) && !lpcf->lpfnHook) return failWith(CDERR_NOHOOK);
  // Only the dialog's own template is offered.
  if (lpcf->Flags & (CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE)) return failWith(CDERR_FINDRESFAILURE);
  if ((lpcf->Flags & CF_LIMITSIZE) && lpcf->nSizeMax < lpcf->nSizeMin) return failWith(CFERR_MAXLESSTHANMIN);

  DialogState state;
  state.request = lpcf;
  state.families = installedFamilies((lpcf->Flags & CF_FIXEDPITCHONLY) != 0, (lpcf->Flags & CF_NOSIMULATIONS) != 0);
  if (state.families.empty()) return failWith(CFERR_NOFONTS);
  state.sizes = offeredSizes((lpcf->Flags & CF_LIMITSIZE) != 0, lpcf->nSizeMin, lpcf->nSizeMax);
  // The caller's device context, if given, sets the resolution for converting points to heights,
  // and it stays the caller's. Only the screen context obtained here is released.
  HDC screen = lpcf->hDC ? lpcf->hDC : GetDC(nullptr);
  state.pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  if (!lpcf->hDC) ReleaseDC(nullptr, screen);
  if (state.pixelsPerInch <= 0) state.pixelsPerInch = 96;

  // The dialog keeps a pointer to the local state, which is sound because run returns only with
  // the dialog's result.
  INT_PTR result = fontDialog(lpcf->Flags).run(lpcf->hwndOwner, fontDialogProc, LPARAM(&state));
  if (result == -1) return failWith(CDERR_DIALOGFAILURE);
  return result == IDOK;
}
