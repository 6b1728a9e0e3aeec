// The dump: `<class> id=<n> "<text>" <l>,<t>,<r>,<b> [visible] [disabled] [focus] [active]
// [maximized] [minimized]` with the screen rectangle.
#include "user32/dump.h"

#include <cstdio>

#include "user32/focus.h"
#include "user32/window_impl.h"

namespace user32 {
namespace {

void dumpWindow(Window *w, int depth, std::string &out) {
  std::string indent(size_t(depth) * 2, ' ');
  RECT r = windowRectOnScreen(w);
  // A child window keeps its control id in the `menu` field; for other windows that field is a
  // real menu, so the id shows as 0.
  int id = (w->style & WS_CHILD) ? int(INT_PTR(w->menu)) : 0;
  char rect[64];
  std::snprintf(rect, sizeof rect, "%d,%d,%d,%d", int(r.left), int(r.top), int(r.right), int(r.bottom));
  out += indent + w->cls->name + " id=" + std::to_string(id) + " \"" + escapeDumpText(w->text) + "\" " + rect;
  if (w->style & WS_VISIBLE) out += " [visible]";
  if (w->style & WS_DISABLED) out += " [disabled]";
  if (focusWindow() == w) out += " [focus]";
  if (activeWindow() == w) out += " [active]";
  if (w->style & WS_MAXIMIZE) out += " [maximized]";
  if (w->style & WS_MINIMIZE) out += " [minimized]";
  out += '\n';
  if (w->menu && !(w->style & WS_CHILD) && menuBarHooks().dump) out += indent + "  " + menuBarHooks().dump(w->menu) + '\n';
  if (w->cls->dump) {
    std::vector<std::string> lines;
    // Copied before the class callback runs, because `w` may no longer exist afterwards.
    HWND h = w->handle;
    w->cls->dump(h, lines);
    for (const std::string &line : lines) out += indent + "  " + line + '\n';
    // The callback may have destroyed the window; its lines are already written, but `w` must not
    // be touched again.
    if (!findWindow(h)) return;
  }
  // Handles are collected first and looked up again one by one, since dumping one child can run
  // callbacks that destroy others or change `w->children`.
  std::vector<HWND> children;
  for (Window *c : w->children) children.push_back(c->handle);
  for (HWND c : children) {
    if (Window *child = findWindow(c)) dumpWindow(child, depth + 1, out);
  }
}

}  // namespace

std::string escapeDumpText(const std::string &text) {
  std::string out;
  // Unsigned, so bytes from 0x80 up are not mistaken for control characters and UTF-8 text passes
  // through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          // Byte 0x01 becomes the four characters \x01, which fit `hex` with the terminator.
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += char(c);
        }
    }
  }
  return out;
}

std::string dumpWindowTree() {
  std::string out;
  // Handles rather than pointers, for the same reason as with the children in dumpWindow.
  std::vector<HWND> tops;
  for (Window *w : topLevelWindows()) tops.push_back(w->handle);
  for (HWND h : tops) {
    if (Window *w = findWindow(h)) dumpWindow(w, 0, out);
  }
  return out;
}

}  // namespace user32
