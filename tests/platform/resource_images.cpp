// Bitmaps and icons: decoding of 1-, 4-, 8-, 24- and 32-bit pictures, icon groups and
// their size choice, AND masks, alpha, and drawing with DrawIconEx.
#include <windows.h>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 32-bit top-down DIB section in a memory DC, filled with one colour.
class Canvas {
 public:
  // fill is 0x00RRGGBB, the form at() returns.
  Canvas(int width, int height, uint32_t fill) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so at() finds a pixel at y * width + x.
    // Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<uint32_t *>(bits);
    std::fill(pixels_, pixels_ + width * height, fill);
    dc_ = CreateCompatibleDC(nullptr);
    // The DC's first bitmap is kept so the destructor can put it back.
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // The bitmap must be out of the DC before it is deleted, so the order here matters.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  // The high byte is masked off, since GDI drawing makes no promise about what it leaves there.
  uint32_t at(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }

 private:
  int width_;
  HBITMAP bitmap_;
  uint32_t *pixels_;
  HDC dc_;
  HGDIOBJ old_;
};

// The rows of a bitmap loaded as a DIB section, as 0x00RRGGBB.
std::vector<uint32_t> pixelsOf(HBITMAP bitmap, int &width, int &height) {
  DIBSECTION section{};
  // GetObjectA fills a whole DIBSECTION just for a DIB section; for a device bitmap it returns the
  // smaller size of a BITMAP, and this check fails.
  EXPECT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  width = section.dsBm.bmWidth;
  height = section.dsBm.bmHeight;
  const auto *bits = static_cast<const uint32_t *>(section.dsBm.bmBits);
  // Reads the bits as unpadded 32-bit rows in memory order, so it relies on the loader having
  // turned the picture into 32 bits, whatever its depth in the resource.
  std::vector<uint32_t> out(bits, bits + width * height);
  for (uint32_t &p : out) p &= 0xFFFFFF;
  return out;
}

HMODULE self() { return GetModuleHandleA(nullptr); }

TEST(Bitmaps, DecodeEveryColourDepth) {
  // Each picture's rows need padding to four bytes: 9 pixels of 1 bit fill 2 bytes, 6 of 4 bits
  // fill 3, 17 of 8 bits fill 17 and 3 of 24 bits fill 9. A wrong row length would therefore shift
  // the rows after the first.
  struct Case {
    int id, width, height;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {1, 9, 3, {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0,                 // 1 bit
                 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF,
                 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {4, 6, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000,          // 4 bits, a strip
                 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xFF0000, 0xC0C0C0, 0xFF0000}},
      {8, 17, 1, {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, 0x888888,
                  0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF, 0x123456}},
      {24, 3, 2, {0x102030, 0xFEDCBA, 0x102030, 0xFEDCBA, 0x102030, 0xFEDCBA}},
  };
  for (const Case &c : cases) {
    // LR_CREATEDIBSECTION is needed because pixelsOf reads the bits directly.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(self(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr) << c.id;
    int width = 0, height = 0;
    // This call also sets width and height, so the two checks after it depend on it.
    EXPECT_EQ(pixelsOf(bitmap, width, height), c.pixels) << "bitmap " << c.id;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    DeleteObject(bitmap);

    // The same resource as a device bitmap, whose pixel format is not fixed, so just the size is
    // compared.
    HBITMAP device = LoadBitmapA(self(), MAKEINTRESOURCEA(c.id));
    ASSERT_NE(device, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(device, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    DeleteObject(device);
  }
  EXPECT_EQ(LoadBitmapA(self(), MAKEINTRESOURCEA(99)), nullptr);
}

// Gives a test its own folder. write records each path it creates, and TearDown deletes those
// files before the folder, because rmdir refuses a folder that is not empty.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A local array and not a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string &file : files_) unlink(file.c_str());
    rmdir(dir_.c_str());
  }
  std::string write(const std::string &name, const std::vector<uint8_t> &bytes) {
    std::string path = dir_ + "/" + name;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    files_.push_back(path);
    return path;
  }
  std::string dir_;
  std::vector<std::string> files_;
};

// Low byte first, as these file formats store numbers: 0x1234 is appended as 34 12.
void put16(std::vector<uint8_t> &b, uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
void put32(std::vector<uint8_t> &b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }

// BITMAPINFOHEADER of a 32-bit picture; an icon's counts the mask rows too.
std::vector<uint8_t> header32(int width, int height) {
  std::vector<uint8_t> b;
  // The header's own size of 40, width, height, one plane and 32 bits per pixel, 16 bytes in all.
  put32(b, 40), put32(b, width), put32(b, height), put16(b, 1), put16(b, 32);
  // Six zero fields of 4 bytes bring the 16 up to 40: no compression, and sizes, resolution and
  // colour counts left unset.
  for (int i = 0; i < 6; ++i) put32(b, 0);
  return b;
}

// A 2 by 1 icon of 32 bits: opaque red, then half-transparent blue; in an .ico file.
std::vector<uint8_t> alphaIconFile() {
  // One row of picture and one of mask make a height of 2, though the icon is 1 pixel high.
  std::vector<uint8_t> image = header32(2, 2);
  // The words are 0xAARRGGBB, so 0x80 in the second is an alpha of 128.
  put32(image, 0xFFFF0000), put32(image, 0x800000FF);
  put32(image, 0);  // AND mask row: nothing shows through by the mask
  std::vector<uint8_t> file;
  // The directory header: reserved, type 1 for icons, one image.
  put16(file, 0), put16(file, 1), put16(file, 1);
  file.insert(file.end(), {2, 1, 0, 0});
  // The image is 40 + 8 + 4 = 52 bytes long and starts at 22, behind the 6-byte header and one
  // 16-byte entry.
  put16(file, 1), put16(file, 32), put32(file, image.size()), put32(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

TEST_F(TempDir, FilesOfThirtyTwoBitsKeepTheirAlpha) {
  std::vector<uint8_t> bmp = {'B', 'M'};
  std::vector<uint8_t> dib = header32(2, 1);
  put32(dib, 0x80102030), put32(dib, 0xFF405060);
  // The file header is 14 bytes, so with 40 of header and 8 of pixels the file has 62 bytes and
  // the pixels start at 54.
  put32(bmp, 14 + dib.size()), put32(bmp, 0), put32(bmp, 14 + 40);
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, write("alpha.bmp", bmp).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  GetObjectA(bitmap, sizeof section, &section);
  const auto *bits = static_cast<const uint32_t *>(section.dsBm.bmBits);
  // Compared with the high byte included, which pixelsOf would have masked away.
  EXPECT_EQ(bits[0], 0x80102030u);
  EXPECT_EQ(bits[1], 0xFF405060u);
  DeleteObject(bitmap);

  HICON icon = static_cast<HICON>(LoadImageA(nullptr, write("alpha.ico", alphaIconFile()).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  Canvas canvas(2, 1, 0x00FFFFFF);
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.at(0, 0), 0xFF0000u);
  // Red and green keep 255 * (255 - 128) / 255 = 127, or 0x7F; blue adds its own 128 to that and
  // reaches 255.
  EXPECT_EQ(canvas.at(1, 0), 0x7F7FFFu);  // half blue over white
  EXPECT_TRUE(DestroyIcon(icon));

  // 59 bytes are left, so just 5 of the 8 pixel bytes are there and the load has to fail.
  bmp.resize(bmp.size() - 3);  // the last row is cut short
  EXPECT_EQ(LoadImageA(nullptr, write("short.bmp", bmp).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, (dir_ + "/missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

SIZE iconSize(HICON icon) {
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof colour, &colour);
  // GetIconInfo hands out new copies of both bitmaps, which the caller has to delete.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return SIZE{colour.bmWidth, colour.bmHeight};
}

TEST(Icons, GroupImageChosenBySize) {
  // 20 by 20 fits neither the small nor the large image, so the icon has to come back at the size
  // asked for. Zero sizes give 32 with and without LR_DEFAULTSIZE.
  struct Case {
    int cx, cy;
    UINT flags;
    LONG width;
  } cases[] = {{16, 16, 0, 16}, {32, 32, 0, 32}, {20, 20, 0, 20}, {0, 0, LR_DEFAULTSIZE, 32}, {0, 0, 0, 32}};
  for (const Case &c : cases) {
    HICON icon = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, c.cx, c.cy, c.flags));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(iconSize(icon).cx, c.width) << c.cx;
    DestroyIcon(icon);
  }
  // The 16 by 16 image is its own drawing, not the large one shrunk: its top row starts
  // transparent for one pixel only.
  HICON small = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED));
  // Asking again for the same shared image must return the same handle, not a second icon.
  EXPECT_EQ(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED), small);
  Canvas canvas(16, 16, 0x00123456);
  DrawIconEx(canvas.dc(), 0, 0, small, 16, 16, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.at(0, 0), 0x123456u);
  EXPECT_EQ(canvas.at(1, 0), 0x000000u);
  EXPECT_EQ(canvas.at(1, 1), 0xFFFF00u);
  EXPECT_TRUE(DestroyIcon(small));  // shared: stays valid
  // CopyIcon needs a living icon, so its success shows that DestroyIcon left the shared one in
  // place.
  EXPECT_NE(CopyIcon(small), nullptr);
}

TEST(Icons, DrawIconExMaskImageAndStretching) {
  HICON icon = LoadIconA(self(), MAKEINTRESOURCEA(100));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(self(), MAKEINTRESOURCEA(100)), icon);
  Canvas canvas(80, 80, 0x00123456);
  // Drawn at twice its 32 pixels from 10, so the canvas pixel 10 + 2n shows the icon's pixel n.
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 10, 10, icon, 64, 64, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.at(9, 9), 0x123456u);    // outside
  EXPECT_EQ(canvas.at(10, 10), 0x123456u);  // a transparent corner, doubled
  // 13 falls on the icon's column (13 - 10) / 2 = 1, still transparent, and 14 on column 2, where
  // the outline starts.
  EXPECT_EQ(canvas.at(13, 10), 0x123456u);
  EXPECT_EQ(canvas.at(14, 10), 0x000000u);  // the outline
  // This is the icon's pixel (5, 5), the one read again unstretched from the image below.
  EXPECT_EQ(canvas.at(20, 20), 0xFFFF00u);
  EXPECT_EQ(canvas.at(42, 42), 0x000000u);  // the handle of the middle drawer
  EXPECT_EQ(canvas.at(73, 73), 0x123456u);
  EXPECT_EQ(canvas.at(74, 74), 0x123456u);  // past the 64 pixels

  Canvas mask(32, 32, 0x00123456), image(32, 32, 0x00123456);
  DrawIconEx(mask.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
  DrawIconEx(image.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE);
  // The mask alone draws white where the icon is transparent and black where it is opaque.
  EXPECT_EQ(mask.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(mask.at(16, 16), 0x000000u);
  EXPECT_EQ(image.at(0, 0), 0x000000u);  // transparent pixels hold black in the image
  EXPECT_EQ(image.at(5, 5), 0xFFFF00u);

  // Cleared first, so the code read below can only come from the failing call.
  SetLastError(0);
  EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, reinterpret_cast<HICON>(&canvas), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
}

TEST(Icons, SystemIcons) {
  LPCSTR names[] = {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION};
  for (LPCSTR name : names) {
    HICON icon = LoadIconA(nullptr, name);
    ASSERT_NE(icon, nullptr);
    // A null module means the system's own icons; they are shared, so a second load gives the same
    // handle and none is destroyed here.
    EXPECT_EQ(LoadIconA(nullptr, name), icon);
    EXPECT_EQ(iconSize(icon).cx, 32);
  }
  Canvas canvas(32, 32, 0x00FFFFFF);
  DrawIcon(canvas.dc(), 0, 0, LoadIconA(nullptr, IDI_ERROR));
  EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.at(6, 15), 0xFF0000u);
  EXPECT_EQ(canvas.at(15, 15), 0xFFFFFFu);  // the white cross
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(Icons, CreateIconIndirectRoundTrip) {
  // Row by row: red and green on top, blue and white below.
  uint32_t colour[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  // CreateBitmap wants rows padded to 16 bits, and the leftmost pixel is the highest bit, so 0x40
  // marks the second pixel and 0x80 the first.
  uint8_t maskBits[4] = {0x40, 0, 0x80, 0};  // rows of two bytes: right pixel, then left pixel shows through
  ICONINFO info{TRUE, 0, 0, CreateBitmap(2, 2, 1, 1, maskBits), CreateBitmap(2, 2, 1, 32, colour)};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  // CreateIconIndirect copies both bitmaps, so they can be deleted before the icon is used.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  Canvas canvas(2, 2, 0x00000000);
  DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.at(0, 0), 0xFF0000u);
  EXPECT_EQ(canvas.at(1, 0), 0x00FF00u);  // shows through black: XOR of green on black
  EXPECT_EQ(canvas.at(0, 1), 0x0000FFu);
  HICON copy = CopyIcon(icon);
  // The original goes first, so the size check after it shows that the copy holds bitmaps of its
  // own. A second destroy of the same handle has to fail.
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(iconSize(copy).cx, 2);
  EXPECT_TRUE(DestroyIcon(copy));

  // An icon from raw resource bytes, as the shell extracts them: the group names the image.
  HRSRC group = FindResourceA(self(), MAKEINTRESOURCEA(100), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  // Picks the group's entry that suits 16 by 16 best and returns the id of its RT_ICON resource;
  // the group itself holds no pixels.
  int id = LookupIconIdFromDirectoryEx(static_cast<PBYTE>(LockResource(LoadResource(self(), group))), TRUE, 16, 16, 0);
  HRSRC image = FindResourceA(self(), MAKEINTRESOURCEA(id), RT_ICON);
  ASSERT_NE(image, nullptr);
  HICON fromBytes = CreateIconFromResourceEx(static_cast<PBYTE>(LockResource(LoadResource(self(), image))),
                                             SizeofResource(self(), image), TRUE, 0x30000, 0, 0, 0);
  ASSERT_NE(fromBytes, nullptr);
  EXPECT_EQ(iconSize(fromBytes).cx, 16);
  DestroyIcon(fromBytes);

  // The header size is right but the width is 0x7FFFFFFF, far more than 64 bytes can hold, so the
  // size has to be checked before the pixels are read.
  BYTE garbage[64] = {40, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(CreateIconFromResourceEx(garbage, sizeof garbage, TRUE, 0x30000, 0, 0, 0), nullptr);
}

// The opaque pixels of an icon drawn at 16 by 16: the colour where drawing it over two
// backgrounds gives the same pixel, -1 where it shows the background.
std::vector<int64_t> opaqueSmallImage(HICON icon) {
  // Over black and over white a pixel comes out the same just when the background has no part in
  // it, so half-transparent pixels become -1 too.
  Canvas black(16, 16, 0x000000), white(16, 16, 0xFFFFFF);
  DrawIconEx(black.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
  DrawIconEx(white.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
  std::vector<int64_t> image;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.push_back(black.at(x, y) == white.at(x, y) ? int64_t(black.at(x, y)) : -1);
  return image;
}

// Whether the top left corner of the window's frame shows `image` somewhere.
bool captionShows(HWND hwnd, const std::vector<int64_t> &image) {
  const int width = 48, height = 32;
  Canvas frame(width, height, 0);
  // This DC starts at the window's outer corner, so the caption is included, which a client DC
  // would leave out.
  HDC dc = GetWindowDC(hwnd);
  BitBlt(frame.dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  // Tries the 16 by 16 image at 17 heights and 33 columns, 561 places, so the test need not know
  // where the caption puts its icon.
  for (int top = 0; top + 16 <= height; ++top)
    for (int left = 0; left + 16 <= width; ++left) {
      bool same = true;
      // Entry i is column i % 16 and row i / 16. Entries of -1 match whatever the caption shows
      // there.
      for (int i = 0; i < 256 && same; ++i)
        same = image[i] < 0 || image[i] == int64_t(frame.at(left + i % 16, top + i / 16));
      if (same) return true;
    }
  return false;
}

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

// However the icon reaches the caption, a resource with a 16 by 16 image is drawn through it,
// not through its large image shrunk.
TEST(Icons, CaptionDrawsTheSmallImageOfTheResource) {
  HICON large = LoadIconA(self(), MAKEINTRESOURCEA(100));
  HICON small = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED));
  // Drawing the large icon at 16 by 16 gives the shrunk picture that must not appear in the
  // caption.
  std::vector<int64_t> smallImage = opaqueSmallImage(small), shrunkImage = opaqueSmallImage(large);
  ASSERT_NE(smallImage, shrunkImage) << "the resource's two images must tell apart";
  enum class Way { ClassIconOnly, ClassSmallIcon, SetIconSmall, SetIconBig };
  for (Way way : {Way::ClassIconOnly, Way::ClassSmallIcon, Way::SetIconSmall, Way::SetIconBig}) {
    // A class stays registered after its window is gone and a name cannot be registered twice, so
    // each way gets a name of its own.
    std::string name = "CaptionIcon" + std::to_string(int(way));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = plainProc;
    wc.hInstance = self();
    wc.lpszClassName = name.c_str();
    // Whichever way is tested, it is the large icon's handle that is handed over, so the small
    // image has to be found from it.
    if (way == Way::ClassIconOnly) wc.hIcon = large;
    if (way == Way::ClassSmallIcon) wc.hIconSm = large;
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, name.c_str(), "icon", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                self(), nullptr);
    // The icon is set before the window is shown, so the first painting of the caption already has
    // it.
    if (way == Way::SetIconSmall) SendMessageA(hwnd, WM_SETICON, ICON_SMALL, LPARAM(large));
    if (way == Way::SetIconBig) SendMessageA(hwnd, WM_SETICON, ICON_BIG, LPARAM(large));
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    EXPECT_TRUE(captionShows(hwnd, smallImage)) << int(way);
    EXPECT_FALSE(captionShows(hwnd, shrunkImage)) << int(way);
    DestroyWindow(hwnd);
  }
}

// An icon static takes its icon's size, whatever size it was made with (0 by 0 from a
// dialog template, say), unless it centres the icon in itself.
TEST(Icons, IconStaticsTakeTheSizeOfTheirIcon) {
  // Serves just as a container for the icon statics; it is not shown.
  HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, self(), nullptr);
  // Sizes 0 by 0 and 100 by 60 both end as the icon's 32 by 32, while the centring static keeps
  // its 50 by 50.
  struct Case {
    int cx, cy;
    DWORD style;
    SIZE expected;
  } cases[] = {{0, 0, 0, {32, 32}}, {100, 60, 0, {32, 32}}, {50, 50, SS_CENTERIMAGE, {50, 50}}};
  for (const Case &c : cases) {
    // For an icon static the text names a resource, and "#100" means the one numbered 100.
    HWND icon = CreateWindowExA(0, "Static", "#100", WS_CHILD | WS_VISIBLE | SS_ICON | c.style, 5, 5, c.cx, c.cy,
                                parent, nullptr, self(), nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0) << c.cx;
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, c.expected.cx) << c.cx;
    EXPECT_EQ(r.bottom, c.expected.cy) << c.cx;
    DestroyWindow(icon);
  }
  // Starts with no icon and no size, so the 16 by 16 found below must come from STM_SETICON.
  HWND icon = CreateWindowExA(0, "Static", "", WS_CHILD | SS_ICON, 5, 5, 0, 0, parent, nullptr, self(), nullptr);
  HICON small = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED));
  SendMessageA(icon, STM_SETICON, WPARAM(small), 0);
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, 16);
  EXPECT_EQ(r.bottom, 16);
  // Destroying the parent also destroys the last static; the shared icon is left alone.
  DestroyWindow(parent);
}

}  // namespace
