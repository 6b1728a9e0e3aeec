// Menus as data: building and changing them through the API, and loading templates.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns menus into one line of text and compares it with the expected line, so that a single check
// covers order, ids, marks and nesting. describe walks a menu by position, takes each label from
// textOf and calls itself for popups. What that text leaves out, such as item data, radio marks,
// return values and error codes, is checked by direct calls. Within a test each step works on the
// menu as the earlier steps left it, so the order of statements matters.
std::string textOf(HMENU menu, UINT item, UINT flags = MF_BYPOSITION) {
  // If the call writes nothing, this preset text comes back and can't pass for an empty label.
  // Labels are cut at 63 characters plus the terminator.
  char buffer[64] = "unchanged";
  GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

// The menu as text: items separated by blanks, separators as "-", checked items with
// "[x]", greyed ones with "(g)", popups with their items in braces.
std::string describe(HMENU menu) {
  std::string out;
  // The count of an invalid handle is -1, so the loop doesn't run and the text is empty.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (i) out += ' ';
    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      out += '-';
      continue;
    }
    if (state & MF_CHECKED) out += "[x]";
    if (state & MF_GRAYED) out += "(g)";
    out += textOf(menu, i);
    // A popup has no id of its own, so its contents stand in that place: "&Sort{By &Name=404}".
    if (HMENU sub = GetSubMenu(menu, i)) out += "{" + describe(sub) + "}";
    else out += "=" + std::to_string(GetMenuItemID(menu, i));
  }
  return out;
}

TEST(Menus, BuildAndChangeThroughTheApi) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(file, MF_STRING, 101, "&Open\tEnter"));
  ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 115, "E&xit"));
  // From here on, searches by command that start at the bar also find the items of file.
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
  ASSERT_TRUE(InsertMenuA(file, 115, MF_BYCOMMAND | MF_STRING, 102, "&Print"));  // before Exit, found in the popup
  ASSERT_TRUE(InsertMenuA(bar, 0, MF_BYPOSITION | MF_STRING, 1, "&Zero"));
  EXPECT_EQ(describe(bar), "&Zero=1 &File{&Open\tEnter=101 - &Print=102 (g)E&xit=115}");

  // The return value is the state before the call: unchecked at first, then the check that the
  // first call set.
  EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(bar, 115, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  // The id changes with the text, so 102 no longer exists and the deletion below must use 103.
  EXPECT_TRUE(ModifyMenuA(bar, 102, MF_BYCOMMAND | MF_STRING, 103, "&Preview"));
  EXPECT_EQ(describe(bar), "&Zero=1 &File{[x]&Open\tEnter=101 - &Preview=103 E&xit=115}");
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), UINT(MAKELONG(MF_POPUP, 4)));

  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_TRUE(DeleteMenu(bar, 103, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(bar, 999, MF_BYCOMMAND));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
  // An unknown item gives -1, which can't be mistaken for an earlier state; unchecked would be 0.
  EXPECT_EQ(CheckMenuItem(bar, 999, MF_BYCOMMAND), DWORD(-1));
  EXPECT_EQ(describe(bar), "&File{[x]&Open\tEnter=101 - E&xit=115}");

  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // destroyed with the bar that held it
  EXPECT_EQ(GetMenuItemCount(file), -1);
}

TEST(Menus, ItemInfoAndRadioItems) {
  HMENU menu = CreatePopupMenu();
  for (UINT id = 404; id <= 407; ++id) AppendMenuA(menu, MF_STRING, id, ("Sort " + std::to_string(id)).c_str());
  EXPECT_TRUE(CheckMenuRadioItem(menu, 404, 407, 406, MF_BYCOMMAND));
  // Moving the mark to 405 must also clear it from 406, since both are in the range 404 to 407.
  EXPECT_TRUE(CheckMenuRadioItem(menu, 404, 407, 405, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, 406, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, 405, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK), UINT(MF_CHECKED | MFT_RADIOCHECK));

  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  // MIIM_STRING and MIIM_FTYPE are separate bits, so an owner-drawn item can keep a text as well.
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
  info.fType = MFT_OWNERDRAW;
  info.fState = MFS_DISABLED;
  info.wID = 500;
  info.dwItemData = 0xBEEF;
  info.dwTypeData = const_cast<LPSTR>("Drawn");
  // TRUE makes 0 a position, so id 500 and position 0 name the same item in the reads below.
  ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &info));

  MENUITEMINFOA read{};
  read.cbSize = sizeof read;
  read.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
  EXPECT_TRUE(GetMenuItemInfoA(menu, 500, FALSE, &read));
  EXPECT_EQ(read.cch, 5u);  // no buffer: the length
  char text[4];
  read.dwTypeData = text;
  // The call before left the length 5 here, more than text can hold, so the size must be set
  // again. Going in, cch counts the terminator; coming out, it doesn't: 4 becomes 3 for "Dra".
  read.cch = sizeof text;
  EXPECT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &read));
  EXPECT_STREQ(text, "Dra");
  EXPECT_EQ(read.cch, 3u);
  EXPECT_EQ(read.wID, 500u);
  EXPECT_EQ(read.dwItemData, 0xBEEFu);
  EXPECT_EQ(read.fType, UINT(MFT_OWNERDRAW));
  EXPECT_EQ(read.fState, UINT(MFS_DISABLED));

  // Just the state is written, and as a whole: setting MFS_CHECKED also removes the earlier
  // MFS_DISABLED.
  info.fMask = MIIM_STATE;
  info.fState = MFS_CHECKED;
  EXPECT_TRUE(SetMenuItemInfoA(menu, 500, FALSE, &info));
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED), UINT(MF_CHECKED));
  info.cbSize = 12;
  EXPECT_FALSE(SetMenuItemInfoA(menu, 500, FALSE, &info));
  DestroyMenu(menu);
}

TEST(Menus, LoadedFromTemplatesInTheUsersLanguage) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(describe(menu), "&File{&Open\tEnter=101 - E&xit\tAlt+X=115} "
                            "&View{[x]&All Details=402 (g)&Greyed=403 &Sort{By &Name=404}}");
  DestroyMenu(menu);

  // Naming the language picks this template directly, whatever LoadMenuA would choose for the same
  // id.
  HRSRC german = FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCEA(100), 0x0407);
  HMENU deutsch = LoadMenuIndirectA(LockResource(LoadResource(nullptr, german)));
  ASSERT_NE(deutsch, nullptr);
  EXPECT_EQ(describe(deutsch), "&Datei{Ö&ffnen\tEingabe=101}");
  DestroyMenu(deutsch);

  HMENU extended = LoadMenuA(nullptr, MAKEINTRESOURCEA(101));
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(describe(extended), "&Edit{[x]&Copy=201 - (g)&Radio=202}");
  HMENU edit = GetSubMenu(extended, 0);
  // describe has no mark for radio items, so the type bit is read from the popup itself.
  EXPECT_EQ(GetMenuState(edit, 202, MF_BYCOMMAND) & MFT_RADIOCHECK, UINT(MFT_RADIOCHECK));
  DestroyMenu(extended);

  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
  // The first word is the template version, and 2 is neither the standard 0 nor the extended 1.
  // What follows would be a valid single item "A" in a standard template, so the version alone
  // must cause the refusal.
  WORD otherVersion[] = {2, 0, MF_END, 1, 'A', 0};
  EXPECT_EQ(LoadMenuIndirectA(otherVersion), nullptr);
}

}  // namespace
