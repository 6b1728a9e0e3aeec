/*
 * Implements four child controls for picking colours: a grid of boxes, a hue and saturation field,
 * a luminance bar and a plain preview. None keeps a colour of its own: the dialog stores a pointer
 * to its data in the window's GWLP_USERDATA, and the controls draw from that data. The grid and
 * the two pickers also write to it, then repaint and send the parent WM_COMMAND with
 * kColourPicked, so the parent finds the new value already in place. When the dialog changes the
 * data itself, it has to invalidate the controls. The classes must be registered before a dialog
 * that uses them is created.
 */
#include "comdlg32/colour_controls.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "user32/window_impl.h"

namespace comdlg32 {

const char kSwatchGridClass[] = "ColorSwatches";
const char kSpectrumClass[] = "ColorSpectrum";
const char kLuminanceClass[] = "ColorLuminance";
const char kPreviewClass[] = "ColorPreview";

namespace {

// The 48 basic colours thus take 6 rows and the 16 custom colours 2.
constexpr int kColumns = 8;
constexpr int kArrowWidth = 6;   // the luminance arrow beside the bar
constexpr int kArrowHalf = 5;    // its half height, which the bar leaves free above and below

// The pointer is null until the dialog has set it, so callers test it. Nothing checks the type:
// Model must be what the dialog stored for that class of control.
template <typename Model>
Model *modelOf(HWND control) {
  return reinterpret_cast<Model *>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

// Sent, not posted, so the parent has handled the change by the time this returns. The shared data
// must be updated before the call.
void notifyParent(HWND control) {
  SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), kColourPicked), LPARAM(control));
}

void fillSolid(HDC dc, const RECT &rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Pixels of 0x00RRGGBB drawn top-down at (x, y).
void drawPixels(HDC dc, int x, int y, int width, int height, const std::vector<DWORD> &pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height marks the rows as running from the top down. At 32 bits a pixel the rows
  // need no padding, so the vector holds exactly width * height entries.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
}

// A COLORREF has red in its lowest byte, while the bitmap wants blue there. RGB(255, 128, 0) is
// 0x000080FF as a COLORREF and becomes 0x00FF8000.
DWORD pixelOf(COLORREF colour) { return DWORD(GetRValue(colour)) << 16 | DWORD(GetGValue(colour)) << 8 | GetBValue(colour); }

// --- the grid of colour boxes ---

int rowsOf(const SwatchGrid &grid) { return std::max(1, (grid.count + kColumns - 1) / kColumns); }

// Multiplying before dividing spreads the leftover pixels and makes neighbours share an edge. In a
// width of 210, column 0 runs from 0 to 26 and column 3 from 78 to 105, with no gaps between.
RECT cellRect(HWND control, const SwatchGrid &grid, int index) {
  RECT client;
  GetClientRect(control, &client);
  int rows = rowsOf(grid), column = index % kColumns, row = index / kColumns;
  return RECT{client.right * column / kColumns, client.bottom * row / rows, client.right * (column + 1) / kColumns,
              client.bottom * (row + 1) / rows};
}

void paintGrid(HWND control, HDC dc, const SwatchGrid &grid) {
  RECT client;
  GetClientRect(control, &client);
  // The whole background is painted here because the window procedure suppresses the separate
  // erase.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  bool focused = GetFocus() == control;
  for (int i = 0; i < grid.count; ++i) {
    RECT cell = cellRect(control, grid, i);
    RECT box = cell;
    InflateRect(&box, -3, -3);
    // The frame is two pixels thick, one just outside the box and one on its border. In a cell 26
    // wide the box is 20 and the colour inside it 16, whether framed or sunken, so selecting a box
    // does not change the size of its colour.
    if (i == grid.selected) {
      RECT frame = box;
      InflateRect(&frame, 1, 1);
      FrameRect(dc, &frame, HBRUSH(GetStockObject(BLACK_BRUSH)));
      InflateRect(&frame, -1, -1);
      FrameRect(dc, &frame, HBRUSH(GetStockObject(BLACK_BRUSH)));
    } else {
      DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    }
    InflateRect(&box, -2, -2);
    fillSolid(dc, box, grid.colours[i]);
    if (focused && i == grid.cursor) {
      RECT focus = cell;
      InflateRect(&focus, -1, -1);
      DrawFocusRect(dc, &focus);
    }
  }
}

// Mouse and keyboard both end here. An index outside the grid is ignored, which covers the -1 of a
// click beside the boxes. Both fields are set before the parent is told, since it reads selected
// to find the colour.
void pick(HWND control, SwatchGrid &grid, int index) {
  if (index < 0 || index >= grid.count) return;
  grid.cursor = grid.selected = index;
  InvalidateRect(control, nullptr, FALSE);
  notifyParent(control);
}

// PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to one cell
// only.
int cellAt(HWND control, const SwatchGrid &grid, POINT point) {
  for (int i = 0; i < grid.count; ++i) {
    RECT cell = cellRect(control, grid, i);
    if (PtInRect(&cell, point)) return i;
  }
  return -1;
}

// Left and right run on through the rows; up and down stay in the column.
int movedCursor(const SwatchGrid &grid, WPARAM key) {
  int cursor = grid.cursor;
  // A move past the end returns the cursor unchanged, and a key that is not handled returns -1.
  // With 48 boxes, Down takes 3 to 11 but leaves 45 where it is, as 53 is out of range.
  switch (key) {
    case VK_LEFT: return cursor > 0 ? cursor - 1 : cursor;
    case VK_RIGHT: return cursor + 1 < grid.count ? cursor + 1 : cursor;
    case VK_UP: return cursor >= kColumns ? cursor - kColumns : cursor;
    case VK_DOWN: return cursor + kColumns < grid.count ? cursor + kColumns : cursor;
    case VK_HOME: return 0;
    case VK_END: return grid.count - 1;
  }
  return -1;
}

LRESULT CALLBACK swatchGridProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  SwatchGrid *grid = modelOf<SwatchGrid>(control);
  switch (message) {
    case WM_GETDLGCODE:
      // Without this the dialog manager would take the arrow keys to move the focus between
      // controls.
      return DLGC_WANTARROWS;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(control, &paint);
      if (grid) paintGrid(control, dc, *grid);
      EndPaint(control, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, so that painting does not flicker.
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(control);
      if (grid) pick(control, *grid, cellAt(control, *grid, POINT{short(LOWORD(lParam)), short(HIWORD(lParam))}));
      return 0;
    case WM_KEYDOWN:
      if (grid) {
        int moved = movedCursor(*grid, wParam);
        // Moving with the keys also picks the box reached, so the choice follows the cursor.
        if (moved >= 0) pick(control, *grid, moved);
      }
      return 0;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

// --- the spectrum: hue from left to right, saturation from the bottom up ---

Hls spectrumPoint(HWND control, POINT point) {
  RECT client;
  GetClientRect(control, &client);
  Hls hls;
  // The last pixel is at size - 1, so dividing by that lets both ends of each scale be reached.
  // The minimum of 1 avoids dividing by zero in a tiny window.
  int width = std::max(LONG(1), client.right - 1), height = std::max(LONG(1), client.bottom - 1);
  // The left column gives hue 0 and the right one kHlsMax - 1. Clamping holds the value at the
  // edge when a drag leaves the control.
  hls.hue = std::clamp(int(point.x) * (kHlsMax - 1) / width, 0, kHlsMax - 1);
  // The top row is full saturation and the bottom row 0. Luminance is not set from the point, so
  // callers must supply it or ignore it.
  hls.saturation = kHlsMax - std::clamp(int(point.y) * kHlsMax / height, 0, kHlsMax);
  return hls;
}

// The inverse of spectrumPoint. Both divisions round down, so a point converted there and back can
// land slightly to one side.
POINT spectrumPosition(HWND control, const Hls &hls) {
  RECT client;
  GetClientRect(control, &client);
  return POINT{LONG(hls.hue * (client.right - 1) / (kHlsMax - 1)),
               LONG((kHlsMax - hls.saturation) * (client.bottom - 1) / kHlsMax)};
}

// A black cross with an open centre, so the colour under it stays visible.
void drawCross(HDC dc, POINT at) {
  HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
  // Each arm is 7 by 3 pixels and starts 3 pixels from the point, as the right and bottom edges of
  // a RECT are not filled.
  const RECT arms[] = {{at.x - 10, at.y - 1, at.x - 3, at.y + 2}, {at.x + 3, at.y - 1, at.x + 10, at.y + 2},
                       {at.x - 1, at.y - 10, at.x + 2, at.y - 3}, {at.x - 1, at.y + 3, at.x + 2, at.y + 10}};
  for (const RECT &arm : arms) FillRect(dc, &arm, black);
}

void paintSpectrum(HWND control, HDC dc, const Hls *hls) {
  RECT client;
  GetClientRect(control, &client);
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  std::vector<DWORD> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Hls at = spectrumPoint(control, POINT{x, y});
      // The field is drawn at middle luminance whatever the current choice is; at 0 or at the
      // maximum every point would come out black or white.
      at.luminance = kHlsMax / 2;
      pixels[size_t(y) * size_t(width) + size_t(x)] = pixelOf(rgbOf(at));
    }
  drawPixels(dc, 0, 0, width, height, pixels);
  if (hls) drawCross(dc, spectrumPosition(control, *hls));
}

// --- the luminance bar: white at the top to black at the bottom, an arrow at the choice ---

void paintLuminance(HWND control, HDC dc, const Hls *hls) {
  RECT client;
  GetClientRect(control, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT bar = luminanceBarRect(control);
  int width = bar.right - bar.left, height = bar.bottom - bar.top;
  if (width <= 0 || height <= 0) return;
  std::vector<DWORD> pixels(size_t(width) * size_t(height));
  // The bar shows the current hue and saturation at every luminance, so it must be repainted when
  // either of them changes.
  Hls shade = hls ? *hls : Hls{};
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the first row kHlsMax and the last row exactly 0.
    shade.luminance = kHlsMax - y * kHlsMax / std::max(1, height - 1);
    std::fill_n(pixels.begin() + y * width, width, pixelOf(rgbOf(shade)));
  }
  drawPixels(dc, bar.left, bar.top, width, height, pixels);
  RECT edge = bar;
  InflateRect(&edge, 1, 1);
  DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  if (!hls) return;
  // The tip of the arrow is level with the row of the current luminance: the maximum gives bar.top
  // and 0 gives the last row. luminanceAt makes the opposite conversion.
  int y = bar.top + (kHlsMax - hls->luminance) * (height - 1) / kHlsMax;
  POINT arrow[] = {{bar.right + 2, y}, {bar.right + 2 + kArrowWidth, y - kArrowHalf}, {bar.right + 2 + kArrowWidth, y + kArrowHalf}};
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Polygon(dc, arrow, 3);
  // The earlier pen and brush go back before the device context is returned. The black ones are
  // stock objects and are not deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// Rows above the bar count as the maximum and rows below it as 0, so a drag past either end stays
// at that end.
int luminanceAt(HWND control, int y) {
  RECT bar = luminanceBarRect(control);
  int height = std::max(LONG(1), bar.bottom - bar.top - 1);
  return kHlsMax - std::clamp(int(y - bar.top) * kHlsMax / height, 0, kHlsMax);
}

// The spectrum and the luminance bar follow the mouse while its button is down.
void track(HWND control, Hls &hls, POINT point, bool spectrum) {
  // Each picker changes only its own part of the shared value: the field leaves luminance alone,
  // and the bar leaves hue and saturation.
  if (spectrum) {
    Hls at = spectrumPoint(control, point);
    hls.hue = at.hue;
    hls.saturation = at.saturation;
  } else {
    hls.luminance = luminanceAt(control, point.y);
  }
  InvalidateRect(control, nullptr, FALSE);
  notifyParent(control);
}

LRESULT CALLBACK pickerProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, bool spectrum) {
  Hls *hls = modelOf<Hls>(control);
  // The casts to short keep the sign. During a drag the mouse can be left of or above the control,
  // and -5 read as 65531 would clamp to the opposite end.
  POINT point{short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(control, &paint);
      if (spectrum) paintSpectrum(control, dc, hls);
      else paintLuminance(control, dc, hls);
      EndPaint(control, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      // Capture keeps the mouse messages coming when the pointer leaves the control, and holding
      // it also serves as the sign that a drag is under way.
      SetCapture(control);
      if (hls) track(control, *hls, point, spectrum);
      return 0;
    case WM_MOUSEMOVE:
      if (hls && GetCapture() == control) track(control, *hls, point, spectrum);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == control) ReleaseCapture();
      return 0;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

// A window procedure has no room for an extra argument, so this and luminanceProc pass pickerProc
// the flag that tells the two controls apart.
LRESULT CALLBACK spectrumProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return pickerProc(control, message, wParam, lParam, true);
}

LRESULT CALLBACK luminanceProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return pickerProc(control, message, wParam, lParam, false);
}

// --- the preview: the colour and, beside it, the nearest solid colour (the same on a
// screen of true colour) ---

LRESULT CALLBACK previewProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    RECT client;
    GetClientRect(control, &client);
    // Points at the dialog's current choice, so invalidating the control is enough to show a new
    // colour.
    const COLORREF *colour = modelOf<COLORREF>(control);
    fillSolid(dc, client, colour ? *colour : GetSysColor(COLOR_BTNFACE));
    EndPaint(control, &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(control, message, wParam, lParam);
}

// --- what the window-tree dump shows of each ---

std::string hexOf(COLORREF colour) {
  // Room for six digits and the terminator. The digits run red, green, blue, so RGB(255, 128, 0)
  // gives "ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

void dumpGrid(HWND control, std::vector<std::string> &lines) {
  const SwatchGrid *grid = modelOf<SwatchGrid>(control);
  if (!grid) return;
  lines.push_back("selected=" + std::to_string(grid->selected) + " cursor=" + std::to_string(grid->cursor));
  for (int row = 0; row < rowsOf(*grid); ++row) {
    std::string line = "row " + std::to_string(row) + ":";
    // The smaller bound stops a last row that is not full at the end of the colours.
    for (int i = row * kColumns; i < std::min(grid->count, (row + 1) * kColumns); ++i) line += " " + hexOf(grid->colours[i]);
    lines.push_back(line);
  }
}

void dumpPicker(HWND control, std::vector<std::string> &lines) {
  if (const Hls *hls = modelOf<Hls>(control))
    lines.push_back("hue=" + std::to_string(hls->hue) + " sat=" + std::to_string(hls->saturation) +
                    " lum=" + std::to_string(hls->luminance));
}

void dumpPreview(HWND control, std::vector<std::string> &lines) {
  if (const COLORREF *colour = modelOf<COLORREF>(control)) lines.push_back("color=" + hexOf(*colour));
}

// Ties a window procedure to the function that describes its controls in the dump. No background
// brush is set, since the controls paint their own background.
void registerClass(const char *name, WNDPROC procedure, user32::DumpLinesProc dump) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_GLOBALCLASS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  user32::registerSystemClass(windowClass, dump);
}

}  // namespace

// Painting and hit testing share this rectangle, so the arrow and the mouse agree. A client area
// of 28 by 200 gives a bar from (1, 6) to (19, 194). The arrow then spans 21 to 27 across and has
// its 5 pixels of half height free at both ends.
RECT luminanceBarRect(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  // One pixel inside its sunken edge.
  return RECT{1, kArrowHalf + 1, std::max(LONG(1), client.right - kArrowWidth - 3),
              std::max(LONG(kArrowHalf + 1), client.bottom - kArrowHalf - 1)};
}

// May be called before every dialog: the once flag registers the classes a single time, even if
// several threads arrive together.
void registerColourControls() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    registerClass(kSwatchGridClass, swatchGridProc, dumpGrid);
    registerClass(kSpectrumClass, spectrumProc, dumpPicker);
    registerClass(kLuminanceClass, luminanceProc, dumpPicker);
    registerClass(kPreviewClass, previewProc, dumpPreview);
  });
}

}  // namespace comdlg32
