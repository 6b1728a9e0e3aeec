// A window with a menu bar and accelerators that opens a modal dialog holding every standard
// control (labels, single- and multi-line edits, check boxes, radio buttons, a group box,
// an owner-drawn and a sorted list, a drop-down list, a scroll bar, an icon, an etched line)
// and message boxes. The main window shows what the dialog last returned.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Command ids and control ids overlap (CmdMessage and IdName are both 101) without clashing,
// because menu commands reach mainProc and the dialog's controls report to panelProc. IdSmall to
// IdLarge must stay consecutive: the size is stored as an offset from IdSmall.
enum : WORD {
  CmdDialog = 100, CmdMessage, CmdExit,
  IdName = 101, IdNotes, IdSummary, IdBold = 201, IdItalic, IdSmall = 211, IdMedium, IdLarge,
  IdFiles = 301, IdFruit, IdDrive = 401, IdVolume = 501, IdVolumeText, IdAsk = 601, IdAnswer, IdIcon,
  IdResult = 700
};

struct FileEntry {
  const char *name;
  const char *size;
};
// The file list stores pointers to these entries and not copies, so the table has to outlive the
// dialog. An entry's address is also what drawFile and itemText get back.
const FileEntry kFiles[] = {{"readme.txt", "1,204"}, {"setup.exe", "88,112"}, {"notes.doc", "17,408"},
                            {"photo.png", "342,001"}, {"data.csv", "9,876"}, {"backup.zip", "1,048,576"}};

// What the user entered in the dialog. size runs from 0 to 2, counted from IdSmall, and volume
// from 0 to 100.
struct Choice {
  std::string name, notes, file, fruit, drive;
  bool bold = false, italic = false;
  int size = 0, volume = 0;
};
// Shared by the dialog and the main window: fill reads it when the dialog opens, collect writes it
// on OK only, and showResult prints it. After Cancel it therefore still holds the values last
// accepted.
Choice chosen;

// A dialog template built in memory, one control after another.
class Template {
 public:
  // Writes the header in the fixed order of DLGTEMPLATE: styles, control count, position and size,
  // then zero words for no menu and the default window class. The font size and face after the
  // title are expected because DS_SETFONT is set.
  Template(const char *title, short cx, short cy) {
    put32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
    put32(0);
    // An index, not a pointer, since the vector may move its storage as it grows.
    countAt_ = words_.size();
    put16(0);
    for (short v : {short(0), short(0), cx, cy}) put16(WORD(v));
    put16(0);
    put16(0);
    text(title);
    put16(8);
    text("MS Shell Dlg");
  }
  Template &add(WORD cls, WORD id, const char *label, DWORD style, short x, short y, short cx, short cy) {
    // Each control entry must start on a 4-byte boundary. After an odd number of words one word of
    // padding is added; after an even number none is needed.
    if (words_.size() % 2) put16(0);
    put32(style | WS_CHILD | WS_VISIBLE);
    put32(0);
    for (short v : {x, y, cx, cy}) put16(WORD(v));
    put16(id);
    // 0xFFFF announces that the class follows as a number and not as a string.
    put16(0xFFFF);
    put16(cls);
    text(label);
    put16(0);
    // The count in the header is brought up to date with each control, so the template is complete
    // after every call.
    words_[countAt_] = ++count_;
    return *this;
  }
  // The pointer leads into words_, so it is good only until the next add and while the Template
  // exists.
  const DLGTEMPLATE *get() const { return reinterpret_cast<const DLGTEMPLATE *>(words_.data()); }

 private:
  void put16(WORD w) { words_.push_back(w); }
  void put32(DWORD d) {
    put16(LOWORD(d));
    put16(HIWORD(d));
  }
  // Widens each byte to one UTF-16 unit, which suits plain ASCII labels. Going through unsigned
  // char prevents sign extension: byte 0xE9 becomes 0x00E9 and not 0xFFE9.
  void text(const char *s) {
    for (; *s; ++s) put16(static_cast<unsigned char>(*s));
    put16(0);
  }
  std::vector<WORD> words_;
  size_t countAt_ = 0;
  WORD count_ = 0;
};

// The numbers Windows reserves for its built-in control classes in dialog templates.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kList = 0x83, kScroll = 0x84, kCombo = 0x85;

// The order of the controls matters. It is the tab order, and a label's Alt key moves to the
// control after it, so each label stands just before its field. WS_GROUP on Small opens the radio
// group and WS_GROUP on the Files label closes it; without the second, the group would run on.
Template dialogTemplate() {
  Template t("Control Panel", 300, 214);
  t.add(kStatic, 0xFFFF, "&Name:", SS_LEFT, 7, 9, 30, 8)
      .add(kEdit, IdName, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 7, 110, 12)
      .add(kStatic, 0xFFFF, "N&otes:", SS_LEFT, 7, 25, 30, 8)
      .add(kEdit, IdNotes, "", WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 40, 24, 110, 36)
      .add(kButton, 0xFFFF, "Style", BS_GROUPBOX, 7, 64, 143, 58)
      .add(kButton, IdBold, "&Bold", BS_AUTOCHECKBOX | WS_TABSTOP, 14, 76, 50, 10)
      .add(kButton, IdItalic, "&Italic", BS_AUTOCHECKBOX | WS_TABSTOP, 14, 90, 50, 10)
      .add(kButton, IdSmall, "&Small", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 80, 76, 60, 10)
      .add(kButton, IdMedium, "&Medium", BS_AUTORADIOBUTTON, 80, 90, 60, 10)
      .add(kButton, IdLarge, "&Large", BS_AUTORADIOBUTTON, 80, 104, 60, 10)
      .add(kStatic, 0xFFFF, "&Files:", SS_LEFT | WS_GROUP, 158, 9, 60, 8)
      .add(kList, IdFiles, "", WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY |
                                 LBS_NOINTEGRALHEIGHT, 158, 19, 135, 50)
      .add(kStatic, 0xFFFF, "F&ruit:", SS_LEFT, 158, 74, 60, 8)
      .add(kList, IdFruit, "", WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 158, 84, 135, 38)
      .add(kStatic, 0xFFFF, "&Drive:", SS_LEFT, 7, 130, 30, 8)
      .add(kCombo, IdDrive, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 40, 128, 110, 60)
      .add(kStatic, 0xFFFF, "&Volume:", SS_LEFT, 158, 130, 30, 8)
      .add(kScroll, IdVolume, "", SBS_HORZ | WS_TABSTOP, 192, 129, 80, 10)
      .add(kStatic, IdVolumeText, "0", SS_RIGHT, 274, 130, 19, 8)
      .add(kStatic, 0xFFFF, "", SS_ETCHEDHORZ, 7, 146, 286, 2)
      .add(kStatic, IdIcon, "", SS_ICON, 7, 153, 20, 20)
      .add(kEdit, IdSummary, "", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, 32, 156, 150, 10)
      .add(kStatic, IdAnswer, "No answer yet", SS_LEFT | SS_NOPREFIX, 32, 170, 150, 8)
      .add(kButton, IdAsk, "&Ask...", BS_PUSHBUTTON | WS_TABSTOP, 7, 193, 50, 14)
      .add(kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 189, 193, 50, 14)
      .add(kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 243, 193, 50, 14);
  return t;
}

// A negative row is LB_ERR, meaning nothing is selected, and gives an empty string. The
// owner-drawn file list holds no strings, so its text comes from the FileEntry behind the item;
// the fruit list is asked for its text. LB_GETTEXT is given no buffer size, so items must stay
// shorter than 64 characters.
std::string itemText(HWND list, int row, bool strings) {
  if (row < 0) return "";
  if (!strings) return reinterpret_cast<const FileEntry *>(SendMessageA(list, LB_GETITEMDATA, row, 0))->name;
  char text[64] = "";
  SendMessageA(list, LB_GETTEXT, row, LPARAM(text));
  return text;
}

// Text longer than 255 characters is cut off to fit the buffer.
std::string dlgText(HWND dlg, int id) {
  char text[256];
  GetDlgItemTextA(dlg, id, text, sizeof text);
  return text;
}

void fill(HWND dlg) {
  SetDlgItemTextA(dlg, IdName, chosen.name.c_str());
  SetDlgItemTextA(dlg, IdNotes, chosen.notes.c_str());
  CheckDlgButton(dlg, IdBold, chosen.bold);
  CheckDlgButton(dlg, IdItalic, chosen.italic);
  CheckRadioButton(dlg, IdSmall, IdLarge, IdSmall + chosen.size);
  for (const FileEntry &f : kFiles) SendDlgItemMessageA(dlg, IdFiles, LB_ADDSTRING, 0, LPARAM(&f));
  SendDlgItemMessageA(dlg, IdFiles, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0));
  for (const char *fruit : {"Cherry", "apple", "Banana", "elderberry", "Date", "fig", "Grape"})
    SendDlgItemMessageA(dlg, IdFruit, LB_ADDSTRING, 0, LPARAM(fruit));
  for (const char *drive : {"C: system", "D: data", "E: backup"}) SendDlgItemMessageA(dlg, IdDrive, CB_ADDSTRING, 0, LPARAM(drive));
  SendDlgItemMessageA(dlg, IdDrive, CB_SETCURSEL, 0, 0);
  // The last position a scroll bar reaches is maximum - page + 1, here 109 - 10 + 1 = 100, so the
  // volume runs from 0 to 100.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 109, 10, chosen.volume, 0};
  SetScrollInfo(GetDlgItem(dlg, IdVolume), SB_CTL, &si, TRUE);
  SetDlgItemInt(dlg, IdVolumeText, UINT(chosen.volume), FALSE);
  SendDlgItemMessageA(dlg, IdIcon, STM_SETICON, WPARAM(LoadIconA(nullptr, IDI_INFORMATION)), 0);
  SetDlgItemTextA(dlg, IdSummary, "Read-only summary text");
}

// Must run before EndDialog, while the controls still exist.
void collect(HWND dlg) {
  chosen.name = dlgText(dlg, IdName);
  chosen.notes = dlgText(dlg, IdNotes);
  chosen.bold = IsDlgButtonChecked(dlg, IdBold) == BST_CHECKED;
  chosen.italic = IsDlgButtonChecked(dlg, IdItalic) == BST_CHECKED;
  // If no radio button is checked, the size keeps its earlier value.
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(dlg, IdSmall + i)) chosen.size = i;
  HWND files = GetDlgItem(dlg, IdFiles), fruit = GetDlgItem(dlg, IdFruit);
  chosen.file = itemText(files, int(SendMessageA(files, LB_GETCURSEL, 0, 0)), false);
  chosen.fruit = itemText(fruit, int(SendMessageA(fruit, LB_GETCURSEL, 0, 0)), true);
  char drive[32] = "";
  LRESULT sel = SendDlgItemMessageA(dlg, IdDrive, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL returns a negative value when nothing is selected; drive then stays empty.
  if (sel >= 0) SendDlgItemMessageA(dlg, IdDrive, CB_GETLBTEXT, WPARAM(sel), LPARAM(drive));
  chosen.drive = drive;
  chosen.volume = GetScrollPos(GetDlgItem(dlg, IdVolume), SB_CTL);
}

// Called for one row at a time. The background is filled first, so nothing of an earlier state,
// such as the highlight, stays behind.
void drawFile(const DRAWITEMSTRUCT *d) {
  auto *f = reinterpret_cast<const FileEntry *>(d->itemData);
  bool selected = d->itemState & ODS_SELECTED;
  FillRect(d->hDC, &d->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (f) {
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TextOutA(d->hDC, d->rcItem.left + 4, d->rcItem.top + 1, f->name, lstrlenA(f->name));
    RECT size = d->rcItem;
    size.right -= 4;
    DrawTextA(d->hDC, f->size, -1, &size, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  }
  // The focus rectangle is drawn by inverting pixels, so it comes last, on top of the fresh
  // background and text.
  if (d->itemState & ODS_FOCUS) DrawFocusRect(d->hDC, &d->rcItem);
}

// A scroll bar control only reports what the user did; the program has to move the thumb itself,
// or it would fall back to its old place.
void scrollVolume(HWND dlg, HWND bar, WORD code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &si);
  int pos = si.nPos;
  switch (code) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= 10; break;
    case SB_PAGERIGHT: pos += 10; break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = 100; break;
    // nTrackPos is the thumb's position while it is being dragged; nPos does not change until the
    // program sets it.
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    default: return;
  }
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  // The position is read back because SetScrollPos limits it to the range: a page right from 95
  // asks for 105, but bar and number both show 100.
  SetDlgItemInt(dlg, IdVolumeText, UINT(GetScrollPos(bar, SB_CTL)), FALSE);
}

// Returning TRUE says the message was handled; for WM_INITDIALOG it lets the system give the focus
// to the first control that takes it. The value passed to EndDialog becomes the result that
// mainProc compares with IDOK.
INT_PTR CALLBACK panelProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      fill(dlg);
      return TRUE;
    case WM_DRAWITEM:
      if (wp == IdFiles) {
        drawFile(reinterpret_cast<const DRAWITEMSTRUCT *>(lp));
        return TRUE;
      }
      return FALSE;
    case WM_HSCROLL:
      scrollVolume(dlg, HWND(lp), LOWORD(wp));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDOK:
          collect(dlg);
          EndDialog(dlg, IDOK);
          return TRUE;
        // Escape and the caption's close button arrive here too, as the same command.
        case IDCANCEL:
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        case IdAsk: {
          int answer = MessageBoxA(dlg, "Keep these settings for the next session as well?", "Question",
                                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
          // Closing the message box with Escape counts as Cancel, so the last text covers that as
          // well.
          const char *text = answer == IDYES ? "Answer: yes" : answer == IDNO ? "Answer: no" : "Answer: cancel";
          SetDlgItemTextA(dlg, IdAnswer, text);
          return TRUE;
        }
      }
      return FALSE;
  }
  return FALSE;
}

void showResult(HWND window, const char *what) {
  std::string text = std::string(what) + ": name=" + chosen.name + " bold=" + (chosen.bold ? "1" : "0") +
                     " italic=" + (chosen.italic ? "1" : "0") + " size=" + std::to_string(chosen.size) +
                     " file=" + chosen.file + " fruit=" + chosen.fruit + " drive=" + chosen.drive +
                     " volume=" + std::to_string(chosen.volume);
  SetDlgItemTextA(window, IdResult, text.c_str());
}

// Menu choices and accelerator keys both arrive as WM_COMMAND with the same ids, so one case
// serves both.
LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      HWND label = CreateWindowExA(0, "Static", "Nothing chosen yet", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 580, 60,
                                   hwnd, HMENU(UINT_PTR(IdResult)), nullptr, nullptr);
      SendMessageA(label, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case CmdDialog: {
          // t has to live until the modal call returns, because the dialog is created from its
          // memory.
          Template t = dialogTemplate();
          INT_PTR r = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.get(), hwnd, panelProc, 0);
          // Any result other than IDOK, a dialog that could not be created included, is shown as
          // cancelled.
          showResult(hwnd, r == IDOK ? "OK" : "Cancelled");
          return 0;
        }
        case CmdMessage: {
          int r = MessageBoxA(hwnd,
                              "This message is long enough to be wrapped onto several lines by the message box, "
                              "which measures its text and grows to fit it.",
                              "Demo message", MB_OKCANCEL | MB_ICONINFORMATION);
          SetDlgItemTextA(hwnd, IdResult, r == IDOK ? "Message: OK" : "Message: Cancel");
          return 0;
        }
        case CmdExit:
          DestroyWindow(hwnd);
          return 0;
      }
      break;
    case WM_DESTROY:
      // Ends the message loop in WinMain: GetMessageA returns 0 once it fetches WM_QUIT.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The text after the tab is only displayed; the keys themselves work through the accelerator table
// in WinMain. The popup belongs to the bar and the bar to the window, so both are freed along with
// the window.
HMENU buildMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, CmdDialog, "&Dialog...\tCtrl+D");
  AppendMenuA(file, MF_STRING, CmdMessage, "&Message...\tCtrl+M");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, CmdExit, "E&xit");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
  return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = mainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "ControlsDemo";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "ControlsDemo", "Controls Demo", WS_OVERLAPPEDWINDOW, 20, 20, 620, 160, nullptr,
                                buildMenu(), instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'D', CmdDialog}, {FVIRTKEY | FCONTROL, 'M', CmdMessage}};
  HACCEL accelerators = CreateAcceleratorTableA(keys, 2);
  MSG msg;
  // Testing for > 0 also ends the loop on -1, which GetMessageA returns on an error.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // A translated key has already been sent as WM_COMMAND, so dispatching it as well would handle
    // it twice. While a modal dialog is open its own loop runs instead, so these keys do nothing
    // there.
    if (TranslateAcceleratorA(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DestroyAcceleratorTable(accelerators);
  return int(msg.wParam);
}
