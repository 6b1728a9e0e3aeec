// Tool bar geometry.
#include "comctl32/toolbar_layout.h"

#include <algorithm>

#include <commctrl.h>

namespace comctl32 {
namespace {

// Added once per dimension, not per side: a 16x15 bitmap needs at least 23x22.
constexpr int kMargin = 7;          // around the bitmap inside a button
constexpr int kImageInset = 3;      // from the button's edge to its image
constexpr int kTextGap = 4;         // between image and text in a list button
constexpr int kTextEnd = 5;         // after the text of a list button
constexpr int kSeparatorWidth = 8;  // a separator that names no width
constexpr int kPadding = 2;         // above and below the row of buttons

int topOf(const ToolbarMetrics &m) { return (m.divider ? 2 : 0) + kPadding; }

// Separators don't count even with a width, but hidden buttons do, so hiding the last labelled
// button keeps the row's height.
bool hasText(const std::vector<int> &widths, const std::vector<ToolButton> &buttons) {
  for (size_t i = 0; i < buttons.size() && i < widths.size(); ++i)
    if (widths[i] > 0 && !(buttons[i].style & TBSTYLE_SEP)) return true;
  return false;
}

}  // namespace

SIZE buttonExtent(const ToolbarMetrics &m) {
  return SIZE{std::max<LONG>(m.button.cx, m.bitmap.cx + kMargin), std::max<LONG>(m.button.cy, m.bitmap.cy + kMargin)};
}

// Rewrites each button's rect from left to right, starting at x = 0. `textWidths` must have an
// entry for every button, since it is indexed without a length check.
void layoutButtons(const ToolbarMetrics &m, std::vector<ToolButton> &buttons, const std::vector<int> &textWidths) {
  SIZE base = buttonExtent(m);
  bool texts = hasText(textWidths, buttons);
  int height = base.cy;
  int sharedWidth = base.cx;  // below-image texts make every button as wide as the widest
  if (texts && m.list) height = std::max(height, m.textHeight + kMargin);
  if (texts && !m.list) {
    // Text goes under the image, so its height adds up: 22 with 13 of text gives 37. In list mode
    // the two share the height, and the taller wins.
    height = base.cy + m.textHeight + kPadding;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (!(buttons[i].style & TBSTYLE_SEP)) sharedWidth = std::max(sharedWidth, textWidths[i] + 2 * kImageInset);
  }
  int x = 0, top = topOf(m);
  for (size_t i = 0; i < buttons.size(); ++i) {
    ToolButton &b = buttons[i];
    int width;
    // Tested first so that a hidden separator also takes no room.
    if (b.state & TBSTATE_HIDDEN) width = 0;
    else if (b.style & TBSTYLE_SEP) width = b.image > 0 ? b.image : kSeparatorWidth;
    else if (m.list && textWidths[i] > 0)
      width = std::max<int>(base.cx, kImageInset + m.bitmap.cx + kTextGap + textWidths[i] + kTextEnd);
    else width = sharedWidth;
    // A zero width also gets zero height, leaving an empty rect that toolbarHeight ignores.
    b.rect = RECT{x, top, x + width, width ? top + height : top};
    x += width;
  }
}

// Needs the rects from layoutButtons. Starting from the plain button height keeps a bar without
// visible buttons from collapsing: by default 4 + 22 + 2 = 28.
int toolbarHeight(const ToolbarMetrics &m, const std::vector<ToolButton> &buttons) {
  int row = buttonExtent(m).cy;
  for (const ToolButton &b : buttons) row = std::max<int>(row, b.rect.bottom - b.rect.top);
  return topOf(m) + row + kPadding;
}

// `text` only moves the image, from the centre to the inset; the text rectangle is filled in
// either way.
ButtonParts buttonParts(const ToolbarMetrics &m, const ToolButton &b, bool text) {
  const RECT &r = b.rect;
  int w = r.right - r.left, h = r.bottom - r.top;
  ButtonParts p{};
  if (m.list) {
    int x = text ? r.left + kImageInset : r.left + (w - m.bitmap.cx) / 2;
    int y = r.top + (h - m.bitmap.cy) / 2;
    p.image = RECT{x, y, x + m.bitmap.cx, y + m.bitmap.cy};
    // Starts where layoutButtons reserved room: image inset, bitmap and gap put it 3 + 16 + 4 = 23
    // from the button's left edge.
    p.text = RECT{x + m.bitmap.cx + kTextGap, r.top, r.right - kPadding, r.bottom};
  } else {
    int x = r.left + (w - m.bitmap.cx) / 2;
    int y = text ? r.top + kImageInset : r.top + (h - m.bitmap.cy) / 2;
    p.image = RECT{x, y, x + m.bitmap.cx, y + m.bitmap.cy};
    p.text = RECT{r.left + kPadding, p.image.bottom + 1, r.right - kPadding, r.bottom - kPadding};
  }
  return p;
}

}  // namespace comctl32
