// The tool bar ("ToolbarWindow32"): a row of image buttons, optionally with texts, that
// sends its parent WM_COMMAND when one is clicked.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "comctl32/control.h"
#include "comctl32/image_list.h"
#include "comctl32/toolbar_layout.h"

namespace comctl32 {
namespace {

// The light grey face of tool bar bitmaps, which shows the button face instead.
constexpr COLORREF kBitmapFace = RGB(192, 192, 192);

// One bar's state. `hot` and `pressed` are indexes into `buttons`, -1 for none, so code that
// removes buttons has to reset them. It owns `images`, and a copy would destroy that list twice:
// pass it by reference.
struct Toolbar {
  std::vector<ToolButton> buttons;
  // Buttons refer to these by index. Texts are only appended, so an index once handed out stays
  // good.
  std::vector<std::string> strings;
  HIMAGELIST images = nullptr;
  SIZE bitmapSize{16, 15};
  SIZE buttonSize{24, 22};
  // Bytes per record in the program's button arrays; it has to be set before buttons are added.
  UINT structSize = sizeof(TBBUTTON);
  HFONT font = nullptr;
  // Who gets WM_COMMAND: the parent at creation. If there was none, the current parent is asked at
  // each click.
  HWND parent = nullptr;
  int hot = -1, pressed = -1;
  // Set while `autoSize` moves the window, so that the WM_SIZE this causes doesn't start another
  // layout.
  bool sizing = false;
  ~Toolbar() {
    if (images) ImageList_Destroy(images);
  }
};

DWORD styleOf(HWND window) { return DWORD(GetWindowLongA(window, GWL_STYLE)); }

std::string textOf(const Toolbar &t, const ToolButton &b) {
  // A button's own text wins over its index into the shared texts. An index outside them, such as
  // -1 for no text, gives an empty string.
  if (b.ownText) return b.text;
  return b.string >= 0 && size_t(b.string) < t.strings.size() ? t.strings[size_t(b.string)] : std::string();
}

// Gathered afresh at each use, because the program can change the window style without the bar
// being told here.
ToolbarMetrics metricsOf(HWND window, const Toolbar &t) {
  ToolbarMetrics m;
  m.bitmap = t.bitmapSize;
  m.button = t.buttonSize;
  m.list = styleOf(window) & TBSTYLE_LIST;
  m.divider = !(styleOf(window) & CCS_NODIVIDER);
  m.textHeight = measureText(t.font, "").cy;
  return m;
}

// Has to follow whatever affects the buttons' places: their number, texts, visibility, sizes or
// the font. `widths` runs parallel to `buttons`, with an entry for hidden ones and separators too.
void relayout(HWND window, Toolbar &t) {
  std::vector<int> widths;
  for (const ToolButton &b : t.buttons) widths.push_back(measureText(t.font, textOf(t, b)).cx);
  layoutButtons(metricsOf(window, t), t.buttons, widths);
  InvalidateRect(window, nullptr, TRUE);
}

// Of several buttons with the same command the first is found, so messages that name a command act
// on that one alone.
int indexOfCommand(const Toolbar &t, WPARAM command) {
  for (size_t i = 0; i < t.buttons.size(); ++i)
    if (t.buttons[i].command == int(command)) return int(i);
  return -1;
}

int buttonAt(const Toolbar &t, POINT p) {
  for (size_t i = 0; i < t.buttons.size(); ++i) {
    const ToolButton &b = t.buttons[i];
    // Hidden buttons and separators are passed over, but disabled ones are returned; the callers
    // check for that themselves.
    if (!(b.state & TBSTATE_HIDDEN) && !(b.style & TBSTYLE_SEP) && PtInRect(&b.rect, p)) return int(i);
  }
  return -1;
}

// Reads `count` records of the program's TBBUTTON size, which may differ from ours.
std::vector<ToolButton> readButtons(const Toolbar &t, const BYTE *records, size_t count) {
  std::vector<ToolButton> out;
  // Steps by the program's record size but copies no more than fits ours. With a size of 20,
  // record 2 starts at byte 40; fields that a shorter record lacks stay zero. A size of zero falls
  // back to our own.
  size_t stride = t.structSize ? t.structSize : sizeof(TBBUTTON);
  for (size_t i = 0; i < count; ++i) {
    TBBUTTON record{};
    std::memcpy(&record, records + i * stride, std::min(stride, sizeof record));
    ToolButton b;
    b.image = record.iBitmap;
    b.command = record.idCommand;
    b.state = record.fsState;
    b.style = record.fsStyle;
    b.data = record.dwData;
    // `iString` is either an index or a pointer. A value that fits in 16 bits is an index and -1
    // means none; anything else is an address, whose text is copied so that the program may free
    // it.
    if (record.iString != -1 && !IS_INTRESOURCE(record.iString)) {
      b.ownText = true;
      b.text = reinterpret_cast<LPCSTR>(record.iString);
    } else {
      b.string = int(record.iString);
    }
    out.push_back(b);
  }
  return out;
}

void writeButton(const ToolButton &b, TBBUTTON &out) {
  out = TBBUTTON{};
  out.iBitmap = b.image;
  out.idCommand = b.command;
  out.fsState = BYTE(b.state);
  out.fsStyle = BYTE(b.style);
  out.dwData = b.data;
  // The pointer leads into the button's own text, so it holds only until that button is changed,
  // moved or deleted.
  out.iString = b.ownText ? INT_PTR(b.text.c_str()) : b.string;
}

// A string resource of several texts has a separator character (not a letter or digit) at
// its end, or at its start.
std::vector<std::string> splitResourceTexts(const std::string &all) {
  // A text of one character is not taken for a separator, so "+" stays a text.
  auto separatorAt = [&](size_t i) { return all.size() > 1 && !IsCharAlphaNumericA(all[i]); };
  size_t from = 0, to = all.size();
  char separator;
  // The end is tried first. If both ends have a separator, the one in front is treated as
  // ordinary, which makes the first text empty.
  if (separatorAt(all.size() - 1)) {
    separator = all.back();
    --to;
  } else if (separatorAt(0)) {
    separator = all.front();
    ++from;
  } else {
    return {all};
  }
  std::vector<std::string> texts;
  // For "Open|Save|", `to` is 9: the texts run from 0 to 4 and from 5 to 9, then `start` is 10 and
  // the loop ends. Two separators in a row give an empty text, which keeps later indexes in step.
  for (size_t start = from; start <= to;) {
    size_t end = std::min(all.find(separator, start), to);
    texts.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

// The texts of TB_ADDSTRINGA: a run of NUL-ended texts closed by an empty one, or a string
// resource.
LRESULT addStrings(Toolbar &t, WPARAM instance, LPARAM lParam) {
  std::vector<std::string> texts;
  if (instance) {
    char buffer[1024];
    int n = LoadStringA(HINSTANCE(instance), UINT(lParam), buffer, sizeof buffer);
    // Zero means that the resource is missing or empty; nothing is added then.
    if (n <= 0) return -1;
    texts = splitResourceTexts(std::string(buffer, size_t(n)));
  } else {
    if (!lParam) return -1;
    // Each step skips a text and its NUL. Without the empty text at the end this would run on past
    // the list.
    for (const char *s = reinterpret_cast<const char *>(lParam); *s; s += std::strlen(s) + 1) texts.emplace_back(s);
  }
  // The index of the first new text, for the program to base its buttons' indexes on: with five
  // texts present it is 5.
  LRESULT first = LRESULT(t.strings.size());
  t.strings.insert(t.strings.end(), texts.begin(), texts.end());
  return first;
}

LRESULT addBitmap(HWND window, Toolbar &t, int count, const TBADDBITMAP *add) {
  if (!add || add->hInst == HINSTANCE(-1)) return -1;  // the system's standard images are not offered
  // With a module, `nID` is a resource number; without one it is a bitmap handle that the program
  // goes on owning, which is why only a loaded bitmap is deleted below.
  HBITMAP bitmap = add->hInst ? LoadBitmapA(add->hInst, MAKEINTRESOURCEA(add->nID)) : HBITMAP(add->nID);
  if (!bitmap) return -1;
  // The list is created at the first bitmap, with the image size valid then. A program that wants
  // another size has to set it earlier.
  if (!t.images) t.images = ImageList_Create(t.bitmapSize.cx, t.bitmapSize.cy, ILC_COLOR32 | ILC_MASK, std::max(count, 1), 4);
  // Pixels in the light grey face colour go into the mask and so become transparent.
  int first = t.images ? ImageList_AddMasked(t.images, bitmap, kBitmapFace) : -1;
  if (add->hInst) DeleteObject(bitmap);
  relayout(window, t);
  return first;
}

// A WM_SIZE that reports the bar's own new size follows a move of the bar, which stays as
// the program made it; any other (a parent's size passed on, or none) asks for a layout.
bool isOwnSize(HWND window, LPARAM size) {
  RECT client;
  GetClientRect(window, &client);
  return size == MAKELPARAM(client.right, client.bottom) && size != 0;
}

void autoSize(HWND window, Toolbar &t) {
  DWORD style = styleOf(window);
  // Done before the style check, since a bar that keeps its size still needs its buttons arranged.
  relayout(window, t);
  if ((style & CCS_NORESIZE) || t.sizing) return;
  HWND parent = GetParent(window);
  RECT parentClient{}, own{};
  if (parent) GetClientRect(parent, &parentClient);
  GetWindowRect(window, &own);
  // Turns the screen rectangle into the parent's coordinates, which SetWindowPos expects for a
  // child.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&own), 2);
  int height = toolbarHeight(metricsOf(window, t), t.buttons);
  int x = 0, y = 0;
  // This style keeps both coordinates, CCS_NOMOVEY only the vertical one. The width still becomes
  // the parent's in either case. At the bottom, a bar of 28 in a parent of 300 goes to y 272;
  // otherwise it sits at the top.
  if (style & CCS_NOPARENTALIGN) {
    x = own.left;
    y = own.top;
  } else if ((style & 3) == CCS_NOMOVEY) {
    y = own.top;
  } else if ((style & 3) == CCS_BOTTOM) {
    y = parentClient.bottom - height;
  }
  // SetWindowPos sends WM_SIZE before it returns, hence the flag around it.
  t.sizing = true;
  SetWindowPos(window, nullptr, x, y, parentClient.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  t.sizing = false;
}

// Sets or clears the bits of `mask` for the button with this command and leaves the others. False
// means that there is no such button.
bool setState(HWND window, Toolbar &t, WPARAM command, BYTE mask, bool on) {
  int i = indexOfCommand(t, command);
  if (i < 0) return false;
  BYTE &state = t.buttons[size_t(i)].state;
  BYTE before = state;
  state = on ? BYTE(state | mask) : BYTE(state & ~mask);
  // Hiding or showing a button moves those after it; the other states only need a repaint.
  if (mask == TBSTATE_HIDDEN && before != state) relayout(window, t);
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

void checkInGroup(Toolbar &t, int index) {
  ToolButton &b = t.buttons[size_t(index)];
  // Check group is a combination of two style bits, so both have to be present. A plain check
  // button has just one of them and simply toggles.
  if ((b.style & TBSTYLE_CHECKGROUP) != TBSTYLE_CHECKGROUP) {
    b.state ^= TBSTATE_CHECKED;
    return;
  }
  // A check group is a run of neighbouring group buttons; one of them is checked.
  auto inGroup = [&](int j) {
    return j >= 0 && j < int(t.buttons.size()) && (t.buttons[size_t(j)].style & TBSTYLE_GROUP);
  };
  // Walks outwards both ways until a button without the group style or the end of the bar. With a
  // group at 2, 3 and 4, a click on 3 unchecks 2 and 4. Clicking the checked button leaves it
  // checked.
  for (int j = index - 1; inGroup(j); --j) t.buttons[size_t(j)].state &= BYTE(~TBSTATE_CHECKED);
  for (int j = index + 1; inGroup(j); ++j) t.buttons[size_t(j)].state &= BYTE(~TBSTATE_CHECKED);
  b.state |= TBSTATE_CHECKED;
}

void paintChecked(HDC dc, const RECT &r) {
  // The checked face: a dither of the highlight and the face colour.
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  // Neighbouring pixels alternate, as the sum of their coordinates is even or odd in turn.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) SetPixelV(dc, x, y, (x + y) % 2 ? face : light);
}

void paintButton(HWND window, HDC dc, const Toolbar &t, int index) {
  const ToolButton &b = t.buttons[size_t(index)];
  RECT r = b.rect;
  DWORD style = styleOf(window);
  bool flat = style & TBSTYLE_FLAT;
  if (b.style & TBSTYLE_SEP) {
    // Only a flat bar shows a separator, as an etched line in its middle: one from 30 to 38 has it
    // at 33 to 35. Otherwise it is just a gap.
    if (flat) {
      RECT line{r.left + (r.right - r.left) / 2 - 1, r.top, 0, r.bottom};
      line.right = line.left + 2;
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    }
    return;
  }
  bool enabled = b.state & TBSTATE_ENABLED;
  bool pressed = b.state & TBSTATE_PRESSED, checked = b.state & TBSTATE_CHECKED;
  // The raised edge under the pointer exists only in flat bars, and only for enabled buttons.
  bool hot = flat && enabled && index == t.hot;
  bool down = pressed || checked;
  // While pressed, a checked button shows the plain face. The inset of two pixels leaves room for
  // the edge.
  if (checked && !pressed) {
    RECT inside = r;
    InflateRect(&inside, -2, -2);
    paintChecked(dc, inside);
  }
  if (flat) {
    // A flat button has no edge at rest; a normal one has either a raised or a sunken edge.
    if (down) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (hot) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  } else {
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // A button that is down has its image and text moved a pixel right and down, so that they seem
  // to sink with it.
  int shift = down ? 1 : 0;
  // Whether there is a text affects where the image goes, so this is passed along.
  ButtonParts parts = buttonParts(metricsOf(window, t), b, !textOf(t, b).empty());
  OffsetRect(&parts.image, shift, shift);
  OffsetRect(&parts.text, shift, shift);
  // An index outside the list, such as -1, means a button without an image.
  if (t.images && b.image >= 0 && b.image < ImageList_GetImageCount(t.images)) {
    if (enabled) {
      ImageList_Draw(t.images, b.image, dc, parts.image.left, parts.image.top, ILD_TRANSPARENT);
    } else {
      // The light copy goes first and the dark one over it, so that only a light rim remains at
      // the lower right. The text of a disabled button gets the same treatment below.
      drawSilhouette(t.images, b.image, dc, parts.image.left + 1, parts.image.top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      drawSilhouette(t.images, b.image, dc, parts.image.left, parts.image.top, GetSysColor(COLOR_BTNSHADOW));
    }
  }
  std::string text = textOf(t, b);
  if (text.empty()) return;
  HGDIOBJ old = SelectObject(dc, controlFont(t.font));
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (metricsOf(window, t).list ? DT_LEFT : DT_CENTER);
  if (!enabled) {
    RECT etched = parts.text;
    OffsetRect(&etched, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text.c_str(), int(text.size()), &etched, format);
  }
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  DrawTextA(dc, text.c_str(), int(text.size()), &parts.text, format);
  // The font has to be out of the device context before anyone deletes it.
  SelectObject(dc, old);
}

void paint(HWND window, const Toolbar &t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (!(styleOf(window) & CCS_NODIVIDER)) {
    RECT divider{client.left, client.top, client.right, client.top + 2};
    DrawEdge(dc, &divider, EDGE_ETCHED, BF_TOP);
  }
  // Hidden buttons are skipped here because `paintButton` does not check for them.
  for (size_t i = 0; i < t.buttons.size(); ++i)
    if (!(t.buttons[i].state & TBSTATE_HIDDEN)) paintButton(window, dc, t, int(i));
  EndPaint(window, &ps);
}

void setHot(HWND window, Toolbar &t, int index) {
  // WM_MOUSEMOVE comes in streams; without this each one would repaint the bar.
  if (index == t.hot) return;
  t.hot = index;
  if (index >= 0) {
    // A request for WM_MOUSELEAVE is used up once it is delivered, so it is renewed whenever a
    // button becomes hot. Without it the last button would stay raised after the pointer has left.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
  }
  InvalidateRect(window, nullptr, TRUE);
}

void onButtonDown(HWND window, Toolbar &t, POINT p) {
  int i = buttonAt(t, p);
  if (i < 0 || !(t.buttons[size_t(i)].state & TBSTATE_ENABLED)) return;
  t.pressed = i;
  t.buttons[size_t(i)].state |= TBSTATE_PRESSED;
  // With the capture, the release is reported here even if it happens outside the bar.
  SetCapture(window);
  InvalidateRect(window, nullptr, TRUE);
}

void onMouseMove(HWND window, Toolbar &t, POINT p) {
  int under = buttonAt(t, p);
  if (t.pressed >= 0) {
    BYTE &state = t.buttons[size_t(t.pressed)].state;
    // A held button pops up when the pointer leaves it and goes down again on return; `pressed`
    // remembers it meanwhile. The state bit thus tells whether a release now would count as a
    // click.
    bool inside = under == t.pressed;
    if (inside != bool(state & TBSTATE_PRESSED)) {
      state ^= TBSTATE_PRESSED;
      InvalidateRect(window, nullptr, TRUE);
    }
  }
  if (styleOf(window) & TBSTYLE_FLAT)
    setHot(window, t, under >= 0 && (t.buttons[size_t(under)].state & TBSTATE_ENABLED) ? under : -1);
}

void onButtonUp(HWND window, Toolbar &t) {
  if (t.pressed < 0) return;
  int index = t.pressed;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // its handler takes a `pressed` button for a cancelled press.
  t.pressed = -1;
  ToolButton &b = t.buttons[size_t(index)];
  // Read before the bit is cleared; it is unset when the pointer was off the button at release.
  bool clicked = b.state & TBSTATE_PRESSED;
  b.state &= BYTE(~TBSTATE_PRESSED);
  if (GetCapture() == window) ReleaseCapture();
  InvalidateRect(window, nullptr, TRUE);
  if (!clicked) return;
  // Comes before WM_COMMAND, so that a program asking for the state in its handler gets the new
  // one.
  if (b.style & TBSTYLE_CHECK) checkInGroup(t, index);
  HWND parent = t.parent ? t.parent : GetParent(window);
  // The last step, because the parent's handler may delete buttons or the bar itself; `b` must not
  // be used after it.
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(b.command, BN_CLICKED), LPARAM(window));
}

LRESULT insertButtons(HWND window, Toolbar &t, size_t at, const BYTE *records, size_t count) {
  if (!records) return FALSE;
  std::vector<ToolButton> added = readButtons(t, records, count);
  // A position past the end appends.
  at = std::min(at, t.buttons.size());
  t.buttons.insert(t.buttons.begin() + std::ptrdiff_t(at), added.begin(), added.end());
  relayout(window, t);
  return TRUE;
}

LRESULT onMessage(HWND window, Toolbar &t, UINT message, WPARAM wParam, LPARAM lParam) {
  // Worked out up front for the messages whose wParam is a command; those that take a position use
  // `wParam` directly. Likewise `p` has a meaning only for mouse messages.
  int index = indexOfCommand(t, wParam);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case TB_BUTTONSTRUCTSIZE: t.structSize = UINT(wParam); return 0;
    case TB_SETBITMAPSIZE:
      // Images already in the list have the old size, so a change is refused once there are some.
      if (t.images && ImageList_GetImageCount(t.images)) return FALSE;
      t.bitmapSize = SIZE{std::max<LONG>(LOWORD(lParam), 1), std::max<LONG>(HIWORD(lParam), 1)};
      if (t.images) ImageList_SetIconSize(t.images, t.bitmapSize.cx, t.bitmapSize.cy);
      relayout(window, t);
      return TRUE;
    case TB_SETBUTTONSIZE:
      t.buttonSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
      relayout(window, t);
      return TRUE;
    case TB_GETBUTTONSIZE: {
      SIZE s = buttonExtent(metricsOf(window, t));
      return MAKELRESULT(s.cx, s.cy);
    }
    case TB_ADDBITMAP: return addBitmap(window, t, int(wParam), reinterpret_cast<const TBADDBITMAP *>(lParam));
    case TB_ADDSTRINGA: {
      LRESULT first = addStrings(t, wParam, lParam);
      relayout(window, t);
      return first;
    }
    case TB_ADDBUTTONSA:
      return insertButtons(window, t, t.buttons.size(), reinterpret_cast<const BYTE *>(lParam), wParam);
    case TB_INSERTBUTTONA:
      // A negative position, such as -1, means at the end.
      return insertButtons(window, t, int(wParam) < 0 ? t.buttons.size() : wParam, reinterpret_cast<const BYTE *>(lParam), 1);
    case TB_DELETEBUTTON:
      if (wParam >= t.buttons.size()) return FALSE;
      t.buttons.erase(t.buttons.begin() + std::ptrdiff_t(wParam));
      // Later buttons have moved down by one, so the stored indexes could mean another button or
      // none.
      t.hot = t.pressed = -1;
      relayout(window, t);
      return TRUE;
    case TB_GETBUTTON:
      if (wParam >= t.buttons.size() || !lParam) return FALSE;
      writeButton(t.buttons[wParam], *reinterpret_cast<TBBUTTON *>(lParam));
      return TRUE;
    case TB_BUTTONCOUNT: return LRESULT(t.buttons.size());
    case TB_GETBUTTONTEXTA: {
      if (index < 0) return -1;
      std::string text = textOf(t, t.buttons[size_t(index)]);
      // Includes the NUL, so the buffer needs one byte more than the returned length, which a call
      // with a null buffer gives.
      if (lParam) std::memcpy(reinterpret_cast<char *>(lParam), text.c_str(), text.size() + 1);
      return LRESULT(text.size());
    }
    case TB_COMMANDTOINDEX: return index;
    case TB_GETITEMRECT:
      if (wParam >= t.buttons.size() || !lParam) return FALSE;
      *reinterpret_cast<RECT *>(lParam) = t.buttons[wParam].rect;
      return TRUE;
    case TB_SETSTATE:
      if (index < 0) return FALSE;
      // Replaces all state bits at once. The hidden bit may be among them, hence the layout.
      t.buttons[size_t(index)].state = BYTE(LOWORD(lParam));
      relayout(window, t);
      return TRUE;
    case TB_GETSTATE: return index < 0 ? -1 : t.buttons[size_t(index)].state;
    case TB_CHECKBUTTON: return setState(window, t, wParam, TBSTATE_CHECKED, LOWORD(lParam));
    case TB_ENABLEBUTTON: return setState(window, t, wParam, TBSTATE_ENABLED, LOWORD(lParam));
    case TB_PRESSBUTTON: return setState(window, t, wParam, TBSTATE_PRESSED, LOWORD(lParam));
    case TB_HIDEBUTTON: return setState(window, t, wParam, TBSTATE_HIDDEN, LOWORD(lParam));
    case TB_ISBUTTONCHECKED: return index >= 0 && (t.buttons[size_t(index)].state & TBSTATE_CHECKED);
    case TB_ISBUTTONENABLED: return index >= 0 && (t.buttons[size_t(index)].state & TBSTATE_ENABLED);
    case TB_ISBUTTONPRESSED: return index >= 0 && (t.buttons[size_t(index)].state & TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return index >= 0 && (t.buttons[size_t(index)].state & TBSTATE_HIDDEN);
    case TB_AUTOSIZE: autoSize(window, t); return 0;
    case WM_CREATE:
      t.parent = GetParent(window);
      autoSize(window, t);
      return 0;
    case WM_SIZE:
      // Skips both the bar's own resizing and a size the program gave it.
      if (!t.sizing && !isOwnSize(window, lParam)) autoSize(window, t);
      return 0;
    case WM_SETFONT:
      t.font = HFONT(wParam);
      relayout(window, t);
      return 0;
    case WM_GETFONT: return LRESULT(t.font);
    case WM_PAINT: paint(window, t); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own, so quick clicking loses
    // none.
    case WM_LBUTTONDBLCLK: onButtonDown(window, t, p); return 0;
    case WM_MOUSEMOVE: onMouseMove(window, t, p); return 0;
    case WM_MOUSELEAVE: setHot(window, t, -1); return 0;
    case WM_LBUTTONUP: onButtonUp(window, t); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse while a button was held: the press is cancelled without a
      // command. After an ordinary release `pressed` is already -1 and nothing happens.
      if (HWND(lParam) != window && t.pressed >= 0) {
        t.buttons[size_t(t.pressed)].state &= BYTE(~TBSTATE_PRESSED);
        t.pressed = -1;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK toolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Toolbar *t = trackState<Toolbar>(window, message);
  // WM_NCCREATE needs the default handling, without which the window would not be created;
  // messages that have no state also go there.
  if (!t || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  return onMessage(window, *t, message, wParam, lParam);
}

void dumpToolbar(HWND window, std::vector<std::string> &lines) {
  Toolbar *t = stateOf<Toolbar>(window);
  if (!t) return;
  for (size_t i = 0; i < t->buttons.size(); ++i) {
    const ToolButton &b = t->buttons[i];
    std::string line = "button " + std::to_string(i) + ": id=" + std::to_string(b.command) + " " + quoted(textOf(*t, b));
    if (b.style & TBSTYLE_SEP) line += " [separator]";
    if (b.state & TBSTATE_CHECKED) line += " [checked]";
    // Separators are left out, since being disabled means nothing for them.
    if (!(b.style & TBSTYLE_SEP) && !(b.state & TBSTATE_ENABLED)) line += " [disabled]";
    if (b.state & TBSTATE_HIDDEN) line += " [hidden]";
    lines.push_back(line);
  }
}

}  // namespace

void registerToolbarClass() { registerControlClass(TOOLBARCLASSNAMEA, toolbarProc, nullptr, dumpToolbar); }

}  // namespace comctl32

extern "C" HWND WINAPI CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE instance,
                                       UINT_PTR bitmapId, LPCTBBUTTON buttons, int count, int buttonWidth,
                                       int buttonHeight, int bitmapWidth, int bitmapHeight, UINT structSize) {
  comctl32::registerAllClasses();
  HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 100, 30, parent, HMENU(UINT_PTR(id)),
                             instance, nullptr);
  if (!bar) return nullptr;
  // The order matters from here on: the record size is needed to read the buttons, and the image
  // size before the first bitmap creates the list.
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, structSize, 0);
  // Sizes that are not positive leave the defaults of 16 x 15 for images and 24 x 22 for buttons.
  if (bitmapWidth > 0 && bitmapHeight > 0) SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmapWidth, bitmapHeight));
  if (buttonWidth > 0 && buttonHeight > 0) SendMessageA(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth, buttonHeight));
  // Without a module, `bitmapId` is itself a bitmap handle.
  if (instance || bitmapId) {
    TBADDBITMAP add{instance, bitmapId};
    SendMessageA(bar, TB_ADDBITMAP, WPARAM(bitmaps), LPARAM(&add));
  }
  if (buttons && count > 0) SendMessageA(bar, TB_ADDBUTTONSA, WPARAM(count), LPARAM(buttons));
  // Last, so that the height is worked out from the finished buttons; the 100 x 30 given at
  // creation was only provisional.
  SendMessageA(bar, TB_AUTOSIZE, 0, 0);
  return bar;
}
