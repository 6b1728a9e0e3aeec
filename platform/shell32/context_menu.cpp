// IContextMenu3 over namespace items: the menu's commands by item kind, the identifiers
// handed to QueryContextMenu, invocation by offset or verb, and the verbs and help texts.
#include "shell32/context_menu.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "shell32/application_icon.h"
#include "shell32/com_object.h"
#include "shell32/menu_commands.h"
#include "shell32/trash.h"

namespace shell32 {

// Parses the bytes anew on each call and dereferences the result untested, so `item` must hold a
// whole, valid item.
ItemView MenuTarget::view() const {
  return *parseItem(reinterpret_cast<const SHITEMID *>(item.data()), item.size());
}

namespace {

// Offsets from the first identifier; fixed, so a verb and its offset always agree. The
// applications of Open With follow from CommandOpenWithFirst on.
enum Command : UINT {
  CommandOpen = 0,
  CommandTerminal = 1,
  CommandTrash = 2,
  CommandDelete = 3,
  CommandRename = 4,
  CommandCopyPath = 5,
  CommandProperties = 6,
  CommandRestore = 7,
  CommandEmptyTrash = 8,
  CommandOpenWith = 9,  // the submenu itself, never chosen
  // The gap from 10 to 15 leaves room for fixed commands without moving the application offsets.
  CommandOpenWithFirst = 16,
  // A marker inside command lists, far above the offsets of the commands and applications; it gets
  // no identifier in the menu.
  Separator = 0xFFFF,
};
// With the first application at offset 16, the applications take offsets 16 to 63.
constexpr UINT kMostApplications = 48;

struct CommandText {
  Command command;
  const char *text;
  const char *verb;
  const char *help;
};

// The order here does not set the menu order, which commandsFor decides. A command that
// commandsFor can list needs a row here, since insertCommand uses the text without a null test.
constexpr CommandText kCommands[] = {
    {CommandOpen, "&Open", "open", "Opens the item."},
    {CommandOpenWith, "Open &With", "openwith", "Opens the item with another application."},
    {CommandTerminal, "Open in &Terminal", "terminal", "Opens a terminal in the folder."},
    {CommandRestore, "R&estore", "restore", "Puts the item back where it was deleted from."},
    {CommandTrash, "Move to &Trash", "trash", "Moves the item to the trash."},
    {CommandDelete, "&Delete", "delete", "Deletes the item for good."},
    {CommandRename, "Rena&me...", "rename", "Gives the item a new name."},
    {CommandEmptyTrash, "&Empty Trash", "emptytrash", "Deletes everything in the trash for good."},
    {CommandCopyPath, "Copy &Path", "copypath", "Puts the item's full path on the clipboard."},
    {CommandProperties, "P&roperties", "properties", "Shows what is known of the item."},
};

const CommandText *textOf(UINT command) {
  for (const CommandText &entry : kCommands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

// The commands an item offers, in menu order, with separators between the groups.
std::vector<UINT> commandsFor(const std::vector<MenuTarget> &targets) {
  // The first target alone decides the kind and whether there is a file; the others count only
  // through `single`.
  ItemView item = targets.front().view();
  bool single = targets.size() == 1;
  bool entry = item.kind == ItemKind::Entry, trashed = item.kind == ItemKind::TrashEntry;
  bool place = item.kind == ItemKind::Drive || item.kind == ItemKind::Home || (entry && item.folder);
  bool hasFile = !targets.front().filePath().empty();
  std::vector<UINT> commands;
  // Adds the wanted members of one group. The separator goes in just before the first of them, and
  // only if something precedes it, so a group with no wanted member leaves no trace. A single file
  // gives 0, 9, separator, 2, 3, 4, separator, 5, separator, 6.
  auto group = [&](std::initializer_list<std::pair<bool, UINT>> members) {
    bool started = false;
    for (auto [wanted, command] : members) {
      if (!wanted) continue;
      if (!started && !commands.empty()) commands.push_back(Separator);
      started = true;
      commands.push_back(command);
    }
  };
  // Open With, Terminal, Rename and Properties require a single target, because InvokeCommand
  // passes only the first one to them.
  group({{true, CommandOpen},
         {single && entry && hasFile, CommandOpenWith},
         {single && place && hasFile && !installedTerminal().empty(), CommandTerminal}});
  group({{trashed, CommandRestore}});
  group({{entry, CommandTrash}, {entry || trashed, CommandDelete}, {single && entry, CommandRename}});
  group({{item.kind == ItemKind::Trash, CommandEmptyTrash}});
  group({{hasFile && !trashed, CommandCopyPath}});
  group({{single, CommandProperties}});
  return commands;
}

// The default item, drawn bold, that a double click on the item would run.
void markDefault(HMENU menu, UINT id) {
  // The item is looked up by identifier, not position, so it must already be in the menu.
  // MIIM_STATE limits the change to the state and keeps the text and submenu.
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = MFS_DEFAULT;
  SetMenuItemInfoA(menu, id, FALSE, &info);
}

// One object serves one menu from building to invocation. QueryContextMenu stores the identifier
// range and creates the empty Open With popup, HandleMenuMsg2 fills and draws that popup, and
// InvokeCommand uses the list filled there. Offsets are relative to `first_`; identifiers in menu
// messages are absolute.
class ContextMenu : public ComObject<IContextMenu3> {
 public:
  // commands_ is computed from the member targets_, not from the moved-from parameter, so targets_
  // must stay declared before commands_.
  ContextMenu(HWND owner, std::vector<MenuTarget> targets)
      : owner_(owner), targets_(std::move(targets)), commands_(commandsFor(targets_)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    if (!ppv) return E_POINTER;
    // The later interfaces extend the earlier ones, so the one IContextMenu3 pointer answers for
    // all of them.
    if (riid == IID_IUnknown || riid == IID_IContextMenu || riid == IID_IContextMenu2 || riid == IID_IContextMenu3) {
      *ppv = static_cast<IContextMenu3 *>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags) override {
    if (!menu) return E_INVALIDARG;
    // Kept because menu messages arrive later with absolute identifiers, which must be turned back
    // into offsets.
    first_ = first;
    last_ = last;
    UINT used = 0;
    bool pendingSeparator = false;
    for (UINT command : commands_) {
      if (command == Separator) {
        // A separator is only noted here and inserted with the next command that passes the
        // filters. The menu therefore never gets one from this loop at its start, at its end or
        // twice in a row.
        pendingSeparator = used > 0;
        continue;
      }
      if ((flags & CMF_DEFAULTONLY) && command != CommandOpen) continue;
      // The second test catches unsigned wrap-around, where a sum past the maximum would look like
      // a small identifier.
      if (first + command > last || first + command < first) continue;  // outside the range given
      if (pendingSeparator) InsertMenuA(menu, index++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      pendingSeparator = false;
      insertCommand(menu, index++, command);
      // Tracks the highest offset plus one, not the number of items: offsets have gaps, and the
      // caller places the next handler's identifiers after this value. A menu ending in Properties
      // without Open With returns 7.
      used = std::max(used, UINT(command) + 1);
      // The applications are not known until the submenu opens, so their whole block is claimed
      // now, which makes the result 64.
      if (command == CommandOpenWith) used = std::max(used, CommandOpenWithFirst + kMostApplications);
      if (command == CommandOpen && !(flags & CMF_NODEFAULT)) markDefault(menu, first + command);
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, used);
  }

  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO *info) override {
    // The structure must reach at least through nShow, the last field read here; callers may pass
    // a shorter or longer version of it.
    if (!info || info->cbSize < offsetof(CMINVOKECOMMANDINFO, dwHotKey)) return E_INVALIDARG;
    UINT command = 0;
    // A verb is either a small integer, the offset, or a pointer to text. A null lpVerb counts as
    // offset 0 and so means Open.
    if (IS_INTRESOURCE(info->lpVerb)) {
      command = LOWORD(reinterpret_cast<ULONG_PTR>(info->lpVerb));
    } else if (!info->lpVerb || !commandOfVerb(info->lpVerb, &command)) {
      return E_INVALIDARG;
    }
    HWND owner = info->hwnd ? info->hwnd : owner_;
    if (command >= CommandOpenWithFirst) {
      size_t chosen = command - CommandOpenWithFirst;
      // The list is filled when the submenu opens, so an application offset is refused before
      // that.
      if (!openWith_ || chosen >= applications_.size()) return E_INVALIDARG;
      return openTargetWith(applications_[chosen], targets_.front(), info->nShow);
    }
    // A verb can name a known command that this item does not offer, so both ways of naming a
    // command pass through this test.
    if (!offers(command) || command == CommandOpenWith) return E_INVALIDARG;
    switch (command) {
      case CommandOpen: {
        // One failure does not stop the remaining targets from opening; the last failure becomes
        // the result.
        HRESULT result = S_OK;
        for (const MenuTarget &target : targets_) {
          if (HRESULT opened = openTarget(owner, target, info->nShow); FAILED(opened)) result = opened;
        }
        return result;
      }
      case CommandTerminal: return openTerminalIn(targets_.front(), info->nShow);
      case CommandTrash: return trashTargets(owner, targets_);
      case CommandDelete: return deleteTargets(owner, targets_);
      case CommandRestore: return restoreTargets(owner, targets_);
      case CommandEmptyTrash: return emptyTrash(owner);
      case CommandRename: return renameTargetAsked(owner, targets_.front());
      case CommandCopyPath: return copyTargetPaths(owner, targets_);
      case CommandProperties: return showTargetProperties(owner, targets_.front());
      default: return E_INVALIDARG;
    }
  }

  HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR offset, UINT type, UINT *, CHAR *name, UINT size) override {
    // The range test comes before the cast, which would drop the high bits of a 64-bit offset and
    // could turn it into a valid one. Validation answers S_FALSE for an unknown offset, the other
    // requests an error. Application offsets are not in commands_ and count as unknown here.
    if (offset > 0xFFFF || !offers(UINT(offset))) return type == GCS_VALIDATEA || type == GCS_VALIDATEW ? S_FALSE : E_INVALIDARG;
    const CommandText *text = textOf(UINT(offset));
    const char *answer = nullptr;
    switch (type) {
      case GCS_VALIDATEA:
      case GCS_VALIDATEW: return S_OK;
      case GCS_VERBA:
      case GCS_VERBW: answer = text->verb; break;
      case GCS_HELPTEXTA:
      case GCS_HELPTEXTW: answer = text->help; break;
      default: return E_INVALIDARG;
    }
    if (!name || size == 0) return E_INVALIDARG;
    if (type & GCS_UNICODE) {
      auto *wide = reinterpret_cast<WCHAR *>(name);
      // Here `size` counts wide characters. A text that does not fit gives an empty string, unlike
      // the narrow branch, which cuts it: "open" with size 3 gives "" here and "op" there.
      if (!MultiByteToWideChar(CP_UTF8, 0, answer, -1, wide, int(size))) wide[0] = 0;
      return S_OK;
    }
    // One byte is held back for the terminator; size is at least 1 at this point, so the
    // subtraction cannot wrap.
    size_t length = std::min<size_t>(std::strlen(answer), size - 1);
    std::memcpy(name, answer, length);
    name[length] = '\0';
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) override {
    return HandleMenuMsg2(message, wParam, lParam, nullptr);
  }

  // Handles only messages about the Open With popup or its applications; the rest return E_FAIL,
  // which tells the caller to treat them itself. `result` may be null, as it is when HandleMenuMsg
  // forwards.
  HRESULT STDMETHODCALLTYPE HandleMenuMsg2(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override {
    LRESULT answer = 0;
    bool handled = false;
    switch (message) {
      case WM_INITMENUPOPUP:
        handled = openWith_ && reinterpret_cast<HMENU>(wParam) == openWith_;
        if (handled) fillOpenWith();
        break;
      case WM_MEASUREITEM: {
        auto *measure = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        // `application` serves as the ownership test, so measureApplication and drawApplication
        // may use its result without checking for null.
        handled = measure && measure->CtlType == ODT_MENU && application(measure->itemID);
        if (handled) measureApplication(*measure);
        answer = handled;
        break;
      }
      case WM_DRAWITEM: {
        auto *draw = reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
        handled = draw && draw->CtlType == ODT_MENU && application(draw->itemID);
        if (handled) drawApplication(*draw);
        answer = handled;
        break;
      }
      case WM_MENUCHAR:
        handled = openWith_ && reinterpret_cast<HMENU>(lParam) == openWith_;
        if (handled) answer = menuCharAnswer(char(LOWORD(wParam)));
        break;
      default: break;
    }
    if (result) *result = answer;
    return handled ? S_OK : E_FAIL;
  }

 private:
  bool offers(UINT command) const { return std::find(commands_.begin(), commands_.end(), command) != commands_.end(); }

  // Searches the whole table regardless of case, including commands this item lacks; the caller
  // still has to ask `offers`.
  bool commandOfVerb(const char *verb, UINT *command) const {
    for (const CommandText &entry : kCommands) {
      if (strcasecmp(entry.verb, verb) == 0) {
        *command = entry.command;
        return true;
      }
    }
    return false;
  }

  void insertCommand(HMENU menu, UINT index, UINT command) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
    info.fType = MFT_STRING;
    info.wID = first_ + command;
    // The cast only satisfies the structure's type: inserting an item reads the text and does not
    // write to it.
    info.dwTypeData = const_cast<char *>(textOf(command)->text);
    if (command == CommandEmptyTrash && !trashHasItems()) info.fState = MFS_GRAYED;
    if (command == CommandOpenWith) {
      // Filled when it opens: finding the applications reads the association files.
      openWith_ = CreatePopupMenu();
      filled_ = false;
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = openWith_;
    }
    InsertMenuItemA(menu, index, TRUE, &info);
  }

  // Runs at the first opening of the popup. Position in the popup, index in applications_, index
  // in icons_ and identifier offset all advance together here, and the other methods rely on that
  // to get from one to another.
  void fillOpenWith() {
    if (filled_) return;
    filled_ = true;
    applications_ = applicationsForTarget(targets_.front());
    // Counts the identifiers left for applications, both ends included. With first 100 and last
    // 120 they run from 116 to 120, so 5 fit; with last 110 none do, and the test avoids an
    // unsigned underflow.
    UINT room = std::min<UINT>(kMostApplications, last_ >= first_ + CommandOpenWithFirst
                                                      ? last_ - (first_ + CommandOpenWithFirst) + 1
                                                      : 0);
    if (applications_.size() > room) applications_.resize(room);
    // Icons from an earlier popup are released before the new list replaces them.
    for (HICON icon : icons_) DestroyIcon(icon);
    icons_.clear();
    for (size_t i = 0; i < applications_.size(); ++i) {
      // A null icon is stored as well, which keeps the indices of both lists in step;
      // drawApplication leaves its place blank.
      icons_.push_back(applicationIcon(applications_[i].icon, kIconSize));
      MENUITEMINFOA info = {};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_DATA;
      // Owner drawing makes the system send the measure and draw messages that HandleMenuMsg2
      // answers.
      info.fType = MFT_OWNERDRAW;
      info.wID = first_ + CommandOpenWithFirst + UINT(i);
      info.dwItemData = i;
      info.dwTypeData = const_cast<char *>(applications_[i].name.c_str());
      InsertMenuItemA(openWith_, UINT(i), TRUE, &info);
    }
    // The placeholder is an ordinary text item that cannot be chosen, so the system draws it.
    if (applications_.empty()) AppendMenuA(openWith_, MF_STRING | MF_GRAYED, 0, "(No application is known)");
  }

  // The application an identifier of the Open With submenu stands for; null for others.
  const DesktopEntry *application(UINT id) const {
    // The lower bound is tested first because the unsigned subtraction below would wrap for
    // smaller identifiers.
    if (!openWith_ || id < first_ + CommandOpenWithFirst) return nullptr;
    size_t index = id - (first_ + CommandOpenWithFirst);
    return index < applications_.size() ? &applications_[index] : nullptr;
  }

  void measureApplication(MEASUREITEMSTRUCT &measure) {
    const DesktopEntry *entry = application(measure.itemID);
    // The measure message brings no device context, so the screen's is borrowed, with the font
    // that drawing uses so that the widths agree.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, menuFont());
    SIZE text = {};
    GetTextExtentPoint32A(dc, entry->name.c_str(), int(entry->name.size()), &text);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The three paddings are left of the icon, between icon and text, and right of the text: a
    // text 80 wide gives 16 + 12 + 80 = 108. The height is at least 20; a text 16 high gives 22.
    measure.itemWidth = UINT(kIconSize + 3 * kPadding + text.cx);
    measure.itemHeight = UINT(std::max<LONG>(kIconSize + 4, text.cy + 6));
  }

  // The device context belongs to the sender, so font, background mode and text colour are put
  // back at the end.
  void drawApplication(const DRAWITEMSTRUCT &draw) {
    const DesktopEntry *entry = application(draw.itemID);
    size_t index = draw.itemID - (first_ + CommandOpenWithFirst);
    bool selected = draw.itemState & ODS_SELECTED;
    HDC dc = draw.hDC;
    RECT rect = draw.rcItem;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Centres the icon vertically: in a row 22 high it starts 3 below the top.
    int top = rect.top + (rect.bottom - rect.top - kIconSize) / 2;
    if (index < icons_.size() && icons_[index])
      DrawIconEx(dc, rect.left + kPadding, top, icons_[index], kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    HGDIOBJ old = SelectObject(dc, menuFont());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT textRect = rect;
    textRect.left += kIconSize + 2 * kPadding;
    // DT_NOPREFIX shows an ampersand in an application's name as it is instead of underlining the
    // next letter.
    DrawTextA(dc, entry->name.c_str(), int(entry->name.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
  }

  // Owner-drawn items have no mnemonic of their own: a key picks the next application whose
  // name starts with it, and runs it when it is the only one.
  LRESULT menuCharAnswer(char key) const {
    std::vector<size_t> matches;
    for (size_t i = 0; i < applications_.size(); ++i) {
      const std::string &name = applications_[i].name;
      // The casts to unsigned char matter because tolower is undefined for negative values, which
      // bytes beyond ASCII can be.
      if (!name.empty() && std::tolower(static_cast<unsigned char>(name[0])) == std::tolower(static_cast<unsigned char>(key)))
        matches.push_back(i);
    }
    if (matches.empty()) return MAKELRESULT(0, MNC_IGNORE);
    // The low word must be a position in the popup; the application index serves, since
    // fillOpenWith inserts in list order.
    return MAKELRESULT(WORD(matches.front()), matches.size() == 1 ? MNC_EXECUTE : MNC_SELECT);
  }

  // Created at first use and shared by all menus for the life of the process, so users select it
  // out again but must not delete it.
  static HFONT menuFont() {
    static HFONT font = [] {
      NONCLIENTMETRICSA metrics = {};
      metrics.cbSize = sizeof metrics;
      SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
      return CreateFontIndirectA(&metrics.lfMenuFont);
    }();
    return font;
  }

  static constexpr int kIconSize = 16, kPadding = 4;

  HWND owner_;
  std::vector<MenuTarget> targets_;
  std::vector<UINT> commands_;
  UINT first_ = 0, last_ = 0;
  HMENU openWith_ = nullptr;  // belongs to the caller's menu, which destroys it
  bool filled_ = false;
  std::vector<DesktopEntry> applications_;
  std::vector<HICON> icons_;

 public:
  ~ContextMenu() override {
    // Only the icons are released here; the popup is left to the menu it was inserted into.
    for (HICON icon : icons_) DestroyIcon(icon);
  }
};

}  // namespace

// The object starts with one reference, which Release gives back after the query. On success the
// caller holds the only one left; on failure Release deletes the object. An empty list is refused
// first because the constructor reads the first target.
HRESULT newContextMenu(HWND owner, std::vector<MenuTarget> targets, REFIID riid, void **ppv) {
  if (targets.empty()) return E_INVALIDARG;
  auto *menu = new ContextMenu(owner, std::move(targets));
  HRESULT result = menu->QueryInterface(riid, ppv);
  menu->Release();
  return result;
}

}  // namespace shell32
