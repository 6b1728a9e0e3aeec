// A user's world for shell tests on scratch folders: drives C: and D:, a home folder under
// C:, its desktop directory and its trash, with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// VIRURIRAR_DRIVES pointed at them for the life of the object.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace testing_support {

class ShellEnvironment {
 public:
  ShellEnvironment();
  ~ShellEnvironment();
  ShellEnvironment(const ShellEnvironment &) = delete;
  ShellEnvironment &operator=(const ShellEnvironment &) = delete;

  // POSIX paths.
  std::string home() const { return scratch / "c/home/me"; }
  std::string desktop() const { return home() + "/Desktop"; }
  std::string trash() const { return home() + "/.local/share/Trash"; }
  // Relative to the scratch folder ("c/home/me/x"); folders on the way are made.
  void makeFolders(const std::string &relative) const;
  void makeFile(const std::string &relative, const std::string &content = "") const;
  // Trashes an entry as a freedesktop client does: files/NAME and info/NAME.trashinfo.
  void trashFile(const std::string &storedName, const std::string &originalPath, bool withInfo = true) const;

  ScratchFolder scratch;

 private:
  struct SavedVariable {
    std::string name;
    bool had;
    std::string value;
  };
  void set(const char *name, const std::string &value);
  std::vector<SavedVariable> saved_;
};

// Frees an id with the task allocator when it goes.
struct IdDeleter {
  void operator()(ITEMIDLIST *id) const { CoTaskMemFree(id); }
};
using ItemId = std::unique_ptr<ITEMIDLIST, IdDeleter>;

// An id parsed by the desktop from a narrow path; null when it does not parse.
ItemId parsePath(const std::string &path, HRESULT *result = nullptr);
// A STRRET as narrow text, its memory given back.
std::string strRetText(STRRET &strret, LPCITEMIDLIST id);
// The display name of a relative id of a folder; "" on failure.
std::string displayName(IShellFolder *folder, LPCITEMIDLIST id, SHGDNF flags);
// Every item id a folder enumerates with the flags, in order.
std::vector<ItemId> enumerate(IShellFolder *folder, SHCONTF flags);
std::vector<std::string> enumeratedNames(IShellFolder *folder, SHCONTF flags, SHGDNF nameFlags = SHGDN_NORMAL);

}  // namespace testing_support
