/*
 * Steps through UTF-8 text by character and word, and cuts it into the byte ranges of its lines.
 * Stepping skips continuation bytes and takes \r\n as one character. Layout cuts at line breaks
 * first, then wraps each paragraph using the same character step. No state is kept; the font
 * selected into the device context decides the widths.
 */
#include <algorithm>
#include <cctype>

#include "user32/edit.h"

namespace user32 {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every byte of a multi-byte character counts as a word character, so a word scan cannot stop
// inside one.
bool wordChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u) || c == '_';
}

int widthOf(HDC dc, const std::string &s, size_t from, size_t to) {
  SIZE size{};
  if (to > from) GetTextExtentPoint32A(dc, s.c_str() + from, int(to - from), &size);
  return size.cx;
}

bool isBreak(const std::string &s, size_t i) { return s[i] == '\n' || s[i] == '\r'; }

size_t skipBreak(const std::string &s, size_t i) {
  if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
  return i + 1;
}

// Lines of one paragraph (text without breaks) wrapped at `width`.
void wrapParagraph(HDC dc, const std::string &s, size_t from, size_t to, int width, std::vector<EditLine> &out) {
  while (true) {
    if (width <= 0 || widthOf(dc, s, from, to) <= width) {
      out.push_back({from, to});
      return;
    }
    // The longest prefix that fits, then back to the last blank inside it.
    size_t fit = nextChar(s, from);
    for (size_t next = fit; next < to && widthOf(dc, s, from, next = nextChar(s, next)) <= width;) fit = next;
    // With "ab cd" and room for four characters, fit is 4 and cut is 3: the blank stays on the
    // first line. Without a blank the word itself is cut, after at least one character, so the
    // loop always advances.
    size_t cut = fit;
    for (size_t i = fit; i > from; --i) {
      if (s[i - 1] == ' ') {
        cut = i;
        break;
      }
    }
    out.push_back({from, cut});
    from = cut;
  }
}

}  // namespace

size_t nextChar(const std::string &s, size_t pos) {
  if (pos >= s.size()) return s.size();
  if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') return pos + 2;
  ++pos;
  while (pos < s.size() && continuation(s[pos])) ++pos;
  return pos;
}

size_t prevChar(const std::string &s, size_t pos) {
  if (pos == 0) return 0;
  if (pos >= 2 && s[pos - 1] == '\n' && s[pos - 2] == '\r') return pos - 2;
  --pos;
  while (pos > 0 && continuation(s[pos])) --pos;
  return pos;
}

// In "foo, bar" the stops from 0 are 3, 5 and 8, as blanks go with what precedes them.
size_t nextWord(const std::string &s, size_t pos) {
  size_t n = s.size();
  if (pos < n && wordChar(s[pos])) {
    while (pos < n && wordChar(s[pos])) ++pos;
  } else if (pos < n && !std::isspace(static_cast<unsigned char>(s[pos]))) {
    pos = nextChar(s, pos);
  }
  while (pos < n && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  return pos;
}

size_t prevWord(const std::string &s, size_t pos) {
  while (pos > 0 && std::isspace(static_cast<unsigned char>(s[pos - 1]))) --pos;
  if (pos > 0 && wordChar(s[pos - 1])) {
    while (pos > 0 && wordChar(s[pos - 1])) --pos;
  } else if (pos > 0) {
    pos = prevChar(s, pos);
  }
  return pos;
}

// Unlike nextChar, this counts \r\n as two.
size_t charCount(const std::string &s, size_t from, size_t to) {
  size_t count = 0;
  for (size_t i = from; i < to; ++i)
    if (!continuation(s[i])) ++count;
  return count;
}

std::vector<EditLine> layOutLines(HDC dc, const std::string &text, int wrapWidth) {
  std::vector<EditLine> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    if (!isBreak(text, i)) {
      ++i;
      continue;
    }
    wrapParagraph(dc, text, start, i, wrapWidth, lines);
    i = skipBreak(text, i);
    start = i;
  }
  // The text after the last break is always a line, even when empty: "a\r\n" gives {0,1} and
  // {3,3}.
  wrapParagraph(dc, text, start, text.size(), wrapWidth, lines);
  return lines;
}

}  // namespace user32
