// LoadImage and its older forms: bitmaps and icons from the module's resources, from
// files, and the system's own icons.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "kernel32/module_resources.h"
#include "kernel32/paths.h"
#include "user32/icons.h"
#include "user32/system_icons.h"

namespace {

using user32::IconImage;
using user32::Picture;

// The bytes of a file named by a Win32 path; nothing with the last error set.
std::optional<std::vector<uint8_t>> readFile(LPCSTR path) {
  // A failed path translation skips the open, and both kinds of failure meet in the single check
  // below, so the last error is set in one place. An empty file is a success with no bytes;
  // rejecting it is left to the decoders.
  kernel32::HostPath host;
  DWORD error = kernel32::translatePath(path, host);
  std::vector<uint8_t> bytes;
  if (error == ERROR_SUCCESS)
    error = kernel32::onExistingPath(host, [&](const char *posix) {
      std::ifstream in(posix, std::ios::binary);
      if (!in) return ENOENT;
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return 0;
    });
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return std::nullopt;
  }
  return bytes;
}

// LR_LOADMAP3DCOLORS and LR_LOADTRANSPARENT: the classic greys become the 3D colours, and
// the colour of the first pixel becomes the window colour.
void mapColours(Picture &picture, UINT flags) {
  // A COLORREF holds red in its low byte, while pixels here hold blue there, so the channels are
  // swapped: 0x00C8D0D4 becomes 0xFFD4D0C8. Alpha is set to opaque.
  auto colourOf = [](int index) {
    COLORREF c = GetSysColor(index);
    return 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
  };
  // Read before the loop, because the loop may recolour the first pixel itself.
  uint32_t transparent = picture.pixels.empty() ? 0 : picture.pixels.front();
  for (uint32_t &pixel : picture.pixels) {
    // Both flags test the colour as loaded, not one already mapped. With both set, a first pixel
    // of 0xC0C0C0 is given COLOR_3DFACE and then COLOR_WINDOW, so the window colour wins.
    uint32_t original = pixel;
    if (flags & LR_LOADMAP3DCOLORS) {
      // The mask makes the grey test ignore alpha, whereas the transparency test below compares
      // all 32 bits.
      switch (original & 0xFFFFFF) {
        case 0x808080: pixel = colourOf(COLOR_3DSHADOW); break;
        case 0xC0C0C0: pixel = colourOf(COLOR_3DFACE); break;
        case 0xDFDFDF: pixel = colourOf(COLOR_3DLIGHT); break;
        default: break;
      }
    }
    if ((flags & LR_LOADTRANSPARENT) && original == transparent) pixel = colourOf(COLOR_WINDOW);
  }
}

// Takes the picture by value so that the colour mapping can rewrite its pixels in place. The
// caller owns the bitmap that comes back.
HBITMAP bitmapFromPicture(Picture picture, UINT flags) {
  mapColours(picture, flags);
  std::vector<uint32_t> pixels(picture.pixels.size());
  // Without real alpha the top byte is cleared, which also removes the 0xFF that the colour
  // mapping puts into replaced pixels.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = picture.hasAlpha ? picture.pixels[i] : picture.pixels[i] & 0xFFFFFF;
  // CreateBitmap copies the pixels, so the local vector may go away afterwards.
  if (!(flags & LR_CREATEDIBSECTION)) return CreateBitmap(picture.width, picture.height, 1, 32, pixels.data());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the section top-down, the same row order CreateBitmap takes. Rows of
  // 32-bit pixels need no padding, so a single copy below fills the whole bitmap.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The bits pointer is only valid when the section was created.
  if (bitmap) std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t *>(bits));
  return bitmap;
}

// The size an icon is loaded at: as asked, the system's for LR_DEFAULTSIZE, else its own.
std::pair<int, int> iconSize(UINT type, int cx, int cy, UINT flags) {
  // The flag fills in only the dimensions given as zero: 48 by 0 keeps the 48 and takes the system
  // height. Without the flag zeros pass through, and iconFromImage later replaces them with the
  // image's own size.
  if (flags & LR_DEFAULTSIZE) {
    if (cx == 0) cx = GetSystemMetrics(type == IMAGE_CURSOR ? SM_CXCURSOR : SM_CXICON);
    if (cy == 0) cy = GetSystemMetrics(type == IMAGE_CURSOR ? SM_CYCURSOR : SM_CYICON);
  }
  return {cx, cy};
}

// Last step for icons and cursors from files, resources and raw bytes. Each zero dimension is
// replaced separately, so one axis can be scaled while the other keeps the image's size.
HICON iconFromImage(IconImage image, UINT type, int cx, int cy, POINT hotspot, bool shared) {
  if (cx == 0) cx = image.colour.width;
  if (cy == 0) cy = image.colour.height;
  return user32::makeIcon(user32::scaledIcon(image, cx, cy), type == IMAGE_ICON, hotspot, shared);
}

// The image of an icon or cursor group resource best fitting cx by cy.
std::optional<IconImage> iconFromGroup(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, POINT &hotspot) {
  // A group resource holds only a directory. The best entry's location is the integer id of a
  // second resource, RT_ICON or RT_CURSOR, which holds the pixels, hence two lookups in the same
  // module.
  bool cursor = type == IMAGE_CURSOR;
  const kernel32::ResourceEntry *group = kernel32::findResource(module, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name, 0);
  if (!group) return std::nullopt;
  auto entries = user32::parseIconDirectory(group->data, true);
  if (!entries) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  const user32::IconDirEntry &entry = (*entries)[user32::bestIconEntry(*entries, cx, cy)];
  const kernel32::ResourceEntry *image =
      kernel32::findResource(module, cursor ? RT_CURSOR : RT_ICON, MAKEINTRESOURCEA(entry.location), 0);
  if (!image) return std::nullopt;
  std::span<const uint8_t> bytes = image->data;
  if (cursor) {  // a cursor image starts with its hotspot
    if (bytes.size() < 4) return std::nullopt;
    // Two little-endian 16-bit values, x then y: bytes 05 00 0A 00 give (5, 10). They are cut off
    // before decoding because the decoder expects the image header first.
    hotspot = POINT{bytes[0] | bytes[1] << 8, bytes[2] | bytes[3] << 8};
    bytes = bytes.subspan(4);
  }
  auto decoded = user32::decodeIconImage(bytes);
  if (!decoded) SetLastError(ERROR_INVALID_DATA);
  return decoded;
}

// Handles made here are never put into the shared map, even with LR_SHARED, so each call reads the
// file again and builds a new object.
HANDLE loadFromFile(LPCSTR path, UINT type, int cx, int cy, UINT flags) {
  auto bytes = readFile(path);
  if (!bytes) return nullptr;
  if (type == IMAGE_BITMAP) {
    auto picture = user32::decodeBmpFile(*bytes);
    if (!picture) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    return bitmapFromPicture(std::move(*picture), flags);
  }
  // The size is settled before the file is searched, since it decides which of the images in the
  // file is taken.
  std::tie(cx, cy) = iconSize(type, cx, cy, flags);
  auto image = user32::iconFromIcoFile(*bytes, cx, cy);
  if (!image) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return iconFromImage(std::move(*image), type, cx, cy, POINT{0, 0}, false);
}

// Gives integer and string names one key form: MAKEINTRESOURCE(101) becomes "#101". String names
// are copied, so a key does not depend on the caller's buffer. smallIconOf turns the form back
// into a resource name.
std::string nameKey(LPCSTR name) {
  return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
}

HANDLE loadFromModule(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type == IMAGE_BITMAP) {
    const kernel32::ResourceEntry *entry = kernel32::findResource(module, RT_BITMAP, name, 0);
    if (!entry) return nullptr;
    auto picture = user32::decodeDib(entry->data);
    if (!picture) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    return bitmapFromPicture(std::move(*picture), flags);
  }
  std::tie(cx, cy) = iconSize(type, cx, cy, flags);
  POINT hotspot{0, 0};
  auto image = iconFromGroup(module, name, type, cx, cy, hotspot);
  if (!image) return nullptr;
  HICON icon = iconFromImage(std::move(*image), type, cx, cy, hotspot, flags & LR_SHARED);
  // Remembers where the icon came from, so that smallIconOf can later load the same resource at
  // another size. Icons from files or raw bytes get no such record here.
  if (user32::Icon *made = user32::iconOf(icon)) {
    made->module = module;
    made->resourceName = nameKey(name);
  }
  return icon;
}

// Shared images: one handle per resource, type and size, kept for the process.
using SharedKey = std::tuple<HINSTANCE, std::string, UINT, int, int>;
// Built on first use. Nothing here removes an entry, so a handle found in the map stays the answer
// for its key.
std::map<SharedKey, HANDLE> &sharedImages() {
  static std::map<SharedKey, HANDLE> images;
  return images;
}


}  // namespace

namespace user32 {

// Prefers the resource's own small image to shrinking the large one. The handle itself comes back
// when its origin is unknown, when it already has the small size, or when the load fails.
// LR_SHARED means that repeated calls, as when painting, reuse one icon and the caller has nothing
// to destroy.
HICON smallIconOf(HICON handle) {
  Icon *icon = iconOf(handle);
  int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  if (!icon || icon->resourceName.empty() || (icon->image.colour.width == cx && icon->image.colour.height == cy))
    return handle;
  const std::string &name = icon->resourceName;
  // Undoes nameKey: "#101" loses its mark and becomes the integer resource 101 again.
  LPCSTR resource = name[0] == '#' ? MAKEINTRESOURCEA(std::stoul(name.substr(1))) : name.c_str();
  HANDLE small = LoadImageA(icon->module, resource, IMAGE_ICON, cx, cy, LR_SHARED);
  return small ? HICON(small) : handle;
}

}  // namespace user32

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  // The bitmap, icon and cursor types are 0, 1 and 2, so one upper bound on the unsigned type
  // rejects everything else.
  if (!name || type > IMAGE_CURSOR) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Tested before the null-module cases because a file load needs no module. An integer name
  // cannot be a path.
  if (fuLoad & LR_LOADFROMFILE) return IS_INTRESOURCE(name) ? nullptr : loadFromFile(name, type, cx, cy, fuLoad);
  if (!hInst && type == IMAGE_ICON) {
    // LR_DEFAULTSIZE is forced here, so a zero dimension is replaced by the system metric before
    // the system icon is requested.
    auto [width, height] = iconSize(type, cx, cy, fuLoad | LR_DEFAULTSIZE);
    return user32::systemIcon(name, width, height);
  }
  if (!hInst && type == IMAGE_CURSOR) return LoadCursorA(nullptr, name);
  if (!hInst && IS_INTRESOURCE(name)) {  // the system's OBM_ bitmaps are not offered
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (!(fuLoad & LR_SHARED)) return loadFromModule(hInst, name, type, cx, cy, fuLoad);
  // The key holds the size as asked, before defaults are applied. LoadIconA therefore caches under
  // 0 by 0, and a request for 32 by 32 gets an entry of its own even if both icons measure the
  // same. Flags are not part of the key: the first load decides.
  SharedKey key{hInst, nameKey(name), type, cx, cy};
  auto &shared = sharedImages();
  if (auto found = shared.find(key); found != shared.end()) return found->second;
  HANDLE image = loadFromModule(hInst, name, type, cx, cy, fuLoad);
  // Failures are not remembered, so a later call tries again.
  if (image) shared.emplace(key, image);
  return image;
}

// Module icons come from the shared map, so repeated calls return the same handle and callers must
// not destroy it.
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  return static_cast<HICON>(LoadImageA(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// Not shared: each successful call makes a new bitmap, which the caller must delete.
HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

// Takes the bytes of a single image, such as an RT_ICON resource, not a group directory. The
// result is not shared, so each call makes a new icon.
HICON WINAPI CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD, int cxDesired, int cyDesired,
                                      UINT Flags) {
  if (!presbits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::span<const uint8_t> bytes(presbits, dwResSize);
  POINT hotspot{0, 0};
  // Cursor bytes carry the same four-byte hotspot prefix that iconFromGroup strips; icon bytes
  // begin directly with the image.
  if (!fIcon) {
    if (bytes.size() < 4) return nullptr;
    hotspot = POINT{bytes[0] | bytes[1] << 8, bytes[2] | bytes[3] << 8};
    bytes = bytes.subspan(4);
  }
  auto image = user32::decodeIconImage(bytes);
  if (!image) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  UINT type = fIcon ? IMAGE_ICON : IMAGE_CURSOR;
  auto [cx, cy] = iconSize(type, cxDesired, cyDesired, Flags);
  return iconFromImage(std::move(*image), type, cx, cy, hotspot, false);
}

int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL, int cxDesired, int cyDesired, UINT) {
  if (!presbits) return 0;
  // The directory's size is not given: read the header, then exactly its entries.
  size_t count = size_t(presbits[4] | presbits[5] << 8);
  // A group directory is a 6-byte header, with the count at offset 4, and 14 bytes per entry:
  // three entries make 48 bytes. The caller's memory must really extend that far.
  auto entries = user32::parseIconDirectory(std::span<const uint8_t>(presbits, 6 + 14 * count), true);
  if (!entries) return 0;
  // The location is the id to pass to FindResource with RT_ICON or RT_CURSOR; 0 is kept for
  // failure.
  return static_cast<int>((*entries)[user32::bestIconEntry(*entries, cxDesired, cyDesired)].location);
}

}  // extern "C"
