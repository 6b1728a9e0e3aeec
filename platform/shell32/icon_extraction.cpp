// ExtractIconExA and ExtractIconA: the icons of .ico files, of PE files' icon groups, and
// the shell's own built-in icons under the module name "shell32.dll".
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <optional>
#include <vector>

#include "shell32/builtin_icons.h"
#include "shell32/host_paths.h"
#include "user32/icon_format.h"
#include "user32/icons.h"

namespace {

using namespace shell32;

// 64 << 20 is 67,108,864 bytes. The whole file is held in memory, so a larger one is refused; one
// of exactly this size is still read.
constexpr size_t kLargestIconFile = 64u << 20;

// Opens the stream at its end so that tellg gives the size, then rewinds to read. Every failure,
// from an unknown drive to a short read, gives an empty vector.
std::vector<uint8_t> readWholeFile(const char *path) {
  std::string posix = posixPathOf(path);
  if (posix.empty()) return {};
  std::ifstream stream(posix, std::ios::binary | std::ios::ate);
  if (!stream) return {};
  std::streamoff size = stream.tellg();
  if (size <= 0 || static_cast<size_t>(size) > kLargestIconFile) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.seekg(0);
  if (!stream.read(reinterpret_cast<char *>(bytes.data()), size)) return {};
  return bytes;
}

// The icon groups of a file: every group of a PE file, or the one of an .ico file.
class IconSource {
 public:
  // The first two bytes choose the format, not the file's extension. The parameter has been moved
  // from by the time the body runs, so the body must use bytes_.
  explicit IconSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() >= 2 && bytes_[0] == 'M' && bytes_[1] == 'Z') {
      pe_ = user32::readPeIcons(bytes_);
      groupCount_ = pe_ ? pe_->groups.size() : 0;
    } else {
      groupCount_ = user32::parseIconDirectory(bytes_, false) ? 1 : 0;
    }
  }

  size_t groupCount() const { return groupCount_; }

  // The position of the group an index names: a position from 0, or a negative resource id.
  std::optional<size_t> groupAt(int index) const {
    if (index >= 0) return static_cast<size_t>(index) < groupCount_ ? std::optional<size_t>(index) : std::nullopt;
    if (!pe_) return std::nullopt;
    for (size_t i = 0; i < pe_->groupIds.size(); ++i) {
      // Resource id 5 is asked for as -5. The result is the group's position, so icon() takes the
      // same kind of number either way. An .ico file has no ids and was turned away above.
      if (pe_->groupIds[i] == -index) return i;
    }
    return std::nullopt;
  }

  // An .ico file has a single group, so `group` matters only for a PE file. Null when no image
  // could be read.
  HICON icon(size_t group, int size) const {
    auto image = pe_ ? user32::iconFromPeGroup(*pe_, group, size, size) : user32::iconFromIcoFile(bytes_, size, size);
    if (!image) return nullptr;
    return user32::makeIcon(user32::scaledIcon(*image, size, size), true, POINT{0, 0}, false);
  }

 private:
  // Kept as long as the object, since icon() reads an .ico file's images from here on each call.
  std::vector<uint8_t> bytes_;
  std::optional<user32::PeIcons> pe_;
  size_t groupCount_ = 0;
};

UINT extractBuiltinIcons(int index, HICON *large, HICON *small, UINT count) {
  // Only -1 with both arrays null asks for the count. Any other negative index extracts nothing,
  // because the loop condition fails at once.
  if (index == -1 && !large && !small) return static_cast<UINT>(BuiltinIcon::Count);
  UINT extracted = 0;
  for (UINT i = 0; i < count && index >= 0; ++i) {
    int icon = index + static_cast<int>(i);
    bool made = false;
    if (large) made |= (large[i] = createBuiltinIcon(icon, GetSystemMetrics(SM_CXICON))) != nullptr;
    if (small) made |= (small[i] = createBuiltinIcon(icon, GetSystemMetrics(SM_CXSMICON))) != nullptr;
    // Stops at the first index that gave neither size. An index that gave both still counts once.
    if (!made) break;
    ++extracted;
  }
  return extracted;
}

}  // namespace

extern "C" {

UINT WINAPI ExtractIconExA(LPCSTR lpszFile, int nIconIndex, HICON *phiconLarge, HICON *phiconSmall, UINT nIcons) {
  if (!lpszFile) return 0;
  // Cleared first, so that the slots after an early stop hold null.
  for (UINT i = 0; i < nIcons; ++i) {
    if (phiconLarge) phiconLarge[i] = nullptr;
    if (phiconSmall) phiconSmall[i] = nullptr;
  }
  if (isBuiltinIconModule(lpszFile)) return extractBuiltinIcons(nIconIndex, phiconLarge, phiconSmall, nIcons);
  IconSource source(readWholeFile(lpszFile));
  if (nIconIndex == -1 && !phiconLarge && !phiconSmall) return static_cast<UINT>(source.groupCount());
  UINT extracted = 0;
  for (UINT i = 0; i < nIcons; ++i) {
    // A resource id names one group; a position names the first of several.
    if (nIconIndex < 0 && i > 0) break;
    // Index 2 with nIcons 3 asks for positions 2, 3 and 4; in a file of four groups, position 4
    // ends the loop.
    auto group = source.groupAt(nIconIndex >= 0 ? nIconIndex + static_cast<int>(i) : nIconIndex);
    if (!group) break;
    bool made = false;
    if (phiconLarge) made |= (phiconLarge[i] = source.icon(*group, GetSystemMetrics(SM_CXICON))) != nullptr;
    if (phiconSmall) made |= (phiconSmall[i] = source.icon(*group, GetSystemMetrics(SM_CXSMICON))) != nullptr;
    // Adds 1 or 0: a group that gives no icon is not counted, but the groups after it are still
    // tried.
    extracted += made;
  }
  return extracted;
}

HICON WINAPI ExtractIconA(HINSTANCE, LPCSTR pszExeFileName, UINT nIconIndex) {
  if (nIconIndex == static_cast<UINT>(-1)) {
    // Here the returned "handle" is the number of icons, not an icon.
    return reinterpret_cast<HICON>(static_cast<UINT_PTR>(ExtractIconExA(pszExeFileName, -1, nullptr, nullptr, 0)));
  }
  HICON icon = nullptr;
  // The cast brings back a negative resource id: 0xFFFFFFFB becomes -5.
  ExtractIconExA(pszExeFileName, static_cast<int>(nIconIndex), &icon, nullptr, 1);
  return icon;
}

}  // extern "C"
