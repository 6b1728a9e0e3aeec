// DrawTextA: lines, word wrapping, tab expansion, mnemonic prefixes, ellipses,
// alignment and DT_CALCRECT, laid out with the DC's selected font.
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Bits 8 to 15 otherwise carry flags such as DT_CALCRECT (0x400), so DrawTextA clears them once it
// has read the length.
constexpr UINT kTabFlagsMask = 0xFF00;  // with DT_TABSTOP these bits hold the tab length

// One output line with its prefixes removed. `underline` counts bytes in this `text`, so code that
// cuts the text has to shift or drop it.
struct Line {
  std::string text;
  int underline = -1;  // byte offset of the prefixed character, or -1
};

// Measuring state for one call. The widths come from the font selected in `dc`, which must stay
// selected until drawing ends.
struct Layout {
  HDC dc;
  UINT format;
  int tabWidth;
  int lineHeight;

  bool expandTabs() const { return format & DT_EXPANDTABS; }

  // Tab stops count from the start of `s`, so a caller measuring part of a line must pass it from
  // the line's start. A tab width of 0 gives tabs no room.
  int width(std::string_view s) const {
    if (!expandTabs() || s.find('\t') == std::string_view::npos) return extent(s);
    int x = 0;
    size_t start = 0;
    while (true) {
      size_t tab = s.find('\t', start);
      x += extent(s.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) return x;
      // Moves on to the next stop, even from exactly on one: with a tab width of 56, x = 30
      // becomes 56 and x = 56 becomes 112.
      x = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
      start = tab + 1;
    }
  }

  int extent(std::string_view s) const {
    // Starting from zero makes a failed measurement count as width 0.
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size);
    return size.cx;
  }
};

// Removes the mnemonic prefixes: "&&" is "&", "&x" is x underlined; a lone "&" at the
// end disappears.
Line stripPrefixes(std::string_view s) {
  Line line;
  line.text.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      line.text += s[i];
      continue;
    }
    if (i + 1 >= s.size()) break;
    // The size before the append is the offset the character will get. A later prefix replaces an
    // earlier one: "&File &Open" becomes "File Open" with underline 5.
    if (s[i + 1] != '&') line.underline = int(line.text.size());
    line.text += s[++i];
  }
  return line;
}

// The views point into `text` and own nothing. With `single`, line breaks stay in the text as
// ordinary characters.
std::vector<std::string_view> splitLines(std::string_view text, bool single) {
  std::vector<std::string_view> lines;
  if (single) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // "\r\n" is one break; without this skip it would add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Added even when empty, so "a\n" gives two lines and an empty text gives one.
  lines.push_back(text.substr(start));
  return lines;
}

// Breaks one line at blanks so that each piece fits `limit`; a word wider than the
// limit stands alone on its piece.
std::vector<Line> wrap(const Layout &layout, const Line &line, int limit) {
  std::vector<Line> pieces;
  const std::string &t = line.text;
  size_t start = 0;
  while (true) {
    // `fitEnd` is the end of the last word accepted. While it is npos the first word is taken
    // whatever its width, which guarantees progress.
    size_t end = start, fitEnd = std::string::npos;
    while (end <= t.size()) {
      size_t blank = t.find(' ', end);
      size_t wordEnd = blank == std::string::npos ? t.size() : blank;
      // Measures the whole piece rather than adding up words, because a tab's width depends on
      // where it falls. With "aa bb cc" at widths 20, 45 and 70 and a limit of 50, the piece is
      // "aa bb".
      if (layout.width(std::string_view(t).substr(start, wordEnd - start)) > limit && fitEnd != std::string::npos)
        break;
      fitEnd = wordEnd;
      if (blank == std::string::npos) break;
      end = blank + 1;
    }
    Line piece;
    piece.text = t.substr(start, fitEnd - start);
    if (line.underline >= int(start) && line.underline < int(fitEnd)) piece.underline = line.underline - int(start);
    pieces.push_back(std::move(piece));
    if (fitEnd >= t.size()) break;
    // The blanks at a break belong to neither piece, and blanks that end the line make no empty
    // piece.
    start = fitEnd;
    while (start < t.size() && t[start] == ' ') ++start;
    if (start >= t.size()) break;
  }
  return pieces;
}

// The longest start of `s` (whole characters) whose width is at most `room`.
size_t fittingPrefix(HDC dc, const std::string &s, int room) {
  // No room keeps nothing; a failed call below likewise leaves `fit` at 0.
  if (room <= 0 || s.empty()) return 0;
  int fit = 0;
  SIZE size;
  GetTextExtentExPointA(dc, s.data(), int(s.size()), room, &fit, nullptr, &size);
  return size_t(fit);
}

// Shortens a line to fit `limit`, ending it in "..." (at a word's end for
// DT_WORD_ELLIPSIS), or for a path replacing the middle so that the last component stays.
void ellipsize(const Layout &layout, Line &line, int limit) {
  if (layout.width(line.text) <= limit) return;
  static const std::string dots = "...";
  std::string head = line.text, tail;
  if (layout.format & DT_PATH_ELLIPSIS) {
    size_t slash = line.text.find_last_of("\\/");
    if (slash != std::string::npos) {
      head = line.text.substr(0, slash);
      tail = line.text.substr(slash);
    }
  }
  // The head gets what the dots and tail leave over: with a limit of 100, and 49 for both
  // together, it may be 51 wide.
  head.resize(fittingPrefix(layout.dc, head, limit - layout.extent(dots + tail)));
  if (head.empty() && !tail.empty()) {  // the last component alone is still too wide
    head = tail;
    tail.clear();
    head.resize(fittingPrefix(layout.dc, head, limit - layout.extent(dots)));
  }
  // A cut inside a word goes back to the blank before it: "alpha be" becomes "alpha". A head
  // without a blank stays cut inside the word.
  if ((layout.format & DT_WORD_ELLIPSIS) && head.size() < line.text.size() && line.text[head.size()] != ' ') {
    size_t blank = head.rfind(' ');
    if (blank != std::string::npos) head.resize(blank);
  }
  while ((layout.format & DT_WORD_ELLIPSIS) && !head.empty() && head.back() == ' ') head.pop_back();
  // The underline goes when its character lies past the head, even if the tail still shows that
  // character, as its offset no longer holds.
  if (line.underline >= int(head.size())) line.underline = -1;
  line.text = head + dots + tail;
}

// FillRect takes no clipping rectangle, so the one-pixel bar is cut to `clip` by hand.
void drawUnderline(HDC dc, int x, int y, int width, const RECT *clip) {
  RECT r{x, y, x + width, y + 1};
  if (clip && !IntersectRect(&r, &r, clip)) return;
  HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void drawLine(const Layout &layout, const Line &line, int x, int y, const RECT *clip, int ascent) {
  UINT options = clip ? ETO_CLIPPED : 0;
  std::string_view s = line.text;
  if (!(layout.format & DT_PREFIXONLY)) {
    if (!layout.expandTabs()) {
      ExtTextOutA(layout.dc, x, y, options, clip, s.data(), UINT(s.size()), nullptr);
    } else {
      size_t start = 0;
      // The loop ends at the break below once no tab is left; `<=` also admits the empty part
      // after a final tab.
      while (start <= s.size()) {
        size_t tab = s.find('\t', start);
        std::string_view part = s.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // Each part starts at the width of all that precedes it, tabs included, so drawing and
        // measuring use the same stops.
        ExtTextOutA(layout.dc, x + layout.width(s.substr(0, start)), y, options, clip, part.data(), UINT(part.size()),
                    nullptr);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
      }
    }
  }
  if (line.underline >= 0 && !(layout.format & DT_HIDEPREFIX)) {
    // Steps over UTF-8 continuation bytes so that the bar spans the whole character and not its
    // first byte.
    size_t at = size_t(line.underline), next = at + 1;
    while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
    int left = layout.width(s.substr(0, at));
    drawUnderline(layout.dc, x + left, y + ascent + 1, layout.width(s.substr(0, next)) - left, clip);
  }
}

// `tabLength` is multiplied by the average character width; `left` and `right` are used directly
// as coordinates.
struct Margins {
  int tabLength = 8, left = 0, right = 0;
};

// Shared body of both entry points. It splits, strips, wraps and shortens the text into `lines`,
// then either measures them into `lprc` or draws them. Bad arguments or missing font metrics
// return 0; null text is accepted with a count of 0.
int drawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format, const Margins &margins) {
  if (!lprc || (!lpchText && cchText != 0)) return 0;
  size_t length = cchText < 0 ? std::strlen(lpchText) : size_t(cchText);
  TEXTMETRICA tm;
  if (!GetTextMetricsA(hdc, &tm)) return 0;
  Layout layout{hdc, format, margins.tabLength * tm.tmAveCharWidth,
                int(tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0))};
  std::string_view text(lpchText ? lpchText : "", length);
  bool single = format & DT_SINGLELINE;
  // Text is laid out between the margins.
  RECT area{lprc->left + margins.left, lprc->top, lprc->right - margins.right, lprc->bottom};
  // Can be zero or negative when the margins exceed the rectangle; wrapping then puts each word on
  // its own line.
  int limit = area.right - area.left;

  // The common case, one plain line measured or drawn, without building lines.
  bool plain = single && !(format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) &&
               ((format & DT_NOPREFIX) || text.find('&') == std::string_view::npos) &&
               (!(format & DT_EXPANDTABS) || text.find('\t') == std::string_view::npos);

  if (plain && (format & DT_CALCRECT)) {
    lprc->right = lprc->left + margins.left + layout.extent(text) + margins.right;
    lprc->bottom = lprc->top + layout.lineHeight;
    return layout.lineHeight;
  }

  std::vector<Line> lines;
  if (plain) {
    lines.push_back(Line{std::string(text), -1});
  } else {
    for (std::string_view raw : splitLines(text, single)) {
      // Copies the text out of the caller's buffer, which DT_MODIFYSTRING may overwrite before the
      // lines are drawn.
      Line line = (format & DT_NOPREFIX) ? Line{std::string(raw), -1} : stripPrefixes(raw);
      if ((format & DT_WORDBREAK) && !single) {
        for (Line &piece : wrap(layout, line, limit)) lines.push_back(std::move(piece));
      } else {
        lines.push_back(std::move(line));
      }
    }
    // Measuring skips the ellipses and so reports the size of the full text.
    if (!(format & DT_CALCRECT) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) {
      for (Line &line : lines) ellipsize(layout, line, limit);
      if ((format & DT_MODIFYSTRING) && lpchText && lines.size() == 1 && cchText != 0) {
        // The caller's buffer has room for the text and four more bytes, as documented.
        const std::string &shown = lines[0].text;
        // At most length + 3 bytes and the terminator: a text of 10 bytes writes no more than 14.
        size_t n = shown.size() < length + 3 ? shown.size() : length + 3;
        std::memcpy(const_cast<char *>(lpchText), shown.data(), n);
        const_cast<char *>(lpchText)[n] = 0;
      }
    }
  }

  int height = int(lines.size()) * layout.lineHeight;
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line &line : lines) {
      int w = layout.width(line.text);
      if (w > widest) widest = w;
    }
    // Left and top stay fixed: left 10, margins of 2 and a widest line of 80 give right = 94.
    lprc->right = lprc->left + margins.left + widest + margins.right;
    lprc->bottom = lprc->top + height;
    return height;
  }

  int y = lprc->top;
  if (single && (format & DT_VCENTER)) y = lprc->top + (lprc->bottom - lprc->top - layout.lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) y = lprc->bottom - layout.lineHeight;
  // For these alignments the result runs from the rectangle's top to the text's bottom: height 40
  // and line height 16 centred give 12 + 16 = 28.
  int result = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? y - lprc->top + height : height;

  // ExtTextOutA reads x and y according to the DC's alignment, so it is set here and the caller's
  // is put back after the loop.
  UINT align = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const RECT *clip = (format & DT_NOCLIP) ? nullptr : lprc;
  for (const Line &line : lines) {
    // Lines starting below the rectangle are skipped, but `result` already counts them.
    if (clip && y >= lprc->bottom) break;
    int x = area.left;
    if (format & (DT_CENTER | DT_RIGHT)) {
      int w = layout.width(line.text);
      // DT_CENTER wins over DT_RIGHT. A line wider than the area starts left of it: limit 100 and
      // width 120 give -10.
      x = (format & DT_CENTER) ? area.left + (limit - w) / 2 : area.right - w;
    }
    drawLine(layout, line, x, y, clip, tm.tmAscent);
    y += layout.lineHeight;
  }
  SetTextAlign(hdc, align);
  return result;
}

}  // namespace

extern "C" {

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  Margins margins;
  if (format & DT_TABSTOP) {
    // Must come before the mask: 0x0480 means a tab length of 4, and its 0x0400 would otherwise be
    // taken for DT_CALCRECT.
    margins.tabLength = int((format >> 8) & 0xFF);
    format &= ~kTabFlagsMask;
  }
  return drawText(hdc, lpchText, cchText, lprc, format, margins);
}

int WINAPI DrawTextExA(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp) {
  Margins margins;
  if (lpdtp) {
    if (lpdtp->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
    // The length comes from the structure here, so bits 8 to 15 keep their flag meaning. Zero or
    // less leaves the default of 8.
    if ((format & DT_TABSTOP) && lpdtp->iTabLength > 0) margins.tabLength = lpdtp->iTabLength;
    margins.left = lpdtp->iLeftMargin;
    margins.right = lpdtp->iRightMargin;
  }
  int result = drawText(hdc, lpchText, cchText, lprc, format, margins);
  if (lpdtp && result) lpdtp->uiLengthDrawn = UINT(cchText < 0 ? std::strlen(lpchText) : size_t(cchText));
  return result;
}

}  // extern "C"
