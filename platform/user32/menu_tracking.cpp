/*
 * Runs the modal menu loop: it takes messages from the queue, turns mouse and keys into
 * selections, and returns the choice for the caller to deliver. A Tracker holds the state, with
 * the bar's selected item and a stack of open popups, outermost first. Selecting an item closes
 * the popups below its level, opening pushes one, and done_ ends the loop. Popup windows paint
 * themselves by finding their level through `running`, which is set before the first popup opens.
 * Both entry points go through runLoop, which tells the owner when the loop starts and ends.
 */
#include "user32/menu_tracking.h"

#include <algorithm>
#include <cctype>

#include "user32/dump.h"
#include "user32/menu.h"
#include "user32/menu_layout.h"
#include "user32/message_queue.h"
#include "user32/nonclient.h"
#include "user32/window_impl.h"

namespace user32 {
namespace {

constexpr char popupClass[] = "#32768";  // the class Windows gives its menu windows
constexpr int noItem = -1;

// One open popup: its menu, window and selection.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  MenuLayout layout;
  POINT origin{0, 0};  // screen position of the window
  int selected = noItem;

  RECT screenRect() const { return RECT{origin.x, origin.y, origin.x + layout.size.cx, origin.y + layout.size.cy}; }
};

class Tracker;
// The tracker of the current loop, or null. It lives on runLoop's stack, so the pointer must not
// be kept beyond the loop.
Tracker *running = nullptr;

SIZE screenSize() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Right and bottom edges are outside, so neighbours never both match: with items at 3 to 22 and 22
// to 41, y = 22 belongs to the second.
bool inside(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Disabled items can be selected, as in Windows; activate and openSubmenu are what refuse them.
bool selectable(const MenuItem &item) { return !item.separator(); }

class Tracker {
 public:
  Tracker(HWND owner, UINT flags) : owner_(owner), flags_(flags) {}

  // The bar of the owner, `item` selected and opened when not -1.
  void startBar(int item, bool byMouse) {
    bar_ = GetMenu(owner_);
    barRect_ = menuBarOnScreen(owner_);
    // Computed once for the whole loop; hit tests, popup placement and redrawing all use this
    // copy.
    barLayout_ = layoutBar(bar_, owner_, barRect_.right - barRect_.left);
    mouseMode_ = byMouse;
    if (item != noItem && !byMouse) {  // a mnemonic of a command item on the bar runs it
      chooseBarCommand(item);
      if (done_) return;
    }
    if (item == noItem) selectBar(0, false);
    else selectBar(item, true);
    // From the keyboard the popup opens with its first item selected; with the mouse nothing is
    // selected until the pointer moves onto an item.
    if (!byMouse && !levels_.empty()) selectFirst(0);
  }

  void startPopup(HMENU popup, POINT at, bool systemMenu, const RECT *exclude) {
    // The system flag and the exclusion must be set before openLevel, which sends the one in
    // WM_INITMENUPOPUP and uses the other for placement.
    system_ = systemMenu;
    if (exclude) exclude_ = *exclude, hasExclude_ = true;
    openLevel(popup, 0, [&](SIZE size) { return alignedPopup(at, size); });
    // Left at 0 when TPM_RIGHTBUTTON is given, which lets either button choose.
    if (!(flags_ & TPM_RIGHTBUTTON)) mouseButtons_ = MK_LBUTTON;
  }

  MenuChoice run() {
    // Capture brings mouse messages from outside the popups to this loop too, so a press elsewhere
    // can cancel the menu.
    SetCapture(owner_);
    // Tested on every pass, because a message handler may have destroyed the owner or a popup.
    while (!done_ && IsWindow(owner_) && !screenClosed() && !levelsGone()) {
      MSG msg;
      if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        PostQuitMessage(int(msg.wParam));  // the outer loop must see the quit too
        break;
      }
      // Mouse and menu keys stop here, so the window under the pointer never sees them.
      if (handle(msg)) continue;
      TranslateMessage(&msg);
      // Keys belong to the menu: turned into the characters that choose items, never passed
      // on to the window with the focus.
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) continue;
      DispatchMessageA(&msg);
      if (GetCapture() != owner_) break;  // someone else took the mouse: the menu ends
    }
    closeFrom(0);
    if (bar_) redrawBar();
    // Released only while it is still ours, so a window that took the capture in the meantime
    // keeps it.
    if (GetCapture() == owner_) ReleaseCapture();
    return choice_;
  }

  // Raises the flag and nothing more; run() closes the popups, so this may be called from a
  // handler in the middle of the loop.
  void cancel() { done_ = true; }

  const Level *levelOf(HWND window) const {
    for (const Level &level : levels_)
      if (level.window == window) return &level;
    return nullptr;
  }
  HWND owner() const { return owner_; }
  int barItem(int &look) const {
    // 0 is nothing selected, 1 selected with no popup, 2 selected with its popup open; callers
    // cast the number to ItemLook.
    look = barSelected_ == noItem ? 0 : levels_.empty() ? 1 : 2;
    return barSelected_;
  }

 private:
  // ---- messages of the loop ----------------------------------------------------------
  bool handle(const MSG &msg) {
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: mouseMove(screenPoint(msg)); return true;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_NCLBUTTONDBLCLK: buttonDown(screenPoint(msg)); return true;
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP: buttonUp(screenPoint(msg), MK_LBUTTON); return true;
      case WM_RBUTTONUP:
      case WM_NCRBUTTONUP: buttonUp(screenPoint(msg), MK_RBUTTON); return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: return keyDown(msg.wParam);
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Alt or F10 ends the menu on release, but only after a press seen by this loop. Otherwise
        // letting go of the key that opened the menu would close it at once.
        if ((msg.wParam == VK_MENU || msg.wParam == VK_F10) && menuKeyDown_) done_ = true;
        return true;
      case WM_CHAR:
      case WM_SYSCHAR: character(static_cast<unsigned char>(msg.wParam)); return true;
      default: return false;
    }
  }

  static POINT screenPoint(const MSG &msg) {
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    // Non-client mouse messages already carry screen coordinates; client ones are relative to the
    // window they were sent to.
    bool nonClient = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
    if (!nonClient) ClientToScreen(msg.hwnd, &p);
    return p;
  }

  // ---- the mouse ------------------------------------------------------------------------
  // The popup level and item under a screen point; level -1 for the bar.
  bool hit(POINT p, int &level, int &item) const {
    // Goes from the deepest popup outward, because a submenu overlaps its parent and lies on top.
    for (int i = int(levels_.size()) - 1; i >= 0; --i) {
      const Level &l = levels_[size_t(i)];
      if (!inside(l.screenRect(), p)) continue;
      level = i;
      // May be noItem, on the border for instance; the point still counts as inside the menu, so a
      // press there does not cancel.
      item = itemAt(l.layout, POINT{p.x - l.origin.x, p.y - l.origin.y});
      return true;
    }
    if (bar_ && inside(barRect_, p)) {
      level = -1;
      item = itemAt(barLayout_, POINT{p.x - barRect_.left, p.y - barRect_.top});
      return true;
    }
    return false;
  }

  static int itemAt(const MenuLayout &layout, POINT p) {
    for (size_t i = 0; i < layout.items.size(); ++i)
      if (inside(layout.items[i], p)) return int(i);
    return noItem;
  }

  void mouseMove(POINT p) {
    int level = 0, item = noItem;
    if (!hit(p, level, item)) {
      // Away from every menu: the deepest popup loses its selection unless it opened a submenu.
      if (!levels_.empty() && levels_.back().selected != noItem && !openedSubmenu(levels_.size() - 1))
        select(levels_.size() - 1, noItem, true);
      return;
    }
    mouseMode_ = true;
    if (level < 0) {
      // Moving along the bar switches popups only while one is open; otherwise the bar waits for a
      // press.
      if (item != noItem && item != barSelected_ && !levels_.empty()) selectBar(item, true);
      return;
    }
    // Leaving early on the same item keeps small movements from reopening submenus or repeating
    // WM_MENUSELECT.
    if (item == noItem || levels_[size_t(level)].selected == item) return;
    // select first closes the popups of the former item, then the new item's submenu opens without
    // delay.
    select(size_t(level), item, true);
    openSubmenu(size_t(level));
  }

  // On a popup a press does nothing; the choice is made on release, so the user can press, drag
  // and let go.
  void buttonDown(POINT p) {
    int level = 0, item = noItem;
    if (!hit(p, level, item)) {
      done_ = true;  // a press outside every menu cancels it
      return;
    }
    if (level < 0 && item != noItem) {
      if (item == barSelected_ && !levels_.empty()) done_ = true;  // the open item again: close
      else selectBar(item, true);
    }
  }

  void buttonUp(POINT p, UINT button) {
    int level = 0, item = noItem;
    // A release anywhere but on a popup's item keeps the menu open (the press that opened
    // it from the bar, or a drag that went astray); a bar item without a popup is a command.
    if (hit(p, level, item) && level < 0 && item != noItem) chooseBarCommand(item);
    if (!hit(p, level, item) || level < 0 || item == noItem) return;
    // With a button mask set, the release of another button is ignored and the menu stays open.
    if (mouseButtons_ && !(mouseButtons_ & button)) return;
    // activate works on the level's selected item, so the item under the pointer has to be
    // selected first.
    select(size_t(level), item, true);
    activate(size_t(level));
  }

  // ---- the keyboard --------------------------------------------------------------------
  bool keyDown(WPARAM key) {
    // Submenus opened from now on get their first item selected, until the mouse moves over a menu
    // again.
    mouseMode_ = false;
    switch (key) {
      case VK_MENU:
      case VK_F10: menuKeyDown_ = true; return true;
      case VK_ESCAPE: escape(); return true;
      case VK_UP:
      case VK_DOWN: vertical(key == VK_DOWN ? 1 : -1); return true;
      case VK_LEFT: left(); return true;
      case VK_RIGHT: right(); return true;
      case VK_RETURN:
        if (levels_.empty()) openBarItem();
        else activate(levels_.size() - 1);
        return true;
      default: return false;  // characters come as WM_CHAR after translation
    }
  }

  void escape() {
    // Escape goes back one step: a submenu returns to its parent, and a lone popup without a bar
    // ends the loop.
    if (levels_.size() > 1 || (levels_.size() == 1 && !bar_)) {
      closeFrom(levels_.size() - 1);
      if (levels_.empty()) done_ = true;
      return;
    }
    if (levels_.size() == 1) {  // back to the bar, its item still selected
      closeFrom(0);
      redrawBar();
      return;
    }
    done_ = true;
  }

  void vertical(int step) {
    if (levels_.empty()) {
      openBarItem();
      return;
    }
    size_t level = levels_.size() - 1;
    Menu *menu = menuOf(levels_[level].menu);
    int count = menu ? int(menu->items.size()) : 0;
    int at = levels_[level].selected;
    for (int tries = 0; tries < count; ++tries) {
      // With nothing selected, Down starts at the first item and Up at the last. Adding count
      // wraps upwards: of 4 items, from 0 up is (0 - 1 + 4) % 4 = 3.
      at = at == noItem ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      if (selectable(menu->items[size_t(at)])) {
        select(level, at, false);
        return;
      }
    }
  }

  // Closes one submenu if there is one, otherwise moves to the previous bar item. A popup without
  // a bar stays as it is.
  void left() {
    if (levels_.size() > 1) {
      closeFrom(levels_.size() - 1);
      return;
    }
    if (bar_) moveOnBar(-1);
  }

  void right() {
    if (!levels_.empty()) {
      size_t level = levels_.size() - 1;
      const MenuItem *item = selectedItem(level);
      if (item && item->subMenu && !item->disabled()) {
        // Does nothing if the mouse has already opened this submenu; the deepest level is then the
        // open one, and the selection moves into it.
        openSubmenu(level);
        selectFirst(levels_.size() - 1);
        return;
      }
    }
    if (bar_) moveOnBar(1);
  }

  void moveOnBar(int step) {
    Menu *menu = menuOf(bar_);
    if (!menu || menu->items.empty()) return;
    int count = int(menu->items.size());
    // Noted before selectBar closes the popups, so that a bar with an open menu goes on opening
    // them as the selection moves.
    bool open = !levels_.empty();
    selectBar((barSelected_ + step + count) % count, open);
    if (open) selectFirst(0);
  }

  // A bar item that opens no popup (a maximised MDI child's buttons) chooses its command.
  void chooseBarCommand(int index) {
    Menu *menu = menuOf(bar_);
    if (!menu || index < 0 || size_t(index) >= menu->items.size()) return;
    const MenuItem &item = menu->items[size_t(index)];
    if (item.subMenu || item.separator() || item.disabled()) return;
    choice_ = MenuChoice{item.id, true, system_};
    done_ = true;
  }

  void openBarItem() {
    if (!bar_ || barSelected_ == noItem) return;
    chooseBarCommand(barSelected_);
    if (done_) return;
    selectBar(barSelected_, true);
    selectFirst(0);
  }

  // A mnemonic: the only item with it is chosen (or opened); of several, the next is selected.
  void character(unsigned char c) {
    c = static_cast<unsigned char>(std::tolower(c));
    // Characters go to the deepest open popup, or to the bar when none is open.
    HMENU menu = levels_.empty() ? bar_ : levels_.back().menu;
    Menu *m = menuOf(menu);
    if (!m) return;
    int current = levels_.empty() ? barSelected_ : levels_.back().selected;
    std::vector<int> matches;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (!m->items[i].separator() && mnemonicOf(m->items[i].text) == c) matches.push_back(int(i));
    if (matches.empty()) {
      menuChar(menu, c);
      return;
    }
    // Takes the first match after the current item, else the first of all: with matches 1, 4 and
    // 6, the selection goes from 4 to 6 and from 6 back to 1.
    int next = matches.front();
    for (int match : matches)
      if (match > current) {
        next = match;
        break;
      }
    if (levels_.empty()) {
      if (matches.size() == 1) chooseBarCommand(next);
      if (done_) return;
      selectBar(next, true);
      selectFirst(0);
      return;
    }
    size_t level = levels_.size() - 1;
    select(level, next, false);
    // With several matches the item is merely selected, so pressing the key again moves on to the
    // next.
    if (matches.size() == 1) activate(level);
  }

  // WM_MENUCHAR lets the owner answer a character no item has.
  void menuChar(HMENU menu, unsigned char c) {
    Menu *m = menuOf(menu);
    WORD kind = (m && m->popup ? MF_POPUP : 0) | (system_ ? MF_SYSMENU : 0);
    LRESULT answer = SendMessageA(owner_, WM_MENUCHAR, MAKEWPARAM(c, kind), reinterpret_cast<LPARAM>(menu));
    // The low word of the answer is an item position, the high word the action. A position past
    // the end does no harm in a popup, since selectedItem then gives null and activate returns.
    int index = LOWORD(answer);
    switch (HIWORD(answer)) {
      case MNC_CLOSE: done_ = true; break;
      case MNC_EXECUTE:
      case MNC_SELECT:
        if (levels_.empty()) {
          selectBar(index, true);
          break;
        }
        select(levels_.size() - 1, index, false);
        if (HIWORD(answer) == MNC_EXECUTE) activate(levels_.size() - 1);
        break;
      default: break;
    }
  }

  // ---- selection, popups and the bar -------------------------------------------------
  const MenuItem *selectedItem(size_t level) const {
    Menu *menu = menuOf(levels_[level].menu);
    int at = levels_[level].selected;
    return menu && at >= 0 && size_t(at) < menu->items.size() ? &menu->items[size_t(at)] : nullptr;
  }

  // Compares menu handles, so a deeper level counts only if it shows the selected item's own
  // submenu.
  bool openedSubmenu(size_t level) const {
    const MenuItem *item = selectedItem(level);
    return item && item->subMenu && level + 1 < levels_.size() && levels_[level + 1].menu == item->subMenu;
  }

  void select(size_t level, int item, bool byMouse) {
    Level &l = levels_[level];
    if (l.selected == item) return;
    // Deeper popups belong to the item being left. Only levels after this one are removed, so the
    // reference l stays valid.
    if (level + 1 < levels_.size()) closeFrom(level + 1);
    l.selected = item;
    // Just marks the popup for repainting; popupProc draws it with the new selection when WM_PAINT
    // comes.
    InvalidateRect(l.window, nullptr, TRUE);
    notifySelect(l.menu, item, byMouse);
  }

  void selectFirst(size_t level) {
    Menu *menu = menuOf(levels_[level].menu);
    if (!menu) return;
    for (size_t i = 0; i < menu->items.size(); ++i)
      if (selectable(menu->items[i])) {
        select(level, int(i), false);
        return;
      }
  }

  void notifySelect(HMENU menu, int index, bool byMouse) {
    if (flags_ & TPM_NONOTIFY) return;
    Menu *m = menuOf(menu);
    if (!m || index < 0 || size_t(index) >= m->items.size()) return;
    const MenuItem &item = m->items[size_t(index)];
    UINT flags = MF_HILITE | item.state | item.type | (item.subMenu ? MF_POPUP : 0) | (byMouse ? MF_MOUSESELECT : 0) |
                 (system_ ? MF_SYSMENU : 0);
    // A submenu has no command of its own to report, so its position is sent: the third item goes
    // out as 2, with MF_POPUP in the flags.
    UINT id = item.subMenu ? UINT(index) : item.id;
    SendMessageA(owner_, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
  }

  // The selected item of a level: a submenu opens, a command is chosen.
  void activate(size_t level) {
    const MenuItem *item = selectedItem(level);
    if (!item || item->separator() || item->disabled()) return;
    if (item->subMenu) {
      openSubmenu(level);
      // With the mouse the new popup starts without a selection; from the keyboard the arrow keys
      // need a starting point.
      if (!mouseMode_) selectFirst(levels_.size() - 1);
      return;
    }
    choice_ = MenuChoice{item->id, true, system_};
    done_ = true;
  }

  void openSubmenu(size_t level) {
    const MenuItem *item = selectedItem(level);
    if (!item || !item->subMenu || item->disabled() || openedSubmenu(level)) return;
    RECT parent = levels_[level].layout.items[size_t(levels_[level].selected)];
    OffsetRect(&parent, levels_[level].origin.x, levels_[level].origin.y);
    RECT frame = levels_[level].screenRect();
    // Handle and position are copied before openLevel, because the owner's WM_INITMENUPOPUP
    // handler may change the items that `item` points into.
    HMENU sub = item->subMenu;
    int index = levels_[level].selected;
    openLevel(sub, index, [&](SIZE size) {
      SIZE screen = screenSize();
      // The 3 pixels match the popup's border: for a parent item at y = 100 the popup starts at
      // 97, and its first item lies at 100 again.
      POINT at{frame.right - 3, parent.top - 3};
      // With no room at the right the submenu goes to the left of its parent, overlapping it by
      // the same 3 pixels.
      if (at.x + size.cx > screen.cx) at.x = std::max<LONG>(0, frame.left - size.cx + 3);  // opens inward
      if (at.y + size.cy > screen.cy) at.y = std::max<LONG>(0, screen.cy - size.cy);
      return at;
    });
  }

  void selectBar(int item, bool open) {
    // Popups of the former item close first, so the new one becomes level 0.
    closeFrom(0);
    barSelected_ = item;
    if (open && item != noItem) {
      Menu *menu = menuOf(bar_);
      if (menu && size_t(item) < menu->items.size() && menu->items[size_t(item)].subMenu &&
          !menu->items[size_t(item)].disabled()) {
        RECT rect = barLayout_.items[size_t(item)];
        OffsetRect(&rect, barRect_.left, barRect_.top);
        openLevel(menu->items[size_t(item)].subMenu, item, [&](SIZE size) {
          SIZE screen = screenSize();
          // Opens below the item, shifted left if it would cross the right screen edge, and above
          // the item when there is no room beneath.
          POINT at{rect.left, rect.bottom};
          if (at.x + size.cx > screen.cx) at.x = std::max<LONG>(0, screen.cx - size.cx);
          if (at.y + size.cy > screen.cy) at.y = std::max<LONG>(0, rect.top - size.cy);
          return at;
        });
      }
    }
    if (item != noItem) notifySelect(bar_, item, mouseMode_);
    redrawBar();
  }

  // Sends WM_INITMENUPOPUP before measuring, so that items the owner adds, removes or renames in
  // its handler are in the layout. `place` then turns the finished size into a screen position.
  template <class Place>
  void openLevel(HMENU menu, int index, Place place) {
    SendMessageA(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, system_ ? 1 : 0));
    Level level;
    level.menu = menu;
    level.layout = layoutPopup(menu, owner_);
    level.origin = place(level.layout.size);
    level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, popupClass, "", WS_POPUP, level.origin.x,
                                   level.origin.y, level.layout.size.cx, level.layout.size.cy, owner_, nullptr, nullptr,
                                   nullptr);
    // The level must be on the stack before the window shows, because UpdateWindow paints at once
    // and popupProc finds the menu by its window.
    levels_.push_back(level);
    ShowWindow(level.window, SW_SHOWNOACTIVATE);
    UpdateWindow(level.window);
  }

  void closeFrom(size_t level) {
    while (levels_.size() > level) {
      HWND window = levels_.back().window;
      // Taken off the stack before the window is destroyed, so messages sent during destruction no
      // longer find the level.
      levels_.pop_back();
      DestroyWindow(window);
    }
  }

  // A popup window destroyed from outside leaves its level behind; run() then ends the loop.
  bool levelsGone() const {
    for (const Level &level : levels_)
      if (!IsWindow(level.window)) return true;
    return false;
  }

  void redrawBar() {
    if (!bar_) return;
    HDC dc = GetWindowDC(owner_);
    RECT window;
    GetWindowRect(owner_, &window);
    RECT bar = barRect_;
    // The window's device context starts at its top left corner: with the window at (100, 50), a
    // bar at (104, 72) is painted at (4, 22).
    OffsetRect(&bar, -window.left, -window.top);
    int look = 0;
    // Once the loop is done the bar is drawn with no item marked.
    int item = done_ ? noItem : barItem(look);
    paintBar(dc, bar_, owner_, bar, barLayout_, item, ItemLook(look));
    ReleaseDC(owner_, dc);
  }

  // TrackPopupMenu's corner alignment; near a screen edge the popup opens inward.
  POINT alignedPopup(POINT at, SIZE size) const {
    // Left and top alignment are the zero values of these flags, so neither has a branch.
    if (flags_ & TPM_CENTERALIGN) at.x -= size.cx / 2;
    else if (flags_ & TPM_RIGHTALIGN) at.x -= size.cx;
    if (flags_ & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    else if (flags_ & TPM_BOTTOMALIGN) at.y -= size.cy;
    SIZE screen = screenSize();
    // Flips to the other side of the point: on a screen 1024 wide, a popup of 150 at x = 1000
    // moves to 850.
    if (at.x + size.cx > screen.cx) at.x -= size.cx;
    if (at.y + size.cy > screen.cy) at.y -= size.cy;
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow; a
    // popup larger than the screen starts at 0.
    at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screen.cx - size.cx));
    at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screen.cy - size.cy));
    return hasExclude_ ? besideExclusion(at, size) : at;
  }

  // TPMPARAMS.rcExclude: a popup that would cover the rectangle goes beside it, after it
  // when there is room, else before it (below or above for TPM_VERTICAL).
  POINT besideExclusion(POINT at, SIZE size) const {
    RECT popup{at.x, at.y, at.x + size.cx, at.y + size.cy}, overlap;
    if (!IntersectRect(&overlap, &popup, &exclude_)) return at;
    SIZE screen = screenSize();
    if (flags_ & TPM_VERTICAL)
      at.y = exclude_.bottom + size.cy <= screen.cy ? exclude_.bottom : std::max<LONG>(0, exclude_.top - size.cy);
    else
      at.x = exclude_.right + size.cx <= screen.cx ? exclude_.right : std::max<LONG>(0, exclude_.left - size.cx);
    return at;
  }

  HWND owner_;
  UINT flags_;
  bool system_ = false;
  HMENU bar_ = nullptr;
  RECT barRect_{};
  MenuLayout barLayout_;
  int barSelected_ = noItem;
  // Outermost popup first; back() is the one the keyboard acts on.
  std::vector<Level> levels_;
  MenuChoice choice_;
  bool done_ = false;
  // Whether the last input was the mouse: decides the MF_MOUSESELECT flag for bar items and
  // whether a new submenu starts with a selection.
  bool mouseMode_ = false;
  bool menuKeyDown_ = false;
  RECT exclude_{};
  bool hasExclude_ = false;
  UINT mouseButtons_ = 0;  // buttons that choose (TrackPopupMenu without TPM_RIGHTBUTTON: the left)
};

LRESULT CALLBACK popupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a tracker, because they validate the window;
      // otherwise WM_PAINT would keep coming.
      HDC dc = BeginPaint(window, &ps);
      if (running)
        if (const Level *level = running->levelOf(window))
          paintPopup(dc, level->menu, running->owner(), level->layout, level->selected);
      EndPaint(window, &ps);
      return 0;
    }
    // Claims the background as erased, since paintPopup fills the whole window; erasing as well
    // would flicker.
    case WM_ERASEBKGND: return 1;
    // A click on a popup must not activate it, so the owner keeps its active look.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void dumpPopup(HWND window, std::vector<std::string> &lines) {
  if (!running) return;
  if (const Level *level = running->levelOf(window)) lines.push_back(menuDumpLine(level->menu));
}

void registerPopupClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = popupProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = popupClass;
  // Stays false when registration fails, so the next menu tries again.
  registered = registerSystemClass(wc, dumpPopup) != 0;
}

// Runs one loop between WM_ENTERMENULOOP and WM_EXITMENULOOP.
template <class Start>
MenuChoice runLoop(HWND owner, bool popupMode, UINT flags, HMENU initMenu, Start start) {
  // A second loop inside a running one is refused with an empty choice.
  if (running || !IsWindow(owner)) return {};
  registerPopupClass();
  SendMessageA(owner, WM_ENTERMENULOOP, popupMode, 0);
  SendMessageA(owner, WM_INITMENU, reinterpret_cast<WPARAM>(initMenu), 0);
  Tracker tracker(owner, flags);
  running = &tracker;
  start(tracker);
  MenuChoice choice = tracker.run();
  // Cleared before the closing messages, so an owner that opens another menu while handling them
  // is not refused.
  running = nullptr;
  if (IsWindow(owner)) {
    // Flags of 0xFFFF with no menu handle tell the owner that the menu has closed, so it can clear
    // its help text.
    if (!(flags & TPM_NONOTIFY)) SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, popupMode, 0);
  }
  return choice;
}

}  // namespace

MenuChoice trackMenuBar(HWND owner, int item, bool byMouse) {
  HMENU bar = GetMenu(owner);
  if (!menuOf(bar)) return {};
  return runLoop(owner, false, 0, bar, [&](Tracker &t) { t.startBar(item, byMouse); });
}

MenuChoice trackPopupMenu(HWND owner, HMENU popup, POINT at, UINT flags, bool systemMenu, const RECT *exclude) {
  if (!menuOf(popup)) return {};
  // A system menu belongs to its window, so the loop messages report it like a bar and not as a
  // TrackPopupMenu popup.
  return runLoop(owner, !systemMenu, flags, popup, [&](Tracker &t) { t.startPopup(popup, at, systemMenu, exclude); });
}

void cancelMenu() {
  if (running) running->cancel();
}

bool menuLoopRunning() { return running != nullptr; }

int trackedBarItem(HWND owner, int &look) {
  look = 0;
  // A loop on another window's menu does not mark anything on this owner's bar.
  if (!running || running->owner() != owner) return noItem;
  return running->barItem(look);
}

// Gives a line such as menu: "Open" [x] "Toolbar" for a plain and a checked item; separators are
// left out.
std::string menuDumpLine(HMENU handle) {
  std::string line = "menu:";
  Menu *menu = menuOf(handle);
  if (!menu) return line;
  for (const MenuItem &item : menu->items) {
    if (item.separator()) continue;
    line += (item.state & MF_CHECKED) ? " [x] \"" : " \"";
    line += escapeDumpText(item.text) + "\"";
  }
  return line;
}

// Found from the window's present position and frame. Without a bar the rectangle is empty, so no
// point lies inside it.
RECT menuBarOnScreen(HWND owner) {
  Window *w = findWindow(owner);
  if (!w || !w->menu || (w->style & WS_CHILD)) return RECT{0, 0, 0, 0};
  RECT window = windowRectOnScreen(w);
  RECT bar = layoutNonClient(w, window).menuBar;
  OffsetRect(&bar, window.left, window.top);
  return bar;
}

}  // namespace user32
