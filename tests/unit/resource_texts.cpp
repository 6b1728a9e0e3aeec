// The program's menu and dialogs in every language they exist in: within each popup, the
// menu bar and each dialog a mnemonic belongs to one text only; no dialog text is cut at
// the platform's font; and every language keeps the English items, ids and controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/program_resources.h"

namespace {

using testing_support::ProgramResources;

const WORD English = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD PortuguesePortugal = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE);

const ProgramResources &resources() {
  static const ProgramResources compiled(VIRURIRAR_PROGRAM_RES);
  return compiled;
}

std::string hex(WORD language) {
  char text[8];
  snprintf(text, sizeof text, "%04x", language);
  return text;
}

// The character after a single '&', upper-cased; empty for a text without one.
std::string mnemonicOf(const std::string &text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const char *start = text.c_str() + i + 1;
    std::string key(start, static_cast<const char *>(CharNextA(start)));
    CharUpperBuffA(key.data(), DWORD(key.size()));
    return key;
  }
  return "";
}

// Collects the texts of one popup or dialog and reports every mnemonic given twice.
class MnemonicCheck {
 public:
  explicit MnemonicCheck(std::string where) : where_(std::move(where)) {}
  void add(const std::string &text) {
    std::string key = mnemonicOf(text);
    if (key.empty()) return;
    auto [seen, fresh] = owners_.emplace(key, text);
    EXPECT_TRUE(fresh) << where_ << ": \"" << seen->second << "\" and \"" << text << "\" share &" << key;
  }

 private:
  std::string where_;
  std::map<std::string, std::string> owners_;
};

std::string itemText(HMENU menu, int position) {
  char text[1024] = "";
  GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

void checkMenuMnemonics(HMENU menu, const std::string &where) {
  MnemonicCheck check(where);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    check.add(itemText(menu, i));
    if (HMENU popup = GetSubMenu(menu, i)) checkMenuMnemonics(popup, where + " > " + itemText(menu, i));
  }
}

// A menu's items without their texts: ids, separators, check marks and popups.
std::string shapeOf(HMENU menu) {
  std::string shape;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if (HMENU popup = GetSubMenu(menu, i)) shape += "(" + shapeOf(popup) + ")";
    else if (state & MF_SEPARATOR) shape += "-";
    else shape += std::to_string(GetMenuItemID(menu, i));
    if (state & MF_CHECKED) shape += "[x]";
    if (state & (MF_GRAYED | MF_DISABLED)) shape += "[off]";
    shape += " ";
  }
  return shape;
}

TEST(ProgramMenu, EveryLanguageHasUniqueMnemonicsAndTheEnglishItems) {
  std::vector<WORD> languages = resources().languagesOf(RT_MENU, IDR_MAINMENU);
  ASSERT_FALSE(languages.empty()) << "no menu in " << VIRURIRAR_PROGRAM_RES;
  HMENU english = resources().menuIn(English, IDR_MAINMENU);
  ASSERT_NE(english, nullptr);
  std::string englishShape = shapeOf(english);
  // Portugal's last popup ends with its separator: it has no "about" item.
  std::string portugalShape = englishShape;
  portugalShape.replace(portugalShape.rfind(std::to_string(IDM_ABOUT)), std::to_string(IDM_ABOUT).size() + 1, "");
  ASSERT_NE(portugalShape, englishShape);
  for (WORD language : languages) {
    HMENU menu = resources().menuIn(language, IDR_MAINMENU);
    ASSERT_NE(menu, nullptr) << hex(language);
    checkMenuMnemonics(menu, "menu " + hex(language));
    EXPECT_EQ(shapeOf(menu), language == PortuguesePortugal ? portugalShape : englishShape) << hex(language);
    DestroyMenu(menu);
  }
  DestroyMenu(english);
}

std::vector<HWND> controlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) controls.push_back(child);
  return controls;
}

std::string classOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  CharUpperA(name);
  return name;
}

std::string textOf(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Where a control draws its text: a check box beside its 13-pixel box, a group box between
// 8-pixel margins, a push button inside its edges and focus frame, a static everywhere.
RECT textArea(HWND control) {
  RECT area;
  GetClientRect(control, &area);
  if (classOf(control) != "BUTTON") return area;
  DWORD type = DWORD(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
  switch (type) {
    case BS_GROUPBOX: InflateRect(&area, -8, 0); break;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
    case BS_3STATE: case BS_AUTO3STATE: area.left += 13 + 4; break;
    default: InflateRect(&area, -4, -3); break;
  }
  return area;
}

// The text's size on one line in the control's own font.
SIZE measuredText(HWND control, const std::string &text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(control, WM_GETFONT, 0, 0)));
  RECT box{0, 0, 0, 0};
  UINT prefix = (classOf(control) == "STATIC" && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX)) ? DT_NOPREFIX : 0;
  DrawTextA(dc, text.c_str(), int(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | prefix);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{box.right - box.left, box.bottom - box.top};
}

bool hasText(HWND control) {
  std::string kind = classOf(control);
  return (kind == "STATIC" || kind == "BUTTON") && !textOf(control).empty();
}

// A control's description for comparing layouts: class, id, style and place.
std::string layoutOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&r), 2);
  char text[160];
  snprintf(text, sizeof text, "%s %d %08lx %ld,%ld,%ld,%ld", classOf(control).c_str(), GetDlgCtrlID(control),
           static_cast<unsigned long>(GetWindowLongA(control, GWL_STYLE)), long(r.left), long(r.top), long(r.right), long(r.bottom));
  return text;
}

TEST(ProgramDialogs, EveryLanguageHasUniqueMnemonicsUncutTextsAndTheEnglishLayout) {
  for (WORD id : {IDD_RUN, IDD_DESTINATION, IDD_FILTER, IDD_PROPERTIES}) {
    std::vector<WORD> languages = resources().languagesOf(RT_DIALOG, id);
    ASSERT_FALSE(languages.empty()) << "dialog " << id;
    HWND english = resources().dialogIn(English, id);
    ASSERT_NE(english, nullptr) << "dialog " << id;
    std::vector<std::string> englishLayout;
    for (HWND control : controlsOf(english)) englishLayout.push_back(layoutOf(control));
    DestroyWindow(english);
    for (WORD language : languages) {
      std::string where = "dialog " + std::to_string(id) + " " + hex(language);
      HWND dialog = resources().dialogIn(language, id);
      ASSERT_NE(dialog, nullptr) << where;
      MnemonicCheck mnemonics(where);
      std::vector<std::string> layout;
      for (HWND control : controlsOf(dialog)) {
        layout.push_back(layoutOf(control));
        if (!hasText(control)) continue;
        std::string text = textOf(control);
        if (!(classOf(control) == "STATIC" && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX))) mnemonics.add(text);
        RECT area = textArea(control);
        SIZE size = measuredText(control, text);
        EXPECT_LE(size.cx, area.right - area.left) << where << ": \"" << text << "\" is cut";
        EXPECT_LE(size.cy, area.bottom - area.top) << where << ": \"" << text << "\" is cut";
      }
      EXPECT_EQ(layout, englishLayout) << where;
      EXPECT_FALSE(textOf(dialog).empty()) << where;
      DestroyWindow(dialog);
    }
  }
}

}  // namespace
