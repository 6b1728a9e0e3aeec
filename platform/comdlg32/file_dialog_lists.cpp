/*
 * Fills the dialog's file, folder, drive and filter controls from the dialog state, paints the
 * owner-drawn folder and drive rows, and turns a folder row back into a path. The controls
 * themselves hold the link between these steps: filling packs a number into each folder and drive
 * row's item data, and drawing or lookup unpacks it later. Folder rows carry a depth and an open
 * bit, drive rows a letter and a drive type. Resolving a folder row also splits the state's folder
 * again, so that folder must still be the one the list was filled from.
 */
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comdlg32/file_dialog.h"

namespace comdlg32 {
namespace {

// A folder list row's data: its depth below the drive's root, and whether it is the folder
// shown or one on the way to it (drawn open) or a subfolder (drawn closed).
constexpr LPARAM kOpenRow = 0x10000;
// Pixels per level of depth: a row at depth 3 starts its icon 24 pixels to the right of the
// root's.
constexpr int kIndent = 8;

struct Listing {
  std::vector<std::string> files, folders;
};

// Searches with "*" and applies the patterns itself, to files alone, so subfolders stay listed
// whatever filter is chosen. A folder that can't be opened gives the same empty listing as one
// without entries.
Listing listFolder(const std::string &folder, const PatternList &patterns, bool showHidden) {
  Listing listing;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(joinPath(folder, "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return listing;
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !showHidden) continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) listing.folders.push_back(name);
    else if (patterns.matches(name)) listing.files.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  auto byName = [](const std::string &a, const std::string &b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; };
  std::sort(listing.files.begin(), listing.files.end(), byName);
  std::sort(listing.folders.begin(), listing.folders.end(), byName);
  return listing;
}

// "C:\", then each name of the folder's path.
std::vector<std::string> pathSteps(const std::string &folder) {
  // The root keeps its backslash, and there is always at least this one step, which callers rely
  // on when they use steps[0] or size() - 1. "C:\a\b" gives "C:\", "a", "b".
  std::vector<std::string> steps{folder.substr(0, 3)};
  for (size_t i = 3; i < folder.size();) {
    size_t end = folder.find('\\', i);
    if (end == std::string::npos) end = folder.size();
    // A doubled or trailing backslash yields an empty name, which is skipped so that it doesn't
    // count as a level.
    if (end > i) steps.push_back(folder.substr(i, end - i));
    i = end + 1;
  }
  return steps;
}

// The data is attached through the index the list returns, not through an assumed position.
void addRow(HWND list, const std::string &text, LPARAM data) {
  LRESULT row = SendMessageA(list, LB_ADDSTRING, 0, LPARAM(text.c_str()));
  SendMessageA(list, LB_SETITEMDATA, WPARAM(row), data);
}

void drawFolderIcon(HDC dc, int x, int y, bool open) {
  HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH back = CreateSolidBrush(RGB(192, 192, 0));
  HBRUSH front = CreateSolidBrush(RGB(255, 255, 128));
  HGDIOBJ oldPen = SelectObject(dc, outline);
  HGDIOBJ oldBrush = SelectObject(dc, back);
  POINT body[] = {{x, y + 3}, {x + 2, y + 1}, {x + 6, y + 1}, {x + 7, y + 3}, {x + 14, y + 3}, {x + 14, y + 13}, {x, y + 13}};
  Polygon(dc, body, int(std::size(body)));
  SelectObject(dc, front);
  if (open) {
    POINT flap[] = {{x, y + 13}, {x + 3, y + 6}, {x + 16, y + 6}, {x + 13, y + 13}};
    Polygon(dc, flap, int(std::size(flap)));
  } else {
    // Rectangle leaves out its right and bottom edges, so this ends at x + 14 and y + 13, in line
    // with the body behind it.
    Rectangle(dc, x, y + 5, x + 15, y + 14);
  }
  // A GDI object can't be deleted while it is selected into a device context, so the old pen and
  // brush go back first.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(front);
  DeleteObject(back);
  DeleteObject(outline);
}

}  // namespace

void fillFileAndFolderLists(HWND dialog, const FileDialogState &state) {
  bool showHidden = (state.request->Flags & OFN_FORCESHOWHIDDEN) != 0;
  Listing listing = listFolder(state.folder, PatternList(state.pattern), showHidden);

  HWND files = GetDlgItem(dialog, lst1);
  // Redrawing is off while rows are added, to avoid a repaint for each one; the list is
  // invalidated once it is on again.
  SendMessageA(files, WM_SETREDRAW, FALSE, 0);
  SendMessageA(files, LB_RESETCONTENT, 0, 0);
  for (const std::string &name : listing.files) SendMessageA(files, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  SendMessageA(files, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(files, nullptr, TRUE);

  HWND folders = GetDlgItem(dialog, lst2);
  SendMessageA(folders, WM_SETREDRAW, FALSE, 0);
  SendMessageA(folders, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> steps = pathSteps(state.folder);
  // For "C:\x" the rows are "C:\" at depth 0 and "x" at depth 1, both open, then the subfolders at
  // depth 2 without the open bit.
  for (size_t depth = 0; depth < steps.size(); ++depth) addRow(folders, steps[depth], LPARAM(depth) | kOpenRow);
  for (const std::string &name : listing.folders) addRow(folders, name, LPARAM(steps.size()));
  // The last step is the folder shown. This counts on the steps staying above the subfolders, in
  // the order added. LB_SETCURSEL sends no selection notification, so filling doesn't set off
  // another folder change.
  SendMessageA(folders, LB_SETCURSEL, steps.size() - 1, 0);
  SendMessageA(folders, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(folders, nullptr, TRUE);

  SetDlgItemTextA(dialog, stc1, state.folder.c_str());
}

std::string folderOfRow(HWND dialog, const FileDialogState &state, int row) {
  LRESULT data = SendDlgItemMessageA(dialog, lst2, LB_GETITEMDATA, WPARAM(row), 0);
  // A row that doesn't exist, such as -1 for no selection, leaves the folder unchanged. LB_ERR is
  // -1 and has the open bit set, so it must be caught before the bits are read.
  if (data == LB_ERR) return state.folder;
  std::vector<std::string> steps = pathSteps(state.folder);
  size_t depth = size_t(data & 0xFFFF);
  if (data & kOpenRow) {
    std::string folder = steps[0];
    // An open row is rebuilt from the steps down to its depth: in "C:\a\b", depth 1 joins "C:\"
    // and "a".
    for (size_t i = 1; i <= depth && i < steps.size(); ++i) folder = joinPath(folder, steps[i]);
    return folder;
  }
  char name[MAX_PATH];
  // LB_GETTEXT takes no buffer size, so the length is checked first. It excludes the terminating
  // null, hence >= and not >.
  if (SendDlgItemMessageA(dialog, lst2, LB_GETTEXTLEN, WPARAM(row), 0) >= LRESULT(sizeof name)) return state.folder;
  SendDlgItemMessageA(dialog, lst2, LB_GETTEXT, WPARAM(row), LPARAM(name));
  return joinPath(state.folder, name);
}

namespace {

// A drive as the dialogs draw it: a grey box with its light, a disc, or a box on a cable.
void drawDriveIcon(HDC dc, int x, int y, UINT type) {
  HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH face = CreateSolidBrush(type == DRIVE_CDROM ? RGB(255, 255, 255) : RGB(192, 192, 192));
  HBRUSH light = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(dc, outline);
  HGDIOBJ oldBrush = SelectObject(dc, face);
  if (type == DRIVE_CDROM) {
    Ellipse(dc, x + 1, y + 1, x + 15, y + 15);
    Ellipse(dc, x + 6, y + 6, x + 10, y + 10);
  } else {
    Rectangle(dc, x, y + 4, x + 16, y + 12);
    if (type == DRIVE_REMOTE) {
      MoveToEx(dc, x + 8, y + 12, nullptr);
      LineTo(dc, x + 8, y + 15);
      LineTo(dc, x + 1, y + 15);
      // LineTo omits its end point, so both halves of the cable start from the middle, which joins
      // them to the upright.
      MoveToEx(dc, x + 8, y + 15, nullptr);
      LineTo(dc, x + 15, y + 15);
    }
    RECT led{x + 11, y + 8, x + 14, y + 10};
    FillRect(dc, &led, light);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(light);
  DeleteObject(face);
  DeleteObject(outline);
}

// The text of an owner-drawn row after its icon: highlighted when selected, framed when focused.
void drawRowText(const DRAWITEMSTRUCT &item, int x, const char *text, int length) {
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  RECT textRect{x, rc.top, rc.right, rc.bottom};
  SIZE extent;
  GetTextExtentPoint32A(dc, text, int(length), &extent);
  // The highlight hugs the text with 2 pixels on each side, cut at the row's edge: text 50 wide at
  // x = 22 gives a box from 22 to 76.
  textRect.right = std::min<LONG>(rc.right, textRect.left + extent.cx + 4);
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &textRect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT inner{textRect.left + 2, textRect.top, textRect.right, textRect.bottom};
  // DT_NOPREFIX keeps an ampersand in a name as a character instead of an underline mark.
  DrawTextA(dc, text, int(length), &inner, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &textRect);
}

// A row's text into `text`; false when it has none or it does not fit.
bool rowText(const DRAWITEMSTRUCT &item, char (&text)[MAX_PATH], int &length) {
  // An item ID of -1 means there is no row to draw, as in an empty list or a combo without a
  // selection.
  if (item.itemID == UINT(-1)) return false;
  bool combo = item.CtlType == ODT_COMBOBOX;
  LRESULT size = SendMessageA(item.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, item.itemID, 0);
  if (size < 0 || size >= LRESULT(sizeof text)) return false;
  SendMessageA(item.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, item.itemID, LPARAM(text));
  length = int(size);
  return true;
}

}  // namespace

void drawFolderRow(const DRAWITEMSTRUCT &item) {
  // Painted before the text is fetched, so that a row without text is still cleared.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  char text[MAX_PATH];
  int length = 0;
  if (!rowText(item, text, length)) return;
  int x = item.rcItem.left + 2 + int(item.itemData & 0xFFFF) * kIndent;
  // Centres the 16-pixel icon, one pixel lower: a row 20 high puts it 3 below the top.
  drawFolderIcon(item.hDC, x, item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - 16) / 2 + 1, (item.itemData & kOpenRow) != 0);
  drawRowText(item, x + 20, text, length);
}

void drawDriveRow(const DRAWITEMSTRUCT &item) {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  char text[MAX_PATH];
  int length = 0;
  if (!rowText(item, text, length)) return;
  int x = item.rcItem.left + 2;
  // The type sits above the letter's 8 bits: 0x343 is 'C' with type 3, DRIVE_FIXED.
  drawDriveIcon(item.hDC, x, item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - 16) / 2, UINT(item.itemData >> 8));
  drawRowText(item, x + 20, text, length);
}

namespace {

// The drives, with the labels of the local ones; each row's data is its letter and its type.
void addDrives(HWND combo) {
  char roots[27 * 4 + 1];
  DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
  // A result as large as the buffer means the roots didn't fit. Zero, also the result on failure,
  // ends the loop before the buffer is read.
  if (length >= sizeof roots) length = 0;
  for (const char *root = roots; root < roots + length && *root; root += lstrlenA(root) + 1) {
    std::string text = {char(root[0] | 0x20), ':'};
    UINT type = GetDriveTypeA(root);
    // Only local volumes are asked for their label: a remote one may keep the dialog waiting.
    char label[MAX_PATH] = "";
    if ((type == DRIVE_FIXED || type == DRIVE_RAMDISK) &&
        GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) && *label)
      text += std::string(" ") + label;
    LRESULT row = SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(text.c_str()));
    SendMessageA(combo, CB_SETITEMDATA, WPARAM(row), LPARAM(root[0]) | LPARAM(type << 8));
  }
}

}  // namespace

void fillDrives(HWND dialog, const FileDialogState &state) {
  HWND combo = GetDlgItem(dialog, cmb2);
  // An already filled combo is kept, so later calls just move the selection and don't query the
  // volumes again.
  if (SendMessageA(combo, CB_GETCOUNT, 0, 0) <= 0) addDrives(combo);
  // CB_ERR doubles as "not found yet"; if no row matches, passing it to CB_SETCURSEL clears the
  // selection. Setting bit 0x20 on both letters makes the match ignore case.
  LRESULT selected = CB_ERR, count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count && selected == CB_ERR; ++row)
    if ((char(SendMessageA(combo, CB_GETITEMDATA, WPARAM(row), 0)) | 0x20) == (state.folder[0] | 0x20)) selected = row;
  SendMessageA(combo, CB_SETCURSEL, WPARAM(selected), 0);
}

// The selected index counts combo rows: with a custom filter at row 0, state.filters[0] is row 1.
void fillFilters(HWND dialog, FileDialogState &state, int selected) {
  HWND combo = GetDlgItem(dialog, cmb1);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  OPENFILENAMEA &request = *state.request;
  if (state.hasCustomFilter) {
    // The custom filter is a description and a pattern, each ending in a null, so adding it as a
    // string shows just the description.
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(request.lpstrCustomFilter));
  }
  for (const FileFilter &filter : state.filters) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(filter.description.c_str()));
  SendMessageA(combo, CB_SETCURSEL, WPARAM(selected), 0);
}

}  // namespace comdlg32
