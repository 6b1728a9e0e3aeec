// A small modal dialog that asks for one line of text, from a template made in memory.
#include <windows.h>

#include <string>
#include <vector>

#include "shell32/menu_commands.h"

namespace shell32 {

namespace {

constexpr int kTextId = 100, kPromptId = 101;

// Builds a DLGTEMPLATE byte by byte, since its texts vary in length and no fixed struct can
// describe it. Fields must be written in the exact order the dialog manager reads them.
class TemplateWriter {
 public:
  // Low byte first: 0x1234 is stored as 34 12.
  void word(WORD value) {
    bytes_.push_back(BYTE(value));
    bytes_.push_back(BYTE(value >> 8));
  }
  void dword(DWORD value) {
    word(WORD(value));
    word(WORD(value >> 16));
  }
  void text(const char *utf8) {
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // An empty or unconvertible text still writes one zero word, because the field must be present
    // for the following ones to be found.
    std::vector<WCHAR> wide(size_t(length > 0 ? length : 1), 0);
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    for (WCHAR c : wide) word(WORD(c));
  }
  void align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const char *title) {
    // Each control record must start on a 4-byte boundary. With a four-letter caption the header
    // ends at byte 62, so two zero bytes move the first control to 64.
    align();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short value : {x, y, cx, cy}) word(WORD(value));
    word(id);
    // 0xFFFF announces that the class follows as an atom instead of a name.
    word(0xFFFF);
    word(atom);
    text(title);
    word(0);  // no creation data
  }
  // The words are aligned as DLGTEMPLATE wants because the vector's storage is.
  const DLGTEMPLATE *get() const { return reinterpret_cast<const DLGTEMPLATE *>(bytes_.data()); }

 private:
  std::vector<BYTE> bytes_;
};

struct Request {
  const char *prompt;
  std::string *text;
};

INT_PTR CALLBACK textDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto *request = reinterpret_cast<Request *>(lParam);
      // Later messages do not carry the request, so its pointer is kept with the window. It points
      // to a local of askForText, which stays alive because the modal call returns only after the
      // dialog ends.
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SetDlgItemTextA(dialog, kPromptId, request->prompt);
      SetDlgItemTextA(dialog, kTextId, request->text->c_str());
      // Selects the whole text, so typing replaces the suggestion.
      SendDlgItemMessageA(dialog, kTextId, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kTextId));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto *request = reinterpret_cast<Request *>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
        HWND edit = GetDlgItem(dialog, kTextId);
        // The length excludes the terminator, hence the extra char.
        std::vector<char> buffer(size_t(GetWindowTextLengthA(edit)) + 1, 0);
        GetWindowTextA(edit, buffer.data(), int(buffer.size()));
        *request->text = buffer.data();
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

// `text` supplies the initial value and is overwritten only on OK, possibly with an empty string.
// Cancelling, or a dialog that cannot be created, returns false and leaves it as it was.
bool askForText(HWND owner, const char *caption, const char *prompt, std::string &text) {
  TemplateWriter writer;
  writer.dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  writer.dword(0);
  // Must equal the number of item() calls below.
  writer.word(4);  // controls
  for (short value : {0, 0, 220, 62}) writer.word(WORD(value));
  writer.word(0);  // no menu
  writer.word(0);  // the standard dialog class
  writer.text(caption);
  // DS_SETFONT makes the point size and typeface part of the header; without that style these
  // words would be read as the first control.
  writer.word(8);
  writer.text("MS Sans Serif");
  writer.item(SS_LEFT, 7, 7, 206, 8, kPromptId, 0x0082, "");
  // Positions are in dialog units: 7 + 206 ends at 213, as the Cancel button does with 163 + 50,
  // leaving a margin of 7 in the width of 220.
  writer.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 206, 12, kTextId, 0x0081, "");
  writer.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 109, 40, 50, 14, IDOK, 0x0080, "OK");
  writer.item(BS_PUSHBUTTON | WS_TABSTOP, 163, 40, 50, 14, IDCANCEL, 0x0080, "Cancel");
  Request request{prompt, &text};
  return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), writer.get(), owner, textDialogProc,
                                 reinterpret_cast<LPARAM>(&request)) == IDOK;
}

}  // namespace shell32
