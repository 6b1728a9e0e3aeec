// SHGetFileInfoA: a file's or an item's display name, type name, attributes and icon,
// through the namespace; with SHGFI_USEFILEATTRIBUTES from the name alone.
#include <ctype.h>
#include <shlobj.h>
#include <string.h>

#include <string>

#include "shell32/builtin_icons.h"
#include "shell32/shell_folder.h"

using namespace shell32;

namespace {

// Cuts the text to what fits and always ends it: 300 bytes into a 260-byte buffer leave 259 and
// the terminator. `size` must be at least 1.
void copyText(const std::string &text, char *out, size_t size) {
  size_t length = text.size() < size ? text.size() : size - 1;
  memcpy(out, text.data(), length);
  out[length] = 0;
}

// "report.txt" gives "TXT File"; a name without an extension, or with nothing after its last dot,
// gives "File".
std::string typeNameOf(const char *name, bool folder) {
  if (folder) return "File Folder";
  const char *dot = strrchr(name, '.');
  const char *separator = strrchr(name, '\\');
  // A dot before the last backslash belongs to a folder's name, as in "a.b\c", and is no
  // extension.
  if (!dot || dot[1] == 0 || (separator && separator > dot)) return "File";
  std::string type;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 0x7F have where char is signed.
  for (const char *c = dot + 1; *c; ++c) type += static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  return type + " File";
}

// The built-in icon a name stands for when the file itself is not to be looked at.
BuiltinIcon iconByName(const char *name, bool folder, bool open) {
  if (folder) return open ? BuiltinIcon::FolderOpen : BuiltinIcon::Folder;
  std::string lower;
  if (const char *dot = strrchr(name, '.'))
    for (const char *c = dot; *c; ++c) lower += static_cast<char>(tolower(static_cast<unsigned char>(*c)));
  // These four are recognised by name, before the registry is asked.
  if (lower == ".exe" || lower == ".com" || lower == ".bat" || lower == ".cmd") return BuiltinIcon::Program;
  char value[MAX_PATH];
  LONG size = sizeof value;
  // `lower` holds the dot too, so a size of 1 is a bare dot and 0 no dot at all; neither is looked
  // up. Only whether the class exists counts; the value read is not used.
  bool registered = lower.size() > 1 && RegQueryValueA(HKEY_CLASSES_ROOT, lower.c_str(), value, &size) == ERROR_SUCCESS;
  return registered ? BuiltinIcon::Document : BuiltinIcon::GenericFile;
}

int iconSize(UINT flags) { return GetSystemMetrics((flags & SHGFI_SMALLICON) ? SM_CXSMICON : SM_CXICON); }

// The item's icon or icon location through its extractor.
bool fillIcon(IShellFolder *parent, LPCITEMIDLIST last, UINT flags, SHFILEINFOA *info) {
  // From here on there is one way out, at the end, so that the extractor is released whatever the
  // steps in between give.
  IExtractIconA *extractor = nullptr;
  if (FAILED(parent->GetUIObjectOf(nullptr, 1, &last, IID_IExtractIconA, nullptr,
                                   reinterpret_cast<void **>(&extractor))))
    return false;
  char file[MAX_PATH];
  int index = 0;
  UINT locationFlags = 0;
  UINT asked = GIL_FORSHELL | ((flags & SHGFI_OPENICON) ? GIL_OPENICON : 0);
  bool done = SUCCEEDED(extractor->GetIconLocation(asked, file, sizeof file, &index, &locationFlags));
  // The location goes into szDisplayName, so it replaces a display name written there earlier when
  // the caller asked for both.
  if (done && (flags & SHGFI_ICONLOCATION)) {
    copyText(file, info->szDisplayName, sizeof info->szDisplayName);
    info->iIcon = index;
  }
  if (done && (flags & SHGFI_ICON)) {
    HICON icon = nullptr;
    // The extractor says that `file` is no real file name, so only its own Extract can make the
    // icon; otherwise the icon is loaded from the file by index.
    if (locationFlags & GIL_NOTFILENAME) {
      HICON large = nullptr, small = nullptr;
      bool wantSmall = (flags & SHGFI_SMALLICON) != 0;
      // Extract takes the large size in the low word and the small size in the high word, so a
      // small icon of 16 is asked for as 16 << 16.
      UINT sizes = wantSmall ? static_cast<UINT>(iconSize(flags)) << 16 : static_cast<UINT>(iconSize(flags));
      if (extractor->Extract(file, static_cast<UINT>(index), &large, &small, sizes) == S_OK) icon = wantSmall ? small : large;
    } else if (flags & SHGFI_SMALLICON) {
      ExtractIconExA(file, index, nullptr, &icon, 1);
    } else {
      ExtractIconExA(file, index, &icon, nullptr, 1);
    }
    info->hIcon = icon;
    info->iIcon = index;
    // A location without an icon counts as a failure when the icon was asked for.
    done = icon != nullptr;
  }
  extractor->Release();
  return done;
}

// Answers from the path's text and the given attributes alone, so the path need not exist. Whether
// it is a folder is decided by FILE_ATTRIBUTE_DIRECTORY only.
DWORD_PTR infoFromAttributes(LPCSTR path, DWORD fileAttributes, SHFILEINFOA *info, UINT flags) {
  bool folder = (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const char *separator = strrchr(path, '\\');
  const char *name = separator ? separator + 1 : path;
  if (flags & SHGFI_DISPLAYNAME) copyText(name, info->szDisplayName, sizeof info->szDisplayName);
  if (flags & SHGFI_TYPENAME) copyText(typeNameOf(name, folder), info->szTypeName, sizeof info->szTypeName);
  if (flags & SHGFI_ATTRIBUTES) info->dwAttributes = folder ? SFGAO_FOLDER | SFGAO_FILESYSTEM : SFGAO_FILESYSTEM;
  int icon = static_cast<int>(iconByName(name, folder, (flags & SHGFI_OPENICON) != 0));
  // As in fillIcon, the location is written after the display name and takes its place.
  if (flags & SHGFI_ICONLOCATION) {
    copyText(kBuiltinIconModule, info->szDisplayName, sizeof info->szDisplayName);
    info->iIcon = icon;
  }
  if (flags & SHGFI_ICON) {
    info->hIcon = createBuiltinIcon(icon, iconSize(flags));
    info->iIcon = icon;
    if (!info->hIcon) return 0;
  }
  return 1;
}

}  // namespace

extern "C" DWORD_PTR WINAPI SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA *psfi,
                                           UINT cbFileInfo, UINT uFlags) {
  // The system image list (SHGFI_SYSICONINDEX) and executable types are not offered.
  if (!pszPath || (uFlags & (SHGFI_SYSICONINDEX | SHGFI_EXETYPE))) return 0;
  // A structure smaller than the full one is refused before anything is written to it.
  if (psfi && cbFileInfo < sizeof(SHFILEINFOA)) return 0;
  // Without a structure the answers go here, so the steps below can write without testing for null
  // each time.
  SHFILEINFOA unused;
  SHFILEINFOA *info = psfi ? psfi : &unused;
  memset(info, 0, sizeof *info);
  if ((uFlags & SHGFI_USEFILEATTRIBUTES) && !(uFlags & SHGFI_PIDL))
    return infoFromAttributes(pszPath, dwFileAttributes, info, uFlags);
  LPITEMIDLIST parsed = nullptr;
  // Under SHGFI_PIDL the caller's pointer is an item ID list and not text, so it must not reach
  // the string functions.
  LPCITEMIDLIST id = reinterpret_cast<LPCITEMIDLIST>(pszPath);
  if (!(uFlags & SHGFI_PIDL)) {
    // A length of -1 makes both calls count the terminator, so `size` is the exact room needed and
    // `wide` ends with a null.
    int size = MultiByteToWideChar(CP_ACP, 0, pszPath, -1, nullptr, 0);
    std::u16string wide(size > 0 ? static_cast<size_t>(size) : 1, u'\0');
    if (size <= 0 || !MultiByteToWideChar(CP_ACP, 0, pszPath, -1, wide.data(), size)) return 0;
    ULONG eaten = 0;
    if (FAILED(desktopFolder()->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &parsed, nullptr))) return 0;
    id = parsed;
  }
  IShellFolder *parent = nullptr;
  LPCITEMIDLIST last = nullptr;
  DWORD_PTR result = 0;
  // `last` points into the list `id`, and is no copy. The parsed list may therefore be freed only
  // after its last use, at the end.
  if (SUCCEEDED(SHBindToParent(id, IID_IShellFolder, reinterpret_cast<void **>(&parent), &last))) {
    result = 1;
    if (uFlags & SHGFI_ATTRIBUTES) {
      SFGAOF attributes = (uFlags & SHGFI_ATTR_SPECIFIED) ? info->dwAttributes : 0xFFFFFFFF;
      if (FAILED(parent->GetAttributesOf(1, &last, &attributes))) result = 0;
      info->dwAttributes = attributes;
    }
    if (uFlags & (SHGFI_DISPLAYNAME | SHGFI_TYPENAME)) {
      STRRET name;
      // The name comes back in one of three forms: inside the structure, as an offset into the
      // item itself, or as an allocated wide string that this code must free.
      if (SUCCEEDED(parent->GetDisplayNameOf(last, SHGDN_INFOLDER, &name))) {
        char text[MAX_PATH] = {};
        if (name.uType == STRRET_CSTR) copyText(name.cStr, text, sizeof text);
        else if (name.uType == STRRET_OFFSET) copyText(reinterpret_cast<const char *>(last) + name.uOffset, text, sizeof text);
        else {
          WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, text, sizeof text, nullptr, nullptr);
          // A name too long for the buffer makes the conversion fail without a terminator, so one
          // is set by hand.
          text[sizeof text - 1] = 0;
          CoTaskMemFree(name.pOleStr);
        }
        if (uFlags & SHGFI_DISPLAYNAME) copyText(text, info->szDisplayName, sizeof info->szDisplayName);
        if (uFlags & SHGFI_TYPENAME) {
          // typeNameOf cannot tell a folder from its name: a folder "old.txt" would become a "TXT
          // File".
          SFGAOF folder = SFGAO_FOLDER;
          parent->GetAttributesOf(1, &last, &folder);
          copyText(typeNameOf(text, (folder & SFGAO_FOLDER) != 0), info->szTypeName, sizeof info->szTypeName);
        }
      } else {
        result = 0;
      }
    }
    // This comes last because an icon location overwrites szDisplayName. A failure here clears the
    // result, though fields already filled stay filled.
    if ((uFlags & (SHGFI_ICON | SHGFI_ICONLOCATION)) && !fillIcon(parent, last, uFlags, info)) result = 0;
    parent->Release();
  }
  // Null when the caller brought its own list, which stays the caller's; CoTaskMemFree accepts
  // null.
  CoTaskMemFree(parsed);
  return result;
}
