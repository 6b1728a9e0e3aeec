/*
 * Works out the rectangles of menu items and draws bars and popups from them. The layout functions
 * measure text on a screen device context and return rectangles relative to the bar or popup; the
 * paint functions pair these with the menu's items by index, so a layout fits the item list it was
 * made from. Measuring and painting select the same UI font, which keeps text inside its
 * rectangle. Owner-drawn items are measured and drawn by messages to the owner, and predefined bar
 * bitmaps by their own helpers.
 */
#include "user32/menu_layout.h"

#include <algorithm>
#include <string>

#include "user32/mdi_bar_items.h"
#include "user32/menu.h"

namespace user32 {
namespace {

constexpr int popupBorder = 3;    // the raised edge and one pixel of menu colour
constexpr int markColumn = 17;    // check marks left of the text
constexpr int arrowColumn = 17;   // submenu arrows right of the text
constexpr int hintGap = 16;       // between the text and its key hint
constexpr int barPadding = 6;     // left and right of a bar item's text
constexpr int separatorHeight = 9;

// The UI font, selected for measuring and drawing while it lives.
class MenuFont {
 public:
  // Selects the font and remembers the previous one, which the destructor puts back.
  explicit MenuFont(HDC dc) : dc_(dc), old_(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT))) {}
  ~MenuFont() { SelectObject(dc_, old_); }
  // Copies are ruled out because each would restore the old font again.
  MenuFont(const MenuFont &) = delete;
  MenuFont &operator=(const MenuFont &) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The default item (MFS_DEFAULT) is drawn in the bold form of the UI font.
HFONT boldFont() {
  // Made once from the UI font with just the weight changed, then kept for the life of the
  // process, so callers must not delete it.
  static HFONT bold = [] {
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&font);
  }();
  return bold;
}

// Selects the bold font for a default item while it lives.
class ItemFont {
 public:
  // For an ordinary item old_ stays null and the destructor does nothing. Used inside a MenuFont's
  // scope, so what comes back afterwards is the UI font.
  ItemFont(HDC dc, const MenuItem &item) : dc_(dc) {
    if (item.state & MF_DEFAULT) old_ = SelectObject(dc, boldFont());
  }
  ~ItemFont() {
    if (old_) SelectObject(dc_, old_);
  }
  ItemFont(const ItemFont &) = delete;
  ItemFont &operator=(const ItemFont &) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// The text before the tab and the key hint after it.
std::pair<std::string, std::string> splitHint(const std::string &text) {
  // "Open\tCtrl+O" splits into "Open" and "Ctrl+O". The first tab decides; without one the hint is
  // empty.
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

SIZE textSize(HDC dc, const std::string &text) {
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing. DrawText treats '&' as the mnemonic prefix here as it
  // does when painting, so the ampersand adds no width.
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Text 13 pixels high gives 13 + 6 = 19; text of 10 would give 16 and is raised to 17.
int itemHeight(HDC dc) { return std::max<int>(textSize(dc, "Wg").cy + 6, 17); }

// WM_MEASUREITEM for an owner-drawn item: the size its owner asks for.
SIZE measureOwnerDrawn(HWND owner, const MenuItem &item) {
  // Zeroed first, so an owner that ignores the message leaves an item of size 0 by 0.
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemID = item.id;
  measure.itemData = item.data;
  SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  return SIZE{LONG(measure.itemWidth), LONG(measure.itemHeight)};
}

void drawOwnerDrawn(HWND owner, HMENU menu, const MenuItem &item, HDC dc, const RECT &rect, bool selected) {
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.itemID = item.id;
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = (selected ? ODS_SELECTED : 0) | ((item.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                   ((item.state & MF_DISABLED) ? ODS_DISABLED : 0) | ((item.state & MF_CHECKED) ? ODS_CHECKED : 0);
  // For menus, hwndItem carries the menu handle instead of a window; owners expect it there.
  draw.hwndItem = reinterpret_cast<HWND>(menu);
  draw.hDC = dc;
  draw.rcItem = rect;
  draw.itemData = item.data;
  SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

// A small picture drawn from rows of '#' in one colour, `origin` its top left.
void drawGlyph(HDC dc, const char *const *rows, int count, POINT origin, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  for (int y = 0; y < count; ++y)
    for (int x = 0; rows[y][x]; ++x) {
      if (rows[y][x] != '#') continue;
      // Joins neighbouring '#' into one fill: "#...###" becomes the runs 0 to 1 and 4 to 7. The
      // string's terminator ends a run at the row's edge.
      int end = x;
      while (rows[y][end] == '#') ++end;
      RECT run{origin.x + x, origin.y + y, origin.x + end, origin.y + y + 1};
      FillRect(dc, &run, brush);
      // The loop's own increment then lands on the first character after the run.
      x = end - 1;
    }
  DeleteObject(brush);
}

// The number of rows is passed to drawGlyph by hand (7, 4 and 7 for the three pictures), so a
// change of height must be made at the calls too.
constexpr const char *checkGlyph[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
constexpr const char *bulletGlyph[] = {".##.", "####", "####", ".##."};
constexpr const char *arrowGlyph[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};

// Item text with its mnemonic underlined; greyed text is embossed as Windows draws it.
void drawItemText(HDC dc, const std::string &text, RECT rect, UINT align, COLORREF colour, bool embossed) {
  UINT format = DT_SINGLELINE | DT_VCENTER | align;
  // With an opaque background the second DrawText would wipe out the highlight drawn one pixel
  // below and to the right.
  SetBkMode(dc, TRANSPARENT);
  if (embossed) {
    RECT shadow = rect;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextA(dc, text.c_str(), int(text.size()), &shadow, format);
  }
  SetTextColor(dc, colour);
  DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
}

void paintPopupItem(HDC dc, HMENU menu, HWND owner, const MenuItem &item, const RECT &rect, bool selected) {
  // Tested first, so the owner paints the whole rectangle, highlight included, even for a
  // separator.
  if (item.type & MFT_OWNERDRAW) {
    drawOwnerDrawn(owner, menu, item, dc, rect, selected);
    return;
  }
  if (item.separator()) {
    // The line sits in the middle of the 9 pixels: 9 / 2 = 4, so the edge spans top + 3 to top +
    // 5.
    RECT line{rect.left + 1, rect.top + separatorHeight / 2 - 1, rect.right - 1, rect.top + separatorHeight / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  ItemFont font(dc, item);
  bool grey = item.disabled();
  // Grey wins over selected: a disabled item under the selection keeps grey text on the highlight
  // colour.
  COLORREF colour = GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  int middle = (rect.top + rect.bottom) / 2;
  if (item.state & MF_CHECKED) {
    if (item.type & MFT_RADIOCHECK) drawGlyph(dc, bulletGlyph, 4, POINT{rect.left + 7, middle - 2}, colour);
    else drawGlyph(dc, checkGlyph, 7, POINT{rect.left + 5, middle - 3}, colour);
  }
  // 17 / 2 + 2 = 10, so the 4-pixel arrow covers right - 10 to right - 6, inside the arrow column.
  if (item.subMenu) drawGlyph(dc, arrowGlyph, 7, POINT{rect.right - arrowColumn / 2 - 2, middle - 3}, colour);
  auto [text, hint] = splitHint(item.text);
  // Text and hint share this rectangle, one aligned left and the other right; layoutPopup made the
  // column wide enough to keep them apart.
  RECT textRect{rect.left + markColumn, rect.top, rect.right - arrowColumn, rect.bottom};
  bool emboss = grey && !selected;
  drawItemText(dc, text, textRect, DT_LEFT, colour, emboss);
  if (!hint.empty()) drawItemText(dc, hint, textRect, DT_RIGHT, colour, emboss);
}

}  // namespace

MenuLayout layoutBar(HMENU handle, HWND owner, int width) {
  MenuLayout layout;
  Menu *menu = menuOf(handle);
  if (!menu) return layout;
  HDC dc = GetDC(nullptr);
  MenuFont font(dc);
  // Rows have one fixed height, so the height an owner asks for is not used on a bar.
  int rowHeight = GetSystemMetrics(SM_CYMENU);
  int x = 0, y = 0;
  for (const MenuItem &item : menu->items) {
    // Text 30 pixels wide takes 30 + 2 * 6 = 42. Key hints are left out, both here and in
    // paintBar.
    SIZE size = (item.type & MFT_OWNERDRAW)           ? measureOwnerDrawn(owner, item)
                : isPredefinedBarBitmap(item.bitmap) ? SIZE{predefinedBarBitmapWidth(item.bitmap), rowHeight}
                                                     : SIZE{textSize(dc, splitHint(item.text).first).cx + 2 * barPadding, rowHeight};
    // In a bar 100 wide, three items of 42 put the third at x = 84; 84 + 42 is too much, so it
    // starts a new row. Requiring x > 0 keeps an item wider than the bar from leaving an empty row
    // before it.
    if ((x > 0 && x + size.cx > width) || (x > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)))) {
      x = 0;
      y += rowHeight;
    }
    layout.items.push_back(RECT{x, y, x + size.cx, y + rowHeight});
    x += size.cx;
  }
  // MFT_RIGHTJUSTIFY moves an item and the rest of its row to the right edge.
  for (size_t i = 0; i < layout.items.size(); ++i) {
    if (!(menu->items[i].type & MFT_RIGHTJUSTIFY)) continue;
    size_t end = i;
    while (end + 1 < layout.items.size() && layout.items[end + 1].top == layout.items[i].top) ++end;
    // If the row ends at 120 in a bar 200 wide, its items from i onward move by 80. A row that
    // already overflows is left alone.
    int shift = width - int(layout.items[end].right);
    for (size_t j = i; j <= end && shift > 0; ++j) OffsetRect(&layout.items[j], shift, 0);
    // Skips the rest of the row, so a second right-justified item in it is not shifted again.
    i = end;
  }
  // Even a menu with no items takes up one row.
  layout.size = SIZE{width, y + rowHeight};
  ReleaseDC(nullptr, dc);
  return layout;
}

// Measures first and places afterwards, because the width of a column is known only once the last
// item has been measured.
MenuLayout layoutPopup(HMENU handle, HWND owner) {
  MenuLayout layout;
  Menu *menu = menuOf(handle);
  if (!menu) return layout;
  HDC dc = GetDC(nullptr);
  MenuFont font(dc);
  int height = itemHeight(dc);
  // Items stack in columns; every item of a column is as wide as its widest.
  std::vector<SIZE> sizes;
  int textWidth = 0, hintWidth = 0;
  for (const MenuItem &item : menu->items) {
    if (item.type & MFT_OWNERDRAW) {
      sizes.push_back(measureOwnerDrawn(owner, item));
    } else if (item.separator()) {
      sizes.push_back(SIZE{0, separatorHeight});
    } else {
      // A default item is measured in bold, as it will be drawn, or its text could outgrow the
      // column.
      ItemFont itemFont(dc, item);
      auto [text, hint] = splitHint(item.text);
      // The widest text and the widest hint are tracked apart, since they may come from different
      // items and the hints line up at the right.
      textWidth = std::max<int>(textWidth, textSize(dc, text).cx);
      if (!hint.empty()) hintWidth = std::max<int>(hintWidth, textSize(dc, hint).cx);
      sizes.push_back(SIZE{0, height});
    }
  }
  // One width serves every column: text 60 and hint 40 give 17 + 60 + (16 + 40) + 17 = 150. A
  // wider owner-drawn item then raises it.
  int columnWidth = markColumn + textWidth + (hintWidth ? hintGap + hintWidth : 0) + arrowColumn;
  for (const SIZE &size : sizes) columnWidth = std::max<int>(columnWidth, size.cx);
  int x = popupBorder, y = popupBorder, bottom = popupBorder;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    // A break on the first item is ignored, as it would leave an empty column.
    if (i > 0 && (menu->items[i].type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
      x += columnWidth;
      y = popupBorder;
    }
    layout.items.push_back(RECT{x, y, x + columnWidth, y + sizes[i].cy});
    y += sizes[i].cy;
    // Columns can differ in length; the longest sets the popup's height.
    bottom = std::max(bottom, y);
  }
  layout.size = SIZE{x + columnWidth + popupBorder, bottom + popupBorder};
  ReleaseDC(nullptr, dc);
  return layout;
}

void paintBar(HDC dc, HMENU handle, HWND owner, const RECT &bar, const MenuLayout &layout, int selected, ItemLook look) {
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  Menu *menu = menuOf(handle);
  if (!menu) return;
  MenuFont font(dc);
  // Stops at the shorter list, since the menu may have gained or lost items after the layout was
  // made.
  for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
    const MenuItem &item = menu->items[i];
    RECT rect = layout.items[i];
    OffsetRect(&rect, bar.left, bar.top);
    bool chosen = int(i) == selected && look != ItemLook::Normal;
    if (isPredefinedBarBitmap(item.bitmap)) {
      paintPredefinedBarBitmap(dc, item.bitmap, item.data, rect, chosen && look == ItemLook::Open);
      continue;
    }
    if (item.type & MFT_OWNERDRAW) {
      drawOwnerDrawn(owner, handle, item, dc, rect, chosen);
      continue;
    }
    // Sunken while the item's popup is open, raised while it is merely selected; an open item's
    // text also moves by one pixel to look pressed.
    if (chosen) DrawEdge(dc, &rect, look == ItemLook::Open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    RECT text = rect;
    if (chosen && look == ItemLook::Open) OffsetRect(&text, 1, 1);
    bool grey = item.disabled();
    drawItemText(dc, splitHint(item.text).first, text, DT_CENTER, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT), grey);
  }
}

// The rectangles already include the border and count from the window's corner, so they are used
// without an offset.
void paintPopup(HDC dc, HMENU handle, HWND owner, const MenuLayout &layout, int selected) {
  RECT frame{0, 0, layout.size.cx, layout.size.cy};
  FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  Menu *menu = menuOf(handle);
  if (!menu) return;
  MenuFont font(dc);
  for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i)
    paintPopupItem(dc, handle, owner, menu->items[i], layout.items[i], int(i) == selected);
}

}  // namespace user32
