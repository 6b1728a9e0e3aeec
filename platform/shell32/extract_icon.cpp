#include "shell32/extract_icon.h"

#include <ctype.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "shell32/builtin_icons.h"
#include "shell32/com_object.h"
#include "shell32/host_paths.h"
#include "shell32/trash.h"

namespace shell32 {
namespace {

std::string lowerExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot));
  for (char &c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool carriesOwnIcon(const std::string &extension) {
  return extension == ".ico" || extension == ".exe" || extension == ".dll";
}

bool isProgramName(const std::string &extension) {
  return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd";
}

bool isRegisteredType(const std::string &extension) {
  if (extension.size() < 2) return false;
  char value[MAX_PATH];
  LONG size = sizeof value;
  return RegQueryValueA(HKEY_CLASSES_ROOT, extension.c_str(), value, &size) == ERROR_SUCCESS;
}

// Programs on POSIX carry no extension: the permission to run them tells.
bool isExecutableFile(const std::string &path) {
  std::string posix = exactPosixPathOf(path);
  return !posix.empty() && access(posix.c_str(), X_OK) == 0;
}

BuiltinIcon driveIcon(BYTE type) {
  switch (type) {
    case DRIVE_REMOVABLE:
      return BuiltinIcon::DriveRemovable;
    case DRIVE_REMOTE:
      return BuiltinIcon::DriveRemote;
    case DRIVE_CDROM:
      return BuiltinIcon::DriveCdrom;
    case DRIVE_RAMDISK:
      return BuiltinIcon::DriveRamdisk;
    default:
      return BuiltinIcon::DriveFixed;
  }
}

// A program by its extension, a document by its registered type, a program again by the
// permission to run it (only asked of files of no known type, which is what programs
// on POSIX are), else a file of no kind.
BuiltinIcon fileIcon(const std::string &extension, const std::string &path) {
  if (isProgramName(extension)) return BuiltinIcon::Program;
  if (isRegisteredType(extension)) return BuiltinIcon::Document;
  return !path.empty() && isExecutableFile(path) ? BuiltinIcon::Program : BuiltinIcon::GenericFile;
}

// Where an item's icon comes from, decided when the extractor is made.
struct IconSource {
  std::string file;  // a file with icons of its own; empty for a built-in icon
  BuiltinIcon builtin = BuiltinIcon::GenericFile;
  bool hasOpenForm = false;  // a folder: GIL_OPENICON asks for the open folder
};

IconSource iconSourceOf(const Location &folder, const ItemView &item) {
  IconSource source;
  switch (item.kind) {
    case ItemKind::Computer:
      source.builtin = BuiltinIcon::Computer;
      break;
    case ItemKind::Home:
      source.builtin = BuiltinIcon::Home;
      break;
    case ItemKind::Trash:
      source.builtin = trashHasItems() ? BuiltinIcon::TrashFull : BuiltinIcon::TrashEmpty;
      break;
    case ItemKind::Drive:
      source.builtin = driveIcon(item.driveType);
      break;
    case ItemKind::Entry:
    case ItemKind::TrashEntry: {
      if (item.isFolderKind() || item.folder) {
        source.builtin = BuiltinIcon::Folder;
        source.hasOpenForm = true;
        break;
      }
      std::string shownName(item.kind == ItemKind::TrashEntry ? originalName(item.original) : item.name);
      std::string extension = lowerExtension(shownName);
      std::string path = itemFilePath(folder, item);
      if (item.kind == ItemKind::Entry && carriesOwnIcon(extension) && !path.empty()) {
        source.file = path;
        break;
      }
      source.builtin = fileIcon(extension, item.kind == ItemKind::Entry ? path : std::string());
      break;
    }
  }
  return source;
}

class IconExtractor : public ComObject<IExtractIconA> {
 public:
  explicit IconExtractor(IconSource source) : source_(std::move(source)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    return answerQuery(riid, IID_IExtractIconA, ppv);
  }

  HRESULT STDMETHODCALLTYPE GetIconLocation(UINT uFlags, LPSTR pszIconFile, UINT cchMax, int *piIndex,
                                            UINT *pwFlags) override {
    if (!pszIconFile || !piIndex || !pwFlags || cchMax == 0) return E_INVALIDARG;
    const char *file = source_.file.empty() ? kBuiltinIconModule : source_.file.c_str();
    if (strlen(file) >= cchMax) return E_OUTOFMEMORY;
    strcpy(pszIconFile, file);
    if (!source_.file.empty()) {
      *piIndex = 0;
      *pwFlags = GIL_PERINSTANCE;
      return S_OK;
    }
    BuiltinIcon icon = source_.builtin;
    if (source_.hasOpenForm && (uFlags & GIL_OPENICON)) icon = BuiltinIcon::FolderOpen;
    *piIndex = static_cast<int>(icon);
    *pwFlags = GIL_NOTFILENAME | GIL_PERCLASS;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Extract(LPCSTR pszFile, UINT nIconIndex, HICON *phiconLarge, HICON *phiconSmall,
                                    UINT nIconSize) override {
    // Files with icons of their own are left to the caller, as the interface documents.
    if (!isBuiltinIconModule(pszFile) || nIconIndex >= static_cast<UINT>(BuiltinIcon::Count)) return S_FALSE;
    int index = static_cast<int>(nIconIndex);
    if (phiconLarge) *phiconLarge = LOWORD(nIconSize) ? createBuiltinIcon(index, LOWORD(nIconSize)) : nullptr;
    if (phiconSmall) *phiconSmall = HIWORD(nIconSize) ? createBuiltinIcon(index, HIWORD(nIconSize)) : nullptr;
    bool made = (phiconLarge && *phiconLarge) || (phiconSmall && *phiconSmall);
    return made ? S_OK : E_FAIL;
  }

 private:
  IconSource source_;
};

}  // namespace

IExtractIconA *newIconExtractor(const Location &folder, const ItemView &item) {
  return new IconExtractor(iconSourceOf(folder, item));
}

}  // namespace shell32
