// "More Windows...": a dialog that lists every MDI child and activates the one chosen.
#include <cstring>
#include <string>
#include <vector>

#include "user32/mdi_client.h"

namespace user32::mdi {
namespace {

// Builds a dialog template in memory, runs it as a modal dialog owned by the frame and activates
// the child picked there. Template appends the dialog header and then the controls to one byte
// vector; the procedure fills the list from the client's children and keeps each window handle as
// its row's item data. The result travels back through a Choice on the caller's stack, which the
// procedure reaches by way of the dialog's user data.
constexpr WORD kListId = 100;
constexpr WORD kListClass = 0x0083, kButtonClass = 0x0080;

// An in-memory dialog template, built field by field in the documented layout.
class Template {
 public:
  void dialog(DWORD style, WORD items, short cx, short cy, const char *title) {
    DLGTEMPLATE t{style, 0, items, 0, 0, cx, cy};
    raw(&t, sizeof t);
    word(0);  // no menu
    word(0);  // the standard dialog class
    text(title);
    word(8);  // DS_SETFONT: point size and face
    text("MS Shell Dlg");
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, const char *title) {
    // Item records must start on a DWORD boundary. The header for "Select Window" takes 18 + 2 + 2
    // + 28 + 2 + 26 = 78 bytes, so two zero bytes bring the first item to 80.
    align();
    DLGITEMTEMPLATE t{DWORD(style | WS_CHILD | WS_VISIBLE), 0, x, y, cx, cy, id};
    raw(&t, sizeof t);
    word(0xFFFF);
    word(cls);
    text(title);
    word(0);  // no creation data
  }
  // Points into the vector, so a later dialog or item call may leave it dangling.
  const DLGTEMPLATE *get() const { return reinterpret_cast<const DLGTEMPLATE *>(bytes_.data()); }

 private:
  void raw(const void *p, size_t n) {
    auto *b = static_cast<const BYTE *>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  void word(WORD w) { raw(&w, sizeof w); }
  void text(const char *s) {
    for (; *s; ++s) word(WORD(BYTE(*s)));
    word(0);
  }
  void align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  std::vector<BYTE> bytes_;
};

struct Choice {
  Client *client;
  HWND chosen = nullptr;
};

void choose(HWND dialog, Choice &choice) {
  HWND list = GetDlgItem(dialog, kListId);
  LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // Without a selection LB_GETCURSEL gives -1 and chosen stays null, which showMoreWindows treats
  // like a cancel.
  if (row >= 0) choice.chosen = HWND(SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0));
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK chooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *choice = reinterpret_cast<Choice *>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      // Stored for the later WM_COMMAND calls, which read the pointer back at the top.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      choice = reinterpret_cast<Choice *>(lParam);
      HWND list = GetDlgItem(dialog, kListId);
      for (HWND child : choice->client->children) {
        char title[256] = "";
        GetWindowTextA(child, title, sizeof title);
        LRESULT row = SendMessageA(list, LB_ADDSTRING, 0, LPARAM(title));
        SendMessageA(list, LB_SETITEMDATA, WPARAM(row), LPARAM(child));
        if (child == choice->client->active) SendMessageA(list, LB_SETCURSEL, WPARAM(row), 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK)) {
        choose(dialog, *choice);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

void showMoreWindows(Client &c) {
  Template t;
  // The 3 must equal the number of item calls below.
  t.dialog(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 3, 180, 120, "Select Window");
  t.item(WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS, 7, 7, 166, 86, kListId, kListClass, "");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 66, 99, 50, 14, IDOK, kButtonClass, "OK");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 123, 99, 50, 14, IDCANCEL, kButtonClass, "Cancel");
  Choice choice{&c};
  if (DialogBoxIndirectParamA(nullptr, t.get(), c.frame, chooserProc, LPARAM(&choice)) != IDOK || !choice.chosen)
    return;
  // The modal loop dispatches messages, so the child may have been destroyed while the dialog was
  // open.
  if (!IsWindow(choice.chosen)) return;
  activate(c, choice.chosen);
  if (IsIconic(choice.chosen)) ShowWindow(choice.chosen, SW_RESTORE);
}

}  // namespace user32::mdi
