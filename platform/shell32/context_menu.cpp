// IContextMenu3 over namespace items: the menu's commands by item kind, the identifiers
// handed to QueryContextMenu, invocation by offset or verb, and the verbs and help texts.
#include "shell32/context_menu.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "shell32/com_object.h"
#include "shell32/menu_commands.h"

namespace shell32 {

ItemView MenuTarget::view() const {
  return *parseItem(reinterpret_cast<const SHITEMID *>(item.data()), item.size());
}

namespace {

// Offsets from the first identifier; fixed, so a verb and its offset always agree.
enum Command : UINT {
  CommandOpen = 0,
  CommandRename = 4,
  CommandCopyPath = 5,
  CommandProperties = 6,
  Separator = 0xFFFF,
};

struct CommandText {
  Command command;
  const char *text;
  const char *verb;
  const char *help;
};

constexpr CommandText kCommands[] = {
    {CommandOpen, "&Open", "open", "Opens the item."},
    {CommandRename, "Rena&me...", "rename", "Gives the item a new name."},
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
  ItemView item = targets.front().view();
  bool single = targets.size() == 1;
  bool hasFile = !targets.front().filePath().empty();
  std::vector<UINT> commands;
  auto group = [&](std::initializer_list<UINT> members) {
    if (members.size() == 0) return;
    if (!commands.empty()) commands.push_back(Separator);
    commands.insert(commands.end(), members);
  };
  group({CommandOpen});
  if (single && item.kind == ItemKind::Entry) group({CommandRename});
  if (hasFile && item.kind != ItemKind::TrashEntry) group({CommandCopyPath});
  if (single) group({CommandProperties});
  return commands;
}

// The default item, drawn bold, that a double click on the item would run.
void markDefault(HMENU menu, UINT id) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = MFS_DEFAULT;
  SetMenuItemInfoA(menu, id, FALSE, &info);
}

class ContextMenu : public ComObject<IContextMenu3> {
 public:
  ContextMenu(HWND owner, std::vector<MenuTarget> targets)
      : owner_(owner), targets_(std::move(targets)), commands_(commandsFor(targets_)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    if (!ppv) return E_POINTER;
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
    UINT used = 0;
    bool pendingSeparator = false;
    for (UINT command : commands_) {
      if (command == Separator) {
        pendingSeparator = used > 0;
        continue;
      }
      if ((flags & CMF_DEFAULTONLY) && command != CommandOpen) continue;
      if (first + command > last || first + command < first) continue;  // outside the range given
      if (pendingSeparator) InsertMenuA(menu, index++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      pendingSeparator = false;
      InsertMenuA(menu, index++, MF_BYPOSITION | MF_STRING, first + command, textOf(command)->text);
      used = std::max(used, UINT(command) + 1);
      if (command == CommandOpen && !(flags & CMF_NODEFAULT)) markDefault(menu, first + command);
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, used);
  }

  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO *info) override {
    if (!info || info->cbSize < offsetof(CMINVOKECOMMANDINFO, dwHotKey)) return E_INVALIDARG;
    UINT command = 0;
    if (IS_INTRESOURCE(info->lpVerb)) {
      command = LOWORD(reinterpret_cast<ULONG_PTR>(info->lpVerb));
    } else if (!info->lpVerb || !commandOfVerb(info->lpVerb, &command)) {
      return E_INVALIDARG;
    }
    if (!offers(command)) return E_INVALIDARG;
    HWND owner = info->hwnd ? info->hwnd : owner_;
    switch (command) {
      case CommandOpen: {
        HRESULT result = S_OK;
        for (const MenuTarget &target : targets_) {
          if (HRESULT opened = openTarget(owner, target, info->nShow); FAILED(opened)) result = opened;
        }
        return result;
      }
      case CommandRename: return renameTargetAsked(owner, targets_.front());
      case CommandCopyPath: return copyTargetPaths(owner, targets_);
      case CommandProperties: return showTargetProperties(owner, targets_.front());
      default: return E_INVALIDARG;
    }
  }

  HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR offset, UINT type, UINT *, CHAR *name, UINT size) override {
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
      if (!MultiByteToWideChar(CP_UTF8, 0, answer, -1, wide, int(size))) wide[0] = 0;
      return S_OK;
    }
    size_t length = std::min<size_t>(std::strlen(answer), size - 1);
    std::memcpy(name, answer, length);
    name[length] = '\0';
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) override {
    return HandleMenuMsg2(message, wParam, lParam, nullptr);
  }

  HRESULT STDMETHODCALLTYPE HandleMenuMsg2(UINT, WPARAM, LPARAM, LRESULT *result) override {
    // No item of this menu draws itself or fills itself on demand.
    if (result) *result = 0;
    return E_NOTIMPL;
  }

 private:
  bool offers(UINT command) const { return std::find(commands_.begin(), commands_.end(), command) != commands_.end(); }

  bool commandOfVerb(const char *verb, UINT *command) const {
    for (const CommandText &entry : kCommands) {
      if (strcasecmp(entry.verb, verb) == 0) {
        *command = entry.command;
        return true;
      }
    }
    return false;
  }

  HWND owner_;
  std::vector<MenuTarget> targets_;
  std::vector<UINT> commands_;
};

}  // namespace

HRESULT newContextMenu(HWND owner, std::vector<MenuTarget> targets, REFIID riid, void **ppv) {
  if (targets.empty()) return E_INVALIDARG;
  auto *menu = new ContextMenu(owner, std::move(targets));
  HRESULT result = menu->QueryInterface(riid, ppv);
  menu->Release();
  return result;
}

}  // namespace shell32
